// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <atomic>

#include "src/convert/convert_paths.h"
#include "src/convert/path_choice.h"

namespace {

std::atomic<unsigned> g_allowed{kAllCpuFeatures};

// __builtin_cpu_init makes __builtin_cpu_supports usable before the
// constructors have run.
unsigned ProcessorFeatures() {
    __builtin_cpu_init();
    unsigned features = 0;
    if (__builtin_cpu_supports("sse2")) features |= kCpuSse2;
    if (__builtin_cpu_supports("ssse3")) features |= kCpuSsse3;
    if (__builtin_cpu_supports("avx2")) features |= kCpuAvx2;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi"))
        features |= kCpuAvx512Vbmi;
    return features;
}

}  // namespace

unsigned CpuFeatures() { return ProcessorFeatures() & g_allowed.load(std::memory_order_acquire); }

unsigned MaskCpuFeatures(unsigned allowed) {
    const unsigned before = g_allowed.exchange(allowed);
    Rgb24ToPlanarChoice::Forget();
    Yuy2ToPlanarChoice::Forget();
    return before;
}
