// The i686 floating-point state a Windows host sets around its calls: the
// x87 control word and SSE's MXCSR, read and loaded by the test programs.
#ifndef TESSARON_TESTS_FPU_STATE_H
#define TESSARON_TESTS_FPU_STATE_H

#include <stdint.h>

inline uint16_t Read_Control_Word() {
    uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
}
// Pending exception flags are cleared first, so that unmasking one does not
// raise it at the next x87 instruction.
inline void Load_Control_Word(uint16_t word) {
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(word));
}
// An empty x87 register stack, then `word`: after an exception the stack
// may hold what the interrupted code left on it.
inline void Reset_Fpu(uint16_t word) {
    __asm__ volatile("fninit\n\tfldcw %0" : : "m"(word));
}
inline uint32_t Read_Mxcsr() {
    uint32_t word;
    __asm__ volatile("stmxcsr %0" : "=m"(word));
    return word;
}
inline void Load_Mxcsr(uint32_t word) {
    __asm__ volatile("ldmxcsr %0" : : "m"(word));
}

// The MXCSR that matches an x87 control word: the same exceptions masked,
// the same rounding, no flags.
inline uint32_t Mxcsr_For(uint16_t control_word) {
    return ((uint32_t)(control_word & 0x3Fu) << 7) | ((uint32_t)((control_word >> 10) & 3u) << 13);
}

#endif
