// Checks are joined by blanks; blanks around the comparison are optional
// (Num_Pkts>=200).
#include "plan_checks.h"

#include <stdlib.h>
#include <string.h>

#include "plan_nearest.h"
#include "shown_text.h"

namespace dut_host {
namespace {

const char Operator_Chars[] = "<>=!";

// A name, a comparison or a value: unquoted words split where comparison
// characters begin and end.
struct Piece {
    bool quoted;
    bool is_operator;
    std::string text;
    size_t column;
};

std::vector<Piece> Pieces_Of(const std::vector<Token> &tokens, size_t first) {
    std::vector<Piece> pieces;
    for (size_t i = first; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.quoted) {
            pieces.push_back(Piece{true, false, token.text, token.column});
            continue;
        }
        size_t at = 0;
        while (at < token.text.size()) {
            bool is_operator = strchr(Operator_Chars, token.text[at]) != nullptr;
            size_t end = at;
            while (end < token.text.size() &&
                   (strchr(Operator_Chars, token.text[end]) != nullptr) == is_operator)
                ++end;
            pieces.push_back(
                Piece{false, is_operator, token.text.substr(at, end - at), token.column + at});
            at = end;
        }
    }
    return pieces;
}

std::string At(const Piece &piece) {
    return Column(piece.column);
}

std::string Found(const Piece &piece) {
    return dut_host::Found(piece.quoted, piece.text);
}

std::string Outputs_List(const Function_Info &function) {
    std::string list;
    for (int p = 0; p < function.param_count; ++p)
        if (!Kind_Is_Input(function.kinds[p]))
            list += std::string(list.empty() ? "" : ", ") + function.param_names[p];
    return list;
}

// NAME or NAME[INDEX]: the parameter and element.
bool Parse_Target(const Function_Info &function, const Piece &piece, Output_Check *check,
                  std::string *error) {
    std::string name = piece.text;
    std::string index;
    size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        if (name.back() != ']') {
            *error = At(piece) + Shown_Word(piece.text) + ": expected NAME[INDEX]";
            return false;
        }
        index = name.substr(bracket + 1, name.size() - bracket - 2);
        name.resize(bracket);
    }
    check->param = -1;
    std::vector<std::string> outputs;
    for (int p = 0; p < function.param_count; ++p) {
        if (Kind_Is_Input(function.kinds[p]))
            continue;
        outputs.push_back(function.param_names[p]);
        if (name == function.param_names[p])
            check->param = p;
    }
    if (check->param < 0) {
        *error = At(piece) + Shown_Word(name) + " is not an output of " + function.name +
                 Did_You_Mean(name, outputs) + ": expected a check such as " + outputs[0] +
                 " == VALUE on " + Outputs_List(function);
        return false;
    }
    int elements = function.out_elements[check->param];
    check->element = 0;
    if (elements > 1 || !index.empty()) {
        long long element = -1;
        bool digits = !index.empty() && strspn(index.c_str(), "0123456789") == index.size() &&
                      index.size() < 6;
        if (digits)
            element = atol(index.c_str());
        if (elements == 1) {
            *error = At(piece) + name + " is one value: expected no [INDEX]";
            return false;
        }
        if (!digits || element >= elements) {
            *error = At(piece) + name + " holds " + std::to_string(elements) +
                     " values: expected " + name + "[0] to " + name + "[" +
                     std::to_string(elements - 1) + "]";
            return false;
        }
        check->element = (int)element;
    }
    check->is_text = function.kinds[check->param] == Param_Kind::Text_Inout;
    return true;
}

bool Parse_Compare(const Piece &piece, bool is_text, Compare *compare, std::string *error) {
    static const Compare All[] = {Compare::Equal,         Compare::Not_Equal, Compare::Less_Equal,
                                  Compare::Greater_Equal, Compare::Less,      Compare::Greater};
    for (Compare candidate : All)
        if (piece.is_operator && piece.text == Compare_Word(candidate) &&
            (!is_text || candidate == Compare::Equal || candidate == Compare::Not_Equal)) {
            *compare = candidate;
            return true;
        }
    *error = At(piece) + Found(piece) + ": " +
             (is_text ? "expected == or != for a text" : "expected == != < <= > or >=");
    return false;
}

bool Parse_Expected_Value(const Function_Info &function, const Piece &piece, Output_Check *check,
                          std::string *error) {
    Param_Kind kind = function.kinds[check->param];
    std::string found = Found(piece);
    if (kind == Param_Kind::Text_Inout) {
        if (!piece.quoted) {
            *error = At(piece) + "expected a text in double quotes, found " + found;
            return false;
        }
        check->text = piece.text;
        return true;
    }
    if (kind == Param_Kind::Int_Out) {
        if (piece.quoted || piece.is_operator || !Parse_Integer(piece.text, &check->integer)) {
            *error = At(piece) + "expected an integer to compare with, found " + found;
            return false;
        }
        return true;
    }
    float real = 0;
    bool out_of_range = false;
    if (piece.quoted || piece.is_operator || !Parse_Float(piece.text, &real, &out_of_range)) {
        *error = At(piece) + "expected a number to compare with, found " + found;
        return false;
    }
    check->real = real;
    return true;
}

} // namespace

bool Parse_Checks(const Function_Info &function, const std::vector<Token> &tokens, size_t first,
                  std::vector<Output_Check> *checks, std::string *error) {
    std::vector<Piece> pieces = Pieces_Of(tokens, first);
    for (size_t at = 0; at < pieces.size(); at += 3) {
        const Piece &target = pieces[at];
        Output_Check check{};
        if (target.quoted || target.is_operator) {
            *error = At(target) + "expected the name of an output to check (" +
                     Outputs_List(function) + "), found " + Found(target);
            return false;
        }
        if (!Parse_Target(function, target, &check, error))
            return false;
        std::string incomplete = At(target) + "check of " + target.text +
                                 " not complete: expected NAME OPERATOR VALUE, e.g. " +
                                 target.text + (check.is_text ? " == \"text\"" : " >= 1");
        if (at + 1 >= pieces.size()) {
            *error = incomplete;
            return false;
        }
        if (!Parse_Compare(pieces[at + 1], check.is_text, &check.compare, error))
            return false;
        if (at + 2 >= pieces.size()) {
            *error = incomplete;
            return false;
        }
        if (!Parse_Expected_Value(function, pieces[at + 2], &check, error))
            return false;
        check.shown = target.text + " " + Compare_Word(check.compare) + " " +
                      (pieces[at + 2].quoted ? Quoted(pieces[at + 2].text) : pieces[at + 2].text);
        checks->push_back(check);
    }
    return true;
}

const char *Compare_Word(Compare compare) {
    static const char *const Words[] = {"==", "!=", "<=", ">=", "<", ">"};
    return Words[(int)compare];
}

bool Has_Outputs(const Function_Info &function) {
    for (int p = 0; p < function.param_count; ++p)
        if (!Kind_Is_Input(function.kinds[p]))
            return true;
    return false;
}

} // namespace dut_host
