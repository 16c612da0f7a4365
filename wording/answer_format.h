// How an answer in a shell is written: as text (the printed tariff, the
// planned call, the bill's table), or with --csv and --json.
#pragma once

namespace wording {

enum class AnswerFormat { Text, Csv, Json };

}  // namespace wording
