// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Which input and output types the decoder objects take and refuse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/com/decoder_class_ids.h"
#include "platform/com/media_types.h"
#include "tests/platform/case_name.h"
#include "tests/support/decoder_object_harness.h"

namespace {

// The one place that lists the classes for the registration test; a class left out here is not
// checked for being creatable.
const CLSID kAllClasses[] = {CLSID_MsMpeg4DecoderObject, CLSID_MsMpeg43DecoderObject,   CLSID_Mpeg4sDecoderObject,
                             CLSID_WmvDecoderObject,     CLSID_WmaDecoderObject,        CLSID_ScreenDecoderObject,
                             CLSID_SpeechDecoderObject,  CLSID_WmvAdvancedDecoderObject};

// WMA 2 codec-private bytes as encoders write them; WMA 1 has 4.
const std::vector<std::uint8_t> kWma2Private = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};

TEST(DecoderObjectClasses, EveryCatalogueClassIsRegistered) {
    for (const CLSID& classId : kAllClasses) {
        DecoderObject object(classId);
        ASSERT_EQ(object.Created(), S_OK);
        IUnknown* unknown = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
        // COM identifies an object by its IUnknown pointer, so asking for IUnknown must give back
        // the same object and not a wrapper around it.
        EXPECT_EQ(unknown, static_cast<IUnknown*>(object.Get()));
        // QueryInterface added a reference for the caller, which has to be given back, or the
        // object would outlive its DecoderObject.
        unknown->Release();
        // Starts out non-null, pointing at itself, so that the check below can see that a refused
        // QueryInterface cleared it. Starting from null would prove nothing.
        void* none = &none;
        EXPECT_EQ(object->QueryInterface(IID_IMediaBuffer, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
    }
}

struct InputCase {
    const char* name;
    CLSID classId;
    // A function, not a finished type, so each test builds its own block when it runs and no case
    // can see the changes of another.
    std::function<MediaType()> type;
    HRESULT expected;
};

// The array of 5 takes a literal of exactly four characters and its terminating zero, so a code of
// another length does not compile. No codec-private bytes are given.
MediaType Video(const char (&code)[5]) { return VideoInputType(MakeFourCC(code), 176, 144, {}); }
// The private bytes default to the WMA 2 ones even for other tags. Cases about a missing or cut
// block pass {} to get the bare header.
MediaType Audio(std::uint16_t tag, const std::vector<std::uint8_t>& codecPrivate = kWma2Private) {
    return AudioInputType(tag, 44100, 2, 2048, 16000, codecPrivate);
}
// A type changed after it was built the usual way.
template <typename Header>
MediaType Changed(MediaType type, std::function<void(DMO_MEDIA_TYPE&, Header&)> change) {
    // The cast is not checked: Header has to be the structure the block really holds,
    // VIDEOINFOHEADER for a type from Video and WAVEFORMATEX for one from Audio. The type is a
    // copy, so the change stays within the case.
    change(type.Type(), *reinterpret_cast<Header*>(type.Format().data()));
    return type;
}
MediaType Shortened(MediaType type, std::size_t bytes) {
    // Cuts the end of the block but leaves the header's own length fields alone, so a header can
    // go on claiming bytes that are gone. The count must not exceed the block's size, as the
    // subtraction is unsigned.
    type.Format().resize(type.Format().size() - bytes);
    return type;
}

// Each refusal case departs from an acceptable type in one respect, so the refusal can be put down
// to it. The limits are tested just below the edge: biSize 39 against the 40 bytes of a
// BITMAPINFOHEADER, or one byte cut from a block. Cutting 18 bytes removes a bare WAVEFORMATEX
// entirely. Codes are compared with their case, so wmv1 is not WMV1.
const InputCase kInputCases[] = {
    // Inputs the catalogue routes to the class, on decoders that open without codec-private bytes.
    {"Mpg4OnMsMpeg4", CLSID_MsMpeg4DecoderObject, [] { return Video("MPG4"); }, S_OK},
    {"Mp42OnMsMpeg4", CLSID_MsMpeg4DecoderObject, [] { return Video("MP42"); }, S_OK},
    {"Mp43OnMsMpeg43", CLSID_MsMpeg43DecoderObject, [] { return Video("MP43"); }, S_OK},
    {"Mp4sOnMpeg4s", CLSID_Mpeg4sDecoderObject, [] { return Video("MP4S"); }, S_OK},
    {"M4s2OnMpeg4s", CLSID_Mpeg4sDecoderObject, [] { return Video("M4S2"); }, S_OK},
    {"Wmv1OnWmv", CLSID_WmvDecoderObject, [] { return Video("WMV1"); }, S_OK},
    {"Wma2OnWma", CLSID_WmaDecoderObject, [] { return Audio(0x0161); }, S_OK},
    {"Wma1OnWma", CLSID_WmaDecoderObject,
     [] {
         return Audio(0x0161, {0, 0, 1, 0});
     },
     S_OK},
    // Codes of another class, or of none.
    {"Mp43OnMsMpeg4", CLSID_MsMpeg4DecoderObject, [] { return Video("MP43"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Mp42OnMsMpeg43", CLSID_MsMpeg43DecoderObject, [] { return Video("MP42"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Wmv1OnMpeg4s", CLSID_Mpeg4sDecoderObject, [] { return Video("WMV1"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Mp4sOnWmv", CLSID_WmvDecoderObject, [] { return Video("MP4S"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"WmvaOnMsMpeg43", CLSID_MsMpeg43DecoderObject, [] { return Video("WMVA"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Wvc1OnWmvAdvanced", CLSID_WmvAdvancedDecoderObject, [] { return Video("WVC1"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"Mss2OnWmv", CLSID_WmvDecoderObject, [] { return Video("MSS2"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"LowerCaseWmv1", CLSID_WmvDecoderObject, [] { return Video("wmv1"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"H264OnWmv", CLSID_WmvDecoderObject, [] { return Video("H264"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"VoiceOnWma", CLSID_WmaDecoderObject, [] { return Audio(0x000A); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"WmaOnSpeech", CLSID_SpeechDecoderObject, [] { return Audio(0x0161); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"SpeechV2WithoutDecoder", CLSID_SpeechDecoderObject, [] { return Audio(0x000B); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"VideoOnWma", CLSID_WmaDecoderObject, [] { return Video("WMV1"); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioOnWmv", CLSID_WmvDecoderObject, [] { return Audio(0x0161); }, DMO_E_TYPE_NOT_ACCEPTED},
    // Malformed blocks: never read past cbFormat.
    {"VideoBlockShort", CLSID_WmvDecoderObject, [] { return Shortened(Video("WMV1"), 1); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"VideoPrivateBeyondBlock", CLSID_WmvDecoderObject,
     [] {
         // The header was written for four private bytes and still counts them, but the block now
         // ends after the third. Believing the header would read one byte past the end.
         return Shortened(VideoInputType(MakeFourCC("WMV2"), 176, 144, {1, 2, 3, 4}), 1);
     },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"VideoBitmapHeaderShort", CLSID_WmvDecoderObject,
     [] { return Changed<VIDEOINFOHEADER>(Video("WMV1"), [](auto&, auto& h) { h.bmiHeader.biSize = 39; }); },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"VideoZeroWidth", CLSID_WmvDecoderObject,
     [] { return Changed<VIDEOINFOHEADER>(Video("WMV1"), [](auto&, auto& h) { h.bmiHeader.biWidth = 0; }); },
     DMO_E_TYPE_NOT_ACCEPTED},
    // A top-down picture decodes the same.
    {"VideoNegativeHeight", CLSID_WmvDecoderObject,
     [] { return Changed<VIDEOINFOHEADER>(Video("WMV1"), [](auto&, auto& h) { h.bmiHeader.biHeight = -144; }); },
     S_OK},
    {"VideoWrongFormatType", CLSID_WmvDecoderObject,
     [] { return Changed<VIDEOINFOHEADER>(Video("WMV1"), [](auto& t, auto&) { t.formattype = FORMAT_WaveFormatEx; }); },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioBlockShort", CLSID_WmaDecoderObject, [] { return Shortened(Audio(0x0161, {}), 1); },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioPrivateBeyondBlock", CLSID_WmaDecoderObject, [] { return Shortened(Audio(0x0161), 1); },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioNoChannels", CLSID_WmaDecoderObject,
     [] { return Changed<WAVEFORMATEX>(Audio(0x0161), [](auto&, auto& w) { w.nChannels = 0; }); },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioNoRate", CLSID_WmaDecoderObject,
     [] { return Changed<WAVEFORMATEX>(Audio(0x0161), [](auto&, auto& w) { w.nSamplesPerSec = 0; }); },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioTagNotSubtype", CLSID_WmaDecoderObject,
     [] { return Changed<WAVEFORMATEX>(Audio(0x0161), [](auto&, auto& w) { w.wFormatTag = 0x0162; }); },
     DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioWithoutBlock", CLSID_WmaDecoderObject, [] { return Shortened(Audio(0x0161, {}), 18); },
     DMO_E_TYPE_NOT_ACCEPTED},
};

class InputTypes : public ::testing::TestWithParam<InputCase> {};

// Each type is offered twice to a fresh object, first as a question and then for real, and both
// must get the same answer.
TEST_P(InputTypes, AcceptedOrRefused) {
    DecoderObject object(GetParam().classId);
    ASSERT_EQ(object.Created(), S_OK);
    MediaType type = GetParam().type();
    // Points into type, which therefore has to live until the last call that uses it.
    const DMO_MEDIA_TYPE* described = type.Get();
    // With the test-only flag the object gives its verdict without keeping the type. A differing
    // answer in the next call would mean that the two paths check different things.
    EXPECT_EQ(object->SetInputType(0, described, DMO_SET_TYPEF_TEST_ONLY), GetParam().expected);
    EXPECT_EQ(object->SetInputType(0, described, 0), GetParam().expected);
    // Nothing streams without both types.
    DWORD status = 0;
    // This holds for the accepted types too: the input type alone is not enough, as no output type
    // has been set.
    EXPECT_EQ(object->GetInputStatus(0, &status), DMO_E_TYPE_NOT_SET);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputTypes, ::testing::ValuesIn(kInputCases), NamedCase<InputCase>);

struct OutputCase {
    const char* name;
    int width;
    int height;
    Layout layout;
    // Runs on the finished type after the input type is set, and may alter the type itself, its
    // video header or both.
    std::function<void(DMO_MEDIA_TYPE&, VIDEOINFOHEADER&)> change;  // null: as the plug-in builds it
    const char* environment;                                        // QEL_VIDEO_OUTPUTS, null for unset
    HRESULT expected;
};

// The sizes of the type and the header must match the picture exactly, one byte more or less being
// refused. The YUY2 case announces 176 * 2 * 143 = 50,336 bytes, with each odd row counted as 176
// pixels. A cbFormat of 87 is one less than a VIDEOINFOHEADER. A negative height is refused here,
// although the input side accepts it.
const OutputCase kOutputCases[] = {
    {"Yv12Odd", 175, 143, Layout::Yv12, nullptr, nullptr, S_OK},
    {"Yuy2Odd", 175, 143, Layout::Yuy2, nullptr, nullptr, S_OK},
    {"Rgb24Odd", 175, 143, Layout::Rgb24, nullptr, nullptr, S_OK},
    {"Yv12Even", 176, 144, Layout::Yv12, nullptr, nullptr, S_OK},
    {"SampleSizeOneMore", 175, 143, Layout::Yv12, [](auto& t, auto&) { ++t.lSampleSize; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"ImageSizeOneLess", 175, 143, Layout::Rgb24, [](auto&, auto& h) { --h.bmiHeader.biSizeImage; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    // What the YUY2 rows really take for an odd width is not what is announced.
    {"Yuy2WrittenSizeAnnounced", 175, 143, Layout::Yuy2,
     [](auto& t, auto& h) { t.lSampleSize = h.bmiHeader.biSizeImage = 176 * 2 * 143; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"OtherWidth", 175, 143, Layout::Yv12, [](auto&, auto& h) { h.bmiHeader.biWidth = 176; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"TopDown", 175, 143, Layout::Rgb24, [](auto&, auto& h) { h.bmiHeader.biHeight = -143; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"OtherBitCount", 175, 143, Layout::Rgb24, [](auto&, auto& h) { h.bmiHeader.biBitCount = 32; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"OtherCompression", 175, 143, Layout::Yuy2, [](auto&, auto& h) { h.bmiHeader.biCompression = MakeFourCC("UYVY"); },
     nullptr, DMO_E_TYPE_NOT_ACCEPTED},
    {"Nv12", 176, 144, Layout::Yv12, [](auto& t, auto&) { t.subtype = MakeBaseSubtype(MakeFourCC("NV12")); }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"AudioMajorType", 176, 144, Layout::Yv12, [](auto& t, auto&) { t.majortype = MEDIATYPE_Audio; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"WaveFormatType", 176, 144, Layout::Yv12, [](auto& t, auto&) { t.formattype = FORMAT_WaveFormatEx; }, nullptr,
     DMO_E_TYPE_NOT_ACCEPTED},
    {"BlockShort", 176, 144, Layout::Yv12, [](auto& t, auto&) { t.cbFormat = 87; }, nullptr, DMO_E_TYPE_NOT_ACCEPTED},
    // The environment narrows what is accepted.
    {"Yv12NotListed", 176, 144, Layout::Yv12, nullptr, "yuy2,rgb24", DMO_E_TYPE_NOT_ACCEPTED},
    {"Yuy2Listed", 176, 144, Layout::Yuy2, nullptr, "yuy2,rgb24", S_OK},
    {"Rgb24ListedLast", 176, 144, Layout::Rgb24, nullptr, "yuy2,rgb24", S_OK},
    {"Rgb24NotListed", 176, 144, Layout::Rgb24, nullptr, "yv12", DMO_E_TYPE_NOT_ACCEPTED},
    {"NothingListed", 176, 144, Layout::Yv12, nullptr, "", DMO_E_TYPE_NOT_ACCEPTED},
};

class PictureOutputTypes : public ::testing::TestWithParam<OutputCase> {
protected:
    // The environment belongs to the whole process, so a value left behind would narrow the
    // objects of later tests.
    void TearDown() override { unsetenv("QEL_VIDEO_OUTPUTS"); }
};

TEST_P(PictureOutputTypes, AcceptedOrRefused) {
    const OutputCase& test = GetParam();
    // Has to happen before the object below is made, since the object reads the variable only
    // then.
    if (test.environment != nullptr)
        setenv("QEL_VIDEO_OUTPUTS", test.environment, 1);
    else
        unsetenv("QEL_VIDEO_OUTPUTS");
    DecoderObject object(CLSID_MsMpeg4DecoderObject);
    ASSERT_EQ(object.Created(), S_OK);
    MediaType output = PictureOutputType(test.layout, test.width, test.height);
    const DMO_MEDIA_TYPE* described = output.Get();
    // At this point the type is still unchanged, so the refusal can only come from the missing
    // input type. The error code differs from the one for a bad type, which lets a caller tell the
    // two apart.
    EXPECT_EQ(object->SetOutputType(0, described, 0), DMO_E_TYPE_NOT_SET) << "before the input type";
    // Declares the same size as the output type, so that the size is not a reason for refusal
    // unless the case itself changes it.
    ASSERT_EQ(object->SetInputType(0, VideoInputType(MakeFourCC("MP42"), test.width, test.height, {}).Get(), 0), S_OK);
    // Edits output in place after described was taken from it; the test relies on described
    // showing the change in the call below.
    if (test.change) test.change(output.Type(), *reinterpret_cast<VIDEOINFOHEADER*>(output.Format().data()));
    EXPECT_EQ(object->SetOutputType(0, described, 0), test.expected);
    DWORD status = 0;
    // An accepted output type completes the pair and the object is ready to stream. A refused one
    // must not be kept, so the object still reports a type as not set.
    EXPECT_EQ(object->GetInputStatus(0, &status), test.expected == S_OK ? S_OK : DMO_E_TYPE_NOT_SET);
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureOutputTypes, ::testing::ValuesIn(kOutputCases), NamedCase<OutputCase>);

// QEL_VIDEO_OUTPUTS is read when an object is made: changing it later changes
// nothing of what that object accepts.
TEST_F(PictureOutputTypes, EnvironmentIsReadWhenTheObjectIsMade) {
    // TEST_F borrows the parameterised fixture only for its TearDown, which clears the variable at
    // the end. There is no parameter here, so GetParam must not be called.
    setenv("QEL_VIDEO_OUTPUTS", "yuy2", 1);
    DecoderObject narrowed(CLSID_MsMpeg4DecoderObject);
    unsetenv("QEL_VIDEO_OUTPUTS");
    DecoderObject full(CLSID_MsMpeg4DecoderObject);
    // The variable now contradicts what the second object saw when it was made. If it were read
    // again at SetOutputType, the YV12 type would be refused there as well.
    setenv("QEL_VIDEO_OUTPUTS", "yuy2", 1);
    for (DecoderObject* object : {&narrowed, &full}) {
        ASSERT_EQ(object->Created(), S_OK);
        ASSERT_EQ((*object)->SetInputType(0, VideoInputType(MakeFourCC("MP42"), 176, 144, {}).Get(), 0), S_OK);
    }
    EXPECT_EQ(narrowed->SetOutputType(0, PictureOutputType(Layout::Yv12, 176, 144).Get(), 0), DMO_E_TYPE_NOT_ACCEPTED);
    // The refusal just before leaves the object usable: a layout from its list can still be set.
    EXPECT_EQ(narrowed->SetOutputType(0, PictureOutputType(Layout::Yuy2, 176, 144).Get(), 0), S_OK);
    // This object was made while the variable was unset, so it goes on accepting YV12.
    EXPECT_EQ(full->SetOutputType(0, PictureOutputType(Layout::Yv12, 176, 144).Get(), 0), S_OK);
}

struct PcmCase {
    const char* name;
    // Null leaves the type as PcmOutputType builds it.
    std::function<void(DMO_MEDIA_TYPE&, WAVEFORMATEX&)> change;
    HRESULT expected;
};

// Each refusal case changes one field and leaves the others describing 44100 Hz, stereo, 16 bits,
// so the block contradicts itself or the input. Consistent values would be a block align of 2 * 2
// = 4 and a byte rate of 44100 * 4 = 176,400; the cases give 2 and 88,200. The format tag and the
// subtype are changed separately because both have to say PCM.
const PcmCase kPcmCases[] = {
    {"AsThePluginBuildsIt", nullptr, S_OK},
    {"EightBits", [](auto&, auto& w) { w.wBitsPerSample = 8; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"OtherRate", [](auto&, auto& w) { w.nSamplesPerSec = 22050; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"OtherChannels", [](auto&, auto& w) { w.nChannels = 1; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"OtherBlockAlign", [](auto&, auto& w) { w.nBlockAlign = 2; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"OtherByteRate", [](auto&, auto& w) { w.nAvgBytesPerSec = 88200; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"FloatTag", [](auto&, auto& w) { w.wFormatTag = 3; }, DMO_E_TYPE_NOT_ACCEPTED},
    {"FloatSubtype", [](auto& t, auto&) { t.subtype = MakeBaseSubtype(3); }, DMO_E_TYPE_NOT_ACCEPTED},
    {"VideoMajorType", [](auto& t, auto&) { t.majortype = MEDIATYPE_Video; }, DMO_E_TYPE_NOT_ACCEPTED},
};

class PcmOutputTypes : public ::testing::TestWithParam<PcmCase> {};

TEST_P(PcmOutputTypes, AcceptedOrRefused) {
    DecoderObject object(CLSID_WmaDecoderObject);
    ASSERT_EQ(object.Created(), S_OK);
    // Sets 44100 Hz and two channels, the values the output type has to repeat: the object is not
    // asked to resample or mix.
    ASSERT_EQ(object->SetInputType(0, Audio(0x0161).Get(), 0), S_OK);
    MediaType output = PcmOutputType(44100, 2);
    // As with pictures, the block is changed before the type is offered. The cast holds because
    // PcmOutputType describes a WAVEFORMATEX.
    if (GetParam().change) GetParam().change(output.Type(), *reinterpret_cast<WAVEFORMATEX*>(output.Format().data()));
    EXPECT_EQ(object->SetOutputType(0, output.Get(), 0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PcmOutputTypes, ::testing::ValuesIn(kPcmCases), NamedCase<PcmCase>);

}  // namespace
