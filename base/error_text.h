// The reasons the system gives for a failure (errno), as German words for
// the program's messages: strerror speaks English, whatever the locale.
// The common ones are named; any other is given by its number.
#pragma once

#include <cerrno>
#include <string>

namespace base {

// The reason of `error` as a phrase to follow a colon: "kein Platz mehr auf
// dem Gerät"; "Fehler 123" for one without a name here.
inline std::string ErrorText(int error) {
  switch (error) {
    case ENOSPC: return "kein Platz mehr auf dem Gerät";
    case EDQUOT: return "das Kontingent auf dem Gerät ist aufgebraucht";
    case EFBIG: return "die Datei ist zu groß";
    case EIO: return "Ein- oder Ausgabefehler des Geräts";
    case EPIPE: return "niemand liest mehr (die Pipe ist geschlossen)";
    case EBADF: return "die Datei ist nicht geöffnet";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case ENOENT: return "die Datei gibt es nicht";
    case EISDIR: return "es ist ein Verzeichnis";
    case ENOTDIR: return "ein Teil des Pfads ist kein Verzeichnis";
    case EROFS: return "das Dateisystem ist nur lesbar";
    case ELOOP: return "zu viele symbolische Verknüpfungen";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENOMEM: return "kein Speicher mehr frei";
    case ENXIO:
    case ENODEV: return "das Gerät gibt es nicht";
    case ENOTTY: return "das Gerät ist kein Terminal";
    case ETIMEDOUT: return "Zeitüberschreitung";
    case ECONNRESET: return "die Verbindung wurde getrennt";
    case EINVAL: return "ungültiges Argument";
    default: return "Fehler " + std::to_string(error);
  }
}

// The sentence for an answer that could not be written, with the reason
// when the system gave one (0: none).
inline std::string NotWritten(int error) {
  return "Die Ausgabe konnte nicht geschrieben werden" + (error != 0 ? ": " + ErrorText(error) : std::string()) +
         ".";
}

}  // namespace base
