#include <dlfcn.h>

#include <stdexcept>

#include "tools/qel-decode/plugin_library.h"

PluginLibrary::PluginLibrary(const std::string& path) : m_handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (m_handle == nullptr) throw std::runtime_error("cannot load the plug-in: " + std::string(dlerror()));
    m_getDecoderInfoArray = reinterpret_cast<GetDecoderInfoArrayEntry>(dlsym(m_handle, kGetDecoderInfoArrayName));
    if (m_getDecoderInfoArray == nullptr) {
        dlclose(m_handle);
        throw std::runtime_error("the plug-in " + path + " has no " + kGetDecoderInfoArrayName);
    }
}

PluginLibrary::~PluginLibrary() { dlclose(m_handle); }

std::string DefaultPluginPath() { return QEL_DEFAULT_PLUGIN; }
