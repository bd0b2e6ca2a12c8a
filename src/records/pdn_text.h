// Reading PDN text: a cursor over a file's bytes, whitespace-separated tokens of bounded
// length, quoted tag values and the FEN tag. No module state of its own except what the FEN
// tag delivers (FenSide, FenInvalid and PositionBefore); used by the PDN index, the game
// chooser and the game reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

// Tokens longer than this are cut: the characters beyond it are skipped, never stored.
constexpr size_t MaxPdnToken = 119;
// A PDN file larger than this is not read at all.
constexpr size_t MaxPdnFile = size_t{256} << 20;

// The side to move read from the last FEN tag (1 White, 2 Black), or 0 when the game has no
// usable FEN; FenInvalid is set when the tag named a square outside a1..h8, so the game must be
// refused. The position itself is in PositionBefore (cells 9..72).
extern int FenSide;
extern int FenInvalid;

// A read position in a PDN text. Characters are read one at a time as with a text stream;
// reading past the end gives EndOfText and leaves the position at the end.
class PdnCursor {
 public:
  static constexpr int EndOfText = -1;

  explicit PdnCursor(std::string_view text, size_t position = 0)
      : text_(text), position_(position < text.size() ? position : text.size()) {}

  size_t position() const { return position_; }
  bool atEnd() const { return position_ >= text_.size(); }
  int get() {
    return position_ < text_.size() ? static_cast<unsigned char>(text_[position_++]) : EndOfText;
  }
  int peek() const {
    return position_ < text_.size() ? static_cast<unsigned char>(text_[position_]) : EndOfText;
  }

  // Skips whitespace and reads the next token into out, keeping at most limit characters (the
  // rest of a longer token is skipped). start receives the position of its first character.
  // Returns false at the end of the text.
  bool token(std::string& out, size_t* start = nullptr, size_t limit = MaxPdnToken);

  // Reads characters up to and including the first c; false when the text ends first.
  bool skipPast(int c);

 private:
  std::string_view text_;
  size_t position_;
};

bool isPdnSpace(int c);

// Reads a tag value: skips up to and including the first double quote, takes the characters
// up to the next double quote (at most limit of them, a longer value is cut), then skips up to
// and including the next "]". text holds at least limit + 1 characters and is always ended.
void readQuotedValue(PdnCursor& in, char* text, size_t limit);

// Reads the value of a FEN tag (the cursor stands after "[FEN") into PositionBefore, FenSide
// and FenInvalid.
void readFenTag(PdnCursor& in);

// Whole file into text; false when it cannot be opened or read, or is larger than MaxPdnFile.
bool readPdnFileText(const std::string& path, std::string& text);

}  // namespace tavrin
