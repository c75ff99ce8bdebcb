// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The platform's registry of media objects (msdmo.dll): which decoder and
// encoder objects there are, in which categories, for which media types.
// Written from the published interface documentation. Windows only: the
// Linux stand-in has no such registry.
#pragma once

#include "com_base.h"

// A media type as the registry keeps it: major type and subtype only.
struct DMO_PARTIAL_MEDIATYPE {
    GUID type;
    GUID subtype;
};

inline constexpr GUID DMOCATEGORY_VIDEO_DECODER = {0x4A69B442, 0x28BE, 0x4991, {0x96, 0x9C, 0xB5, 0x00, 0xAD, 0xF5, 0xD8, 0xA8}};
inline constexpr GUID DMOCATEGORY_AUDIO_DECODER = {0x57F2DB8B, 0xE6BB, 0x4513, {0x9D, 0x43, 0xDC, 0xD2, 0xA6, 0x59, 0x31, 0x25}};

// Lists media objects: Next hands out class ids and names (the names in
// COM task memory, the caller frees them).
struct IEnumDMO : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(DWORD itemCount, CLSID* classIds, wchar_t** names, DWORD* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(DWORD itemCount) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumDMO** copy) = 0;

protected:
    ~IEnumDMO() = default;
};

// The longest name DMOGetName writes, its terminating zero included.
inline constexpr DWORD kDmoNameLength = 80;

extern "C" {
HRESULT WINAPI DMORegister(const wchar_t* name, REFCLSID classId, REFGUID category, DWORD flags, DWORD inputTypeCount,
                           const DMO_PARTIAL_MEDIATYPE* inputTypes, DWORD outputTypeCount,
                           const DMO_PARTIAL_MEDIATYPE* outputTypes);
HRESULT WINAPI DMOUnregister(REFCLSID classId, REFGUID category);
HRESULT WINAPI DMOGetName(REFCLSID classId, wchar_t name[kDmoNameLength]);
HRESULT WINAPI DMOEnum(REFGUID category, DWORD flags, DWORD inputTypeCount, const DMO_PARTIAL_MEDIATYPE* inputTypes,
                       DWORD outputTypeCount, const DMO_PARTIAL_MEDIATYPE* outputTypes, IEnumDMO** enumerator);
HRESULT WINAPI DMOGetTypes(REFCLSID classId, ULONG inputTypesWanted, ULONG* inputTypesGiven,
                           DMO_PARTIAL_MEDIATYPE* inputTypes, ULONG outputTypesWanted, ULONG* outputTypesGiven,
                           DMO_PARTIAL_MEDIATYPE* outputTypes);
}
