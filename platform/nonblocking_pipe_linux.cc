// The pipe in one call, its flags set as it is made (pipe2).
#include <fcntl.h>
#include <unistd.h>

#include "platform/nonblocking_pipe.h"

namespace platform {

bool OpenNonBlockingPipe(int (&ends)[2]) {
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0) return true;
  ends[0] = ends[1] = -1;
  return false;
}

}  // namespace platform
