// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// How a conversion runs its fastest path: chosen at the first call (so that
// it works from any constructor) and again after MaskCpuFeatures forgets the
// choice. PathChoice<Fn, paths> serves the conversion whose paths `paths`
// returns; Run has the conversion's own signature.
#pragma once

#include <atomic>

#include "src/convert/convert_paths.h"

template <class Fn, std::span<const ConvertPath<Fn>> (*kPaths)()>
class PathChoice;

template <class... Args, std::span<const ConvertPath<void (*)(Args...)>> (*kPaths)()>
class PathChoice<void (*)(Args...), kPaths> {
    using Path = ConvertPath<void (*)(Args...)>;

public:
    static void Run(Args... args) { s_chosen.load(std::memory_order_acquire)->convert(args...); }
    static const Path& Chosen() {
        const Path* chosen = s_chosen.load(std::memory_order_acquire);
        return chosen == &kUnchosen ? Choose() : *chosen;
    }
    static void Forget() { s_chosen.store(&kUnchosen, std::memory_order_release); }

private:
    static const Path& Choose() {
        const Path& path = FastestPath(kPaths());
        s_chosen.store(&path, std::memory_order_release);
        return path;
    }
    static void ChooseAndRun(Args... args) { Choose().convert(args...); }

    static constexpr Path kUnchosen{"", 0, ChooseAndRun};
    static inline std::atomic<const Path*> s_chosen{&kUnchosen};
};

using Rgb24ToPlanarChoice = PathChoice<Rgb24ToPlanarFn, Rgb24ToPlanarPaths>;
using Yuy2ToPlanarChoice = PathChoice<Yuy2ToPlanarFn, Yuy2ToPlanarPaths>;
