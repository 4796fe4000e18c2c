// Sees every message box shown on the calling thread: a thread-local WH_CBT
// hook hands the caption and the text of each dialog of class "#32770" to a
// handler when the box is first activated, and closes the box with OK when
// the handler asks. Windows only; the header itself needs no windows.h.
#ifndef TESSARON_BOX_HOOK_H
#define TESSARON_BOX_HOOK_H

namespace box_hook {

// `window` is the box's HWND; `text` is the box's static control 0xFFFF, or
// nullptr when the dialog has none. Returns true to close the box with OK.
using Box_Handler = bool (*)(void *window, const char *caption, const char *text);

bool Install(Box_Handler handler);
void Remove();

} // namespace box_hook

#endif
