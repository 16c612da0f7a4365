// The character set of the user's locale.
#include "console/locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace console {

bool LocaleUsesUtf8() {
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return false;
  const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, user), "UTF-8") == 0;
  freelocale(user);
  return utf8;
}

}  // namespace console
