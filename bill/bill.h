// --bill: every call of a list priced at once, as a phone bill lists them.
// The input is CSV with a header naming the columns Beginn, Dauer and Zone
// (any order, any case, other columns kept); each call is metered as the
// stopwatch meters it, by the schedule of its start day. The answer is a
// table to read, the input again as CSV with Einheiten and DM appended, or
// JSON. With a column of what the bill charged (Einheiten, else Betrag or
// DM) each call is checked against the tariff (charge_check.h).
//
// A line that cannot be priced costs only itself: one German line on the
// error stream names its line number and what is wrong, every other line is
// priced, and the totals count the refused lines. The input is read and the
// answer written as a stream, in memory that does not grow with the list;
// what is priced goes out whenever the input makes the program wait (a
// pipe, a terminal), so that a row follows its line at once.
//
// Exit statuses: 0 when every line was priced (and agrees with its
// charge, if the bill has them); 3 when a call differs from its charge and
// no line was refused; 2 when a line was refused,
// or the input cannot be opened, is empty or lacks a column (then nothing
// goes to standard output); 1 when reading or writing fails part way, and
// then the totals are not written.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "bill/bill_output.h"
#include "bill/bill_threads.h"
#include "bill/byte_source.h"
#include "tariff/tables.h"

namespace bill {

// Prices the bill in `source`; `name` stands before the line numbers of
// messages ("rechnung.csv", Zeile 4: ...), empty for standard input.
int PriceBill(ByteSource& source, std::string_view name, const tariff::Tariff& tariff,
              const BillOutput& output, std::ostream& out, std::ostream& errors,
              const BillPieces& pieces = DefaultBillPieces());

// Prices the bill in the file `path`, "-" for standard input.
int AnswerBill(const std::string& path, const tariff::Tariff& tariff, const BillOutput& output,
               std::ostream& out, std::ostream& errors);

}  // namespace bill
