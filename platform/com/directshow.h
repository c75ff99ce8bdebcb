// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The DirectShow interfaces a program needs to run decoder objects in a
// filter graph behind the system's DMO Wrapper filter: filters, pins,
// samples and their allocator, the graph's control and events, the wrapper
// itself and the sample grabber. Written from the published interface
// documentation; method order is the published slot order. Windows only.
#pragma once

#include "com_base.h"
#include "media_object.h"

// The same layout as DMO_MEDIA_TYPE.
using AM_MEDIA_TYPE = DMO_MEDIA_TYPE;

// The numeric values are part of the binary contract: a pin implemented elsewhere writes them
// through QueryDirection and PIN_INFO, so they must not be renumbered.
enum PIN_DIRECTION { PINDIR_INPUT = 0, PINDIR_OUTPUT = 1 };
enum FILTER_STATE { State_Stopped = 0, State_Paused = 1, State_Running = 2 };

// These names are needed before their definitions because the records and interfaces below refer
// to one another. IReferenceClock is never defined in this header, so a clock can be passed along
// or be null, but not called.
struct IBaseFilter;
struct IFilterGraph;
struct IReferenceClock;
struct IEnumPins;
struct IEnumMediaTypes;

// Filled by IPin::QueryPinInfo. A non-null pFilter arrives with a reference that the caller must
// release, or the filter outlives its graph.
struct PIN_INFO {
    IBaseFilter* pFilter;
    PIN_DIRECTION dir;
    wchar_t achName[128];
};

struct FILTER_INFO {
    wchar_t achName[128];
    // Null while the filter is in no graph; otherwise it carries a reference for the caller to
    // release, as PIN_INFO::pFilter does.
    IFilterGraph* pGraph;
};

// Counts and sizes an allocator is asked for and then reports. cbBuffer leaves out the prefix:
// with cbBuffer 1000 and cbPrefix 16, a sample still offers 1000 bytes, and the 16 lie in front of
// its pointer.
struct ALLOCATOR_PROPERTIES {
    LONG cBuffers;
    LONG cbBuffer;
    LONG cbAlign;
    LONG cbPrefix;
};

// An input pin may answer GetAllocator with this when it has no allocator of its own to offer; the
// connecting side then supplies one. As a signed HRESULT it is -2147220982, so FAILED holds.
inline constexpr HRESULT VFW_E_NO_ALLOCATOR = MakeFailure(0x8004020Au);
// An event code, to be compared with what GetEvent or WaitForCompletion stores in its LONG. It is
// not an HRESULT, although its value equals S_FALSE.
inline constexpr LONG EC_COMPLETE = 0x01;

struct IPersist : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) = 0;

protected:
    ~IPersist() = default;
};

// The order here is Stop, Pause, Run, while IMediaControl has Run, Pause, Stop. Calls go by slot
// position, so making the two look alike would call the wrong method.
struct IMediaFilter : IPersist {
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
    // start is the clock time at which stream time zero falls. With start 50,000,000, a sample
    // stamped 10,000,000 is due when the clock reads 60,000,000.
    virtual HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) = 0;
    // A state change still under way can be reported with a success code other than S_OK, so
    // SUCCEEDED alone does not prove that the state was reached.
    virtual HRESULT STDMETHODCALLTYPE GetState(DWORD timeoutMs, FILTER_STATE* state) = 0;
    // A null clock is valid and makes the filters run without pacing, as fast as data flows.
    virtual HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) = 0;

protected:
    ~IMediaFilter() = default;
};

struct IPin : IUnknown {
    // Called on the output pin, which in turn offers itself to the other pin through
    // ReceiveConnection. Each side keeps its own record of the connection, so Disconnect has to be
    // called on both pins.
    virtual HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE Disconnect() = 0;
    virtual HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) = 0;
    // Fills the caller's record with a copy. The record stays the caller's, but its format block
    // must be freed with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) = 0;
    // The string comes from CoTaskMemAlloc and is the caller's to free.
    virtual HRESULT STDMETHODCALLTYPE QueryId(wchar_t** id) = 0;
    // A refusal may be S_FALSE, which SUCCEEDED lets through; compare the result with S_OK.
    virtual HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE EndOfStream() = 0;
    // Opens a flush that EndFlush must close. In between the pin refuses samples, which lets a
    // blocked streaming thread come back before data flows again.
    virtual HRESULT STDMETHODCALLTYPE BeginFlush() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndFlush() = 0;
    virtual HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) = 0;

protected:
    ~IPin() = default;
};

struct IEnumPins : IUnknown {
    // S_FALSE means fewer pins than asked for: with count 4 and 3 pins left, fetched becomes 3.
    // Each pin handed out carries a reference to release.
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IPin** pins, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumPins** copy) = 0;

protected:
    ~IEnumPins() = default;
};

// Hands out types allocated with CoTaskMemAlloc, format blocks too.
struct IEnumMediaTypes : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** copy) = 0;

