// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// The stand-in's built-in classes: one factory per decoder class.
#include <array>
#include <cstddef>
#include <utility>

#include "platform/decoders/decoder_classes.h"
#include "platform/decoders/libav_media_object.h"
#include "platform/linux/class_registry.h"

namespace decoders {
namespace {

// The registry takes plain functions, so each class gets one of its own.
template <std::size_t Index>
HRESULT CreateClass(REFIID iid, void** object) {
    return CreateLibavMediaObject(DecoderClasses()[Index], nullptr, iid, object);
}

template <std::size_t... Indices>
std::array<standin::BuiltinClass, sizeof...(Indices)> MakeBuiltinClasses(std::index_sequence<Indices...>) {
    return {{{DecoderClasses()[Indices].classId, &CreateClass<Indices>}...}};
}

}  // namespace
}  // namespace decoders

std::span<const standin::BuiltinClass> standin::BuiltinClasses() {
    static const auto classes = decoders::MakeBuiltinClasses(std::make_index_sequence<decoders::kDecoderClassCount>{});
    return classes;
}
