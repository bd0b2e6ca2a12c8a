// The per-ply hash table and its keys.
#include "engine/hash_table.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "engine/engine_board.h"

namespace tavrin {

namespace {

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

constexpr auto KeyTables = makeHashKeys();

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

constexpr auto ByteKeys = makeByteKeys();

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
  if (HashTable == nullptr)
    HashTable = static_cast<HashEntry*>(std::calloc(HashTableEntries, sizeof(HashEntry)));
  HashEnabled = HashTable != nullptr ? 1 : 0;
  clearHashTable();
}

void releaseHashTable() {
  std::free(HashTable);
  HashTable = nullptr;
  HashEnabled = 0;
}

void clearHashTable() {
  if (HashTable != nullptr) std::memset(HashTable, 0, HashTableEntries * sizeof(HashEntry));
  HashStamp = 0;
}

// 0xAAAA XOR one key per nibble of the four bitboards, skipping white men on row 7 and black
// men on row 0, looked up two nibbles at a time.
uint32_t hashKey() {
  return 0xAAAA ^ bitboardKey(&ByteKeys[0], WhiteMen) ^ bitboardKey(&ByteKeys[4], BlackMen) ^
         bitboardKey(&ByteKeys[8], WhiteKings) ^ bitboardKey(&ByteKeys[12], BlackKings);
}

uint32_t hashKeyToggled(uint32_t key, int bitboard, uint32_t before, uint32_t toggled) {
  TAVRIN_CHECK(bitboard >= KeyWhiteMen && bitboard <= KeyBlackKings);
  const std::array<uint16_t, 256>* tables = &ByteKeys[4 * bitboard];
  const uint32_t after = before ^ toggled;
  while (toggled != 0) {
    const int shift = std::countr_zero(toggled) & ~7;
    key ^= tables[shift / 8][(before >> shift) & 255] ^ tables[shift / 8][(after >> shift) & 255];
    toggled &= ~(255u << shift);
  }
  return key;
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
}

void prefetchHashEntries(int ply, uint32_t key) {
  if (HashTable == nullptr || ply < 1 || ply > HashPlanes) return;
  // The home entry and its partner lie side by side; together they may cross a cache line.
  const HashEntry* home = HashTable + std::size_t(ply - 1) * HashPlaneEntries + (key & 0xFFFEu);
  __builtin_prefetch(home);
  __builtin_prefetch(home + 1);
}

}  // namespace tavrin
