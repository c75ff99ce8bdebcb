// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The decoder object's types and sizes: what it lists, takes and reports.
#include <algorithm>

#include "platform/com/boundary_guard.h"
#include "platform/com/media_types.h"
#include "platform/decoders/libav_media_object_class.h"
#include "platform/decoders/output_types.h"

namespace decoders {
namespace {

// The platform's audio decoder object suggests output buffers of this size.
constexpr DWORD kPcmBufferSize = 8192;

// The platform's audio decoder object refuses unknown flags and the
// contradictory CLEAR with TEST_ONLY; its video decoder object ignores them.
bool FlagsAllowed(MediaKind kind, DWORD flags) {
    if (kind == MediaKind::Video) return true;
    constexpr DWORD kBoth = DMO_SET_TYPEF_TEST_ONLY | DMO_SET_TYPEF_CLEAR;
    return (flags & ~kBoth) == 0 && flags != kBoth;
}

}  // namespace

HRESULT CLibavMediaObject::GetStreamCount(DWORD* inputStreams, DWORD* outputStreams) {
    if (inputStreams == nullptr || outputStreams == nullptr) return E_POINTER;
    *inputStreams = 1;
    *outputStreams = 1;
    return S_OK;
}

HRESULT CLibavMediaObject::GetInputStreamInfo(DWORD stream, DWORD* flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (flags == nullptr) return E_POINTER;
    *flags = DMO_INPUT_STREAMF_WHOLE_SAMPLES | DMO_INPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER;
    return S_OK;
}

HRESULT CLibavMediaObject::GetOutputStreamInfo(DWORD stream, DWORD* flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (flags == nullptr) return E_POINTER;
    *flags = DMO_OUTPUT_STREAMF_WHOLE_SAMPLES | DMO_OUTPUT_STREAMF_SINGLE_SAMPLE_PER_BUFFER;
    if (m_class.kind == MediaKind::Video) *flags |= DMO_OUTPUT_STREAMF_FIXED_SAMPLE_SIZE;
    return S_OK;
}

HRESULT CLibavMediaObject::GetInputType(DWORD stream, DWORD typeIndex, DMO_MEDIA_TYPE* type) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (typeIndex >= m_class.routes.size()) return DMO_E_NO_MORE_ITEMS;
    if (type == nullptr) return S_OK;
    // The compressed types listed carry no format block.
    DMO_MEDIA_TYPE listed{};
    listed.majortype = m_class.kind == MediaKind::Video ? MEDIATYPE_Video : MEDIATYPE_Audio;
    listed.subtype = MakeBaseSubtype(m_class.routes[typeIndex].codeOrTag);
    listed.bTemporalCompression = 1;
    return HandOutMediaType(listed, nullptr, *type);
}

HRESULT CLibavMediaObject::GetOutputType(DWORD stream, DWORD typeIndex, DMO_MEDIA_TYPE* type) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (type == nullptr) return S_OK;
    if (!m_input) return DMO_E_TYPE_NOT_SET;
    DMO_MEDIA_TYPE offered{};
    if (m_input->kind == MediaKind::Audio) {
        if (typeIndex != 0) return DMO_E_NO_MORE_ITEMS;
        WAVEFORMATEX format;
        OfferedPcmType(m_input->sampleRate, m_input->channels, offered, format);
        return HandOutMediaType(offered, &format, *type);
    }
    VIDEOINFOHEADER format;
    if (!OfferedPictureType(m_pictureTypes, typeIndex, m_input->width, m_input->height, m_input->timePerFrame, offered, format))
        return DMO_E_NO_MORE_ITEMS;
    return HandOutMediaType(offered, &format, *type);
}

HRESULT CLibavMediaObject::SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (!FlagsAllowed(m_class.kind, flags)) return E_INVALIDARG;
    const bool testOnly = (flags & DMO_SET_TYPEF_TEST_ONLY) != 0;
    const bool clear = (flags & DMO_SET_TYPEF_CLEAR) != 0;
    if (type == nullptr) {
        if (!clear) return m_class.kind == MediaKind::Video ? DMO_E_TYPE_NOT_ACCEPTED : E_POINTER;
        if (!testOnly) ClearTypes();
        return S_OK;
    }
    // Reading the codec-private bytes allocates; until they are read the
    // types in force stay as they are.
    return GuardBoundary([&]() -> HRESULT {
        std::optional<InputFormat> format = ReadInputFormat(*type);
        if (!format || format->kind != m_class.kind) return DMO_E_TYPE_NOT_ACCEPTED;
        const AVCodecID codec = RouteInput(m_class, format->codeOrTag, format->codecPrivate.size());
        if (codec == AV_CODEC_ID_NONE) return DMO_E_TYPE_NOT_ACCEPTED;
        if (testOnly) {
            LibavDecoder trial;
            return trial.Open(codec, *format) ? S_OK : DMO_E_TYPE_NOT_ACCEPTED;
        }
        // A type given with CLEAR is checked, then cleared as asked.
        if (clear) {
            ClearTypes();
            return S_OK;
        }
        // The same type again changes nothing, the output type included.
        if (m_inputType.SameAs(*type)) return S_OK;
        KeptMediaType kept;
        if (!kept.Keep(*type)) return E_OUTOFMEMORY;
        ClearTypes();
        if (!m_decoder.Open(codec, *format)) return DMO_E_TYPE_NOT_ACCEPTED;
        m_inputType = std::move(kept);
        m_input = std::move(format);
        return S_OK;
    });
}

