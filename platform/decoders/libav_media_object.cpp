#include "platform/decoders/libav_media_object.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

extern "C" {
#include <libavutil/mathematics.h>
}

#include "platform/com/boundary_guard.h"
#include "platform/com/com_object.h"
#include "platform/decoders/input_format.h"
#include "platform/decoders/libav_decoder.h"
#include "platform/decoders/output_types.h"
#include "platform/decoders/pcm_converter.h"
#include "platform/decoders/picture_writer.h"

namespace decoders {
namespace {

std::atomic<long> g_liveObjects{0};

constexpr REFERENCE_TIME kAbsentTime = -1;
constexpr std::int64_t kUnitsPerSecond = 10'000'000;

// A host's times are any 64-bit values: near the ends of the range a block's
// time wraps instead of overflowing.
std::int64_t AddTime(std::int64_t time, std::int64_t units) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(time) + static_cast<std::uint64_t>(units));
}

// The free part of an output buffer, behind its current length.
struct OutputRoom {
    IMediaBuffer* buffer;
    BYTE* data;
    DWORD length;  // of what the buffer already holds
    DWORD free;

    void Fill(std::size_t size) const { buffer->SetLength(length + static_cast<DWORD>(size)); }
};

class CLibavMediaObject final : public ComObject<IMediaObject> {
public:
    explicit CLibavMediaObject(const DecoderClass& decoderClass) : m_class(decoderClass) { ++g_liveObjects; }
    ~CLibavMediaObject() override {
        av_frame_free(&m_frame);
        --g_liveObjects;
    }

    bool Construct() {
        m_frame = av_frame_alloc();
        return m_frame != nullptr;
    }

