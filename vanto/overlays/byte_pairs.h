#pragma once

#include <QtGlobal>
#include <bit>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

// Finds the places in a text where byte `first` stands and byte `last` follows `gap` bytes
// later (gap 1 or 2; with gap 2 and `middle` not 0, `middle` stands between them). Directives
// and markup are rare beside the page text around them, so many places are looked at in one
// step and only the hits handed on.
namespace bytepairs {

struct Pair {
    char first;
    int gap;
    char last;
    char middle = 0;
};

namespace detail {

inline bool at(const char* p, const Pair& pair) {
    return p[0] == pair.first && p[pair.gap] == pair.last && (!pair.middle || p[1] == pair.middle);
}

// hit(offset) is called for each place in order until it returns true; the offset of that
// place, or -1. Places in [from, n) whose pair lies whole in the text are looked at.
template <typename Hit>
qsizetype scalar(const char* d, qsizetype from, qsizetype n, const Pair& pair, Hit& hit) {
    for (qsizetype i = from; i + pair.gap < n; ++i)
        if (at(d + i, pair) && hit(i)) return i;
    return -1;
}

#if defined(__x86_64__)
// Each step looks at `Width` places (16 with SSE2, 32 with AVX2): the loads run from p up to
// p + Width - 1 + 2, so n - i >= Width + 2.
#define BYTEPAIRS_STEPS(Vec, Load, Set1, CmpEq, And, MoveMask, Width)                           \
    const Vec a = Set1(pair.first), b = Set1(pair.last), m = Set1(pair.middle);                 \
    qsizetype i = 0;                                                                            \
    for (; n - i >= (Width) + 2; i += (Width)) {                                                \
        const char* p = d + i;                                                                  \
        Vec hits = And(CmpEq(Load(reinterpret_cast<const Vec*>(p)), a),                         \
                       CmpEq(Load(reinterpret_cast<const Vec*>(p + pair.gap)), b));             \
        if (pair.middle) hits = And(hits, CmpEq(Load(reinterpret_cast<const Vec*>(p + 1)), m)); \
        for (unsigned bits = unsigned(MoveMask(hits)); bits; bits &= bits - 1)                  \
            if (hit(i + std::countr_zero(bits))) return i + std::countr_zero(bits);             \
    }                                                                                           \
    return scalar(d, i, n, pair, hit);

template <typename Hit>
__attribute__((target("avx2"))) qsizetype wide(const char* d, qsizetype n, const Pair& pair,
                                               Hit& hit) {
    BYTEPAIRS_STEPS(__m256i, _mm256_loadu_si256, _mm256_set1_epi8, _mm256_cmpeq_epi8,
                    _mm256_and_si256, _mm256_movemask_epi8, 32)
}

template <typename Hit>
qsizetype narrow(const char* d, qsizetype n, const Pair& pair, Hit& hit) {
    BYTEPAIRS_STEPS(__m128i, _mm_loadu_si128, _mm_set1_epi8, _mm_cmpeq_epi8, _mm_and_si128,
                    _mm_movemask_epi8, 16)
}
#undef BYTEPAIRS_STEPS

inline bool wideSteps() {
    static const bool wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return wide;
}
#endif

}  // namespace detail

// See above: the offset of the place hit() took, or -1.
template <typename Hit>
qsizetype find(const char* d, qsizetype n, const Pair& pair, Hit&& hit) {
#if defined(__x86_64__)
    return detail::wideSteps() ? detail::wide(d, n, pair, hit) : detail::narrow(d, n, pair, hit);
#else
    return detail::scalar(d, 0, n, pair, hit);
#endif
}

}  // namespace bytepairs
