// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "tools/qel-decode/plugin_library.h"

// RTLD_NOW makes an unresolved symbol fail here instead of in the middle of decoding, and
// RTLD_LOCAL keeps the plug-in's symbols out of the lookup of libraries loaded later.
PluginLibrary::PluginLibrary(const std::string& path) : m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr) throw std::runtime_error("cannot load the plug-in: " + std::string(dlerror()));
    m_getDecoderInfoArray = reinterpret_cast<GetDecoderInfoArrayEntry>(dlsym(m_handle, QEL_GET_DECODER_INFO_ARRAY_NAME));
    if (m_getDecoderInfoArray == nullptr) {
        dlclose(m_handle);
        throw std::runtime_error("the plug-in " + path + " has no " + QEL_GET_DECODER_INFO_ARRAY_NAME);
    }
}

PluginLibrary::~PluginLibrary() { dlclose(m_handle); }

// The installed plug-in beside an installed program, else the one built with
// it; the installed path, to be named in the error, when there is neither.
std::string DefaultPluginPath(const std::string& builtPlugin) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = error ? std::filesystem::path(QEL_INSTALLED_BINDIR) : program.parent_path();
    const std::filesystem::path installed = (folder / QEL_INSTALLED_PLUGIN).lexically_normal();
    const std::filesystem::path built = (folder / builtPlugin).lexically_normal();
    if (!std::filesystem::exists(installed, error) && std::filesystem::exists(built, error)) return built.string();
    return installed.string();
}
