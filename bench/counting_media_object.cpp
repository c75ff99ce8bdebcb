// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "bench/counting_media_object.h"

#include "bench/allocation_counter.h"
#include "platform/com/com_api.h"
#include "platform/com/com_object.h"
#include "platform/com/media_object.h"

namespace {

// Forwards every method; only the allocation scope changes around the call.
class CountingMediaObject final : public ComObject<IMediaObject> {
public:
    // Takes over the caller's reference to inner without an AddRef; the destructor gives it back.
    explicit CountingMediaObject(IMediaObject* inner) : m_inner(inner) {}

private:
    // Defined first: the methods below deduce their results from it.
    template <typename Method, typename... Args>
    auto Forward(Method method, Args... args) {
        // Lives until the inner call has returned, so everything that call allocates on the way
        // falls inside the scope.
        InAllocationScope scope(AllocationScope::DecoderObject);
        // Arguments are passed on by value, so out pointers reach the inner object unchanged and
        // it writes straight into the caller's variables.
        return (m_inner->*method)(args...);
    }

public:
    HRESULT STDMETHODCALLTYPE GetStreamCount(DWORD* inputs, DWORD* outputs) override {
        return Forward(&IMediaObject::GetStreamCount, inputs, outputs);
    }
    HRESULT STDMETHODCALLTYPE GetInputStreamInfo(DWORD stream, DWORD* flags) override {
        return Forward(&IMediaObject::GetInputStreamInfo, stream, flags);
    }
    HRESULT STDMETHODCALLTYPE GetOutputStreamInfo(DWORD stream, DWORD* flags) override {
        return Forward(&IMediaObject::GetOutputStreamInfo, stream, flags);
    }
    HRESULT STDMETHODCALLTYPE GetInputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) override {
        return Forward(&IMediaObject::GetInputType, stream, index, type);
    }
    HRESULT STDMETHODCALLTYPE GetOutputType(DWORD stream, DWORD index, DMO_MEDIA_TYPE* type) override {
        return Forward(&IMediaObject::GetOutputType, stream, index, type);
    }
    HRESULT STDMETHODCALLTYPE SetInputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        return Forward(&IMediaObject::SetInputType, stream, type, flags);
    }
    HRESULT STDMETHODCALLTYPE SetOutputType(DWORD stream, const DMO_MEDIA_TYPE* type, DWORD flags) override {
        return Forward(&IMediaObject::SetOutputType, stream, type, flags);
    }
    HRESULT STDMETHODCALLTYPE GetInputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override {
        return Forward(&IMediaObject::GetInputCurrentType, stream, type);
    }
    HRESULT STDMETHODCALLTYPE GetOutputCurrentType(DWORD stream, DMO_MEDIA_TYPE* type) override {
        return Forward(&IMediaObject::GetOutputCurrentType, stream, type);
    }
    HRESULT STDMETHODCALLTYPE GetInputSizeInfo(DWORD stream, DWORD* size, DWORD* lookahead, DWORD* alignment) override {
        return Forward(&IMediaObject::GetInputSizeInfo, stream, size, lookahead, alignment);
    }
    HRESULT STDMETHODCALLTYPE GetOutputSizeInfo(DWORD stream, DWORD* size, DWORD* alignment) override {
        return Forward(&IMediaObject::GetOutputSizeInfo, stream, size, alignment);
    }
    HRESULT STDMETHODCALLTYPE GetInputMaxLatency(DWORD stream, REFERENCE_TIME* latency) override {
        return Forward(&IMediaObject::GetInputMaxLatency, stream, latency);
    }
    HRESULT STDMETHODCALLTYPE SetInputMaxLatency(DWORD stream, REFERENCE_TIME latency) override {
        return Forward(&IMediaObject::SetInputMaxLatency, stream, latency);
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return Forward(&IMediaObject::Flush); }
    HRESULT STDMETHODCALLTYPE Discontinuity(DWORD stream) override {
        return Forward(&IMediaObject::Discontinuity, stream);
    }
    HRESULT STDMETHODCALLTYPE AllocateStreamingResources() override {
        return Forward(&IMediaObject::AllocateStreamingResources);
    }
    HRESULT STDMETHODCALLTYPE FreeStreamingResources() override {
        return Forward(&IMediaObject::FreeStreamingResources);
    }
    HRESULT STDMETHODCALLTYPE GetInputStatus(DWORD stream, DWORD* flags) override {
        return Forward(&IMediaObject::GetInputStatus, stream, flags);
    }
    HRESULT STDMETHODCALLTYPE ProcessInput(DWORD stream, IMediaBuffer* buffer, DWORD flags, REFERENCE_TIME time,
                                           REFERENCE_TIME length) override {
        // The buffer is handed on unwrapped, so what the inner object calls on it also starts from
        // within the decoder object's scope.
        return Forward(&IMediaObject::ProcessInput, stream, buffer, flags, time, length);
    }
    HRESULT STDMETHODCALLTYPE ProcessOutput(DWORD flags, DWORD count, DMO_OUTPUT_DATA_BUFFER* buffers,
                                            DWORD* status) override {
        return Forward(&IMediaObject::ProcessOutput, flags, count, buffers, status);
    }
    HRESULT STDMETHODCALLTYPE Lock(LONG lock) override { return Forward(&IMediaObject::Lock, lock); }

