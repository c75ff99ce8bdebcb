// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include <stdexcept>
#include <vector>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "tools/qel-decode/plugin_library.h"
#include "tools/qel-decode/wide_text.h"

namespace {

constexpr wchar_t kPluginName[] = L"qelWMSDK.dll";

// The system's text for an error code, on one line.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A length of 0 means the system has no text for the code, so the number is shown instead;
    // text is then still null, which LocalFree accepts.
    std::wstring message = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) message.pop_back();
    return Utf8FromWide(message);
}

// A relative name is the file in the current folder, never one found along
// the DLL search path.
std::wstring FullPath(const std::wstring& path) {
    // Called without a buffer, this returns the size including the terminating null, while the
    // second call returns the length without it. C:\x.dll gives 9 and then 8, and the resize drops
    // the extra character.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return full;
}

HMODULE Load(const std::string& path) {
    // No dialog box when the file or something it needs is missing.
    DWORD previousMode = 0;
    // The mode is changed for this thread alone and put back after the load.
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
    // With this flag the DLLs that the plug-in needs are looked for in the plug-in's folder rather
    // than the program's. It requires an absolute path, which FullPath supplies.
    const HMODULE module = LoadLibraryExW(FullPath(WideFromUtf8(path)).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // Read at once, before restoring the error mode can replace the code.
    const DWORD error = GetLastError();
    SetThreadErrorMode(previousMode, nullptr);
    if (module == nullptr) throw std::runtime_error("cannot load the plug-in: " + path + ": " + SystemMessage(error));
    return module;
}

}  // namespace

PluginLibrary::PluginLibrary(const std::string& path) : m_handle(Load(path)) {
    const HMODULE module = static_cast<HMODULE>(m_handle);
    // FARPROC stands for any function; through void* the cast says so.
    m_getDecoderInfoArray = reinterpret_cast<GetDecoderInfoArrayEntry>(
        reinterpret_cast<void*>(GetProcAddress(module, QEL_GET_DECODER_INFO_ARRAY_NAME)));
    if (m_getDecoderInfoArray == nullptr) {
        FreeLibrary(module);
        throw std::runtime_error("the plug-in " + path + " has no " + QEL_GET_DECODER_INFO_ARRAY_NAME);
    }
}

PluginLibrary::~PluginLibrary() { FreeLibrary(static_cast<HMODULE>(m_handle)); }

std::string DefaultPluginPath(const std::string& /*builtPlugin: beside it*/) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return Utf8FromWide(kPluginName);
        if (length < buffer.size()) {
            const std::wstring program(buffer.data(), length);
            return Utf8FromWide(program.substr(0, program.find_last_of(L"\\/") + 1) + kPluginName);
        }
        buffer.resize(2 * buffer.size());
    }
}
