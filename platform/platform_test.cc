// The seam to the system, in whichever variant the build chose: what each
// call promises holds on this system.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "platform/nonblocking_pipe.h"
#include "platform/steady_clock.h"
#include "platform/usable_cores.h"

namespace platform {
namespace {

TEST(UsableCores, AtLeastOneAndNoMoreThanTheMachineHas) {
  const long configured = sysconf(_SC_NPROCESSORS_CONF);
  ASSERT_GT(configured, 0);
  const unsigned cores = UsableCores();
  EXPECT_GE(cores, 1U);
  EXPECT_LE(cores, static_cast<unsigned long>(configured));
}

TEST(NonBlockingPipe, CarriesBytesAndNeitherEndBlocksOrOutlivesExec) {
  int ends[2] = {-1, -1};
  ASSERT_TRUE(OpenNonBlockingPipe(ends));
  for (const int end : ends) {
    SCOPED_TRACE(end == ends[0] ? "read end" : "write end");
    EXPECT_NE(fcntl(end, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(fcntl(end, F_GETFD) & FD_CLOEXEC, 0);
  }
  char byte = 0;
  EXPECT_EQ(read(ends[0], &byte, 1), -1) << "an empty pipe answers at once";
  EXPECT_EQ(errno, EAGAIN);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  EXPECT_EQ(read(ends[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
  close(ends[0]);
  close(ends[1]);
}

int64_t Nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; }

// The build names the clock its variant reads (CLOCK_BOOTTIME on Linux):
// each reading lies between two of that clock taken around it.
TEST(SteadyClock, ReadsTheClockOfTheSystemThatCountsASuspend) {
  timespec before{}, after{};
  ASSERT_EQ(clock_gettime(TAKTUHR_STEADY_CLOCK_ID, &before), 0);
  const timespec first = SteadyClockNow();
  const timespec second = SteadyClockNow();
  ASSERT_EQ(clock_gettime(TAKTUHR_STEADY_CLOCK_ID, &after), 0);
  EXPECT_LE(Nanoseconds(before), Nanoseconds(first));
  EXPECT_LE(Nanoseconds(first), Nanoseconds(second));
  EXPECT_LE(Nanoseconds(second), Nanoseconds(after));
  EXPECT_TRUE(first.tv_nsec >= 0 && first.tv_nsec < 1'000'000'000);
}

}  // namespace
}  // namespace platform
