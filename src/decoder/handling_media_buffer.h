// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// CHandlingMediaBuffer: an IMediaBuffer that describes memory it does not own.
// The owning decoder re-points it before every hand-over to a decoder object;
// the decoder object reads or writes the bytes through the interface.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/com/media_object.h"

// It counts its own references rather than deriving from ComObject: its
// layout is fixed (IMediaBuffer its only base, the interface's six slots and
// no virtual destructor after them, then exactly the four members below), and
// ComObject would add a virtual destructor and a count of its own.
class CHandlingMediaBuffer final : public IMediaBuffer {
public:
    // Starts with one reference, the creator's.
    CHandlingMediaBuffer() = default;
    CHandlingMediaBuffer(const CHandlingMediaBuffer&) = delete;
    CHandlingMediaBuffer& operator=(const CHandlingMediaBuffer&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // A length above the maximum is refused with E_INVALIDARG and the old
    // length kept, as the interface's published contract says.
    HRESULT STDMETHODCALLTYPE SetLength(DWORD length) override;
    HRESULT STDMETHODCALLTYPE GetMaxLength(DWORD* maxLength) override;
    HRESULT STDMETHODCALLTYPE GetBufferAndLength(BYTE** buffer, DWORD* length) override;

    // Owner side, used only while no decoder-object call is in progress.
    void Point(BYTE* data, DWORD maxLength, DWORD length) {
        m_data = data;
        m_maxLength = maxLength;
        m_length = length;
    }
    DWORD length() const { return m_length; }
    const BYTE* data() const { return m_data; }
    DWORD maxLength() const { return m_maxLength; }

private:
    ~CHandlingMediaBuffer() = default;  // only Release frees it

    BYTE* m_data = nullptr;
    DWORD m_maxLength = 0;
    DWORD m_length = 0;
    std::atomic<std::int32_t> m_refCount{1};
};
