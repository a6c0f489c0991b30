// The overtime entry's reads and writes through the data accessor: each
// reader formats its call into the object's buffer and binds the result
// onto the record layouts of the table definitions.
#include "ClPayZanTimeAccess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "LedgerDb.h"
#include "KyoProcs.h"
#include "StITEMJOININFO.h"
#include "ClTblAcr.h"
#include "StPAYZANSTAFFINDEX.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {

// Reads the overtime entry's data by SQL and writes back one day count, with a transaction slot
// shared by the three transaction methods. Most readers format a statement into m_szSQL and pass
// it to ReadList, which gives a memory block, or to ReadOne, which fills the caller's row. The
// buffer is shared, so a statement has to be run before the next one is formatted. BeginBatch
// loads the rows of a list of employees beforehand; until EndBatch several readers and the two
// searches answer from it for the employees and months it holds, and otherwise ask the database.
constexpr unsigned short kSlot = 16;

// The employee entry: the first seven fields of StPAYZANSTAFFINDEX.
const ZAMBINDINFO kStaffBind[] = {
    {offsetof(StPAYZANSTAFFINDEX, ShainId), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, BumonId), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, GroupId), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, Name), DBTYPE_STR, 31},
    {offsetof(StPAYZANSTAFFINDEX, BasepayType), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, ShugyoType), DBTYPE_I4, 4},
    {offsetof(StPAYZANSTAFFINDEX, ZeihyoType), DBTYPE_I4, 4},
};
// One 4-byte integer at offset 0, so a result column lands straight in an int32_t. The id lists
// and GetItemShokibo read through it with 1 column and a row size of 4.
const ZAMBINDINFO kIdBind[] = {{0, DBTYPE_I4, 4}};

// The bind table here and the count in ColumnsOf come from the same table definition, so a reader
// that takes both by record type cannot pair one table's columns with another's layout.
template <class Record>
const ZAMBINDINFO* BindOf() {
  return dacr::TableOf<Record>().bind;
}
template <class Record>
unsigned long ColumnsOf() {
  return dacr::TableOf<Record>().columnCount;
}

// The accessor's CreateRecordset takes the bind table through a non-const pointer while the tables
// here are const, so the cast is kept in this one place.
ZAMBINDINFO* ZanBind(const ZAMBINDINFO* b) { return const_cast<ZAMBINDINFO*>(b); }

// Ids a statement of a list's reads: integer lists well inside what any
// engine takes in one statement.
constexpr size_t kZanIdsAStatement = 500;

// The rows of head + a run of ids + tail over every run of `ids`, appended
// in the statements' order; `size` bytes a row bound by `bind`.
long ZanRowsOfIds(const std::string& head, const std::string& tail, const std::vector<int32_t>& ids,
                  const ZAMBINDINFO* bind, unsigned long columns, size_t size, std::vector<char>* out) {
  // Cuts the ids into runs of 500: 1200 ids make three statements with 500, 500 and 200. An empty
  // list runs no statement and gives no rows. The ids should be free of duplicates, since an id in
  // two runs would bring its rows twice.
  for (size_t at = 0; at < ids.size(); at += kZanIdsAStatement) {
    std::string sql = head;
    for (size_t i = at; i < std::min(ids.size(), at + kZanIdsAStatement); ++i)
      sql += (i > at ? "," : "") + std::to_string(ids[i]);
    sql += tail;
    HGLOBAL h = nullptr;
    long n = 0;
    // A failed run ends the whole read. Rows of earlier runs are then already in `out`, so a
    // caller must drop the buffer on a nonzero result.
    if (long r = ledgerdb::ReadBlock(sql.c_str(), bind, columns, static_cast<long>(size), &h, &n, true)) return r;
    // A run whose ids have no rows can come back without a block; the remaining runs still have to
    // be read.
    if (!h) continue;
    const char* p = static_cast<const char*>(GlobalLock(h));
    out->insert(out->end(), p, p + static_cast<size_t>(n) * size);
    GlobalUnlock(h);
    GlobalFree(h);
  }
  return 0;
}

// The same for a table's records.
template <class Record>
long ZanRecordsOfIds(const std::string& head, const std::string& tail, const std::vector<int32_t>& ids,
                     std::vector<Record>* out) {
  // The rows arrive as raw bytes, sizeof(Record) apart, and are copied over a vector of the same
  // size. This holds only for records that are plain data laid out as their bind table says.
  std::vector<char> bytes;
  if (long r = ZanRowsOfIds(head, tail, ids, BindOf<Record>(), ColumnsOf<Record>(), sizeof(Record), &bytes)) return r;
  out->resize(bytes.size() / sizeof(Record));
  if (!bytes.empty()) std::memcpy(static_cast<void*>(out->data()), bytes.data(), bytes.size());
  return 0;
}

