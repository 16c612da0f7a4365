// Writing the priced rows as CSV.
#include "bill/bill_csv.h"

#include <string>
#include <string_view>

namespace bill {
namespace {

class BillCsv final : public BillWriter {
 public:
  BillCsv(OutputBuffer& out, size_t columns, char separator, bool byte_order_mark,
          std::string_view line_end, int32_t unit_price_pfennig)
      : out_(out),
        count_(columns),
        separator_(separator),
        byte_order_mark_(byte_order_mark),
        line_end_(line_end),
        unit_price_pfennig_(unit_price_pfennig) {}

  void Header(const CsvRecord& header, const BillColumns&) override {
    if (byte_order_mark_) out_.Append("\xef\xbb\xbf");
    Fields(header);
    out_.Append(separator_);
    out_.Append("Einheiten");
    out_.Append(separator_);
    out_.Append("DM");
    out_.Append(line_end_);
  }

  void Call(const PricedCall& call) override {
    Fields(call.record);
    figures_.clear();
    figures_ += separator_;
    AppendInteger(figures_, call.charge.units);
    figures_ += separator_;
    AppendDm(figures_, int64_t{call.charge.units} * unit_price_pfennig_,
             separator_ == ';' ? ',' : '.');
    figures_ += line_end_;
    out_.Append(figures_);
    out_.Pass();
  }

  void Totals(const BillTotals&) override {}

 private:
  // The record's fields up to the header's count, quoted where they were
  // or where they have to be.
  void Fields(const CsvRecord& record) {
    for (size_t i = 0; i < count_; ++i) {
      if (i > 0) out_.Append(separator_);
      if (i >= record.fields.size()) continue;
      const CsvField& field = record.fields[i];
      if (!field.quoted && field.text.find_first_of(Special()) == std::string_view::npos) {
        out_.Append(field.text);
        continue;
      }
      out_.Append('"');
      for (const char c : field.text) {
        if (c == '"') out_.Append('"');
        out_.Append(c);
      }
      out_.Append('"');
    }
  }

  std::string_view Special() const {
    return separator_ == ';' ? std::string_view("\";\r\n") : std::string_view("\",\r\n");
  }

  OutputBuffer& out_;
  size_t count_;
  char separator_;
  bool byte_order_mark_;
  std::string line_end_;
  int32_t unit_price_pfennig_;
  std::string figures_;  // kept for its memory
};

}  // namespace

std::unique_ptr<BillWriter> MakeBillCsv(OutputBuffer& out, size_t columns, char separator,
                                        bool byte_order_mark, std::string_view line_end,
                                        int32_t unit_price_pfennig) {
  return std::make_unique<BillCsv>(out, columns, separator, byte_order_mark, line_end,
                                   unit_price_pfennig);
}

}  // namespace bill
