// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/support/scripted_media_object.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/com/com_api.h"
#include "platform/com/com_object.h"
#include "tests/support/x87_state.h"

namespace {

// Implements a COM media object whose answers come from a script and whose calls go into a record,
// both owned by a ScriptedClass. Registering that class makes its factory reachable by class id;
// the factory then builds objects that refer back to the same script and record. Interface methods
// append a call entry first, fill in the arguments as they arrived, and only then change caller
// data or answer. The script is read at call time, so a test can alter it between calls.
std::vector<BYTE> FormatBytes(const DMO_MEDIA_TYPE* type) {
    if (type->pbFormat == nullptr) return {};
    return {type->pbFormat, type->pbFormat + type->cbFormat};
}

class ScriptedMediaObject final : public ComObject<IMediaObject> {
public:
    ScriptedMediaObject(MediaObjectScript& script, MediaObjectRecord& record) : m_script(script), m_record(record) {
        ++m_record.created;
    }
    ~ScriptedMediaObject() override {
        // Runs once, when the last reference goes, so this entry marks destruction and not
        // individual Release calls.
        Record("Release");
        DropInput();
        ++m_record.destroyed;
    }

    HRESULT STDMETHODCALLTYPE GetStreamCount(DWORD*, DWORD*) override { return Unexpected("GetStreamCount"); }
    HRESULT STDMETHODCALLTYPE GetInputStreamInfo(DWORD, DWORD*) override { return Unexpected("GetInputStreamInfo"); }
    HRESULT STDMETHODCALLTYPE GetOutputStreamInfo(DWORD, DWORD*) override { return Unexpected("GetOutputStreamInfo"); }
    HRESULT STDMETHODCALLTYPE GetInputType(DWORD, DWORD, DMO_MEDIA_TYPE*) override { return Unexpected("GetInputType"); }
    HRESULT STDMETHODCALLTYPE GetOutputType(DWORD, DWORD, DMO_MEDIA_TYPE*) override { return Unexpected("GetOutputType"); }

    HRESULT STDMETHODCALLTYPE SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        RecordType("SetInputType", stream, type, flags);
        return m_script.setInputType;
    }
    // A refused type is recorded too, so the record shows the order in which a caller tried its
    // output formats.
    HRESULT STDMETHODCALLTYPE SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        RecordType("SetOutputType", stream, type, flags);
        const auto& accepted = m_script.acceptedOutputs;
        if (accepted.empty() || std::find(accepted.begin(), accepted.end(), type->subtype) != accepted.end()) return S_OK;
        return DMO_E_TYPE_NOT_ACCEPTED;
    }

    HRESULT STDMETHODCALLTYPE GetInputCurrentType(DWORD, DMO_MEDIA_TYPE*) override { return Unexpected("GetInputCurrentType"); }
    HRESULT STDMETHODCALLTYPE GetOutputCurrentType(DWORD, DMO_MEDIA_TYPE*) override { return Unexpected("GetOutputCurrentType"); }
    HRESULT STDMETHODCALLTYPE GetInputSizeInfo(DWORD, DWORD*, DWORD*, DWORD*) override { return Unexpected("GetInputSizeInfo"); }
    HRESULT STDMETHODCALLTYPE GetOutputSizeInfo(DWORD, DWORD*, DWORD*) override { return Unexpected("GetOutputSizeInfo"); }
    HRESULT STDMETHODCALLTYPE GetInputMaxLatency(DWORD, REFERENCE_TIME*) override { return Unexpected("GetInputMaxLatency"); }
    HRESULT STDMETHODCALLTYPE SetInputMaxLatency(DWORD, REFERENCE_TIME) override { return Unexpected("SetInputMaxLatency"); }

    HRESULT STDMETHODCALLTYPE Flush() override {
        Record("Flush");
        DropInput();
        return m_script.flush;
    }

    HRESULT STDMETHODCALLTYPE Discontinuity(DWORD) override { return Unexpected("Discontinuity"); }
    HRESULT STDMETHODCALLTYPE AllocateStreamingResources() override { return Unexpected("AllocateStreamingResources"); }
    HRESULT STDMETHODCALLTYPE FreeStreamingResources() override { return Unexpected("FreeStreamingResources"); }

    HRESULT STDMETHODCALLTYPE GetInputStatus(DWORD stream, DWORD* flags) override {
        MediaObjectCall& call = Record("GetInputStatus");
        call.stream = stream;
        // The incoming value is saved before being overwritten, which shows what the caller had
        // initialised it to.
        call.statusWord = *flags;
        *flags = m_script.inputStatusFlags;
        return m_script.inputStatus;
    }

    HRESULT STDMETHODCALLTYPE ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME timestamp,
                                           REFERENCE_TIME timeLength) override {
        MediaObjectCall& call = Record("ProcessInput");
        call.stream = stream;
        call.flags = flags;
        call.timestamp = timestamp;
        call.timeLength = timeLength;
        buffer->GetBufferAndLength(&call.bufferData, &call.bufferLength);
        buffer->GetMaxLength(&call.bufferMaxLength);
        // The previous packet's buffer is let go even when holdInputBuffer is off. The new one is
        // then held whatever result the script gives, including a failure.
        DropInput();
        if (m_script.holdInputBuffer) {
            buffer->AddRef();
            m_heldInput = buffer;
            m_record.heldInput = buffer;
        }
        return m_script.processInput;
    }

    HRESULT STDMETHODCALLTYPE ProcessOutput(DWORD flags, DWORD count, DMO_OUTPUT_DATA_BUFFER* buffers,
                                            DWORD* status) override {
        MediaObjectCall& call = Record("ProcessOutput");
        // Floating-point state is read before the disturbance below; otherwise the record would
        // show the object's own changes and not the caller's state.
        call.controlWord = x87::ControlWord();
        call.exceptionFlags = x87::ExceptionFlags();
        call.flags = flags;
        call.bufferCount = count;
        call.descriptorStatus = buffers[0].dwStatus;
        call.statusWord = *status;
        // Only the first descriptor is used; the count is recorded but not acted on.
        IMediaBuffer* buffer = buffers[0].pBuffer;
        buffer->GetBufferAndLength(&call.bufferData, &call.bufferLength);
        buffer->GetMaxLength(&call.bufferMaxLength);
        if (m_script.disturbFloatingPoint) {
            x87::RaiseInvalidOperation();
            x87::LoadControlWord(kScriptedControlWord);
        }
        // Running out of outputs leaves the buffer's length and the descriptor untouched, though
        // the floating-point state has already been disturbed.
        if (m_script.outputs.empty()) return S_FALSE;
        // Copied, since pop_front destroys the queued element while its bytes are still needed.
        const ScriptedOutput output = m_script.outputs.front();
        m_script.outputs.pop_front();
        // Output that does not fit is cut: 6 scripted bytes into a buffer with a maximum of 4
        // write 4 and set the length to 4. The result code does not change.
        const DWORD length = std::min<DWORD>(call.bufferMaxLength, static_cast<DWORD>(output.bytes.size()));
        if (length != 0) std::memcpy(call.bufferData, output.bytes.data(), length);
        buffer->SetLength(length);
        if (output.stamped) {
            buffers[0].rtTimestamp = output.timestamp;
            // OR keeps status bits already present. An unstamped output leaves both the time and
            // the flags as the caller set them.
            buffers[0].dwStatus |= DMO_OUTPUT_DATA_BUFFERF_TIME;
        }
        return output.result;
    }

    HRESULT STDMETHODCALLTYPE Lock(LONG) override { return Unexpected("Lock"); }

