// SPDX-FileCopyrightText: 2026-2027 qelWMSDK maintainers
// SPDX-License-Identifier: LGPL-2.1-or-later
// A source filter of the test's own for a DirectShow graph: one output pin
// that offers the stream's compressed type and, once the graph pauses, pushes
// the stream's packets (with their times and sync points) into the pin it is
// connected to, on a thread of its own, then ends the stream there.
#pragma once

#include "platform/com/directshow.h"
#include "tests/dmo_behaviour/behaviour_streams.h"

// A new filter (one reference, the caller's) over the stream, which must
// outlive it.
IBaseFilter* CreatePacketSource(BehaviourStream& stream);

// The filter's one pin, with a reference for the caller.
IPin* OutputPinOf(IBaseFilter* filter);
