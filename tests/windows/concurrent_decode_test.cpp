// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Decoders on many threads at once through qelWMSDK.dll, the COM runtime and
// qelDecoders.dll: 16 decoders of 7 codecs, all open before any decodes, on 8
// threads, each delivering exactly what its stream gives decoded alone. And
// threads making and releasing decoder objects while another asks
// DllCanUnloadNow, which must never answer S_OK while one of them lives.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "platform/com/com_api.h"
#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_object.h"
#include "tests/support/paired_decoders.h"
#include "tests/windows/avi_stream.h"
#include "tests/windows/fixture_files.h"
#include "tests/windows/loaded_plugin.h"
#include "tests/windows/plugin_module.h"
#include "tools/qel-decode/host_loop.h"

namespace {

// Checks decoding and object lifetime under contention. In the first test each file of kStreams is
// read into an AviStream and paired with its descriptor; a SteppedDecoder feeds the packets
// through the host loop and keeps a Copy of each output, and the lists from the threaded runs are
// compared with a later run of each stream alone. The second test uses none of that: its threads
// create and release COM objects while the main thread polls the server's export. The two share
// only kThreads.
constexpr std::size_t kThreads = 8;

struct ThreadStream {
    const char* file;  // made by run_under_wine.sh
    char code[5];      // the catalogue code the host picks
};

const ThreadStream kStreams[] = {
    {"threads-wmv1.avi", "wmv1"}, {"threads-mp42.avi", "mp42"}, {"threads-mp43.avi", "mp43"},
    {"threads-mp4s.avi", "mp4s"}, {"threads-m4s2.avi", "m4s2"}, {"wmv2.avi", "wmv2"},
    {"threads-wma2-mono.avi", "wma2"}, {"wma2.avi", "wma2"},
};

using Output = std::vector<std::uint8_t>;  // the planes or the PCM, then the time

// Flattens one output into bytes the test owns, so that it can be kept after the callback and two
// outputs compared as plain vectors. Planes are copied by stride rather than width, so padding
// bytes are compared as well.
Output Copy(const OutputInfo& output) {
    Output copy;
    std::int64_t time = 0;
    if (output.video.kind == kStreamKindVideo) {
        const VideoOutputInfo& video = output.video;
        // The height may be negative; only its size counts for the number of rows.
        const std::size_t rows = static_cast<std::size_t>(std::abs(video.height));
        const std::size_t luma = static_cast<std::size_t>(video.strideY) * rows;
        // Chroma has half the rows, rounded up: 5 luma rows give (5 + 1) / 2 = 3. The one size is
        // used for both U and V.
        const std::size_t chroma = static_cast<std::size_t>(video.strideU) * ((rows + 1) / 2);
        copy.assign(video.planeY, video.planeY + luma);
        copy.insert(copy.end(), video.planeU, video.planeU + chroma);
        copy.insert(copy.end(), video.planeV, video.planeV + chroma);
        time = video.timestamp;
    } else {
        copy.assign(output.audio.pcm, output.audio.pcm + output.audio.pcmLength);
        time = output.audio.timestamp;
    }
    // The time goes in as its 8 raw bytes, so the right picture with the wrong timestamp still
    // compares unequal.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&time);
    copy.insert(copy.end(), bytes, bytes + sizeof(time));
    return copy;
}

// One decoder driven packet by packet by the host loop.
class SteppedDecoder {
public:
    // Opens the decoder on a copy of the stream's header, since the fourcc is replaced by the
    // descriptor's own. Both arguments are kept by reference and must outlive this object. A
    // refused open leaves a null handle, which IsOpen reports.
    SteppedDecoder(const DecoderInfo& info, const AviStream& avi) : m_info(info), m_avi(avi) {
        StreamInfo stream = avi.stream;
        stream.fourcc = info.fourcc;
        ExtraInfo extra{};
        extra.data = avi.codecPrivate.data();
        extra.size = static_cast<std::int32_t>(avi.codecPrivate.size());
        m_handle = info.pfnCreate(&stream, &extra);
    }
    // Also runs with a null handle after a failed open; the entry point takes null without effect,
    // as descriptor_export_test.cpp checks.
    ~SteppedDecoder() { m_info.pfnDestroy(m_handle); }
    // A copy would share the handle and destroy it twice.
    SteppedDecoder(const SteppedDecoder&) = delete;
    SteppedDecoder& operator=(const SteppedDecoder&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    // False once every packet has been offered.
    bool Step() {
        if (!IsOpen() || m_next == m_avi.packets.size()) return false;
        // m_next moves on before the decode, so a packet that fails is not offered again.
        const AviPacket& packet = m_avi.packets[m_next++];
        PacketInfo host{};
        host.timestamp = packet.timestamp;
        host.buffer = packet.bytes.data();
        host.length = static_cast<std::int32_t>(packet.bytes.size());
        EntryPointCalls calls(m_info, m_handle, [this](const OutputInfo& output) { m_outputs.push_back(Copy(output)); });
        // A failed packet is only counted. Step still answers true, so the packets after it are
        // decoded too.
        if (!DecodePacket(calls, host)) ++m_dropped;
        return true;
    }
    const std::vector<Output>& Outputs() const { return m_outputs; }
    int Dropped() const { return m_dropped; }

private:

    const DecoderInfo& m_info;
    const AviStream& m_avi;
    DecoderHandle m_handle = nullptr;
    std::size_t m_next = 0;
    int m_dropped = 0;
    std::vector<Output> m_outputs;
};

TEST(ConcurrentDecodeTest, SixteenDecodersOnEightThreadsDeliverWhatEachDeliversAlone) {
    std::vector<AviStream> streams;
    std::vector<const DecoderInfo*> infos;
    for (const ThreadStream& stream : kStreams) {
        std::optional<AviStream> avi = ReadAviStream(FixturePath(stream.file));
        ASSERT_TRUE(avi) << "no " << stream.file << " (run_under_wine.sh makes it)";
        streams.push_back(std::move(*avi));
        infos.push_back(DescriptorFor(stream.code));
        ASSERT_NE(infos.back(), nullptr) << stream.code;
    }
    // Thread t decodes streams t and t + 1, alternating packet by packet: every
    // stream is decoded by two threads at once.
    const auto streamOf = [&](std::size_t decoder) { return (decoder / 2 + decoder % 2) % streams.size(); };
    // streams and infos must be complete by now: every decoder keeps a reference into streams, and
    // a later push_back could move its elements.
    const auto runs = DecodeInPairsOnThreads<SteppedDecoder>(kThreads, [&](std::size_t decoder) {
        // Decoders 6 and 7 get streams 3 + 0 = 3 and 3 + 1 = 4; decoder 15 gets (7 + 1) % 8 = 0,
        // so the last thread wraps round to the first stream.
        const std::size_t s = streamOf(decoder);
        return std::make_unique<SteppedDecoder>(*infos[s], streams[s]);
    });

    std::vector<std::vector<Output>> alone;
    for (std::size_t s = 0; s < streams.size(); ++s) {
        SteppedDecoder decoder(*infos[s], streams[s]);
        ASSERT_TRUE(decoder.IsOpen()) << kStreams[s].file;
        while (decoder.Step()) {
        }
        // Without this, a stream that decodes to nothing would match its threaded runs and prove
        // nothing.
        ASSERT_FALSE(decoder.Outputs().empty()) << kStreams[s].file << " gives nothing even alone";
        alone.push_back(decoder.Outputs());
    }
    for (std::size_t d = 0; d < runs.size(); ++d) {
        SCOPED_TRACE(kStreams[streamOf(d)].file);
        ExpectAsAlone(runs[d], alone[streamOf(d)]);
    }
}

using GetClassObjectEntry = HRESULT(WINAPI*)(REFCLSID classId, REFIID iid, void** object);
using CanUnloadNowEntry = HRESULT(WINAPI*)();

TEST(ConcurrentDecodeTest, CanUnloadNowNeverAnswersYesWhileObjectsLive) {
    const char* path = std::getenv("QEL_DECODERS_PATH");
    ASSERT_NE(path, nullptr) << "QEL_DECODERS_PATH names qelDecoders.dll";
    PluginModule server(path);
    ASSERT_TRUE(server.loaded()) << server.error();
    const auto getClassObject = reinterpret_cast<GetClassObjectEntry>(server.ExportNamed("DllGetClassObject"));
    const auto canUnloadNow = reinterpret_cast<CanUnloadNowEntry>(server.ExportNamed("DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject != nullptr && canUnloadNow != nullptr);
    ASSERT_EQ(canUnloadNow(), S_OK) << "something of an earlier test is still alive";

    // One object lives through the whole run; the others come and go.
    IMediaObject* kept = nullptr;
    // Made through the COM runtime but counted by the export fetched above, so the runtime must
    // serve the very module that QEL_DECODERS_PATH names.
    ASSERT_EQ(CoCreateInstance(CLSID_WmvDecoderObject, nullptr, CLSCTX_INPROC_SERVER, IID_IMediaObject,
                               reinterpret_cast<void**>(&kept)),
              S_OK);
    const CLSID classes[] = {CLSID_WmvDecoderObject, CLSID_WmaDecoderObject, CLSID_MsMpeg43DecoderObject,
                             CLSID_Mpeg4sDecoderObject};
    constexpr int kRounds = 400;
    // working starts at the full thread count rather than being raised by each thread, so the
    // polling loop cannot end before slow threads have started.
    std::atomic<int> working{static_cast<int>(kThreads)}, failures{0}, saidYes{0};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            for (int round = 0; round < kRounds; ++round) {
                // Shifting by t makes both ways of creation meet all four classes: thread 0 takes
                // classes 0 and 2 through the runtime and 1 and 3 through the class object, thread
                // 1 the other way round.
                const CLSID& classId = classes[(t + static_cast<std::size_t>(round)) % std::size(classes)];
                IMediaObject* object = nullptr;
                // Half through the COM runtime, half through the export and a class object.
                if (round % 2 == 0) {
                    if (CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IMediaObject,
                                         reinterpret_cast<void**>(&object)) != S_OK)
                        ++failures;
                } else {
                    IClassFactory* factory = nullptr;
                    if (getClassObject(classId, IID_IClassFactory, reinterpret_cast<void**>(&factory)) != S_OK) {
                        ++failures;
                        // There is no factory to lock or release here, and the round has made no
                        // object.
                        continue;
                    }
                    // The lock is taken and dropped around each creation so that the server's lock
                    // count changes under contention along with its object count.
                    factory->LockServer(1);
                    if (factory->CreateInstance(nullptr, IID_IMediaObject, reinterpret_cast<void**>(&object)) != S_OK)
                        ++failures;
                    factory->LockServer(0);
                    factory->Release();
                }
                if (object != nullptr) object->Release();
            }
            // Counted down after the thread's last Release; from then on it makes no more calls
            // into the server.
            --working;
            CoUninitialize();
        });
    }
    int asked = 0;
    // Polls without a pause, to catch as many moments between a creation and a release as it can.
    while (working > 0) {
        if (canUnloadNow() == S_OK) ++saidYes;
        ++asked;
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(saidYes, 0) << "of " << asked << " answers while a decoder object lived";
    // Fails the test if the threads finished before the first question, when saidYes would be 0
    // for want of any answer.
    EXPECT_GT(asked, 0);
    // The threads are joined, so kept alone holds the server; a count that had drifted down would
    // show here as S_OK, one that had drifted up after the release below.
    EXPECT_EQ(canUnloadNow(), S_FALSE) << "the kept object";
    kept->Release();
    EXPECT_EQ(canUnloadNow(), S_OK) << "every object and lock is gone";
}

}  // namespace