    HRESULT STDMETHODCALLTYPE GetStreamCount(DWORD* inputStreams, DWORD* outputStreams) override {
        if (inputStreams == nullptr || outputStreams == nullptr) return E_POINTER;
        *inputStreams = 1;
        *outputStreams = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetInputStreamInfo(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputStreamInfo(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetInputType(DWORD, DWORD, DMO_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputType(DWORD, DWORD, DMO_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetInputCurrentType(DWORD, DMO_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputCurrentType(DWORD, DMO_MEDIA_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetInputSizeInfo(DWORD, DWORD*, DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOutputSizeInfo(DWORD, DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetInputMaxLatency(DWORD, REFERENCE_TIME*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetInputMaxLatency(DWORD, REFERENCE_TIME) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Discontinuity(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AllocateStreamingResources() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FreeStreamingResources() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Lock(LONG) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetInputStatus(DWORD stream, DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                                           REFERENCE_TIME timeLength) override;
    HRESULT STDMETHODCALLTYPE ProcessOutput(DWORD flags, DWORD bufferCount, DMO_OUTPUT_DATA_BUFFER* buffers,
                                            DWORD* status) override;
    HRESULT STDMETHODCALLTYPE Flush() override;

private:
    bool TypesSet() const { return m_decoder.IsOpen() && m_outputSet; }
    bool OutputWaiting() const { return m_frameWaiting || m_pcmOffset < m_pcmStaged; }
    // Drops waiting output and the time it would have continued from.
    void DropPending();
    // Back to no types: the output type depends on the input type.
    void ClearTypes();
    // Takes the next decoded picture or block of PCM from the decoder, if any.
    void ReceiveOutput();
    HRESULT DeliverPicture(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output);
    HRESULT DeliverPcm(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output);
    // Converts the waiting audio frame: straight into the room when all it
    // can make fits there, else into m_pcm, to be split over several calls.
    // The bytes written into the room.
    std::size_t ConvertFrame(BYTE* room, std::size_t roomSize);
    // Moves what fits of the staged PCM into the room: the bytes moved.
    std::size_t TakeStaged(BYTE* room, std::size_t roomSize);

    const DecoderClass& m_class;
    std::optional<InputFormat> m_input;
    LibavDecoder m_decoder;
    bool m_outputSet = false;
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

HRESULT CLibavMediaObject::SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if ((flags & DMO_SET_TYPEF_CLEAR) != 0) {
        ClearTypes();
        return S_OK;
    }
    if (type == nullptr) return E_POINTER;
    // Reading the codec-private bytes allocates; until they are read the
    // types in force stay as they are.
    return GuardBoundary([&]() -> HRESULT {
        std::optional<InputFormat> format = ReadInputFormat(*type);
        if (!format || format->kind != m_class.kind) return DMO_E_TYPE_NOT_ACCEPTED;
        const AVCodecID codec = RouteInput(m_class, format->codeOrTag, format->codecPrivate.size());
        if (codec == AV_CODEC_ID_NONE) return DMO_E_TYPE_NOT_ACCEPTED;
        if ((flags & DMO_SET_TYPEF_TEST_ONLY) != 0) {
            LibavDecoder trial;
            return trial.Open(codec, *format) ? S_OK : DMO_E_TYPE_NOT_ACCEPTED;
        }
        ClearTypes();
        if (!m_decoder.Open(codec, *format)) return DMO_E_TYPE_NOT_ACCEPTED;
        m_input = std::move(format);
        return S_OK;
    });
}

HRESULT CLibavMediaObject::SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if ((flags & DMO_SET_TYPEF_CLEAR) != 0) {
        DropPending();
        m_outputSet = false;
        return S_OK;
    }
    if (type == nullptr) return E_POINTER;
    if (!m_input) return DMO_E_TYPE_NOT_SET;
    const InputFormat& input = *m_input;
    std::optional<PictureLayout> layout;
    if (input.kind == MediaKind::Video) {
        layout = AcceptPictureOutput(*type, input.width, input.height);
        if (!layout || WrittenPictureSize(*layout, input.width, input.height) > INT32_MAX)
            return DMO_E_TYPE_NOT_ACCEPTED;
    } else if (!AcceptPcmOutput(*type, input.sampleRate, input.channels)) {
        return DMO_E_TYPE_NOT_ACCEPTED;
    }
    if ((flags & DMO_SET_TYPEF_TEST_ONLY) != 0) return S_OK;
    DropPending();
    if (layout)
        m_pictures.Configure(*layout, input.width, input.height);
    else
        m_pcmConverter.Configure(input.sampleRate, input.channels);
    m_outputSet = true;
    return S_OK;
}

HRESULT CLibavMediaObject::GetInputStatus(DWORD stream, DWORD* flags) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (flags == nullptr) return E_POINTER;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    *flags = OutputWaiting() ? 0 : DMO_INPUT_STATUSF_ACCEPT_DATA;
    return S_OK;
}

HRESULT CLibavMediaObject::ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                                        REFERENCE_TIME) {
    if (stream != 0) return DMO_E_INVALIDSTREAMINDEX;
    if (buffer == nullptr) return E_POINTER;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    if (OutputWaiting()) return DMO_E_NOTACCEPTING;
    buffer->AddRef();
    BYTE* data = nullptr;
    DWORD length = 0;
    HRESULT result = buffer->GetBufferAndLength(&data, &length);
    if (SUCCEEDED(result)) {
        const bool timed = (flags & DMO_INPUT_DATA_BUFFERF_TIME) != 0 && timestamp != kAbsentTime;
        // Nothing waits, so the samples of this packet are the next ones.
        if (timed && m_input->kind == MediaKind::Audio && m_pcmAnchor == AV_NOPTS_VALUE) {
            m_pcmAnchor = timestamp;
            m_samplesBeforePcm = 0;
        }
        if (data == nullptr || length == 0)
            result = S_FALSE;
        else if (!m_decoder.Send(data, length, timed ? timestamp : AV_NOPTS_VALUE,
                                 (flags & DMO_INPUT_DATA_BUFFERF_SYNCPOINT) != 0))
            result = E_FAIL;
    }
    buffer->Release();
    ReceiveOutput();
    return result;
}

HRESULT CLibavMediaObject::ProcessOutput(DWORD, DWORD bufferCount, DMO_OUTPUT_DATA_BUFFER* buffers, DWORD* status) {
    if (status != nullptr) *status = 0;
    if (bufferCount != 1 || buffers == nullptr) return E_INVALIDARG;
    DMO_OUTPUT_DATA_BUFFER& output = buffers[0];
    output.dwStatus = 0;
    if (!TypesSet()) return DMO_E_TYPE_NOT_SET;
    if (!OutputWaiting()) return S_FALSE;
    if (output.pBuffer == nullptr) return E_POINTER;
    BYTE* data = nullptr;
    DWORD length = 0;
    DWORD maxLength = 0;
    if (FAILED(output.pBuffer->GetBufferAndLength(&data, &length)) ||
        FAILED(output.pBuffer->GetMaxLength(&maxLength)) || data == nullptr)
        return E_FAIL;
    const OutputRoom room{output.pBuffer, data + length, length, maxLength > length ? maxLength - length : 0};
    // Staging PCM that does not fit allocates; the frame then stays waiting.
    const HRESULT result = GuardBoundary(
        [&] { return m_input->kind == MediaKind::Video ? DeliverPicture(room, output) : DeliverPcm(room, output); });
    if (OutputWaiting()) output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE;
    return result;
}

HRESULT CLibavMediaObject::DeliverPicture(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output) {
    const std::size_t size = m_pictures.Size();
    if (size > room.free) return E_INVALIDARG;
    const bool written = m_pictures.Write(*m_frame, room.data);
    const std::int64_t time = m_frame->best_effort_timestamp;
    const bool keyFrame = m_frame->key_frame != 0;
    av_frame_unref(m_frame);
    m_frameWaiting = false;
    ReceiveOutput();
    if (!written) return E_FAIL;
    room.Fill(size);
    if (keyFrame) output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT;
    if (time != AV_NOPTS_VALUE) {
        output.rtTimestamp = time;
        output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_TIME;
    }
    return S_OK;
}

HRESULT CLibavMediaObject::DeliverPcm(const OutputRoom& room, DMO_OUTPUT_DATA_BUFFER& output) {
    const std::size_t frameBytes = static_cast<std::size_t>(m_input->channels) * 2;
    const std::size_t roomSize = room.free - room.free % frameBytes;
    if (roomSize == 0) return E_INVALIDARG;
    std::size_t size = 0;
    // A frame that converts to nothing gives way to the next one.
    while (size == 0 && OutputWaiting()) {
        size = m_frameWaiting ? ConvertFrame(room.data, roomSize) : TakeStaged(room.data, roomSize);
        if (size == 0) ReceiveOutput();
    }
    if (size == 0) return S_FALSE;
    room.Fill(size);
    output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT;
    if (m_pcmAnchor != AV_NOPTS_VALUE) {
        output.rtTimestamp =
            AddTime(m_pcmAnchor, av_rescale(m_samplesBeforePcm, kUnitsPerSecond, m_input->sampleRate));
        output.dwStatus |= DMO_OUTPUT_DATA_BUFFERF_TIME;
    }
    m_samplesBeforePcm += static_cast<std::int64_t>(size / frameBytes);
    ReceiveOutput();
    return S_OK;
}

std::size_t CLibavMediaObject::ConvertFrame(BYTE* room, std::size_t roomSize) {
    const bool fits = m_pcmBound <= roomSize;
    if (!fits && m_pcm.size() < m_pcmBound) m_pcm.resize(m_pcmBound);
    const std::size_t made = m_pcmConverter.Convert(*m_frame, fits ? room : m_pcm.data());
    av_frame_unref(m_frame);
    m_frameWaiting = false;
    if (fits) return made;
    m_pcmStaged = made;
    m_pcmOffset = 0;
    return 0;
}

std::size_t CLibavMediaObject::TakeStaged(BYTE* room, std::size_t roomSize) {
    const std::size_t size = std::min(m_pcmStaged - m_pcmOffset, roomSize);
    std::memcpy(room, m_pcm.data() + m_pcmOffset, size);
    m_pcmOffset += size;
    return size;
}

HRESULT CLibavMediaObject::Flush() {
    DropPending();
    m_decoder.Flush();
    m_pcmConverter.Reset();
    return S_OK;
}

void CLibavMediaObject::DropPending() {
    av_frame_unref(m_frame);
    m_frameWaiting = false;
    m_pcmStaged = 0;
    m_pcmOffset = 0;
    m_pcmAnchor = AV_NOPTS_VALUE;
    m_samplesBeforePcm = 0;
}

void CLibavMediaObject::ClearTypes() {
    DropPending();
    m_decoder.Close();
    m_input.reset();
    m_outputSet = false;
}

void CLibavMediaObject::ReceiveOutput() {
    while (!OutputWaiting() && m_decoder.Receive(m_frame)) {
        if (m_input->kind == MediaKind::Audio) {
            if (m_frame->best_effort_timestamp != AV_NOPTS_VALUE) {
                m_pcmAnchor = m_frame->best_effort_timestamp;
                m_samplesBeforePcm = 0;
            }
            // Converted when the host's buffer is known, straight into it.
            m_pcmBound = m_pcmConverter.Prepare(*m_frame);
            if (m_pcmBound == 0) {
                av_frame_unref(m_frame);
                continue;
            }
        }
        m_frameWaiting = true;
    }
}

}  // namespace

HRESULT CreateLibavMediaObject(const DecoderClass& decoderClass, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    auto* created = new (std::nothrow) CLibavMediaObject(decoderClass);
    if (created == nullptr) return E_OUTOFMEMORY;
    if (!created->Construct()) {
        created->Release();
        return E_OUTOFMEMORY;
    }
    const HRESULT result = created->QueryInterface(iid, object);
    created->Release();
    return result;
}

long LiveLibavMediaObjects() { return g_liveObjects.load(); }

}  // namespace decoders
