// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "src/decoder/handling_media_buffer.h"

// Implements the reference counting and the length and pointer queries of a wrapper around
// borrowed memory. Each successful QueryInterface adds a reference that a Release must balance;
// the last Release deletes the wrapper and leaves the bytes alone.
HRESULT STDMETHODCALLTYPE CHandlingMediaBuffer::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMediaBuffer) {
        AddRef();
        *object = static_cast<IMediaBuffer*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CHandlingMediaBuffer::AddRef() {
    // Relaxed order is enough, since the caller already holds a reference that keeps the object
    // alive.
    return static_cast<ULONG>(m_refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

ULONG STDMETHODCALLTYPE CHandlingMediaBuffer::Release() {
    // Acquire-release makes other threads' earlier writes visible before the delete. The count is
    // kept in a local because the member is gone afterwards.
    const std::int32_t count = m_refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CHandlingMediaBuffer::SetLength(DWORD length) {
    if (length > m_maxLength) return E_INVALIDARG;
    m_length = length;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHandlingMediaBuffer::GetMaxLength(DWORD* maxLength) {
    if (maxLength == nullptr) return E_POINTER;
    *maxLength = m_maxLength;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CHandlingMediaBuffer::GetBufferAndLength(BYTE** buffer, DWORD* length) {
    // Either pointer may be null when the caller wants only the other value.
    if (buffer != nullptr) *buffer = m_data;
    if (length != nullptr) *length = m_length;
    return S_OK;
}
