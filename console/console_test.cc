// Tests of the console model against the terminal fake: screen, cursor,
// colours, scrolling, number texts, and keys, waits and presenting.
#include "console/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/key.h"
#include "testing/fake_terminal.h"
#include "testing/screen_fixture.h"
#include "testing/test_clock.h"

namespace console {
namespace {

using test_support::FakeTerminal;
using test_support::ManualClock;
using test_support::RowText;

using std::chrono::milliseconds;

constexpr Key kEscape = NamedKey(KeyName::Escape);
constexpr Key kUp = NamedKey(KeyName::Up);

class ConsoleTest : public testing::Test {
 protected:
  // Fills every row with its own letter ('A' for row 1), so that a scroll
  // shows in each row.
  void FillRowsWithLetters() {
    for (int row = 1; row <= kRows; ++row) {
      console_.MoveCursor(1, static_cast<uint8_t>(row));
      console_.WriteText(std::string(row == kRows ? kColumns - 1 : kColumns,
                                     static_cast<char>('A' + row - 1)));
    }
  }

  ManualClock clock_{1996, 2, 5, 103000};
  FakeTerminal terminal_{clock_};
  Console console_{terminal_};
};

TEST_F(ConsoleTest, StartsInColourSevenWithoutClearingOrPresenting) {
  EXPECT_EQ(console_.CurrentAttribute(), 7);
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 1);
  EXPECT_EQ(terminal_.presents(), 0);
}

TEST_F(ConsoleTest, ClearScreenBlanksEveryCellInTheCurrentAttribute) {
  console_.WriteText("text");
  console_.MoveCursor(40, 12);
  console_.SetForeground(kColorHighlight);
  console_.ClearScreen();
  for (const Cell& cell : console_.screen().cells) ASSERT_EQ(cell, (Cell{' ', 14}));
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 1);
}

TEST_F(ConsoleTest, SetForegroundKeepsWrittenTextAndSetsBlinkAboveFifteen) {
  struct Case {
    uint8_t colour;
    uint8_t attribute;
  };
  const Case cases[] = {
      {14, 0x0E}, {7, 0x07}, {0, 0x00}, {15, 0x0F}, {16, 0x80},
      {28, 0x8C}, {31, 0x8F}, {12, 0x0C}, {0xFF, 0x8F}, {0x7E, 0x8E},
  };
  int column = 1;
  for (const Case& c : cases) {
    console_.SetForeground(c.colour);
    EXPECT_EQ(console_.CurrentAttribute(), c.attribute) << int{c.colour};
    console_.WriteText("x");
    ++column;
  }
  for (int i = 0; i < column - 1; ++i) {
    EXPECT_EQ(console_.screen().At(i + 1, 1).attribute, cases[i].attribute) << i;
  }
}

TEST_F(ConsoleTest, CursorMovesByGlyphsAndControls) {
  struct Case {
    int column, row;
    std::string_view text;
    int end_column, end_row;
  };
  const Case cases[] = {
      {1, 1, "abc", 4, 1},
      {79, 3, "xy", 1, 4},     // the last cell of a row wraps to the next
      {80, 24, "x", 1, 25},
      {10, 5, "ab\r", 1, 5},
      {10, 5, "\n", 10, 6},    // a line feed keeps the column
      {10, 5, "ab\r\n", 1, 6},
      {10, 5, "\b", 9, 5},
      {1, 5, "\b", 1, 5},      // backspace stops at the left edge
      {1, 1, "\a", 1, 1},      // the bell shows nothing and moves nothing
      {1, 1, std::string_view("\0\x1b\xff", 3), 4, 1},  // other controls are glyphs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " " << c.text.size());
    console_.MoveCursor(static_cast<uint8_t>(c.column), static_cast<uint8_t>(c.row));
    console_.WriteText(c.text);
    EXPECT_EQ(console_.CursorColumn(), c.end_column);
    EXPECT_EQ(console_.CursorRow(), c.end_row);
  }
  EXPECT_EQ(console_.screen().At(1, 1).character, 0x00);
  EXPECT_EQ(console_.screen().At(2, 1).character, 0x1B);
  EXPECT_EQ(console_.screen().At(3, 1).character, 0xFF);
  EXPECT_EQ(console_.screen().At(80, 3).character, 'y');
  EXPECT_EQ(console_.screen().At(1, 4).character, ' ');
}

TEST_F(ConsoleTest, WriteLineGoesToColumnOneOfTheNextRow) {
  console_.MoveCursor(33, 7);
  console_.WriteLine();
  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 8);
}

