// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A decoder object on libavcodec: IMediaObject over one libavcodec decoder,
// for one built-in class, answering as the platform's own objects of the
// class ids do. What a caller can rely on:
// - GetInputType lists the class's compressed subtypes (no format block);
//   GetOutputType, once an input type is set, the types of output_types.h
//   at the stream's size. SetInputType takes a type the class decodes
//   (DMO_E_TYPE_NOT_ACCEPTED otherwise) and opens the decoder; the same type
//   again changes nothing, another clears the output type. SetOutputType
//   takes the types of output_types.h. DMO_SET_TYPEF_TEST_ONLY checks only;
//   DMO_SET_TYPEF_CLEAR clears (a type given with it is checked first). The
//   audio classes answer E_INVALIDARG to other flags and to both at once,
//   and E_POINTER to a null input type without CLEAR.
// - Get*CurrentType, the size and stream information, latency, Lock and the
//   streaming resources answer S_OK once what they describe is set.
//   GetOutputSizeInfo gives one picture, or 8192 bytes of PCM (any buffer
//   holding a sample frame will do), alignment 1.
// - GetInputStatus reports DMO_INPUT_STATUSF_ACCEPT_DATA only while no
//   decoded output is waiting, and ProcessInput refuses a packet then
//   (DMO_E_NOTACCEPTING). ProcessInput holds a reference on the buffer only
//   during the call: its bytes are copied before it returns. Its time and
//   length count whatever its flags say; a time of -1 is none.
// - ProcessOutput appends at most one picture, or one block of PCM, behind
//   the buffer's current length and never past its maximum length. A picture
//   that does not fit stays waiting (E_INVALIDARG); PCM is split over as many
//   calls as the room requires, in whole sample frames. Without a buffer and
//   with DMO_PROCESS_OUTPUT_DISCARD_WHEN_NO_BUFFER the output is dropped.
//   rtTimestamp and DMO_OUTPUT_DATA_BUFFERF_TIME are set when the output has
//   a time; rtTimelength and _TIMELENGTH always; _SYNCPOINT on key pictures
//   and every PCM block. A picture has its frame's time, in display order
//   (libav_decoder.h), and its packet's length. PCM has the time of the last
//   stamped frame plus the samples since (decoders stamp only the first of
//   several frames of a packet), and until a frame is stamped, that of the
//   first timed packet plus the samples since (WMA Pro stamps none of its
//   first packet's frames); its length is its samples'.
//   DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE tells that more output is waiting.
//   S_FALSE when nothing is waiting.
// - Discontinuity ends the stream: every picture the decoder holds back and
//   the audio decoders' last block come out through the following
//   ProcessOutput calls (INCOMPLETE while more follows), then input is taken
//   again, decoded as after Flush.
// - Flush drops every packet, picture and sample held.
// - Packets that fail to decode are skipped.
// - A failed allocation answers E_OUTOFMEMORY and leaves the object as it
//   was: no exception leaves a method.
// SetInputMaxLatency answers E_NOTIMPL: the decoder's delay is its own.
#pragma once

#include "platform/com/media_object.h"
#include "platform/decoders/decoder_classes.h"

namespace decoders {

// A new object of the class with the interface asked for. With an outer
// object (which must ask for IUnknown) the new object is aggregated: the
// IUnknown handed out is its own, every other interface's goes to the outer
// object, as DirectShow's DMO Wrapper filter has it.
HRESULT CreateLibavMediaObject(const DecoderClass& decoderClass, IUnknown* outer, REFIID iid, void** object);

// Objects created and not yet destroyed: an in-process server may be
// unloaded only while there are none.
long LiveLibavMediaObjects();

}  // namespace decoders
