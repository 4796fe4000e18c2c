// The C++ runtime pieces the simulator's wlm.dll takes instead of those of
// the static libstdc++. The DLL is built without exceptions; these
// definitions end the process where the library would throw, so that
// libstdc++'s exception support is never linked in. That support keeps an
// emergency allocation pool guarded by a semaphore which it creates when the
// DLL is loaded and never closes: one handle and the pool's memory would be
// left behind by every load and unload.
#include <stdlib.h>

#include <new>

void *operator new(size_t size) {
    void *block = malloc(size != 0 ? size : 1);
    if (block == nullptr)
        abort();
    return block;
}
void *operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void *block) noexcept {
    free(block);
}
void operator delete[](void *block) noexcept {
    free(block);
}
void operator delete(void *block, size_t) noexcept {
    free(block);
}
void operator delete[](void *block, size_t) noexcept {
    free(block);
}

namespace std {
void __throw_bad_alloc() {
    abort();
}
void __throw_bad_array_new_length() {
    abort();
}
void __throw_length_error(const char *) {
    abort();
}
void __throw_logic_error(const char *) {
    abort();
}
void __throw_out_of_range_fmt(const char *, ...) {
    abort();
}
// With _GLIBCXX_ASSERTIONS the string code is instantiated here, without
// exceptions, instead of taken from the library; a failed check ends here.
void __glibcxx_assert_fail(const char *, int, const char *, const char *) noexcept {
    abort();
}
} // namespace std
