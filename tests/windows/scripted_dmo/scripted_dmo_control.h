// The control block of the scripted decoder object: an in-process COM server
// DLL (qel_scripted_dmo.dll) that a Windows test registers under catalogue
// class ids the operating system does not provide. The test writes the script
// before it creates a decoder and reads the record afterwards; the DLL and the
// test share the block because the test links the same module that COM loads.
#pragma once

#include "platform/com/media_object.h"

inline constexpr int kScriptedOutputSlots = 8;
inline constexpr int kRecordedOutputTypeAttempts = 8;
inline constexpr int kRecordedFormatBytes = 160;

// One answer of ProcessOutput: S_OK with these bytes (cut to the buffer's
// maximum length) and a time stamp. The bytes belong to the test.
struct ScriptedDmoOutput {
    const BYTE* bytes;
    DWORD size;
    REFERENCE_TIME timestamp;
};

struct ScriptedDmoScript {
    // SetOutputType accepts these subtypes and refuses every other one.
    GUID acceptedOutputs[4];
    int acceptedOutputCount;
    // GetInputStatus reports DMO_INPUT_STATUSF_ACCEPT_DATA.
    BOOL acceptData;
    // ProcessOutput delivers them in order, then answers S_FALSE.
    ScriptedDmoOutput outputs[kScriptedOutputSlots];
    int outputCount;
};

struct ScriptedDmoMediaType {
    DMO_MEDIA_TYPE type;  // as passed; pbFormat is the caller's pointer
    BYTE format[kRecordedFormatBytes];  // the first bytes of the format block
};

struct ScriptedDmoRecord {
    int inputTypesSet;
    ScriptedDmoMediaType inputType;
    int outputTypeAttempts;
    GUID attemptedOutputs[kRecordedOutputTypeAttempts];
    ScriptedDmoMediaType outputType;  // the accepted one
    int packets;  // ProcessInput calls
    const BYTE* packetData;  // what the last input buffer described
    DWORD packetLength;
    DWORD packetMaxLength;
    DWORD packetFlags;
    REFERENCE_TIME packetTimestamp;
    REFERENCE_TIME packetTimeLength;
    int outputCalls;  // ProcessOutput calls
    int deliveredOutputs;
    std::uint16_t controlWord;  // x87 control word on entry to the last ProcessOutput
    std::uint16_t exceptionFlags;  // x87 exception flags on entry to it
    const BYTE* outputData;  // what the last output buffer described
    DWORD outputMaxLength;
    int flushes;
    int unexpectedCalls;  // methods the plug-in has no business calling
};

struct ScriptedDmoControl {
    ScriptedDmoScript script;
    ScriptedDmoRecord record;
    int objectsAlive;  // decoder objects not yet released; not part of the record
};

// The x87 state the object leaves behind in ProcessOutput: another control
// word (round toward zero, 24-bit precision) and a raised invalid-operation
// flag, as decoder objects doing floating point of their own may.
inline constexpr std::uint16_t kScriptedDmoControlWord = 0x0C7F;

extern "C" ScriptedDmoControl* QelScriptedDmoControl();
