#include "line_input.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "shell_completion.h"

#if DUT_HOST_LIBEDIT
// libedit (BSD licence) through its readline-compatible interface.
#include <editline/readline.h>
#endif

namespace dut_host {
namespace {

// One line of any length from standard input, without its line end.
bool Read_Plain_Line(std::string *line) {
    char buffer[4096];
    if (fgets(buffer, sizeof buffer, stdin) == nullptr)
        return false;
    std::string text = buffer;
    // A line longer than the buffer: gather it whole.
    while (!feof(stdin) && (text.empty() || text.back() != '\n') &&
           fgets(buffer, sizeof buffer, stdin) != nullptr)
        text += buffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    *line = text;
    return true;
}

#if DUT_HOST_LIBEDIT
// The candidates for the word being completed, handed out one by one.
std::vector<std::string> Candidates;

char *Next_Completion(const char *, int state) {
    static size_t next = 0;
    if (state == 0)
        next = 0;
    if (next < Candidates.size())
        return strdup(Candidates[next++].c_str()); // libedit frees it
    return nullptr;
}

char **Complete(const char *text, int start, int) {
    rl_attempted_completion_over = 1; // no file names
    Candidates = Completions(std::string(rl_line_buffer, (size_t)start), text);
    return rl_completion_matches(text, Next_Completion);
}
#endif

} // namespace

std::string History_Path() {
    const char *home = getenv("HOME");
#ifdef _WIN32
    if (home == nullptr || *home == '\0')
        home = getenv("USERPROFILE");
#endif
    if (home == nullptr || *home == '\0')
        return "";
    return std::string(home) + "/.dut-host_history";
}

Line_Input Open_Line_Input(bool terminal) {
    Line_Input input{false, terminal, ""};
#if DUT_HOST_LIBEDIT
    if (terminal) {
        input.edited = true;
        input.prompted = false; // the editor shows the prompt
        input.history_path = History_Path();
        rl_readline_name = "dut-host";
        rl_attempted_completion_function = Complete;
        using_history();
        stifle_history(1000);
        if (!input.history_path.empty())
            read_history(input.history_path.c_str());
    }
#else
    (void)terminal;
#endif
    return input;
}

bool Read_Input_Line(Line_Input *input, const char *prompt, std::string *line) {
#if DUT_HOST_LIBEDIT
    if (input->edited) {
        char *text = readline(prompt);
        if (text == nullptr)
            return false;
        *line = text;
        free(text);
        if (line->find_first_not_of(" \t") != std::string::npos)
            add_history(line->c_str());
        return true;
    }
#endif
    if (input->prompted) {
        printf("%s", prompt);
        fflush(stdout);
    }
    return Read_Plain_Line(line);
}

void Close_Line_Input(Line_Input *input) {
#if DUT_HOST_LIBEDIT
    if (input->edited && !input->history_path.empty())
        write_history(input->history_path.c_str());
#else
    (void)input;
#endif
}

} // namespace dut_host
