// The table of options, reading them with getopt_long, and the help's list
// of them. getopt_long's own messages are English, so it is kept quiet
// (opterr) and every mistake is put into German here.
#include "app/options.h"

#include <getopt.h>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "base/text.h"
#include "text/padding.h"
#include "text/quoted.h"

namespace app {
namespace {

using base::Problem;
using base::Result;

enum class OptionId {
  At, Print, Call, Cheapest, Zone, Until, Bill, Csv, Json, Workday, Weekend, CityWeekend, Help, Version
};

struct OptionEntry {
  OptionId id;
  // Without the "--"; a literal, so its data() ends in a NUL for getopt.
  std::string_view long_name;
  char short_name = 0;  // 0: none
  // The value's name in the help; empty for an option without a value.
  std::string_view value_name;
  // What the option needs when its value is missing: "--at braucht ...".
  std::string_view value_wanted;
  // Lines of the help, separated by "\n".
  std::string_view help;
  // The answer the option asks for; answers exclude each other.
  Mode mode = Mode::Program;
  // The value may be left out (only --bill's file).
  bool value_optional = false;
};

// In the order of the help.
constexpr std::array kOptions = {
    OptionEntry{OptionId::At, "at", 'a', "ZEIT", "eine Zeit, etwa --at \"Sa 14:00\"",
               "rechnen, als zeigte die Uhr ZEIT, und von dort weiter:\n"
               "\"05.02.1996 17:55\", \"1996-02-05 17:55\", \"17:55\" (heute),\n"
               "\"Sa 14:00\" (Samstag: heute oder der nächste) oder\n"
               "\"Di 06.02. 01:59\" (der nächste 06.02. ab heute),\n"
               "Sekunden, \"Uhr\" und Zone (MEZ, MESZ, +01:00) erlaubt"},
    OptionEntry{OptionId::Print, "print", 'p', "", "",
               "den Tarif des Tages ausgeben, ohne Vollbild", Mode::Print},
    OptionEntry{OptionId::Call, "call", 'c', "MINUTEN", "eine Dauer in Minuten, etwa --call 25",
               "die Kosten eines Gesprächs von MINUTEN Minuten (1 bis\n"
               "1440) ausgeben, das jetzt oder zur ZEIT von --at beginnt",
               Mode::Call},
    OptionEntry{OptionId::Cheapest, "cheapest", 0, "MINUTEN",
               "eine Dauer in Minuten, etwa --cheapest 30",
               "den günstigsten Beginn eines Gesprächs von MINUTEN\n"
               "Minuten (1 bis 1440) suchen, je Zone auf die Sekunde\n"
               "genau, ab jetzt oder ab der ZEIT von --at, 7 Tage lang",
               Mode::Cheapest},
    OptionEntry{OptionId::Zone, "zone", 0, "ZONE", "eine Zone, etwa --zone Fern",
               "mit --cheapest: nur die Zone ZONE (City, Region 50,\n"
               "Region 200 oder Fern)"},
    OptionEntry{OptionId::Until, "until", 0, "ZEIT", "eine Zeit, etwa --until \"Sa 14:00\"",
               "mit --cheapest: Beginn bis ZEIT statt 7 Tage lang,\n"
               "höchstens ein Jahr; ZEIT wie bei --at (\"18:00\" am Tag\n"
               "des Beginns, \"Sa 14:00\" der nächste Samstag ab dann,\n"
               "\"Di 06.02. 18:00\" ebenso der nächste 06.02.)"},
    OptionEntry{OptionId::Bill, "bill", 'b', "[DATEI]", "",
               "jedes Gespräch einer CSV-Liste berechnen: Spalten Beginn\n"
               "(\"05.02.1996 17:55\"), Dauer (183 oder 3:03), Zone (City,\n"
               "Region 50, Region 200, Fern), getrennt durch ; oder ,;\n"
               "ohne DATEI oder mit - von der Standardeingabe",
               Mode::Bill, true},
    OptionEntry{OptionId::Csv, "csv", 0, "", "",
               "mit --bill: die Liste als CSV mit Einheiten und DM"},
    OptionEntry{OptionId::Json, "json", 0, "", "", "--print, --call, --cheapest oder --bill als JSON"},
    OptionEntry{OptionId::Workday, "workday", 0, "", "", "den Werktagstarif nehmen"},
    OptionEntry{OptionId::Weekend, "weekend", 0, "", "", "den Wochenendtarif nehmen"},
    OptionEntry{OptionId::CityWeekend, "city-weekend", 0, "", "",
               "mit City Weekend (ab 01.12.1996): City am Wochenende und\n"
               "an Feiertagen ganztägig im Mondscheintakt (240 s)"},
    OptionEntry{OptionId::Help, "help", 'h', "", "", "diese Hilfe zeigen"},
    OptionEntry{OptionId::Version, "version", 0, "", "", "die Version zeigen"},
};

// The help text of an option starts in this column (counted from 0).
constexpr size_t kHelpColumn = 23;

// What getopt_long returns for an option: its letter, or a code above
// every letter for an option with a long name only.
int CodeOf(size_t index) {
  const char letter = kOptions[index].short_name;
  return letter != 0 ? static_cast<unsigned char>(letter) : 0x100 + static_cast<int>(index);
}

const OptionEntry* EntryOfCode(int code) {
  for (size_t i = 0; i < kOptions.size(); ++i) {
    if (CodeOf(i) == code) return &kOptions[i];
  }
  return nullptr;
}

bool TakesValue(const OptionEntry& entry) { return !entry.value_name.empty(); }

std::string LongName(const OptionEntry& entry) { return "--" + std::string(entry.long_name); }

// ":" first: a missing value is told apart from an unknown option.
std::string ShortOptions() {
  std::string letters = ":";
  for (const OptionEntry& entry : kOptions) {
    if (entry.short_name == 0) continue;
    letters += entry.short_name;
    if (TakesValue(entry)) letters += entry.value_optional ? "::" : ":";
  }
  return letters;
}

std::vector<option> LongOptions() {
  std::vector<option> options;
  for (size_t i = 0; i < kOptions.size(); ++i) {
    const int value = !TakesValue(kOptions[i])     ? no_argument
                      : kOptions[i].value_optional ? optional_argument
                                                   : required_argument;
    options.push_back({kOptions[i].long_name.data(), value, nullptr, CodeOf(i)});
  }
  options.push_back({nullptr, 0, nullptr, 0});
  return options;
}

// The long options whose names begin with `prefix`.
std::vector<const OptionEntry*> LongOptionsStartingWith(std::string_view prefix) {
  std::vector<const OptionEntry*> found;
  for (const OptionEntry& entry : kOptions) {
    if (entry.long_name.starts_with(prefix)) found.push_back(&entry);
  }
  return found;
}

// Whether a separate argument taken as an option's value is really one of
// the program's options, as in "--at --call 5": the user has left the
// value out, and reading "--call" as a time would only confuse.
bool IsOneOfOurOptions(std::string_view text) {
  if (text.starts_with("--")) {
    const std::string_view name = text.substr(2, text.find('=') - 2);
    return !name.empty() && !LongOptionsStartingWith(name).empty();
  }
  if (text.size() < 2 || text[0] != '-') return false;
  for (const OptionEntry& entry : kOptions) {
    if (entry.short_name != 0 && entry.short_name == text[1]) return true;
  }
  return false;
}

// Whether a separate argument taken as a value has the shape of an option
// ("--foo", "-x"): no time and no number of minutes begins so, so the
// user has left the value out. "-5" is a number, "-" a word.
bool LooksLikeAnOption(std::string_view text) {
  return text.size() >= 2 && text[0] == '-' &&
         (text[1] == '-' || base::IsAsciiLetter(text[1]));
}

Problem ValueMissing(const OptionEntry& entry) {
  return Problem{LongName(entry) + " braucht " + std::string(entry.value_wanted)};
}

// What getopt_long's '?' stands for. `element` is the argument it read
// last, the whole of a long option.
Problem WrongOption(int code, std::string_view element) {
  if (code != 0) {
    if (const OptionEntry* entry = EntryOfCode(code)) {
      return Problem{LongName(*entry) + " erwartet keinen Wert: " + text::Quoted(element)};
    }
    return Problem{"unbekannte Option " + text::Quoted(std::string("-") + static_cast<char>(code))};
  }
  const std::string_view name = element.substr(2, element.find('=') - 2);
  const std::vector<const OptionEntry*> candidates = LongOptionsStartingWith(name);
  if (candidates.size() > 1) {
    std::string names;
    for (const OptionEntry* entry : candidates) names += (names.empty() ? "" : ", ") + LongName(*entry);
    return Problem{"mehrdeutige Option " + text::Quoted(element) + " (" + names + ")"};
  }
  return Problem{"unbekannte Option " + text::Quoted(element)};
}

// The minutes of --call or --cheapest, the option's `entry`.
Result<int32_t> CallMinutes(const OptionEntry& entry, std::string_view written) {
  // White space around the value counts for nothing, as around one pasted
  // from elsewhere.
  const std::string_view text = base::TrimSpace(written);
  const auto wrong = [&entry, written] {
    return Problem{LongName(entry) + " " + text::Quoted(written) +
                   ": erwartet wird eine ganze Zahl von Minuten von 1 bis " +
                   std::to_string(kMaxCallMinutes)};
  };
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return wrong();
  }
  // Leading zeros count for nothing, however many there are.
  const size_t first_digit = text.find_first_not_of('0');
  const std::string_view digits =
      first_digit == std::string_view::npos ? "0" : text.substr(first_digit);
  if (digits.size() > 4) return wrong();
  int32_t minutes = 0;
  for (const char c : digits) minutes = minutes * 10 + (c - '0');
  if (minutes < 1 || minutes > kMaxCallMinutes) return wrong();
  return minutes;
}

// Of options that exclude each other, the first given and the first other
// one after it.
class OneOf {
 public:
  void Note(const OptionEntry& entry) {
    if (first_ == nullptr) {
      first_ = &entry;
    } else if (clash_ == nullptr && entry.id != first_->id) {
      clash_ = &entry;
    }
  }
  const OptionEntry* first() const { return first_; }
  std::optional<Problem> Clash() const {
    if (clash_ == nullptr) return std::nullopt;
    return Problem{LongName(*first_) + " und " + LongName(*clash_) +
                   " gehen nicht zusammen; bitte nur eines"};
  }

