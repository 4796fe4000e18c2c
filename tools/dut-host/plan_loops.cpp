#include "plan_loops.h"

#include <string.h>

#include <algorithm>

#include "shown_text.h"

namespace dut_host {
namespace {

const int Max_Decimals = 6;

// A loop's number in fixed point: `scaled` / 10^`decimals`, so that the
// values of a range are counted exactly (0..1 step 0.1 ends at 1.0).
struct Decimal {
    long long scaled;
    int decimals;
};

long long Power_Of_Ten(int exponent) {
    long long power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// -?DIGITS[.DIGITS], the whole part within int range, at most Max_Decimals
// after the point.
bool Read_Decimal(const std::string &word, Decimal *number) {
    size_t sign = !word.empty() && word[0] == '-' ? 1 : 0;
    size_t whole = strspn(word.c_str() + sign, "0123456789");
    if (whole == 0 || whole > 10)
        return false;
    size_t point = sign + whole;
    size_t fraction = 0;
    if (point < word.size()) {
        if (word[point] != '.')
            return false;
        fraction = strspn(word.c_str() + point + 1, "0123456789");
        if (fraction == 0 || fraction > (size_t)Max_Decimals || point + 1 + fraction != word.size())
            return false;
    }
    long long value = 0;
    for (size_t i = sign; i < word.size(); ++i)
        if (word[i] != '.')
            value = value * 10 + (word[i] - '0');
    if (value / Power_Of_Ten((int)fraction) > 2147483647LL)
        return false;
    number->scaled = sign != 0 ? -value : value;
    number->decimals = (int)fraction;
    return true;
}

long long Scaled_To(const Decimal &number, int decimals) {
    return number.scaled * Power_Of_Ten(decimals - number.decimals);
}

std::string Decimal_Text(long long scaled, int decimals) {
    long long magnitude = scaled < 0 ? -scaled : scaled;
    long long unit = Power_Of_Ten(decimals);
    std::string text = (scaled < 0 ? "-" : "") + std::to_string(magnitude / unit);
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % unit);
        text += "." + std::string((size_t)decimals - fraction.size(), '0') + fraction;
    }
    return text;
}

std::string Trimmed(const std::string &text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const char For_Form[] = "for NAME in FIRST..LAST [step STEP] or for NAME in A, B, C";

// One item of a for list: a number, or FIRST..LAST with an optional step.
bool Add_Item(const std::string &name, const std::string &item, std::vector<std::string> *values,
              std::string *error) {
    std::string where = "for " + name + ": ";
    size_t dots = item.find("..");
    Decimal first{0, 0};
    if (dots == std::string::npos) {
        if (!Read_Decimal(item, &first)) {
            *error = where + Shown_Word(item) + " is not a number or range: expected " + For_Form;
            return false;
        }
        if ((long long)values->size() >= Max_Loop_Passes) {
            *error = where + "more than " + std::to_string(Max_Loop_Passes) + " values";
            return false;
        }
        values->push_back(item);
        return true;
    }
    std::string range = item;
    Decimal step{1, 0};
    size_t step_at = item.find(" step ");
    if (step_at != std::string::npos) {
        range = item.substr(0, step_at);
        std::string step_word = Trimmed(item.substr(step_at + 6));
        if (!Read_Decimal(step_word, &step) || step.scaled <= 0) {
            *error = where + "step " + Shown_Word(step_word) +
                     ": expected a number above 0, such as 0.5";
            return false;
        }
    }
    Decimal last{0, 0};
    if (!Read_Decimal(range.substr(0, dots), &first) ||
        !Read_Decimal(range.substr(dots + 2), &last)) {
        *error = where + Shown_Word(item) + " is not a number or range: expected " + For_Form;
        return false;
    }
    int decimals = std::max({first.decimals, last.decimals, step.decimals});
    long long from = Scaled_To(first, decimals), to = Scaled_To(last, decimals);
    long long stride = Scaled_To(step, decimals);
    long long count = (to >= from ? to - from : from - to) / stride + 1;
    if ((long long)values->size() + count > Max_Loop_Passes) {
        *error = where + "more than " + std::to_string(Max_Loop_Passes) + " values";
        return false;
    }
    if (to < from)
        stride = -stride;
    for (long long i = 0; i < count; ++i)
        values->push_back(Decimal_Text(from + i * stride, decimals));
    return true;
}

} // namespace

bool Parse_Repeat(const std::vector<Token> &tokens, std::vector<std::string> *values,
                  std::string *error) {
    Decimal count{-1, 0};
    if (tokens.size() != 2 || tokens[1].quoted || !Read_Decimal(tokens[1].text, &count) ||
        count.decimals != 0 || count.scaled < 0 || count.scaled > Max_Loop_Passes) {
        *error = "repeat takes one number of passes, 0 to " + std::to_string(Max_Loop_Passes);
        return false;
    }
    for (long long pass = 1; pass <= count.scaled; ++pass)
        values->push_back(std::to_string(pass));
    return true;
}

bool Parse_For(const std::vector<Token> &tokens, std::string *name,
               std::vector<std::string> *values, std::string *error) {
    if (tokens.size() < 4 || tokens[1].quoted || tokens[2].quoted || tokens[2].text != "in") {
        *error = "expected " + std::string(For_Form);
        return false;
    }
    *name = tokens[1].text;
    if (!Is_Variable_Name(*name)) {
        *error = Column(tokens[1].column) + "loop name " + Shown_Word(*name) +
                 ": expected letters, digits and _, not starting with a digit";
        return false;
    }
    std::string list;
    for (size_t i = 3; i < tokens.size(); ++i) {
        if (tokens[i].quoted) {
            *error = Column(tokens[i].column) + "expected numbers, found a text";
            return false;
        }
        list += (i > 3 ? " " : "") + tokens[i].text;
    }
    size_t at = 0;
    for (;;) {
        size_t comma = list.find(',', at);
        std::string item =
            Trimmed(list.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (!Add_Item(*name, item, values, error))
            return false;
        if (comma == std::string::npos)
            return true;
        at = comma + 1;
    }
}

} // namespace dut_host
