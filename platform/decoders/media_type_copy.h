// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Media types a decoder object keeps and hands out. A kept type owns a copy
// of its format block; a type handed out gets a format block of the COM task
// allocator, which the caller frees (as MoFreeMediaType does). Neither holds
// the type's pUnk: no format the objects take uses one.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/com/media_object.h"

namespace decoders {

class KeptMediaType {
public:
    KeptMediaType() = default;

    // Keeps a copy of type; false (nothing kept) when memory ran out.
    bool Keep(const DMO_MEDIA_TYPE& type);
    void Clear();
    bool IsSet() const { return m_set; }

    // The same fields and format bytes as type (pUnk aside).
    bool SameAs(const DMO_MEDIA_TYPE& type) const;

    // A copy for the caller: S_OK, or E_OUTOFMEMORY with out untouched.
    HRESULT HandOut(DMO_MEDIA_TYPE& out) const;

private:
    bool m_set = false;
    DMO_MEDIA_TYPE m_type{};
    std::unique_ptr<BYTE[]> m_format;
};

// type with a copy of its cbFormat bytes at format for the caller: S_OK, or
// E_OUTOFMEMORY with out untouched.
HRESULT HandOutMediaType(const DMO_MEDIA_TYPE& type, const void* format, DMO_MEDIA_TYPE& out);

}  // namespace decoders
