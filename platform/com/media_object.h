// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The media-object (DMO) interfaces: IMediaBuffer, implemented by whoever
// hands memory to a decoder object, and IMediaObject, implemented by the
// decoder objects. Method order is the published slot order.
#pragma once

#include <cstddef>

#include "com_base.h"

// These declarations fix the binary contract between a caller and a decoder object: plain
// structures, result codes, flag bits and two abstract interfaces, with no code that runs. A
// caller describes formats with DMO_MEDIA_TYPE, sets them on an IMediaObject, passes compressed
// data to ProcessInput in an IMediaBuffer and collects results through ProcessOutput. Field order,
// field sizes and the order of virtual methods are all part of the contract, so adding, removing
// or moving one breaks callers built elsewhere. The assertions at the end check part of this for
// 32-bit x86.
struct DMO_MEDIA_TYPE {
    GUID majortype;
    GUID subtype;
    BOOL bFixedSizeSamples;
    BOOL bTemporalCompression;
    ULONG lSampleSize;
    GUID formattype;
    IUnknown* pUnk;
    // Byte count of the block at pbFormat; formattype tells which structure that block holds, so
    // check both before casting the pointer.
    ULONG cbFormat;
    BYTE* pbFormat;
};

// Each of these codes has its top bit set, so as a signed 32-bit HRESULT it is negative, which is
// what FAILED tests for.
inline constexpr HRESULT DMO_E_INVALIDSTREAMINDEX = MakeFailure(0x80040201u);
inline constexpr HRESULT DMO_E_INVALIDTYPE = MakeFailure(0x80040202u);
inline constexpr HRESULT DMO_E_TYPE_NOT_SET = MakeFailure(0x80040203u);
inline constexpr HRESULT DMO_E_NOTACCEPTING = MakeFailure(0x80040204u);
inline constexpr HRESULT DMO_E_TYPE_NOT_ACCEPTED = MakeFailure(0x80040205u);
inline constexpr HRESULT DMO_E_NO_MORE_ITEMS = MakeFailure(0x80040206u);

// The same bit means different things in different calls: 0x1 is "accepts data" from
// GetInputStatus, but "sync point" in the ProcessInput flags. Test a value only against the group
// that belongs to its call.
inline constexpr DWORD DMO_INPUT_STATUSF_ACCEPT_DATA = 0x1;
inline constexpr DWORD DMO_INPUT_DATA_BUFFERF_SYNCPOINT = 0x1;
inline constexpr DWORD DMO_INPUT_DATA_BUFFERF_TIME = 0x2;
inline constexpr DWORD DMO_INPUT_DATA_BUFFERF_TIMELENGTH = 0x4;
inline constexpr DWORD DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT = 0x1;
inline constexpr DWORD DMO_OUTPUT_DATA_BUFFERF_TIME = 0x2;
inline constexpr DWORD DMO_OUTPUT_DATA_BUFFERF_TIMELENGTH = 0x4;
// Says that the object still has output for this stream, so the caller should call ProcessOutput
// again. It is bit 24, clear of the three low bits, and can be combined with them: 0x01000002
// means a valid timestamp and more to come.
inline constexpr DWORD DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE = 0x01000000;
// With this flag the object only checks the type and leaves the current one in place;
// DMO_SET_TYPEF_CLEAR instead removes the type that was set.
inline constexpr DWORD DMO_SET_TYPEF_TEST_ONLY = 0x1;
inline constexpr DWORD DMO_SET_TYPEF_CLEAR = 0x2;
inline constexpr DWORD DMO_PROCESS_OUTPUT_DISCARD_WHEN_NO_BUFFER = 0x1;
inline constexpr DWORD DMO_INPUT_STREAMF_WHOLE_SAMPLES = 0x1;
inline constexpr DWORD DMO_INPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER = 0x2;
inline constexpr DWORD DMO_OUTPUT_STREAMF_WHOLE_SAMPLES = 0x1;
inline constexpr DWORD DMO_OUTPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER = 0x2;
inline constexpr DWORD DMO_OUTPUT_STREAMF_FIXED_SAMPLE_SIZE = 0x4;

