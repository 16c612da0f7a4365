// Tests of the keyboard protocol's part of the key decoder: key reports
// with their modifiers, events and the protocol's own key numbers, xterm's
// modified keys, and the replies to the queries, which come out apart from
// the keys; all through the decoder, with the reads cut at every point.
#include "console/key_decoder_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"
#include "console/key_decoder_test_table.h"

namespace console {
namespace {

using namespace key_table;

const std::vector<KeyCase>& Cases() {
  static const std::vector<KeyCase> cases = {
      // The keyboard protocol's key reports and the replies to queries.
      {"report_escape", "\x1b[27u", {kEsc}},
      {"report_escape_modified", "\x1b[27;3u\x1b[27;1:1u\x1b[27;65u", {kEsc, kEsc, kEsc}},
      {"report_release", "\x1b[27;1:3u\x1b[119;1:3u", {}},
      {"report_plain_keys", "\x1b[119u\x1b[13u\x1b[9u\x1b[127u\x1b[32;129u",
       {Char('w'), Char('\r'), Char('\t'), Char('\b'), Char(' ')}},
      {"report_back_tab", "\x1b[9;2u", {Shift(Char('\t'))}},
      // Modified keys give what the same keys give without the protocol.
      {"report_ctrl_letters", "\x1b[97;5u\x1b[99;5u\x1b[122;69u\x1b[65;6u",
       {Char('\x01'), Char('\x03'), Char('\x1a'), Char('\x01')}},
      {"report_ctrl_other_keys",
       "\x1b[13;5u\x1b[32;5u\x1b[91;5u\x1b[106;5u\x1b[9;5u\x1b[127;5u\x1b[49;5u",
       {Char('\r'), Char('\0'), kEsc, Char('\r'), Char('\t'), Char('\b'), Char('1')}},
      {"report_shift", "\x1b[97;2u\x1b[49;2u\x1b[13;2u", {Char('A'), Char('1'), Char('\r')}},
      {"report_alt_super_hyper_meta", "\x1b[120;3u\x1b[115;9u\x1b[119;17u\x1b[119;33u\x1b[97;7u",
       {Alt(Char('x')), Alt(Char('s')), Alt(Char('w')), Alt(Char('w')), Alt(Char('\x01'))}},
      {"report_own_numbering", "\x1b[57376u\x1b[57399u\x1b[57428;5u\x1b[8364u",
       {kOther, kOther, kOther, kOther}},  // F13, keypad 0, a media key, €
      {"report_lock_and_modifier_keys_alone", "\x1b[57358u\x1b[57360u\x1b[57441;2u\x1b[57452u",
       {}},
      {"modify_other_keys", "\x1b[27;5;97~\x1b[27;3;120~\x1b[27;2;13~\x1b[27;5;27~",
       {Char('\x01'), Alt(Char('x')), Char('\r'), kEsc}},
      {"report_malformed", "\x1b[27;=u\x1b[<27u\x1b[27>u", {}},
      {"keyboard_flags_reply", "\x1b[?1u\x1b[?0u\x9b?5u", {}},
      {"device_attributes_reply", "\x1b[?62;22c\xc2\x9b?1;2cw", {Char('w')}},
  };
  return cases;
}

class ReportTableTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ReportTableTest, GivesItsKeysHoweverTheReadsAreCut) {
  ExpectKeysHoweverTheReadsAreCut(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReportTableTest, testing::ValuesIn(Cases()), CaseName);

// Replies to the terminal queries come out apart from the keys, in order.
TEST(KeyReplyTest, RepliesComeOutApartHoweverTheReadsAreCut) {
  const Reply kNoProtocol{Reply::Kind::DeviceAttributes, 0};
  const auto flags = [](int value) { return Reply{Reply::Kind::KeyboardFlags, value}; };
  const struct {
    std::string bytes;
    std::vector<Reply> replies;
  } cases[] = {
      {"\x1b[?0u", {flags(0)}},
      {"\x1b[?31uw\x1b[?62;22c", {flags(31), kNoProtocol}},
      {"\x9b?1u\xc2\x9b?1;2c", {flags(1), kNoProtocol}},
      {"\x1b[99;5u\x1b[92;5u", {}},  // Ctrl-C and Ctrl-\ are keys
      {"\x1b[?1;2u\x1b[?xu\x1b[>1u", {}},
      {"\x1b\x1b[?1u\x1b\x9b?1c", {flags(1), kNoProtocol}},  // an Escape before each
      {"\x1b[200~\x1b[?1u\x1b[?62c\x1b[201~", {}},
  };
  for (const auto& c : cases) {
    for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      SCOPED_TRACE(testing::PrintToString(c.bytes) + " cut after " + std::to_string(cut));
      KeyDecoder decoder;
      decoder.Feed(std::string_view(c.bytes).substr(0, cut));
      decoder.Feed(std::string_view(c.bytes).substr(cut));
      std::vector<Reply> replies;
      while (const std::optional<Reply> reply = decoder.NextReply()) replies.push_back(*reply);
      EXPECT_EQ(replies, c.replies);
      EXPECT_FALSE(decoder.NeedsMore());
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(DecodeKeyTest, ReadsOneReportFromTheFront) {
  EXPECT_EQ(DecodeKey("\x1b[27u", false), (Decoded{Decoded::Kind::Key, 5, kEsc}));
  EXPECT_EQ(DecodeKey("\x1b[?1u", false),
            (Decoded{Decoded::Kind::Reply, 5, {}, {Reply::Kind::KeyboardFlags, 1}}));
}

}  // namespace
}  // namespace console