private:
    // Runs the inner object's last release, and any teardown it causes, in the decoder object's
    // scope. Release returns a ULONG rather than an HRESULT, which Forward's deduced result allows
    // for. Being private, the destructor cannot be called by a plain delete from outside; the
    // reference count ends the object.
    ~CountingMediaObject() override { Forward(&IMediaObject::Release); }

    IMediaObject* m_inner;
};

}  // namespace

// Steps aside after its first object: it revokes itself before creating the
// built-in object, so that CoCreateInstance finds the built-in class.
class CountingMediaObjectClass::Factory final : public ComObject<IClassFactory> {
public:
    // Keeps the address of the owner's m_cookie, not its value, because the cookie is filled in
    // only after the factory exists. The owner must therefore outlive every CreateInstance call.
    Factory(const CLSID& classId, DWORD* cookie) : m_classId(classId), m_cookie(cookie) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        // Clearing the result before the other checks means that each later failure leaves the
        // caller with a null pointer.
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // Refused before the revocation, so a request for aggregation leaves the registration in
        // place and Waiting() still true.
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        AddRef();  // revoking drops the registry's reference
        // The cookie is zero when a caller kept this factory and asks again; there is then nothing
        // to revoke, but the new object is still wrapped. Setting it to zero makes Waiting() false
        // and keeps the owner's destructor from revoking a second time. A failure further down
        // does not register the class again.
        if (*m_cookie != 0) CoRevokeClassObject(*m_cookie);
        *m_cookie = 0;
        IMediaObject* inner = nullptr;
        HRESULT result;
        {
            // The inner braces end this scope before the wrapper is allocated, so that the
            // wrapper's own memory is not counted as the decoder object's.
            InAllocationScope scope(AllocationScope::DecoderObject);
            // Asks for IMediaObject whatever iid the caller wants, since that is what the wrapper
            // forwards to; the caller's iid is answered by the wrapper below.
            result = CoCreateInstance(m_classId, nullptr, CLSCTX_INPROC_SERVER, IID_IMediaObject,
                                      reinterpret_cast<void**>(&inner));
        }
        if (SUCCEEDED(result)) {
            CountingMediaObject* wrapper = new CountingMediaObject(inner);
            // The wrapper's count goes 1, 2, 1: one from new, one for the caller, then the first
            // is dropped. If the interface is refused it goes 1, 0, which destroys the wrapper and
            // releases the inner object with it.
            result = wrapper->QueryInterface(iid, object);
            wrapper->Release();
        }
        // Balances the AddRef above and may delete this factory, so only the local result is used
        // afterwards.
        Release();
        return result;
    }
    // Accepts the lock without keeping a count; the factory's life depends on its references
    // alone.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    CLSID m_classId;
    DWORD* m_cookie;
};

// m_factory is initialised before m_cookie, which is fine only because the Factory constructor
// stores the address and does not read through it. The registration comes last, once both members
// are set.
CountingMediaObjectClass::CountingMediaObjectClass(const CLSID& classId)
    : m_factory(new Factory(classId, &m_cookie)) {
    // A failed registration does not throw: Waiting() is then false from the start and decoder
    // objects are created without the wrapper.
    if (FAILED(CoRegisterClassObject(classId, m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie)))
        m_cookie = 0;
}

CountingMediaObjectClass::~CountingMediaObjectClass() {
    // Still set only if no object was requested through the factory; otherwise CreateInstance has
    // already revoked it.
    if (m_cookie != 0) CoRevokeClassObject(m_cookie);
    // Drops the reference that came from new; the registry's own went with the revocation.
    m_factory->Release();
}
