// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The decoder object's class, shared by the files that implement it: types
// and sizes in libav_media_object_types.cpp, streaming in
// libav_media_object.cpp. Its contract is in libav_media_object.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

extern "C" {
#include <libavutil/frame.h>
}

#include "platform/com/com_object.h"
#include "platform/decoders/decoder_classes.h"
#include "platform/decoders/input_format.h"
#include "platform/decoders/libav_decoder.h"
#include "platform/decoders/media_type_copy.h"
#include "platform/decoders/pcm_converter.h"
#include "platform/decoders/picture_writer.h"

namespace decoders {

// The free part of an output buffer, behind its current length.
struct OutputRoom {
    IMediaBuffer* buffer;
    BYTE* data;
    DWORD length;  // of what the buffer already holds
    DWORD free;

    void Fill(std::size_t size) const { buffer->SetLength(length + static_cast<DWORD>(size)); }
};

class CLibavMediaObject final : public AggregatableComObject<IMediaObject> {
public:
    CLibavMediaObject(const DecoderClass& decoderClass, IUnknown* outer);
    ~CLibavMediaObject() override;

    bool Construct() {
        m_frame = av_frame_alloc();
        return m_frame != nullptr;
    }

    // Types and sizes.
    HRESULT STDMETHODCALLTYPE GetStreamCount(DWORD* inputStreams, DWORD* outputStreams) override;
    HRESULT STDMETHODCALLTYPE GetInputStreamInfo(DWORD stream, DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE GetOutputStreamInfo(DWORD stream, DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE GetInputType(DWORD stream, DWORD typeIndex, DMO_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE GetOutputType(DWORD stream, DWORD typeIndex, DMO_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetInputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE GetOutputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE GetInputSizeInfo(DWORD stream, DWORD* size, DWORD* maxLookahead,
                                               DWORD* alignment) override;
    HRESULT STDMETHODCALLTYPE GetOutputSizeInfo(DWORD stream, DWORD* size, DWORD* alignment) override;
    HRESULT STDMETHODCALLTYPE GetInputMaxLatency(DWORD stream, REFERENCE_TIME* latency) override;
    HRESULT STDMETHODCALLTYPE SetInputMaxLatency(DWORD stream, REFERENCE_TIME latency) override;
    HRESULT STDMETHODCALLTYPE AllocateStreamingResources() override;
    HRESULT STDMETHODCALLTYPE FreeStreamingResources() override;
    HRESULT STDMETHODCALLTYPE Lock(LONG lock) override;

    // Streaming.
    HRESULT STDMETHODCALLTYPE GetInputStatus(DWORD stream, DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                                           REFERENCE_TIME timeLength) override;
    HRESULT STDMETHODCALLTYPE ProcessOutput(DWORD flags, DWORD bufferCount, DMO_OUTPUT_DATA_BUFFER* buffers,
                                            DWORD* status) override;
    HRESULT STDMETHODCALLTYPE Flush() override;
    HRESULT STDMETHODCALLTYPE Discontinuity(DWORD stream) override;

private:
    bool TypesSet() const { return m_decoder.IsOpen() && m_outputType.IsSet(); }
    bool OutputWaiting() const { return m_frameWaiting || m_pcmOffset < m_pcmStaged; }
    // Drops waiting output and the time it would have continued from.
    void DropPending();
    void ClearOutputType();
    // Back to no types: the output type depends on the input type.
    void ClearTypes();
    // Takes the next decoded picture or block of PCM from the decoder, if any.
    void ReceiveOutput();
    HRESULT DeliverPicture(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output);
    HRESULT DeliverPcm(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output);
    // Drops the next picture or block, as delivering it would (for a caller
    // that gives no buffer and asks for that).
    void DiscardOutput();
    // Converts the waiting audio frame: straight into the room when all it
    // can make fits there, else into m_pcm, to be split over several calls.
    // The bytes written into the room.
    std::size_t ConvertFrame(BYTE* room, std::size_t roomSize);
    // Moves what fits of the staged PCM into the room: the bytes moved.
    std::size_t TakeStaged(BYTE* room, std::size_t roomSize);
    // The time and length of the next PCM block of the given samples.
    void StampPcm(std::int64_t samples, DMO_OUTPUT_DATA_BUFFER& output);

    const DecoderClass& m_class;
    const PictureTypeSet m_pictureTypes;  // the picture types offered and accepted
    std::optional<InputFormat> m_input;
    KeptMediaType m_inputType;
    KeptMediaType m_outputType;
    LibavDecoder m_decoder;
    PictureWriter m_pictures;
    PcmConverter m_pcmConverter;
    AVFrame* m_frame = nullptr;
    bool m_frameWaiting = false;       // m_frame holds a picture or audio frame not yet delivered
    std::size_t m_pcmBound = 0;        // the most bytes of PCM the waiting audio frame can make
    std::vector<std::uint8_t> m_pcm;   // staged PCM of a frame that did not fit; only grows
    std::size_t m_pcmStaged = 0;       // bytes of m_pcm staged
    std::size_t m_pcmOffset = 0;       // bytes of them already delivered
    // Decoders that make several frames of one packet stamp only the first:
    // the others are timed by the samples since the last stamped frame, or
    // before the first stamped frame, since the first timed packet.
    std::int64_t m_pcmAnchor = AV_NOPTS_VALUE;  // time of that frame or packet
    std::int64_t m_samplesBeforePcm = 0;        // samples from the anchor to the next PCM delivered
};

}  // namespace decoders
