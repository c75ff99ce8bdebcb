// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "platform/linux/class_registry.h"

#include <mutex>
#include <vector>

#include "platform/com/boundary_guard.h"
#include "platform/com/com_api.h"

namespace {

struct RegisteredObject {
    DWORD cookie;
    CLSID classId;
    IUnknown* factory;  // one reference, dropped on revoke
};

class Registry {
public:
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }

    DWORD Add(const CLSID& classId, IUnknown* factory) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The counter moves on only after the entry is in, so a failed insertion uses up no
        // cookie. The first cookie is 1.
        m_objects.push_back({m_lastCookie + 1, classId, factory});
        // Only once the entry is in: a failed growth leaves no reference behind.
        factory->AddRef();
        return ++m_lastCookie;
    }

    // Hands the registry's reference to the caller, who releases it after the lock is gone: a last
    // release runs the factory's own code, which could call back into the registry and would then
    // block on the mutex.
    IUnknown* Remove(DWORD cookie) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
            if (it->cookie != cookie) continue;
            IUnknown* factory = it->factory;
            m_objects.erase(it);
            return factory;
        }
        return nullptr;
    }

    // The newest class object registered for the id, with a reference for the
    // caller, or else the built-in create function.
    bool Find(const CLSID& classId, IUnknown** factory, standin::CreateFunction* create) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Searched from the back, so of two registrations of one class id the later wins, and
        // revoking it brings the earlier back.
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            if (it->classId != classId) continue;
            // Taken under the lock: otherwise a revoke on another thread could drop the last
            // reference before the caller uses the factory.
            it->factory->AddRef();
            *factory = it->factory;
            return true;
        }
        for (const standin::BuiltinClass& builtin : standin::BuiltinClasses()) {
            if (builtin.classId != classId) continue;
            *create = builtin.create;
            return true;
        }
        return false;
    }

private:
    std::mutex m_mutex;
    std::vector<RegisteredObject> m_objects;
    DWORD m_lastCookie = 0;
};

// Uses up the caller's reference to factoryObject, on failure too; the queried interface holds one
// of its own, which keeps the factory alive through CreateInstance.
HRESULT CreateFromFactory(IUnknown* factoryObject, REFIID iid, void** object) {
    IClassFactory* factory = nullptr;
    HRESULT result = factoryObject->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory));
    factoryObject->Release();
    if (FAILED(result)) return result;
    result = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    return result;
}

}  // namespace

extern "C" HRESULT WINAPI CoInitializeEx(void*, DWORD) { return S_OK; }

extern "C" void WINAPI CoUninitialize() {}

extern "C" HRESULT WINAPI CoCreateInstance(REFCLSID classId, IUnknown* outer, DWORD context, REFIID iid,
                                           void** object) {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // Only this bit counts; a caller may set others beside it, as CLSCTX_ALL does.
    if ((context & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
    IUnknown* factory = nullptr;
    standin::CreateFunction create = nullptr;
    // Taking the registry's lock can throw.
    const HRESULT found = GuardBoundary(
        [&] { return Registry::Instance().Find(classId, &factory, &create) ? S_OK : REGDB_E_CLASSNOTREG; });
    if (FAILED(found)) return found;
    // Find set exactly one of the two. Creation runs with the lock given up, so the code it calls
    // may itself use the registry.
    const HRESULT result = factory != nullptr ? CreateFromFactory(factory, iid, object) : create(iid, object);
    // A failed creation leaves the caller null, whatever the factory stored.
    if (FAILED(result)) *object = nullptr;
    return result;
}

extern "C" HRESULT WINAPI CoRegisterClassObject(REFCLSID classId, IUnknown* factory, DWORD context, DWORD,
                                                DWORD* cookie) {
    if (factory == nullptr || cookie == nullptr) return E_INVALIDARG;
    if ((context & CLSCTX_INPROC_SERVER) == 0) return E_INVALIDARG;
    return GuardBoundary([&] {
        *cookie = Registry::Instance().Add(classId, factory);
        return S_OK;
    });
}

extern "C" HRESULT WINAPI CoRevokeClassObject(DWORD cookie) {
    return GuardBoundary([&] {
        IUnknown* factory = Registry::Instance().Remove(cookie);
        // An unknown cookie or one revoked before ends here, so a second revoke releases nothing
        // twice.
        if (factory == nullptr) return CO_E_OBJNOTREG;
        factory->Release();
        return S_OK;
    });
}