private:
    // The returned reference points into a vector, so it is good only until the next Record call.
    // Callers finish filling one entry before anything else is recorded.
    MediaObjectCall& Record(const char* method) {
        m_record.calls.push_back(MediaObjectCall{});
        m_record.calls.back().method = method;
        return m_record.calls.back();
    }
    void RecordType(const char* method, DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) {
        MediaObjectCall& call = Record(method);
        call.stream = stream;
        call.flags = flags;
        // A shallow copy: its pbFormat still points at the caller's memory, so tests should
        // compare the separately copied format bytes after the call.
        call.type = *type;
        call.format = FormatBytes(type);
    }
    // For methods without a scripted answer: the caller gets a failure, and the entry lets a test
    // notice the call.
    HRESULT Unexpected(const char* method) {
        Record(method);
        return E_NOTIMPL;
    }
    // Clears both pointers after releasing, so repeated calls are harmless and the record does not
    // keep naming a buffer that was let go.
    void DropInput() {
        if (m_heldInput != nullptr) m_heldInput->Release();
        m_heldInput = nullptr;
        m_record.heldInput = nullptr;
    }

    // Both belong to the ScriptedClass, which must outlive the object because even the destructor
    // writes to the record.
    MediaObjectScript& m_script;
    MediaObjectRecord& m_record;
    IMediaBuffer* m_heldInput = nullptr;
};

}  // namespace

// Holds a plain reference to its owner, so objects made through one registration share the owner's
// script and record.
class ScriptedClass::Factory final : public ComObject<IClassFactory> {
public:
    explicit Factory(ScriptedClass& owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        // A scripted creation failure returns before an object exists, so the created count stays
        // unchanged.
        if (FAILED(m_owner.script.create)) {
            *object = nullptr;
            return m_owner.script.create;
        }
        auto* created = new ScriptedMediaObject(m_owner.script, m_owner.record);
        const HRESULT result = created->QueryInterface(iid, object);
        // Gives up the creation reference. After a successful QueryInterface the caller's
        // reference keeps the object alive; after a failed one this destroys it, and both counters
        // go up.
        created->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    ScriptedClass& m_owner;
};

ScriptedClass::ScriptedClass(const CLSID& classId) : m_factory(new Factory(*this)) {
    if (FAILED(CoRegisterClassObject(classId, m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie)))
        throw std::runtime_error("cannot register the scripted class");
}

ScriptedClass::~ScriptedClass() {
    // Revoked first, so that no new lookup can reach the factory while its owner is going away;
    // then this value's own reference is dropped.
    CoRevokeClassObject(m_cookie);
    m_factory->Release();
}

std::vector<std::string> MediaObjectRecord::Methods() const {
    std::vector<std::string> methods;
    for (const MediaObjectCall& call : calls) methods.push_back(call.method);
    return methods;
}

// Searches backwards for the latest match and gives null if there is none. The pointer refers into
// calls, so a later recorded call may invalidate it.
const MediaObjectCall* MediaObjectRecord::Last(const std::string& method) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}
