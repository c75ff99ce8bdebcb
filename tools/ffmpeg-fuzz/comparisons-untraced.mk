# SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
# SPDX-License-Identifier: LGPL-2.1-or-later
# Objects of the fuzz build of FFmpeg whose comparisons libFuzzer does not
# trace, read by make beside FFmpeg's own makefiles (tools/ffmpeg-fuzz/build).
# Their edges still count as coverage; only the operands of their compares
# are not recorded. These compare decoded values: the screen codecs' pixel
# models, which run for every pixel (traced, their compares took two fifths
# of each screen execution), and error concealment, which runs over every
# macroblock of a damaged picture (its compares, traced, a sixth of each
# VC-1 execution). Of the input itself only the screen codecs' set-up
# compares a few codec-private fields, against bounds that plain mutation
# crosses without hints.
libavcodec/error_resilience.o libavcodec/mss12.o: CFLAGS += -fno-sanitize-coverage=trace-cmp
