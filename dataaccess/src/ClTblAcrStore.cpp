// The save of a row read earlier: written only while the stored row still
// equals the caller's copy, so that a second workstation's save never goes
// silently over the first's. One place for every screen that saves a row it
// loaded: lock the row, read it, compare, write, all in one transaction.
#include <cstring>
#include <string>
#include <vector>

#include "AcrOps.h"
#include "ClMsgMgr.h"
#include "ClTblAcr.h"
#include "DataPort.h"
#include "TblDef.h"
#include "TblText.h"
#include "db/procs.h"

namespace dacr {
namespace {

unsigned short TransMask(const TableDef& t) { return t.selector == 0 ? 0x01 : kCompanyTrans; }

bool HasEmployeeColumn(const TableDef& t) {
  for (uint32_t i = 0; i < t.columnCount; ++i)
    if (std::string_view(t.columns[i].name) == "ShainID" || std::string_view(t.columns[i].name) == "ShainId") return true;
  return false;
}

// Takes the write lock of the key's row (none when there is no row), so that
// no other connection can change it before this transaction ends.
long LockRow(const TableDef& t, const void* keyRec) {
  std::vector<wpdb::Value> values;
  BuildValues(t, keyRec, false, &values);
  const std::string proc = std::string("kwen_sp_DACR_Lock") + t.member + "Info";
  return Port().CallProcWrite(t.selector, proc.c_str(), values.data(), static_cast<long>(values.size()), 0);
}

// The rows of the key (0 or 1) into `stored`; negative on failure.
long ReadStored(const TableDef& t, const void* keyRec, std::vector<char>* stored) {
  stored->assign(t.recordSize, 0);
  // The search takes its key from the record it fills.
  for (uint32_t k = 0; k < t.keyCount; ++k) {
    const ColumnDef& c = t.columns[t.keyColumns[k]];
    std::memcpy(stored->data() + c.offset, static_cast<const char*>(keyRec) + c.offset, c.width);
  }
  return SearchRec(t, stored->data(), 1);
}

// Equal as the database holds them: each column in the form it is written in.
bool SameRow(const TableDef& t, const void* a, const void* b) {
  return BuildArgs(t, a, false) == BuildArgs(t, b, false);
}

// The row of the key of `read` (of `rec` when read is null) locked and
// compared: 0 while it is still the one read, else the refusal.
long HoldRow(const TableDef& t, const void* rec, const void* read) {
  if (long r = LockRow(t, read ? read : rec); r < 0) return r;
  std::vector<char> stored;
  const long rows = ReadStored(t, read ? read : rec, &stored);
  if (rows < 0) return rows;
  const bool unchanged = read ? rows == 1 && SameRow(t, stored.data(), read) : rows == 0;
  if (!unchanged) {
    ClMsgMgr::Instance()->SetDtlMsg((std::string(t.table) + (read ? (rows ? ": 読み込んだ後に他の接続が行を変更しました。"
                                                                          : ": 読み込んだ後に他の接続が行を削除しました。")
                                                                   : ": 読み込んだ後に他の接続が行を追加しました。"))
                                        .c_str());
    return HasEmployeeColumn(t) ? ClTblAcr::kChangedEmployee : ClTblAcr::kChangedData;
  }
  return 0;
}

long Steps(const TableDef& t, void* rec, const void* read) {
  if (long r = HoldRow(t, rec, read); r != 0) return r;
  return WriteRec(t, read ? Op::Update : Op::Insert, rec, 0);
}

// The tables whose rows a key names one by one, written by the generic
// procedures.
bool Storable(const TableDef& t) {
  return !(t.plainSql || t.insertOnly || t.multiRow || t.lineColumn >= 0 ||
           (!t.keyCount && std::string_view(t.table) == "LOGDT") || &t == &TableOf<StKFUYINFO>() ||
           &t == &TableOf<StKRYSINFO>());
}

}  // namespace

long StoreRec(const TableDef& t, void* rec, const void* read, int /*flag*/) {
  if (!rec || !Storable(t)) return kBadArg;
  // The copy read names the row written.
  if (read && BuildArgs(t, rec, true) != BuildArgs(t, read, true)) return kBadArg;
  DataPort& port = Port();
  long open = 0;
  long r = port.GetTransCount(t.selector, &open);
  if (r < 0) return r;
  // Inside the caller's transaction the caller ends it (and rolls back the
  // rest of its save on a refusal); otherwise the check and the write are
  // one transaction of their own.
  const bool own = open == 0;
  if (own && (r = port.BeginTrans(TransMask(t))) < 0) return r;
  r = Steps(t, rec, read);
  if (!own) return r < 0 ? r : 0;
  if (r < 0) {
    port.RollbackTrans(TransMask(t));
    return r;
  }
  if ((r = port.CommitTrans(TransMask(t))) < 0) {
    port.RollbackTrans(TransMask(t));
    return r;
  }
  return 0;
}

long HoldRec(const TableDef& t, const void* read) {
  if (!read || !Storable(t)) return kBadArg;
  long open = 0;
  if (long r = Port().GetTransCount(t.selector, &open); r < 0) return r;
  // Without the caller's transaction the lock would end with the check.
  if (open == 0) return kBadArg;
  return HoldRow(t, read, read);
}

}  // namespace dacr
