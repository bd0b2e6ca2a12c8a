// Full and leaf evaluation.
#include "engine/evaluation.h"

#include <bit>

#include "engine/bitboard_turns.h"
#include "engine/engine_board.h"
#include "engine/make_move.h"
#include "rules/variants.h"

namespace tavrin {

int32_t ManWeight = 1;
int32_t PromotionBonus = 280;

namespace {

constexpr int None = 0;  // unused slot in the cell lists below

// The rows of the pattern terms on the bitboards (bit 4 * row + column / 2).
constexpr uint32_t Row1 = 0x000000F0u, Row2 = 0x00000F00u, Row3 = 0x0000F000u;
constexpr uint32_t Row4 = 0x000F0000u, Row5 = 0x00F00000u, Row6 = 0x0F000000u;

// Slovakian blocked formations: an edge man whose only forward cell holds an enemy man it cannot
// jump. Cells: the blocked man, then the enemy men (None when one suffices).
struct Formation {
  int man;
  int enemies[2];
};
constexpr Formation WhiteBlocked[7] = {{57, {66, None}}, {41, {50, 59}}, {25, {34, 43}}, {9, {18, 27}},
                                       {24, {31, 38}},   {40, {47, 54}}, {56, {63, 70}}};
constexpr Formation BlackBlocked[7] = {{24, {15, None}}, {40, {31, 22}}, {56, {47, 38}}, {72, {63, 54}},
                                       {25, {18, 11}},   {41, {34, 27}}, {57, {50, 43}}};

inline bool has(uint32_t board, int cell) { return cell != None && (board & CellBit[cell]) != 0; }

// One side's pattern terms, all its men at once. Behind and Ahead shift a bitboard so that each
// cell shows its neighbour behind (towards the side's own first row) or ahead; the rows are the
// side's advanced, running and promoting rows. An advanced man scores 15 per own man behind it,
// a running man 50 per own man behind it and 100 when one of its two runs to the last row (the
// forward cell and the two cells in front of that) holds no enemy piece, a promoting man 180
// unless every forward cell holds an enemy piece.
template <uint32_t (*BehindLeft)(uint32_t), uint32_t (*BehindRight)(uint32_t),
          uint32_t (*AheadLeft)(uint32_t), uint32_t (*AheadRight)(uint32_t)>
int32_t formations(uint32_t men, uint32_t enemies, uint32_t advancedRow, uint32_t runningRow,
                   uint32_t promotingRow) {
  const uint32_t backedLeft = BehindLeft(men), backedRight = BehindRight(men);
  const uint32_t advanced = men & advancedRow, running = men & runningRow;
  const int backing = std::popcount(advanced & backedLeft) + std::popcount(advanced & backedRight);
  const int support = std::popcount(running & backedLeft) + std::popcount(running & backedRight);
  const uint32_t runBlocked = enemies | AheadLeft(enemies) | AheadRight(enemies);
  const int freeRuns = std::popcount(running & (AheadLeft(~runBlocked) | AheadRight(~runBlocked)));
  const uint32_t promotionFree = AheadLeft(~enemies) | AheadRight(~enemies);
  const int promoting = std::popcount(men & promotingRow & promotionFree);
  return 15 * backing + 50 * support + 100 * freeRuns + 180 * promoting;
}

// Black's men: ahead is towards row 0; White's the same turned about the centre.
int32_t blackFormations(uint32_t men, uint32_t enemies) {
  return formations<downSeven, downNine, upSeven, upNine>(men, enemies, Row3, Row2, Row1);
}

int32_t whiteFormations(uint32_t men, uint32_t enemies) {
  return formations<upSeven, upNine, downSeven, downNine>(men, enemies, Row4, Row5, Row6);
}

bool anyFormation(const Formation (&formations)[7], uint32_t men, uint32_t enemyMen) {
  for (const Formation& f : formations)
    if (has(men, f.man) && has(enemyMen, f.enemies[0]) &&
        (f.enemies[1] == None || has(enemyMen, f.enemies[1])))
      return true;
  return false;
}

}  // namespace

void setEvaluationWeights() {
  bool shortKings = RuleSet.shortKings != 0;
  ManWeight = shortKings ? 2 : 1;
  PromotionBonus = shortKings ? 200 : 280;
}

int32_t evaluateFull(int side) {
  int32_t balance = 0;
  for (int cell = FirstSquare; cell <= LastSquare; ++cell) {
    switch (EngineBoard[cell]) {
      case WhiteMan:
        if (cell <= 65) balance += 80 * ManWeight + WhiteManTable[cell];
        break;
      case BlackMan:
        if (cell >= 16) balance -= 80 * ManWeight + BlackManTable[cell];
        break;
      case WhiteKing: balance += KingValue + KingTable[cell]; break;
      case BlackKing: balance -= KingValue + KingTable[cell]; break;
      default: break;
    }
  }
  return side == White ? ScoreZero + balance : ScoreZero - balance;
}

int32_t evaluateLeaf(int side, int listStart) {
  int32_t score = side == White ? ScoreZero + IncrementalScore : ScoreZero - IncrementalScore;
  uint32_t whitePieces = WhiteMen | WhiteKings, blackPieces = BlackMen | BlackKings;
  int32_t d = blackFormations(BlackMen, whitePieces) - whiteFormations(WhiteMen, blackPieces);
  score = side == White ? score - d : score + d;

  // A man about to be promoted by the forcing list's move.
  int32_t bonus = RuleSet.shortKings ? 20 : 100;
  uint32_t from = MoveStack[listStart];
  if (from > 56 && from <= uint32_t(LastSquare) && EngineBoard[from] == WhiteMan)
    score += side == White ? bonus : -bonus;
  else if (from <= 24 && EngineBoard[from] == BlackMan)
    score += side == Black ? bonus : -bonus;

  if (Variant == VariantSlovak && score != ScoreZero) {
    bool whiteBehind = side == White ? score < ScoreZero : score > ScoreZero;
    if (whiteBehind ? anyFormation(WhiteBlocked, WhiteMen, BlackMen)
                    : anyFormation(BlackBlocked, BlackMen, WhiteMen))
      score = ScoreZero;
  }
  return score;
}

void resetEvaluation() {
  ManWeight = 1;
  PromotionBonus = 280;
}

}  // namespace tavrin
