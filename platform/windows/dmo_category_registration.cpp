// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/windows/dmo_category_registration.h"

#include <vector>

#include "platform/com/dmo_registry_api.h"
#include "platform/com/media_types.h"
#include "platform/decoders/decoder_classes.h"
#include "platform/decoders/output_types.h"
#include "platform/windows/class_server_registration.h"

namespace server {
namespace {

// The name is also the mark of ownership: if it is built differently, entries registered under the
// old one count as Another and are neither renewed nor removed. Each char is widened on its own,
// which suits ASCII names only.
std::wstring NameOf(const decoders::DecoderClass& decoderClass) {
    std::wstring name = L"qelDecoders ";
    for (const char* c = decoderClass.name; *c != '\0'; ++c) name += static_cast<wchar_t>(*c);
    return name;
}

const GUID& CategoryOf(const decoders::DecoderClass& decoderClass) {
    return decoderClass.kind == decoders::MediaKind::Video ? DMOCATEGORY_VIDEO_DECODER : DMOCATEGORY_AUDIO_DECODER;
}

std::vector<DMO_PARTIAL_MEDIATYPE> InputsOf(const decoders::DecoderClass& decoderClass) {
    const GUID& major = decoderClass.kind == decoders::MediaKind::Video ? MEDIATYPE_Video : MEDIATYPE_Audio;
    std::vector<DMO_PARTIAL_MEDIATYPE> inputs;
    for (const decoders::InputRoute& route : decoderClass.routes) inputs.push_back({major, MakeBaseSubtype(route.codeOrTag)});
    return inputs;
}

std::vector<DMO_PARTIAL_MEDIATYPE> OutputsOf(const decoders::DecoderClass& decoderClass) {
    if (decoderClass.kind == decoders::MediaKind::Audio) return {{MEDIATYPE_Audio, MEDIASUBTYPE_PCM}};
    std::vector<DMO_PARTIAL_MEDIATYPE> outputs;
    GUID subtype;
    // Ends at the first index for which WrittenPictureSubtype answers false.
    for (std::size_t index = 0; decoders::WrittenPictureSubtype(index, subtype); ++index)
        outputs.push_back({MEDIATYPE_Video, subtype});
    return outputs;
}

enum class Entry { None, Ours, Another };

Entry EntryOf(const decoders::DecoderClass& decoderClass) {
    wchar_t name[kDmoNameLength] = {};
    // Any failure counts as no entry, so registering goes ahead and removal passes the class over.
    if (FAILED(DMOGetName(decoderClass.classId, name))) return Entry::None;
    return NameOf(decoderClass) == name ? Entry::Ours : Entry::Another;
}

}  // namespace

HRESULT RegisterDmoCategories(const std::wstring&, ClaimMode) {
    for (const decoders::DecoderClass& decoderClass : decoders::DecoderClasses()) {
        // An entry of ours does not stop here: it is registered again with the current types.
        if (!ServesClass(decoderClass.classId) || EntryOf(decoderClass) == Entry::Another) continue;
        const std::vector<DMO_PARTIAL_MEDIATYPE> inputs = InputsOf(decoderClass), outputs = OutputsOf(decoderClass);
        const HRESULT result = DMORegister(NameOf(decoderClass).c_str(), decoderClass.classId, CategoryOf(decoderClass),
                                           0, static_cast<DWORD>(inputs.size()), inputs.data(),
                                           static_cast<DWORD>(outputs.size()), outputs.data());
        if (FAILED(result)) return result;
    }
    return S_OK;
}

HRESULT UnregisterDmoCategories() {
    HRESULT first = S_OK;
    for (const decoders::DecoderClass& decoderClass : decoders::DecoderClasses()) {
        if (EntryOf(decoderClass) != Entry::Ours) continue;
        const HRESULT result = DMOUnregister(decoderClass.classId, CategoryOf(decoderClass));
        // A failure does not end the loop; the first one is kept for the caller.
        if (SUCCEEDED(first)) first = result;
    }
    return first;
}

}  // namespace server
