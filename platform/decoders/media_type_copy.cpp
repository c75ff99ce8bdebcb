// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/media_type_copy.h"

#include <cstring>
#include <new>

#include "platform/com/com_api.h"

namespace decoders {

// Copies media types in two directions: into an object that owns its format bytes, and out to a
// caller in CoTaskMemAlloc memory. HandOut sends the kept type through HandOutMediaType, which
// also serves types built on the spot. Both copies allocate before they write, so a failed
// allocation leaves the destination as it was.
bool KeptMediaType::Keep(const DMO_MEDIA_TYPE& type) {
    std::unique_ptr<BYTE[]> format;
    if (type.cbFormat != 0) {
        format.reset(new (std::nothrow) BYTE[type.cbFormat]);
        if (!format) return false;
        std::memcpy(format.get(), type.pbFormat, type.cbFormat);
    }
    m_type = type;
    m_type.pUnk = nullptr;
    // The block keeps its address when ownership moves to m_format below, so this pointer stays
    // valid. That move also frees the block of a type kept earlier.
    m_type.pbFormat = format.get();
    m_format = std::move(format);
    m_set = true;
    return true;
}

void KeptMediaType::Clear() {
    m_set = false;
    m_type = DMO_MEDIA_TYPE{};
    m_format.reset();
}

bool KeptMediaType::SameAs(const DMO_MEDIA_TYPE& type) const {
    if (!m_set) return false;
    const bool fields = m_type.majortype == type.majortype && m_type.subtype == type.subtype &&
                        m_type.bFixedSizeSamples == type.bFixedSizeSamples &&
                        m_type.bTemporalCompression == type.bTemporalCompression &&
                        m_type.lSampleSize == type.lSampleSize && m_type.formattype == type.formattype &&
                        m_type.cbFormat == type.cbFormat;
    // fields already holds the two cbFormat values equal, so one length bounds both blocks. With
    // no format bytes memcmp is skipped and neither pointer is read.
    return fields && (m_type.cbFormat == 0 || std::memcmp(m_type.pbFormat, type.pbFormat, m_type.cbFormat) == 0);
}

HRESULT KeptMediaType::HandOut(DMO_MEDIA_TYPE& out) const { return HandOutMediaType(m_type, m_type.pbFormat, out); }

HRESULT HandOutMediaType(const DMO_MEDIA_TYPE& type, const void* format, DMO_MEDIA_TYPE& out) {
    BYTE* block = nullptr;
    if (type.cbFormat != 0) {
        block = static_cast<BYTE*>(CoTaskMemAlloc(type.cbFormat));
        if (block == nullptr) return E_OUTOFMEMORY;
        std::memcpy(block, format, type.cbFormat);
    }
    out = type;
    out.pUnk = nullptr;
    out.pbFormat = block;
    return S_OK;
}

}  // namespace decoders
