#include "records/fen.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "rules/game_position.h"

using namespace tavrin;

namespace {

int cellNamed(const char* name) { return cellOf(name[1] - '1', name[0] - 'a'); }

int pieceCount(const FenPosition& position) {
  int count = 0;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell)
    if (position.cells[cell] != Empty && position.cells[cell] != Blocked) ++count;
  return count;
}

TEST(FenTest, ReadsTheProgramsOwnForm) {
  FenPosition position;
  std::string error;
  ASSERT_TRUE(readFen("W:Wa1,c1,Kb2:Bb8,d8.", position, error)) << error;
  EXPECT_EQ(position.side, White);
  EXPECT_EQ(position.cells[9], WhiteMan);  // a1 is cell 9
  EXPECT_EQ(position.cells[cellNamed("c1")], WhiteMan);
  EXPECT_EQ(position.cells[cellNamed("b2")], WhiteKing);
  EXPECT_EQ(position.cells[cellNamed("b8")], BlackMan);
  EXPECT_EQ(position.cells[cellNamed("d8")], BlackMan);
  EXPECT_EQ(pieceCount(position), 5);
  EXPECT_EQ(position.cells[10], Blocked);
  EXPECT_EQ(position.cells[0], Blocked);
  EXPECT_EQ(position.cells[82], 0);
}

TEST(FenTest, AcceptedVariations) {
  struct Case { const char* text; int side; int pieces; int32_t onH8; };
  const Case cases[] = {
      {"b:bkh8:wa1", Black, 2, BlackKing},              // lower case, lists swapped, no full stop
      {"W:Wa3,c3:Bh8", White, 3, BlackMan},             // no full stop, as PDN files often have
      {"  B:W:BKh8.  ", Black, 1, BlackKing},           // blanks around, an empty list
      {"W:W:B.", White, 0, Empty},                      // nobody on the board
  };
  for (const Case& c : cases) {
    FenPosition position;
    std::string error;
    ASSERT_TRUE(readFen(c.text, position, error)) << c.text << ": " << error;
    EXPECT_EQ(position.side, c.side) << c.text;
    EXPECT_EQ(pieceCount(position), c.pieces) << c.text;
    EXPECT_EQ(position.cells[72], c.onH8) << c.text;
  }
}

TEST(FenTest, RefusesMalformedTextWithAMessage) {
  const char* const bad[] = {
      "",                       // nothing
      "X:Wa1:Bb8.",             // no side
      "W;Wa1:Bb8.",             // no colon after the side
      "W:Wa1",                  // text ends inside the first list
      "W:Wa1:",                 // no second list
      "W:Wa1:Wb8.",             // the same colour twice
      "W:Wb1:Bb8.",             // light square
      "W:Wa1,a1:Bb8.",          // a square given twice
      "W:Wa1:Ba1.",             // the same square for both sides
      "W:Wi9:Bb8.",             // off the board
      "W:Wa9:Bb8.",             // row out of range
      "W:Wa0:Bb8.",
      "W:W21,22:B1,2.",         // numeric squares are not the program's form
      "W:Wa1,:Bb8.",            // separator without a piece
      "W:Wa1;c1:Bb8.",          // wrong separator
      "W:Wa1:Bb8.x",            // text after the position
      "W:Wa10:Bb8.",            // a square followed by another digit
      "W:WK:Bb8.",              // king mark without a square
  };
  for (const char* text : bad) {
    FenPosition position;
    std::string error;
    EXPECT_FALSE(readFen(text, position, error)) << text;
    EXPECT_NE(error.find("bad FEN"), std::string::npos) << text << ": " << error;
  }
}

TEST(FenTest, WriterAndReaderAgree) {
  int32_t board[BoardCells];
  for (int cell = 0; cell < BoardCells; ++cell) board[cell] = isPlayable(cell) ? Empty : Blocked;
  board[82] = 0;
  board[9] = WhiteMan;
  board[11] = WhiteMan;
  board[cellNamed("b2")] = WhiteKing;
  board[cellNamed("b8")] = BlackMan;
  board[cellNamed("d8")] = BlackMan;
  board[cellNamed("e5")] = BlackKing * 32;  // a jumped piece is not a piece of the position
  EXPECT_EQ(writeFen(White, board), "W:Wa1,c1,Kb2:Bb8,d8.");
  board[cellNamed("e5")] = BlackKing;
  std::string text = writeFen(Black, board);
  EXPECT_EQ(text, "B:Wa1,c1,Kb2:BKe5,b8,d8.");
  FenPosition position;
  std::string error;
  ASSERT_TRUE(readFen(text, position, error)) << error;
  EXPECT_EQ(position.side, Black);
  for (int cell = 0; cell < BoardCells; ++cell) EXPECT_EQ(position.cells[cell], board[cell]) << cell;
}

// Every prefix of a valid FEN and random garbage is read from a buffer of exactly its size,
// so that the sanitizer build sees any read past the text.
TEST(FenTest, NeverReadsPastItsInput) {
  const std::string valid = "W:Wa1,c1,Kb2,e3,g3:Bb8,d8,Kf6,h6.";
  std::mt19937 random(7);
  std::vector<std::string> inputs;
  for (size_t length = 0; length <= valid.size(); ++length) inputs.push_back(valid.substr(0, length));
  const std::string alphabet = "WBKwbk:,.abcdefghi0123456789 \"\xff";
  for (int i = 0; i < 2000; ++i) {
    std::string text = valid;
    int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e)
      text[random() % text.size()] = alphabet[random() % alphabet.size()];
    inputs.push_back(text.substr(0, random() % (text.size() + 1)));
  }
  int accepted = 0;
  for (const std::string& input : inputs) {
    std::vector<char> exact(input.begin(), input.end());
    FenPosition position;
    std::string error;
    bool ok = readFen(std::string_view(exact.data(), exact.size()), position, error);
    if (ok) {
      ++accepted;
      EXPECT_LE(pieceCount(position), 32);
    } else {
      EXPECT_FALSE(error.empty()) << input;
    }
  }
  EXPECT_GT(accepted, 0);  // the full valid text at least
}

}  // namespace
