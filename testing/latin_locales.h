// German Latin-1 and Latin-9 locales for tests, built with localedef (Debian
// package locales) into a directory of the test's own and found through
// LOCPATH as installed ones are. Their names, as Debian's of old, say
// nothing of the codeset: only the locale itself does.
//
// glibc's newlocale keeps the LOCPATH list it splits, which LeakSanitizer
// would report at a normal exit; so a test asks in such a locale in a child
// process that ends with _exit (a death test, in the threadsafe style, which
// runs the test again in a new process up to the death test's statement).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace test_support {

struct LatinLocale {
  const char* name;
  const char* codeset;
};

inline constexpr LatinLocale kLatinLocales[] = {{"de_DE", "ISO-8859-1"},
                                                {"de_DE@euro", "ISO-8859-15"}};

// Whether the locale sources and charmaps that localedef compiles from are
// there (Debian package locales, which `make check` does not ask for); a
// test skips without them.
bool LocaleSourcesInstalled();

// A fresh directory for compiled locales, removed with its contents when the
// holder goes.
class LocaleDirectory {
 public:
  LocaleDirectory();
  ~LocaleDirectory();
  LocaleDirectory(const LocaleDirectory&) = delete;
  LocaleDirectory& operator=(const LocaleDirectory&) = delete;

  // Compiles `locale` into the directory; the localedef command when that
  // fails, for the test's message, else empty.
  std::string Build(const LatinLocale& locale) const;

  const std::filesystem::path& path() const { return path_; }

  // Removes the directory now if this process made it. The child of a death
  // test ends with _exit, past the destructor; a directory it made of its
  // own would be left behind, while one it shares with its parent is the
  // parent's to remove.
  void RemoveIfOwn() const;

 private:
  std::filesystem::path path_;
  pid_t owner_;
};

// Makes the locale `name` of `dir` the user's locale: LOCPATH set, LANG the
// name, LC_ALL and LC_CTYPE unset. For the child process of a death test.
void UseLocale(const LocaleDirectory& dir, const std::string& name);

}  // namespace test_support
