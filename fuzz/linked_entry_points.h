// The entry points linked into the Linux targets, as a descriptor hands them
// to a host (the name and code are not read).
#pragma once

#include "qelwmsdk/host_records.h"

const DecoderInfo& LinkedEntryPoints();
