// The locale's character set, including a locale that is named but not
// installed.
#include "console/locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace console {
namespace {

// Sets the three locale variables for one case and puts them back after.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      // Copies the text, because the pointer from getenv may not survive the setenv calls of the
      // cases. A variable that is unset stays nullopt, distinct from one set to an empty string.
      if (value != nullptr) saved_[i] = value;
    }
  }
  ~LocaleEnvironment() {
    // Writes back all three, so a variable that was unset before the test is removed again rather
    // than left empty.
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      // An empty value would still be a set variable, so nullopt has to remove it.
      unsetenv(name);
    }
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST(LocaleUsesUtf8, FromTheLocaleOrTheNameOfOneNotInstalled) {
  const struct {
    // nullopt leaves the variable unset for the case.
    std::optional<std::string> lc_all, lc_ctype, lang;
    bool utf8;
  } cases[] = {
      {std::nullopt, std::nullopt, "C.UTF-8", true},
      {std::nullopt, std::nullopt, "C", false},
      {std::nullopt, std::nullopt, std::nullopt, false},
      {"C", std::nullopt, "C.UTF-8", false},            // LC_ALL wins
      {std::nullopt, "C.UTF-8", "C", true},             // then LC_CTYPE
      {std::nullopt, std::nullopt, "xx_YY.UTF-8", true},  // not installed here
      {std::nullopt, std::nullopt, "xx_YY.utf8@euro", true},
      {std::nullopt, std::nullopt, "xx_YY.ISO-8859-1", false},
      {std::nullopt, std::nullopt, "xx_YY", false},
  };
  // Lives until the test's end, so the environment comes back after the last case.
  const LocaleEnvironment restore;
  for (const auto& c : cases) {
    // Each case sets or clears all three, so nothing carries over from the case before.
    LocaleEnvironment::Set("LC_ALL", c.lc_all);
    LocaleEnvironment::Set("LC_CTYPE", c.lc_ctype);
    LocaleEnvironment::Set("LANG", c.lang);
    EXPECT_EQ(LocaleUsesUtf8(), c.utf8) << c.lc_all.value_or("-") << " "
                                        << c.lc_ctype.value_or("-") << " "
                                        << c.lang.value_or("-");
  }
}

}  // namespace
}  // namespace console
