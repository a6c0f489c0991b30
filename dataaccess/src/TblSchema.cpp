// Table lists and DDL made from the table descriptions.
#include "TblSchema.h"

#include <cstring>
#include <string>

#include "TblDef.h"
#include "db/zamdb.h"

namespace dacr {
namespace {

// Builds the DDL of one database from the table descriptions and runs it. SchemaStatements walks
// TableList first, in list order, then adds the tables of the same selector that the list leaves
// out, so the lists fix the order of creation but not which described tables are created. Each
// CREATE TABLE is followed by the indexes on that table. ApplySchema executes the texts front to
// back in one transaction and rolls back at the first failure. Both lists end with a row of null
// pointers, which the loop tests instead of a count.
const TableListRow kMngList[] = {
    {"1", "1.00.00", "KKDKT", "0"}, {"1", "1.00.00", "KDBKT", "1"}, {"1", "1.00.00", "KDBXT", "1"},
    {"1", "1.00.00", "KRYST", "1"}, {"1", "1.00.00", "KKANT", "0"}, {"1", "1.00.00", "KGENT", "1"},
    {"1", "1.00.00", "KSYKT", "0"}, {"1", "1.00.00", "KANOT", "1"}, {"1", "1.00.00", "KRWST", "1"},
    {"1", "1.00.00", "KSDLT", "0"}, {nullptr, nullptr, nullptr, nullptr},
};

// The number and the dotted text give the same version twice, with two digits for each later part:
// 10304 is 1.03.04 and 160000 is 16.00.00. Keep the two in step.
#define R1(t) {"1", "1.00.00", t, "1"}
#define R0(t) {"1", "1.00.00", t, "0"}
#define RV(v, vt, t) {v, vt, t, "1"}
#define R4(t) RV("40000", "4.00.00", t)
#define R16(t) RV("160000", "16.00.00", t)
const TableListRow kSrvList[] = {
    R0("SDBKT"), R0("COMPT"), {"40000", "4.00.00", "NOWDT", "0"}, R1("PCLDT"), R1("PCNTT"), R1("BCLDT"),
    R1("BCNTT"), R0("NCNTT"), R1("BUMNT"), R1("BANKT"), R1("SITNT"), R1("AREAT"), R1("ITEMT"), R1("GITMT"),
    R1("SHEDT"), R1("SSKJT"), R1("PHEDT"), R1("PSKJT"), R1("PKINT"), R1("PBNKT"), R1("BHEDT"), R1("BSKJT"),
    R1("BKINT"), R1("BBNKT"), R1("NDATT"), R1("NBNKT"), R1("MLAYT"), R1("LOGDT"), RV("50000", "5.00.00", "LGDT"),
    R1("KAIST"), R1("SKDAT"), R1("GHDAT"), R1("KFUYT"), R1("SMDGT"), RV("50000", "5.00.00", "SMD2T"), R1("SCDLT"),
    R1("SSETT"), R1("BSETT"), R1("TIMET"), R1("PRIFT"), RV("10304", "1.03.04", "SINFT"),
    RV("10304", "1.03.04", "SDETT"), RV("20000", "2.00.00", "DLGIT"), R4("SGRPT"), R4("SSTDT"), R4("STDTT"),
    R4("STDFT"), R4("STDST"), R4("GCALT"), R4("SGSWT"), R4("SGSDT"), R4("SJIMT"), R4("IMDTT"), R4("HISTT"),
    R4("HTDTT"), R4("SSIMT"), R4("SKINT"), R4("SKNTT"), R4("SREGT"), R4("SWCLT"), R4("SWODT"), R4("SPICT"),
    R4("WKCLT"), R4("WKDTT"), R4("RESNT"), R4("TRANT"), R4("CMPRT"), R4("SDUTT"), RV("60000", "6.00.00", "NHUYT"),
    RV("60000", "6.00.00", "NHKKT"), RV("60000", "6.00.00", "NTLKT"), RV("60100", "6.01.00", "SZANT"),
    RV("60100", "6.01.00", "PZANT"), RV("60100", "6.01.00", "TMEST"), RV("70000", "7.00.00", "HRHST"),
    RV("80000", "8.00.00", "ODATT"), RV("100000", "10.00.00", "TKINT"), RV("100000", "10.00.00", "DKKST"),
    RV("110100", "11.01.00", "MNHTT"), RV("110100", "11.01.00", "MNLGT"), R16("NT11T"), R16("NT12T"),
    R16("NT21T"), R16("NT22T"), R16("NT23T"), R16("NT31T"), R16("NT32T"), R16("NT33T"), R16("NT34T"),
    R16("NT35T"), R16("NT36T"), R16("NT41T"), R16("NT51T"), R16("NT61T"), R16("NT71T"),
    RV("190000", "19.00.00", "NSUMT"), RV("200000", "20.00.00", "NT81T"), RV("200000", "20.00.00", "NT82T"),
    {nullptr, nullptr, nullptr, nullptr},
};
#undef R1
#undef R0
#undef RV
#undef R4
#undef R16

// A text width counts one byte more than the column declares, so a width of 21 gives VARCHAR(20);
// a byte width is taken whole. NOCASE also applies where such a column is part of a key, so 'a001'
// and 'A001' are then the same key value.
std::string ColumnType(const ColumnDef& c) {
  switch (c.kind) {
    case ColKind::I4: return "INTEGER";
    case ColKind::Date: return "DATETIME";
    case ColKind::Cy: return "MONEY";
    case ColKind::Str: return "VARCHAR(" + std::to_string(c.width - 1) + ") COLLATE NOCASE";
    case ColKind::Bytes: return "VARBINARY(" + std::to_string(c.width) + ")";
  }
  return "";
}

}  // namespace

// Any kind other than kManagementDb gets the second list; there is no error for an unknown kind.
const TableListRow* TableList(int kind) { return kind == kManagementDb ? kMngList : kSrvList; }

// Column names carry the table name as prefix, so column ShainID of PZANT becomes PZANT_ShainID.
// KeyIndexSql and the texts in kExtraIndexes must spell them the same way.
CString CreateTableSql(const TableDef& t) {
  std::string s = "CREATE TABLE ";
  s += t.table;
  s += " (";
  for (uint32_t i = 0; i < t.columnCount; ++i) {
    const ColumnDef& c = t.columns[i];
    if (i) s += ", ";
    s += t.table;
    s += "_";
    s += c.name;
    s += " ";
    s += ColumnType(c);
    // A date key may be NULL (a date of 0 is sent as NULL); other keys not.
    bool line = t.lineColumn == static_cast<int32_t>(i);
    // lineColumn is negative for a table without a line column, so `line` is then false for each
    // index.
    if ((c.key || line) && c.kind != ColKind::Date) s += " NOT NULL";
  }
  // Without key columns there is no PRIMARY KEY clause at all, even if the table has a line
  // column.
  if (t.keyCount) {
    s += ", PRIMARY KEY (";
    for (uint32_t k = 0; k < t.keyCount; ++k) {
      if (k) s += ", ";
      s += t.table;
      s += "_";
      s += t.columns[t.keyColumns[k]].name;
    }
    // Several lines share a key; the line code tells them apart.
    if (t.lineColumn >= 0) s += std::string(", ") + t.table + "_" + t.columns[t.lineColumn].name;
    s += ")";
  }
  s += ")";
  return CString(std::string_view(s));
}

// Gives the empty string when no key column is a date: the key columns are then NOT NULL and the
// primary key alone keeps rows apart. AddIndexes relies on that to skip the table.
CString KeyIndexSql(const TableDef& t) {
  bool dated = false;
  for (uint32_t k = 0; k < t.keyCount; ++k) dated = dated || t.columns[t.keyColumns[k]].kind == ColKind::Date;
  if (!dated) return CString();
  // The primary key lets NULLs differ; this index holds NULL as one value.
  std::string s = std::string("CREATE UNIQUE INDEX ") + t.table + "_KEY ON " + t.table + " (";
  // A date column D of table T becomes IFNULL(T_D, ''), so two rows with key 3 and no date both
  // index as (3, '') and the second is refused.
  auto col = [&](uint32_t i) {
    std::string c = std::string(t.table) + "_" + t.columns[i].name;
    return t.columns[i].kind == ColKind::Date ? "IFNULL(" + c + ", '')" : c;
  };
  for (uint32_t k = 0; k < t.keyCount; ++k) s += (k ? ", " : "") + col(t.keyColumns[k]);
  if (t.lineColumn >= 0) s += ", " + col(static_cast<uint32_t>(t.lineColumn));
  s += ")";
  return CString(std::string_view(s));
}

namespace {

// Secondary indexes of the item-row tables: the tallies find the item
// codes of a kind with rows in a period one seek at a time. The year-end
// rows by their municipality: the salary-payment report lists each
// municipality's employees of the year a seek at a time, in id order (so
// that the planner takes it over the key, which gives that order too).
struct ExtraIndex {
  // Matched against TableDef::table by content; an entry whose name fits no table has no effect.
  const char* table;
  const char* name;
  // Goes into the statement as it stands, prefixes included. The order matters: the columns
  // compared for equality come first and the period last, so that one seek reaches the range.
  const char* columns;
};
const ExtraIndex kExtraIndexes[] = {
    {"PKINT", "PKINT_KIND", "PKINT_ItemKind, PKINT_KintaiId, PKINT_PayYM"},
    {"PSKJT", "PSKJT_KIND", "PSKJT_ItemType, PSKJT_ItemKind, PSKJT_ItemId, PSKJT_PayYM"},
    {"BKINT", "BKINT_KIND", "BKINT_ItemKind, BKINT_KintaiId, BKINT_ShoriYearCount"},
    {"BSKJT", "BSKJT_KIND", "BSKJT_ItemType, BSKJT_ItemKind, BSKJT_ItemId, BSKJT_ShoriYearCount"},
    {"NDATT", "NDATT_AREA",
     "NDATT_NenchoYY, NDATT_SokatsuhyoGlobalAreaCode, NDATT_SokatsuhyoLocalAreaCode, NDATT_ShainID"},
};

// Call it after the CREATE TABLE of the same table has been added, since the index statements name
// that table.
void AddIndexes(const TableDef& t, std::vector<CString>* out) {
  if (CString k = KeyIndexSql(t); !k.IsEmpty()) out->push_back(k);
  for (const ExtraIndex& x : kExtraIndexes)
    if (std::string_view(x.table) == t.table)
      out->push_back(CString(std::string_view(std::string("CREATE INDEX ") + x.name + " ON " + x.table + " (" +
                                              x.columns + ")")));
}

}  // namespace

std::vector<CString> SchemaStatements(int kind) {
  std::vector<CString> out;
  std::vector<const TableDef*> done;
  for (const TableListRow* r = TableList(kind); r->table; ++r) {
    const TableDef* t = FindTable(r->table);
    // A listed name without a description, or described for another selector, is passed over
    // without an error.
    if (!t || t->selector != kind) continue;
    out.push_back(CreateTableSql(*t));
    AddIndexes(*t, &out);
    done.push_back(t);
  }
  size_t n = 0;
  const TableDef* const* all = AllTables(&n);
  for (size_t i = 0; i < n; ++i) {
    const TableDef* t = all[i];
    if (t->selector != kind) continue;
    bool listed = false;
    // Compares addresses, so FindTable and AllTables must hand out the same TableDef objects;
    // otherwise a listed table would be created twice.
    for (const TableDef* d : done) listed = listed || d == t;
    if (listed) continue;
    out.push_back(CreateTableSql(*t));
    AddIndexes(*t, &out);
  }
  return out;
}

// Meant for a database without these tables: the statements have no IF NOT EXISTS, so one that is
// already there fails and undoes the run.
long ApplySchema(IZAMDatabase* db, int kind) {
  if (!db) return E_POINTER;
  HRESULT hr = db->raw_BeginTrans(0);
  if (FAILED(hr)) return hr;
  for (const CString& sql : SchemaStatements(kind)) {
    // Owns the wide copy of the text until the end of this pass; GetBSTR only lends it to the
    // call.
    _bstr_t text(static_cast<const char*>(sql));
    hr = db->raw_Execute(text.GetBSTR(), 0, 0);
    if (FAILED(hr)) {
      // The result of the rollback is dropped so that the caller sees why the statement failed.
      db->raw_RollbackTrans();
      return hr;
    }
  }
  return db->raw_CommitTrans();
}

}  // namespace dacr
