// An in-process COM server holding one scripted decoder object class, served
// under the screen-codec and speech class ids. It behaves as the plug-in
// relies on a real decoder object to behave: it holds a reference on the last
// input buffer until the next packet, a flush or its own release, writes its
// output through the buffer it is given without passing the maximum length,
// and stamps every output.
#include <algorithm>
#include <cstring>

#include "platform/com/com_object.h"
#include "platform/com/decoder_class_ids.h"
#include "tests/support/x87_state.h"
#include "tests/windows/scripted_dmo/scripted_dmo_control.h"

namespace {

// One block for all objects of this DLL. Tests reach it through QelScriptedDmoControl, so what an
// object records is visible without any COM call.
ScriptedDmoControl g_control{};
int g_serverLocks = 0;

// The format block belongs to the caller and may be gone when the test looks, so its first bytes
// are copied. Clearing first keeps the tail of a longer earlier block from showing behind a
// shorter one, such as 18 bytes after 28.
void RecordType(ScriptedDmoMediaType& record, const DMO_MEDIA_TYPE* type) {
    record.type = *type;
    std::memset(record.format, 0, sizeof(record.format));
    if (type->pbFormat != nullptr)
        std::memcpy(record.format, type->pbFormat, std::min<DWORD>(type->cbFormat, sizeof(record.format)));
}

// Answers set-up and streaming calls from the script and notes their arguments in the record. The
// only state an object keeps for itself is the input buffer it holds.
class ScriptedMediaObject final : public ComObject<IMediaObject> {
public:
    ScriptedMediaObject() { ++g_control.objectsAlive; }

