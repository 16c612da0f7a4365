// LC_ALL set for one test and put back when the holder goes, so that the
// locale a text is spelt in is under the test's control.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* lc_all) {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    setenv("LC_ALL", lc_all, 1);
  }
  ~ScopedLocale() {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> saved_;
};

}  // namespace test_support