// Rows grouped by their employee, each employee's in the order read.
template <class Record, class Id>
std::unordered_map<int32_t, std::vector<Record>> ZanByEmployee(const std::vector<Record>& rows, Id id) {
  std::unordered_map<int32_t, std::vector<Record>> by;
  // Appending keeps the order of the rows within an employee, so the ORDER BY of the statement
  // survives the grouping although the map itself has no order.
  for (const Record& r : rows) by[id(r)].push_back(r);
  return by;
}

// Rows into a new block as the list readers give them (none: no block).
template <class Record>
long ZanBlockOf(const std::vector<Record>* rows, HGLOBAL* out, long* count) {
  *out = nullptr;
  *count = 0;
  // Null stands for an employee without an entry in the map and is treated like an empty list:
  // success with a null block and a count of 0. Otherwise the caller owns the block and frees it
  // with GlobalFree.
  if (!rows || rows->empty()) return 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, rows->size() * sizeof(Record));
  if (!h) return -10000;
  std::memcpy(GlobalLock(h), static_cast<const void*>(rows->data()), rows->size() * sizeof(Record));
  GlobalUnlock(h);
  *out = h;
  *count = static_cast<long>(rows->size());
  return 0;
}

template <class Map>
const typename Map::mapped_type* ZanFind(const Map& m, const typename Map::key_type& k) {
  // Gives a pointer into the map instead of a copy. It is valid only as long as the entry stays in
  // the map, so for the batch not beyond EndBatch or the next BeginBatch.
  auto it = m.find(k);
  return it == m.end() ? nullptr : &it->second;
}

// Rows of a table of months by month and employee (PHEDT, PZANT), each made
// the record the table accessor gives by `fix`.
template <class Record, class Fix>
long ZanMonthRows(const char* table, const std::string& months, const std::vector<int32_t>& ids,
                  std::map<std::pair<int32_t, int32_t>, Record>* out, Fix fix) {
  const std::string t = table;
  std::vector<Record> rows;
  if (long r = ZanRecordsOfIds("SELECT " + dacr::ColumnList(table) + " FROM " + t + " WHERE " + t + "_PayYM IN (" +
                                   months + ") AND " + t + "_ShainID IN (",
                               ")", ids, &rows))
    return r;
  for (Record& x : rows) {
    // Has to come before the insertion, which stores a copy of the record.
    fix(&x);
    // The unary plus makes a plain value of the packed field, because make_pair takes references
    // and one cannot be bound to a packed field. The key order is month, then employee, and the
    // lookups must build their pair the same way.
    out->emplace(std::make_pair(+x.PayYM, +x.ShainID), x);
  }
  return 0;
}

template <size_t N>
std::string ZanItemOf(const char (&id)[N]) {
  // An id that fills its whole field has no terminating zero, so the length is bounded by the
  // field size N.
  return std::string(id, strnlen(id, N));
}

// One kept row of an employee's item as the one-row reader gives it: the
// row filled and a count of 1, or the row left and 0.
template <class Record>
long ZanKeptItem(const std::map<std::pair<int32_t, std::string>, Record>& kept, long shainId, const char* itemId,
                 Record* row, long* count) {
  // The stored key was cut by ZanItemOf, so the item id passed in must match it character for
  // character, without padding.
  const Record* r = ZanFind(kept, std::make_pair(static_cast<int32_t>(shainId), std::string(itemId)));
  if (r) *row = *r;
  *count = r ? 1 : 0;
  return 0;
}

// A search by month and employee from the kept rows (none: by `search`).
template <class Record, class Search>
long ZanSearch(const std::map<std::pair<int32_t, int32_t>, Record>* kept, Record* rec, Search search) {
  // A null map means the batch does not cover this record and the database is asked. With a map, a
  // missing entry is a final answer: 0, with the record left as the caller filled it, and no
  // second look in the database.
  if (!kept) return search(rec);
  const Record* r = ZanFind(*kept, std::make_pair(+rec->PayYM, +rec->ShainID));
  if (!r) return 0;
  *rec = *r;
  return 1;
}

}  // namespace

