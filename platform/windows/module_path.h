// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The full path of the module this code is linked into (qelDecoders.dll),
// as the loader knows it. Kept apart from the COM declarations: its source
// needs windows.h.
#pragma once

#include <optional>
#include <string>

namespace server {

// Null when the loader cannot tell.
std::optional<std::wstring> ModulePath();

}  // namespace server
