// The plug-in's exported functions as dut-host sees them: name, parameters
// and how to call one through an address resolved at run time. The table is
// built from the exports list and the public header's prototypes; nothing
// here links against the plug-in.
#ifndef DUT_HOST_FUNCTION_TABLE_H
#define DUT_HOST_FUNCTION_TABLE_H

#include <stddef.h>

namespace dut_host {

// What a parameter is, from its C type.
enum class Param_Kind {
    Int,        // int: a value from the plan
    Float,      // float: a value from the plan
    Bool,       // DUT_BOOL: true/false from the plan
    Text,       // const char *: a text from the plan
    Text_Inout, // char *: a buffer dut-host provides; the plan may give its first text
    Int_Out,    // int *: integers dut-host provides, pre-set to a marker
    Float_Out,  // float *: floats dut-host provides, pre-set to a marker
};

enum { Max_Params = 5, Text_Buffer_Size = 256, Out_Elements = 16 };

// Marker values that output parameters hold before the call.
const int Int_Marker = -559038737;                  // 0xDEADBEEF
const unsigned int Float_Marker_Bits = 0x7FC0BEEFu; // a quiet NaN

// Room for one argument of a call, whatever its kind.
struct Arg_Slot {
    long long integer;
    float real;
    char text[Text_Buffer_Size];
    int ints[Out_Elements];
    float reals[Out_Elements];
};

using Any_Proc = void (*)();
using Invoker = unsigned char (*)(Any_Proc proc, Arg_Slot *slots);

struct Function_Info {
    const char *name;
    int stack_bytes; // __stdcall argument bytes, from the exports list
    int param_count;
    Param_Kind kinds[Max_Params];
    char param_names[Max_Params][32];
    int out_elements[Max_Params]; // integers or floats written through an output pointer
    Invoker invoke;
};

// The 43 functions in the order of the exports list.
const Function_Info *Functions();
int Function_Count();
// nullptr when `name` (of `length` bytes) is not an exported function.
const Function_Info *Find_Function(const char *name, size_t length);

// "int", "float", "bool", "text", "char[256] in/out", "int* out", "float* out"
const char *Kind_Name(Param_Kind kind);
// Values the plan gives for this kind (Text_Inout optionally).
inline bool Kind_Is_Input(Param_Kind kind) {
    return kind == Param_Kind::Int || kind == Param_Kind::Float || kind == Param_Kind::Bool ||
           kind == Param_Kind::Text;
}

} // namespace dut_host

#endif