// The rows of the list's employees, read once for the loading.
struct ClPayZanTimeAccess::Batch {
  // Two spans of time are kept. pbnk, pskj and pkin hold rows of payYM alone, while phed and pzan
  // hold the three months in `months`; that is why some readers compare with payYM and others call
  // HoldsMonth.
  long payYM = 0;
  long months[3] = {};
  std::unordered_set<int32_t> ids;
  std::unordered_map<int32_t, StSHEDINFO> shed;
  std::unordered_map<int32_t, std::vector<StSSKJINFO>> ssku, skoj, stan;
  std::unordered_map<int32_t, std::vector<StSZANINFO>> szan;
  std::unordered_map<int32_t, std::vector<StPBNKINFO>> pbnk;
  std::map<std::pair<int32_t, int32_t>, StPHEDINFO> phed;  // by month and employee
  std::map<std::pair<int32_t, int32_t>, StPZANINFO> pzan;
  // The month's pay and attendance rows by employee and item.
  std::map<std::pair<int32_t, std::string>, StPSKJINFO> pskj;
  std::map<std::pair<int32_t, std::string>, StPKININFO> pkin;
  // Asks whether the employee was part of the loading, not whether rows were found. An employee
  // without rows is still held, and the readers then answer with none instead of reading again.
  bool Holds(long shainId) const { return ids.count(static_cast<int32_t>(shainId)) != 0; }
  bool HoldsMonth(long ym) const { return ym == months[0] || ym == months[1] || ym == months[2]; }
};

// Loads everything into a new Batch and puts it in m_batch only when the last read has succeeded.
// The old batch is dropped first, so after any failure there is no batch and the readers go to the
// database. Changes made to the tables after the loading do not show in it.
long ClPayZanTimeAccess::BeginBatch(const long* ids, long count, long payYM, long lastYM, long beforeYM) {
  m_batch.reset();
  if (!ids && count > 0) return -10007;
  auto b = std::make_shared<Batch>();
  b->payYM = payYM;
  b->months[0] = payYM, b->months[1] = lastYM, b->months[2] = beforeYM;
  std::vector<int32_t> list;
  // Drops repeated ids, as insert reports false for one already present. Together with the sorting
  // below, the runs of 500 follow each other in id order and an employee's rows all come from one
  // statement.
  for (long i = 0; i < count; ++i)
    if (b->ids.insert(static_cast<int32_t>(ids[i])).second) list.push_back(static_cast<int32_t>(ids[i]));
  std::sort(list.begin(), list.end());
  const std::string months = std::to_string(payYM) + "," + std::to_string(lastYM) + "," + std::to_string(beforeYM);
  const std::string ym = std::to_string(payYM);
  std::vector<StSHEDINFO> shed;
  if (long r = ZanRecordsOfIds("SELECT " + dacr::ColumnList("SHEDT") + " FROM SHEDT WHERE SHEDT_ShainID IN (", ")",
                               list, &shed))
    return r;
  // On a repeated key emplace keeps the first row read and ignores the later one.
  for (const StSHEDINFO& s : shed) b->shed.emplace(+s.ShainID, s);  // a copy: the packed field is not aligned
  // The standard rows as the employee's three readers give them.
  const std::string sskj = "SELECT " + dacr::ColumnList("SSKJT") +
                           " FROM SSKJT JOIN ITEMT ON ITEMT_ItemID = SSKJT_ItemId WHERE SSKJT_ShainId IN (";
  const auto sskjId = [](const StSSKJINFO& r) { return r.ShainId; };
  struct {
    const char* where;
    std::unordered_map<int32_t, std::vector<StSSKJINFO>>* into;
  } standards[] = {
      {"ITEMT_ItemType = 2", &b->ssku}, {"ITEMT_ItemType = 3", &b->skoj}, {"ITEMT_SysFreeType = 1", &b->stan}};
  // One joined statement is run three times, with a different condition on the item for each of
  // the three maps. The rows come ordered by item within an employee, an order ZanByEmployee
  // keeps.
  for (const auto& k : standards) {
    std::vector<StSSKJINFO> rows;
    if (long r = ZanRecordsOfIds(sskj, std::string(") AND ") + k.where + " ORDER BY SSKJT_ShainId, SSKJT_ItemId", list,
                                 &rows))
      return r;
    *k.into = ZanByEmployee(rows, sskjId);
  }
  std::vector<StSZANINFO> szan;
  if (long r = ZanRecordsOfIds("SELECT " + dacr::ColumnList("SZANT") + " FROM SZANT WHERE SZANT_ShainID IN (",
                               ") ORDER BY SZANT_ShainID, SZANT_ItemId", list, &szan))
    return r;
  b->szan = ZanByEmployee(szan, [](const StSZANINFO& r) { return r.ShainID; });
  std::vector<StPBNKINFO> pbnk;
  if (long r = ZanRecordsOfIds("SELECT " + dacr::ColumnList("PBNKT") + " FROM PBNKT WHERE PBNKT_PayYM = " + ym +
                                   " AND PBNKT_ShainId IN (",
                               ") ORDER BY PBNKT_ShainId, PBNKT_FurikomiNo", list, &pbnk))
    return r;
  b->pbnk = ZanByEmployee(pbnk, [](const StPBNKINFO& r) { return r.ShainId; });
  std::vector<StPSKJINFO> pskj;
  if (long r = ZanRecordsOfIds("SELECT " + dacr::ColumnList("PSKJT") + " FROM PSKJT WHERE PSKJT_PayYM = " + ym +
                                   " AND PSKJT_ShainId IN (",
                               ")", list, &pskj))
    return r;
  // Keyed by employee and item without the month, which is enough because the statement reads
  // payYM alone. GetPskjItem therefore checks the month before it looks here.
  for (const StPSKJINFO& r : pskj) b->pskj.emplace(std::make_pair(+r.ShainId, ZanItemOf(r.ItemId)), r);
  std::vector<StPKININFO> pkin;
  if (long r = ZanRecordsOfIds("SELECT " + dacr::ColumnList("PKINT") + " FROM PKINT WHERE PKINT_PayYM = " + ym +
                                   " AND PKINT_ShainId IN (",
                               ")", list, &pkin))
    return r;
  for (const StPKININFO& r : pkin) b->pkin.emplace(std::make_pair(+r.ShainId, ZanItemOf(r.KintaiId)), r);
  if (long r = ZanMonthRows("PHEDT", months, list, &b->phed, [](StPHEDINFO*) {})) return r;
  // The kept PZANT records go through PzanWholeYen once at loading, so SearchPzan can hand them
  // out as they are. The PHEDT records above need no such step and get an empty function.
  if (long r = ZanMonthRows("PZANT", months, list, &b->pzan, [](StPZANINFO* z) { dacr::PzanWholeYen(z); })) return r;
  m_batch = std::move(b);
  return 0;
}