TEST_F(ConsoleTest, PositionsOffTheScreenAreRefused) {
  const int positions[][2] = {{0, 5}, {81, 5}, {5, 0}, {5, 26}, {255, 255}};
  console_.MoveCursor(7, 9);
  for (const auto& p : positions) {
    console_.MoveCursor(static_cast<uint8_t>(p[0]), static_cast<uint8_t>(p[1]));
    EXPECT_EQ(console_.CursorColumn(), 7);
    EXPECT_EQ(console_.CursorRow(), 9);
  }
  console_.WriteText("z");
  EXPECT_EQ(console_.screen().At(7, 9).character, 'z');
}

TEST_F(ConsoleTest, LastCellOfTheScreenScrollsAtOnce) {
  FillRowsWithLetters();  // rows 'A' to 'Y', the last cell still blank
  ASSERT_EQ(console_.CursorColumn(), 80);
  ASSERT_EQ(console_.CursorRow(), 25);
  console_.SetForeground(kColorWarning);
  console_.WriteText("!");

  EXPECT_EQ(console_.CursorColumn(), 1);
  EXPECT_EQ(console_.CursorRow(), 25);
  const Screen& s = console_.screen();
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(RowText(s, row), std::string(80, static_cast<char>('A' + row))) << row;
  }
  EXPECT_EQ(RowText(s, 24), std::string(79, 'Y') + "!");
  EXPECT_EQ(s.At(80, 24).attribute, 12);
  EXPECT_EQ(s.At(79, 24).attribute, 7);
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(s.At(column, 25), (Cell{' ', 12})) << column;
  }
  // The next character goes to the fresh bottom row, nothing more scrolls.
  console_.WriteText("n");
  EXPECT_EQ(s.At(1, 25).character, 'n');
  EXPECT_EQ(s.At(1, 24).character, 'Y');
}

TEST_F(ConsoleTest, LineFeedOnTheLastRowScrolls) {
  FillRowsWithLetters();
  console_.MoveCursor(30, 25);
  console_.WriteText("\n");
  EXPECT_EQ(console_.CursorColumn(), 30);
  EXPECT_EQ(console_.CursorRow(), 25);
  EXPECT_EQ(RowText(console_.screen(), 1), std::string(80, 'B'));
  EXPECT_EQ(RowText(console_.screen(), 25), std::string(80, ' '));
}

TEST_F(ConsoleTest, WriteNumberWritesTheTextAtTheCursor) {
  console_.MoveCursor(5, 2);
  console_.WriteNumber(-5, 3);
  console_.WriteNumber(1234, 3);
  EXPECT_EQ(RowText(console_.screen(), 2).substr(0, 13), "     -51234  ");
  EXPECT_EQ(console_.CursorColumn(), 12);
}

// Keys, waits and presenting.

TEST_F(ConsoleTest, ReadKeyReturnsTypedCharactersInOrder) {
  terminal_.Type("wS \r");
  EXPECT_TRUE(console_.KeyWaiting());
  EXPECT_TRUE(console_.KeyWaiting());  // asking removes nothing
  EXPECT_EQ(console_.ReadKey(), CharacterKey('w'));
  EXPECT_EQ(console_.ReadKey(), CharacterKey('S'));
  EXPECT_EQ(console_.ReadKey(), CharacterKey(' '));
  EXPECT_EQ(console_.ReadKey(), CharacterKey(13));
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.waits(), 0);
}

// A key without a character is one key press all the same.
TEST_F(ConsoleTest, KeyWithoutCharacterIsOneKey) {
  terminal_.Type("\x1bOP\x1b[3~S");  // F1, Delete, S
  EXPECT_EQ(console_.ReadKey(), FunctionKey(1));
  EXPECT_EQ(console_.ReadKey(), NamedKey(KeyName::Delete));
  EXPECT_EQ(console_.ReadKey(), CharacterKey('S'));
  EXPECT_FALSE(console_.KeyWaiting());
}

TEST_F(ConsoleTest, LoneEscapeIsTheEscKeyOnlyAfterTheSettlingWait) {
  terminal_.Type("\x1b");
  terminal_.TypeAfter(milliseconds(100), "x");
  const int64_t start = clock_.LocalMilliseconds();
  EXPECT_TRUE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.waits(), 1);
  EXPECT_EQ(clock_.LocalMilliseconds() - start, 40);
  EXPECT_EQ(console_.ReadKey(), kEscape);
  EXPECT_EQ(console_.ReadKey(), CharacterKey('x'));
}

