// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The DLL under test, loaded with the Windows loader exactly as a host loads
// it. Kept apart from the COM declarations: its source needs windows.h.
#pragma once

#include <cstdint>
#include <string>

class PluginModule {
public:
    // LoadLibrary of path; loaded() tells whether it worked, error() why not.
    explicit PluginModule(const std::string& path);
    ~PluginModule();
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    bool loaded() const { return m_module != nullptr; }
    const std::string& error() const { return m_error; }
    void* ExportNamed(const char* name) const;
    void* ExportByOrdinal(std::uint16_t ordinal) const;

private:
    void* m_module;
    std::string m_error;
};

// QEL_PLUGIN_PATH when set (a Windows path), else "qelWMSDK.dll" found by the
// loader's usual search.
std::string PluginPath();
