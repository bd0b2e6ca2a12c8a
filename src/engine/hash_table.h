// The engine's per-ply hash table of scores, keyed by a 16-bit key of the four bitboards.
// Allocated at start-up (allocateHashTable), cleared by a new game, stamped by the root search;
// the node functions store and probe it.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/engine_board.h"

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

// Allocates the table zeroed; HashEnabled tells whether it exists. HashStamp = 0.
// An existing table is kept (and cleared). The Modern engine's bound table (bound_table.h) is
// allocated, released and cleared with it.
void allocateHashTable();

// Frees the table; the engine then runs without one (HashEnabled 0).
void releaseHashTable();

// Zeroes the whole table and sets HashStamp to 0 (a new game). Without a table only the stamp.
// A table nothing was stored in since it was allocated or last cleared is already zero and is
// not written again.
void clearHashTable();

// The 16-bit key of the current bitboards.
uint32_t hashKey();

// The key once the pieces in toggled are toggled on one bitboard (KeyWhiteMen ... KeyBlackKings)
// that held before: worked out from key, the key of the position before, byte by changed byte.
constexpr int KeyWhiteMen = 0, KeyBlackMen = 1, KeyWhiteKings = 2, KeyBlackKings = 3;
inline uint32_t hashKeyToggled(uint32_t key, int bitboard, uint32_t before, uint32_t toggled);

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

// ---- The keys, and the toggled key of the search's hot path ----

namespace hash_keys {

// Fixed pseudo-random keys (a 64-bit mixing generator with a fixed seed), the same in every run.
constexpr std::array<std::array<uint16_t, 16>, 32> makeHashKeys() {
  std::array<std::array<uint16_t, 16>, 32> keys{};
  uint64_t state = 0x5DEECE66D2B7E151ull;
  for (auto& table : keys)
    for (auto& key : table) {
      state += 0x9E3779B97F4A7C15ull;
      uint64_t z = state;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      key = uint16_t((z ^ (z >> 31)) >> 17);
    }
  return keys;
}

inline constexpr auto KeyTables = makeHashKeys();

// The keys of two nibbles at once: table 4 * b + j holds, for every byte j of bitboard b
// (WhiteMen, BlackMen, WhiteKings, BlackKings), the XOR of the keys of its two nibbles. The
// nibbles of white men on row 7 and black men on row 0 add nothing.
constexpr std::array<std::array<uint16_t, 256>, 16> makeByteKeys() {
  std::array<std::array<uint16_t, 256>, 16> keys{};
  for (int t = 0; t < 16; ++t)
    for (int byte = 0; byte < 256; ++byte) {
      uint16_t key = 0;
      for (int half = 0; half < 2; ++half) {
        int n = 2 * t + half;
        if (n == 7 || n == 8) continue;
        key ^= KeyTables[n][(byte >> (4 * half)) & 15];
      }
      keys[t][byte] = key;
    }
  return keys;
}

inline constexpr auto ByteKeys = makeByteKeys();

}  // namespace hash_keys

inline uint32_t hashKeyToggled(uint32_t key, int bitboard, uint32_t before, uint32_t toggled) {
  TAVRIN_CHECK(bitboard >= KeyWhiteMen && bitboard <= KeyBlackKings);
  const std::array<uint16_t, 256>* tables = &hash_keys::ByteKeys[4 * bitboard];
  const uint32_t after = before ^ toggled;
  while (toggled != 0) {
    const int shift = std::countr_zero(toggled) & ~7;
    key ^= tables[shift / 8][(before >> shift) & 255] ^ tables[shift / 8][(after >> shift) & 255];
    toggled &= ~(255u << shift);
  }
  return key;
}

}  // namespace tavrin
