// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// qelDecoders.dll in the platform's media-object registry: once registered,
// DMOEnum finds every class id in its decoder category by its first input
// type, and the entries of ours give DMOGetTypes the types the objects
// themselves list; once unregistered, no entry of ours is left.
// QEL_DMO_REGISTRATION says which the runner has just done ("registered" or
// "removed").
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/com_api.h"
#include "platform/com/decoder_class_ids.h"
#include "platform/com/dmo_registry_api.h"
#include "platform/com/media_types.h"
#include "tests/dmo_behaviour/behaviour_support.h"

namespace {

// One table drives both tests, one run per decoder class, and the phase the runner reports decides
// which of the two works while the other skips. The first test creates the decoder object, takes
// the input subtypes it lists as the expected values and compares the registry's answers for the
// same class id with them. The audio flag picks the major type, the category searched and the
// output types expected.
struct RegisteredClass {
    const char* name;
    CLSID classId;
    bool audio;
};

const RegisteredClass kClasses[] = {
    {"MsMpeg4", CLSID_MsMpeg4DecoderObject, false},   {"MsMpeg43", CLSID_MsMpeg43DecoderObject, false},
    {"Mpeg4s", CLSID_Mpeg4sDecoderObject, false},     {"Wmv", CLSID_WmvDecoderObject, false},
    {"WmvAdvanced", CLSID_WmvAdvancedDecoderObject, false}, {"Wma", CLSID_WmaDecoderObject, true},
    {"Screen", CLSID_ScreenDecoderObject, false},     {"Speech", CLSID_SpeechDecoderObject, true},
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the class's name and not
// the bytes of the struct.
void PrintTo(const RegisteredClass& registered, std::ostream* out) { *out << registered.name; }

// getenv answers null when the variable is unset, and a std::string must not be built from null.
std::string Phase() {
    const char* phase = std::getenv("QEL_DMO_REGISTRATION");
    return phase == nullptr ? "" : phase;
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
bool OursByName(const wchar_t* name) { return std::wstring(name).rfind(L"qelDecoders ", 0) == 0; }

// The input subtypes the object lists.
std::vector<GUID> ListedInputs(IMediaObject* object) {
    std::vector<GUID> subtypes;
    // The object is not asked for a count: the index climbs until a call gives anything but S_OK,
    // which ends the list.
    for (DWORD index = 0;; ++index) {
        HandedOutType listed;
        if (object->GetInputType(0, index, &listed.type) != S_OK) break;
        subtypes.push_back(listed.type.subtype);
    }
    return subtypes;
}

class DmoRegistry : public ::testing::TestWithParam<RegisteredClass> {};

TEST_P(DmoRegistry, ListsTheClassWhileRegistered) {
    if (Phase() != "registered") GTEST_SKIP() << "the runner has not registered qelDecoders.dll";
    const RegisteredClass& registered = GetParam();
    DecoderObject object(registered.classId);
    ASSERT_EQ(object.Created(), S_OK);
    const std::vector<GUID> inputs = ListedInputs(object.Get());
    // The search below uses the first subtype, so an empty list has to end the test here.
    ASSERT_FALSE(inputs.empty());
    const GUID& major = registered.audio ? MEDIATYPE_Audio : MEDIATYPE_Video;

    // One pair of major type and subtype narrows the search; the output side is passed as 0 and
    // null, so it excludes nothing.
    const DMO_PARTIAL_MEDIATYPE first = {major, inputs.front()};
    IEnumDMO* found = nullptr;
    ASSERT_EQ(DMOEnum(registered.audio ? DMOCATEGORY_AUDIO_DECODER : DMOCATEGORY_VIDEO_DECODER, 0, 1, &first, 0,
                      nullptr, &found),
              S_OK);
    bool listed = false;
    CLSID classId;
    wchar_t* name = nullptr;
    DWORD fetched = 0;
    while (found->Next(1, &classId, &name, &fetched) == S_OK && fetched == 1) {
        listed = listed || classId == registered.classId;
        // Each name comes from the task allocator and belongs to the caller, so it is freed in
        // every round, match or not.
        CoTaskMemFree(name);
    }
    found->Release();
    EXPECT_TRUE(listed) << "DMOEnum does not find the class id by its first input type";

    wchar_t ownName[kDmoNameLength] = {};
    ASSERT_EQ(DMOGetName(registered.classId, ownName), S_OK);
    // The platform's own entry of a class id we took over stays as it was.
    if (!OursByName(ownName)) return;
    DMO_PARTIAL_MEDIATYPE inputTypes[32], outputTypes[32];
    ULONG inputCount = 0, outputCount = 0;
    ASSERT_EQ(DMOGetTypes(registered.classId, 32, &inputCount, inputTypes, 32, &outputCount, outputTypes), S_OK);
    // Equal counts keep inputs[i] in range below. The comparison goes index by index, so the
    // registry must also keep the object's order.
    ASSERT_EQ(inputCount, inputs.size());
    for (ULONG i = 0; i < inputCount; ++i) {
        EXPECT_TRUE(inputTypes[i].type == major) << i;
        EXPECT_TRUE(inputTypes[i].subtype == inputs[i]) << i;
    }
    ASSERT_GT(outputCount, 0u);
    if (registered.audio) {
        EXPECT_EQ(outputCount, 1u);
        EXPECT_TRUE(outputTypes[0].subtype == MEDIASUBTYPE_PCM);
    } else {
        EXPECT_EQ(outputCount, 11u);
        EXPECT_TRUE(outputTypes[0].subtype == MEDIASUBTYPE_NV12);
        EXPECT_TRUE(outputTypes[1].subtype == MEDIASUBTYPE_YV12);
    }
}

TEST_P(DmoRegistry, KeepsNoEntryOfOursOnceUnregistered) {
    if (Phase() != "removed") GTEST_SKIP() << "the runner has not unregistered qelDecoders.dll";
    wchar_t name[kDmoNameLength] = {};
    // A class id without an entry passes at once; one that still has an entry passes if the name
    // is not ours.
    if (DMOGetName(GetParam().classId, name) == S_OK) {
        EXPECT_FALSE(OursByName(name)) << "our entry is left";
    }
}

// The name becomes the last part of the test's name, as in
// Classes/DmoRegistry.ListsTheClassWhileRegistered/Wmv, so it may hold only characters GoogleTest
// accepts there.
std::string ClassName(const ::testing::TestParamInfo<RegisteredClass>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Classes, DmoRegistry, ::testing::ValuesIn(kClasses), ClassName);

}  // namespace
