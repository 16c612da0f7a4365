// The one shape of a failure that the user must read: a Result holds either
// the value asked for or a Problem, a German sentence without the program's
// name in front (text/message_line.h writes it with "taktuhr: "). Every layer
// that can fail for a reason the user has to know (the command line, the
// moment of --at, opening the terminal, writing an answer) returns one.
// It sits in the base beneath every layer, so that each of them can
// include it.
//
//   base::Result<int> minutes = ReadMinutes(text);
//   if (!minutes) return minutes.problem();
//   Use(*minutes);
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace base {

// Why something cannot be done, in German, for the user.
struct Problem {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  // Implicit on purpose: a function returns its value or a Problem as is.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Problem problem) : state_(std::in_place_index<1>, std::move(problem)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // REQUIRES: ok().
  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  // REQUIRES: !ok().
  const Problem& problem() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Problem> state_;
};

// What a Result of an action without a value holds when it succeeded.
struct Done {};
using Status = Result<Done>;

}  // namespace base
