// The plug-in's only seam to the operating system. Each target links exactly
// one implementation: Win32 (the DLL), recording (unit tests), console
// (native host tool).
#ifndef TESSARON_PLATFORM_H
#define TESSARON_PLATFORM_H

// Shows a modal box with an OK button and no owner window; returns when the
// operator has dismissed it.
void Platform_Show_Box(const char *caption, const char *text);

// Blocks the calling thread for the given number of milliseconds.
void Platform_Wait(unsigned int milliseconds);

#endif
