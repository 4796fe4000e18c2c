// A command-line word of dut-host's options: "--name=value" is the option
// "--name" with its value given in the same word.
#ifndef DUT_HOST_OPTION_WORD_H
#define DUT_HOST_OPTION_WORD_H

#include <string>

namespace dut_host {

// Splits "--name=value" into `*arg` "--name" and `*value` "value"; true when
// the word held its value. Any other word is left as it is.
inline bool Split_Option(std::string *arg, std::string *value) {
    size_t equals = arg->find('=');
    if (arg->compare(0, 2, "--") != 0 || equals == std::string::npos)
        return false;
    *value = arg->substr(equals + 1);
    arg->resize(equals);
    return true;
}

} // namespace dut_host

#endif
