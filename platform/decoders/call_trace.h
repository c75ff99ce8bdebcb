// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A trace of the decoder objects' IMediaObject calls, for someone whose
// program fails to use them: when QEL_DECODER_TRACE is set (to anything but
// empty or 0), every object made from then on logs each call it answers,
// one line each: the class, the object, the call with its arguments in
// short, and the result. Lines go to standard error on Linux and to
// OutputDebugString on Windows (Wine shows them with WINEDEBUG=+debugstr).
// The variable is read once, at the first object made; unset, objects are
// made as they would be without the trace and nothing is written.
#pragma once

#include "platform/com/media_object.h"
#include "platform/decoders/decoder_classes.h"

namespace decoders {

bool CallTraceEnabled();

// The object `traced` (which this takes over) behind a tracing object, made
// with `outer` as libav_media_object.h describes, with the interface asked
// for.
HRESULT CreateTracedMediaObject(const DecoderClass& decoderClass, IMediaObject* traced, IUnknown* outer, REFIID iid,
                                void** object);

}  // namespace decoders
