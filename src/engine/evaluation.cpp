// Full and leaf evaluation.
#include "engine/evaluation.h"

#include "engine/engine_board.h"
#include "engine/make_move.h"
#include "rules/variants.h"

namespace tavrin {

int32_t ManWeight = 1;
int32_t PromotionBonus = 280;

namespace {

constexpr int None = 0;  // unused slot in the cell lists below

// A man and the cells of its formation: the men supporting it from behind, and up to two runs
// to its last row (a run counts when it holds no enemy piece).
struct AdvancedMan {
  int cell;
  int support[2];
};
struct RunMan {
  int cell;
  int support[2];
  int runs[2][3];
};
struct PromotingMan {
  int cell;
  int targets[2];
};

// Black men, positive for Black.
constexpr AdvancedMan BlackRow3[4] = {{34, {41, 43}}, {36, {43, 45}}, {38, {45, 47}}, {40, {47, None}}};
constexpr RunMan BlackRow2[4] = {
    {25, {34, None}, {{18, 9, 11}, {None, None, None}}},
    {27, {34, 36}, {{18, 9, 11}, {20, 11, 13}}},
    {29, {36, 38}, {{20, 11, 13}, {22, 13, 15}}},
    {31, {38, 40}, {{22, 13, 15}, {24, 15, None}}},
};
constexpr PromotingMan BlackRow1[4] = {{18, {9, 11}}, {20, {11, 13}}, {22, {13, 15}}, {24, {15, None}}};

// White men, the same turned about the centre, negative for Black.
constexpr AdvancedMan WhiteRow4[4] = {{41, {34, None}}, {43, {34, 36}}, {45, {36, 38}}, {47, {38, 40}}};
constexpr RunMan WhiteRow5[4] = {
    {50, {41, 43}, {{57, 66, None}, {59, 66, 68}}},
    {52, {43, 45}, {{59, 66, 68}, {61, 68, 70}}},
    {54, {45, 47}, {{61, 68, 70}, {63, 70, 72}}},
    {56, {47, None}, {{63, 70, 72}, {None, None, None}}},
};
constexpr PromotingMan WhiteRow6[4] = {{57, {66, None}}, {59, {66, 68}}, {61, {68, 70}}, {63, {70, 72}}};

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

inline int countIn(uint32_t board, const int (&cells)[2]) {
  return int(has(board, cells[0])) + int(has(board, cells[1]));
}

// One side's three pattern terms: own men for support, enemy pieces as blockers.
int32_t sideFormations(uint32_t men, uint32_t enemies, const AdvancedMan (&advanced)[4],
                       const RunMan (&running)[4], const PromotingMan (&promoting)[4]) {
  int32_t sum = 0;
  for (const AdvancedMan& m : advanced)
    if (has(men, m.cell)) sum += 15 * countIn(men, m.support);
  for (const RunMan& m : running) {
    if (!has(men, m.cell)) continue;
    sum += 50 * countIn(men, m.support);
    for (const auto& run : m.runs) {
      if (run[0] == None) continue;
      if (!has(enemies, run[0]) && !has(enemies, run[1]) && !has(enemies, run[2])) {
        sum += 100;
        break;
      }
    }
  }
  for (const PromotingMan& m : promoting) {
    if (!has(men, m.cell)) continue;
    bool blocked = has(enemies, m.targets[0]) && (m.targets[1] == None || has(enemies, m.targets[1]));
    if (!blocked) sum += 180;
  }
  return sum;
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
  int32_t d = sideFormations(BlackMen, whitePieces, BlackRow3, BlackRow2, BlackRow1) -
              sideFormations(WhiteMen, blackPieces, WhiteRow4, WhiteRow5, WhiteRow6);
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
