// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A decoder object for tests: answers with scripted results, writes scripted
// output through the buffers it is given, and records every call with its
// arguments (media types byte for byte). Register it under any class id with
// ScriptedClass; every object created there shares one script and one record.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/com/media_object.h"

struct ScriptedOutput {
    HRESULT result = S_OK;
    std::vector<BYTE> bytes;  // written through the output buffer, up to its maximum
    bool stamped = true;  // sets rtTimestamp and DMO_OUTPUT_DATA_BUFFERF_TIME
    REFERENCE_TIME timestamp = 0;
};

struct MediaObjectScript {
    HRESULT create = S_OK;  // what the class object's CreateInstance answers
    HRESULT setInputType = S_OK;
    // Output subtypes accepted by SetOutputType; every other one gets
    // DMO_E_TYPE_NOT_ACCEPTED. Empty accepts every subtype.
    std::vector<GUID> acceptedOutputs;
    HRESULT inputStatus = S_OK;
    DWORD inputStatusFlags = DMO_INPUT_STATUSF_ACCEPT_DATA;
    HRESULT processInput = S_OK;
    std::deque<ScriptedOutput> outputs;  // ProcessOutput answers S_FALSE once they run out
    HRESULT flush = S_OK;
    // Like a real decoder object: hold a reference on the input buffer until
    // the next packet, a flush or the object's own release.
    bool holdInputBuffer = true;
    // Inside ProcessOutput: load another control word and raise exceptions.
    bool disturbFloatingPoint = true;
};

struct MediaObjectCall {
    std::string method;
    DWORD stream = 0;
    DWORD flags = 0;
    DMO_MEDIA_TYPE type{};  // pbFormat as passed; its bytes in format
    std::vector<BYTE> format;
    BYTE* bufferData = nullptr;
    DWORD bufferMaxLength = 0;
    DWORD bufferLength = 0;
    REFERENCE_TIME timestamp = 0;
    REFERENCE_TIME timeLength = 0;
    DWORD bufferCount = 0;
    DWORD descriptorStatus = 0;
    DWORD statusWord = 0;
    std::uint16_t controlWord = 0;  // x87 control word on entry
    std::uint16_t exceptionFlags = 0;  // x87 exception flags on entry
};

struct MediaObjectRecord {
    std::vector<MediaObjectCall> calls;
    int created = 0;
    int destroyed = 0;
    IMediaBuffer* heldInput = nullptr;  // the input buffer the object holds, if any
    std::vector<std::string> Methods() const;
    const MediaObjectCall* Last(const std::string& method) const;
};

// Registers a class object under classId for the lifetime of this value.
class ScriptedClass {
public:
    explicit ScriptedClass(const CLSID& classId);
    ~ScriptedClass();
    ScriptedClass(const ScriptedClass&) = delete;
    ScriptedClass& operator=(const ScriptedClass&) = delete;

    MediaObjectScript script;
    MediaObjectRecord record;

private:
    class Factory;
    Factory* m_factory;
    DWORD m_cookie = 0;
};

// The control word the scripted object leaves behind in ProcessOutput, with
// the invalid-operation flag raised.
inline constexpr std::uint16_t kScriptedControlWord = 0x0C7F;  // round toward zero, 24-bit precision