    HRESULT STDMETHODCALLTYPE SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        if (stream != 0 || flags != 0 || type == nullptr) return Unexpected();
        ++g_control.record.inputTypesSet;
        RecordType(g_control.record.inputType, type);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        if (stream != 0 || flags != 0 || type == nullptr) return Unexpected();
        ScriptedDmoRecord& record = g_control.record;
        // The slots keep the first eight subtypes while the counter runs on. One record can see
        // more attempts than that, since repeated opening within a test does not clear it.
        if (record.outputTypeAttempts < kRecordedOutputTypeAttempts)
            record.attemptedOutputs[record.outputTypeAttempts] = type->subtype;
        ++record.outputTypeAttempts;
        const ScriptedDmoScript& script = g_control.script;
        // The end follows the filled slots, not the whole array. With a count of 0 the range is
        // empty and every subtype is refused.
        const GUID* end = script.acceptedOutputs + script.acceptedOutputCount;
        if (std::find(script.acceptedOutputs, end, type->subtype) == end) return DMO_E_TYPE_NOT_ACCEPTED;
        // Reached only on acceptance, so a refused type appears among the attempts but leaves
        // outputType as it was.
        RecordType(record.outputType, type);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetInputStatus(DWORD stream, DWORD* flags) override {
        if (stream != 0 || flags == nullptr) return Unexpected();
        *flags = g_control.script.acceptData ? DMO_INPUT_STATUSF_ACCEPT_DATA : 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                                           REFERENCE_TIME timeLength) override {
        if (stream != 0 || buffer == nullptr) return Unexpected();
        ScriptedDmoRecord& record = g_control.record;
        ++record.packets;
        BYTE* data = nullptr;
        buffer->GetBufferAndLength(&data, &record.packetLength);
        buffer->GetMaxLength(&record.packetMaxLength);
        record.packetData = data;
        record.packetFlags = flags;
        record.packetTimestamp = timestamp;
        record.packetTimeLength = timeLength;
        // The new reference is taken before the old one is dropped. If the same buffer came twice
        // in a row, the other order could destroy it before it was held again.
        buffer->AddRef();
        DropInput();
        m_heldInput = buffer;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE ProcessOutput(DWORD flags, DWORD bufferCount, DMO_OUTPUT_DATA_BUFFER* buffers,
                                            DWORD* status) override {
        ScriptedDmoRecord& record = g_control.record;
        // The caller's x87 state is read first, before the lines below disturb it. They raise a
        // flag and load another control word ahead of every return, so the caller has to restore
        // its state after S_FALSE as well as after a picture.
        record.controlWord = x87::ControlWord();
        record.exceptionFlags = x87::ExceptionFlags();
        x87::RaiseInvalidOperation();
        x87::LoadControlWord(kScriptedDmoControlWord);
        if (flags != 0 || bufferCount != 1 || buffers == nullptr || status == nullptr) return Unexpected();
        ++record.outputCalls;
        IMediaBuffer* buffer = buffers[0].pBuffer;
        BYTE* data = nullptr;
        DWORD maxLength = 0;
        buffer->GetBufferAndLength(&data, nullptr);
        buffer->GetMaxLength(&maxLength);
        // Recorded before the script is checked for more outputs, so a call that delivers nothing
        // still updates the buffer's address and capacity.
        record.outputData = data;
        record.outputMaxLength = maxLength;
        const ScriptedDmoScript& script = g_control.script;
        // The output buffer's length, status and time stamp stay untouched on this path.
        if (record.deliveredOutputs >= script.outputCount) return S_FALSE;
        const ScriptedDmoOutput& output = script.outputs[record.deliveredOutputs++];
        // An output of 36 bytes offered a 30-byte buffer is cut to 30 and still answered with
        // S_OK; the test notices the loss when it compares the bytes.
        const DWORD length = std::min(output.size, maxLength);
        std::memcpy(data, output.bytes, length);
        buffer->SetLength(length);
        // The TIME flag marks rtTimestamp as valid; without it a caller may ignore the stamp.
        buffers[0].dwStatus = DMO_OUTPUT_DATA_BUFFERF_SYNCPOINT | DMO_OUTPUT_DATA_BUFFERF_TIME;
        buffers[0].rtTimestamp = output.timestamp;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Flush() override {
        ++g_control.record.flushes;
        DropInput();
        return S_OK;
    }

    // Set-up and streaming are expected to do without the methods from here to Lock. Each call is
    // counted, and the fixture's TearDown fails when the count is not zero.
    HRESULT STDMETHODCALLTYPE GetStreamCount(DWORD*, DWORD*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetInputStreamInfo(DWORD, DWORD*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetOutputStreamInfo(DWORD, DWORD*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetInputType(DWORD, DWORD, DMO_MEDIA_TYPE*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetOutputType(DWORD, DWORD, DMO_MEDIA_TYPE*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetInputCurrentType(DWORD, DMO_MEDIA_TYPE*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetOutputCurrentType(DWORD, DMO_MEDIA_TYPE*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetInputSizeInfo(DWORD, DWORD*, DWORD*, DWORD*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetOutputSizeInfo(DWORD, DWORD*, DWORD*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE GetInputMaxLatency(DWORD, REFERENCE_TIME*) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE SetInputMaxLatency(DWORD, REFERENCE_TIME) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE Discontinuity(DWORD) override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE AllocateStreamingResources() override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE FreeStreamingResources() override { return Unexpected(); }
    HRESULT STDMETHODCALLTYPE Lock(LONG) override { return Unexpected(); }

private:
    // Private, so outside code can neither delete an object nor put one on the stack; its life
    // ends through Release.
    ~ScriptedMediaObject() override {
        DropInput();
        --g_control.objectsAlive;
    }

    static HRESULT Unexpected() {
        ++g_control.record.unexpectedCalls;
        return E_NOTIMPL;
    }

    // Clearing the pointer makes a second call harmless, as when a flush is followed by the
    // object's destruction.
    void DropInput() {
        if (m_heldInput != nullptr) m_heldInput->Release();
        m_heldInput = nullptr;
    }

    IMediaBuffer* m_heldInput = nullptr;
};

// Creates the decoder objects for both class ids. It keeps no reference count, so QueryInterface
// hands out the pointer without an AddRef.
class ScriptedClassFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // One static instance: its lifetime is the module's.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        ScriptedMediaObject* created = new ScriptedMediaObject();
        const HRESULT result = created->QueryInterface(iid, object);
        // Gives up the creator's own reference. After a successful QueryInterface the caller's
        // reference keeps the object alive; after a refused interface nothing does, and the object
        // goes away here.
        created->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        // Locks and unlocks must balance, or DllCanUnloadNow keeps answering S_FALSE.
        g_serverLocks += lock ? 1 : -1;
        return S_OK;
    }
};

ScriptedClassFactory g_factory;

}  // namespace

extern "C" ScriptedDmoControl* QelScriptedDmoControl() { return &g_control; }

// Both class ids lead to the same factory, so video and audio decoders get the same kind of object
// and share one script and record.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (classId != CLSID_ScreenDecoderObject && classId != CLSID_SpeechDecoderObject) {
        *object = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return g_factory.QueryInterface(iid, object);
}

// S_OK lets COM unload the DLL, which must not happen while an object or a server lock still needs
// its code.
extern "C" HRESULT WINAPI DllCanUnloadNow() {
    return g_control.objectsAlive == 0 && g_serverLocks == 0 ? S_OK : S_FALSE;
}

// A nonzero result is required on process attach; zero would make the load fail.
extern "C" __attribute__((stdcall)) BOOL DllMain(void*, DWORD, void*) { return 1; }