protected:
    ~IEnumMediaTypes() = default;
};

// Its own methods start at slot 10: three from IUnknown, one from IPersist and six from
// IMediaFilter come first. Adding a method to a base would shift them all.
struct IBaseFilter : IMediaFilter {
    virtual HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindPin(const wchar_t* id, IPin** pin) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) = 0;
    // Meant for the graph to call from AddFilter and RemoveFilter, with a null graph on removal. A
    // filter keeps the graph pointer without a reference, since the graph already holds the filter
    // and a cycle would free neither.
    virtual HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, const wchar_t* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryVendorInfo(wchar_t** info) = 0;

protected:
    ~IBaseFilter() = default;
};

// GetSize is the buffer's capacity and GetActualDataLength the valid part; a reader must stop at
// the latter.
struct IMediaSample : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetPointer(BYTE** buffer) = 0;
    virtual LONG STDMETHODCALLTYPE GetSize() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;
    // This and the other Is methods answer S_OK for yes and S_FALSE for no. S_OK is 0, so using
    // the result as a condition inverts its meaning.
    virtual HRESULT STDMETHODCALLTYPE IsSyncPoint() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSyncPoint(BOOL syncPoint) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsPreroll() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPreroll(BOOL preroll) = 0;
    virtual LONG STDMETHODCALLTYPE GetActualDataLength() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetActualDataLength(LONG length) = 0;
    // Yields S_FALSE and a null type when the format is unchanged. Otherwise the caller owns the
    // type and must free both its format block and the record.
    virtual HRESULT STDMETHODCALLTYPE GetMediaType(AM_MEDIA_TYPE** type) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMediaType(AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsDiscontinuity() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDiscontinuity(BOOL discontinuity) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMediaTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMediaTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;

protected:
    ~IMediaSample() = default;
};

// Properties are set while decommitted, Commit then makes the buffers available, and only after
// that can GetBuffer succeed.
struct IMemAllocator : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProperties(ALLOCATOR_PROPERTIES* properties) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit() = 0;
    virtual HRESULT STDMETHODCALLTYPE Decommit() = 0;
    // Waits when all buffers are in use, until a sample is released or Decommit is called. Holding
    // on to samples can therefore stall the stream.
    virtual HRESULT STDMETHODCALLTYPE GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* end,
                                                DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseBuffer(IMediaSample* sample) = 0;

protected:
    ~IMemAllocator() = default;
};

struct IMemInputPin : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetAllocator(IMemAllocator** allocator) = 0;
    virtual HRESULT STDMETHODCALLTYPE NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) = 0;
    virtual HRESULT STDMETHODCALLTYPE Receive(IMediaSample* sample) = 0;
    // processed tells how many samples were taken, which matters when the call stops early: 2 of 5
    // means the third was not accepted.
    virtual HRESULT STDMETHODCALLTYPE ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReceiveCanBlock() = 0;

protected:
    ~IMemInputPin() = default;
};

struct IEnumFilters;