// Replies of the terminal among the keys are handed to it and give no key.
TEST_F(ConsoleTest, RepliesGoToTheTerminalNotToTheKeys) {
  terminal_.Type("\x1b[?1u\x1b[?62;22cw");
  EXPECT_EQ(console_.ReadKey(), CharacterKey('w'));
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.replies(), (std::vector<Reply>{{Reply::Kind::KeyboardFlags, 1},
                                                     {Reply::Kind::DeviceAttributes, 0}}));
}

// A control key that the terminal's line discipline would turn into a
// signal (Ctrl-C as the keyboard protocol reports it) raises it and is no
// key; every other control key is a key, typed or reported, in order.
TEST_F(ConsoleTest, ControlKeysOfSignalsRaiseThemTheOthersAreKeys) {
  terminal_.SetSignalKeys("\x03\x1a");
  terminal_.Type("w\x1b[97;5u\x1b[99;5u\x01\x1b[122;5u\x1b[13;5u\x03");
  for (const int key : {int{'w'}, 1, 1, 13}) {
    EXPECT_EQ(console_.ReadKey(), CharacterKey(static_cast<uint8_t>(key)));
  }
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.raised(), "\x03\x1a\x03");
}

// Esc reported as a sequence needs no settling wait; where the terminal
// reports it so, a lone Escape byte is the start of a sequence that is slow
// to come, and only a long silence makes it the Esc key.
TEST_F(ConsoleTest, EscapeWhereTheTerminalReportsIt) {
  terminal_.Type("\x1b[27u");
  const int64_t start = clock_.LocalMilliseconds();
  EXPECT_EQ(console_.ReadKey(), kEscape);
  EXPECT_EQ(terminal_.waits(), 0);
  EXPECT_EQ(clock_.LocalMilliseconds(), start);

  terminal_.SetReportsEscape(true);
  terminal_.Type("\x1b");
  terminal_.TypeAfter(milliseconds(500), "[A");
  EXPECT_EQ(console_.ReadKey(), kUp);  // cut by half a second
  EXPECT_FALSE(console_.KeyWaiting());

  terminal_.Type("\x1b");
  const int64_t lone = clock_.LocalMilliseconds();
  EXPECT_EQ(console_.ReadKey(), kEscape);
  EXPECT_EQ(clock_.LocalMilliseconds() - lone, 1000);
}

// A slow link splits a sequence by more than the usual 40 ms; the user's
// wait (ESCDELAY) holds the Escape that long, and a lone one is Esc after it.
TEST_F(ConsoleTest, TheUsersEscapeDelayLengthensTheWait) {
  terminal_.SetEscapeDelay(milliseconds(300));
  terminal_.Type("\x1b");
  terminal_.TypeAfter(milliseconds(100), "[A");
  EXPECT_EQ(console_.ReadKey(), kUp);
  EXPECT_FALSE(console_.KeyWaiting());

  terminal_.Type("\x1b");
  int64_t start = clock_.LocalMilliseconds();
  EXPECT_EQ(console_.ReadKey(), kEscape);
  EXPECT_EQ(clock_.LocalMilliseconds() - start, 300);

  // Where the terminal reports Esc, the longer of the two waits.
  terminal_.SetReportsEscape(true);
  terminal_.Type("\x1b");
  start = clock_.LocalMilliseconds();
  EXPECT_EQ(console_.ReadKey(), kEscape);
  EXPECT_EQ(clock_.LocalMilliseconds() - start, 1000);
  terminal_.SetEscapeDelay(milliseconds(2500));
  terminal_.Type("\x1b");
  start = clock_.LocalMilliseconds();
  EXPECT_EQ(console_.ReadKey(), kEscape);
  EXPECT_EQ(clock_.LocalMilliseconds() - start, 2500);
}

TEST_F(ConsoleTest, ArrowKeySplitAcrossTwoReadsIsNoEscape) {
  terminal_.Type("\x1b");
  terminal_.TypeAfter(milliseconds(10), "[A");  // cursor up
  EXPECT_EQ(console_.ReadKey(), kUp);
  EXPECT_FALSE(console_.KeyWaiting());
}

