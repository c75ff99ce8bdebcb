// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The COM runtime functions the project calls. On Windows they come from
// ole32; on Linux from our stand-in library, which exports the same names as
// ordinary dynamic symbols.
#pragma once

#include "com_base.h"

extern "C" {
HRESULT WINAPI CoInitializeEx(void* reserved, DWORD coInit);
void WINAPI CoUninitialize();
HRESULT WINAPI CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID iid, void** object);
void* WINAPI CoTaskMemAlloc(std::size_t size);
void WINAPI CoTaskMemFree(void* block);
HRESULT WINAPI CoRegisterClassObject(REFCLSID classId, IUnknown* factory, DWORD context, DWORD flags, DWORD* cookie);
HRESULT WINAPI CoRevokeClassObject(DWORD cookie);
}
