// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Puts a pass-through wrapper around the next decoder object created for a
// class id, so that the allocations made inside the decoder object can be
// told apart from those of the plug-in that calls it: every call through the
// wrapper runs in AllocationScope::DecoderObject.
#pragma once

#include "platform/com/com_base.h"

// While alive, the next CoCreateInstance for classId gets the built-in
// decoder object behind the wrapper; later ones get the object unwrapped.
class CountingMediaObjectClass {
public:
    explicit CountingMediaObjectClass(const CLSID& classId);
    ~CountingMediaObjectClass();
    CountingMediaObjectClass(const CountingMediaObjectClass&) = delete;
    CountingMediaObjectClass& operator=(const CountingMediaObjectClass&) = delete;

    // True from a successful registration until the wrapped object is made.
    bool Waiting() const { return m_cookie != 0; }

private:
    class Factory;
    Factory* m_factory;
    DWORD m_cookie = 0;
};
