// Choosing the bill's writer.
#include "bill/bill_output.h"

#include "bill/bill_csv.h"
#include "bill/bill_json.h"
#include "bill/bill_table.h"

namespace bill {

// Picks the writer by the output's format; whatever is neither CSV nor JSON leaves the switch and
// gets the table. The table's writer keeps references to the style, buffer and tariff, so the
// output, too, must outlive it.
std::unique_ptr<BillWriter> MakeBillWriter(const BillOutput& output, OutputBuffer& buffer,
                                           const tariff::Tariff& tariff, const CsvReader& reader,
                                           const BillColumns& columns) {
  switch (output.format) {
    case wording::AnswerFormat::Csv:
      return MakeBillCsv(buffer, columns.count, reader.separator(), reader.byte_order_mark(),
                         reader.line_end());
    case wording::AnswerFormat::Json:
      return MakeBillJson(buffer, tariff, output.codeset);
    case wording::AnswerFormat::Text:
      break;
  }
  return MakeBillTable(buffer, tariff, output.style);
}

}  // namespace bill
