// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// No C++ exception may leave a COM method, a class-object lookup or an
// export: the caller sits behind a C calling convention and cannot catch it.
// A boundary whose work can throw (a standard container growing, say) runs
// that work through GuardBoundary.
#pragma once

#include <new>

#include "com_base.h"

// The body's result; E_OUTOFMEMORY when it ran out of memory, E_FAIL when it
// threw anything else.
template <typename Body>
HRESULT GuardBoundary(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
