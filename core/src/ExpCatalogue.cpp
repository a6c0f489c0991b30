// The catalogue of the export file, made once from the table definitions:
// the export order of the tags, their progress groups, and for each table
// its bound row (the definition's own binding) and its file record (dates
// widened to their 20-byte text); then the older layouts that files of
// earlier data versions carry, and the records of the older payroll
// product's and the personnel product's files, as data below.
#include "ExpCatalogue.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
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
    {"NT41", 160000}, {"NT51", 160000}, {"NT61", 160000}, {"NT71", 160000}, {"SMD2", 50000},  {"TMES", 60100},
    {"LGDT", 0, 40000, 50000},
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

// Older layouts of the current format: the data versions from <= v < to
// whose files carry them, their columns as runs of the current columns
// (numbered from 1), and the text widths that were narrower then.
struct OlderSpec {
  const char* code;
  int32_t from, to;
  const char* columns;
};
constexpr OlderSpec kOlder[] = {
    {"COMP", 40000, 50000, "1-140"}, {"COMP", 50000, 60000, "1-153"}, {"COMP", 60000, 80000, "1-171"},
    {"COMP", 80000, 110000, "1-173"}, {"COMP", 110000, 110100, "1-180"}, {"COMP", 110100, 200100, "1-181"},
    {"AREA", 40000, 60000, "1-10"}, {"ITEM", 40000, 60000, "1-48"},
    {"SHED", 40000, 60000, "1-288"}, {"SHED", 60000, 70000, "1-294"}, {"SHED", 70000, 80000, "1-296"},
    {"SHED", 80000, 90000, "1-299"}, {"SHED", 90000, 100000, "1-303"}, {"SHED", 100000, 130000, "1-304"},
    {"SHED", 130000, 140000, "1-313"}, {"SHED", 140000, 180100, "1-335"}, {"SHED", 180100, 200000, "1-387"},
    {"SHED", 200000, 200100, "1-389"},
    {"PHED", 40000, 50000, "1-111"}, {"PHED", 50000, 60000, "1-117"}, {"PHED", 60000, 90000, "1-119"},
    {"PHED", 90000, 200100, "1-120"},
    {"BHED", 40000, 50000, "1-58"}, {"BHED", 50000, 90000, "1-64"}, {"BHED", 90000, 200100, "1-65"},
    {"NDAT", 40000, 50000, "1-159,161-188 Tekiyou1=61 Tekiyou2=61 Tekiyou3=61"},
    {"NDAT", 50000, 60000, "1-192,195-198,205-210,213-220,233-238,241-248,261-263"},
    {"NDAT", 60000, 70000, "1-192,195-198,205-210,213-220,233-238,241-248,261-270"},
    {"NDAT", 70000, 80000, "1-192,195-198,205-210,213-220,233-238,241-248,261-271"},
    {"NDAT", 80000, 90000, "1-199,205-222,233-250,261-274"},
    {"NDAT", 90000, 100000, "1-199,205-222,233-250,261-281"},
    {"NDAT", 100000, 130000, "1-199,205-222,233-250,261-282"},
    {"NDAT", 130000, 140000, "1-199,205-222,233-250,261-335"},
    {"NDAT", 140000, 140300, "1-199,205-222,233-250,261-342"},
    {"NDAT", 140300, 160000, "1-199,205-222,233-250,261-344"},
    {"NDAT", 160000, 170000, "1-199,205-222,233-250,261-349"},
    {"NDAT", 170000, 180000, "1-350"}, {"NDAT", 180000, 190000, "1-359"}, {"NDAT", 190000, 200000, "1-365"},
    {"NHUY", 60000, 120000, "1-26"}, {"NHUY", 120000, 140000, "1-29"}, {"NHUY", 140000, 170000, "1-31"},
    {"NHUY", 170000, 200000, "1-32"},
    {"NHKK", 60000, 90000, "1-111"}, {"NHKK", 90000, 100000, "1-158"}, {"NHKK", 100000, 110100, "1-160"},
    {"NHKK", 110100, 130000, "1-161"}, {"NHKK", 130000, 140300, "1-163"}, {"NHKK", 140300, 160000, "1-182"},
    {"NTLK", 60000, 80000, "1-97"}, {"MLAY", 40000, 90000, "1-95"},
    {"SKDA", 40000, 90000, "1-22 Biko=21"}, {"SKDA", 90000, 140200, "1-22"},
    {"GHDA", 40000, 90000, "1-22 Biko=21"}, {"GHDA", 90000, 140200, "1-22"},
    {"KFUY", 40000, 70001, "1-31 Relation=7 Syokugyo=21 Biko=21"}, {"KFUY", 70001, 140100, "1-35 Biko=41"},
    {"KFUY", 140100, 160000, "1-44 Biko=41"},
    {"TIME", 40000, 60000, "1-23"}, {"PRIF", 40000, 50000, "1-20"}, {"PRIF", 50000, 90000, "1-22"},
    {"SKIN", 40000, 60000, "1-21"}, {"SKNT", 40000, 60000, "1-44"}, {"HRHS", 70000, 200100, "1-25"},
    {"NT11", 160000, 160100, "1-184"}, {"NT11", 160100, 170000, "1-193"}, {"NT12", 160000, 170000, "1-43"},
    {"NT21", 160000, 160100, "1-37"}, {"NT22", 160000, 170000, "1-22"},
    {"NT31", 160000, 160100, "1-47"}, {"NT31", 160100, 180000, "1-48"},
    {"NT32", 160000, 160100, "1-15"}, {"NT33", 160000, 160100, "1-14"}, {"NT34", 160000, 160100, "1-16"},
    {"NT35", 160000, 160100, "1-15"}, {"NT36", 160000, 170000, "1-12"},
    {"NT41", 160000, 160100, "1-47"}, {"NT41", 160100, 190000, "1-50"},
    {"NT51", 160000, 160100, "1-76"}, {"NT51", 160100, 180000, "1-79"},
    {"NT61", 160000, 160100, "1-27"}, {"NT61", 160100, 190000, "1-30"}, {"NT71", 160000, 160100, "1-55"},
};

