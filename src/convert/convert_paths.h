// Every path of the two picture conversions, for tests and measurements: the
// portable reference first, then the x86 vector paths, each with whether this
// processor can run it. All paths of a conversion write the same bytes.
// Rgb24ToPlanar and Yuy2ToPlanar run the last path the processor can run,
// chosen once when the library is loaded.
#pragma once

#include <span>

#include "src/convert/rgb24_to_planar.h"
#include "src/convert/yuy2_to_planar.h"

using Rgb24ToPlanarFn = decltype(&Rgb24ToPlanar);
using Yuy2ToPlanarFn = decltype(&Yuy2ToPlanar);

template <class Fn>
struct ConvertPath {
    const char* name;  // "C" for the reference, else the instruction set
    bool (*supported)();
    Fn convert;
};

std::span<const ConvertPath<Rgb24ToPlanarFn>> Rgb24ToPlanarPaths();
std::span<const ConvertPath<Yuy2ToPlanarFn>> Yuy2ToPlanarPaths();

// What the processor offers; safe to ask before any constructor has run.
bool CpuHasSse2();
bool CpuHasSsse3();
bool CpuHasAvx2();
// AVX-512 with its byte and word instructions and byte permutations (VBMI).
bool CpuHasAvx512Vbmi();

template <class Fn>
Fn FastestPath(std::span<const ConvertPath<Fn>> paths) {
    Fn fastest = paths.front().convert;
    for (const ConvertPath<Fn>& path : paths) {
        if (path.supported()) fastest = path.convert;
    }
    return fastest;
}
