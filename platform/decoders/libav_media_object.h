// A decoder object of the stand-in: IMediaObject over one libavcodec
// decoder, for one built-in class. What a host can rely on:
// - SetInputType takes the compressed type the class decodes (its own
//   subtypes only, DMO_E_TYPE_NOT_ACCEPTED otherwise) and opens the decoder;
//   it clears the output type. SetOutputType takes the types of
//   output_types.h. Both honour DMO_SET_TYPEF_TEST_ONLY and _CLEAR.
// - GetInputStatus reports DMO_INPUT_STATUSF_ACCEPT_DATA only while no
//   decoded output is waiting, and ProcessInput refuses a packet then
//   (DMO_E_NOTACCEPTING). ProcessInput holds a reference on the buffer only
//   during the call: its bytes are copied before it returns.
// - ProcessOutput appends at most one picture, or one block of PCM, behind
//   the buffer's current length and never past its maximum length. A picture
//   that does not fit stays waiting (E_INVALIDARG); PCM is split over as many
//   calls as the room requires, in whole sample frames. rtTimestamp and
//   DMO_OUTPUT_DATA_BUFFERF_TIME are set when the output has a time. A
//   picture has its frame's, in display order (libav_decoder.h). PCM
//   has that of the last stamped frame plus the samples since (decoders
//   stamp only the first of several frames of a packet), and until a frame
//   is stamped, that of the first timed packet plus the samples since (WMA
//   Pro stamps none of its first packet's frames);
//   DMO_OUTPUT_DATA_BUFFERF_INCOMPLETE tells that more output is waiting.
//   S_FALSE when nothing is waiting.
// - Flush drops every packet, picture and sample held.
// - Packets that fail to decode are skipped.
// - A failed allocation answers E_OUTOFMEMORY and leaves the object as it
//   was: no exception leaves a method.
// Methods the plug-in does not use answer E_NOTIMPL.
#pragma once

#include "platform/com/media_object.h"
#include "platform/decoders/decoder_classes.h"

namespace decoders {

// A new object of the class with the interface asked for.
HRESULT CreateLibavMediaObject(const DecoderClass& decoderClass, REFIID iid, void** object);

// Objects created and not yet destroyed: an in-process server may be
// unloaded only while there are none.
long LiveLibavMediaObjects();

}  // namespace decoders
