// Bytes as dut-host shows them in its messages and output: printable ASCII
// as it is, everything else as \xHH (a line end as \n).
#ifndef DUT_HOST_SHOWN_TEXT_H
#define DUT_HOST_SHOWN_TEXT_H

#include <stddef.h>

#include <string>

namespace dut_host {

// `length` bytes in double quotes, quote and backslash escaped (and a $
// before {), so that a plan reads it back as the same bytes:
// "abc\n" -> "\"abc\\n\"".
std::string Quoted(const char *text, size_t length);
inline std::string Quoted(const std::string &text) {
    return Quoted(text.data(), text.size());
}

// A float as dut-host shows it: 54 -> "54.0", 0.50 -> "0.5".
std::string Float_Text(float value);

// A word of a plan in single quotes, for messages: 'DUT_Set_Chanel'.
std::string Shown_Word(const std::string &word);

} // namespace dut_host

#endif
