// The catalogue of the export file, made once from the table definitions:
// the export order of the tags, their progress groups, and for each table
// its bound row (the definition's own binding) and its file record (dates
// widened to their 20-byte text).
#include "ExpCatalogue.h"

#include <climits>
#include <cstring>
#include <iterator>
#include <vector>

#include "TblDef.h"
#include "db/zamdb.h"
#include "win/oledate.h"

namespace expcat {
namespace {

// The export order, group by group (the progress steps of the export).
// The log table LGDT has the layout of MNLGT, whose definition it borrows.
struct OrderEntry {
  const char* code;
  int group;
  const char* definedAs = nullptr;  // the definition's code when it differs
};

// The tables that files of older data versions do not have: their first
// version, and for the log table the versions that carry none of its rows.
struct FirstVersion {
  const char* code;
  int32_t from;
  int32_t noneFrom = 0, noneTo = 0;
};
constexpr FirstVersion kFirst[] = {
    {"SZAN", 60100}, {"PZAN", 60100}, {"ODAT", 80000},  {"TKIN", 100000}, {"DKKS", 100000}, {"MNHT", 110100},
    {"MNLG", 110100}, {"NT11", 160000}, {"NT12", 160000}, {"NT21", 160000}, {"NT22", 160000}, {"NT23", 160000},
    {"NT31", 160000}, {"NT32", 160000}, {"NT33", 160000}, {"NT34", 160000}, {"NT35", 160000}, {"NT36", 160000},
    {"NT41", 160000}, {"NT51", 160000}, {"NT61", 160000}, {"NT71", 160000}, {"NSUM", 160000}, {"NT81", 160000},
    {"NT82", 160000}, {"LGDT", 0, 40000, 50000},
};
constexpr OrderEntry kOrder[] = {
    {"SDBK", 0}, {"COMP", 0}, {"NOWD", 0}, {"PCLD", 0}, {"PCNT", 0}, {"BCLD", 0}, {"BCNT", 0}, {"NCNT", 0},
    {"BUMN", 0}, {"BANK", 0}, {"SITN", 0}, {"AREA", 0}, {"ITEM", 0}, {"GITM", 0}, {"SGRP", 0}, {"SSTD", 0},
    {"STDT", 0}, {"STDF", 0}, {"STDS", 0}, {"GCAL", 0}, {"SJIM", 0}, {"IMDT", 0}, {"HIST", 0}, {"HTDT", 0},
    {"WKCL", 0}, {"WKDT", 0}, {"RESN", 0}, {"CMPR", 0},
    {"SHED", 1}, {"SSKJ", 1}, {"SZAN", 1}, {"SSIM", 1}, {"SKIN", 1}, {"SKNT", 1}, {"SREG", 1}, {"SWCL", 1},
    {"SWOD", 1}, {"SPIC", 1}, {"SDUT", 1},
    {"PHED", 2}, {"PSKJ", 2}, {"PKIN", 2}, {"PBNK", 2}, {"PZAN", 2},
    {"BHED", 3}, {"BSKJ", 3}, {"BKIN", 3}, {"BBNK", 3},
    {"NDAT", 4}, {"NBNK", 4}, {"NHUY", 4}, {"NHKK", 4}, {"NTLK", 4},
    {"MLAY", 5}, {"LOGD", 5}, {"LGDT", 5, "MNLG"}, {"KAIS", 5}, {"SKDA", 5}, {"GHDA", 5}, {"KFUY", 5}, {"SMDG", 5},
    {"SMD2", 5}, {"SCDL", 5}, {"SSET", 5}, {"BSET", 5}, {"TIME", 5}, {"TMES", 5}, {"PRIF", 5}, {"SINF", 5},
    {"SDET", 5}, {"DLGI", 5}, {"SGSW", 5}, {"SGSD", 5}, {"TRAN", 5}, {"HRHS", 5}, {"ODAT", 5}, {"TKIN", 5},
    {"DKKS", 5}, {"MNHT", 5}, {"MNLG", 5}, {"NT11", 5}, {"NT12", 5}, {"NT21", 5}, {"NT22", 5}, {"NT23", 5},
    {"NT31", 5}, {"NT32", 5}, {"NT33", 5}, {"NT34", 5}, {"NT35", 5}, {"NT36", 5}, {"NT41", 5}, {"NT51", 5},
    {"NT61", 5}, {"NT71", 5}, {"NSUM", 5}, {"NT81", 5}, {"NT82", 5},
};

const char* const kGroupTexts[] = {"マスター情報出力中", "社員情報出力中", "給与情報出力中",
                                   "賞与情報出力中",     "年調情報出力中", "その他のデータ出力中"};

struct Built {
  Layout layout{};
  std::vector<Column> columns;
  std::vector<ZAMBINDINFO> rowBind, recBind;
  std::string table;
};

struct Catalogue {
  std::vector<Built> built;
  std::vector<const Layout*> order;
  Catalogue() {
    built.reserve(std::size(kOrder));  // the layouts point into their own entries
    for (const OrderEntry& e : kOrder) Add(e);
    for (const Built& b : built) order.push_back(&b.layout);
  }
  void Add(const OrderEntry& e) {
    const dacr::TableDef* def = dacr::FindTable(e.definedAs ? e.definedAs : e.code);
    if (!def) return;  // a test proves all 98 are there
    Built& b = built.emplace_back();
    b.table = e.definedAs ? e.code : def->table;
    uint32_t row = 0, rec = 0;
    for (uint32_t i = 0; i < def->columnCount; ++i) {
      const dacr::ColumnDef& c = def->columns[i];
      Column col{c.name, Kind::I, c.width, c.width, row, rec};
      uint16_t type = DBTYPE_I4, recType = DBTYPE_I4;
      switch (c.kind) {
        case dacr::ColKind::I4: break;
        case dacr::ColKind::Cy: col.kind = Kind::C, type = recType = DBTYPE_CY; break;
        case dacr::ColKind::Date: col.kind = Kind::T, col.recWidth = 20, type = DBTYPE_DATE, recType = DBTYPE_STR; break;
        case dacr::ColKind::Str:
        case dacr::ColKind::Bytes: col.kind = Kind::S, type = recType = DBTYPE_STR; break;
      }
      b.columns.push_back(col);
      b.rowBind.push_back({static_cast<uint16_t>(row), type, col.rowWidth});
      b.recBind.push_back({static_cast<uint16_t>(rec), recType, col.recWidth});
      row += col.rowWidth;
      rec += col.recWidth;
    }
    Layout& l = b.layout;
    l.tag = MakeTag(e.code);
    std::memcpy(l.code, e.code, 4);
    l.table = b.table.c_str();
    l.group = e.group;
    l.columnCount = def->columnCount;
    l.columns = b.columns.data();
    l.rowSize = row;
    l.recSize = rec;
    l.rowBind = b.rowBind.data();
    l.recBind = b.recBind.data();
    l.fromVersion = 0;
    l.toVersion = INT32_MAX;
    l.noneFrom = l.noneTo = 0;
    for (const FirstVersion& f : kFirst)
      if (std::strcmp(f.code, e.code) == 0) l.fromVersion = f.from, l.noneFrom = f.noneFrom, l.noneTo = f.noneTo;
  }
};

const Catalogue& Get() {
  static const Catalogue c;
  return c;
}

}  // namespace

const Layout* const* Current(size_t* count) {
  const Catalogue& c = Get();
  if (count) *count = c.order.size();
  return c.order.data();
}

const Layout* Find(uint32_t tag) {
  for (const Layout* l : Get().order)
    if (l->tag == tag) return l;
  return nullptr;
}

std::string ColumnNames(const Layout& layout) {
  std::string s;
  for (uint32_t i = 0; i < layout.columnCount; ++i) {
    if (i) s += ',';
    s += layout.table;
    s += '_';
    s += layout.columns[i].name;
  }
  return s;
}

bool MakeExpData(const Layout& layout, const unsigned char* row, unsigned char* record, uint32_t* badColumn) {
  for (uint32_t i = 0; i < layout.columnCount; ++i) {
    const Column& c = layout.columns[i];
    const unsigned char* from = row + c.rowOffset;
    unsigned char* to = record + c.recOffset;
    switch (c.kind) {
      case Kind::I:
      case Kind::C: std::memcpy(to, from, c.rowWidth); break;
      case Kind::S: {
        size_t n = strnlen(reinterpret_cast<const char*>(from), c.rowWidth - 1);
        std::memcpy(to, from, n);
        std::memset(to + n, 0, c.recWidth - n);
        break;
      }
      case Kind::T: {
        double v;
        std::memcpy(&v, from, sizeof v);
        char text[wp::kSqlDateTimeSize];
        if (!wp::FormatSqlDateTime(v, text)) {
          if (badColumn) *badColumn = i;
          return false;
        }
        std::memcpy(to, text, sizeof text);
        break;
      }
    }
  }
  return true;
}

const char* GroupText(int group) {
  return group >= 0 && group < static_cast<int>(std::size(kGroupTexts)) ? kGroupTexts[group] : "";
}

}  // namespace expcat
