// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Every path of the two picture conversions, for tests and measurements: the
// portable reference first, then the x86 vector paths, each with the
// processor features it needs. All paths of a conversion write the same
// bytes. Rgb24ToPlanar and Yuy2ToPlanar run the last path the processor can
// run, chosen at their first call and again after MaskCpuFeatures.
#pragma once

#include <span>

#include "src/convert/rgb24_to_planar.h"
#include "src/convert/yuy2_to_planar.h"

using Rgb24ToPlanarFn = decltype(&Rgb24ToPlanar);
using Yuy2ToPlanarFn = decltype(&Yuy2ToPlanar);

// Processor features, as bits of a mask.
enum CpuFeature : unsigned {
    kCpuSse2 = 1u << 0,
    kCpuSsse3 = 1u << 1,
    kCpuAvx2 = 1u << 2,
    // AVX-512 with its byte and word instructions and byte permutations (VBMI).
    kCpuAvx512Vbmi = 1u << 3,
};
constexpr unsigned kAllCpuFeatures = ~0u;

template <class Fn>
struct ConvertPath {
    const char* name;    // "C" for the reference, else the instruction set
    unsigned features;   // every feature the path's code uses, its tails included
    Fn convert;
};

std::span<const ConvertPath<Rgb24ToPlanarFn>> Rgb24ToPlanarPaths();
std::span<const ConvertPath<Yuy2ToPlanarFn>> Yuy2ToPlanarPaths();

// The features the conversions may use: those this processor has, less any
// that MaskCpuFeatures took away. Safe to ask before any constructor has run.
unsigned CpuFeatures();
// For tests and benchmarks, to force a path on one machine: from now on the
// conversions use only the features of `allowed` (kAllCpuFeatures: all the
// processor has), and choose their paths again at their next call. Not to be
// called while a conversion runs. Returns the mask that was in force.
unsigned MaskCpuFeatures(unsigned allowed);

template <class Fn>
bool CanRun(const ConvertPath<Fn>& path) {
    return (path.features & ~CpuFeatures()) == 0;
}

template <class Fn>
const ConvertPath<Fn>& FastestPath(std::span<const ConvertPath<Fn>> paths) {
    const ConvertPath<Fn>* fastest = &paths.front();
    for (const ConvertPath<Fn>& path : paths) {
        if (CanRun(path)) fastest = &path;
    }
    return *fastest;
}

// The paths Rgb24ToPlanar and Yuy2ToPlanar run now.
const ConvertPath<Rgb24ToPlanarFn>& Rgb24ToPlanarPath();
const ConvertPath<Yuy2ToPlanarFn>& Yuy2ToPlanarPath();
