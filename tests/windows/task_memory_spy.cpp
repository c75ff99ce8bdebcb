// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/task_memory_spy.h"

#include <cstddef>

#include "platform/com/com_api.h"

namespace {

using SIZE_T = std::size_t;

inline constexpr IID IID_IMallocSpy = {0x0000001D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The platform's malloc spy interface, in its published slot order.
struct IMallocSpy : IUnknown {
    // COM calls these by vtable position, so reordering, adding or dropping one would send its
    // calls to the wrong method.
    virtual SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) = 0;
    virtual void* STDMETHODCALLTYPE PostAlloc(void* actual) = 0;
    virtual void* STDMETHODCALLTYPE PreFree(void* request, BOOL spied) = 0;
    virtual void STDMETHODCALLTYPE PostFree(BOOL spied) = 0;
    virtual SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL spied) = 0;
    virtual void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL spied) = 0;
    virtual void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL spied) = 0;
    virtual SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL spied) = 0;
    virtual void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL spied) = 0;
    virtual int STDMETHODCALLTYPE PostDidAlloc(void* request, BOOL spied, int actual) = 0;
    virtual void STDMETHODCALLTYPE PreHeapMinimize() = 0;
    virtual void STDMETHODCALLTYPE PostHeapMinimize() = 0;

protected:
    // Not virtual, so it adds no vtable slot; protected, so nobody can delete a spy through the
    // interface.
    ~IMallocSpy() = default;
};

// Keeps one running count: PostAlloc raises it, PreFree lowers it, and the realloc pair changes it
// only when a block appears or disappears. Sizes and pointers go through unchanged, since no
// header is added to a block. The members need no lock of their own while COM runs each Pre/Post
// pair as one thread-safe stretch.
class CountingMallocSpy final : public IMallocSpy {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IMallocSpy) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IMallocSpy*>(this);
        return S_OK;
    }
    // A static object that lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
    void* STDMETHODCALLTYPE PostAlloc(void* actual) override {
        // Null means the allocation failed, so there is no block to count.
        if (actual != nullptr) ++live;
        return actual;
    }
    void* STDMETHODCALLTYPE PreFree(void* request, BOOL spied) override {
        // A block from before the registration arrives with spied false. It never raised the
        // count, so freeing it must not lower it.
        if (spied && request != nullptr) --live;
        return request;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    // A reallocation from null is an allocation and one to size 0 a release.
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL spied) override {
        // PostRealloc receives only the result, so the request and its spied flag are kept here
        // for it.
        m_reallocFrom = request;
        m_reallocSpied = spied;
        *newRequest = request;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override {
        // For example, null to 16 bytes takes live from 0 to 1, growing that block to 32 matches
        // neither test and leaves 1, and shrinking it to 0 returns null and gives 0 again.
        if (m_reallocFrom == nullptr && actual != nullptr) ++live;
        if (m_reallocFrom != nullptr && m_reallocSpied && actual == nullptr) --live;
        return actual;
    }
    void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

    long live = 0;

private:
    void* m_reallocFrom = nullptr;
    BOOL m_reallocSpied = 0;
};

CountingMallocSpy g_spy;

}  // namespace

// The spy is passed as its IMallocSpy interface, which starts with IUnknown.
extern "C" HRESULT WINAPI CoRegisterMallocSpy(IUnknown* spy);

// COM holds one spy at a time, so a second call while this one is registered returns false.
bool InstallTaskMemorySpy() { return CoRegisterMallocSpy(static_cast<IMallocSpy*>(&g_spy)) == S_OK; }

long LiveTaskMemoryBlocks() { return g_spy.live; }
