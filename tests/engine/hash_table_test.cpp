#include "engine/hash_table.h"

#include <gtest/gtest.h>

#include "engine/engine_board.h"

using namespace tavrin;

namespace {

class HashTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetEngineBoard();
    allocateHashTable();
    ASSERT_EQ(HashEnabled, 1);
    HashStamp = 1;
  }
  void setPosition(uint32_t whiteMen, uint32_t blackMen, uint32_t whiteKings, uint32_t blackKings) {
    WhiteMen = whiteMen;
    BlackMen = blackMen;
    WhiteKings = whiteKings;
    BlackKings = blackKings;
  }
  HashEntry& entry(int ply, uint32_t index) {
    return HashTable[std::size_t(ply - 1) * HashPlaneEntries + index];
  }
};

// Finds a second set of bitboards with the same key as the current ones (other white kings).
bool findCollision(uint32_t key, uint32_t& whiteKings) {
  for (uint32_t candidate = 1; candidate < (1u << 20); ++candidate) {
    WhiteKings = candidate << 8;
    if (hashKey() == key) {
      whiteKings = WhiteKings;
      return true;
    }
  }
  return false;
}

}  // namespace

TEST_F(HashTableTest, KeysIgnoreMenOnTheirLastRow) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  uint32_t key = hashKey();
  EXPECT_LT(key, 0x10000u);
  WhiteMen |= 0x10000000;  // a white man on row 7 in the middle of a capture
  BlackMen |= 0x00000001;
  EXPECT_EQ(hashKey(), key);
  WhiteMen = 0x00000FFE;
  EXPECT_NE(hashKey(), key);
}

// The key is 0xAAAA XOR one HashKeys entry per nibble (tables 7 and 8 left out), whatever
// way it is computed.
TEST_F(HashTableTest, KeyIsTheXorOfTheNibbleKeys) {
  uint32_t state = 0x2545F491u;
  for (int round = 0; round < 2000; ++round) {
    uint32_t boards[4];
    for (uint32_t& board : boards) {
      state = state * 1664525u + 1013904223u;
      board = state ^ (state >> 13);
    }
    setPosition(boards[0], boards[1], boards[2], boards[3]);
    uint32_t expected = 0xAAAA;
    for (int table = 0; table < 32; ++table) {
      if (table == 7 || table == 8) continue;
      expected ^= HashKeys[table][(boards[table / 8] >> (4 * (table % 8))) & 15];
    }
    ASSERT_EQ(hashKey(), expected) << "round " << round;
  }
}

// Toggling pieces on one bitboard gives the key of the new position, whichever bytes change.
TEST_F(HashTableTest, ToggledKeyIsTheKeyOfThePositionAfter) {
  uint32_t state = 0x9E3779B9u;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state ^ (state >> 13);
  };
  for (int round = 0; round < 4000; ++round) {
    uint32_t boards[4] = {next(), next(), next(), next()};
    setPosition(boards[0], boards[1], boards[2], boards[3]);
    const uint32_t before = hashKey();
    const int board = round % 4;
    // One or two pieces, or a random set spread over several bytes.
    const uint32_t toggled = round % 3 == 0 ? 1u << (next() % 32)
                             : round % 3 == 1 ? (1u << (next() % 32)) | (1u << (next() % 32))
                                              : next();
    const uint32_t key = hashKeyToggled(before, board, boards[board], toggled);
    boards[board] ^= toggled;
    setPosition(boards[0], boards[1], boards[2], boards[3]);
    ASSERT_EQ(key, hashKey()) << "round " << round;
  }
}

TEST_F(HashTableTest, ProbeFindsWhatWasStoredAtThatPlyOnly) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  EXPECT_EQ(hashProbe(3), HashMiss);
  hashStore(3, 10200);
  EXPECT_EQ(hashProbe(3), 10200);
  EXPECT_EQ(hashProbe(4), HashMiss);
  uint32_t key = hashKey();
  EXPECT_EQ(entry(3, key ^ 1).stampScore, (1u << 16) | 10200u);  // partner entry first
  WhiteMen = 0x00000FFE;
  EXPECT_EQ(hashProbe(3), HashMiss);  // another position
}

TEST_F(HashTableTest, SameKeyGoesPartnerThenHomeThenOverwritesHome) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  uint32_t key = hashKey();
  uint32_t secondKings = 0, thirdKings = 0;
  ASSERT_TRUE(findCollision(key, secondKings));
  WhiteKings = secondKings + 0;
  // A third position with the same key, searched beyond the second.
  uint32_t start = (secondKings >> 8) + 1;
  for (uint32_t candidate = start; candidate < (1u << 20); ++candidate) {
    WhiteKings = candidate << 8;
    if (hashKey() == key) {
      thirdKings = WhiteKings;
      break;
    }
  }
  ASSERT_NE(thirdKings, 0u);

  WhiteKings = 0;
  hashStore(1, 100);
  WhiteKings = secondKings;
  hashStore(1, 200);
  EXPECT_EQ(entry(1, key ^ 1).stampScore & 0xFFFF, 100u);
  EXPECT_EQ(entry(1, key).stampScore & 0xFFFF, 200u);
  EXPECT_EQ(hashProbe(1), 200);
  WhiteKings = 0;
  EXPECT_EQ(hashProbe(1), 100);
  WhiteKings = thirdKings;
  hashStore(1, 300);
  EXPECT_EQ(entry(1, key).stampScore & 0xFFFF, 300u);
  EXPECT_EQ(hashProbe(1), 300);
  WhiteKings = secondKings;
  EXPECT_EQ(hashProbe(1), HashMiss);
  WhiteKings = 0;
  EXPECT_EQ(hashProbe(1), 100);
}

TEST_F(HashTableTest, EntriesOfAnEarlierStampDoNotCount) {
  setPosition(0x00000F0F, 0xF0F00000, 0x10, 0);
  hashStore(45, 9000);
  HashStamp = 2;
  EXPECT_EQ(hashProbe(45), HashMiss);
  hashStore(45, 9100);  // the partner holds an old stamp, so the store goes there again
  EXPECT_EQ(entry(45, hashKey() ^ 1).stampScore, (2u << 16) | 9100u);
  EXPECT_EQ(hashProbe(45), 9100);
}

TEST_F(HashTableTest, StampBeyondSixteenBitsMatchesNothing) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  HashStamp = 65535;
  hashStore(2, 500);
  EXPECT_EQ(hashProbe(2), 500);
  HashStamp = 65536;
  hashStore(2, 600);
  EXPECT_EQ(hashProbe(2), HashMiss);
}

TEST_F(HashTableTest, ClearZeroesTableAndStamp) {
  setPosition(0x00000FFF, 0xFFF00000, 0, 0);
  hashStore(7, 1234);
  clearHashTable();
  EXPECT_EQ(HashStamp, 0u);
  HashStamp = 1;
  EXPECT_EQ(hashProbe(7), HashMiss);
  EXPECT_EQ(entry(7, hashKey() ^ 1).stampScore, 0u);
}

TEST_F(HashTableTest, WithoutATableHashingIsOff) {
  releaseHashTable();
  EXPECT_EQ(HashEnabled, 0);
  EXPECT_EQ(HashTable, nullptr);
  HashStamp = 9;
  clearHashTable();  // a new game without a table only resets the stamp
  EXPECT_EQ(HashStamp, 0u);
  allocateHashTable();
  EXPECT_EQ(HashEnabled, 1);
}