void ClPayZanTimeAccess::EndBatch() { m_batch.reset(); }

long ClPayZanTimeAccess::SearchPhed(StPHEDINFO* rec) {
  if (!rec) return -10007;
  // Both the month and the employee must be covered. If either is not, a null map is passed and
  // ZanSearch calls the table accessor instead.
  const bool kept = m_batch && m_batch->HoldsMonth(rec->PayYM) && m_batch->Holds(rec->ShainID);
  return ZanSearch(kept ? &m_batch->phed : nullptr, rec,
                   [](StPHEDINFO* r) { return ClTblAcr::Instance()->SearchPhedInfo(r); });
}

long ClPayZanTimeAccess::SearchPzan(StPZANINFO* rec) {
  if (!rec) return -10007;
  const bool kept = m_batch && m_batch->HoldsMonth(rec->PayYM) && m_batch->Holds(rec->ShainID);
  return ZanSearch(kept ? &m_batch->pzan : nullptr, rec,
                   [](StPZANINFO* r) { return ClTblAcr::Instance()->SearchPzanInfo(r); });
}

ClPayZanTimeAccess::ClPayZanTimeAccess() {
  std::memset(m_szSQL, 0, sizeof m_szSQL);
  // Runs in the constructor so that the procedures are registered before any of the {call ...}
  // statements of this object is run.
  KyoRegisterProcedures();
}

// Runs whatever statement stands in m_szSQL, so the caller must have formatted it just before. The
// bind table, column count and row size have to describe the same record.
long ClPayZanTimeAccess::ReadList(const ZAMBINDINFO* bind, unsigned long columns, long size, HGLOBAL* out,
                                  long* count) {
  return ledgerdb::ReadBlock(m_szSQL, bind, columns, size, out, count, true);
}

