// The per-ply hash table and its keys.
#include "engine/hash_table.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/bound_table.h"
#include "engine/engine_board.h"

namespace tavrin {

using hash_keys::ByteKeys;
using hash_keys::KeyTables;

namespace {

inline uint32_t bitboardKey(const std::array<uint16_t, 256>* tables, uint32_t bits) {
  return tables[0][bits & 255] ^ tables[1][(bits >> 8) & 255] ^ tables[2][(bits >> 16) & 255] ^
         tables[3][bits >> 24];
}

constexpr std::size_t HashTableEntries = std::size_t(HashPlanes) * HashPlaneEntries;

// The entry's position is the current one.
inline bool holdsCurrentPosition(const HashEntry& entry) {
  return entry.whiteMen == WhiteMen && entry.blackMen == BlackMen &&
         entry.whiteKings == WhiteKings && entry.blackKings == BlackKings;
}

inline bool hasCurrentStamp(const HashEntry& entry) { return (entry.stampScore >> 16) == HashStamp; }

}  // namespace

HashEntry* HashTable = nullptr;
int HashEnabled = 0;
uint32_t HashStamp = 0;

namespace {
// Every entry of the table is zero: nothing was stored since the allocation or the last clear.
// Clearing 59 MB that are already zero cost a new game as much as a short search.
bool HashTableZeroed = false;
}  // namespace

const uint16_t HashKeys[32][16] = {
#define TAVRIN_KEY_ROW(n)                                                                     \
  {KeyTables[n][0], KeyTables[n][1], KeyTables[n][2], KeyTables[n][3], KeyTables[n][4],      \
   KeyTables[n][5], KeyTables[n][6], KeyTables[n][7], KeyTables[n][8], KeyTables[n][9],      \
   KeyTables[n][10], KeyTables[n][11], KeyTables[n][12], KeyTables[n][13], KeyTables[n][14], \
   KeyTables[n][15]}
    TAVRIN_KEY_ROW(0),  TAVRIN_KEY_ROW(1),  TAVRIN_KEY_ROW(2),  TAVRIN_KEY_ROW(3),
    TAVRIN_KEY_ROW(4),  TAVRIN_KEY_ROW(5),  TAVRIN_KEY_ROW(6),  TAVRIN_KEY_ROW(7),
    TAVRIN_KEY_ROW(8),  TAVRIN_KEY_ROW(9),  TAVRIN_KEY_ROW(10), TAVRIN_KEY_ROW(11),
    TAVRIN_KEY_ROW(12), TAVRIN_KEY_ROW(13), TAVRIN_KEY_ROW(14), TAVRIN_KEY_ROW(15),
    TAVRIN_KEY_ROW(16), TAVRIN_KEY_ROW(17), TAVRIN_KEY_ROW(18), TAVRIN_KEY_ROW(19),
    TAVRIN_KEY_ROW(20), TAVRIN_KEY_ROW(21), TAVRIN_KEY_ROW(22), TAVRIN_KEY_ROW(23),
    TAVRIN_KEY_ROW(24), TAVRIN_KEY_ROW(25), TAVRIN_KEY_ROW(26), TAVRIN_KEY_ROW(27),
    TAVRIN_KEY_ROW(28), TAVRIN_KEY_ROW(29), TAVRIN_KEY_ROW(30), TAVRIN_KEY_ROW(31),
#undef TAVRIN_KEY_ROW
};

void allocateHashTable() {
  if (HashTable == nullptr) {
    HashTable = static_cast<HashEntry*>(std::calloc(HashTableEntries, sizeof(HashEntry)));
    HashTableZeroed = HashTable != nullptr;
  }
  HashEnabled = HashTable != nullptr ? 1 : 0;
  if (HashEnabled) allocateBoundTable();
  clearHashTable();
}

void releaseHashTable() {
  std::free(HashTable);
  HashTable = nullptr;
  HashEnabled = 0;
  releaseBoundTable();
}

void clearHashTable() {
  if (HashTable != nullptr && !HashTableZeroed) {
    std::memset(HashTable, 0, HashTableEntries * sizeof(HashEntry));
    HashTableZeroed = true;
  }
  HashStamp = 0;
  clearBoundTable();
}

// 0xAAAA XOR one key per nibble of the four bitboards, skipping white men on row 7 and black
// men on row 0, looked up two nibbles at a time.
uint32_t hashKey() {
  return 0xAAAA ^ bitboardKey(&ByteKeys[0], WhiteMen) ^ bitboardKey(&ByteKeys[4], BlackMen) ^
         bitboardKey(&ByteKeys[8], WhiteKings) ^ bitboardKey(&ByteKeys[12], BlackKings);
}

// A probe accepts the home entry or its partner (key XOR 1) when the stamp is this search's and
// the whole position matches.
int32_t hashProbe(int ply) { return hashProbe(ply, hashKey()); }

int32_t hashProbe(int ply, uint32_t key) {
  TAVRIN_CHECK(HashTable != nullptr && ply >= 1 && ply <= HashPlanes && key <= 0xFFFF);
  const HashEntry* plane = HashTable + std::size_t(ply - 1) * HashPlaneEntries;
  for (uint32_t index : {key, key ^ 1u}) {
    const HashEntry& entry = plane[index];
    if (hasCurrentStamp(entry) && holdsCurrentPosition(entry)) return int32_t(entry.stampScore & 0xFFFF);
  }
  return HashMiss;
}

// A store goes to the partner entry while that holds nothing of this search, else to the home
// entry, whatever it holds.
void hashStore(int ply, int32_t score) { hashStore(ply, hashKey(), score); }

void hashStore(int ply, uint32_t key, int32_t score) {
  TAVRIN_CHECK(HashTable != nullptr && ply >= 1 && ply <= HashPlanes && key <= 0xFFFF);
  TAVRIN_CHECK(score >= 0 && score <= 0xFFFF);
  HashEntry* plane = HashTable + std::size_t(ply - 1) * HashPlaneEntries;
  HashEntry* target = &plane[key ^ 1u];
  if (hasCurrentStamp(*target)) target = &plane[key];
  *target = {WhiteMen, BlackMen, WhiteKings, BlackKings, (HashStamp << 16) | uint32_t(score)};
  HashTableZeroed = false;
}

void prefetchHashEntries(int ply, uint32_t key) {
  if (HashTable == nullptr || ply < 1 || ply > HashPlanes) return;
  // The home entry and its partner lie side by side in 40 bytes, which may cross one cache line
  // boundary: their first and last bytes name every line they touch.
  const HashEntry* home = HashTable + std::size_t(ply - 1) * HashPlaneEntries + (key & 0xFFFEu);
  const char* pair = reinterpret_cast<const char*>(home);
  __builtin_prefetch(pair);
  __builtin_prefetch(pair + 2 * sizeof(HashEntry) - 1);
}

}  // namespace tavrin
