// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Loads the plug-in the way a host does (dlopen, or LoadLibrary on Windows),
// then finds its single export.
#pragma once

#include <string>

#include "qelwmsdk/host_records.h"

class PluginLibrary {
public:
    // Throws std::runtime_error with a one-line reason when loading fails.
    explicit PluginLibrary(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // The descriptor array, re-read from the export on each call.
    const DecoderInfo* Descriptors() const { return m_getDecoderInfoArray(); }
    // The descriptor whose code equals fourcc, or null.
    const DecoderInfo* Find(std::uint32_t fourcc) const;

private:
    void* m_handle;
    GetDecoderInfoArrayEntry m_getDecoderInfoArray;
};

// The plug-in loaded when the command line names none: on Windows the
// qelWMSDK.dll beside this program; elsewhere the plug-in of the installed
// tree (lib/qelwmsdk/ beside this program's bin/) when this program is
// installed, else the one it was built with, at `builtPlugin` relative to the
// program (each program's build folder has its own).
std::string DefaultPluginPath(const std::string& builtPlugin);
