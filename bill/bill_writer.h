// What a priced bill is made of as its outputs (the table, CSV, JSON)
// receive it: the header once, then each priced call in the order of the
// input, then the totals; and the buffer they write through, which hands
// the text to the stream in large pieces, so that a list of any length
// costs one write per block and the same small memory.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "answers/tariff_notes.h"
#include "bill/bill_start.h"
#include "bill/charge_check.h"
#include "bill/csv_reader.h"
#include "tariff/calendar_day.h"
#include "tariff/charges.h"
#include "tariff/holidays.h"
#include "tariff/tables.h"

namespace bill {

// Where the bill's three columns stand in the header, and how many the
// header names.
struct BillColumns {
  size_t start = 0;     // Beginn
  size_t duration = 0;  // Dauer
  size_t zone = 0;      // Zone
  size_t count = 0;
  std::optional<ChargedColumn> charged;  // what the bill charged, when it says
};

struct PricedCall {
  const CsvRecord& record;  // as read, every column
  const CallStart& start;
  int32_t seconds = 0;
  tariff::TariffZone zone = tariff::TariffZone::City;
  tariff::DayKind kind = tariff::DayKind::Workday;
  std::optional<tariff::Holiday> holiday;  // the one kind follows from, if any
  tariff::Charge charge;
  std::optional<ChargeCheck> check;  // with a column of charges
};

struct CallCount {
  int64_t calls = 0;
  int64_t units = 0;
};

struct BillTotals {
  tariff::PerZone<CallCount> zones{};
  int64_t refused = 0;  // lines that could not be priced
  // The first and the last day a priced call began on, for the notes on
  // the tariff; unset while none was priced.
  std::optional<tariff::CalendarDay> first_day, last_day;
  answers::SpecialRateDays special_rate_days{};  // met by a priced call
  CheckTotals check;

  void Add(tariff::TariffZone zone, int32_t units, const tariff::CalendarDay& day);
  // Those of a later part of the same bill.
  void Add(const BillTotals& later);
  CallCount All() const;
};

class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out) : out_(&out), data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}
  // Into `text`, appended to at each block, for a piece of the output that
  // is written later.
  explicit OutputBuffer(std::string& text)
      : text_(&text), data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

  void Append(std::string_view text) {
    if (size_ + text.size() > kCapacity) {
      Flush();
      if (text.size() > kCapacity) {
        Send(text);
        return;
      }
    }
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }

  // Room for `size` more bytes, to be written and then kept up to `end` by
  // Keep: a row costs no append per piece. REQUIRES: size <= kMaxRoom.
  char* Room(size_t size) {
    assert(size <= kMaxRoom);
    if (size_ + size > kCapacity) Flush();
    return data_.get() + size_;
  }
  void Keep(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }

  // Hands a full block to the stream.
  void Pass() {
    if (size_ >= kBlock) Flush();
  }
  void Flush() {
    Send(std::string_view(data_.get(), size_));
    size_ = 0;
  }
  // False once the stream has failed.
  bool ok() const { return out_ == nullptr || static_cast<bool>(*out_); }

  static constexpr size_t kMaxRoom = size_t{1} << 10;

 private:
  void Send(std::string_view bytes) {
    if (out_ != nullptr) {
      out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    } else {
      text_->append(bytes);
    }
  }

  static constexpr size_t kBlock = size_t{1} << 16;
  static constexpr size_t kCapacity = kBlock + kMaxRoom;
  std::ostream* out_ = nullptr;
  std::string* text_ = nullptr;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

class BillWriter {
 public:
  BillWriter() = default;
  virtual ~BillWriter() = default;
  BillWriter(const BillWriter&) = delete;
  BillWriter& operator=(const BillWriter&) = delete;

  // The header record of the input and its columns.
  virtual void Header(const CsvRecord& header, const BillColumns& columns) = 0;
  virtual void Call(const PricedCall& call) = 0;
  // After the last call, when the whole input was read.
  virtual void Totals(const BillTotals& totals) = 0;
};

// The number in decimal.
void AppendInteger(std::string& text, int64_t n);
// Pfennig as DM with two decimals after `decimal_mark`: 192 as "1.92".
void AppendDm(std::string& text, int64_t pfennig, char decimal_mark);
// `count` blanks.
void AppendBlanks(std::string& text, size_t count);

}  // namespace bill