struct IFilterGraph : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddFilter(IBaseFilter* filter, const wchar_t* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFilter(IBaseFilter* filter) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumFilters(IEnumFilters** filters) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFilterByName(const wchar_t* name, IBaseFilter** filter) = 0;
    // Joins exactly these two pins and inserts no converting filter between them, so a format
    // mismatch shows up as a failure.
    virtual HRESULT STDMETHODCALLTYPE ConnectDirect(IPin* output, IPin* input, const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reconnect(IPin* pin) = 0;
    virtual HRESULT STDMETHODCALLTYPE Disconnect(IPin* pin) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDefaultSyncSource() = 0;

protected:
    ~IFilterGraph() = default;
};

// IMediaControl and IMediaEvent derive from IDispatch; its four methods are
// only placeholders here.
struct IDispatchSlots : IUnknown {
    // The placeholders keep the derived interfaces' methods in place: IMediaControl::Run lands in
    // slot 7, after three IUnknown methods and these four.
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(void*, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(void*, void*, void*, void*, void*) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(void*, void*, void*, void*, void*, void*, void*, void*) = 0;

protected:
    ~IDispatchSlots() = default;
};

struct IMediaControl : IDispatchSlots {
    virtual HRESULT STDMETHODCALLTYPE Run() = 0;
    virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetState(LONG timeoutMs, FILTER_STATE* state) = 0;

protected:
    ~IMediaControl() = default;
};

struct IMediaEvent : IDispatchSlots {
    virtual HRESULT STDMETHODCALLTYPE GetEventHandle(void** event) = 0;
    // The two event parameters are pointer-sized integers whose meaning depends on the code; void*
    // only gives them the right width.
    virtual HRESULT STDMETHODCALLTYPE GetEvent(LONG* code, void** first, void** second, LONG timeoutMs) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForCompletion(LONG timeoutMs, LONG* code) = 0;

protected:
    ~IMediaEvent() = default;
};

struct IDMOWrapperFilter : IUnknown {
    // Tells the wrapper which media object to host, so it has to succeed before the filter's pins
    // are used.
    virtual HRESULT STDMETHODCALLTYPE Init(REFCLSID classId, REFCLSID category) = 0;

protected:
    ~IDMOWrapperFilter() = default;
};

struct ISampleGrabberCB : IUnknown {
    // time is in seconds, unlike the 100-ns REFERENCE_TIME values elsewhere: 25,000,000 units
    // correspond to 2.5.
    virtual HRESULT STDMETHODCALLTYPE SampleCB(double time, IMediaSample* sample) = 0;
    virtual HRESULT STDMETHODCALLTYPE BufferCB(double time, BYTE* buffer, LONG length) = 0;

protected:
    ~ISampleGrabberCB() = default;
};

struct ISampleGrabber : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetOneShot(BOOL oneShot) = 0;
    // Restricts what the grabber's input accepts, so it takes effect only if set before the pins
    // are connected.
    virtual HRESULT STDMETHODCALLTYPE SetMediaType(const AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConnectedMediaType(AM_MEDIA_TYPE* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBufferSamples(BOOL buffer) = 0;
    // Needs SetBufferSamples turned on beforehand. A null buffer asks for the size alone, and size
    // counts bytes despite the LONG pointer: 1000 bytes fill 250 elements.
    virtual HRESULT STDMETHODCALLTYPE GetCurrentBuffer(LONG* size, LONG* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentSample(IMediaSample** sample) = 0;
    // whichMethod 0 selects SampleCB and 1 selects BufferCB; just the selected one is called.
    virtual HRESULT STDMETHODCALLTYPE SetCallback(ISampleGrabberCB* callback, LONG whichMethod) = 0;

protected:
    ~ISampleGrabber() = default;
};

// The interface ids of DirectShow's core share one pattern.
constexpr IID MakeQuartzIid(std::uint32_t data1) {
    // Only Data1 differs within this family; an id with any other differing field has to be
    // written out in full, as IID_IEnumMediaTypes is.
    return {data1, 0x0AD4, 0x11CE, {0xB0, 0x3A, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
}

inline constexpr IID IID_IPersist = {0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPin = MakeQuartzIid(0x56A86891);
inline constexpr IID IID_IEnumPins = MakeQuartzIid(0x56A86892);
inline constexpr IID IID_IBaseFilter = MakeQuartzIid(0x56A86895);
inline constexpr IID IID_IMediaFilter = MakeQuartzIid(0x56A86899);
inline constexpr IID IID_IMediaSample = MakeQuartzIid(0x56A8689A);
inline constexpr IID IID_IMemAllocator = MakeQuartzIid(0x56A8689C);
inline constexpr IID IID_IMemInputPin = MakeQuartzIid(0x56A8689D);
inline constexpr IID IID_IFilterGraph = MakeQuartzIid(0x56A8689F);
inline constexpr IID IID_IMediaControl = MakeQuartzIid(0x56A868B1);
inline constexpr IID IID_IMediaEvent = MakeQuartzIid(0x56A868B6);
inline constexpr IID IID_IEnumMediaTypes = {0x89C31040, 0x846B, 0x11CE, {0x97, 0xD3, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
inline constexpr IID IID_IDMOWrapperFilter = {0x52D6F586, 0x9F0F, 0x4824, {0x8F, 0xC8, 0xE3, 0x2C, 0xA0, 0x49, 0x30, 0xC2}};
inline constexpr IID IID_ISampleGrabber = {0x6B652FFF, 0x11FE, 0x4FCE, {0x92, 0xAD, 0x02, 0x66, 0xB5, 0xD7, 0xC7, 0x8F}};
inline constexpr IID IID_ISampleGrabberCB = {0x0579154A, 0x2B53, 0x4994, {0xB0, 0xD0, 0xE7, 0x73, 0x14, 0x8E, 0xFF, 0x85}};

// Ends in the same six bytes as the MakeQuartzIid ids but differs before them, so that helper
// cannot produce it.
inline constexpr CLSID CLSID_FilterGraph = {0xE436EBB3, 0x524F, 0x11CE, {0x9F, 0x53, 0x00, 0x20, 0xAF, 0x0B, 0xA7, 0x70}};
inline constexpr CLSID CLSID_MemoryAllocator = {0x1E651CC0, 0xB199, 0x11D0, {0x82, 0x12, 0x00, 0xC0, 0x4F, 0xC3, 0x2C, 0x45}};
inline constexpr CLSID CLSID_DMOWrapperFilter = {0x94297043, 0xBD82, 0x4DFD, {0xB0, 0xDE, 0x81, 0x77, 0x73, 0x9C, 0x6D, 0x20}};
inline constexpr CLSID CLSID_SampleGrabber = {0xC1F400A0, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
inline constexpr CLSID CLSID_NullRenderer = {0xC1F400A4, 0x3F08, 0x11D3, {0x9F, 0x0B, 0x00, 0x60, 0x08, 0x03, 0x9E, 0x37}};