long ClPayZanTimeAccess::ReadOne(const ZAMBINDINFO* bind, unsigned long columns, long size, void* row, long* count) {
  *count = 0;
  ClDataAcr acr(1, 1);
  long rows = 0;
  // The two calls report failure differently: CreateRecordset by a negative result, GetCacheData
  // by any result other than 0. With no rows nothing is fetched and the caller's row stays as it
  // was.
  if (long r = acr.CreateRecordset(1, m_szSQL, ZanBind(bind), columns, static_cast<long>(columns) * 8, &rows); r < 0)
    return r;
  if (rows > 0)
    if (long r = acr.GetCacheData(size, static_cast<char*>(row), 0); r != 0) return r;
  *count = rows;
  return 0;
}

// Gives one entry per requested id in the caller's order, repeats included. The ids 7, 3, 7 are
// read as 3, 7 and handed out as 7, 3, 7, so entry i belongs to ids[i]. An id without a row fails
// the whole call.
long ClPayZanTimeAccess::ReadStaffIdx(HGLOBAL* out, const long* ids, long count) {
  if (!out || (!ids && count > 0)) return -10007;
  *out = nullptr;
  if (count <= 0) return 0;
  std::vector<int32_t> list(ids, ids + count);
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  std::vector<char> bytes;
  if (long r = ZanRowsOfIds("select SHEDT_ShainId, SHEDT_BumonId, SHEDT_GroupId, SHEDT_Name, SHEDT_BasepayType, "
                            "SHEDT_ShugyoType, SHEDT_ZeihyoType from SHEDT where SHEDT_ShainId in (",
                            ") ", list, kStaffBind, 7, sizeof(StPAYZANSTAFFINDEX), &bytes))
    return r;
  // Points into `bytes`, which must not change until the entries have been copied out. The loop
  // reads each id through a local copy, as an entry in the byte buffer need not be aligned.
  std::unordered_map<int32_t, const char*> byId;
  for (size_t at = 0; at + sizeof(StPAYZANSTAFFINDEX) <= bytes.size(); at += sizeof(StPAYZANSTAFFINDEX)) {
    StPAYZANSTAFFINDEX e;
    std::memcpy(static_cast<void*>(&e), bytes.data() + at, sizeof e);
    byId.emplace(+e.ShainId, bytes.data() + at);
  }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(count) * sizeof(StPAYZANSTAFFINDEX));
  if (!h) return -10000;
  auto* entries = static_cast<StPAYZANSTAFFINDEX*>(GlobalLock(h));
  for (long i = 0; i < count; ++i) {
    auto it = byId.find(static_cast<int32_t>(ids[i]));
    if (it == byId.end()) {
      // The block has not been passed to the caller yet, so it is unlocked and freed here; `out`
      // stays null.
      GlobalUnlock(h);
      GlobalFree(h);
      return -10031;
    }
    std::memcpy(static_cast<void*>(&entries[i]), it->second, sizeof(StPAYZANSTAFFINDEX));
  }
  GlobalUnlock(h);
  *out = h;
  return 0;
}

long ClPayZanTimeAccess::ReadGroupStaffIds(HGLOBAL* out, long group, long* count) {
  if (!out || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "select SHEDT_ShainId from SHEDT where SHEDT_GroupId = %d order by SHEDT_ShainId ",
                static_cast<int>(group));
  return ReadList(kIdBind, 1, 4, out, count);
}

long ClPayZanTimeAccess::ReadNenchoStaffIdx(HGLOBAL* out, long payYM, long* count) {
  if (!out || !count) return -10007;
  const long year = payYM / 100, month = payYM % 100;
  // January and December have procedures of their own and the other months share the third; each
  // gets the year alone. 202401 splits into 2024 and 1 and takes the first, 202412 the second,
  // 202406 the third.
  const char* proc = month == 1    ? "{call kwen_sp_S020_GetNenchoStaffId1(%d)}"
                     : month == 12 ? "{call kwen_sp_S020_GetNenchoStaffId2(%d)}"
                                   : "{call kwen_sp_S020_ReadNenchoStaffIdx(%d)}";
  std::snprintf(m_szSQL, sizeof m_szSQL, proc, static_cast<int>(year));
  return ReadList(kIdBind, 1, 4, out, count);
}

// Runs the statement the item readers below have put into m_szSQL. An empty result becomes -10355
// here, and the reader decides whether that is an error.
long ClPayZanTimeAccess::ReadItemInfo(HGLOBAL* out, long* count) {
  long r = ReadList(dacr::ItemJoinBind(), dacr::kItemJoinColumns, sizeof(StITEMJOININFO), out, count);
  if (r == 0 && *count == 0) return -10355;
  return r;
}

