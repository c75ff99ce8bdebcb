// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Compiles the functions defined between QEL_SIMD_TARGET_BEGIN("isa") and
// QEL_SIMD_TARGET_END() for that instruction set, as a target attribute on
// each of them would. Every vector file is one such region, so that one row
// template can serve several instruction sets (each file opens its region
// and includes the template).
// Nothing from the standard library may be included inside a region (its
// inline functions would be built for that instruction set).
#pragma once

// For the vector files alone, which include this: GCC 12 takes the AVX-512
// intrinsics' deliberately undefined start values, once inlined, for
// uninitialised ones.
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#define QEL_SIMD_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define QEL_SIMD_TARGET_BEGIN(isa) \
    QEL_SIMD_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define QEL_SIMD_TARGET_END() QEL_SIMD_PRAGMA(clang attribute pop)
#else
#define QEL_SIMD_TARGET_BEGIN(isa) QEL_SIMD_PRAGMA(GCC push_options) QEL_SIMD_PRAGMA(GCC target(isa))
#define QEL_SIMD_TARGET_END() QEL_SIMD_PRAGMA(GCC pop_options)
#endif
