// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
#include "fuzz/create_input.h"

#include <algorithm>

#include "platform/com/media_types.h"

namespace {

// Converts between the create target's input bytes and the records a run needs, in both
// directions. TakeExtra and TakeScript consume fields from the front of a FuzzInput; the Append
// functions write the same fields to the end of a byte vector. Nothing in the bytes marks a field,
// so reader and writer must keep the same order and widths, and a change to one needs the same
// change in the other. A subtype's position in this array is its bit in the accepted byte, so
// reordering it changes what existing inputs mean.
const GUID kOutputSubtypes[] = {MEDIASUBTYPE_YV12, MEDIASUBTYPE_YUY2, MEDIASUBTYPE_RGB24, MEDIASUBTYPE_PCM};

template <typename T>
void Append(std::vector<std::uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

}  // namespace

Extra TakeExtra(FuzzInput& input) {
    Extra extra;
    std::int32_t size = input.Take<std::int32_t>();
    // Folds modulo 1048577: a size of 1048577 becomes 0 and 1048578 becomes 1. Negative sizes skip
    // both branches and reach the record unchanged, with null data.
    if (size > kMaxBackedExtra) size %= kMaxBackedExtra + 1;
    if (size > 0) {
        extra.bytes.resize(static_cast<std::size_t>(size));
        // May be shorter than asked when the input ends; the rest of the resized vector stays
        // zero.
        const auto given = input.TakeBytes(extra.bytes.size());
        std::copy(given.begin(), given.end(), extra.bytes.begin());
    }
    // Points into the vector's heap storage, which stays put when Extra is moved; resizing bytes
    // later would leave it dangling.
    extra.record->data = extra.bytes.empty() ? nullptr : extra.bytes.data();
    extra.record->size = size;
    return extra;
}

void TakeScript(FuzzInput& input, MediaObjectScript& script) {
    script.create = input.Take<HRESULT>();
    script.setInputType = input.Take<HRESULT>();
    script.inputStatus = input.Take<HRESULT>();
    script.inputStatusFlags = input.Take<DWORD>();
    script.processInput = input.Take<HRESULT>();
    script.flush = input.Take<HRESULT>();
    const auto accepted = input.Take<std::uint8_t>();
    // The upper four bits are ignored; 0x05 accepts YV12 and RGB24.
    for (std::size_t i = 0; i < std::size(kOutputSubtypes); ++i)
        if (accepted & (1u << i)) script.acceptedOutputs.push_back(kOutputSubtypes[i]);
    const auto behaviour = input.Take<std::uint8_t>();
    script.holdInputBuffer = behaviour & 1;
    script.disturbFloatingPoint = behaviour & 2;
    // Modulo 9 keeps the count within 0 to 8, so a byte of 9 gives none.
    const int outputs = input.Take<std::uint8_t>() % (kMaxScriptedOutputs + 1);
    for (int i = 0; i < outputs; ++i) {
        ScriptedOutput output;
        output.result = input.Take<HRESULT>();
        output.stamped = input.Take<std::uint8_t>() & 1;
        output.timestamp = input.Take<REFERENCE_TIME>();
        const auto bytes = input.TakeBytes(input.Take<std::uint16_t>());
        output.bytes.assign(bytes.begin(), bytes.end());
        script.outputs.push_back(std::move(output));
    }
}

// Extra must not exceed kMaxBackedExtra: TakeExtra would fold the size and leave the surplus bytes
// to be read as script or operations.
void AppendCreateHeader(std::vector<std::uint8_t>& out, std::uint8_t mode, const StreamInfo& stream,
                        std::span<const std::uint8_t> extra) {
    Append(out, mode);
    Append(out, stream);
    Append(out, static_cast<std::int32_t>(extra.size()));
    out.insert(out.end(), extra.begin(), extra.end());
}

void AppendScript(std::vector<std::uint8_t>& out, const MediaObjectScript& script) {
    Append(out, script.create);
    Append(out, script.setInputType);
    Append(out, script.inputStatus);
    Append(out, script.inputStatusFlags);
    Append(out, script.processInput);
    Append(out, script.flush);
    std::uint8_t accepted = 0;
    for (std::size_t i = 0; i < std::size(kOutputSubtypes); ++i)
        if (std::find(script.acceptedOutputs.begin(), script.acceptedOutputs.end(), kOutputSubtypes[i]) !=
            script.acceptedOutputs.end())
            accepted |= static_cast<std::uint8_t>(1u << i);
    Append(out, accepted);
    Append(out, static_cast<std::uint8_t>((script.holdInputBuffer ? 1 : 0) | (script.disturbFloatingPoint ? 2 : 0)));
    // Capped so that the reader's modulo gives back the same count.
    const std::size_t outputs = std::min<std::size_t>(script.outputs.size(), kMaxScriptedOutputs);
    Append(out, static_cast<std::uint8_t>(outputs));
    for (std::size_t i = 0; i < outputs; ++i) {
        const ScriptedOutput& output = script.outputs[i];
        Append(out, output.result);
        Append(out, static_cast<std::uint8_t>(output.stamped ? 1 : 0));
        Append(out, output.timestamp);
        // Longer output is cut to 65535 bytes, so the 16-bit length always matches the bytes that
        // follow.
        const std::size_t length = std::min<std::size_t>(output.bytes.size(), UINT16_MAX);
        Append(out, static_cast<std::uint16_t>(length));
        out.insert(out.end(), output.bytes.begin(), output.bytes.begin() + static_cast<std::ptrdiff_t>(length));
    }
}

void AppendDecode(std::vector<std::uint8_t>& out, std::int64_t timestamp, std::span<const std::uint8_t> packet) {
    const std::size_t length = std::min<std::size_t>(packet.size(), UINT16_MAX);
    // Operation is one byte wide, so this writes just the selector.
    Append(out, kDecode);
    Append(out, timestamp);
    Append(out, static_cast<std::uint16_t>(length));
    out.insert(out.end(), packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(length));
}
