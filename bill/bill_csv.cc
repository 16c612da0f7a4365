// Writing the priced rows as CSV.
#include "bill/bill_csv.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "text/number_text.h"

namespace bill {
namespace {

// The form in which column names are compared: " einheiten " and "Einheiten" are the same, but
// blanks inside a name still count.
std::string Lower(std::string_view text) {
  std::string lower(base::TrimBlanks(text));
  for (char& c : lower) c = base::AsciiLower(c);
  return lower;
}

}  // namespace

std::vector<std::string> AppendedColumns(const CsvRecord& header, bool checked) {
  std::vector<std::string> names;
  if (checked) {
    names = {"Einheiten (Tarif)", "DM (Tarif)", "Differenz Einheiten", "Differenz DM"};
  } else {
    names = {"Einheiten", "DM"};
  }
  std::vector<std::string> taken;
  for (const CsvField& field : header.fields) taken.push_back(Lower(field.text));
  // A header with "DM (tarif)" turns the appended "DM (Tarif)" into "DM (Tarif) (taktuhr)"; the
  // loop repeats while even that is taken.
  for (std::string& name : names) {
    while (std::find(taken.begin(), taken.end(), Lower(name)) != taken.end()) name += " (taktuhr)";
    // A name just chosen counts as taken too, so that two appended columns cannot end up alike.
    taken.push_back(Lower(name));
  }
  return names;
}

namespace {

// Rows depend only on what the constructor was given, never on an earlier Header call, because a
// writer for one piece of a bill may not see the header. The buffer is kept by reference and must
// outlive the writer.
class BillCsv final : public BillWriter {
 public:
  BillCsv(OutputBuffer& out, size_t columns, char separator, bool byte_order_mark,
          std::string_view line_end)
      : out_(out),
        count_(columns),
        separator_(separator),
        byte_order_mark_(byte_order_mark),
        line_end_(line_end) {}

  void Header(const CsvRecord& header, const BillColumns& columns) override {
    // Written with the header alone, so that pieces without one put no mark in the middle of the
    // output.
    if (byte_order_mark_) out_.Append("\xef\xbb\xbf");
    Fields(header);
    for (const std::string& name : AppendedColumns(header, columns.charged.has_value())) {
      out_.Append(separator_);
      out_.Append(name);
    }
    out_.Append(line_end_);
  }

  void Call(const PricedCall& call) override {
    Fields(call.record);
    figures_.clear();
    figures_ += separator_;
    text::AppendInteger(figures_, call.charge.units);
    figures_ += separator_;
    text::AppendDm(figures_, call.charge.pfennig, DecimalMark());
    // Every call of a bill with a column of charges is checked: the call
    // itself says whether the columns of the check follow.
    if (call.check) {
      figures_ += separator_;
      text::AppendInteger(figures_, call.check->units);
      figures_ += separator_;
      text::AppendDm(figures_, call.check->pfennig, DecimalMark());
    }
    figures_ += line_end_;
    out_.Append(figures_);
    // Asked only after the line end, when the whole row is in the buffer.
    out_.FlushIfFull();
  }

  void Totals(const BillTotals&) override {}

 private:
  // The record's fields up to the header's count, quoted where they were
  // or where they have to be.
  void Fields(const CsvRecord& record) {
    // The count is the header's, not the record's: with four columns, a row of three fields ends
    // in an empty fourth before the figures, and fields past the count are dropped.
    for (size_t i = 0; i < count_; ++i) {
      if (i > 0) out_.Append(separator_);
      if (i >= record.fields.size()) continue;
      const CsvField& field = record.fields[i];
      // Quotes of the input are kept even where the text does not need them.
      if (!field.quoted && field.text.find_first_of(Special()) == std::string_view::npos) {
        out_.Append(field.text);
        continue;
      }
      out_.Append('"');
      for (const char c : field.text) {
        // A quote inside a quoted field is doubled, so a"b is written as "a""b".
        if (c == '"') out_.Append('"');
        out_.Append(c);
      }
      out_.Append('"');
    }
  }

  // The mark must differ from the separator, or 1,92 would be split into two fields in a file
  // separated by commas.
  char DecimalMark() const { return separator_ == ';' ? ',' : '.'; }

  std::string_view Special() const {
    return separator_ == ';' ? std::string_view("\";\r\n") : std::string_view("\",\r\n");
  }

  OutputBuffer& out_;
  size_t count_;
  char separator_;
  bool byte_order_mark_;
  std::string line_end_;
  std::string figures_;  // kept for its memory
};

}  // namespace

std::unique_ptr<BillWriter> MakeBillCsv(OutputBuffer& out, size_t columns, char separator,
                                        bool byte_order_mark, std::string_view line_end) {
  return std::make_unique<BillCsv>(out, columns, separator, byte_order_mark, line_end);
}

}  // namespace bill
