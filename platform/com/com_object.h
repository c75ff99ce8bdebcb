// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Reference counting and QueryInterface, written once for the project's COM
// classes that implement one interface: derive from ComObject<Interface>
// (or AggregatableComObject<Interface>) and implement the interface's own
// methods. Objects start with one reference, the creator's, and delete
// themselves when the last one is released.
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

// The same for a class that may be aggregated: created with an outer object,
// the interface's IUnknown methods go to the outer object, which holds the
// object through Inner(), its own IUnknown (QueryInterface for IUnknown and
// Interface, the reference count). Created without one, Inner() is its own
// outer object and the interface pointer its identity.
template <typename Interface>
class AggregatableComObject : public Interface {
public:
    AggregatableComObject(const AggregatableComObject&) = delete;
    AggregatableComObject& operator=(const AggregatableComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) final {
        return m_outer->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() final { return m_outer->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() final { return m_outer->Release(); }

    IUnknown* Inner() { return &m_inner; }

protected:
    explicit AggregatableComObject(IUnknown* outer) : m_inner(*this), m_outer(outer != nullptr ? outer : &m_inner) {}
    virtual ~AggregatableComObject() = default;

private:
    class InnerUnknown final : public IUnknown {
    public:
        explicit InnerUnknown(AggregatableComObject& owner) : m_owner(owner) {}
        InnerUnknown(const InnerUnknown&) = delete;
        InnerUnknown& operator=(const InnerUnknown&) = delete;

        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
            if (object == nullptr) return E_POINTER;
            *object = nullptr;
            if (iid == IID_IUnknown) {
                // Not aggregated, the object's IUnknown is its interface's.
                IUnknown* self = this;
                if (m_owner.m_outer == this) self = static_cast<Interface*>(&m_owner);
                self->AddRef();
                *object = self;
                return S_OK;
            }
            if (iid != kInterfaceId<Interface>) return E_NOINTERFACE;
            Interface* interface = &m_owner;
            interface->AddRef();
            *object = interface;
            return S_OK;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return m_references.fetch_add(1, std::memory_order_relaxed) + 1; }
        ULONG STDMETHODCALLTYPE Release() override {
            const ULONG count = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
            if (count == 0) delete &m_owner;
            return count;
        }

    private:
        AggregatableComObject& m_owner;
        std::atomic<ULONG> m_references{1};
    };

    InnerUnknown m_inner;
    IUnknown* m_outer;
};