 private:
  const OptionEntry* first_ = nullptr;
  const OptionEntry* clash_ = nullptr;
};

// --help and --version answer alone, whatever options came before them.
Options OnlyAnswer(Mode mode) {
  Options options;
  options.mode = mode;
  return options;
}

}  // namespace

Result<Options> ParseOptions(int argc, const char* const* argv) {
  // getopt_long reorders the arguments it reads (options first), so it
  // gets a copy of the array; it never writes into the strings.
  std::vector<char*> args;
  for (int i = 0; i < argc && argv[i] != nullptr; ++i) args.push_back(const_cast<char*>(argv[i]));
  const int count = static_cast<int>(args.size());
  args.push_back(nullptr);
  if (count == 0) return Options{};

  const std::string short_options = ShortOptions();
  const std::vector<option> long_options = LongOptions();
  Options options;
  OneOf answer, schedule, format;
  opterr = 0;
  optind = 0;  // glibc starts afresh, also after an earlier reading
  for (;;) {
    const int code = getopt_long(count, args.data(), short_options.c_str(), long_options.data(),
                                 nullptr);
    if (code == -1) break;
    if (code == '?') return WrongOption(optopt, args[static_cast<size_t>(optind - 1)]);
    if (code == ':') return ValueMissing(*EntryOfCode(optopt));
    const OptionEntry& entry = *EntryOfCode(code);
    const bool separate_value = TakesValue(entry) && !entry.value_optional &&
                                optarg == args[static_cast<size_t>(optind - 1)];
    if (separate_value && IsOneOfOurOptions(optarg)) return ValueMissing(entry);
    if (separate_value && LooksLikeAnOption(optarg)) {
      return Problem{ValueMissing(entry).message + "; " + text::Quoted(optarg) +
                     " sieht aus wie eine Option"};
    }
    if (entry.mode != Mode::Program) answer.Note(entry);
    switch (entry.id) {
      case OptionId::Help:
        return OnlyAnswer(Mode::Help);
      case OptionId::Version:
        return OnlyAnswer(Mode::Version);
      case OptionId::At:
        options.at = optarg;
        break;
      case OptionId::Call:
      case OptionId::Cheapest: {
        const Result<int32_t> minutes = CallMinutes(entry, optarg);
        if (!minutes) return minutes.problem();
        options.call_minutes = *minutes;
        break;
      }
      case OptionId::Zone:
        options.zone = optarg;
        break;
      case OptionId::Until:
        options.until = optarg;
        break;
      case OptionId::Print:
        break;
      case OptionId::Bill:
        // An optional value only follows "=" or the letter for getopt_long;
        // the file also comes as the next argument, unless that is an
        // option ("-" is standard input).
        if (optarg != nullptr) {
          if (*optarg == '\0') return Problem{"--bill= braucht einen Dateinamen"};
          options.bill = optarg;
        } else if (optind < count && (args[static_cast<size_t>(optind)][0] != '-' ||
                                      std::string_view(args[static_cast<size_t>(optind)]) == "-")) {
          options.bill = args[static_cast<size_t>(optind++)];
        }
        break;
      case OptionId::Csv:
      case OptionId::Json:
        format.Note(entry);
        break;
      case OptionId::Workday:
      case OptionId::Weekend:
        schedule.Note(entry);
        break;
      case OptionId::CityWeekend:
        options.weekend_rate = true;
        break;
    }
  }
  if (optind < count) {
    return Problem{"unerwartetes Argument " + text::Quoted(args[static_cast<size_t>(optind)])};
  }
  for (const OneOf* group : {&answer, &schedule, &format}) {
    if (std::optional<Problem> clash = group->Clash()) return *clash;
  }
  if (answer.first() != nullptr) options.mode = answer.first()->mode;
  if (format.first() != nullptr) {
    const bool csv = format.first()->id == OptionId::Csv;
    if (csv && options.mode != Mode::Bill) return Problem{"--csv geht nur mit --bill"};
    if (!csv && options.mode == Mode::Program) {
      return Problem{"--json geht nur mit --print, --call, --cheapest oder --bill"};
    }
    options.format = csv ? wording::AnswerFormat::Csv : wording::AnswerFormat::Json;
  }
  if (options.mode == Mode::Bill && (options.at || schedule.first() != nullptr)) {
    return Problem{"--bill nimmt Tag und Uhrzeit jedes Gesprächs aus der Liste; "
                   "--at, --workday und --weekend gehen damit nicht"};
  }
  for (const auto& [given, name] : {std::pair{&options.zone, "--zone"}, std::pair{&options.until, "--until"}}) {
    if (*given && options.mode != Mode::Cheapest) return Problem{std::string(name) + " geht nur mit --cheapest"};
  }
  if (schedule.first() != nullptr) {
    options.day_kind = schedule.first()->id == OptionId::Workday ? tariff::DayKind::Workday
                                                                 : tariff::DayKind::Weekend;
  }
  return options;
}

std::string OptionsHelp() {
  std::string help = "Optionen:\n";
  for (const OptionEntry& entry : kOptions) {
    std::string names = "  ";
    names += entry.short_name != 0 ? std::string("-") + entry.short_name + ", " : "    ";
    names += LongName(entry);
    if (TakesValue(entry)) names += " " + std::string(entry.value_name);
    // A name too long for its column stands on a line of its own.
    if (text::Utf8Columns(names) >= kHelpColumn) {
      help += names + "\n";
      names.clear();
    }
    names = text::Utf8LeftAligned(names, kHelpColumn);
    std::string_view lines = entry.help;
    for (std::string indent = names;; indent = std::string(kHelpColumn, ' ')) {
      const size_t end = lines.find('\n');
      help += indent + std::string(lines.substr(0, end)) + "\n";
      if (end == std::string_view::npos) break;
      lines.remove_prefix(end + 1);
    }
  }
  return help;
}

}  // namespace app
