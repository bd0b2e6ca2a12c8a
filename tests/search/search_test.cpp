// The node functions and the root search: scores of won, lost and drawn positions, the lines
// they publish, the stop, the capacity bounds, and that a search leaves the engine as it was.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "engine/tuned_evaluation.h"
#include "search_fixture.h"

// Counts every allocation of the process while CountAllocations is set. ThreadSanitizer's
// runtime defines operator new and delete itself: that build does not count.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TAVRIN_NO_ALLOCATION_COUNT 1
#endif
#endif

namespace {
std::atomic<bool> CountAllocations{false};
std::atomic<long> Allocations{0};
}  // namespace

#ifndef TAVRIN_NO_ALLOCATION_COUNT

// The replacements allocate with malloc and free with free, a matched pair; GCC cannot tell once
// it has inlined them into a new expression.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (CountAllocations) Allocations += 1;
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace tavrin::testing {
namespace {

struct SearchCase {
  const char* name;
  int variant;
  int style;
  const char* fen;
};

// Openings, captures, multi-jumps, promotions and king endings in several rule sets.
const SearchCase StructureCases[] = {
    {"english opening", VariantEnglish, StyleNormal, nullptr},
    {"russian opening", VariantRussian, StyleNormal, nullptr},
    {"czech anti opening", VariantCzech, StyleAnti, nullptr},
    {"russian multi-jump", VariantRussian, StyleNormal, "W:Wc3,e1,g1,a1:Bd4,f6,d6,b6,h8."},
    {"brazilian promotion in a capture", VariantBrazilian, StyleNormal,
     "W:Wf6,a1,c1:Bg7,e7,c7,b4,h4."},
    {"thai removes at once", VariantThai, StyleNormal, "W:WKa1,c3,e3:Bd4,f6,b6,h6,g7."},
    {"italian kings", VariantItalian, StyleNormal, "W:WKb2,d4,f2:BKg7,e7,c7,a7."},
    {"german anti kings", VariantGerman, StyleAnti, "W:WKa1,c3,e3:BKh8,d6,f6,b6."},
    {"spanish majority", VariantSpanish, StyleNormal, "W:Wc3,e3,g3:Bd4,f4,b6,d6,h6,Kf6."},
};

TEST_F(SearchTest, SearchLeavesEveryEngineStructureAsItFoundIt) {
  for (const SearchCase& c : StructureCases) {
    SCOPED_TRACE(c.name);
    setUpPosition(c.variant, c.style, c.fen);
    ASSERT_NE(RootMoves[0], uint32_t(ListEnd));
    rebuildBitboards();
    if (c.style == StyleAnti) countMaterial();
    const EngineSnapshot before = EngineSnapshot::take();
    searchToDepth(7);
    EngineSnapshot after = EngineSnapshot::take();
    // The loop leaves its last depth and window behind; everything else is as it was.
    after.searchDepth = before.searchDepth;
    after.alpha = before.alpha;
    after.beta = before.beta;
    if (c.style == StyleNormal) after.incrementalScore = before.incrementalScore;
    EXPECT_TRUE(after == before);
    EXPECT_EQ(MoveStackTop, 0);
    EXPECT_EQ(JumpedStackTop, 0);
    EXPECT_EQ(UndoTop, 0);
  }
}

TEST_F(SearchTest, NodeFunctionsRestoreStateAlsoWhenStopped) {
  for (int stopped = 0; stopped < 2; ++stopped) {
    for (const SearchCase& c : StructureCases) {
      SCOPED_TRACE(c.name);
      setUpPosition(c.variant, c.style, c.fen);
      rebuildBitboards();
      countMaterial();
      IncrementalScore = evaluateFull(White) - ScoreZero;
      SearchDepth = '8';
      SearchPly = 1;
      PvRow = 0;
      Alpha = 0;
      Beta = ScoreTop;
      MoveStackTop = 0;
      StopSearch = stopped;
      const EngineSnapshot before = EngineSnapshot::take();
      NodeEntries = 0;
      if (c.style == StyleAnti)
        searchMaxAnti(SideToMove, 0, 0);
      else
        searchMin(SideToMove, 0, 0);
      EXPECT_TRUE(EngineSnapshot::take() == before);
      if (stopped) {
        // Every node searched its first move only: one node per level.
        EXPECT_LE(NodeEntries, 40);
      }
      StopSearch = 0;
    }
  }
}

TEST_F(SearchTest, StopFromAnotherThreadEndsTheSearchWithTheBoardUnchanged) {
  setUpPosition(VariantRussian, StyleNormal);
  rebuildBitboards();
  const EngineSnapshot before = EngineSnapshot::take();
  std::thread stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    StopSearch = 1;
  });
  searchToDepth(50);
  stopper.join();
  EXPECT_EQ(StopSearch, 1);
  EXPECT_TRUE(std::equal(before.board.begin(), before.board.end(), EngineBoard));
  EXPECT_EQ(WhiteMen, before.whiteMen);
  EXPECT_EQ(BlackMen, before.blackMen);
  EXPECT_EQ(UndoTop, 0);
  EXPECT_EQ(PvRow, 0);
  EXPECT_EQ(SearchPly, 0);
  // The stop came long before depth 50: the move of the last finished iteration stands.
  EXPECT_LT(SearchDepth, 'c');
  EXPECT_TRUE(isSquareCell(ComputerMove[0]));
}

