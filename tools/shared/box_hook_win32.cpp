#include "box_hook.h"

#include <windows.h>

#include <string.h>

#include <set>

namespace box_hook {
namespace {

const int Message_Text_Id = 0xFFFF; // the static control holding a message box's text

HHOOK hook;
Box_Handler handler;
std::set<HWND> open_boxes; // activation can come more than once per box

LRESULT CALLBACK Cbt_Hook(int code, WPARAM wparam, LPARAM lparam) {
    HWND window = (HWND)wparam;
    if (code == HCBT_ACTIVATE && open_boxes.count(window) == 0) {
        char class_name[64] = "";
        GetClassNameA(window, class_name, sizeof class_name);
        if (strcmp(class_name, "#32770") == 0) {
            open_boxes.insert(window);
            char caption[512] = "";
            char text[2048] = "";
            GetWindowTextA(window, caption, sizeof caption);
            bool has_text = GetDlgItem(window, Message_Text_Id) != nullptr;
            if (has_text)
                GetDlgItemTextA(window, Message_Text_Id, text, sizeof text);
            if (handler(window, caption, has_text ? text : nullptr))
                PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    } else if (code == HCBT_DESTROYWND) {
        open_boxes.erase(window);
    }
    return CallNextHookEx(hook, code, wparam, lparam);
}

} // namespace

bool Install(Box_Handler box_handler) {
    handler = box_handler;
    hook = SetWindowsHookExA(WH_CBT, Cbt_Hook, nullptr, GetCurrentThreadId());
    return hook != nullptr;
}

void Remove() {
    UnhookWindowsHookEx(hook);
    hook = nullptr;
}

} // namespace box_hook
