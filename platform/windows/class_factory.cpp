// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/windows/class_factory.h"

#include <new>

#include "platform/com/com_object.h"
#include "platform/decoders/decoder_classes.h"
#include "platform/decoders/libav_media_object.h"
#include "platform/windows/server_lifetime.h"

namespace server {
namespace {

class CDecoderClassFactory final : public ComObject<IClassFactory> {
public:
    // Paired with the call in the destructor, so the server's lifetime code hears of each factory
    // once at each end.
    explicit CDecoderClassFactory(const decoders::DecoderClass& decoderClass) : m_class(decoderClass) {
        ClassObjectCreated();
    }
    ~CDecoderClassFactory() override { ClassObjectDestroyed(); }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // The outer object is passed on, so whether aggregation is allowed is settled there.
        return decoders::CreateLibavMediaObject(m_class, outer, iid, object);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        Lock(lock != 0);
        return S_OK;
    }

private:
    // A reference, not a copy: the catalogue entry must outlive the factory.
    const decoders::DecoderClass& m_class;
};

}  // namespace

HRESULT CreateClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    for (const decoders::DecoderClass& decoderClass : decoders::DecoderClasses()) {
        if (decoderClass.classId != classId) continue;
        auto* factory = new (std::nothrow) CDecoderClassFactory(decoderClass);
        if (factory == nullptr) return E_OUTOFMEMORY;
        const HRESULT result = factory->QueryInterface(iid, object);
        // Gives up the reference the factory was made with. After a successful query the caller's
        // reference keeps it alive; after a failed one, such as for an interface it lacks, this
        // destroys it.
        factory->Release();
        return result;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace server
