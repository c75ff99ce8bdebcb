// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The stand-in's class registry. Built-in classes (the decoder objects) are
// a fixed table; CoRegisterClassObject adds class objects at run time, which
// take precedence over built-in ones of the same class id until they are
// revoked, as on Windows.
#pragma once

#include <span>

#include "platform/com/com_base.h"

namespace standin {

using CreateFunction = HRESULT (*)(REFIID iid, void** object);

struct BuiltinClass {
    CLSID classId;
    CreateFunction create;
};

// The library's own decoder objects, defined beside their factories.
std::span<const BuiltinClass> BuiltinClasses();

}  // namespace standin