// A paste gives no keys however slowly it comes; one whose end marker is
// lost is given up after a second without bytes, so Esc still ends the
// program.
TEST_F(ConsoleTest, PasteEndsAtItsMarkerOrAfterASecondOfSilence) {
  terminal_.Type("a\x1b[200~w s");
  terminal_.TypeAfter(milliseconds(900), "W\x1b");
  terminal_.TypeAfter(milliseconds(1800), "[201~b");
  EXPECT_EQ(console_.ReadKey(), CharacterKey('a'));
  EXPECT_EQ(console_.ReadKey(), CharacterKey('b'));
  EXPECT_FALSE(console_.KeyWaiting());

  terminal_.Type("\x1b[200~S\x1b[20");  // the rest of the paste never comes
  terminal_.TypeAfter(milliseconds(5000), "\x1b");
  const int64_t start = clock_.LocalMilliseconds();
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(clock_.LocalMilliseconds() - start, 1000);
  EXPECT_EQ(console_.ReadKey(), kEscape);
}

TEST_F(ConsoleTest, ReadKeyPresentsTheScreenBeforeItWaits) {
  console_.ClearScreen();
  console_.WriteText("drawn");
  EXPECT_EQ(terminal_.presents(), 0);  // drawing alone presents nothing
  terminal_.TypeAt(103007, "q");
  EXPECT_EQ(console_.ReadKey(), CharacterKey('q'));
  EXPECT_GE(terminal_.presents(), 1);
  EXPECT_EQ(terminal_.presented_at_last_wait(), console_.screen());
  EXPECT_EQ(test_support::ReadClockTime(clock_), 103007);
}

TEST_F(ConsoleTest, KeyWaitingPresentsEveryTime) {
  console_.WriteText("a");
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.presented(), console_.screen());
  console_.WriteText("b");
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.presented(), console_.screen());
  EXPECT_EQ(terminal_.presents(), 2);
  EXPECT_EQ(terminal_.waits(), 0);
}

TEST_F(ConsoleTest, KeysThatChangeNothingPresentNothing) {
  console_.WriteText("a");
  terminal_.Type("xyz");
  for (const char key : std::string("xyz")) {
    EXPECT_TRUE(console_.KeyWaiting());
    EXPECT_EQ(console_.ReadKey(), CharacterKey(static_cast<uint8_t>(key)));
  }
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.presents(), 1);
  // A glyph written over with itself still counts as drawing.
  console_.MoveCursor(1, 1);
  console_.WriteText("a");
  EXPECT_FALSE(console_.KeyWaiting());
  EXPECT_EQ(terminal_.presents(), 2);
  EXPECT_EQ(terminal_.presented(), console_.screen());
}

TEST_F(ConsoleTest, PauseShowsTheScreenAndKeepsKeysTypedMeanwhile) {
  console_.WriteText("banner");
  terminal_.TypeAfter(milliseconds(500), "w");
  const int64_t start = clock_.LocalMilliseconds();
  console_.Pause(2000);
  EXPECT_EQ(clock_.LocalMilliseconds() - start, 2000);
  EXPECT_EQ(terminal_.sleeps(), 1);
  EXPECT_EQ(terminal_.presented_at_last_wait(), console_.screen());
  EXPECT_TRUE(console_.KeyWaiting());
  EXPECT_EQ(console_.ReadKey(), CharacterKey('w'));
}

TEST_F(ConsoleTest, WaitForKeyOrEndsAtTheDeadlineOrTheKey) {
  clock_.Advance(milliseconds(250));  // 10:30:00.250
  console_.WaitForKeyOr(dates::NextSecondAfter(clock_.Query()));
  EXPECT_EQ(clock_.LocalMilliseconds() % 60'000, 1000);
  EXPECT_EQ(terminal_.waits(), 1);
  EXPECT_EQ(terminal_.presents(), 1);

  terminal_.TypeAt(103020, "s");
  console_.WaitForKeyOr(dates::NextMinuteAfter(clock_.Query()));
  EXPECT_EQ(test_support::ReadClockTime(clock_), 103020);
  EXPECT_TRUE(console_.KeyWaiting());

  // With a key waiting it returns at once.
  const int waits = terminal_.waits();
  console_.WaitForKeyOr(dates::NextMinuteAfter(clock_.Query()));
  EXPECT_EQ(terminal_.waits(), waits);
  EXPECT_EQ(console_.ReadKey(), CharacterKey('s'));

  console_.WaitForKeyOr(dates::NextMinuteAfter(clock_.Query()));
  EXPECT_EQ(test_support::ReadClockTime(clock_), 103100);
  EXPECT_FALSE(console_.KeyWaiting());
}

TEST_F(ConsoleTest, ReadKeyWithNothingEverTypedFailsInsteadOfHanging) {
  EXPECT_THROW(console_.ReadKey(), std::logic_error);
}

}  // namespace
}  // namespace console
