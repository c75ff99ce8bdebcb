// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Core COM declarations shared by every target: basic types, GUIDs, result
// codes, IUnknown and IClassFactory. Written from the published interface
// documentation; binary layout and calling convention match Windows, so the
// same objects can be handed to the real ole32 or to our Linux stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__i386__)
#define QEL_STDCALL __attribute__((stdcall))
#else
#define QEL_STDCALL
#endif

// COM methods and platform functions: the callee pops its arguments.
#define STDMETHODCALLTYPE QEL_STDCALL
#define WINAPI QEL_STDCALL

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using BOOL = std::int32_t;
using HRESULT = std::int32_t;
using REFERENCE_TIME = std::int64_t;

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
static_assert(sizeof(GUID) == 16, "GUID is 16 bytes");

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

// GUIDs compare as plain 16-byte values.
constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
constexpr bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

constexpr HRESULT MakeFailure(std::uint32_t code) { return static_cast<HRESULT>(code); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeFailure(0x80004001u);
inline constexpr HRESULT E_NOINTERFACE = MakeFailure(0x80004002u);
inline constexpr HRESULT E_POINTER = MakeFailure(0x80004003u);
inline constexpr HRESULT E_FAIL = MakeFailure(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = MakeFailure(0x8000FFFFu);
inline constexpr HRESULT E_OUTOFMEMORY = MakeFailure(0x8007000Eu);
inline constexpr HRESULT E_INVALIDARG = MakeFailure(0x80070057u);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeFailure(0x80040110u);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeFailure(0x80040111u);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeFailure(0x80040154u);
inline constexpr HRESULT CO_E_OBJNOTREG = MakeFailure(0x800401FBu);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD REGCLS_MULTIPLEUSE = 0x1;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Interfaces are abstract classes without a virtual destructor, so their
// virtual table holds exactly the methods below, in the published order. The
// destructor is protected: objects go away through Release, never delete.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

