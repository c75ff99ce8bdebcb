// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/windows/class_server_registration.h"

#include <cwctype>
#include <optional>

#include "platform/decoders/decoder_classes.h"
#include "platform/windows/registry.h"

namespace server {
namespace {

const std::wstring kThreadingModel = L"ThreadingModel";
const std::wstring kWrittenServer = L"qelDecoders.WrittenServer";
const std::wstring kPreviousServer = L"qelDecoders.PreviousServer";
const std::wstring kPreviousThreadingModel = L"qelDecoders.PreviousThreadingModel";
const std::wstring kMadeKeys = L"qelDecoders.MadeKeys";
// Copies the names above, so it must stay below them: these strings are initialised in order of
// declaration.
const std::wstring kOurValues[] = {kWrittenServer, kPreviousServer, kPreviousThreadingModel, kMadeKeys};
// Bits of the kMadeKeys value: 3 means that neither key existed before us.
constexpr std::uint32_t kMadeClassKey = 1;
constexpr std::uint32_t kMadeServerKey = 2;

void AppendHex(std::wstring& text, std::uint32_t value, int digits) {
    // Takes the highest digit first and keeps leading zeros: 0x1F with 4 digits uses shifts 12, 8,
    // 4 and 0 and gives 001F.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += L"0123456789ABCDEF"[(value >> shift) & 0xF];
}

// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
std::wstring ClassIdText(const CLSID& id) {
    std::wstring text = L"{";
    AppendHex(text, id.Data1, 8);
    text += L'-';
    AppendHex(text, id.Data2, 4);
    text += L'-';
    AppendHex(text, id.Data3, 4);
    text += L'-';
    for (int i = 0; i < 8; ++i) {
        if (i == 2) text += L'-';
        AppendHex(text, id.Data4[i], 2);
    }
    return text + L"}";
}

struct ClassKeys {
    std::wstring classKey;
    std::wstring serverKey;
};

ClassKeys KeysOf(const CLSID& id) {
    const std::wstring classKey = L"CLSID\\" + ClassIdText(id);
    return {classKey, classKey + L"\\InprocServer32"};
}

// Windows paths: letters compare without their case.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    // Case is the one difference allowed. Another spelling of the same file, such as a short name,
    // counts as a different path.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

HRESULT FromWin32(long status) {
    // Puts the Win32 code into the low 16 bits of a failure HRESULT: 5, access denied, becomes
    // 0x80070005.
    return status == 0 ? S_OK : MakeFailure(0x80070000u | (static_cast<std::uint32_t>(status) & 0xFFFF));
}

std::wstring ServerOf(const ClassKeys& keys) {
    const std::optional<registry::Value> server = registry::Read(keys.serverKey, L"");
    return server ? registry::TextOf(*server) : std::wstring();
}

// The class id's server is the path we wrote.
bool ServedByUs(const ClassKeys& keys) {
    const std::optional<registry::Value> written = registry::Read(keys.classKey, kWrittenServer);
    // Without the check for empty text, an empty stored path would match a missing server, which
    // ServerOf also gives as an empty string.
    return written && !registry::TextOf(*written).empty() && SamePath(registry::TextOf(*written), ServerOf(keys));
}

bool Claimed(const ClassKeys& keys) {
    return !ServerOf(keys).empty() || registry::KeyExists(keys.classKey + L"\\LocalServer32");
}

// Writes the value where there is one, else deletes what is there.
long CopyOrDelete(const std::optional<registry::Value>& value, const std::wstring& key, const std::wstring& name) {
    return value ? registry::Write(key, name, *value) : registry::Delete(key, name);
}

// What a class id had before we first served it.
struct Kept {
    std::optional<registry::Value> server;
    std::optional<registry::Value> threadingModel;
    registry::Value madeKeys;
};

Kept WhatIsThere(const ClassKeys& keys) {
    const std::uint32_t made = (registry::KeyExists(keys.classKey) ? 0 : kMadeClassKey) |
                               (registry::KeyExists(keys.serverKey) ? 0 : kMadeServerKey);
    return {registry::Read(keys.serverKey, L""), registry::Read(keys.serverKey, kThreadingModel),
            registry::NumberValue(made)};
}

long Keep(const ClassKeys& keys, const Kept& kept) {
    long status = CopyOrDelete(kept.server, keys.classKey, kPreviousServer);
    if (status == 0) status = CopyOrDelete(kept.threadingModel, keys.classKey, kPreviousThreadingModel);
    if (status == 0) status = registry::Write(keys.classKey, kMadeKeys, kept.madeKeys);
    return status;
}

// Everything that allocates comes before the first change, so that running
// out of memory changes nothing of the class id.
HRESULT ServeClass(const ClassKeys& keys, const std::wstring& serverPath, ClaimMode mode) {
    const bool ours = ServedByUs(keys);
    if (!ours && mode == ClaimMode::OnlyUnclaimed && Claimed(keys)) return S_OK;
    const registry::Value path = registry::StringValue(serverPath);
    const registry::Value threadingModel = registry::StringValue(L"Both");
    std::optional<Kept> kept;
    if (!ours) kept = WhatIsThere(keys);
    long status = 0;
    // Nothing changes before what was there is kept.
    if (kept) status = Keep(keys, *kept);
    if (status == 0) status = registry::Write(keys.classKey, kWrittenServer, path);
    if (status == 0) status = registry::Write(keys.serverKey, L"", path);
    if (status == 0) status = registry::Write(keys.serverKey, kThreadingModel, threadingModel);
    return FromWin32(status);
}

bool HasValuesOfOurs(const ClassKeys& keys) {
    for (const std::wstring& name : kOurValues)
        if (registry::Read(keys.classKey, name)) return true;
    return false;
}

// Undoes a registration, or what a registration that stopped part way left.
// Everything that allocates comes first, as above; the server's own value is
// put back last, so that until it is, another try still finds the class id
// served by us and puts back all again.
HRESULT RestoreClass(const ClassKeys& keys) {
    if (!HasValuesOfOurs(keys)) return S_OK;
    const bool servedByUs = ServedByUs(keys);
    const std::optional<registry::Value> previousServer = registry::Read(keys.classKey, kPreviousServer);
    const std::optional<registry::Value> previousThreadingModel =
        registry::Read(keys.classKey, kPreviousThreadingModel);
    const std::optional<registry::Value> madeKeys = registry::Read(keys.classKey, kMadeKeys);
    const std::uint32_t made = madeKeys ? registry::NumberOf(*madeKeys).value_or(0) : 0;
    if (servedByUs) {
        long status = CopyOrDelete(previousThreadingModel, keys.serverKey, kThreadingModel);
        if (status == 0) status = CopyOrDelete(previousServer, keys.serverKey, L"");
        // Our values stay until the kept ones are back.
        if (status != 0) return FromWin32(status);
    }
    for (const std::wstring& name : kOurValues)
        if (const long status = registry::Delete(keys.classKey, name); status != 0) return FromWin32(status);
    // A key we made holds values of another server's if one took the class id since: only an empty one goes.
    if ((made & kMadeServerKey) != 0) registry::DeleteIfEmpty(keys.serverKey);
    if ((made & kMadeClassKey) != 0) registry::DeleteIfEmpty(keys.classKey);
    return S_OK;
}

}  // namespace

HRESULT RegisterClassServers(const std::wstring& serverPath, ClaimMode mode) {
    for (const decoders::DecoderClass& decoderClass : decoders::DecoderClasses()) {
        const HRESULT result = ServeClass(KeysOf(decoderClass.classId), serverPath, mode);
        // Stops at the first failure; classes handled before it stay registered.
        if (FAILED(result)) return result;
    }
    return S_OK;
}

bool ServesClass(const CLSID& classId) { return ServedByUs(KeysOf(classId)); }

HRESULT UnregisterClassServers() {
    HRESULT first = S_OK;
    for (const decoders::DecoderClass& decoderClass : decoders::DecoderClasses()) {
        const HRESULT result = RestoreClass(KeysOf(decoderClass.classId));
        // Goes on past a failure so the remaining classes are still restored. The first failure
        // sticks: S_OK, 0x80070005, S_OK gives 0x80070005.
        if (SUCCEEDED(first)) first = result;
    }
    return first;
}

}  // namespace server