// A root move that takes the last enemy piece wins at once; a root position whose only move
// loses the last piece is lost at once. Either ends the deepening after the first iteration.
TEST_F(SearchTest, WonAndLostPositionsScoreAtTheEndsAndStopTheDeepening) {
  struct Case {
    const char* name;
    int variant;
    int style;
    const char* fen;
    int32_t score;
    const char* line;
  };
  const Case cases[] = {
      // White takes the last black man: Black at ply 1 has no move, 19255 - 1.
      {"normal win", VariantRussian, StyleNormal, "W:Wc3:Bd4.", 19254, "c3e5 NULL"},
      // White must step next to the black man, which takes it: White has no reply at ply 2.
      {"normal loss", VariantRussian, StyleNormal, "W:Wa1:Bc3.", 2, "a1b2 c3a1 NULL"},
      // Anti: White loses its last man and so wins: the engine has no reply at ply 2.
      {"anti win", VariantRussian, StyleAnti, "W:Wa1:Bc3.", 2, "a1b2 c3a1 NULL"},
      // Anti: White takes the last black man, and Black, left without a move, wins.
      {"anti loss", VariantRussian, StyleAnti, "W:Wc3:Bd4.", 19254, "c3e5 NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    setUpPosition(c.variant, c.style, c.fen);
    searchToDepth(20);
    EXPECT_EQ(LastSearchScore, c.score);
    EXPECT_EQ(SearchDepth, '3');
    EXPECT_EQ(AnalysisLineCount, 2);
    EXPECT_EQ(lastMoveLine(), c.line);
  }
}

TEST_F(SearchTest, NodeWithoutMoveScoresByRoleAndSlovakBlockedSideDraws) {
  struct Case {
    int variant;
    int style;
    bool maximising;
    int32_t score;
  };
  // Black to move has a man on a1 and no move (a Black man moves downwards).
  const Case cases[] = {
      {VariantRussian, StyleNormal, true, 3},           // searchMax: p
      {VariantRussian, StyleNormal, false, 19255 - 3},  // searchMin: 19255 - p
      {VariantRussian, StyleAnti, true, 19255 - 3},     // searchMaxAnti: the reverse
      {VariantRussian, StyleAnti, false, 3},            // searchMinAnti
      {VariantSlovak, StyleNormal, true, ScoreZero},
      {VariantSlovak, StyleNormal, false, ScoreZero},
      {VariantSlovak, StyleAnti, true, ScoreZero},
  };
  for (const Case& c : cases) {
    SetUp();
    setUpPosition(c.variant, c.style, "B:WKh8:Ba1.");
    rebuildBitboards();
    countMaterial();
    SearchDepth = '9';
    SearchPly = 3;
    MoveStackTop = 0;
    int32_t score;
    if (c.style == StyleAnti)
      score = c.maximising ? searchMaxAnti(Black, 0, 0) : searchMinAnti(Black, 0, 0);
    else
      score = c.maximising ? searchMax(Black, 0, 0) : searchMin(Black, 0, 0);
    EXPECT_EQ(score, c.score) << c.variant << " " << c.style << " " << c.maximising;
    EXPECT_EQ(PvTable[1][1].from, 0);
    EXPECT_EQ(PvTable[1][1].side, Black);
    EXPECT_EQ(PvTable[1][1].more, 0);
  }
}

TEST_F(SearchTest, FirstIterationHeaderSaysDepthTwo) {
  setUpPosition(VariantCzech, StyleNormal);
  searchToDepth(2);
  EXPECT_EQ(SearchDepth, '3');
  ASSERT_EQ(AnalysisLineCount, 2);
  const std::string header = AnalysisLines[2].header;
  EXPECT_EQ(header.rfind("[d:2] [s:", 0), 0u) << header;
  EXPECT_EQ(header.back(), ' ');
  EXPECT_STREQ(AnalysisLines[2].separator, "-");
  // Two plies: the root move, the reply, and the move the root side would make at the leaf.
  EXPECT_EQ(PvTable[0][0].side, White);
  EXPECT_EQ(PvTable[0][1].side, Black);
  EXPECT_EQ(PvTable[0][2].side, White);
  EXPECT_EQ(PvTable[0][2].more, 0);
}

// White king a1 against three black kings: only a repetition saves White. The shuffle
// a1-b2 / h2-g1 has shown the position after a1-b2 twice already.
TEST_F(SearchTest, RepetitionEndsTheLineWithItsMarker) {
  const char* withWhiteOnA1BlackOnH2 = "W:WKa1:BKh2,Kh4,Kd8.";
  const char* withWhiteOnB2BlackOnH2 = "B:WKb2:BKh2,Kh4,Kd8.";
  const char* withWhiteOnB2BlackOnG1 = "W:WKb2:BKg1,Kh4,Kd8.";
  const char* withWhiteOnA1BlackOnG1 = "B:WKa1:BKg1,Kh4,Kd8.";
  for (int round = 0; round < 2; ++round) {
    appendRecordFromFen(Black, withWhiteOnA1BlackOnH2);
    appendRecordFromFen(White, withWhiteOnB2BlackOnH2);
    appendRecordFromFen(Black, withWhiteOnB2BlackOnG1);
    appendRecordFromFen(White, withWhiteOnA1BlackOnG1);
  }
  setUpPosition(VariantRussian, StyleNormal, withWhiteOnA1BlackOnH2);
  searchToDepth(4);
  EXPECT_EQ(LastSearchScore, ScoreZero);
  EXPECT_EQ(lastMoveLine(), "a1b2 <3> ");
  EXPECT_EQ(ComputerMove[0], cellOf(0, 0));
  EXPECT_EQ(ComputerMove[1], cellOf(1, 1));
  EXPECT_EQ(ExpectedReply.valid, 0);
}

TEST_F(SearchTest, FifteenMoveRuleEndsTheLineWithItsMarker) {
  // Thirty records in which only kings moved, none equal to a position after White's move.
  for (int k = 0; k < 30; ++k)
    appendRecordFromFen(k % 2 == 0 ? Black : White, "W:WKc1:BKh2,Kh4,Kd8.");
  setUpPosition(VariantRussian, StyleNormal, "W:WKa1:BKh2,Kh4,Kd8.");
  searchToDepth(3);
  EXPECT_EQ(LastSearchScore, ScoreZero);
  const std::string line = lastMoveLine();
  EXPECT_EQ(line.size(), 9u) << line;
  EXPECT_EQ(line.substr(4), " <15>") << line;
}

TEST_F(SearchTest, RepetitionTestCountsRecordsAndSides) {
  // The position now on the engine board, with one white and one black king.
  setUpPosition(VariantRussian, StyleNormal, "W:WKa1,c3:BKh8,f6.");
  rebuildBitboards();
  const char* same = "W:WKa1,c3:BKh8,f6.";
  const char* kingsMoved = "W:WKb2,c3:BKg7,f6.";
  const char* manMoved = "W:WKa1,d4:BKh8,f6.";
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> records;  // oldest first
    int who;
    int pondering;
    int expected;
  };
  const Case cases[] = {
      {"empty record", {}, 1, 0, 0},
      {"twice before, own move", {{Black, same}, {White, kingsMoved}, {Black, same}, {White, kingsMoved}}, 1, 0, 0},
      {"twice before, reply", {{Black, same}, {White, kingsMoved}, {Black, same}, {White, kingsMoved}}, 2, 0, 1},
      {"twice before, pondering", {{Black, same}, {White, kingsMoved}, {Black, same}, {White, kingsMoved}}, 1, 1, 1},
      {"only once", {{Black, same}, {White, kingsMoved}}, 2, 0, 0},
      {"a man moved since", {{Black, same}, {White, kingsMoved}, {Black, manMoved}, {Black, same}, {White, kingsMoved}}, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HistoryForSearch.clear();
    for (const auto& [side, fen] : c.records) appendRecordFromFen(side, fen);
    RepetitionHistory = HistoryForSearch.data();
    RepetitionHistoryLength = int(HistoryForSearch.size());
    RepetitionPondering = c.pondering;
    EXPECT_EQ(checkDrawByRepetition(c.who), c.expected);
  }
  // 28 king-only records end the reply search's walk (27 while pondering), 29 the root's.
  for (int limit : {27, 28, 29}) {
    HistoryForSearch.clear();
    for (int k = 0; k < limit; ++k) appendRecordFromFen(k % 2 ? White : Black, kingsMoved);
    RepetitionHistory = HistoryForSearch.data();
    RepetitionHistoryLength = int(HistoryForSearch.size());
    RepetitionPondering = 0;
    EXPECT_EQ(checkDrawByRepetition(2), limit >= 28 ? 2 : 0) << limit;
    EXPECT_EQ(checkDrawByRepetition(1), limit >= 29 ? 2 : 0) << limit;
    RepetitionPondering = 1;
    EXPECT_EQ(checkDrawByRepetition(2), limit >= 27 ? 2 : 0) << limit;
  }
}

TEST_F(SearchTest, PvEntryTexts) {
  clearPvLineText();
  appendPvEntryText(cellOf(2, 2), cellOf(3, 3));
  appendPvEntryText(PvMarkRepetition, 0);
  EXPECT_STREQ(pvLineText(), "c3d4 <3> ");
  clearPvLineText();
  appendPvEntryText(cellOf(0, 0), cellOf(7, 7));
  appendPvEntryText(PvMarkFifteenMoves, 0);
  EXPECT_STREQ(pvLineText(), "a1h8 <15>");
  clearPvLineText();
  appendPvEntryText(0, 0);
  EXPECT_STREQ(pvLineText(), "NULL");
}

// Near the end of the PV table a node scores its moves as leaves and its line ends there.
TEST_F(SearchTest, DeepestLevelEndsTheLineInsideTheTables) {
  for (int style : {StyleNormal, StyleAnti}) {
    SetUp();
    setUpPosition(VariantRussian, style, "W:WKa1,Kc1,e1,g1:BKh8,Kf8,d8,b8.");
    rebuildBitboards();
    countMaterial();
    IncrementalScore = evaluateFull(White) - ScoreZero;
    for (auto& row : PvTable)  // old lines that never end
      for (PvEntry& entry : row) entry = {cellOf(0, 0), cellOf(1, 1), White, 1};
    PvRow = LastNodeLevel - 3;
    SearchPly = 40;
    SearchDepth = 'c';
    Alpha = 0;
    Beta = ScoreTop;
    MoveStackTop = 0;
    const EngineSnapshot before = EngineSnapshot::take();
    const int32_t score = style == StyleAnti ? searchMinAnti(White, 0, 0) : searchMax(White, 0, 0);
    EXPECT_GT(score, 0);
    EXPECT_LT(score, ScoreTop);
    EXPECT_TRUE(EngineSnapshot::take() == before);
    // The line of the first node runs to the deepest level and ends there.
    const PvEntry* line = PvTable[LastNodeLevel - 2];
    int k = LastNodeLevel - 2;
    while (k < PvRows - 1 && line[k].more == 1) ++k;
    EXPECT_EQ(line[k].more, 0);
    EXPECT_LE(k, LastNodeLevel);
  }
}

inline bool isForcedResult(int32_t score) {
  return score > ScoreWinLimit || score < ScoreLossLimit;
}

// The Modern engine searches late quiet moves shallower and takes bounds from earlier
// iterations, so its score at a depth may differ a little from the Classic engine's; on the same
// (Classic) evaluation it still plays the Classic move in these positions, agrees on whether the
// game is decided, and over the whole set needs fewer nodes.
TEST_F(SearchTest, ModernEngineFindsTheClassicMoveInFewerNodes) {
  ModernUsesClassicEvaluation = true;
  int64_t nodes[2] = {0, 0};
  for (const SearchCase& c : StructureCases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> moves[2];
    int32_t scores[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      SetUp();
      SearchEngine = k == 0 ? EngineKind::Classic : EngineKind::Modern;
      setUpPosition(c.variant, c.style, c.fen);
      searchToDepth(10);
      for (int w = 0; ComputerMove[w] != ListEnd && w < ComputerMoveWords; ++w)
        moves[k].push_back(ComputerMove[w]);
      scores[k] = LastSearchScore;
      nodes[k] += NodeEntries;
    }
    EXPECT_FALSE(moves[0].empty());
    EXPECT_EQ(moves[1], moves[0]);
    EXPECT_EQ(isForcedResult(scores[1]), isForcedResult(scores[0]));
    if (isForcedResult(scores[0])) {
      EXPECT_EQ(scores[1], scores[0]);
    }
  }
  ModernUsesClassicEvaluation = false;
  EXPECT_LT(nodes[1], nodes[0]);
}

// Forced results that lie several plies deep behind quiet moves, where the Modern engine reduces
// and answers from stored bounds: below the depth of the result neither engine may claim it (a
// reduced search must not invent one); from that depth both find it with the same score and move.
TEST_F(SearchTest, ModernEngineFindsForcedResultsAtTheirDepthAndNoneBefore) {
  struct Case {
    const char* name;
    int variant;
    int style;
    const char* fen;
    int depth;      // the first iteration that sees the result
    int32_t score;
  };
  const Case cases[] = {
      {"two kings and a man win", VariantEnglish, StyleNormal, "W:WKc3,Ke5,g3:BKh8,b8.", 10, 19244},
      {"anti men race", VariantCzech, StyleAnti, "W:Wc3,e3:Bd6,f6.", 12, 14},
  };
  for (const Case& c : cases) {
    for (int depth = 4; depth <= c.depth + 1; ++depth) {
      SCOPED_TRACE(std::string(c.name) + " depth " + std::to_string(depth));
      int32_t scores[2];
      std::vector<int32_t> moves[2];
      for (int k = 0; k < 2; ++k) {
        SetUp();
        SearchEngine = k == 0 ? EngineKind::Classic : EngineKind::Modern;
        setUpPosition(c.variant, c.style, c.fen);
        searchToDepth(depth);
        scores[k] = LastSearchScore;
        for (int w = 0; ComputerMove[w] != ListEnd && w < ComputerMoveWords; ++w)
          moves[k].push_back(ComputerMove[w]);
      }
      if (depth < c.depth) {
        EXPECT_FALSE(isForcedResult(scores[0]));
        EXPECT_FALSE(isForcedResult(scores[1]));
      } else {
        EXPECT_EQ(scores[0], c.score);
        EXPECT_EQ(scores[1], c.score);
        EXPECT_EQ(moves[1], moves[0]);
      }
    }
  }
}

// A game may change its style or variant as it goes on, without a new game: the Modern engine's
// bound table must not carry results of the old rules into the new ones.
TEST_F(SearchTest, BoundTableStartsAfreshWhenTheRulesChange) {
  const char* fen = "W:Wa1,c1,e1,g1,b2,d2,f2,h2,c3,e3,g3:Bd4,b6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8.";
  setUpPosition(VariantRussian, StyleNormal, fen);
  searchToDepth(8);
  Style = StyleAnti;  // the same position, now in Anti style, with the table as it was
  listRootMoves(SideToMove);
  NodeEntries = 0;
  searchToDepth(8);
  const int64_t afterChange = NodeEntries;
  const std::string lineAfterChange = lastMoveLine();
  SetUp();
  setUpPosition(VariantRussian, StyleAnti, fen);
  NodeEntries = 0;
  searchToDepth(8);
  EXPECT_EQ(afterChange, NodeEntries);
  EXPECT_EQ(lineAfterChange, lastMoveLine());
}

// At the horizon a move that gives the other side a capture is searched on; a quiet one is
// scored at once.
TEST_F(SearchTest, HorizonSearchesOnOnlyThroughCaptures) {
  struct Case {
    const char* fen;  // White's only move is a3-b4
    int64_t nodes;
    const char* line;
  };
  const Case cases[] = {
      {"W:Wa3:Bc5,h8.", 2, "a3b4 c5a3 NULL"},  // Black takes the man and White has nothing left
      {"W:Wa3:Bd6,h8.", 1, "a3b4 d6c5 "},      // no capture: the leaf's quiet move ends the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    SetUp();
    setUpPosition(VariantRussian, StyleNormal, c.fen);
    rebuildBitboards();
    IncrementalScore = evaluateFull(White) - ScoreZero;
    SearchDepth = '3';  // the horizon is ply 1
    SearchPly = 1;
    PvRow = 0;
    Alpha = 0;
    Beta = ScoreTop;
    MoveStackTop = 0;
    NodeEntries = 0;
    const int32_t score = searchMax(White, 0, 0);
    EXPECT_EQ(NodeEntries, c.nodes);
    clearPvLineText();
    for (int k = 1; k < PvRows; ++k) {
      appendPvEntryText(PvTable[1][k].from, PvTable[1][k].to);
      if (PvTable[1][k].more != 1) break;
    }
    EXPECT_STREQ(pvLineText(), c.line);
    if (c.nodes == 2) {
      EXPECT_EQ(score, 3);  // White without a move at ply 2: the minimum's p + 1
    }
  }
}

// The Modern engine fails a shallow null-window node of steps on its static score when that
// beats the window by a margin, in either kind of node; it never does so when the side that just
// moved has a capture pending (a shot), on a full window, or in the Classic engine.
TEST_F(SearchTest, ShallowNullWindowNodeFailsOnAStaticScoreUnlessAShotIsPending) {
  struct Case {
    const char* name;
    const char* fen;
    EngineKind engine;
    bool nullWindow;
    bool cut;
  };
  const Case cases[] = {
      {"white far ahead", "W:Wa1,c1,e1,g1,h2:Bh8.", EngineKind::Modern, true, true},
      {"black far ahead", "B:Wa1:Bb8,d8,f8,h8,g7.", EngineKind::Modern, true, true},
      {"white far ahead, black shot", "W:Wa1,d2,d4,g1,h2:Be5,f6.", EngineKind::Modern, true, false},
      {"white far ahead, full window", "W:Wa1,c1,e1,g1,h2:Bh8.", EngineKind::Modern, false, false},
      {"white far ahead, classic", "W:Wa1,c1,e1,g1,h2:Bh8.", EngineKind::Classic, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SearchEngine = c.engine;
    setUpPosition(VariantRussian, StyleNormal, c.fen);
    setEvaluationWeights();
    rebuildBitboards();
    IncrementalScore = evaluateFull(White) - ScoreZero;
    countMaterial();
    SearchDepth = '5';  // ply 2 with one ply of full width below the node's own moves
    SearchPly = 2;
    PvRow = 0;
    Alpha = c.nullWindow ? ScoreZero : 0;
    Beta = c.nullWindow ? ScoreZero + 1 : ScoreTop;
    MoveStackTop = 0;
    NodeEntries = 0;
    const bool whiteMoves = SideToMove == White;
    const int32_t score = whiteMoves ? searchMax(White, 0, 0) : searchMin(Black, 0, 0);
    EXPECT_EQ(NodeEntries == 1, c.cut);
    // Cut or searched, the node fails on the side of the side that is ahead.
    if (whiteMoves)
      EXPECT_GT(score, ScoreZero);
    else
      EXPECT_LT(score, ScoreZero);
    EXPECT_EQ(MoveStackTop, 0);
    EXPECT_EQ(PvRow, 0);
  }
}

// Anti style: with at most four men on a side, a capture position is searched one ply deeper,
// so the line through it is one step longer; with more men on both sides it is not.
TEST_F(SearchTest, AntiCapturePositionWithFewMenDeepensByOnePly) {
  struct Case {
    const char* fen;
    int lineEntries;
  };
  const Case cases[] = {
      {"W:Wc3,a1:Bd4,h8.", 3},
      {"W:Wc3,a1,c1,e1,g1:Bd4,h8,f8,d8,b8.", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    SetUp();
    setUpPosition(VariantRussian, StyleAnti, c.fen);
    rebuildBitboards();
    countMaterial();
    SearchDepth = '3';
    SearchPly = 1;
    PvRow = 0;
    Alpha = 0;
    Beta = ScoreTop;
    MoveStackTop = 0;
    searchMaxAnti(White, 0, 0);
    EXPECT_EQ(SearchDepth, '3');
    int entries = 1;
    for (int k = 1; k < PvRows - 1 && PvTable[1][k].more == 1; ++k) entries += 1;
    EXPECT_EQ(entries, c.lineEntries);
    EXPECT_EQ(PvTable[1][1].from, cellOf(2, 2));
    EXPECT_EQ(PvTable[1][1].to, cellOf(4, 4));
  }
}

TEST_F(SearchTest, NoAllocationDuringASearch) {
#ifdef TAVRIN_NO_ALLOCATION_COUNT
  GTEST_SKIP() << "allocations are not counted under ThreadSanitizer";
#endif
  for (int style : {StyleNormal, StyleAnti}) {
    SetUp();
    setUpPosition(VariantBrazilian, style);
    DepthLimit = '9';
    Allocations = 0;
    CountAllocations = true;
    runDeepeningLoop(SideToMove, nullptr, 0);
    CountAllocations = false;
    EXPECT_EQ(Allocations, 0);
    EXPECT_EQ(SearchDepth, '9');
  }
}

TEST_F(SearchTest, ExpectedReplyIsTheOpponentsSingleStep) {
  setUpPosition(VariantCzech, StyleNormal);
  searchToDepth(6);
  ASSERT_TRUE(isSquareCell(ComputerMove[0]));
  EXPECT_EQ(ComputerMove[2], ListEnd);
  EXPECT_EQ(ExpectedReply.valid, 1);
  EXPECT_EQ(ExpectedReply.from, PvTable[0][1].from);
  EXPECT_EQ(ExpectedReply.to, PvTable[0][1].to);
  EXPECT_EQ(PvTable[0][1].side, Black);
  // The played move is the first root move after the last sort.
  EXPECT_EQ(int32_t(RootMoves[0]), ComputerMove[0]);
  EXPECT_EQ(int32_t(RootMoves[1]), ComputerMove[1]);
}

TEST_F(SearchTest, RootMultiJumpIsPublishedStepByStep) {
  // Russian: the man on c3 takes d4 and f6 (two jumps), the only capture.
  setUpPosition(VariantRussian, StyleNormal, "W:Wc3,a1:Bd4,f6,h8,b8.");
  ASSERT_GT(RootMoves[0], uint32_t(ContinuesMark));
  searchToDepth(5);
  EXPECT_EQ(ComputerMove[0], cellOf(2, 2));
  EXPECT_EQ(ComputerMove[1], cellOf(4, 4));
  EXPECT_EQ(ComputerMove[2], cellOf(4, 4));
  EXPECT_EQ(ComputerMove[3], cellOf(6, 6));
  EXPECT_EQ(ComputerMove[4], ListEnd);
}

TEST_F(SearchTest, SingleForcedJumpGetsAQuarterOfTheTime) {
  setUpPosition(VariantRussian, StyleNormal, "W:Wc3,a1:Bd4,h8,b8.");
  ASSERT_EQ(RootMoves[2], uint32_t(ListEnd));
  TimeLimit = 40;
  DepthLimit = '3';
  runDeepeningLoop(SideToMove, nullptr, 0);
  EXPECT_EQ(TimeLimit, 10);
  setUpPosition(VariantRussian, StyleNormal, "W:Wa1:Bh8,b8.");
  ASSERT_EQ(RootMoves[2], uint32_t(ListEnd));
  TimeLimit = 40;
  runDeepeningLoop(SideToMove, nullptr, 0);
  EXPECT_EQ(TimeLimit, 40);
}

// The move's clock as the tests set it, in milliseconds.
std::atomic<int64_t> FakeClockMs{0};
int64_t fakeClock() { return FakeClockMs; }

class MoveClockTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    FakeClockMs = 0;
    MoveClock = fakeClock;
  }
  void TearDown() override {
    SearchOutput.searchLine = nullptr;
    MoveClock = SavedClock;
    SearchTest::TearDown();
  }
  int64_t (*SavedClock)() = MoveClock;
};

TEST_F(MoveClockTest, NoNewIterationOnceFourFifthsOfTheBudgetAreUsed) {
  struct Case {
    int32_t budgetMs;
    int64_t usedMs;
    uint8_t lastDepth;  // the deepening stops there (DepthLimit '6' when time is left)
  };
  const Case cases[] = {
      {5000, 4000, '3'}, {5000, 3999, '6'}, {1000, 800, '3'}, {1000, 799, '6'}, {200, 160, '3'},
  };
  for (const Case& c : cases) {
    setUpPosition(VariantRussian, StyleNormal);
    FakeClockMs = 0;
    startMoveClock(c.budgetMs);
    FakeClockMs = c.usedMs;
    DepthLimit = '6';
    runDeepeningLoop(SideToMove, nullptr, 0);
    EXPECT_EQ(SearchDepth, c.lastDepth) << c.budgetMs << " ms budget, " << c.usedMs << " used";
  }
}

TEST_F(MoveClockTest, WithoutABudgetTimeDoesNotCount) {
  setUpPosition(VariantRussian, StyleNormal);
  startMoveClock(NoMoveBudget);
  FakeClockMs = int64_t(1) << 40;
  DepthLimit = '5';
  runDeepeningLoop(SideToMove, nullptr, 0);
  EXPECT_EQ(SearchDepth, '5');
  EXPECT_EQ(StopSearch, 0);
}

// The search is held inside its first iteration while the clock passes twice the budget less
// the time to answer (20 ms of a 1000 ms budget): only the watch beside the search can stop it
// then.
std::atomic<int> ObservedLines{0};
void holdUntilStopped(const AnalysisLine&) {
  ObservedLines += 1;
  FakeClockMs = 1980;
  for (int wait = 0; wait < 5000 && !StopSearch; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST_F(MoveClockTest, TwiceTheBudgetStopsTheComputersOwnSearch) {
  setUpPosition(VariantRussian, StyleNormal);
  startMoveClock(1000);
  ObservedLines = 0;
  SearchOutput.searchLine = holdUntilStopped;
  runDeepeningLoop(SideToMove, nullptr, 0);
  EXPECT_EQ(StopSearch, 1);
  EXPECT_EQ(ObservedLines, 1);
  EXPECT_EQ(SearchDepth, FirstIterationDepth);
}

TEST_F(MoveClockTest, SingleForcedJumpQuartersTheBudget) {
  setUpPosition(VariantRussian, StyleNormal, "W:Wc3,a1:Bd4,h8,b8.");
  startMoveClock(4000);
  DepthLimit = '3';
  runDeepeningLoop(SideToMove, nullptr, 0);
  EXPECT_EQ(MoveBudgetMs, 1000);
}

TEST_F(SearchTest, StopBeforeAnyMoveImprovedLeavesNoLine) {
  for (int style : {StyleNormal, StyleAnti}) {
    SetUp();
    setUpPosition(VariantCzech, style);
    StopSearch = 1;
    runDeepeningLoop(SideToMove, nullptr, 0);
    EXPECT_EQ(LastSearchScore, style == StyleAnti ? ScoreTop : 0);
    EXPECT_EQ(ComputerMove[0], ListEnd);
    EXPECT_EQ(AnalysisLineCount, 0);
    StopSearch = 0;
  }
}

TEST_F(SearchTest, SearchIsDeterministic) {
  setUpPosition(VariantItalian, StyleNormal);
  searchToDepth(8);
  const int64_t nodes = NodeEntries;
  const std::string line = lastMoveLine();
  SetUp();
  setUpPosition(VariantItalian, StyleNormal);
  searchToDepth(8);
  EXPECT_EQ(NodeEntries, nodes);
  EXPECT_EQ(lastMoveLine(), line);
}

}  // namespace
}  // namespace tavrin::testing
