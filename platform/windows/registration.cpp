// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/windows/registration.h"

#include <iterator>
#include <optional>

#include "platform/windows/class_server_registration.h"
#include "platform/windows/dmo_category_registration.h"
#include "platform/windows/module_path.h"

namespace server {
namespace {

// The order matters: the category step lists only classes for which ServesClass holds, and the
// class step is what makes it hold.
constexpr RegistrationStep kSteps[] = {
    {RegisterClassServers, UnregisterClassServers},
    {RegisterDmoCategories, UnregisterDmoCategories},
};

}  // namespace

HRESULT RegisterServer(ClaimMode mode) {
    const std::optional<std::wstring> path = ModulePath();
    if (!path) return E_UNEXPECTED;
    for (const RegistrationStep& step : kSteps) {
        const HRESULT result = step.install(*path, mode);
        if (FAILED(result)) return result;
    }
    return S_OK;
}

HRESULT UnregisterServer() {
    HRESULT first = S_OK;
    for (auto step = std::rbegin(kSteps); step != std::rend(kSteps); ++step) {
        const HRESULT result = step->remove();
        // Later removals still run after a failure, but cannot hide it.
        if (SUCCEEDED(first)) first = result;
    }
    return first;
}

}  // namespace server
