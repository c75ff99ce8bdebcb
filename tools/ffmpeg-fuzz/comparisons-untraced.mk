# Objects of the fuzz build of FFmpeg whose comparisons libFuzzer does not
# trace, read by make beside FFmpeg's own makefiles (tools/ffmpeg-fuzz/build).
# Their edges still count as coverage; only the operands of their compares
# are not recorded. These compare decoded values, never bytes of the input:
# the screen codecs' arithmetic decoder and pixel models, which run for every
# pixel (traced, their compares took half of each screen execution), and
# error concealment, which runs over every macroblock of a damaged picture
# (a third of each VC-1 execution).
libavcodec/error_resilience.o libavcodec/mss12.o libavcodec/mss2.o: CFLAGS += -fno-sanitize-coverage=trace-cmp
