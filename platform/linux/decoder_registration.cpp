// Registers one factory per decoder class when the stand-in library loads.
#include <cstddef>
#include <utility>

#include "platform/linux/class_registry.h"
#include "platform/decoders/decoder_classes.h"
#include "platform/decoders/libav_media_object.h"

namespace decoders {
namespace {

// The registry takes plain functions, so each class gets one of its own.
template <std::size_t Index>
HRESULT CreateClass(REFIID iid, void** object) {
    return CreateLibavMediaObject(DecoderClasses()[Index], iid, object);
}

template <std::size_t... Indices>
bool RegisterClasses(std::index_sequence<Indices...>) {
    (standin::RegisterBuiltinClass(DecoderClasses()[Indices].classId, &CreateClass<Indices>), ...);
    return true;
}

const bool g_registered = RegisterClasses(std::make_index_sequence<kDecoderClassCount>{});

}  // namespace
}  // namespace decoders
