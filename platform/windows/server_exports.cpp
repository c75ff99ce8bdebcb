// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The exports of qelDecoders.dll, an in-process COM server. No C++ exception
// leaves them: registration builds strings, and a failed allocation there
// answers E_OUTOFMEMORY.
#include <cwctype>

#include "platform/com/boundary_guard.h"
#include "platform/windows/class_factory.h"
#include "platform/windows/registration.h"
#include "platform/windows/server_lifetime.h"

namespace {

// DllInstall's command line: empty, or the one word "override" in any case.
bool IsOverride(const wchar_t* commandLine) {
    const wchar_t* word = L"override";
    for (; *word != L'\0'; ++word, ++commandLine)
        if (std::towlower(*commandLine) != *word) return false;
    return *commandLine == L'\0';
}

}  // namespace

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    return server::CreateClassObject(classId, iid, object);
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return server::CanUnload() ? S_OK : S_FALSE; }

extern "C" HRESULT WINAPI DllRegisterServer() {
    return GuardBoundary([] { return server::RegisterServer(server::ClaimMode::OnlyUnclaimed); });
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    return GuardBoundary([] { return server::UnregisterServer(); });
}

// regsvr32 /n /i:override calls DllInstall(TRUE, L"override"); /u adds
// DllInstall(FALSE, ...), which unregisters whatever the word.
extern "C" HRESULT WINAPI DllInstall(BOOL install, const wchar_t* commandLine) {
    if (!install) return DllUnregisterServer();
    if (commandLine == nullptr || *commandLine == L'\0') return DllRegisterServer();
    if (!IsOverride(commandLine)) return E_INVALIDARG;
    return GuardBoundary([] { return server::RegisterServer(server::ClaimMode::Override); });
}
