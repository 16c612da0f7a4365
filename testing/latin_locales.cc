// Building locales with localedef for tests.
#include "testing/latin_locales.h"

#include <unistd.h>

#include <cstdlib>

namespace test_support {

bool LocaleSourcesInstalled() {
  const std::filesystem::path sources = "/usr/share/i18n";
  // With an error code, exists answers false on a failure instead of throwing, so unreadable
  // sources count as absent.
  std::error_code ignored;
  if (!std::filesystem::exists(sources / "locales" / "de_DE", ignored)) return false;
  for (const LatinLocale& locale : kLatinLocales) {
    const std::filesystem::path charmap = sources / "charmaps" / locale.codeset;
    // A charmap may be plain or gzipped; one missing in both forms fails the whole check.
    if (!std::filesystem::exists(charmap, ignored) &&
        !std::filesystem::exists(charmap.string() + ".gz", ignored)) {
      return false;
    }
  }
  return true;
}

// The process id in the name keeps test processes running side by side out of each other's
// directories.
LocaleDirectory::LocaleDirectory()
    : path_(std::filesystem::temp_directory_path() /
            ("taktuhr-locale-" + std::to_string(getpid()))),
      owner_(getpid()) {
  std::filesystem::create_directories(path_);
}

LocaleDirectory::~LocaleDirectory() { RemoveIfOwn(); }

void LocaleDirectory::RemoveIfOwn() const {
  // A forked child inherits this object but has another process id, so its call leaves the
  // parent's directory alone.
  if (getpid() != owner_) return;
  std::error_code ignored;
  // The destructor comes through here, where an exception would end the program; failures are
  // dropped.
  std::filesystem::remove_all(path_, ignored);
}

std::string LocaleDirectory::Build(const LatinLocale& locale) const {
  const std::string command = std::string("localedef -i de_DE -f ") + locale.codeset + " '" +
                              (path_ / locale.name).string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 ? std::string() : command;
}

void UseLocale(const LocaleDirectory& dir, const std::string& name) {
  // Changes the whole process's environment and restores nothing. LC_ALL and LC_CTYPE would
  // override LANG, hence their removal.
  setenv("LOCPATH", dir.path().c_str(), 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  setenv("LANG", name.c_str(), 1);
}

}  // namespace test_support
