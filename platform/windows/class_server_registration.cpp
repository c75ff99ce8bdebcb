/*
 * Registers this library as the in-process server of each catalogue class and can put back what
 * was there before. ServeClass first saves the previous server and threading model under the class
 * key, then writes ours; RestoreClass reverses this. All state lives in the registry, so the two
 * can run in different processes. The path stored in kWrittenServer tells whether the current
 * server is still ours.
 */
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

long KeepWhatIsThere(const ClassKeys& keys) {
    // Has to be worked out before the first write, or a key made by that write would pass for one
    // that was already there. If just the server key is missing, the result is 2.
    const std::uint32_t made = (registry::KeyExists(keys.classKey) ? 0 : kMadeClassKey) |
                               (registry::KeyExists(keys.serverKey) ? 0 : kMadeServerKey);
    // Deleting when there is no current value clears one kept from an earlier registration, which
    // would otherwise be restored later.
    long status = CopyOrDelete(registry::Read(keys.serverKey, L""), keys.classKey, kPreviousServer);
    if (status == 0)
        status = CopyOrDelete(registry::Read(keys.serverKey, kThreadingModel), keys.classKey, kPreviousThreadingModel);
    if (status == 0) status = registry::Write(keys.classKey, kMadeKeys, registry::NumberValue(made));
    return status;
}

HRESULT ServeClass(const ClassKeys& keys, const std::wstring& serverPath, ClaimMode mode) {
    // When the server is already ours, nothing is saved: our own path would overwrite the kept one
    // and later be restored as if it had been there before.
    if (!ServedByUs(keys)) {
        // Leaving another server's class alone counts as success, so registration goes on to the
        // next class.
        if (mode == ClaimMode::OnlyUnclaimed && Claimed(keys)) return S_OK;
        // Nothing changes before what was there is kept.
        if (const long status = KeepWhatIsThere(keys); status != 0) return FromWin32(status);
    }
    const registry::Value path = registry::StringValue(serverPath);
    long status = registry::Write(keys.classKey, kWrittenServer, path);
    if (status == 0) status = registry::Write(keys.serverKey, L"", path);
    if (status == 0) status = registry::Write(keys.serverKey, kThreadingModel, registry::StringValue(L"Both"));
    return FromWin32(status);
}

HRESULT RestoreClass(const ClassKeys& keys) {
    // Without the marker there is nothing of ours to undo.
    if (!registry::Read(keys.classKey, kWrittenServer)) return S_OK;
    std::uint32_t made = 0;
    // If another server has taken the class over since, its values stay as they are. made then
    // stays 0, so both keys are kept and just our own values are removed.
    if (ServedByUs(keys)) {
        long status = CopyOrDelete(registry::Read(keys.classKey, kPreviousServer), keys.serverKey, L"");
        if (status == 0)
            status = CopyOrDelete(registry::Read(keys.classKey, kPreviousThreadingModel), keys.serverKey,
                                  kThreadingModel);
        // Our values stay until the kept ones are back, so that another try can still restore them.
        if (status != 0) return FromWin32(status);
        const std::optional<registry::Value> madeKeys = registry::Read(keys.classKey, kMadeKeys);
        made = madeKeys ? registry::NumberOf(*madeKeys).value_or(0) : 0;
    }
    for (const std::wstring& name : kOurValues)
        if (const long status = registry::Delete(keys.classKey, name); status != 0) return FromWin32(status);
    // The server key lies inside the class key, so it goes first; our values went before both, as
    // they would keep the class key from being empty.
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
