// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The ways a client can break the protocol of the engine link, as rows of a
// data-driven test: the bytes it sends ("bytes") and what a server answers
// before it drops the client ("answered").

namespace testcommon {

// Adds the two columns and a row for each way.
void AddBrokenPeerRows();

}  // namespace testcommon
