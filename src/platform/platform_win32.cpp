// Win32: the real message box and sleep.
#include "platform.h"

#include <windows.h>

void Platform_Show_Box(const char *caption, const char *text) {
    MessageBoxA(NULL, text, caption, 0);
}

void Platform_Wait(unsigned int milliseconds) {
    // INFINITE is 0xFFFFFFFF: no wait of ours may ever reach it.
    if (milliseconds > 0x7FFFFFFFu)
        milliseconds = 0x7FFFFFFFu;
    Sleep(milliseconds);
}