// Kind is passed on to the procedure to select the items. Free marks the lists that may be empty:
// -10355 becomes 0 for them with a count of 0, while an empty list of system items stays an error.
#define WM_ITEM_READER(Name, Proc, Kind, Free)                                                        \
  long ClPayZanTimeAccess::Name(HGLOBAL* out, long group, long* count) {                              \
    if (!out || !count) return -10007;                                                               \
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call " Proc "(%d, %d)}", static_cast<int>(group), Kind); \
    long r = ReadItemInfo(out, count);                                                               \
    return (Free && r == -10355) ? 0 : r;                                                            \
  }
WM_ITEM_READER(ReadShikyuSystemInfo, "kwen_sp_S020_ReadItemSystemInfo2", 2, false)
WM_ITEM_READER(ReadKoujyoSystemInfo, "kwen_sp_S020_ReadItemSystemInfo2", 3, false)
WM_ITEM_READER(ReadKintaiSystemInfo, "kwen_sp_S020_ReadItemSystemInfo2", 1, false)
WM_ITEM_READER(ReadShikyuFreeInfo, "kwen_sp_S020_ReadItemFreeInfo2", 2, true)
WM_ITEM_READER(ReadKoujyoFreeInfo, "kwen_sp_S020_ReadItemFreeInfo2", 3, true)
WM_ITEM_READER(ReadKintaiFreeInfo, "kwen_sp_S020_ReadItemFreeInfo2", 1, true)
#undef WM_ITEM_READER

long ClPayZanTimeAccess::GetShedInfo(HGLOBAL* out, long shainId, long* count) {
  if (!out || !count) return -10007;
  *out = nullptr;
  *count = 0;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StSHEDINFO));
  if (!h) return -10000;
  long rows = 0, r = 0;
  auto* rec = static_cast<StSHEDINFO*>(GlobalLock(h));
  // Three outcomes end with one record: the manager's read, the kept row, or the zeroed block when
  // the batch holds the employee but found no row. The count is therefore 1 on success even when
  // no employee record was found.
  if (!m_batch || !m_batch->Holds(shainId))
    r = ClGyomuMgr::Instance()->GetShedInfo(rec, shainId, &rows);
  else if (const StSHEDINFO* kept = ZanFind(m_batch->shed, static_cast<int32_t>(shainId)))
    *rec = *kept;  // none: cleared, as the manager leaves it
  GlobalUnlock(h);
  if (r != 0) {
    GlobalFree(h);
    return r;
  }
  *out = h;
  *count = 1;
  return 0;
}

// Kept names the batch map that stands in for the statement. An employee in the batch without rows
// gives a null block and a count of 0 and does not reach the database.
#define WM_SHAIN_READER(Name, Proc, Record, Kept)                                                       \
  long ClPayZanTimeAccess::Name(HGLOBAL* out, long shainId, long* count) {                              \
    if (!out || !count) return -10007;                                                                 \
    if (m_batch && m_batch->Holds(shainId))                                                            \
      return ZanBlockOf(ZanFind(m_batch->Kept, static_cast<int32_t>(shainId)), out, count);            \
    std::snprintf(m_szSQL, sizeof m_szSQL, Proc, static_cast<int>(shainId));                           \
    return ReadList(BindOf<Record>(), ColumnsOf<Record>(), sizeof(Record), out, count);                \
  }
WM_SHAIN_READER(ReadSskuInfo, "{call kwen_sp_S020_ReadSskuInfo(%d)}", StSSKJINFO, ssku)
WM_SHAIN_READER(ReadSkojInfo, "{call kwen_sp_S020_ReadSkojInfo(%d)}", StSSKJINFO, skoj)
WM_SHAIN_READER(ReadStanInfo, "{call kwen_sp_S020_ReadStanInfo(%d)}", StSSKJINFO, stan)
WM_SHAIN_READER(ReadSzanInfo, "select * from SZANT where SZANT_ShainID = %d order by SZANT_ItemId ", StSZANINFO, szan)
#undef WM_SHAIN_READER

