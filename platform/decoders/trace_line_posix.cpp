#include <cstdio>

#include "platform/decoders/trace_line.h"

namespace decoders {

void WriteTraceLine(const char* line) { std::fprintf(stderr, "%s\n", line); }

}  // namespace decoders
