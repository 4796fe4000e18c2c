#include "box_capture.h"

#include <windows.h>

#include <string.h>

#include <set>

namespace host {

namespace {

const int Message_Text_Id = 0xFFFF; // the static control holding a message box's text

HHOOK hook;
std::vector<Box> boxes;
std::set<HWND> open_boxes; // activation can come more than once per box

struct Form_Survey {
    std::string buttons; // texts of the buttons, comma-separated
    bool icon = false;
};

BOOL CALLBACK Survey_Control(HWND control, LPARAM survey_address) {
    Form_Survey &survey = *(Form_Survey *)survey_address;
    char class_name[64] = "";
    GetClassNameA(control, class_name, sizeof class_name);
    if (lstrcmpiA(class_name, "Button") == 0) {
        char label[64] = "";
        GetWindowTextA(control, label, sizeof label);
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a
        // literal + std::string temporary at -O2.
        if (!survey.buttons.empty())
            survey.buttons += ',';
        survey.buttons += label;
    } else if (lstrcmpiA(class_name, "Static") == 0 &&
               (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
               SendMessageA(control, STM_GETICON, 0, 0) != 0) {
        survey.icon = true;
    }
    return TRUE;
}

std::string Form_Of(HWND box) {
    Form_Survey survey;
    EnumChildWindows(box, Survey_Control, (LPARAM)&survey);
    std::string form;
    auto add = [&form](const std::string &item) { form += (form.empty() ? "" : ", ") + item; };
    if (GetWindow(box, GW_OWNER) != nullptr)
        add("owned");
    if (survey.buttons != "OK")
        add("buttons " + survey.buttons);
    if (survey.icon)
        add("icon");
    return form.empty() ? form : "[" + form + "]";
}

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
            if (GetDlgItem(window, Message_Text_Id) == nullptr)
                strcpy(text, "<no static control 0xFFFF>");
            else
                GetDlgItemTextA(window, Message_Text_Id, text, sizeof text);
            boxes.push_back(Box{caption, text, Form_Of(window)});
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    } else if (code == HCBT_DESTROYWND) {
        open_boxes.erase(window);
    }
    return CallNextHookEx(hook, code, wparam, lparam);
}

} // namespace

bool Install_Box_Capture() {
    hook = SetWindowsHookExA(WH_CBT, Cbt_Hook, nullptr, GetCurrentThreadId());
    return hook != nullptr;
}

void Remove_Box_Capture() {
    UnhookWindowsHookEx(hook);
    hook = nullptr;
}

std::vector<Box> Take_Boxes() {
    std::vector<Box> taken;
    taken.swap(boxes);
    return taken;
}

} // namespace host
