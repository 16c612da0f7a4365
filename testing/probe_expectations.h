// What the tests of the real terminal read off the pty probe: how it ended,
// whether the terminal was given back, the keyboard protocol's questions
// and answers, and the keys it logged.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/probe_on_pty.h"

namespace test_support {

// A wait status as the tests expect it: "exit 0", "signal Terminated".
std::string Describe(int status);
std::string Exited(int code);
std::string Killed(int signal);

// A way the probe is ended, and the status it must end with.
struct WayOut {
  std::string name;
  enum { kKeys, kSignal, kCloseMaster } how;
  std::string_view keys;
  int signal;
  std::string outcome;
};

void PrintTo(const WayOut& way, std::ostream* out);

// What the restore leaves in the output from `from` on: the modes back, the
// cursor below the screen.
void ExpectRestored(const std::string& output, size_t from);

// The keyboard protocol: the query with the first output, the push where
// the terminal answers, the pop on every way out, and the answers to both
// questions (the protocol's flags and the device attributes) as kitty
// gives them.
inline constexpr std::string_view kProtocolQuery = "\x1b[?u\x1b[c";
inline constexpr std::string_view kProtocolPush = "\x1b[>1u";
inline constexpr std::string_view kProtocolPop = "\x1b[<u";
inline constexpr std::string_view kProtocolAnswer = "\x1b[?0u\x1b[?62;22c";

// How often `needle` stands in `text`, without overlap.
size_t Count(std::string_view text, std::string_view needle);

// Answers the probe's question as a terminal with the protocol does; the
// position just after the push that follows, nullopt if none came.
std::optional<size_t> AnswerProtocolQuery(ProbeOnPty& probe);

// A file of this test process alone in the temporary directory, removed
// before and after use.
struct TempFile {
  explicit TempFile(std::string_view name);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string path;
};

// The keys the probe read, from its --keys log, as KeyText.
std::vector<std::string> ReadKeyLog(const std::string& path);
// The key log once it holds `count` keys; what it holds when the patience
// runs out otherwise.
std::vector<std::string> WaitForKeys(const std::string& path, size_t count);

}  // namespace test_support
