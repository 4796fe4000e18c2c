#include "box_capture.h"

#include <windows.h>

#include "box_hook.h"

namespace host {

namespace {

std::vector<Box> boxes;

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

bool Record_Box(void *window, const char *caption, const char *text) {
    boxes.push_back(
        Box{caption, text != nullptr ? text : "<no static control 0xFFFF>", Form_Of((HWND)window)});
    return true;
}

} // namespace

bool Install_Box_Capture() {
    return box_hook::Install(Record_Box);
}

void Remove_Box_Capture() {
    box_hook::Remove();
}

std::vector<Box> Take_Boxes() {
    std::vector<Box> taken;
    taken.swap(boxes);
    return taken;
}

} // namespace host
