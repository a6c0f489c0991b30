// The data accessor's connections for the tests of the outside libraries,
// which sit below the data manager (core/): held here and handed out
// through the accessor's connection source, as the data manager does in
// the program.
#pragma once

#include "ClDataAcr.h"
#include "db/zamdb.h"

namespace wmtest {

inline IZAMDatabase* g_acrConnections[2] = {nullptr, nullptr};

inline IZAMDatabase* AcrConnection(long db) { return db == 0 || db == 1 ? g_acrConnections[db] : nullptr; }

// Selector 0 management, 1 company: the connection the accessor runs on
// (a reference is kept; null clears). The first call registers the source.
inline void SetAcrConnection(long db, IZAMDatabase* connection) {
  ClDataAcr::SetConnectionSource(&AcrConnection);
  IZAMDatabase*& slot = g_acrConnections[db];
  if (connection) connection->AddRef();
  if (slot) slot->Release();
  slot = connection;
}

// Both connections released and the source taken away.
inline void ReleaseAcrConnections() {
  for (IZAMDatabase*& c : g_acrConnections)
    if (c) c->Release(), c = nullptr;
  ClDataAcr::SetConnectionSource(nullptr);
}

}  // namespace wmtest
