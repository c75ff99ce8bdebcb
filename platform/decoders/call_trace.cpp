// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/decoders/call_trace.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/com/com_object.h"
#include "platform/decoders/trace_line.h"

namespace decoders {
namespace {

// Texts in place: a traced call allocates nothing, so it cannot fail for it.
struct Text {
    // Starts zeroed, so an untouched Text prints as an empty string. The longest text written
    // here, a hexadecimal subtype with a ten-digit format size, takes 33 characters.
    char text[48] = {};
    // Points into this object. Used on a temporary, as in the Log calls below, it stays valid only
    // until the end of that full expression and must not be stored.
    const char* c_str() const { return text; }
};

// A media type in short: its subtype as a four-character code where it is
// one (else its first 32 bits), and its format block's size.
Text TypeText(const DMO_MEDIA_TYPE* type) {
    Text result;
    char* text = result.text;
    if (type == nullptr) {
        std::snprintf(text, sizeof result.text, "null");
        return result;
    }
    // Data1 is where MakeBaseSubtype puts the code or tag; the rest of the GUID is not looked at.
    const std::uint32_t code = type->subtype.Data1;
    char fourcc[5] = {};
    bool printable = true;
    for (int i = 0; i < 4; ++i) {
        // Takes the lowest byte first, undoing MakeFourCC: 0x3231564E reads "NV12". PCM's Data1 of
        // 1 gives bytes 1, 0, 0, 0, which fail the printable test, so it is shown as 0x00000001.
        fourcc[i] = static_cast<char>(code >> (8 * i));
        printable = printable && fourcc[i] >= 0x20 && fourcc[i] < 0x7F;
    }
    if (printable)
        std::snprintf(text, sizeof result.text, "{%s, format %lu B}", fourcc, static_cast<unsigned long>(type->cbFormat));
    else
        std::snprintf(text, sizeof result.text, "{0x%08" PRIX32 ", format %lu B}", code,
                      static_cast<unsigned long>(type->cbFormat));
    return result;
}

// A buffer's length and maximum length.
Text BufferText(IMediaBuffer* buffer) {
    Text result;
    BYTE* data = nullptr;
    DWORD length = 0, maxLength = 0;
    // The maximum is asked for only if the first query succeeded. A failure in either prints "?"
    // and leaves the traced call's own result unaffected.
    if (buffer == nullptr)
        std::snprintf(result.text, sizeof result.text, "null");
    else if (FAILED(buffer->GetBufferAndLength(&data, &length)) || FAILED(buffer->GetMaxLength(&maxLength)))
        std::snprintf(result.text, sizeof result.text, "?");
    else
        std::snprintf(result.text, sizeof result.text, "%lu/%lu B", static_cast<unsigned long>(length),
                      static_cast<unsigned long>(maxLength));
    return result;
}

// Stands in front of another media object and forwards each IMediaObject call to it with the
// arguments unchanged. The line is written once the call has returned, so it can show output
// values and the result; a call that never returns leaves no line.
class CTracedMediaObject final : public AggregatableComObject<IMediaObject> {
public:
    // Takes over the caller's reference to traced without adding one; the destructor gives it
    // back. The class record is kept by reference and must outlive this object.
    CTracedMediaObject(const DecoderClass& decoderClass, IMediaObject* traced, IUnknown* outer)
        : AggregatableComObject(outer), m_class(decoderClass), m_traced(traced) {}
    ~CTracedMediaObject() override { m_traced->Release(); }

