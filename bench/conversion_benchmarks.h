// Rgb24ToPlanar and Yuy2ToPlanar against libyuv, libswscale and memcpy of
// their source, at several picture sizes. Names: <conversion>/<WxH>/<who>,
// with "ours" for the plug-in's routine (the path chosen at load time) and
// "reference" for its portable path. Bytes are those of the source.
#pragma once

#include <string>
#include <vector>

// Returns the names registered, in order.
std::vector<std::string> RegisterConversionBenchmarks();
