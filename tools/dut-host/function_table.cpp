#include "function_table.h"

#include <string.h>

#include <type_traits>
#include <utility>

#include "Tessaron_DUT_Control.h"

namespace dut_host {
namespace {

// C type of a parameter -> its kind, and how a slot hands it over.
template <typename T> struct Param;
template <> struct Param<int> {
    static constexpr Param_Kind kind = Param_Kind::Int;
    static int From(Arg_Slot &slot) { return (int)slot.integer; }
};
template <> struct Param<float> {
    static constexpr Param_Kind kind = Param_Kind::Float;
    static float From(Arg_Slot &slot) { return slot.real; }
};
template <> struct Param<DUT_BOOL> {
    static constexpr Param_Kind kind = Param_Kind::Bool;
    static DUT_BOOL From(Arg_Slot &slot) { return (DUT_BOOL)slot.integer; }
};
template <> struct Param<const char *> {
    static constexpr Param_Kind kind = Param_Kind::Text;
    static const char *From(Arg_Slot &slot) { return slot.text; }
};
template <> struct Param<char *> {
    static constexpr Param_Kind kind = Param_Kind::Text_Inout;
    static char *From(Arg_Slot &slot) { return slot.text; }
};
template <> struct Param<int *> {
    static constexpr Param_Kind kind = Param_Kind::Int_Out;
    static int *From(Arg_Slot &slot) { return slot.ints; }
};
template <> struct Param<float *> {
    static constexpr Param_Kind kind = Param_Kind::Float_Out;
    static float *From(Arg_Slot &slot) { return slot.reals; }
};

// A prototype of the public header, taken apart.
template <typename F> struct Signature;
template <typename... A> struct Signature<DUT_BOOL(DUT_CALL *)(A...)> {
    static constexpr int count = (int)sizeof...(A);
    // Each argument takes whole 4-byte stack slots under 32-bit __stdcall,
    // where a pointer is 4 bytes whatever this build's pointers are.
    static constexpr int stack_bytes =
        (0 + ... + (std::is_pointer<A>::value ? 4 : (int)((sizeof(A) + 3) / 4 * 4)));

    template <size_t... I>
    static DUT_BOOL Call(Any_Proc proc, Arg_Slot *slots, std::index_sequence<I...>) {
        auto function = reinterpret_cast<DUT_BOOL(DUT_CALL *)(A...)>(proc);
        (void)slots;
        return function(Param<A>::From(slots[I])...);
    }
    static DUT_BOOL Invoke(Any_Proc proc, Arg_Slot *slots) {
        return Call(proc, slots, std::index_sequence_for<A...>{});
    }
    static void Kinds(Param_Kind *kinds) {
        int at = 0;
        ((kinds[at++] = Param<A>::kind), ...);
        (void)kinds;
        (void)at;
    }
};

struct Raw_Entry {
    const char *name;
    int stack_bytes;
    const char *params;
    int param_count;
    void (*kinds)(Param_Kind *);
    Invoker invoke;
};

// The exports list and the header must agree on every function's
// arguments: checked here, at build time.
#define DUT_EXPORT(name, bytes, params)                                                            \
    static_assert(Signature<decltype(&::name)>::stack_bytes == (bytes),                            \
                  #name ": header and exports list disagree on the arguments");                    \
    static_assert(Signature<decltype(&::name)>::count <= Max_Params, #name ": too many params");
#include "dut_exports.inc"
#undef DUT_EXPORT

const Raw_Entry Raw_Entries[] = {
#define DUT_EXPORT(name, bytes, params)                                                            \
    {#name,                                                                                        \
     bytes,                                                                                        \
     params,                                                                                       \
     Signature<decltype(&::name)>::count,                                                          \
     &Signature<decltype(&::name)>::Kinds,                                                         \
     &Signature<decltype(&::name)>::Invoke},
#include "dut_exports.inc"
#undef DUT_EXPORT
};

const int Entry_Count = (int)(sizeof Raw_Entries / sizeof Raw_Entries[0]);

// Output pointers that address an array rather than one value.
struct Array_Param {
    const char *name;
    int elements;
};
const Array_Param Array_Params[] = {
    {"SupportFlags", 9},
};

int Elements_Of(const char *param_name) {
    for (const Array_Param &array : Array_Params)
        if (strcmp(array.name, param_name) == 0)
            return array.elements;
    return 1;
}

struct Table {
    Function_Info functions[Entry_Count];
    Table() {
        for (int i = 0; i < Entry_Count; ++i) {
            const Raw_Entry &raw = Raw_Entries[i];
            Function_Info &info = functions[i];
            memset(&info, 0, sizeof info);
            info.name = raw.name;
            info.stack_bytes = raw.stack_bytes;
            info.param_count = raw.param_count;
            info.invoke = raw.invoke;
            raw.kinds(info.kinds);
            // Parameter names, separated by blanks, in the exports list.
            const char *at = raw.params;
            for (int p = 0; p < info.param_count; ++p) {
                while (*at == ' ')
                    ++at;
                size_t length = strcspn(at, " ");
                if (length >= sizeof info.param_names[p])
                    length = sizeof info.param_names[p] - 1;
                memcpy(info.param_names[p], at, length);
                info.param_names[p][length] = '\0';
                at += strcspn(at, " ");
                info.out_elements[p] = Elements_Of(info.param_names[p]);
            }
        }
    }
};

const Table &The_Table() {
    static const Table table;
    return table;
}

} // namespace

const Function_Info *Functions() {
    return The_Table().functions;
}
int Function_Count() {
    return Entry_Count;
}

const Function_Info *Find_Function(const char *name, size_t length) {
    const Function_Info *functions = Functions();
    for (int i = 0; i < Entry_Count; ++i)
        if (strlen(functions[i].name) == length && memcmp(functions[i].name, name, length) == 0)
            return &functions[i];
    return nullptr;
}

const char *Kind_Name(Param_Kind kind) {
    // In the order of Param_Kind.
    static const char *const Names[] = {"int",      "float",     "bool", "text", "char[256] in/out",
                                        "int* out", "float* out"};
    return Names[(int)kind];
}

} // namespace dut_host