// The records of the older products' files, in the order each product
// lists its tables. A layout is "first k" columns of the current table
// (with their names), then column kinds: I, C, T, Sn, each or a bracketed
// group with xk for k in a row. Columns past the current ones are named
// by their number ("COMPT_Z4"), the few the conversion reads by name
// after their Q/Z columns below. A personnel file of data version 10000
// carries NOWD and SSTD in their first layouts.
struct FormatSpec {
  const char* code;
  const char* columns;
  int32_t from = INT32_MIN, to = INT32_MAX;
};
constexpr FormatSpec kZam[] = {
    {"SDBK", "first 2 then I"},
    {"COMP", "first 3 then S41x2 S9 S41x2 S14x2 S81 I S31 Ix4 S257 (Ix4 S11 S31x2)x5 Ix14 C Ix3 S7 S9 S11 Ix8 S7 S9 "
             "S11 Ix4 S13 S11 Ix12 S5 S7 S2 I S3 S2 S3 S7 S4 Ix2"},
    {"NOWP", "Tx2 Ix2"},
    {"PCLD", "first 76"},
    {"PCNT", "first 3 then S31 Ix2 (Tx2 I)x2 Ix3"},
    {"BCLD", "first 3 then (S19 T I)x5"},
    {"BCNT", "first 4"},
    {"NCNT", "first 3"},
    {"BUMN", "first 5 then I S21 S31"},
    {"YAKU", "I Tx2 S21"},
    {"BANK", "first 3 then S31x2"},
    {"SITN", "first 4 then S31x2"},
    {"AREA", "first 4 then S7 S6 S9 S21"},
    {"ITEM", "first 3 then S13 Ix42"},
    {"GITM", "first 2 then Tx2 S257 S9x20"},
    {"SHED", "first 4 then I S31x2 Ix3 Tx3 Ix4 S31 I S81 S41x2 S14x2 S9 S129 Ix3 Cx12 (Ix2 Cx2 I)x2 (C I)x2 Cx7 I Cx2 "
             "(Ix2 C Ix2)x2 (Ix5 S31x2 I C Ix2)x2 Ix5 S31x2 (Ix2 C Ix2)x2 (Ix5 S31x2 I C Ix2)x2 Ix5 S31x2 Ix3 C Tx2 "
             "(Ix3 C I)x2 Ix3 C Tx2 (Ix2 C Ix2)x2 I S5 S7 Ix2 C Tx2 (Ix2 C Ix2)x2 I S11 I C Tx2 (Ix2 C Ix2)x2 I Tx2 "
             "S5 S7 S2 Ix8 T Ix21"},
    {"SSKJ", "first 8"},
    {"SHUY", "Ix2 Tx2 Ix2 S31 S7 T Ix3"},
    {"PHED", "first 61 then Ix2 Cx14 Ix22 Cx4 Ix6"},
    {"PSKJ", "first 18"},
    {"PKIN", "first 10"},
    {"PBNK", "first 19"},
    {"BHED", "first 3 then Tx2 Ix2 Cx33 Ix2 Cx8 Ix6"},
    {"BSKJ", "first 3 then Tx2 S13 Ix7 C"},
    {"BKIN", "first 3 then Tx2 Ix2 S13 I"},
    {"BBNK", "first 3 then Tx2 Ix4 S11 S31x2 Ix4 S31x2"},
    {"NDAT", "first 2 then Tx2 (Cx4 I C)x12 Cx8 (I Cx5)x5 Cx10 (I Cx7)x2 Cx7 Ix5 T Cx2 S61x3 Ix25"},
    {"NBNK", "first 18"},
    {"MLAY", "first 95"},
    {"LOGD", "first 6 then S81"},
    {"KAIS", "first 9"},
    {"SKDA", "first 21"},
    {"GHDA", "first 21"},
    {"KFUY", "first 9 then S7 Tx2 S21 C S21x2 (S5 S7)x2 Ix2 T S9 S61x2 T I S31x2 I"},
    {"SMDG", "first 244"},
    {"SCDL", "first 26"},
    {"SSET", "first 47"},
    {"BSET", "first 8"},
    {"TIME", "first 18"},
    {"PRIF", "first 3 then S33 S7 Ix7 T S31x3 I"},
    {"COM2", "I Tx2 Ix2"},
    {"SHE2", "I Tx2 Ix3 (C I)x2 Ix4"},
    {"PRI2", "I Tx2 Ix2"},
    {"COM3", "I Tx2 Ix2"},
    {"SINF", "first 4"},
    {"SDET", "first 6"},
    {"COM4", "I Tx2 Ix5"},
    {"TME2", "I Tx2 Ix9"},
    {"DLGI", "first 5"},
    {"NDA2", "Ix2 Tx2 C Ix3 Cx3"},
    {"COM5", "I Tx2 Ix2 S11 S21 Ix3"},
};
constexpr FormatSpec kQel[] = {
    {"SDBK", "first 2 then I"}, {"COMP", "first 20"},  {"NOWD", "first 9", 10000, 10001}, {"NOWD", "first 11"},
    {"SGRP", "first 9"},        {"SSTD", "first 13", 10000, 10001}, {"SSTD", "first 15"},  {"STDT", "first 10"},
    {"STDF", "first 9"},        {"STDS", "first 9"},   {"GCAL", "first 11"},       {"SGSW", "first 13"},
    {"SGSD", "first 8"},        {"BUMN", "first 10"},  {"ITEM", "I Tx4 S21 I"},   {"IMDT", "first 19"},
    {"HIST", "first 10"},       {"HTDT", "first 15"},  {"SHED", "first 1 then Tx4 Ix3 S31x2 Ix4 Tx2 Ix2 (S41 T I)x2 "
                                                                "Ix4 T S21x2 Ix5 S41x2 S61 S14x3 S129x3"},
    {"SSIM", "first 21"},       {"SKIN", "first 21"},  {"SKNT", "first 44"},       {"SREG", "first 10"},
    {"SWCL", "first 11"},       {"SWOD", "first 7"},   {"SPIC", "first 14"},       {"WKCL", "first 8"},
    {"WKDT", "first 8"},        {"RESN", "first 9"},   {"LOGD", "first 6 then S81"}, {"DLGI", "first 5"},
    {"SINF", "first 4"},        {"SDET", "first 6"},   {"TRAN", "first 9"},        {"CMPR", "first 8"},
    {"SDUT", "first 106"},
};
// Names of columns past the current ones that the conversion reads: the
// keys it sorts the older products' tables by.
struct NamedColumn {
  Format format;
  const char* code;
  uint32_t number;  // from 1
  const char* name;
};
constexpr NamedColumn kNamed[] = {
    {Format::Zam, "YAKU", 1, "YakushokuId"}, {Format::Zam, "SHUY", 1, "ShainId"}, {Format::Zam, "SHUY", 2, "Oiban"},
    {Format::Zam, "COM2", 1, "CompanyId"},   {Format::Zam, "COM3", 1, "CompanyId"}, {Format::Zam, "COM4", 1, "CompanyId"},
    {Format::Zam, "COM5", 1, "CompanyId"},   {Format::Zam, "SHE2", 1, "ShainId"}, {Format::Zam, "PRI2", 1, "Kbn"},
    {Format::Zam, "TME2", 1, "ShainId"},     {Format::Zam, "NDA2", 1, "NenchoYY"}, {Format::Zam, "NDA2", 2, "ShainId"},
    {Format::Qel, "ITEM", 1, "ItemID"},
};