    HRESULT STDMETHODCALLTYPE GetStreamCount(DWORD* inputs, DWORD* outputs) override {
        const HRESULT result = m_traced->GetStreamCount(inputs, outputs);
        return Log(result, "GetStreamCount() inputs %lu outputs %lu", Out(inputs), Out(outputs));
    }
    HRESULT STDMETHODCALLTYPE GetInputStreamInfo(DWORD stream, DWORD* flags) override {
        const HRESULT result = m_traced->GetInputStreamInfo(stream, flags);
        return Log(result, "GetInputStreamInfo(%lu) flags 0x%lx", Ul(stream), Out(flags));
    }
    HRESULT STDMETHODCALLTYPE GetOutputStreamInfo(DWORD stream, DWORD* flags) override {
        const HRESULT result = m_traced->GetOutputStreamInfo(stream, flags);
        return Log(result, "GetOutputStreamInfo(%lu) flags 0x%lx", Ul(stream), Out(flags));
    }
    // The type is an output here, so its text goes through Given, which leaves it blank unless the
    // call returned S_OK.
    HRESULT STDMETHODCALLTYPE GetInputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) override {
        const HRESULT result = m_traced->GetInputType(stream, index, type);
        return Log(result, "GetInputType(%lu, %lu) %s", Ul(stream), Ul(index), Given(result, type).c_str());
    }
    HRESULT STDMETHODCALLTYPE GetOutputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) override {
        const HRESULT result = m_traced->GetOutputType(stream, index, type);
        return Log(result, "GetOutputType(%lu, %lu) %s", Ul(stream), Ul(index), Given(result, type).c_str());
    }
    // The type is an input here, so it is shown whatever the result, which makes a refused format
    // visible in the trace. A null pointer is printed as "null".
    HRESULT STDMETHODCALLTYPE SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        const HRESULT result = m_traced->SetInputType(stream, type, flags);
        return Log(result, "SetInputType(%lu, %s, flags 0x%lx)", Ul(stream), TypeText(type).c_str(), Ul(flags));
    }
    HRESULT STDMETHODCALLTYPE SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        const HRESULT result = m_traced->SetOutputType(stream, type, flags);
        return Log(result, "SetOutputType(%lu, %s, flags 0x%lx)", Ul(stream), TypeText(type).c_str(), Ul(flags));
    }
    HRESULT STDMETHODCALLTYPE GetInputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override {
        const HRESULT result = m_traced->GetInputCurrentType(stream, type);
        return Log(result, "GetInputCurrentType(%lu) %s", Ul(stream), Given(result, type).c_str());
    }
    HRESULT STDMETHODCALLTYPE GetOutputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override {
        const HRESULT result = m_traced->GetOutputCurrentType(stream, type);
        return Log(result, "GetOutputCurrentType(%lu) %s", Ul(stream), Given(result, type).c_str());
    }
    HRESULT STDMETHODCALLTYPE GetInputSizeInfo(DWORD stream, DWORD* size, DWORD* lookahead, DWORD* alignment) override {
        const HRESULT result = m_traced->GetInputSizeInfo(stream, size, lookahead, alignment);
        return Log(result, "GetInputSizeInfo(%lu) size %lu lookahead %lu alignment %lu", Ul(stream), Out(size),
                   Out(lookahead), Out(alignment));
    }
    HRESULT STDMETHODCALLTYPE GetOutputSizeInfo(DWORD stream, DWORD* size, DWORD* alignment) override {
        const HRESULT result = m_traced->GetOutputSizeInfo(stream, size, alignment);
        return Log(result, "GetOutputSizeInfo(%lu) size %lu alignment %lu", Ul(stream), Out(size), Out(alignment));
    }
    // The line carries only the stream and the result; the latency itself is not shown.
    HRESULT STDMETHODCALLTYPE GetInputMaxLatency(DWORD stream, REFERENCE_TIME* latency) override {
        const HRESULT result = m_traced->GetInputMaxLatency(stream, latency);
        return Log(result, "GetInputMaxLatency(%lu)", Ul(stream));
    }
    HRESULT STDMETHODCALLTYPE SetInputMaxLatency(DWORD stream, REFERENCE_TIME latency) override {
        const HRESULT result = m_traced->SetInputMaxLatency(stream, latency);
        // The cast makes the argument match PRId64 whatever 64-bit type REFERENCE_TIME is based
        // on.
        return Log(result, "SetInputMaxLatency(%lu, %" PRId64 ")", Ul(stream), static_cast<std::int64_t>(latency));
    }
    HRESULT STDMETHODCALLTYPE AllocateStreamingResources() override {
        // The forwarded call is an argument of Log, so it has finished before Log starts.
        return Log(m_traced->AllocateStreamingResources(), "AllocateStreamingResources()");
    }
    HRESULT STDMETHODCALLTYPE FreeStreamingResources() override {
        return Log(m_traced->FreeStreamingResources(), "FreeStreamingResources()");
    }
    HRESULT STDMETHODCALLTYPE Lock(LONG lock) override { return Log(m_traced->Lock(lock), "Lock(%ld)", static_cast<long>(lock)); }
    HRESULT STDMETHODCALLTYPE GetInputStatus(DWORD stream, DWORD* flags) override {
        const HRESULT result = m_traced->GetInputStatus(stream, flags);
        return Log(result, "GetInputStatus(%lu) flags 0x%lx", Ul(stream), Out(flags));
    }
    HRESULT STDMETHODCALLTYPE ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME time,
                                           REFERENCE_TIME length) override {
        // Described before forwarding, so the line shows the length the caller handed over even if
        // the object changes the buffer during the call.
        const Text bytes = BufferText(buffer);
        const HRESULT result = m_traced->ProcessInput(stream, buffer, flags, time, length);
        return Log(result, "ProcessInput(%lu, %s, flags 0x%lx, time %" PRId64 ", length %" PRId64 ")", Ul(stream),
                   bytes.c_str(), Ul(flags), static_cast<std::int64_t>(time), static_cast<std::int64_t>(length));
    }
    HRESULT STDMETHODCALLTYPE ProcessOutput(DWORD flags, DWORD count, DMO_OUTPUT_DATA_BUFFER* buffers,
                                            DWORD* status) override {
        const HRESULT result = m_traced->ProcessOutput(flags, count, buffers, status);
        // Details are given only for exactly one buffer. This test also keeps buffers[0] below
        // from being read when the count is 0 or the array is null.
        if (count != 1 || buffers == nullptr)
            return Log(result, "ProcessOutput(flags 0x%lx, %lu buffers)", Ul(flags), Ul(count));
        // Unlike in ProcessInput, the buffer is described after the call, so its length is what
        // the object produced. The times are printed whether or not they are valid; the status
        // tells: in 0x3, bit 0x2 marks the timestamp as valid, while the absent 0x4 means the
        // length is not.
        return Log(result, "ProcessOutput(flags 0x%lx, 1 buffer) %s, status 0x%lx, time %" PRId64 ", length %" PRId64,
                   Ul(flags), BufferText(buffers[0].pBuffer).c_str(), Ul(buffers[0].dwStatus),
                   static_cast<std::int64_t>(buffers[0].rtTimestamp), static_cast<std::int64_t>(buffers[0].rtTimelength));
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return Log(m_traced->Flush(), "Flush()"); }
    HRESULT STDMETHODCALLTYPE Discontinuity(DWORD stream) override {
        return Log(m_traced->Discontinuity(stream), "Discontinuity(%lu)", Ul(stream));
    }

