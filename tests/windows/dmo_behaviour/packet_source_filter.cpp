// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "tests/windows/dmo_behaviour/packet_source_filter.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

#include "platform/com/com_api.h"
#include "platform/com/com_object.h"

// Plays a list of packets into a DirectShow graph from one filter object that contains its pin, so
// both share one reference count. Connecting settles the type and an allocator with the receiving
// pin. Pausing or running then starts a thread that copies each packet into a sample and delivers
// it, and stopping joins that thread. The connection has to exist before the start, because an
// unconnected pin pushes nothing. Pins and media types are listed by one enumerator template,
// which keeps the filter alive while it exists.
template <>
inline constexpr const IID& kInterfaceId<IEnumPins> = IID_IEnumPins;
template <>
inline constexpr const IID& kInterfaceId<IEnumMediaTypes> = IID_IEnumMediaTypes;

namespace {

class SourceFilter;

// The pin's references are its filter's: it lives as long as the filter.
class SourcePin final : public IPin {
public:
    SourcePin(SourceFilter& filter, BehaviourStream& stream) : m_filter(filter), m_stream(stream) {}
    // The filter's destructor has already joined the push thread by now, so nothing else uses the
    // connection released here.
    ~SourcePin() { Disconnect(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IPin) return E_NOINTERFACE;
        *object = static_cast<IPin*>(this);
        AddRef();
        return S_OK;
    }
    // Defined below the filter class, because they need its full declaration.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The type the caller passes is ignored: the stream's own type is offered, and the receiver
    // takes it or the connection fails.
    HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE*) override {
        if (receivePin == nullptr) return E_POINTER;
        if (m_peer != nullptr) return E_UNEXPECTED;
        HRESULT result = receivePin->ReceiveConnection(this, m_stream.InputType());
        if (FAILED(result)) return result;
        IMemInputPin* input = nullptr;
        result = receivePin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input));
        if (FAILED(result)) {
            // The receiver has already accepted the connection, so each later failure must also
            // undo its side.
            receivePin->Disconnect();
            return result;
        }
        IMemAllocator* allocator = nullptr;
        // A receiver without an allocator gets the platform's standard one. If it has one, result
        // still holds the success of QueryInterface and the steps below go on.
        if (FAILED(input->GetAllocator(&allocator)))
            result = CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                                      reinterpret_cast<void**>(&allocator));
        // Asks for one buffer as large as the largest packet, with alignment 1 and no prefix.
        // Packets of 300, 1200 and 700 bytes ask for 1200.
        ALLOCATOR_PROPERTIES wanted{1, static_cast<LONG>(LargestPacket()), 1, 0}, given{};
        if (SUCCEEDED(result)) result = allocator->SetProperties(&wanted, &given);
        // The 1 tells the receiver that the samples are read-only.
        if (SUCCEEDED(result)) result = input->NotifyAllocator(allocator, 1);
        if (FAILED(result)) {
            if (allocator != nullptr) allocator->Release();
            input->Release();
            receivePin->Disconnect();
            return result;
        }
        // The members are set only after every step has succeeded, so a non-null m_peer means that
        // m_input and m_allocator are set too. Those two take over references already held; the
        // peer needs one of its own.
        receivePin->AddRef();
        m_peer = receivePin;
        m_input = input;
        m_allocator = allocator;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE Disconnect() override {
        // An unconnected pin has nothing to release, so a repeated call does no harm. The push
        // thread reads these pointers and is not waited for here, so it must have ended before.
        if (m_peer == nullptr) return S_FALSE;
        m_allocator->Release();
        m_input->Release();
        m_peer->Release();
        m_peer = nullptr;
        m_input = nullptr;
        m_allocator = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override {
        if (pin == nullptr) return E_POINTER;
        *pin = m_peer;
        if (m_peer == nullptr) return MakeFailure(0x80040209u);  // VFW_E_NOT_CONNECTED
        m_peer->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override {
        if (type == nullptr) return E_POINTER;
        if (m_peer == nullptr) return MakeFailure(0x80040209u);
        return CopyType(*type);
    }
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override {
        if (direction == nullptr) return E_POINTER;
        *direction = PINDIR_OUTPUT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryId(wchar_t** id) override {
        if (id == nullptr) return E_POINTER;
        *id = static_cast<wchar_t*>(CoTaskMemAlloc(sizeof(L"out")));
        // The size is in bytes and includes the terminator: four characters of two bytes make 8 on
        // Windows. The caller frees the block.
        if (*id == nullptr) return E_OUTOFMEMORY;
        std::memcpy(*id, L"out", sizeof(L"out"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    // These three calls are meant for input pins, and this pin only sends.
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    // The stream's type with a format block of the task allocator.
    HRESULT CopyType(AM_MEDIA_TYPE& type) {
        const DMO_MEDIA_TYPE& own = *m_stream.InputType();
        // This also copies the stream's own format pointer. The next line replaces it, so the
        // caller never frees the stream's block.
        type = own;
        type.pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(own.cbFormat));
        if (type.pbFormat == nullptr) return E_OUTOFMEMORY;
        std::memcpy(type.pbFormat, own.pbFormat, own.cbFormat);
        return S_OK;
    }

    void Start() {
        // Pause followed by Run must start only one thread. A thread that has pushed everything
        // stays joinable until Finish, so running again does not replay the packets; a start after
        // Finish begins with the first packet again.
        if (m_peer == nullptr || m_pushing.joinable()) return;
        // GetBuffer fails on an allocator that is not committed, so this comes before the thread
        // starts.
        m_allocator->Commit();
        m_pushing = std::thread([this] { Push(); });
    }
    void Finish() {
        // Push uses the allocator until it returns, so the join comes before the decommit. Both
        // Stop and the filter's destructor come here, and the second join is skipped.
        if (m_pushing.joinable()) m_pushing.join();
        if (m_allocator != nullptr) m_allocator->Decommit();
    }

private:
    std::size_t LargestPacket() const {
        // Starting at 1 keeps the buffer size above zero when there are no packets or only empty
        // ones.
        std::size_t largest = 1;
        for (const BehaviourPacket& packet : m_stream.packets) largest = std::max(largest, packet.bytes.size());
        return largest;
    }

    void Push() {
        // COM is initialised per thread, so the push thread needs its own call and the matching
        // CoUninitialize at its end.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        for (const BehaviourPacket& packet : m_stream.packets) {
            IMediaSample* sample = nullptr;
            if (FAILED(m_allocator->GetBuffer(&sample, nullptr, nullptr, 0))) break;
            BYTE* data = nullptr;
            sample->GetPointer(&data);
            std::memcpy(data, packet.bytes.data(), packet.bytes.size());
            // The buffer is sized for the largest packet, so the receiver must be told how much is
            // filled: 300 of 1200 bytes, for example.
            sample->SetActualDataLength(static_cast<LONG>(packet.bytes.size()));
            REFERENCE_TIME start = packet.time, end = packet.time + 1;
            // A time of -1 marks a packet without a time, and its sample gets none. Otherwise the
            // sample lasts one unit of 100 ns: 400000 gives 400000 to 400001.
            if (packet.time != -1) sample->SetTime(&start, &end);
            sample->SetSyncPoint(packet.keyFrame ? 1 : 0);
            const HRESULT delivered = m_input->Receive(sample);
            // Released before the result is looked at, so the buffer goes back to the allocator on
            // both paths.
            sample->Release();
            // S_FALSE is a success code by which the receiver asks for no more samples, so
            // anything but S_OK ends the loop.
            if (delivered != S_OK) break;
        }
        // Reached after an early break as well, so the receiver learns of the end in each case.
        m_peer->EndOfStream();
        CoUninitialize();
    }

    // Not counted: the filter contains the pin, and a counted reference would keep the filter
    // alive for good.
    SourceFilter& m_filter;
    BehaviourStream& m_stream;
    IPin* m_peer = nullptr;
    IMemInputPin* m_input = nullptr;
    IMemAllocator* m_allocator = nullptr;
    // Destroying a std::thread that is still joinable ends the process, so Finish must run before
    // the pin goes.
    std::thread m_pushing;
};

class SourceFilter final : public IBaseFilter {
public:
    // The filter is not fully built yet, which is fine because the pin's constructor only stores
    // the reference.
    explicit SourceFilter(BehaviourStream& stream) : m_pin(*this, stream) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IPersist && iid != IID_IMediaFilter && iid != IID_IBaseFilter)
            return E_NOINTERFACE;
        *object = static_cast<IBaseFilter*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local because no member may be read after the delete.
        const ULONG count = --m_references;
        if (count == 0) delete this;
        return count;
    }

    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Stop() override {
        // Joining first means the state turns to stopped only once no more samples can be sent.
        m_pin.Finish();
        m_state = State_Stopped;
        return S_OK;
    }
    // Samples flow from pausing on: a renderer finishes pausing only once it
    // holds one.
    HRESULT STDMETHODCALLTYPE Pause() override {
        m_state = State_Paused;
        m_pin.Start();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME) override {
        m_state = State_Running;
        m_pin.Start();
        return S_OK;
    }
    // The timeout goes unused, because each state change is complete when its call returns.
    HRESULT STDMETHODCALLTYPE GetState(DWORD, FILTER_STATE* state) override {
        if (state == nullptr) return E_POINTER;
        *state = m_state;
        return S_OK;
    }
    // No clock is kept: packets go out as fast as the receiver takes them.
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override {
        if (clock == nullptr) return E_POINTER;
        *clock = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    // The name is ignored, so each lookup gives the one pin, with a reference for the caller.
    HRESULT STDMETHODCALLTYPE FindPin(const wchar_t*, IPin** pin) override {
        if (pin == nullptr) return E_POINTER;
        *pin = &m_pin;
        m_pin.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override {
        if (info == nullptr) return E_POINTER;
        std::memset(info->achName, 0, sizeof(info->achName));
        std::memcpy(info->achName, L"packets", sizeof(L"packets"));
        info->pGraph = m_graph;
        // The graph in FILTER_INFO carries a reference that the caller releases, although the
        // filter itself holds none.
        if (m_graph != nullptr) m_graph->AddRef();
        return S_OK;
    }
    // The graph holds the filter; the filter does not hold the graph.
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, const wchar_t*) override {
        m_graph = graph;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(wchar_t**) override { return E_NOTIMPL; }

    IPin* Pin() { return &m_pin; }

private:
    // Private, so the filter can end only through Release. The thread is joined while the pin's
    // members still exist.
    ~SourceFilter() { m_pin.Finish(); }

    // The first reference is that of the caller of CreatePacketSource.
    std::atomic<ULONG> m_references{1};
    SourcePin m_pin;
    FILTER_STATE m_state = State_Stopped;
    IFilterGraph* m_graph = nullptr;
};

ULONG SourcePin::AddRef() { return m_filter.AddRef(); }
ULONG SourcePin::Release() { return m_filter.Release(); }

HRESULT SourcePin::QueryPinInfo(PIN_INFO* info) {
    if (info == nullptr) return E_POINTER;
    info->pFilter = &m_filter;
    // The filter in PIN_INFO is handed out with a reference for the caller to release.
    m_filter.AddRef();
    info->dir = PINDIR_OUTPUT;
    std::memset(info->achName, 0, sizeof(info->achName));
    std::memcpy(info->achName, L"out", sizeof(L"out"));
    return S_OK;
}

// Enumerators of one item: the pin, or the stream's type.
template <typename Enumerator, typename Item>
class OneItem final : public ComObject<Enumerator> {
public:
    using Produce = HRESULT (*)(SourcePin&, Item*);
    // The reference taken through the pin counts for the filter, so pin and filter outlive the
    // enumerator.
    OneItem(SourcePin& pin, Produce produce, ULONG position = 0) : m_pin(pin), m_produce(produce), m_position(position) {
        m_pin.AddRef();
    }
    ~OneItem() override { m_pin.Release(); }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* items, ULONG* fetched) override {
        if (items == nullptr) return E_POINTER;
        ULONG given = 0;
        // The position is 0 before the item and 1 after it. Next(3) from 0 gives one item and
        // S_FALSE; Next(1) gives S_OK, and after that S_FALSE with none. A failed produce leaves
        // the position at 0, so a later call can try again.
        if (count > 0 && m_position == 0 && SUCCEEDED(m_produce(m_pin, &items[0]))) {
            given = 1;
            m_position = 1;
        }
        if (fetched != nullptr) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        // Skip(1) from 0 lands on 1 with S_OK; Skip(2) also stops at 1 but answers S_FALSE.
        const bool enough = m_position + count <= 1;
        m_position = enough ? m_position + count : 1;
        return enough ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        m_position = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(Enumerator** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = new OneItem(m_pin, m_produce, m_position);
        return S_OK;
    }

private:
    SourcePin& m_pin;
    Produce m_produce;
    ULONG m_position;
};

HRESULT ProducePin(SourcePin& pin, IPin** item) {
    pin.AddRef();
    *item = &pin;
    return S_OK;
}

// The caller frees both the format block and the structure. If the block cannot be allocated, the
// structure is freed here and no item is set.
HRESULT ProduceType(SourcePin& pin, AM_MEDIA_TYPE** item) {
    auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
    if (type == nullptr) return E_OUTOFMEMORY;
    const HRESULT result = pin.CopyType(*type);
    if (FAILED(result)) {
        CoTaskMemFree(type);
        return result;
    }
    *item = type;
    return S_OK;
}

HRESULT SourcePin::EnumMediaTypes(IEnumMediaTypes** types) {
    if (types == nullptr) return E_POINTER;
    *types = new OneItem<IEnumMediaTypes, AM_MEDIA_TYPE*>(*this, ProduceType);
    return S_OK;
}

HRESULT SourceFilter::EnumPins(IEnumPins** pins) {
    if (pins == nullptr) return E_POINTER;
    *pins = new OneItem<IEnumPins, IPin*>(m_pin, ProducePin);
    return S_OK;
}

}  // namespace

IBaseFilter* CreatePacketSource(BehaviourStream& stream) { return new SourceFilter(stream); }

IPin* OutputPinOf(IBaseFilter* filter) {
    IPin* pin = nullptr;
    filter->FindPin(L"out", &pin);
    return pin;
}
