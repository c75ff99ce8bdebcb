// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A media buffer over memory of the test's own, which counts the references
// a decoder object takes. Lives on the stack: the last Release does not free.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/com/media_object.h"

class TestMediaBuffer final : public IMediaBuffer {
public:
    TestMediaBuffer(BYTE* data, DWORD length, DWORD maxLength)
        : m_data(data), m_length(length), m_maxLength(maxLength) {}

    ULONG References() const { return m_references; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IMediaBuffer) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<IMediaBuffer*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    HRESULT STDMETHODCALLTYPE SetLength(DWORD length) override {
        if (length > m_maxLength) return E_INVALIDARG;
        m_length = length;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMaxLength(DWORD* maxLength) override {
        *maxLength = m_maxLength;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBufferAndLength(BYTE** buffer, DWORD* length) override {
        if (buffer != nullptr) *buffer = m_data;
        if (length != nullptr) *length = m_length;
        return S_OK;
    }

private:
    std::atomic<ULONG> m_references{1};
    BYTE* m_data;
    DWORD m_length;
    DWORD m_maxLength;
};