const char* const kGroupTexts[] = {"マスター情報出力中", "社員情報出力中", "給与情報出力中",
                                   "賞与情報出力中",     "年調情報出力中", "その他のデータ出力中"};

struct Built {
  Layout layout{};
  std::vector<Column> columns;
  std::vector<ZAMBINDINFO> rowBind, recBind;
  std::string table;
  std::deque<std::string> names;  // names made here; the columns point into them
};

// Kinds of a layout text ("I Tx2 (S41 T I)x5") appended to `out`; false
// for a text that is not one.
bool ParseKinds(const char*& p, std::vector<std::pair<Kind, uint32_t>>* out, bool inGroup) {
  auto count = [&p]() {
    if (*p != 'x') return 1u;
    ++p;
    uint32_t k = 0;
    while (*p >= '0' && *p <= '9') k = k * 10 + uint32_t(*p++ - '0');
    return k;
  };
  while (*p) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    if (*p == ')') {
      if (!inGroup) return false;
      ++p;
      return true;
    }
    std::vector<std::pair<Kind, uint32_t>> one;
    if (*p == '(') {
      ++p;
      if (!ParseKinds(p, &one, true)) return false;
    } else {
      Kind kind;
      uint32_t width = 0;
      switch (*p++) {
        case 'I': kind = Kind::I, width = 4; break;
        case 'C': kind = Kind::C, width = 8; break;
        case 'T': kind = Kind::T, width = 20; break;
        case 'S':
          kind = Kind::S;
          while (*p >= '0' && *p <= '9') width = width * 10 + uint32_t(*p++ - '0');
          if (!width) return false;
          break;
        default: return false;
      }
      one.push_back({kind, width});
    }
    for (uint32_t k = count(); k > 0; --k) out->insert(out->end(), one.begin(), one.end());
  }
  return !inGroup;
}

