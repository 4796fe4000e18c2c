#include "shown_text.h"

#include <stdio.h>
#include <string.h>

namespace dut_host {
namespace {

// Appends the bytes, each outside printable ASCII as \n or \xHH, and each
// one of `backslashed` after a backslash. With `plan_text`, a $ before {
// is \x24 too, so that a plan reads no ${NAME} into it.
void Append_Escaped(std::string *out, const char *text, size_t length, const char *backslashed,
                    bool plan_text) {
    static const char Hex[] = "0123456789abcdef";
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = (unsigned char)text[i];
        bool brace_next = c == '$' && i + 1 < length && text[i + 1] == '{';
        if (c != '\0' && strchr(backslashed, c) != nullptr) {
            *out += '\\';
            *out += (char)c;
        } else if (c >= 0x20 && c < 0x7F && !(plan_text && brace_next)) {
            *out += (char)c;
        } else if (c == '\n') {
            *out += "\\n";
        } else {
            *out += "\\x";
            *out += Hex[c >> 4];
            *out += Hex[c & 15];
        }
    }
}

} // namespace

std::string Quoted(const char *text, size_t length) {
    std::string shown = "\"";
    Append_Escaped(&shown, text, length, "\"\\", true);
    return shown + "\"";
}

std::string Shown_Word(const std::string &word) {
    std::string shown = "'";
    Append_Escaped(&shown, word.data(), word.size(), "", false);
    return shown + "'";
}

std::string Float_Text(float value) {
    char text[64];
    snprintf(text, sizeof text, "%g", (double)value);
    // Keep a float looking like one: 54 -> 54.0
    if (strpbrk(text, ".eEn") == nullptr)
        strcat(text, ".0");
    return text;
}

} // namespace dut_host
