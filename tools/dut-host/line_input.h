// The shell's input lines. On a terminal, where dut-host is built with
// libedit, lines are edited (arrows, Ctrl-R search, Tab completion of the
// words that may come next, as shell_completion.h has them) and kept in a
// history file in the home folder; otherwise they are read plainly.
#ifndef DUT_HOST_LINE_INPUT_H
#define DUT_HOST_LINE_INPUT_H

#include <string>
#include <vector>

namespace dut_host {

struct Line_Input {
    bool edited;              // through the line editor
    bool prompted;            // plain reading on a terminal: dut-host prints the prompt
    std::string history_path; // "" when there is none
};

Line_Input Open_Line_Input(bool terminal);
// The next line without its line end; false at the end of the input.
bool Read_Input_Line(Line_Input *input, const char *prompt, std::string *line);
void Close_Line_Input(Line_Input *input);

// ~/.dut-host_history, or "" without a home folder.
std::string History_Path();

} // namespace dut_host

#endif
