// The engine's per-ply hash table of scores, keyed by a 16-bit key of the four bitboards.
// Allocated at start-up (allocateHashTable), cleared by a new game, stamped by the root search;
// the node functions store and probe it.
#pragma once

#include <cstdint>

namespace tavrin {

constexpr int HashPlanes = 45;             // one plane per search ply 1 to 45
constexpr int HashPlaneEntries = 65536;
constexpr int HashEntryWords = 5;          // WhiteMen, BlackMen, WhiteKings, BlackKings, stamp|score
constexpr int32_t HashMiss = 20000;        // returned by a probe that finds nothing; never a score

// An entry: the stored position, then (stamp << 16) | score.
struct HashEntry {
  uint32_t whiteMen;
  uint32_t blackMen;
  uint32_t whiteKings;
  uint32_t blackKings;
  uint32_t stampScore;
};
static_assert(sizeof(HashEntry) == HashEntryWords * 4);

extern HashEntry* HashTable;   // HashPlanes * HashPlaneEntries entries, or nullptr
extern int HashEnabled;        // 1 when the table exists
extern uint32_t HashStamp;     // stamp of the current search
// Tables 0-7 for WhiteMen, 8-15 BlackMen, 16-23 WhiteKings, 24-31 BlackKings, each indexed by
// one nibble of its bitboard. Tables 7 and 8 (men on their last row) are never used.
extern const uint16_t HashKeys[32][16];

// Allocates and zeroes the table; HashEnabled tells whether it exists. HashStamp = 0.
// An existing table is kept (and cleared).
void allocateHashTable();

// Frees the table; the engine then runs without one (HashEnabled 0).
void releaseHashTable();

// Zeroes the whole table and sets HashStamp to 0 (a new game). Without a table only the stamp.
void clearHashTable();

// The 16-bit key of the current bitboards.
uint32_t hashKey();

// The key once the pieces in toggled are toggled on one bitboard (KeyWhiteMen ... KeyBlackKings)
// that held before: worked out from key, the key of the position before, byte by changed byte.
constexpr int KeyWhiteMen = 0, KeyBlackMen = 1, KeyWhiteKings = 2, KeyBlackKings = 3;
uint32_t hashKeyToggled(uint32_t key, int bitboard, uint32_t before, uint32_t toggled);

// The score stored for the current position at ply (1 to 45) in this search, or HashMiss. The
// search passes the position's key when it has it already.
int32_t hashProbe(int ply);
int32_t hashProbe(int ply, uint32_t key);

// Stores score (0 to 65535) for the current position at ply (1 to 45) in this search.
void hashStore(int ply, int32_t score);
void hashStore(int ply, uint32_t key, int32_t score);

// Asks the processor to fetch the entries of key at ply ahead of a probe (ply 1 to 45; anything
// else, or no table, is ignored). Changes nothing a probe or store sees.
void prefetchHashEntries(int ply, uint32_t key);

}  // namespace tavrin
