// The signal relay: handlers, the self-pipe and the alternate stack.
#include "console/signal_relay.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>

#include "platform/nonblocking_pipe.h"

namespace console {
namespace {

// What the handlers reach, set while a relay is installed.
int g_pipe_write = -1;
SignalRelay::Hooks g_hooks{};
// The actions found at Install, by signal number, for the fault handler to
// hand a fault on to.
struct sigaction g_fault_previous[kSignalLimit];

void RelayHandler(int signal) {
  const int saved_errno = errno;
  if (ClassifySignal(signal) == SignalKind::Ending && g_hooks.ending != nullptr) g_hooks.ending();
  const unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t ignored = write(g_pipe_write, &byte, 1);
  errno = saved_errno;
}

void FaultHandler(int signal) {
  if (g_hooks.crash != nullptr) g_hooks.crash();
  sigaction(signal, &g_fault_previous[signal], nullptr);
  // Blocked while the handler runs: delivered to that action on return.
  raise(signal);
}

struct sigaction RelayAction() {
  // No SA_RESTART: a write blocked on a stalled terminal returns, so that a
  // signal is still acted on.
  struct sigaction relay {};
  relay.sa_handler = RelayHandler;
  sigemptyset(&relay.sa_mask);
  return relay;
}

}  // namespace

SignalKind ClassifySignal(int signal) {
  switch (signal) {
    case SIGKILL: case SIGSTOP:
      return SignalKind::Uncatchable;
    case SIGCHLD: case SIGURG: case SIGTTIN: case SIGTTOU:
      return SignalKind::LeftAlone;
    case SIGTSTP: case SIGCONT: case SIGWINCH:
      return SignalKind::JobControl;
    case SIGSEGV: case SIGBUS: case SIGFPE: case SIGILL: case SIGABRT: case SIGSYS: case SIGTRAP:
      return SignalKind::Fault;
    default:
      return SignalKind::Ending;
  }
}

bool EndsProcess(int signal) {
  const SignalKind kind = ClassifySignal(signal);
  return kind == SignalKind::Fault || kind == SignalKind::Ending;
}

int HighestSignal() {
  // POSIX names no highest number (SIGRTMAX is optional, _NSIG glibc's
  // own), but sigaction refuses a number the system does not have.
  static const int highest = [] {
    int signal = kSignalLimit - 1;
    struct sigaction action {};
    while (signal > 1 && sigaction(signal, nullptr, &action) != 0) --signal;
    return signal;
  }();
  return highest;
}

SignalRelay::SignalRelay(Hooks hooks) : hooks_(hooks) {}

SignalRelay::~SignalRelay() {
  Restore();
  if (alternate_stack_) {
    const stack_t off{.ss_sp = nullptr, .ss_flags = SS_DISABLE, .ss_size = 0};
    sigaltstack(&off, nullptr);
  }
  for (const int fd : pipe_) {
    if (fd >= 0) close(fd);
  }
}

bool SignalRelay::Install() {
  assert(g_pipe_write == -1 && "one signal relay at a time");
  if (pipe_[0] < 0 && !platform::OpenNonBlockingPipe(pipe_)) return false;

  stack_t current_stack{};
  if (!alternate_stack_ && sigaltstack(nullptr, &current_stack) == 0 &&
      (current_stack.ss_flags & SS_DISABLE) != 0) {
    const size_t size = std::max<size_t>(64 * 1024, static_cast<size_t>(SIGSTKSZ));
    alternate_stack_ = std::make_unique_for_overwrite<char[]>(size);
    const stack_t stack{.ss_sp = alternate_stack_.get(), .ss_flags = 0, .ss_size = size};
    if (sigaltstack(&stack, nullptr) != 0) alternate_stack_.reset();
  }

  g_pipe_write = pipe_[1];
  g_hooks = hooks_;
  const struct sigaction relay = RelayAction();
  struct sigaction fault {};
  fault.sa_handler = FaultHandler;
  sigfillset(&fault.sa_mask);
  // SA_RESETHAND is the sign bit of the int field.
  fault.sa_flags = static_cast<int>(SA_RESETHAND | SA_ONSTACK);

  for (int signal = 1; signal <= HighestSignal(); ++signal) {
    const SignalKind kind = ClassifySignal(signal);
    if (kind == SignalKind::Uncatchable || kind == SignalKind::LeftAlone) continue;
    struct sigaction previous {};
    // Numbers the C library keeps for its threads are refused here.
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    const bool keeps_ignore = kind != SignalKind::JobControl || signal == SIGTSTP;
    if (keeps_ignore && previous.sa_handler == SIG_IGN) continue;
    if (sigaction(signal, kind == SignalKind::Fault ? &fault : &relay, nullptr) != 0) continue;
    if (kind == SignalKind::Fault) g_fault_previous[signal] = previous;
    previous_.push_back(Previous{signal, previous});
  }
  installed_ = true;
  return true;
}

void SignalRelay::Restore() {
  if (!installed_) return;
  // In reverse, so that the fault handlers, put back first, still find
  // their previous actions should a fault come meanwhile.
  for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
    sigaction(it->signal, &it->action, nullptr);
  }
  previous_.clear();
  g_pipe_write = -1;
  g_hooks = Hooks{};
  installed_ = false;
}

int SignalRelay::NextSignal() {
  unsigned char byte = 0;
  if (pipe_[0] >= 0 && read(pipe_[0], &byte, 1) == 1) return byte;
  return 0;
}

void SignalRelay::StopProcess() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  if (installed_) {
    const struct sigaction relay = RelayAction();
    sigaction(SIGTSTP, &relay, nullptr);
  }
}

void SignalRelay::BlockAll() {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
}

void SignalRelay::EndBy(int signal) {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  sigaction(signal, &default_action, nullptr);
  raise(signal);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  // Pending while blocked: delivered here.
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  _exit(128 + signal);
}

}  // namespace console