private:
    // The formats use %lu and %lx, which need an unsigned long even where DWORD is another 32-bit
    // type.
    static unsigned long Ul(DWORD value) { return static_cast<unsigned long>(value); }
    // A null output pointer prints as 0, so a 0 in the trace can also mean that the caller passed
    // no pointer.
    static unsigned long Out(const DWORD* value) { return value != nullptr ? static_cast<unsigned long>(*value) : 0; }
    // Tests for S_OK itself, so another success code such as S_FALSE also gives an empty text and
    // the structure is not read.
    static Text Given(HRESULT result, const DMO_MEDIA_TYPE* type) { return result == S_OK ? TypeText(type) : Text(); }

    // The call's line with its result; the result handed back unchanged.
    [[gnu::format(printf, 3, 4)]] HRESULT Log(HRESULT result, const char* format, ...) const {
        // Formatting is done in two steps on the stack because the variable arguments belong only
        // to the inner text. Both calls cut off text that does not fit and still terminate it. In
        // the format attribute, the arguments are numbered 3 and 4 because the implicit this
        // counts as the first.
        char call[320];
        std::va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(call, sizeof call, format, arguments);
        va_end(arguments);
        char line[400];
        // The address is that of the tracing object, not of the one behind it, and serves to tell
        // apart the lines of several objects of one class. A successful flush ends in "Flush() =
        // 0x00000000".
        std::snprintf(line, sizeof line, "qel decoder object %s %p: %s = 0x%08" PRIX32, m_class.name,
                      static_cast<const void*>(this), call, static_cast<std::uint32_t>(result));
        WriteTraceLine(line);
        return result;
    }

    const DecoderClass& m_class;
    // An owned reference, released in the destructor, so it is valid in every forwarded call.
    IMediaObject* m_traced;
};

}  // namespace

bool CallTraceEnabled() {
    // The initializer of a function-local static runs once even if several threads arrive
    // together; later changes to the environment have no effect.
    static const bool enabled = [] {
        const char* value = std::getenv("QEL_DECODER_TRACE");
        // Only the exact text "0" turns the trace off, so "00" or "off" turns it on.
        return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
    }();
    return enabled;
}

// The reference to traced is used up on every path, failures included, so the caller must not
// release it afterwards.
HRESULT CreateTracedMediaObject(const DecoderClass& decoderClass, IMediaObject* traced, IUnknown* outer, REFIID iid,
                                void** object) {
    // The non-throwing form turns a failed allocation into an HRESULT instead of an exception
    // crossing a COM call.
    auto* created = new (std::nothrow) CTracedMediaObject(decoderClass, traced, outer);
    if (created == nullptr) {
        // No tracing object exists on this path, so no destructor will release the reference that
        // was handed in.
        traced->Release();
        return E_OUTOFMEMORY;
    }
    IUnknown* inner = created->Inner();
    const HRESULT result = inner->QueryInterface(iid, object);
    // Drops the creation reference. After a successful query the caller's interface pointer keeps
    // the object alive; after a failed one this was the last reference, so the tracing object is
    // destroyed and releases traced with it.
    inner->Release();
    return result;
}

}  // namespace decoders
