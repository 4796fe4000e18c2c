// Each sim line becomes the text the simulator's control entry reads; a
// failure is checked first with the simulator's own reader of it
// (fault_text.h).
#include "plan_sim.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include <iterator>

#include "fault_text.h"
#include "plan_nearest.h"
#include "shown_text.h"

namespace dut_host {
namespace {

const char *const Device_Functions[] = {
#define WLM_FUNCTION(name) #name,
#include "wlm_functions.inc"
#undef WLM_FUNCTION
};

const char Sim_Forms[] = "expected sim fail NAME [=STATUS] [once], sim clear, sim mac "
                         "XX:XX:XX:XX:XX:XX, sim strict, sim permissive, sim rx-counter N or "
                         "sim rx-step N";

bool Is_Colon_Mac(const std::string &text) {
    if (text.size() != 17)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (i % 3 == 2 ? text[i] != ':' : !isxdigit((unsigned char)text[i]))
            return false;
    return true;
}

bool Unsigned_32(const std::string &word) {
    return !word.empty() && word.size() <= 10 &&
           strspn(word.c_str(), "0123456789") == word.size() &&
           strtoull(word.c_str(), nullptr, 10) <= 0xFFFFFFFFull;
}

// The one of `known` that holds every letter of `word` in order, letter case
// aside (wlmTxStart in wlmTxPacketStart: a name shortened), or "" when none
// or more than one does.
std::string Lengthened(const std::string &word, const std::vector<std::string> &known) {
    std::string found;
    for (const std::string &name : known) {
        size_t at = 0;
        for (char c : name)
            if (at < word.size() && tolower((unsigned char)c) == tolower((unsigned char)word[at]))
                ++at;
        if (at == word.size() && !word.empty()) {
            if (!found.empty())
                return "";
            found = name;
        }
    }
    return found;
}

// Twelve hexadecimal digits, with or without separators, in the form the
// device takes: "00-11-22-33-44-55" -> "00:11:22:33:44:55"; "" otherwise.
std::string Colon_Mac(const std::string &text) {
    std::string digits;
    for (char c : text)
        if (isxdigit((unsigned char)c))
            digits += c;
        else if (strchr(":-. ", c) == nullptr)
            return "";
    if (digits.size() != 12)
        return "";
    std::string mac;
    for (size_t i = 0; i < digits.size(); i += 2)
        mac += (i > 0 ? ":" : "") + digits.substr(i, 2);
    return mac;
}

// An optionally signed decimal integer: "-5", "0".
bool Is_Integer_Text(const std::string &text) {
    size_t digits = text.find_first_not_of("+-") == 1 ? 1 : 0;
    return text.size() > digits &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
}

bool Parse_Fail(const std::vector<Token> &tokens, std::string *command, std::string *error) {
    // The words after "fail", joined: NAME, =STATUS, once.
    std::string fault;
    bool once = false;
    for (size_t i = 2; i < tokens.size(); ++i) {
        if (tokens[i].quoted) {
            *error =
                Column(tokens[i].column) + "expected sim fail NAME [=STATUS] [once], found a text";
            return false;
        }
        const std::string &word = tokens[i].text;
        if (i > 2 && i + 1 == tokens.size() && word == "once") {
            once = true;
            continue;
        }
        // A status after the name without its =: "wlmChannelSet -5".
        if (i == 3 && word[0] != '=' && Is_Integer_Text(word)) {
            *error = Column(tokens[i].column) + "sim fail " + tokens[2].text + " " + word +
                     ": the status needs an = before it: expected sim fail " + tokens[2].text +
                     " =" + word;
            return false;
        }
        fault += word;
    }
    if (once)
        fault += ":once";
    if (fault.empty()) {
        *error = "sim fail needs a device function: expected sim fail NAME [=STATUS] [once]";
        return false;
    }
    std::string reason;
    if (!Valid_Device_Fault(fault, &reason)) {
        *error = "sim fail " + reason;
        return false;
    }
    *command = "fail " + fault;
    return true;
}

} // namespace

std::vector<std::string> Device_Function_Names() {
    return std::vector<std::string>(std::begin(Device_Functions), std::end(Device_Functions));
}

bool Valid_Device_Fault(const std::string &fault, std::string *error) {
    wlm_sim::Fault_Item parsed;
    wlm_sim::Fault_Text_Error problem = wlm_sim::Parse_Fault_Item(fault, &parsed);
    if (problem == wlm_sim::Fault_Text_Error::None)
        return true;
    if (problem == wlm_sim::Fault_Text_Error::Status) {
        *error = fault + ": expected NAME[=STATUS][:once] with an integer STATUS";
        return false;
    }
    const std::string &item = parsed.function;
    std::vector<std::string> known = Device_Function_Names();
    // A known name and a status run together: "wlmChannelSet-5".
    for (const std::string &name : known)
        if (item.size() > name.size() && item.compare(0, name.size(), name) == 0 &&
            Is_Integer_Text(item.substr(name.size()))) {
            *error = fault + ": the status needs an = before it: expected " + name + "=" +
                     item.substr(name.size());
            return false;
        }
    std::string closest = Closest_Word(item, known);
    if (closest.empty())
        closest = Lengthened(item, known);
    *error = fault + ": unknown device function " + Shown_Word(item);
    if (!closest.empty()) {
        *error += " (did you mean " + closest + "?)";
        return false;
    }
    *error += "; expected one of";
    for (const std::string &name : known)
        *error += " " + name;
    return false;
}

bool Valid_Device_Mac(const std::string &mac, const char *form, std::string *error) {
    if (Is_Colon_Mac(mac))
        return true;
    *error = std::string(form) + " takes one address: expected " + form +
             " XX:XX:XX:XX:XX:XX, found " + Shown_Word(mac);
    std::string suggested = Colon_Mac(mac);
    if (!suggested.empty())
        *error += " (did you mean " + suggested + "?)";
    return false;
}

bool Parse_Sim(const std::vector<Token> &tokens, std::string *command, std::string *error) {
    if (tokens.size() < 2 || tokens[1].quoted) {
        *error = Sim_Forms;
        return false;
    }
    const std::string &what = tokens[1].text;
    if (what == "fail")
        return Parse_Fail(tokens, command, error);
    bool bare_value = tokens.size() == 3 && !tokens[2].quoted;
    static const char *const Alone[] = {"clear", "strict", "permissive"};
    for (const char *word : Alone)
        if (what == word) {
            if (tokens.size() > 2) {
                *error = Column(tokens[2].column) + "expected nothing after sim " + what +
                         ", found " + Found(tokens[2]);
                return false;
            }
            *command = what;
            return true;
        }
    if (what == "mac") {
        if (!bare_value) {
            *error = "sim mac takes one address: expected sim mac XX:XX:XX:XX:XX:XX";
            return false;
        }
        if (!Valid_Device_Mac(tokens[2].text, "sim mac", error))
            return false;
        *command = "mac " + tokens[2].text;
        return true;
    }
    if (what == "rx-counter" || what == "rx-step") {
        if (!bare_value || !Unsigned_32(tokens[2].text)) {
            *error = "sim " + what + " takes one number, 0 to 4294967295";
            return false;
        }
        *command = what + " " + tokens[2].text;
        return true;
    }
    *error =
        Column(tokens[1].column) + "unknown sim setting " + Shown_Word(what) + ": " + Sim_Forms;
    return false;
}

} // namespace dut_host
