// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A real DirectShow graph under Wine: the test's packet source, the system's
// DMO Wrapper filter around our decoder object, the sample grabber taking
// YV12 and the null renderer, run without a clock to the end of the stream.
// The grabber must see every picture a drained direct decode gives, byte for
// byte: the wrapper ends the stream with Discontinuity and takes what our
// object still holds.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/com/com_api.h"
#include "platform/com/directshow.h"
#include "platform/com/dmo_registry_api.h"
#include "platform/com/media_types.h"
#include "tests/dmo_behaviour/behaviour_support.h"
#include "tests/support/missing_media.h"
#include "tests/windows/dmo_behaviour/packet_source_filter.h"

namespace {

// Released at the end of the scope.
template <typename Interface>
struct Held {
    Interface* p = nullptr;
    Held() = default;
    explicit Held(Interface* interface) : p(interface) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p != nullptr) p->Release();
    }
    Interface* operator->() const { return p; }
    void** Out() { return reinterpret_cast<void**>(&p); }
};

// The pictures the grabber hands over, copied. Lives on the stack: the last
// Release does not free.
class PictureCollector final : public ISampleGrabberCB {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_ISampleGrabberCB) return E_NOINTERFACE;
        *object = static_cast<ISampleGrabberCB*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_references; }
    HRESULT STDMETHODCALLTYPE SampleCB(double, IMediaSample*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BufferCB(double, BYTE* buffer, LONG length) override {
        pictures.emplace_back(buffer, buffer + length);
        return S_OK;
    }

    std::vector<std::vector<BYTE>> pictures;

private:
    std::atomic<ULONG> m_references{1};
};

// The filter's first pin of the direction, with a reference.
IPin* PinOf(IBaseFilter* filter, PIN_DIRECTION wanted) {
    Held<IEnumPins> pins;
    if (FAILED(filter->EnumPins(&pins.p))) return nullptr;
    IPin* pin = nullptr;
    ULONG fetched = 0;
    while (pins->Next(1, &pin, &fetched) == S_OK && fetched == 1) {
        PIN_DIRECTION direction;
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == wanted) return pin;
        pin->Release();
    }
    return nullptr;
}

IBaseFilter* Created(const CLSID& classId) {
    IBaseFilter* filter = nullptr;
    EXPECT_EQ(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                               reinterpret_cast<void**>(&filter)),
              S_OK);
    return filter;
}

HRESULT Connect(IFilterGraph* graph, IBaseFilter* from, IBaseFilter* to) {
    Held<IPin> output(PinOf(from, PINDIR_OUTPUT)), input(PinOf(to, PINDIR_INPUT));
    if (output.p == nullptr || input.p == nullptr) return E_FAIL;
    return graph->ConnectDirect(output.p, input.p, nullptr);
}

class DirectShowGraph : public ::testing::TestWithParam<ClassStream> {};

TEST_P(DirectShowGraph, DecodesWhatADrainedDirectDecodeGives) {
    if (std::getenv("QEL_DMO_REGISTRATION") == nullptr) GTEST_SKIP() << "the runner has not registered qelDecoders.dll";
    std::string why;
    BehaviourStream* stream = StreamFor(GetParam().id, why);
    if (stream == nullptr) QEL_MEDIA_MISSING() << why;

    Held<IFilterGraph> graph;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterGraph, graph.Out()), S_OK);
    Held<IBaseFilter> source(CreatePacketSource(*stream)), wrapper(Created(CLSID_DMOWrapperFilter)),
        grabber(Created(CLSID_SampleGrabber)), renderer(Created(CLSID_NullRenderer));
    ASSERT_TRUE(wrapper.p != nullptr && grabber.p != nullptr && renderer.p != nullptr);
    Held<IDMOWrapperFilter> wrapping;
    ASSERT_EQ(wrapper->QueryInterface(IID_IDMOWrapperFilter, wrapping.Out()), S_OK);
    ASSERT_EQ(wrapping->Init(stream->classId, DMOCATEGORY_VIDEO_DECODER), S_OK);

    PictureCollector collector;
    Held<ISampleGrabber> grabbing;
    ASSERT_EQ(grabber->QueryInterface(IID_ISampleGrabber, grabbing.Out()), S_OK);
    AM_MEDIA_TYPE yv12{};
    yv12.majortype = MEDIATYPE_Video;
    yv12.subtype = MEDIASUBTYPE_YV12;
    ASSERT_EQ(grabbing->SetMediaType(&yv12), S_OK);
    ASSERT_EQ(grabbing->SetBufferSamples(0), S_OK);
    ASSERT_EQ(grabbing->SetCallback(&collector, 1), S_OK);

    ASSERT_EQ(graph->AddFilter(source.p, L"packets"), S_OK);
    ASSERT_EQ(graph->AddFilter(wrapper.p, L"decoder"), S_OK);
    ASSERT_EQ(graph->AddFilter(grabber.p, L"grabber"), S_OK);
    ASSERT_EQ(graph->AddFilter(renderer.p, L"renderer"), S_OK);
    ASSERT_EQ(Connect(graph.p, source.p, wrapper.p), S_OK);
    ASSERT_EQ(Connect(graph.p, wrapper.p, grabber.p), S_OK);
    ASSERT_EQ(Connect(graph.p, grabber.p, renderer.p), S_OK);

    // Without a clock every picture is rendered as soon as it comes.
    Held<IMediaFilter> timing;
    ASSERT_EQ(graph->QueryInterface(IID_IMediaFilter, timing.Out()), S_OK);
    ASSERT_EQ(timing->SetSyncSource(nullptr), S_OK);
    Held<IMediaControl> control;
    Held<IMediaEvent> events;
    ASSERT_EQ(graph->QueryInterface(IID_IMediaControl, control.Out()), S_OK);
    ASSERT_EQ(graph->QueryInterface(IID_IMediaEvent, events.Out()), S_OK);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    LONG code = 0;
    EXPECT_EQ(events->WaitForCompletion(60'000, &code), S_OK);
    EXPECT_EQ(code, EC_COMPLETE);
    EXPECT_EQ(control->Stop(), S_OK);

    ASSERT_EQ(collector.pictures.size(), stream->drained.size());
    for (std::size_t i = 0; i < collector.pictures.size(); ++i)
        EXPECT_TRUE(collector.pictures[i] == stream->drained[i]) << "picture " << i;
}

std::string StreamName(const ::testing::TestParamInfo<ClassStream>& info) { return info.param.name; }

// WMV2 delivers each picture at once; MPEG-4 with B-pictures holds one back
// until the end of the stream.
INSTANTIATE_TEST_SUITE_P(Streams, DirectShowGraph,
                         ::testing::Values(ClassStream{"Wmv2", BehaviourStreamId::Wmv2},
                                           ClassStream{"Mpeg4BFrames", BehaviourStreamId::Mpeg4BFrames}),
                         StreamName);

}  // namespace
