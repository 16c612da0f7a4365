// The pty probe's end, restore, protocol and key log as the tests read them.
#include "testing/probe_expectations.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

namespace test_support {

// Exits and deaths by signal get the same wording as Exited and Killed, so tests can compare the
// strings: on Linux, status 256 reads "exit 1".
std::string Describe(int status) {
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("signal ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

std::string Exited(int code) { return "exit " + std::to_string(code); }
std::string Killed(int signal) { return std::string("signal ") + strsignal(signal); }

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

// `from` may be at most the output's size; beyond it substr throws.
void ExpectRestored(const std::string& output, size_t from) {
  const std::string after = output.substr(from);
  for (const std::string_view sequence : {"\x1b[0m", "\x1b[?25h", "\x1b[?7h", "\x1b[?2004l"}) {
    // Dropping the ESC keeps the failure message from acting on the terminal that prints it.
    EXPECT_NE(after.find(sequence), std::string::npos) << "missing " << sequence.substr(1);
  }
  // With newline translation on, the line discipline puts a CR before each LF, so a written CR LF
  // arrives as CR CR LF.
  EXPECT_TRUE(after.ends_with("\x1b[25;1H\r\n") || after.ends_with("\x1b[25;1H\r\r\n"))
      << "the cursor ends below the screen";
}

size_t Count(std::string_view text, std::string_view needle) {
  size_t n = 0;
  // Stepping past the whole match counts "aa" once in "aaa"; an empty needle would never advance
  // and loop for ever.
  for (size_t at = 0; (at = text.find(needle, at)) != std::string_view::npos; at += needle.size()) {
    ++n;
  }
  return n;
}

std::optional<size_t> AnswerProtocolQuery(ProbeOnPty& probe) {
  const auto query = probe.WaitForOutput(kProtocolQuery);
  if (!query) return std::nullopt;
  probe.Send(kProtocolAnswer);
  // Searching from the query's end ignores any earlier push.
  return probe.WaitForOutput(kProtocolPush, *query);
}

TempFile::TempFile(std::string_view name)
    : path(testing::TempDir() + "taktuhr_" + std::to_string(getpid()) + "_" +
           std::string(name)) {
  // A killed process with the same pid may have left its file behind.
  std::remove(path.c_str());
}

TempFile::~TempFile() { std::remove(path.c_str()); }

// Splits at whitespace, not lines; a log that can't be opened gives no keys.
std::vector<std::string> ReadKeyLog(const std::string& path) {
  std::vector<std::string> keys;
  std::ifstream log(path);
  std::string key;
  while (log >> key) keys.push_back(key);
  return keys;
}

std::vector<std::string> WaitForKeys(const std::string& path, size_t count) {
  const auto give_up = std::chrono::steady_clock::now() + kProbePatience;
  std::vector<std::string> keys = ReadKeyLog(path);
  // The probe writes a line per key as it reads it: a look every 2 ms.
  while (keys.size() < count && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Each look rereads the whole log, so the result may exceed `count`.
    keys = ReadKeyLog(path);
  }
  return keys;
}

}  // namespace test_support
