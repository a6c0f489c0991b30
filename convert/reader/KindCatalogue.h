// The record kinds of the old-database table reader: the descriptor table
// (one entry per kind, in slot order) and the kind that reads a table at
// an older schema version of this product line.
#pragma once

#include <cstddef>
#include <cstdint>

namespace convreader {

inline constexpr int kKindCount = 292;

#pragma pack(push, 1)
struct __attribute__((packed)) KindDesc {
  char KindName[6];   // five characters and a NUL
  int32_t Slot;       // its position, the index of its open flag
  const char* Label;  // CP932, for the detail texts
  char TableName[6];  // the table read
  char OrderBy[256];  // after "ORDER BY"; empty when unordered
};
struct __attribute__((packed)) StCONVVERKIND {
  char TableName[6];
  int32_t SchemaVersion;
  char KindName[6];
};
#pragma pack(pop)

extern const KindDesc KindDescTable[kKindCount];

// The first descriptor of that exact name, or null.
const KindDesc* FindKindDesc(const char* name);
// Every (table, schema version) pair of the product line's older databases.
const StCONVVERKIND* ConvVersionKindMap(size_t* count);
// The kind of a table at exactly that version; "" when none.
const char* KindForVersion(const char* table, int32_t version);

}  // namespace convreader
