// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The class objects of qelDecoders.dll: one IClassFactory per catalogue class
// id, making that class's libavcodec decoder objects.
#pragma once

#include "platform/com/com_base.h"

namespace server {

// A new class object for the class id with the interface asked for;
// CLASS_E_CLASSNOTAVAILABLE for a class id that is not ours.
HRESULT CreateClassObject(REFCLSID classId, REFIID iid, void** object);

}  // namespace server
