// Reference counting and QueryInterface, written once for the project's COM
// classes that implement one interface: derive from ComObject<Interface> and
// implement the interface's own methods. Objects start with one reference,
// the creator's, and delete themselves when the last one is released.
#pragma once

#include <atomic>

#include "com_base.h"
#include "media_object.h"

template <typename Interface>
inline constexpr const IID& kInterfaceId = Interface::kUndeclaredInterface;
template <>
inline constexpr const IID& kInterfaceId<IClassFactory> = IID_IClassFactory;
template <>
inline constexpr const IID& kInterfaceId<IMediaBuffer> = IID_IMediaBuffer;
template <>
inline constexpr const IID& kInterfaceId<IMediaObject> = IID_IMediaObject;

template <typename Interface>
class ComObject : public Interface {
public:
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final {
        if (object == nullptr) return E_POINTER;
        if (iid != IID_IUnknown && iid != kInterfaceId<Interface>) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() final { return m_references.fetch_add(1, std::memory_order_relaxed) + 1; }
    ULONG STDMETHODCALLTYPE Release() final {
        const ULONG count = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0) delete this;
        return count;
    }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

private:
    std::atomic<ULONG> m_references{1};
};
