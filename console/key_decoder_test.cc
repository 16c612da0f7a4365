// Tests of the key decoder: which terminal bytes give which keys, with
// sequences cut at every point, a lone Escape settled by the timer,
// bracketed paste across reads, invalid bytes, overlong, malformed and
// 8-bit sequences. The keyboard protocol's reports and the replies are
// key_decoder_reports_test.cc's.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder_test_table.h"

namespace console {

void PrintTo(const Key& key, std::ostream* os) { *os << KeyText(key); }

namespace key_table {

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const testing::TestParamInfo<KeyCase>& info) {
  return std::string(info.param.name);
}

Keys Drain(KeyDecoder& decoder) {
  Keys keys;
  while (const std::optional<Key> key = decoder.Next()) keys.push_back(*key);
  return keys;
}

namespace {

Keys Append(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

void ExpectKeysHoweverTheReadsAreCut(const KeyCase& c) {
  for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    KeyDecoder decoder;
    decoder.Feed(std::string_view(c.bytes).substr(0, cut));
    Keys keys = Drain(decoder);
    decoder.Feed(std::string_view(c.bytes).substr(cut));
    keys = Append(keys, Drain(decoder));
    EXPECT_EQ(decoder.NeedsMore(), c.open);
    if (!c.open) {
      EXPECT_EQ(keys, c.keys);
    }
    decoder.Settle();
    EXPECT_EQ(Append(keys, Drain(decoder)), c.keys);
    EXPECT_FALSE(decoder.NeedsMore());
    EXPECT_LE(decoder.Pending(), KeyDecoder::kMaxPending);
    if (testing::Test::HasFailure()) break;
  }
}

}  // namespace key_table

namespace {

using namespace key_table;
using std::string_literals::operator""s;

std::string Repeat(char c, size_t n) { return std::string(n, c); }

const std::vector<KeyCase>& Cases() {
  static const std::vector<KeyCase> cases = {
      // Plain and control keys.
      {"letters", "wWsS x", {Char('w'), Char('W'), Char('s'), Char('S'), Char(' '), Char('x')}},
      {"enter_cr", "\r", {Char('\r')}},
      {"enter_lf", "\n", {Char('\r')}},
      {"tab", "\t", {Char('\t')}},
      {"backspace_del", "\x7f", {Char('\b')}},
      {"backspace_bs", "\b", {Char('\b')}},
      {"ctrl_letters", "\x01\x03\x1a", {Char('\x01'), Char('\x03'), Char('\x1a')}},
      {"ctrl_at", "\0"s, {Char('\0')}},
      {"ctrl_backslash", "\x1c\x1f", {Char('\x1c'), Char('\x1f')}},
      // Escape alone, twice, and as Alt.
      {"lone_escape", "\x1b", {kEsc}, true},
      {"escape_escape", "\x1b\x1b", {kEsc, kEsc}, true},
      {"escape_escape_letter", "\x1b\x1bw", {kEsc, Alt(Char('w'))}},
      {"escape_after_key", "w\x1b", {Char('w'), kEsc}, true},
      // Alt with a key is that key with Alt, none of the commands.
      {"alt_w", "\x1bw", {Alt(Char('w'))}},
      {"alt_w_then_w", "\x1bww", {Alt(Char('w')), Char('w')}},
      {"alt_controls", "\x1b\r\x1b\x7f\x1b\x01",
       {Alt(Char('\r')), Alt(Char('\b')), Alt(Char('\x01'))}},
      {"alt_bracket_cut", "\x1b[", {Alt(Char('['))}, true},
      {"alt_umlaut", "\x1b\xc3\xa4", {Alt(CharacterKey(0x84))}},
      {"alt_ctrl_at", "\x1b\0"s, {Alt(Char('\0'))}},
      {"alt_up", "\x1b\x1b[A", {Alt(kUp)}},
      {"alt_f1_ss3", "\x1b\x1bOP", {Alt(F(1))}},
      // The cursor block.
      {"arrows_csi", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"arrows_ss3", "\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"arrow_modified", "\x1b[1;5A\x1b[1;3B\x1b[1;10C", {Ctrl(kUp), Alt(kDown), Shift(Alt(kRight))}},
      {"arrow_modified_ss3", "\x1bO5C", {Ctrl(kRight)}},
      {"home_end", "\x1b[H\x1b[F\x1bOH\x1bOF", {kHome, kEnd, kHome, kEnd}},
      {"tilde_keys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~",
       {kHome, kInsert, kDelete, kEnd, kPageUp, kPageDown, kHome, kEnd}},
      {"delete_shift", "\x1b[3;2~", {Shift(kDelete)}},
      {"keypad_begin", "\x1b[E\x1bOE\x1b[G\x1b[1;2E", {kBegin, kBegin, kBegin, Shift(kBegin)}},
      {"rxvt_modified", "\x1b[a\x1bOd\x1b[3^\x1b[5@",
       {Shift(kUp), Ctrl(kLeft), Ctrl(kDelete), Shift(Ctrl(kPageUp))}},
      // Function keys.
      {"f1_f4_ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
      {"f1_f5_tilde", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {F(1), F(2), F(3), F(4), F(5)}},
      {"f6_f10", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
       {F(6), F(7), F(8), F(9), F(10)}},
      {"f11_f12", "\x1b[23~\x1b[24~", {F(11), F(12)}},
      {"f_modified", "\x1b[1;2P\x1b[1;5S\x1b[15;5~\x1b[24;2~",
       {Shift(F(1)), Ctrl(F(4)), Ctrl(F(5)), Shift(F(12))}},
      {"linux_console_f1_f5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {F(1), F(2), F(3), F(4), F(5)}},
      {"back_tab", "\x1b[Z", {Shift(Char('\t'))}},
      {"keypad_application", "\x1bOM\x1bOp\x1bOy\x1bOk", {Char('\r'), Char('0'), Char('9'), Char('+')}},
      // Everything else a terminal sends gives no key and leaves no Escape.
      {"focus", "\x1b[I\x1b[O", {}},
      {"mouse_sgr", "\x1b[<0;10;5M\x1b[<0;10;5m", {}},
      {"mouse_x10", "\x1b[M !!w", {Char('w')}},
      {"mouse_x10_raw_bytes", "\x1b[M\x1b\xff\x80w", {Char('w')}},
      {"cursor_position_report", "\x1b[12;40R", {}},
      {"device_attributes", "\x1b[?1;2c", {}},
      {"tilde_keys_beyond_f12", "\x1b[25~\x1b[34~\x1b[99~", {kOther, kOther, kOther}},
      {"csi_intermediate", "\x1b[2$A", {}},
      {"osc_bel", "\x1b]0;Titel\x07w", {Char('w')}},
      {"osc_st", "\x1b]11;rgb:0000/0000/0000\x1b\\w", {Char('w')}},
      {"dcs_apc_pm_sos", "\x1bP1$r0m\x1b\\\x1b_a\x1b\\\x1b^b\x1b\\\x1bXc\x1b\\", {}},
      {"osc_cancelled_by_escape", "\x1b]0;t\x1b[A", {kUp}},
      {"osc_cancelled_by_can", "\x1b]0;t\x18w", {Char('w')}},
      {"csi_broken_by_escape", "\x1b[1\x1b[B", {kDown}},
      // Malformed sequences: their bytes give no keys, up to the final byte.
      {"csi_control_inside", "\x1b[1\rw", {}},
      {"csi_control_inside_then_key", "\x1b[1\rAw", {Char('w')}},
      {"csi_nul_inside", "\x1b[\0w"s, {}},
      {"csi_nul_inside_then_key", "\x1b[\0ws"s, {Char('s')}},
      {"csi_text_inside", "\x1b[1\xc3\xa4Sw", {Char('w')}},
      {"csi_parameter_after_intermediate", "\x1b[1 1Sw", {Char('w')}},
      {"csi_cancelled", "\x1b[1\x18w\x1b[2\x1as", {Char('w'), Char('s')}},
      {"linux_console_other_byte", "\x1b[[w", {}},
      {"linux_console_other_byte_then_key", "\x1b[[ws", {Char('s')}},
      {"linux_console_broken_by_escape", "\x1b[[\x1b[A", {kUp}},
      {"ss3_text_final", "\x1bO w\x1bO~s", {Char('w'), Char('s')}},
      {"ss3_broken_by_control", "\x1bO\r", {Char('\r')}},
      // C1 controls, raw and UTF-8 encoded, start the sequences of their
      // 7-bit forms.
      {"c1_csi", "\x9b" "A\xc2\x9b" "B", {kUp, kDown}},
      {"c1_csi_parameters", "\x9b" "1;5S\xc2\x9b" "15;2~w", {Ctrl(F(4)), Shift(F(5)), Char('w')}},
      {"c1_csi_unknown", "\x9b" "1;5w\xc2\x9b" "99Ss", {Char('s')}},
      {"c1_csi_cut", "\x9b" "1;", {}, true},
      {"c1_csi_utf8_cut", "\xc2", {}, true},
      {"c1_ss3", "\x8fw\xc2\x8fP", {Char('7'), F(1)}},
      {"c1_osc", "\x9d" "0;ws\x07w", {Char('w')}},
      {"c1_osc_c1_st", "\x9d" "0;ws\x9cw\xc2\x9d" "0;s\xc2\x9cs", {Char('w'), Char('s')}},
      {"c1_osc_utf8_body", "\x9d" "0;\xc4\x9b\x07w", {Char('w')}},
      {"c1_strings", "\x90w\x9c\x9fs\x9c\x9ew\x9c\x98s\x9c\xc2\x90w\x1b\\", {}},
      {"c1_single_controls", "\x84\x85\xc2\x85\x9cw", {Char('w')}},
      {"c1_breaks_csi", "\x1b[1\x9b" "A\x1b[2\xc2\x9b" "B", {kUp, kDown}},
      {"c1_breaks_osc", "\x1b]0;w\x9b" "A", {kUp}},
      {"alt_c1_csi", "\x1b\x9b" "A\x1b\xc2\x9b" "Bw", {Alt(kUp), Alt(kDown), Char('w')}},
      // An Escape that comes with a C1 control in one read is no lone Esc:
      // Alt with the key its sequence gives, or nothing at all.
      {"alt_c1_ss3", "\x1b\x8fP\x1b\xc2\x8fw", {Alt(F(1)), Alt(Char('7'))}},
      {"alt_c1_csi_no_key", "\x1b\x9b" "I\x1b\xc2\x9b" "99Sw", {Char('w')}},
      {"alt_c1_strings", "\x1b\x9d" "0;t\x07w\x1b\xc2\x90x\x1b\\s", {Char('w'), Char('s')}},
      {"alt_c1_csi_cut", "\x1b\x9b" "1;", {}, true},
      {"alt_c1_utf8_csi_cut", "\x1b\xc2\x9b", {}, true},
      {"alt_c1_paste", "\x1b\x9b" "200~w\x9b" "201~s", {Char('s')}},
      {"alt_c1_overlong_csi", "\x1b\x9b" + Repeat('1', 40) + "Aw", {Char('w')}},
      {"continuation_in_c1_range", "\xc4\x9bw\xc3\x9c", {kOther, Char('w'), CharacterKey(0x9a)}},
      {"invalid_then_c1_range", "\xe0\x9bw", {Char('w')}},
      {"c1_paste", "\x9b" "200~ws\x1b[201~w\x9b" "201~s", {Char('s')}},
      {"c1_utf8_paste", "\xc2\x9b" "200~w\x9b" "201~s\xc2\x9b" "201~w", {Char('w')}},
      {"paste_start_with_more_parameters", "\x1b[200;1~w\x1b[0200~s", {Char('w'), Char('s')}},
      {"stray_paste_end", "\x1b[201~w", {Char('w')}},
      {"mixed", "w\x1b[A \x1bOP\x1b[I\x1bx\r",
       {Char('w'), kUp, Char(' '), F(1), Alt(Char('x')), Char('\r')}},
      // Bracketed paste.
      {"paste", "a\x1b[200~ws \x1b\r\x1b[A\x1b[201~b", {Char('a'), Char('b')}},
      {"paste_false_end", "\x1b[200~x\x1b[201y\x1b[20~\x1b[201~z", {Char('z')}},
      {"paste_unterminated", "\x1b[200~w\x1b", {}},
      // Alt is only ever in front of a key: an Escape in front of what is
      // none was the Esc key.
      {"escape_before_a_paste", "\x1b\x1b[200~w\x1b[201~s", {kEsc, Char('s')}},
      {"escape_before_a_reply", "\x1b\x1b[?1u\x1b\x1b[?62c\x1b\x9b?1uw",
       {kEsc, kEsc, Char('w')}},
      {"escape_before_a_focus_report", "\x1b\x1b[I", {kEsc}},
      // UTF-8.
      {"umlauts", "\xc3\xa4\xc3\xb6\xc3\x9c\xc3\x9f", {CharacterKey(0x84), CharacterKey(0x94), CharacterKey(0x9a), CharacterKey(0xe1)}},
      // ═, then § and ♥, which code page 437 has at 21 and 3: no controls.
      {"three_byte", "\xe2\x95\x90\xc2\xa7\xe2\x99\xa5", {CharacterKey(0xcd), kOther, kOther}},
      {"no_cp437_glyph", "\xe2\x82\xac\xf0\x9f\x98\x80w", {kOther, kOther, Char('w')}},
      // xterm's Alt in its 8-bit form, encoded: Alt+x is ø, Alt+a is á.
      {"eight_bit_alt", "\xc3\xb8\xc3\xa1", {kOther, CharacterKey(0xa0)}},
      {"utf8_cut", "\xe2\x95", {}, true},
      // Invalid bytes.
      {"stray_continuation", "\x80\xbfw", {Char('w')}},
      {"bad_continuation", "\xc3w", {Char('w')}},
      {"overlong", "\xc0\xaf\xc1\xbf\xe0\x80\x80\xf0\x80\x80\x80w", {Char('w')}},
      {"surrogate", "\xed\xa0\x80w", {Char('w')}},
      {"beyond_unicode", "\xf4\x90\x80\x80\xf5\xffw", {Char('w')}},
      {"utf8_broken_by_escape", "\xe2\x95\x1b[A", {kUp}},
      // Sequences past their limits are skipped to their end.
      {"overlong_csi", "\x1b[" + Repeat('1', 40) + "Aw", {Char('w')}},
      {"overlong_ss3", "\x1bO" + Repeat('1', 40) + "Pw", {Char('w')}},
      {"overlong_osc", "\x1b]" + Repeat('x', 5000) + "\x07w", {Char('w')}},
      {"overlong_osc_st", "\x1b]" + Repeat('x', 5000) + "\x1b\\w", {Char('w')}},
      {"csi_at_limit", "\x1b[" + Repeat('1', 32) + "~w", {kOther, Char('w')}},
  };
  return cases;
}

class KeyTableTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, GivesItsKeysHoweverTheReadsAreCut) {
  ExpectKeysHoweverTheReadsAreCut(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Bytes, KeyTableTest, testing::ValuesIn(Cases()), CaseName);

TEST(KeySettleTest, LoneEscapeWaitsForTheTimer) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_EQ(decoder.Next(), std::nullopt);
  EXPECT_TRUE(decoder.NeedsMore());
  decoder.Settle();
  EXPECT_EQ(decoder.Next(), kEsc);
  EXPECT_EQ(decoder.Next(), std::nullopt);
  decoder.Feed("w");
  EXPECT_EQ(decoder.Next(), Char('w'));
}

TEST(KeySettleTest, EscapeFollowedByAKeyInTheNextReadIsAlt) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  decoder.Feed("w");
  EXPECT_EQ(Drain(decoder), Keys{Alt(Char('w'))});
  EXPECT_FALSE(decoder.NeedsMore());
}

// A sequence cut off for good is dropped, and what comes later is read
// afresh, so the key typed after it is not swallowed; an introducer alone
// was Alt with its key (Alt+[, Alt+O, Alt+P).
TEST(KeySettleTest, SettledCutSequenceIsDroppedAndLaterBytesReadAfresh) {
  const struct {
    std::string_view cut;
    Keys settled;
  } cases[] = {
      {"\x1b[", {Alt(Char('['))}}, {"\x1bO", {Alt(Char('O'))}}, {"\x1bP", {Alt(Char('P'))}},
      {"\x1b]", {Alt(Char(']'))}}, {"\x1b\x1b[", {Alt(Char('['))}}, {"\x1b[1;5", {}},
      {"\x1b]0;t\x1b", {}},       {"\xe2\x95", {}},     {"\x9b", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.cut)));
    KeyDecoder decoder;
    decoder.Feed(c.cut);
    EXPECT_TRUE(decoder.NeedsMore());
    decoder.Settle();
    EXPECT_FALSE(decoder.NeedsMore());
    EXPECT_EQ(Drain(decoder), c.settled);
    decoder.Feed("w");
    EXPECT_EQ(Drain(decoder), Keys{Char('w')});
  }
}

TEST(KeySettleTest, SettledOverlongSequenceStopsBeingSkipped) {
  KeyDecoder decoder;
  decoder.Feed("\x1b]" + Repeat('x', 5000));
  EXPECT_TRUE(decoder.NeedsMore());
  decoder.Settle();
  decoder.Feed("w");
  EXPECT_EQ(Drain(decoder), Keys{Char('w')});
}

// Escape and a C1 control in one read, raw or UTF-8 encoded, are never the
// Esc key, whatever the control: one of its own is passed over, one that
// opens a sequence waits for it.
TEST(KeySettleTest, EscapeWithAC1ControlIsNoLoneEscape) {
  for (int code = 0x80; code <= 0x9f; ++code) {
    const char c1 = static_cast<char>(code);
    const char continuation = static_cast<char>(0x80 | (code & 0x3f));
    for (const std::string& form : {std::string(1, c1), "\xc2"s + continuation}) {
      const std::string bytes = "\x1b" + form;
      SCOPED_TRACE(testing::PrintToString(bytes));
      const bool opens = code == 0x9b || code == 0x8f || code == 0x90 || code == 0x98 ||
                         code >= 0x9d;
      ExpectKeysHoweverTheReadsAreCut(KeyCase{"", bytes, {}, opens});
      KeyDecoder decoder;
      decoder.Feed(bytes);
      decoder.Settle();
      decoder.Feed("w");
      EXPECT_EQ(Drain(decoder), Keys{Char('w')});
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(KeyPasteTest, PasteSpanningReadsGivesNoKeys) {
  KeyDecoder decoder;
  decoder.Feed("a\x1b[20");
  decoder.Feed("0~w s");
  EXPECT_TRUE(decoder.InPaste());
  EXPECT_FALSE(decoder.NeedsMore());
  decoder.Feed("\x1b");
  // The settle timer does not end a paste.
  decoder.Settle();
  decoder.Feed("[A\r\x1b");
  decoder.Settle();
  EXPECT_TRUE(decoder.InPaste());
  decoder.Feed("[201~b");
  EXPECT_FALSE(decoder.InPaste());
  EXPECT_EQ(Drain(decoder), (Keys{Char('a'), Char('b')}));
}

// A paste whose end marker was lost ends on EndPaste, the start of a marker
// it held included; the marker that comes late after all gives no key.
TEST(KeyPasteTest, EndPasteLetsLaterKeysCountAgain) {
  KeyDecoder decoder;
  decoder.Feed("a\x1b[200~ws\x1b[20");
  ASSERT_TRUE(decoder.InPaste());
  decoder.EndPaste();
  EXPECT_FALSE(decoder.InPaste());
  EXPECT_EQ(decoder.Pending(), 0u);
  decoder.Feed("1~w\x1b");
  decoder.Settle();
  decoder.Feed("\x1b[201~s");
  EXPECT_EQ(Drain(decoder), (Keys{Char('a'), Char('1'), Char('~'), Char('w'), kEsc, Char('s')}));

  decoder.EndPaste();  // outside a paste it changes nothing
  decoder.Feed("\x1b[");
  decoder.EndPaste();
  EXPECT_TRUE(decoder.NeedsMore());
  decoder.Feed("A");
  EXPECT_EQ(Drain(decoder), Keys{kUp});
}

TEST(KeyPasteTest, EndMarkerIsFoundWhereverTheReadsCutIt) {
  const std::string end = "\x1b[201~";
  for (size_t first = 0; first <= end.size(); ++first) {
    for (size_t second = first; second <= end.size(); ++second) {
      KeyDecoder decoder;
      decoder.Feed("\x1b[200~x\x1b\x1b[20");
      decoder.Feed("xy" + end.substr(0, first));
      decoder.Feed(end.substr(first, second - first));
      decoder.Feed(end.substr(second) + "w");
      EXPECT_EQ(Drain(decoder), Keys{Char('w')}) << first << " " << second;
    }
  }
}

// A long paste, or a string without its end, holds no more than one
// sequence's worth of bytes.
TEST(KeyPasteTest, LongInputKeepsTheBufferBounded) {
  KeyDecoder paste;
  paste.Feed("\x1b[200~");
  for (int i = 0; i < 1000; ++i) {
    paste.Feed(Repeat('w', 999) + "\x1b");
    EXPECT_LE(paste.Pending(), 5u);
  }
  paste.Feed("[201~s");
  EXPECT_EQ(Drain(paste), Keys{Char('s')});

  KeyDecoder title;
  title.Feed("\x1b]0;");
  for (int i = 0; i < 100; ++i) {
    title.Feed(Repeat('w', 1000));
    EXPECT_LE(title.Pending(), KeyDecoder::kMaxPending);
  }
  title.Feed("\x07s");
  EXPECT_EQ(Drain(title), Keys{Char('s')});
}

TEST(DecodeKeyTest, ReadsOneKeyFromTheFront) {
  struct Case {
    std::string bytes;
    bool settle;
    Decoded expected;
  };
  const std::vector<Case> cases = {
      {"\x1b[A\x1b[B", false, {Decoded::Kind::Key, 3, kUp}},
      {"\x1b[15;5~w", false, {Decoded::Kind::Key, 7, Ctrl(F(5))}},
      {"\x1b", false, {Decoded::Kind::NeedMore, 0, {}}},
      {"\x1b", true, {Decoded::Kind::Key, 1, kEsc}},
      {"\x1b\x1b", true, {Decoded::Kind::Key, 1, kEsc}},
      {"\x1b\x1bw", false, {Decoded::Kind::Key, 1, kEsc}},
      {"\x1b[1;5", false, {Decoded::Kind::NeedMore, 0, {}}},
      {"\x1b[1;5", true, {Decoded::Kind::None, 5, {}}},
      {"\x1bww", false, {Decoded::Kind::Key, 2, Alt(Char('w'))}},
      {"\xc3\xa4w", false, {Decoded::Kind::Key, 2, CharacterKey(0x84)}},
      {"\xc3", false, {Decoded::Kind::NeedMore, 0, {}}},
      {"\xc3w", false, {Decoded::Kind::None, 1, {}}},
      {"\x1b[200~w", false, {Decoded::Kind::None, 6, {}}},
      {"\x9b" "Aw", false, {Decoded::Kind::Key, 2, kUp}},
      {"\xc2\x9b" "A", false, {Decoded::Kind::Key, 3, kUp}},
      {"\xc2", false, {Decoded::Kind::NeedMore, 0, {}}},
      {"\x1b\x1b[?1u", false, {Decoded::Kind::Key, 1, kEsc}},
      {"\x1b\x81w", false, {Decoded::Kind::None, 2, {}}},
      {"\x1b\xc2\x85w", false, {Decoded::Kind::None, 3, {}}},
      {"\x1b\x9b", false, {Decoded::Kind::NeedMore, 0, {}}},
      {"\x1b\x9b", true, {Decoded::Kind::None, 2, {}}},
      {"\x1b\x9b?1u", false, {Decoded::Kind::Reply, 5, {}, {Reply::Kind::KeyboardFlags, 1}}},
      {"\x1b[", true, {Decoded::Kind::Key, 2, Alt(Char('['))}},
      {"\x1b[[w", false, {Decoded::Kind::None, 4, {}}},
      {"\xf4\x90\x80", false, {Decoded::Kind::NeedMore, 0, {}}},
      {"\xf4\x90\x80", true, {Decoded::Kind::None, 3, {}}},
      {"\x1b[1\x1b", false, {Decoded::Kind::None, 3, {}}},
      // Cut at the limit, the rest left for the stream to skip.
      {"\x1b[" + Repeat('1', 40) + "A", false, {Decoded::Kind::None, 2 + 33, {}}},
      {"\x1b]" + Repeat('x', 5000), false, {Decoded::Kind::None, 2 + 4097, {}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeKey(c.bytes, c.settle), c.expected)
        << testing::PrintToString(c.bytes) << " settle " << c.settle;
  }
}

}  // namespace
}  // namespace console
