// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// What the FFmpeg libraries linked into this program say of themselves: each
// one's licence, as its *_license() call returns it, then libavcodec's
// configuration line. One "NAME KIND: TEXT" line each, for
// check_licences.sh.
#include <cstdio>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

int main() {
    const struct {
        const char* name;
        const char* licence;
    } libraries[] = {{"libavcodec", avcodec_license()},
                     {"libavformat", avformat_license()},
                     {"libavutil", avutil_license()},
                     {"libswscale", swscale_license()},
                     {"libswresample", swresample_license()}};
    for (const auto& library : libraries) std::printf("%s licence: %s\n", library.name, library.licence);
    std::printf("libavcodec configuration: %s\n", avcodec_configuration());
    return 0;
}
