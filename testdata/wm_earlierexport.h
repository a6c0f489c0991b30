// This program's export file as an earlier build of it wrote it: the
// records of a current export file, each carried into the layout its tag
// had at data version `version` (columns by name, a text cut to the older
// width, a table that version lacked left out), the version in the header
// and in the SDBK record, and no end. Empty when the file is not a
// current export file.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "ExpCatalogue.h"
#include "_CSrvDBImpExp.h"

namespace wmtest {

inline std::string EarlierExportFile(const std::string& current, int32_t version) {
  StEXPHEAD head{};
  if (current.size() < sizeof head) return {};
  std::memcpy(&head, current.data(), sizeof head);
  if (head.length != static_cast<int32_t>(sizeof head) || (head.flags & ~kExpEnded) != 1) return {};
  // Earlier builds wrote no end.
  head.flags = 1;
  head.records = head.fileLength = 0;
  head.version = version;
  head.version16 = static_cast<int16_t>(version & 0xFFFF);
  std::string out(reinterpret_cast<const char*>(&head), sizeof head);
  size_t at = sizeof head;
  auto take = [&](void* to, size_t n) {
    if (at + n > current.size()) return false;
    std::memcpy(to, current.data() + at, n);
    at += n;
    return true;
  };
  while (at < current.size()) {
    uint32_t tag = 0;
    uint16_t size = 0;
    if (!take(&tag, 4) || !take(&size, 2)) return {};
    const expcat::Layout* now = expcat::Find(tag);
    if (!now || size != now->recSize || at + size > current.size()) return {};
    std::string rec = current.substr(at, size);
    at += size;
    std::string image;
    if (std::memcmp(now->code, "SPIC", 4) == 0) {
      uint32_t sub[2] = {};
      if (!take(sub, 8) || at + sub[1] > current.size()) return {};
      image = std::string(reinterpret_cast<const char*>(sub), 8) + current.substr(at, sub[1]);
      at += sub[1];
    }
    bool absent = false;
    const expcat::Layout* then = expcat::ForVersion(tag, version, &absent);
    if (!then || absent) continue;
    std::string old(then->recSize, '\0');
    for (uint32_t c = 0; c < then->columnCount; ++c) {
      const expcat::Column& oc = then->columns[c];
      for (uint32_t k = 0; k < now->columnCount; ++k) {
        const expcat::Column& nc = now->columns[k];
        if (std::strcmp(nc.name, oc.name) != 0) continue;
        const uint32_t n = nc.recWidth < oc.recWidth ? nc.recWidth : oc.recWidth;
        std::memcpy(&old[oc.recOffset], rec.data() + nc.recOffset, n);
        // A cut text keeps its terminator.
        if (oc.kind == expcat::Kind::S && nc.recWidth > oc.recWidth) old[oc.recOffset + oc.recWidth - 1] = '\0';
        if (std::memcmp(then->code, "SDBK", 4) == 0 && std::strcmp(oc.name, "SchemaVersion") == 0)
          std::memcpy(&old[oc.recOffset], &version, 4);
      }
    }
    const uint16_t oldSize = static_cast<uint16_t>(old.size());
    out += std::string(reinterpret_cast<const char*>(&tag), 4) +
           std::string(reinterpret_cast<const char*>(&oldSize), 2) + old + image;
  }
  return out;
}

}  // namespace wmtest
