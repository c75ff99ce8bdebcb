// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/plugin_module.h"

#include <windows.h>

#include <cstdlib>

PluginModule::PluginModule(const std::string& path) : m_module(LoadLibraryA(path.c_str())) {
    if (m_module == nullptr) m_error = "LoadLibrary(" + path + ") failed with error " + std::to_string(GetLastError());
}

PluginModule::~PluginModule() {
    // A failed load left null, so there is nothing to release. Copying is deleted, so one
    // FreeLibrary balances the constructor's one LoadLibrary.
    if (m_module != nullptr) FreeLibrary(static_cast<HMODULE>(m_module));
}

void* PluginModule::ExportNamed(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_module), name));
}

void* PluginModule::ExportByOrdinal(std::uint16_t ordinal) const {
    // The macro puts the number in the pointer's low word, which is how GetProcAddress tells an
    // ordinal from a name.
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_module), MAKEINTRESOURCEA(ordinal)));
}

std::string PluginPath() {
    const char* path = std::getenv("QEL_PLUGIN_PATH");
    // A variable set to nothing counts as unset.
    return path != nullptr && *path != '\0' ? path : "qelWMSDK.dll";
}