HRESULT CLibavMediaObject::SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    const bool testOnly = (flags & DMO_SET_TYPEF_TEST_ONLY) != 0;
    const bool clear = (flags & DMO_SET_TYPEF_CLEAR) != 0;
    if (type == nullptr) {
        if (!clear) return E_POINTER;
        if (!testOnly) ClearOutputType();
        return S_OK;
    }
    if (!m_input) return DMO_E_TYPE_NOT_SET;
    const InputFormat& input = *m_input;
    std::optional<PictureOutput> picture;
    if (input.kind == MediaKind::Video) {
        picture = AcceptPictureOutput(*type, m_pictureTypes);
        if (!picture) return DMO_E_TYPE_NOT_ACCEPTED;
    } else if (!AcceptPcmOutput(*type, input.sampleRate, input.channels)) {
        return DMO_E_TYPE_NOT_ACCEPTED;
    }
    if (testOnly) return S_OK;
    KeptMediaType kept;
    if (!clear && !kept.Keep(*type)) return E_OUTOFMEMORY;
    ClearOutputType();
    if (clear) return S_OK;
    m_outputType = std::move(kept);
    if (picture)
        m_pictures.Configure(picture->layout, picture->width, picture->height);
    else
        m_pcmConverter.Configure(input.sampleRate, input.channels);
    return S_OK;
}

HRESULT CLibavMediaObject::GetInputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (type == nullptr) return E_POINTER;
    if (!m_inputType.IsSet()) return DMO_E_TYPE_NOT_SET;
    return m_inputType.HandOut(*type);
}

HRESULT CLibavMediaObject::GetOutputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (type == nullptr) return E_POINTER;
    if (!m_outputType.IsSet()) return DMO_E_TYPE_NOT_SET;
    return m_outputType.HandOut(*type);
}

HRESULT CLibavMediaObject::GetInputSizeInfo(DWORD stream, DWORD* size, DWORD* maxLookahead, DWORD* alignment) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (size == nullptr || maxLookahead == nullptr || alignment == nullptr) return E_POINTER;
    if (!m_input) return DMO_E_TYPE_NOT_SET;
    // Whole packets of any size; nothing is looked at beyond the one given.
    *size = 0;
    *maxLookahead = 0;
    *alignment = 1;
    return S_OK;
}

HRESULT CLibavMediaObject::GetOutputSizeInfo(DWORD stream, DWORD* size, DWORD* alignment) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (size == nullptr || alignment == nullptr) return E_POINTER;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    // PCM is split over buffers of any size that hold one sample frame.
    *size = m_input->kind == MediaKind::Video
                ? static_cast<DWORD>(m_pictures.Size())
                : std::max(kPcmBufferSize, static_cast<DWORD>(m_input->channels) * 2);
    *alignment = 1;
    return S_OK;
}

HRESULT CLibavMediaObject::GetInputMaxLatency(DWORD stream, REFERENCE_TIME* latency) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (latency == nullptr) return E_POINTER;
    // A decoder that reorders holds one picture back.
    *latency = m_input && m_decoder.Reorders() ? m_input->timePerFrame : 0;
    return S_OK;
}

// The latency is the decoder's own (its reordering delay); it cannot be bounded.
HRESULT CLibavMediaObject::SetInputMaxLatency(DWORD stream, REFERENCE_TIME) {
    return stream != 0 ? DMO_E_INVALIDSTREAMINDEX : E_NOTIMPL;
}

// Everything streaming needs is made when the types are set.
HRESULT CLibavMediaObject::AllocateStreamingResources() { return TypesSet() ? S_OK : DMO_E_TYPE_NOT_SET; }

HRESULT CLibavMediaObject::FreeStreamingResources() { return S_OK; }

// Calls on one object come from one thread at a time; there is nothing to lock.
HRESULT CLibavMediaObject::Lock(LONG) { return S_OK; }

void CLibavMediaObject::ClearOutputType() {
    DropPending();
    m_outputType.Clear();
}

void CLibavMediaObject::ClearTypes() {
    ClearOutputType();
    m_decoder.Close();
    m_input.reset();
    m_inputType.Clear();
}

}  // namespace decoders
