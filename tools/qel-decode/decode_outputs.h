// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// Everything the decoded pictures and blocks go to: the summary, then the
// outputs the command line asks for, in that order.
#pragma once

#include <memory>
#include <vector>

#include "tools/qel-decode/decode_summary.h"
#include "tools/qel-decode/decoded_output.h"
#include "tools/qel-decode/media_file.h"
#include "tools/qel-decode/opened_streams.h"
#include "tools/qel-decode/options.h"

class DecodeOutputs : public OutputSink {
public:
    // Makes the outputs for the opened streams. The output of a stream the
    // file has but that was left out (a line said so) is not made; asking for
    // one of a kind the file lacks throws std::runtime_error.
    DecodeOutputs(const MediaFile& file, const OpenedStreams& streams, const Options& options);

    void OnPicture(const Picture& picture) override;
    void OnAudio(const AudioBlock& block) override;
    // Every output gets its Finish; the first failure is thrown after all had
    // their turn, so one unwritable output does not cost the others.
    void Finish() override;

    DecodeSummary& Summary() { return m_summary; }

private:
    DecodeSummary m_summary;
    std::vector<std::unique_ptr<OutputSink>> m_sinks;
};
