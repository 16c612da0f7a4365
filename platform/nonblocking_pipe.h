// A pipe for a signal handler to write to and a wait to poll: neither end
// blocks, and neither is handed on to a program started by exec.
#pragma once

namespace platform {

// Opens a pipe, both ends non-blocking and closed on exec: ends[0] to read,
// ends[1] to write. False with errno set and both ends -1 when it cannot.
bool OpenNonBlockingPipe(int (&ends)[2]);

}  // namespace platform