long ClPayZanTimeAccess::ReadPbnkInfo(StPBNKINFO* rows, long payYM, long shainId, long* count, long capacity) {
  if (!rows || !count) return -10007;
  *count = 0;
  // Only payYM is kept for these rows, so another month goes to the procedure even for an employee
  // in the batch.
  if (m_batch && payYM == m_batch->payYM && m_batch->Holds(shainId)) {
    if (const auto* kept = ZanFind(m_batch->pbnk, static_cast<int32_t>(shainId)))
      for (long i = 0; i < static_cast<long>(kept->size()) && i < capacity; ++i)
        rows[i] = (*kept)[size_t(i)], *count = i + 1;
    return 0;
  }
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPbnkInfo(%d, %d)}", static_cast<int>(payYM),
                static_cast<int>(shainId));
  ClDataAcr acr(1, 3);
  long n = 0;
  if (long r = acr.CreateRecordset(1, m_szSQL, ZanBind(BindOf<StPBNKINFO>()), ColumnsOf<StPBNKINFO>(),
                                   static_cast<long>(ColumnsOf<StPBNKINFO>()) * 8, &n);
      r < 0)
    return r;
  // Stops at the caller's capacity: with 5 rows and room for 3, three are copied and the count is
  // 3. The count grows after each fetched row, so after a failed fetch it tells how many entries
  // are filled.
  for (long i = 0; i < n && i < capacity; ++i) {
    if (long r = acr.GetCacheData(sizeof(StPBNKINFO), reinterpret_cast<char*>(&rows[i]), i); r != 0) return r;
    *count = i + 1;
  }
  return 0;
}

long ClPayZanTimeAccess::ReadPhedInfo(HGLOBAL* out, long payYM, long shainId, long* count, int alwaysOne) {
  if (!out || !count) return -10007;
  long r = 0;
  if (m_batch && m_batch->HoldsMonth(payYM) && m_batch->Holds(shainId)) {
    const StPHEDINFO* h =
        ZanFind(m_batch->phed, std::make_pair(static_cast<int32_t>(payYM), static_cast<int32_t>(shainId)));
    // Zero or one record, wrapped in a vector so that ZanBlockOf gives the same kind of block as
    // ReadList, or none.
    const std::vector<StPHEDINFO> one = h ? std::vector<StPHEDINFO>{*h} : std::vector<StPHEDINFO>{};
    r = ZanBlockOf(&one, out, count);
  } else {
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_ReadPhedInfo(%d, %d)}", static_cast<int>(payYM),
                  static_cast<int>(shainId));
    r = ReadList(BindOf<StPHEDINFO>(), ColumnsOf<StPHEDINFO>(), sizeof(StPHEDINFO), out, count);
  }
  // With alwaysOne set to 1 a month without a record still gives a block, zeroed, but the count
  // stays 0. The caller can tell such a blank from a real record by the count and has to free the
  // block in both cases.
  if (r != 0 || *count > 0 || alwaysOne != 1) return r;
  *out = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(StPHEDINFO));
  return *out ? 0 : -10000;
}

// These readers go to the database whether or not a batch is loaded; the batch serves single items
// of the same records through GetPskjItem and GetPkinItem.
#define WM_MONTH_READER(Name, Proc, Record)                                                                    \
  long ClPayZanTimeAccess::Name(HGLOBAL* out, long payYM, long shainId, long* count) {                        \
    if (!out || !count) return -10007;                                                                       \
    std::snprintf(m_szSQL, sizeof m_szSQL, "{call " Proc "(%d, %d)}", static_cast<int>(payYM),                \
                  static_cast<int>(shainId));                                                                \
    return ReadList(BindOf<Record>(), ColumnsOf<Record>(), sizeof(Record), out, count);                      \
  }
WM_MONTH_READER(ReadPShikyuInfo, "kwen_sp_S020_ReadPShikyuInfo", StPSKJINFO)
WM_MONTH_READER(ReadPKoujyoInfo, "kwen_sp_S020_ReadPKoujyoInfo", StPSKJINFO)
WM_MONTH_READER(ReadPkinInfo, "kwen_sp_S020_ReadPkinInfo", StPKININFO)
#undef WM_MONTH_READER

long ClPayZanTimeAccess::GetPskjItem(StPSKJINFO* row, long payYM, long shainId, const char* itemId, long* count) {
  if (!row || !itemId || !count) return -10007;
  // An item missing from the batch gives a count of 0 and leaves the row untouched, the same as
  // ReadOne does for an empty result.
  if (m_batch && payYM == m_batch->payYM && m_batch->Holds(shainId))
    return ZanKeptItem(m_batch->pskj, shainId, itemId, row, count);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_GetPskjItem(%d, %d, '%s')}", static_cast<int>(payYM),
                static_cast<int>(shainId), itemId);
  return ReadOne(BindOf<StPSKJINFO>(), ColumnsOf<StPSKJINFO>(), sizeof(StPSKJINFO), row, count);
}

