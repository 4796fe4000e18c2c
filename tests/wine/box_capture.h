// Captures every message box shown on this thread: a thread-local WH_CBT
// hook reads the caption and the text of each dialog of class "#32770" as
// it is activated, records both and closes the box with IDOK.
#ifndef TESSARON_WINE_BOX_CAPTURE_H
#define TESSARON_WINE_BOX_CAPTURE_H

#include <string>
#include <vector>

namespace host {

struct Box {
    std::string caption;
    std::string text;
    // Empty for the plug-in's only form of box: no owner window, an OK
    // button alone, no icon. Otherwise what differs, e.g. "[owned, icon]".
    std::string form;
};

bool Install_Box_Capture();
void Remove_Box_Capture();
// The boxes shown since the last call, in order.
std::vector<Box> Take_Boxes();

} // namespace host

#endif
