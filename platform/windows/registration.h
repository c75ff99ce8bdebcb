// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Registration of qelDecoders.dll: a list of steps, each undone by its own
// removal. Registering runs the steps in order and stops at the first that
// fails (what the steps before it wrote stays, and unregistering removes it);
// unregistering runs every removal, last step first.
#pragma once

#include <string>

#include "platform/com/com_base.h"

namespace server {

enum class ClaimMode {
    OnlyUnclaimed,  // leave every class id that another server claims as it is
    Override,       // take over every class id, keeping what was there
};

struct RegistrationStep {
    HRESULT (*install)(const std::wstring& serverPath, ClaimMode mode);
    HRESULT (*remove)();
};

HRESULT RegisterServer(ClaimMode mode);
HRESULT UnregisterServer();

}  // namespace server