long ClPayZanTimeAccess::GetPkinItem(StPKININFO* row, long payYM, long shainId, const char* itemId, long* count) {
  if (!row || !itemId || !count) return -10007;
  if (m_batch && payYM == m_batch->payYM && m_batch->Holds(shainId))
    return ZanKeptItem(m_batch->pkin, shainId, itemId, row, count);
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_GetPkinItem(%d, %d, '%s')}", static_cast<int>(payYM),
                static_cast<int>(shainId), itemId);
  return ReadOne(BindOf<StPKININFO>(), ColumnsOf<StPKININFO>(), sizeof(StPKININFO), row, count);
}

long ClPayZanTimeAccess::CheckInsertDayKind(long dayKind, StITEMINFO* item, long* count) {
  if (!count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_ITEMT( %d, %d, %d, %d, %d )}", 1, 1, 2, 4,
                static_cast<int>(dayKind));
  // Read into a local first, so the caller may pass a null item just to get the count, and an item
  // passed in changes only when a row was found.
  StITEMINFO first{};
  long r = ReadOne(BindOf<StITEMINFO>(), ColumnsOf<StITEMINFO>(), sizeof(StITEMINFO), &first, count);
  if (r == 0 && item && *count > 0) *item = first;
  return r;
}

long ClPayZanTimeAccess::CheckInsertGITMT(long group, const char* itemId, long* count) {
  if (!itemId || !count) return -10007;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_I020_Search_GITMT( %d, '%s' )}", static_cast<int>(group),
                itemId);
  // Just the number of rows is wanted, so the recordset is opened and its count taken without
  // fetching a row.
  ClDataAcr acr(1, 1);
  long r = acr.CreateRecordset(1, m_szSQL, ZanBind(BindOf<StGITMINFO>()), ColumnsOf<StGITMINFO>(),
                               static_cast<long>(ColumnsOf<StGITMINFO>()) * 8, count);
  return r < 0 ? r : 0;
}

// The one row is fetched from index 0: a one-row result has no row 1.
long ClPayZanTimeAccess::GetItemShokibo(long* value, const char* itemId) {
  if (!value || !itemId) return -10007;
  *value = 0;
  std::snprintf(m_szSQL, sizeof m_szSQL, "{call kwen_sp_S020_GetItemShokibo('%s')}", itemId);
  int32_t v = 0;
  long rows = 0;
  if (long r = ReadOne(kIdBind, 1, 4, &v, &rows); r != 0) return r;
  // Without a row the value stays at the 0 set above, so a missing item and a stored 0 look the
  // same to the caller.
  if (rows > 0) *value = v;
  return 0;
}

long ClPayZanTimeAccess::UpdateDaitaiSyutoku(const StPZANINFO* rec) {
  if (!rec) return -10007;
  // Writes the sum of both acquisition fields into the employee's attendance rows of that month
  // with day kind 13, 14 or 15: 50 and 100 are stored as 150. The month and the employee come from
  // the record itself.
  std::snprintf(m_szSQL, sizeof m_szSQL,
                "UPDATE PKINT SET PKINT_TimeCount = %d, PKINT_UpdateYMD = GetDate() WHERE PKINT_PayYM IS NOT NULL "
                "AND PKINT_PayYM = %d AND PKINT_ShainId IS NOT NULL AND PKINT_ShainId = %d AND PKINT_DayKind IN "
                "(13,14,15) ",
                static_cast<int>(rec->AcquisitionDay1 + rec->AcquisitionDay2), static_cast<int>(rec->PayYM),
                static_cast<int>(rec->ShainID));
  ClDataAcr acr;
  return acr.CallSQLWrite(1, m_szSQL, 0);
}

long ClPayZanTimeAccess::BeginTrans() { return ClDataAcr::BeginTrans(kSlot); }

long ClPayZanTimeAccess::CommitTrans() {
  long r = ClDataAcr::CommitTrans(kSlot);
  // A failed commit is rolled back at once so that the slot is not left with an open transaction.
  // The commit's own result is returned, and the caller need not roll back again.
  if (r < 0) ClDataAcr::RollbackTrans(kSlot);
  return r;
}

long ClPayZanTimeAccess::RollbackTrans() { return ClDataAcr::RollbackTrans(kSlot); }
