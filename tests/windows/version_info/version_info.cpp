// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// version_info FILE...: each file's version resource as Windows reads it
// (version.dll, as Explorer's properties and installers do), one line a
// field:
//   <file name> fixed <file version> <product version> <file type>
//   <file name> <string name>=<value>
// for the U.S. English Unicode strings. Exit 1 when a file has none.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t* const kStrings[] = {L"CompanyName",      L"FileDescription", L"FileVersion",   L"InternalName",
                                   L"OriginalFilename", L"ProductName",     L"ProductVersion"};

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    return out;
}

std::string Version(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." + std::to_string(HIWORD(low)) +
           "." + std::to_string(LOWORD(low));
}

bool Print(const wchar_t* path) {
    const std::wstring whole(path);
    const std::string name = Utf8(whole.substr(whole.find_last_of(L"\\/") + 1));
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    std::vector<unsigned char> block(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data())) {
        std::printf("%s has no version resource\n", name.c_str());
        return false;
    }
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO)) {
        std::printf("%s has no fixed version\n", name.c_str());
        return false;
    }
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    std::printf("%s fixed %s %s %lu\n", name.c_str(), Version(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str(),
                Version(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str(), fixed->dwFileType);
    for (const wchar_t* string : kStrings) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + string;
        if (VerQueryValueW(block.data(), query.c_str(), &value, &length) && length > 0)
            std::printf("%s %s=%s\n", name.c_str(), Utf8(string).c_str(), Utf8(static_cast<const wchar_t*>(value)).c_str());
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool all = argc > 1;
    for (int i = 1; i < argc; ++i) all = Print(argv[i]) && all;
    return all ? 0 : 1;
}
