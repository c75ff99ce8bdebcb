// The entry points linked into the Linux targets, as a descriptor hands them
// to a host (the name and code are not read).
#pragma once

#include "src/plugin/host_records.h"

const DecoderInfo& LinkedEntryPoints();
