#include "cassette.h"

#include <string.h>

namespace wlm_sim {
namespace {

// The arguments of the call made, as the station's log shows them: its line
// read back.
std::string Arguments_Of(const WLM_CALL_RECORD &record) {
    std::string text(WLM_Render_Arguments(nullptr, 0, &record) + 1, '\0');
    text.resize(WLM_Render_Arguments(text.data(), text.size(), &record));
    return text;
}

// The call made as the reader has a recorded one: its line read back (a text
// longer than a line shows is cut, and no answer has a cut text).
bool Made_Call(const WLM_CALL_RECORD &record, WLM_PARSED_CALL *made) {
    std::string line = std::string(record.function->name) + "(" + Arguments_Of(record) + ") = 0";
    return WLM_Parse_Call(line.data(), line.size(), made, nullptr, nullptr) == line.size();
}

// The recorded outputs, written as the station's device wrote them: a text
// with its terminator when the length leaves room for one.
void Write_Outputs(const WLM_PARSED_CALL &answer, WLM_CALL_RECORD *record) {
    const WLM_FUNCTION_INFO *function = record->function;
    for (int param = 0; param < function->param_count; ++param) {
        if (function->kinds[param] == WLM_PARAM_TEXT_OUT) {
            char *buffer = const_cast<char *>(record->args[param].text);
            size_t room = WLM_Output_Limit(record, param);
            const WLM_PARSED_TEXT &text = answer.texts[param];
            if (buffer == nullptr || text.is_null || room == 0)
                continue;
            size_t count = text.length < room ? text.length : room;
            memcpy(buffer, text.bytes, count);
            if (count < room)
                buffer[count] = '\0';
        } else if (function->kinds[param] == WLM_PARAM_UINT_OUT) {
            unsigned int *count = const_cast<unsigned int *>(record->args[param].count);
            if (count != nullptr && !answer.count_is_null[param])
                *count = answer.counts[param];
        }
    }
    record->outputs_written = 1;
}

} // namespace

bool Append_Answer(Cassette *cassette, const char *line) {
    WLM_PARSED_CALL answer;
    size_t length = strlen(line);
    if (length == 0 || WLM_Parse_Call(line, length, &answer, nullptr, nullptr) != length ||
        answer.cut)
        return false;
    cassette->on = true;
    cassette->answers.push_back(answer);
    cassette->lines.push_back(line);
    return true;
}

void Clear_Answers(Cassette *cassette) {
    cassette->on = true;
    cassette->answers.clear();
    cassette->lines.clear();
    cassette->next = 0;
    cassette->divergences.clear();
}

bool Play_Answer(Cassette *cassette, WLM_CALL_RECORD *record, int *status) {
    if (!cassette->on)
        return false;
    WLM_PARSED_CALL made;
    if (cassette->next < cassette->answers.size() && Made_Call(*record, &made)) {
        const WLM_PARSED_CALL &answer = cassette->answers[cassette->next];
        if (WLM_Same_Arguments(&answer, &made)) {
            ++cassette->next;
            *status = answer.status;
            if (answer.outputs_written)
                Write_Outputs(answer, record);
            return true;
        }
    }
    std::string expected =
        cassette->next < cassette->lines.size() ? cassette->lines[cassette->next] : "";
    cassette->divergences.push_back(Divergence{expected, std::string(record->function->name) + "(" +
                                                             Arguments_Of(*record) + ")"});
    *status = 0;
    return true;
}

} // namespace wlm_sim
