// The character set of the user's locale.
#include "console/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace console {
namespace {

// The locale name that sets the character type, as the C library picks it.
const char* CharacterTypeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

// "de_DE.UTF-8", "de_DE.utf8", "C.UTF-8@euro": the codeset named in the name.
bool NameSaysUtf8(const char* name) {
  std::string codeset;
  if (const char* dot = std::strchr(name, '.')) {
    for (const char* c = dot + 1; *c != '\0' && *c != '@'; ++c) {
      if (*c != '-') codeset += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
  }
  return codeset == "utf8";
}

}  // namespace

bool LocaleUsesUtf8() {
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  // A locale named but not installed on this machine (common in small
  // containers): the terminal is still set up for the codeset in its name.
  if (user == static_cast<locale_t>(nullptr)) return NameSaysUtf8(CharacterTypeLocaleName());
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0;
  freelocale(user);
  return utf8;
}

}  // namespace console
