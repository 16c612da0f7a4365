// The pipe of POSIX, its flags set by fcntl once it is made.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/nonblocking_pipe.h"

namespace platform {

bool OpenNonBlockingPipe(int (&ends)[2]) {
  if (pipe(ends) != 0) {
    ends[0] = ends[1] = -1;
    return false;
  }
  for (const int end : ends) {
    const int status = fcntl(end, F_GETFL);
    const int descriptor = fcntl(end, F_GETFD);
    if (status < 0 || descriptor < 0 || fcntl(end, F_SETFL, status | O_NONBLOCK) != 0 ||
        fcntl(end, F_SETFD, descriptor | FD_CLOEXEC) != 0) {
      const int saved_errno = errno;
      close(ends[0]);
      close(ends[1]);
      ends[0] = ends[1] = -1;
      errno = saved_errno;
      return false;
    }
  }
  return true;
}

}  // namespace platform
