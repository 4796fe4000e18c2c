// A plug-in that cannot be loaded for want of a library: it imports one
// function of nothere.dll, which the test keeps out of the loader's reach.
#ifdef MISSING_IMPORT_LIBRARY
extern "C" __declspec(dllexport) int Nothere_Value() {
    return 1;
}
#else
extern "C" __declspec(dllimport) int Nothere_Value();
extern "C" __declspec(dllexport) int DLL_Needs_Nothere() {
    return Nothere_Value();
}
#endif
