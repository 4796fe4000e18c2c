// MinGW's runtime calls _fpreset for every thread the host starts after the
// plug-in is loaded (its DLL_THREAD_ATTACH callback), and its _fpreset is an
// FNINIT: the host's new thread would find its x87 control word reset to
// 0x037F (64-bit precision, every exception masked) by us. The plug-in uses
// no floating point and must leave that state alone, so this definition
// takes the place of the runtime's and does nothing.
extern "C" void __cdecl _fpreset(void) {}