inline constexpr IID IID_IMediaBuffer = {0x59EFF8B9, 0x938C, 0x4A26, {0x82, 0xF2, 0x95, 0xCB, 0x84, 0xCD, 0xC8, 0x37}};
inline constexpr IID IID_IMediaObject = {0xD8AD0F58, 0x5494, 0x4102, {0x97, 0xC5, 0xEC, 0x79, 0x8E, 0x59, 0xBC, 0xF4}};

// The three IUnknown methods take slots 0 to 2, so SetLength is slot 3.
struct IMediaBuffer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetLength(DWORD length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMaxLength(DWORD* maxLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetBufferAndLength(BYTE** buffer, DWORD* length) = 0;

protected:
    // Protected and not virtual: code holding an interface pointer cannot delete through it and
    // must call Release, and the destructor adds no slot to the method table.
    ~IMediaBuffer() = default;
};

// One entry per output stream in a ProcessOutput call. The caller supplies pBuffer; the object
// fills in the status and times, and each time counts only if its bit is set in dwStatus.
struct DMO_OUTPUT_DATA_BUFFER {
    IMediaBuffer* pBuffer;
    DWORD dwStatus;
    REFERENCE_TIME rtTimestamp;
    REFERENCE_TIME rtTimelength;
};

// Slots 3 to 23 follow IUnknown's three, GetStreamCount first and Lock last. An implementation
// must keep this order even for methods it does not support.
struct IMediaObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetStreamCount(DWORD* inputStreams, DWORD* outputStreams) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputStreamInfo(DWORD stream, DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOutputStreamInfo(DWORD stream, DWORD* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputType(DWORD stream, DWORD typeIndex, DMO_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOutputType(DWORD stream, DWORD typeIndex, DMO_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOutputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputSizeInfo(DWORD stream, DWORD* size, DWORD* maxLookahead, DWORD* alignment) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetOutputSizeInfo(DWORD stream, DWORD* size, DWORD* alignment) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputMaxLatency(DWORD stream, REFERENCE_TIME* latency) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInputMaxLatency(DWORD stream, REFERENCE_TIME latency) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flush() = 0;
    virtual HRESULT STDMETHODCALLTYPE Discontinuity(DWORD stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE AllocateStreamingResources() = 0;
    virtual HRESULT STDMETHODCALLTYPE FreeStreamingResources() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetInputStatus(DWORD stream, DWORD* flags) = 0;
    // The object may keep a reference to the buffer after returning, so the caller must not reuse
    // its memory until that reference is released. The two times mean something only when flags
    // carries the TIME and TIMELENGTH bits.
    virtual HRESULT STDMETHODCALLTYPE ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags,
                                                   REFERENCE_TIME timestamp, REFERENCE_TIME timeLength) = 0;
    virtual HRESULT STDMETHODCALLTYPE ProcessOutput(DWORD flags, DWORD bufferCount, DMO_OUTPUT_DATA_BUFFER* buffers,
                                                    DWORD* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE Lock(LONG lock) = 0;

protected:
    ~IMediaObject() = default;
};


#if defined(__i386__)
// Two GUIDs (32), two BOOLs (8), lSampleSize (4), a GUID (16) and three 4-byte fields (12) make 72
// with no padding. With 8-byte pointers the total differs, hence the check for 32-bit x86 alone.
static_assert(sizeof(DMO_MEDIA_TYPE) == 72, "DMO_MEDIA_TYPE is 72 bytes in a 32-bit process");
static_assert(offsetof(DMO_MEDIA_TYPE, lSampleSize) == 40, "DMO_MEDIA_TYPE layout");
static_assert(offsetof(DMO_MEDIA_TYPE, formattype) == 44, "DMO_MEDIA_TYPE layout");
static_assert(offsetof(DMO_MEDIA_TYPE, pbFormat) == 68, "DMO_MEDIA_TYPE layout");
// A 4-byte pointer and a DWORD put rtTimestamp at 8, and two 8-byte times end the structure at 24.
static_assert(sizeof(DMO_OUTPUT_DATA_BUFFER) == 24, "DMO_OUTPUT_DATA_BUFFER is 24 bytes in a 32-bit process");
static_assert(offsetof(DMO_OUTPUT_DATA_BUFFER, rtTimestamp) == 8, "DMO_OUTPUT_DATA_BUFFER layout");
#endif