struct Catalogue {
  std::deque<Built> built;
  std::vector<const Layout*> order, older, zam, qel;
  Catalogue() {
    for (const OrderEntry& e : kOrder) AddCurrent(e);
    for (const Built& b : built) order.push_back(&b.layout);
    for (const OlderSpec& o : kOlder) AddOlder(o);
    for (const FormatSpec& f : kZam) zam.push_back(AddFormat(Format::Zam, f));
    for (const FormatSpec& f : kQel) qel.push_back(AddFormat(Format::Qel, f));
  }
  const Layout* CurrentOf(const char* code) const {
    for (const Layout* l : order)
      if (std::memcmp(l->code, code, 4) == 0) return l;
    return nullptr;
  }
  // Offsets, bindings and sizes from the columns' kinds and record widths.
  static void Finish(Built& b, const char* code) {
    uint32_t row = 0, rec = 0;
    for (Column& col : b.columns) {
      uint16_t type = DBTYPE_I4, recType = DBTYPE_I4;
      col.rowWidth = col.kind == Kind::T ? 8 : col.recWidth;
      switch (col.kind) {
        case Kind::I: break;
        case Kind::C: type = recType = DBTYPE_CY; break;
        case Kind::T: type = DBTYPE_DATE, recType = DBTYPE_STR; break;
        case Kind::S: type = recType = DBTYPE_STR; break;
      }
      col.rowOffset = row;
      col.recOffset = rec;
      b.rowBind.push_back({static_cast<uint16_t>(row), type, col.rowWidth});
      b.recBind.push_back({static_cast<uint16_t>(rec), recType, col.recWidth});
      row += col.rowWidth;
      rec += col.recWidth;
    }
    Layout& l = b.layout;
    l.tag = MakeTag(code);
    std::memcpy(l.code, code, 4);
    l.table = b.table.c_str();
    l.columnCount = static_cast<uint32_t>(b.columns.size());
    l.columns = b.columns.data();
    l.rowSize = row;
    l.recSize = rec;
    l.rowBind = b.rowBind.data();
    l.recBind = b.recBind.data();
    l.fromVersion = INT32_MIN;
    l.toVersion = INT32_MAX;
  }
  void AddCurrent(const OrderEntry& e) {
    const dacr::TableDef* def = dacr::FindTable(e.definedAs ? e.definedAs : e.code);
    if (!def) return;  // a test proves all 98 are there
    Built& b = built.emplace_back();
    b.table = e.definedAs ? e.code : def->table;
    for (uint32_t i = 0; i < def->columnCount; ++i) {
      const dacr::ColumnDef& c = def->columns[i];
      Column col{c.name, Kind::I, c.width, c.width, 0, 0};
      switch (c.kind) {
        case dacr::ColKind::I4: break;
        case dacr::ColKind::Cy: col.kind = Kind::C; break;
        case dacr::ColKind::Date: col.kind = Kind::T, col.recWidth = 20; break;
        case dacr::ColKind::Str:
        case dacr::ColKind::Bytes: col.kind = Kind::S; break;
      }
      b.columns.push_back(col);
    }
    Finish(b, e.code);
    Layout& l = b.layout;
    l.group = e.group;
    l.fromVersion = 0;
    l.noneFrom = l.noneTo = 0;
    l.format = Format::Current;
    for (const FirstVersion& f : kFirst)
      if (std::strcmp(f.code, e.code) == 0) l.fromVersion = f.from, l.noneFrom = f.noneFrom, l.noneTo = f.noneTo;
  }
  void AddOlder(const OlderSpec& o) {
    const Layout* cur = CurrentOf(o.code);
    if (!cur) return;
    Built& b = built.emplace_back();
    b.table = cur->table;
    const char* p = o.columns;
    while (*p && *p != ' ') {
      uint32_t first = std::strtoul(p, const_cast<char**>(&p), 10), last = first;
      if (*p == '-') last = std::strtoul(p + 1, const_cast<char**>(&p), 10);
      for (uint32_t i = first; i <= last && i >= 1 && i <= cur->columnCount; ++i) b.columns.push_back(cur->columns[i - 1]);
      if (*p == ',') ++p;
    }
    while (*p == ' ') {  // Name=width: a text that was narrower
      const char* eq = std::strchr(++p, '=');
      if (!eq) break;
      std::string name(p, eq);
      uint32_t width = std::strtoul(eq + 1, const_cast<char**>(&p), 10);
      for (Column& c : b.columns)
        if (name == c.name) c.recWidth = width;
    }
    Finish(b, o.code);
    Layout& l = b.layout;
    l.group = cur->group;
    l.fromVersion = o.from;
    l.toVersion = o.to;
    l.format = Format::Current;
    l.older = true;
    older.push_back(&l);
  }
  const Layout* AddFormat(Format format, const FormatSpec& f) {
    Built& b = built.emplace_back();
    b.table = std::string(f.code) + "T";
    const Layout* cur = CurrentOf(f.code);
    const char* p = f.columns;
    if (std::strncmp(p, "first ", 6) == 0) {
      uint32_t k = std::strtoul(p + 6, const_cast<char**>(&p), 10);
      for (uint32_t i = 0; cur && i < k && i < cur->columnCount; ++i) b.columns.push_back(cur->columns[i]);
      if (std::strncmp(p, " then", 5) == 0) p += 5;
    }
    std::vector<std::pair<Kind, uint32_t>> kinds;
    if (!ParseKinds(p, &kinds, false)) kinds.clear();  // a test proves every text parses
    for (const auto& [kind, width] : kinds) {
      const uint32_t number = static_cast<uint32_t>(b.columns.size()) + 1;
      std::string name = (format == Format::Zam ? "Z" : "Q") + std::to_string(number);
      for (const NamedColumn& n : kNamed)
        if (n.format == format && n.number == number && std::strcmp(n.code, f.code) == 0) name = n.name;
      b.columns.push_back({b.names.emplace_back(name).c_str(), kind, width, width, 0, 0});
    }
    Finish(b, f.code);
    Layout& l = b.layout;
    l.group = cur ? cur->group : 0;
    l.fromVersion = f.from;
    l.toVersion = f.to;
    l.format = format;
    l.older = true;
    return &l;
  }
};

