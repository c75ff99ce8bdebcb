// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Our decoder objects aggregated, as DirectShow's DMO Wrapper filter creates
// them: the outer object gets the inner IUnknown, and the IMediaObject it
// hands out counts its references on the outer object.
#include <gtest/gtest.h>

#include "platform/com/com_api.h"
#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_object.h"

namespace {

// An outer object that only counts references; lives on the stack.
class CountingOuter final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    ULONG references = 1;
};

TEST(Aggregation, InterfacesCountOnTheOuterObject) {
    for (const CLSID& classId : {CLSID_WmvDecoderObject, CLSID_WmaDecoderObject}) {
        CountingOuter outer;
        IUnknown* inner = nullptr;
        EXPECT_EQ(CoCreateInstance(classId, &outer, CLSCTX_INPROC_SERVER, IID_IMediaObject,
                                   reinterpret_cast<void**>(&inner)),
                  CLASS_E_NOAGGREGATION)
            << "an outer object must ask for IUnknown";
        ASSERT_EQ(CoCreateInstance(classId, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&inner)),
                  S_OK);
        IMediaObject* object = nullptr;
        ASSERT_EQ(inner->QueryInterface(IID_IMediaObject, reinterpret_cast<void**>(&object)), S_OK);
        EXPECT_EQ(outer.references, 2u) << "the interface's reference is not the outer object's";
        object->AddRef();
        EXPECT_EQ(outer.references, 3u);
        object->Release();
        DWORD inputs = 0, outputs = 0;
        EXPECT_EQ(object->GetStreamCount(&inputs, &outputs), S_OK);
        // The interface's QueryInterface is the outer object's too.
        void* asked = &asked;
        EXPECT_EQ(object->QueryInterface(IID_IMediaObject, &asked), E_NOINTERFACE);
        object->Release();
        EXPECT_EQ(outer.references, 1u);
        IUnknown* again = nullptr;
        ASSERT_EQ(inner->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again)), S_OK);
        EXPECT_EQ(again, inner) << "the inner IUnknown is its own";
        again->Release();
        EXPECT_EQ(inner->Release(), 0u);
    }
}

}  // namespace