const Catalogue& Get() {
  static const Catalogue c;
  return c;
}

const std::vector<const Layout*>& OfFormatList(Format f) {
  const Catalogue& c = Get();
  return f == Format::Zam ? c.zam : f == Format::Qel ? c.qel : c.order;
}

std::string SqlType(const Column& c) {
  switch (c.kind) {
    case Kind::I: return "INTEGER";
    case Kind::C: return "MONEY";
    case Kind::T: return "DATETIME";
    case Kind::S: break;
  }
  return "VARCHAR(" + std::to_string(c.recWidth - 1) + ")";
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

const Layout* ForVersion(uint32_t tag, int32_t v, bool* absent) {
  if (absent) *absent = false;
  const Layout* cur = Find(tag);
  if (!cur) return nullptr;
  // Below 40000 a file counts as current.
  if (v < 40000) return cur;
  if (absent && (v < cur->fromVersion || (v >= cur->noneFrom && v < cur->noneTo))) *absent = true;
  for (const Layout* l : Get().older)
    if (l->tag == tag && v >= l->fromVersion && v < l->toVersion) return l;
  return cur;
}

const Layout* const* Older(size_t* count) {
  const Catalogue& c = Get();
  if (count) *count = c.older.size();
  return c.older.data();
}

const Layout* const* OfFormat(Format format, size_t* count) {
  const std::vector<const Layout*>& list = OfFormatList(format);
  if (count) *count = list.size();
  return list.data();
}

const Layout* FindIn(Format format, uint32_t tag, int32_t version) {
  for (const Layout* l : OfFormatList(format))
    if (l->tag == tag && version >= l->fromVersion && version < l->toVersion) return l;
  return nullptr;
}

bool IsDateColumn(const std::string& table, const std::string& column) {
  for (Format f : {Format::Current, Format::Zam, Format::Qel})
    for (const Layout* l : OfFormatList(f)) {
      if (table != l->table) continue;
      for (uint32_t k = 0; k < l->columnCount; ++k)
        if (column.size() == table.size() + 1 + std::strlen(l->columns[k].name) &&
            column.compare(table.size() + 1, std::string::npos, l->columns[k].name) == 0 &&
            column.compare(0, table.size(), table) == 0 && column[table.size()] == '_')
          return l->columns[k].kind == Kind::T;
    }
  return false;
}

std::vector<std::string> TempTableDDL(Format format) {
  std::vector<std::string> out;
  const std::vector<const Layout*>& list = OfFormatList(format);
  for (size_t i = 0; i < list.size(); ++i) {
    const Layout* l = list[i];
    // Of a table's layouts the last is the widest (NOWD and SSTD).
    bool later = false;
    for (size_t j = i + 1; j < list.size(); ++j) later = later || list[j]->tag == l->tag;
    if (later) continue;
    out.push_back(TableDDL(*l));
  }
  return out;
}

std::string TableDDL(const Layout& l) {
  std::string s = std::string("CREATE TABLE ") + l.table + " (";
  for (uint32_t c = 0; c < l.columnCount; ++c)
    s += std::string(c ? ", " : "") + l.table + "_" + l.columns[c].name + " " + SqlType(l.columns[c]);
  return s + ")";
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

std::string GroupName(int group) {
  const std::string text = GroupText(group);
  const std::string during = "出力中";
  return text.size() >= during.size() && text.compare(text.size() - during.size(), during.size(), during) == 0
             ? text.substr(0, text.size() - during.size())
             : text;
}

}  // namespace expcat
