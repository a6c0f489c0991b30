// The reader engine: its recordset objects, the holder of each open kind,
// the detail texts, and the whole-table reads of the management tables.
#include <cstdio>
#include <cstring>
#include <new>

#include "ClConvTblReader.h"
#include "ClDataAcr.h"
#include "ClMsgMgr.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "reader/Holders.h"
#include "win/errors.h"
#include "win/globalmem.h"

using convreader::FindKindDesc;
using convreader::HolderOps;
using convreader::HolderOpsOfSlot;
using convreader::KindDesc;

namespace {
// The maker in use until convhook::CreateRecordset is pointed elsewhere. On success the caller
// holds one reference, which it must release.
HRESULT ConvTblReaderMakeRecordset(IZAMRecordset** rs) {
  return CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER,
                          IZAMRecordset::iid, reinterpret_cast<void**>(rs));
}
}  // namespace

namespace convhook {
// CreateDatabases and ReadWhole both make their recordsets through this pointer, so replacing it
// changes the recordsets of the kinds and of the whole-table reads alike.
HRESULT (*CreateRecordset)(IZAMRecordset** rs) = ConvTblReaderMakeRecordset;
}  // namespace convhook

ClConvTblReader::ClConvTblReader() = default;

// Order matters: a query is closed through its holder, the holder is destroyed, then the
// dispatcher goes, and the recordsets come last because the holders point to them.
ClConvTblReader::~ClConvTblReader() {
  // Only a kind whose open failed can be left; its holder goes too.
  for (int slot = 0; slot < convreader::kReaderKinds; ++slot)
    if (m_holders[slot]) {
      // The table is indexed by slot here, so its rows must stand in slot order.
      const char* kind = convreader::KindDescTable[slot].KindName;
      // For a kind whose flag is not open this does nothing and returns 0. A failed close is
      // ignored, as the holder is destroyed either way.
      if (m_dispatcher) m_dispatcher->Close(m_holders[slot], kind);
      HolderOpsOfSlot(slot)->destroy(m_holders[slot]);
      m_holders[slot] = nullptr;
    }
  delete m_dispatcher;
  ReleaseDatabases();
}

// Must run before OpenKind, which gives -10007 without a dispatcher. A second call keeps the
// existing dispatcher and its open flags.
long ClConvTblReader::Init() {
  if (m_dispatcher) return 0;
  m_dispatcher = new (std::nothrow) ClConvKindDispatcher;
  return m_dispatcher ? 0 : -10000;
}

// Fills the first count places. After a failure the recordsets already made stay in place until
// ReleaseDatabases. No kind may be open over a place being refilled, since its holder keeps a
// plain pointer to the old recordset.
long ClConvTblReader::CreateDatabases(long count) {
  if (count < 0 || count > convreader::kReaderRecordsets) return -10007;
  for (long n = 0; n < count; ++n) {
    if (m_rs[n]) {  // never left unreleased
      m_rs[n]->Release();
      m_rs[n] = nullptr;
    }
    IZAMRecordset* rs = nullptr;
    HRESULT hr = convhook::CreateRecordset(&rs);
    if (FAILED(hr) || !rs) return -10100;
    m_rs[n] = rs;
  }
  return 0;
}

// Each place is taken by reference and cleared after its release, so a second call finds nothing
// to release.
void ClConvTblReader::ReleaseDatabases() {
  for (IZAMRecordset*& rs : m_rs)
    if (rs) {
      rs->Release();
      rs = nullptr;
    }
}

// Gives -1 for an unknown kind, which the callers treat as nothing to do rather than as an error.
int ClConvTblReader::SlotOf(const char* kind) const {
  const KindDesc* d = FindKindDesc(kind);
  return d ? d->Slot : -1;
}

// The recordset number counts from 1, so 1 means m_rs[0]. An unknown kind returns 0 and leaves
// *rowCount as it was, so a result of 0 alone does not prove that rows can be read.
int ClConvTblReader::OpenKind(IZAMDatabase* db, int recordset, int32_t* rowCount, const char* kind) {
  if (!kind) return -10007;
  if (!rowCount) {
    SetProgressMsg(kind, 0);
    return -10007;
  }
  const int slot = SlotOf(kind);
  if (slot < 0) return 0;
  if (!m_dispatcher || !db || recordset < 1 || recordset > convreader::kReaderRecordsets || !m_rs[recordset - 1]) {
    SetProgressMsg(kind, 0);
    return -10007;
  }
  const HolderOps* ops = HolderOpsOfSlot(slot);
  if (m_holders[slot]) {
    // A holder in its slot (open, or left by a failed open) is the
    // caller's until it closes the kind: a second open would lose it.
    SetProgressMsg(kind, 0);
    return -10008;
  }
  void* holder = ops->create(db, m_rs[recordset - 1]);
  if (!holder) {
    SetProgressMsg(kind, 0);
    return -10000;
  }
  // Stored before the open, so that a holder whose open fails is still found and destroyed by
  // CloseKind or the destructor.
  m_holders[slot] = holder;
  // A missing table also comes back as 0. The kind then has a holder but no open query, and a move
  // on it gives -10008.
  int r = m_dispatcher->Open(holder, rowCount, kind);
  if (r < 0) SetProgressMsg(kind, 0);
  return r;
}

int ClConvTblReader::MoveFirstKind(const char* kind) { return MoveKind(kind, true); }

int ClConvTblReader::MoveNextKind(const char* kind) { return MoveKind(kind, false); }

int ClConvTblReader::MoveKind(const char* kind, bool first) {
  if (!kind) return -10007;
  const int slot = SlotOf(kind);
  if (slot < 0) return 0;
  // No holder (never opened, or closed): -10007; a holder whose query is
  // not open: -10008.
  int r = -10007;
  if (m_dispatcher)
    r = first ? m_dispatcher->MoveFirst(m_holders[slot], kind) : m_dispatcher->MoveNext(m_holders[slot], kind);
  if (r < 0) SetProgressMsg(kind, 0);
  return r;
}

// The holder starts with its row, so the pointer can be read as the kind's record. It stays the
// reader's: the next move writes into the same bytes and CloseKind destroys them.
void* ClConvTblReader::GetKindRecord(const char* kind) {
  const int slot = SlotOf(kind);
  return slot < 0 ? nullptr : m_holders[slot];
}

int ClConvTblReader::CloseKind(const char* kind) {
  if (!kind) return -10007;
  const int slot = SlotOf(kind);
  if (slot < 0) return 0;
  // A kind never opened, or left by a failed open, gives 0 here, so its holder, if it has one, is
  // still destroyed below. A real close failure returns early and keeps the holder, so the close
  // can be tried again.
  int r = m_dispatcher ? m_dispatcher->Close(m_holders[slot], kind) : 0;
  if (r < 0) {
    SetProgressMsg(kind, 0);
    return r;
  }
  if (m_holders[slot]) HolderOpsOfSlot(slot)->destroy(m_holders[slot]);
  m_holders[slot] = nullptr;
  return 0;
}

// Phase 0 is reading, 1 processing and 2 writing; another phase sends an empty text. An unknown
// kind is shown with an empty label.
int ClConvTblReader::SetProgressMsg(const char* kind, int phase) {
  if (!kind) return -10007;
  char label[64] = {};
  if (const KindDesc* d = FindKindDesc(kind)) std::snprintf(label, sizeof label, "%s", d->Label);
  char text[256] = {};
  switch (phase) {
    case 0: std::snprintf(text, sizeof text, "%s:%sの読み込み", kind, label); break;
    case 1: std::snprintf(text, sizeof text, "%sのデータ加工", label); break;
    case 2: std::snprintf(text, sizeof text, "%sのデータ書き込み", label); break;
    default: break;
  }
  ClMsgMgr::Instance()->SetDtlMsg(text);
  return 0;
}

// On success the caller owns *block and must free it. On an error, or for a missing table, neither
// *block nor *count is written.
long ClConvTblReader::ReadWhole(IZAMDatabase* db, const void* opsv, HGLOBAL* block, int32_t* count) {
  const HolderOps* ops = static_cast<const HolderOps*>(opsv);
  IZAMRecordset* rs = nullptr;
  HRESULT hr = convhook::CreateRecordset(&rs);
  if (FAILED(hr) || !rs) {
    ClMsgMgr::Instance()->SetDtlMsg(FAILED(hr) ? hr : E_FAIL);
    return -10100;
  }
  void* holder = ops->create(db, rs);
  if (!holder) {
    rs->Release();
    return -10000;
  }
  // While mem is set the block belongs to this function, and while rows is set it is locked. Both
  // are cleared as soon as that ends, so the catch below neither unlocks nor frees twice.
  HGLOBAL mem = nullptr;
  unsigned char* rows = nullptr;
  long result = 0;
  try {
    ops->open(holder, m_sql, 4);
    const int32_t n = ops->rowCount(holder);
    // Three KKDKP rows of 45 bytes take 135 bytes. A count of 0 or less asks for 0 bytes, and the
    // loop then copies nothing.
    mem = GlobalAlloc(GHND, static_cast<SIZE_T>(n > 0 ? n : 0) * static_cast<SIZE_T>(ops->rowSize));
    if (!mem) {
      ops->close(holder);
      result = -10000;
    } else {
      rows = static_cast<unsigned char*>(GlobalLock(mem));
      bool shortRows = false;
      // The first moveNext after an open delivers the first row, so no moveFirst is needed.
      for (int32_t i = 0; i < n && !shortRows; ++i) {
        // Rows that end before their count: the block would hand out
        // zero rows as if read.
        shortRows = ops->moveNext(holder) == DB_S_ENDOFROWSET;
        if (!shortRows)
          std::memcpy(rows + static_cast<size_t>(i) * static_cast<size_t>(ops->rowSize), holder,
                      static_cast<size_t>(ops->rowSize));
      }
      ops->close(holder);
      GlobalUnlock(mem);
      rows = nullptr;
      if (shortRows) {
        GlobalFree(mem);
        mem = nullptr;
        ClMsgMgr::Instance()->SetDtlMsg("the rows ended before their count");
        result = -10100;
      } else {
        *count = n;
        *block = mem;
        mem = nullptr;
      }
    }
  } catch (const _com_error& e) {
    if (rows) GlobalUnlock(mem);
    if (mem) GlobalFree(mem);
    if (e.Error() == DB_E_NOTABLE) {
      result = 0;  // nothing stored, the count as the caller set it
    } else {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      result = -10100;
    }
  }
  // The holder goes before the recordset it points to, on the good and the failed paths alike.
  ops->destroy(holder);
  rs->Release();
  return result;
}

long ClConvTblReader::ReadMngKind(IZAMDatabase* db, const char* table, const char* kind, HGLOBAL* block,
                                  int32_t* count) {
  if (!db || !table || !kind || !block || !count) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "SELECT * FROM %s", table);
  // The two management layouts are tried first; they have no slot of their own.
  const HolderOps* ops = convreader::MngHolderOps(kind);
  if (ops && std::strcmp(kind, "KDBKA") == 0)
    std::strncat(m_sql, " ORDER BY KDBKT_CompanyID ASC", sizeof m_sql - std::strlen(m_sql) - 1);
  // Another kind reads in its own layout (the users of 11.01.00 on, say).
  if (!ops && convreader::FindKindDesc(kind)) ops = HolderOpsOfSlot(SlotOf(kind));
  // A kind known to neither table reads nothing and returns 0, with *block and *count untouched.
  if (!ops) return 0;
  return ReadWhole(db, ops, block, count);
}

namespace {
struct ConvTblReaderWhole {
  const char* sql;
  const char* kind;
};
// The position is the INDEX given to the macro below, so the order must match. KDBKP and KDBK1
// read the same table in two layouts, of 4 columns and of 9.
constexpr ConvTblReaderWhole kConvTblReaderWhole[] = {
    {"SELECT * FROM KKDKT", "KKDKP"},
    {"SELECT * FROM KDBKT ORDER BY KDBKT_CompanyId", "KDBKP"},
    {"SELECT * FROM KSIFT ORDER BY KSIFT_CompanyId", "KSIFP"},
    {"SELECT * FROM KDBKT ORDER BY KDBKT_CompanyId", "KDBK1"},
};
}  // namespace

#define WM_CONV_WHOLE_READ(NAME, INDEX)                                          \
  long ClConvTblReader::NAME(IZAMDatabase* db, HGLOBAL* block, int32_t* count) { \
    if (!db || !block || !count) return -10007;                                  \
    const ConvTblReaderWhole& w = kConvTblReaderWhole[INDEX];                    \
    std::snprintf(m_sql, sizeof m_sql, "%s", w.sql);                             \
    return ReadWhole(db, HolderOpsOfSlot(SlotOf(w.kind)), block, count);         \
  }
WM_CONV_WHOLE_READ(ReadKKDKT, 0)
WM_CONV_WHOLE_READ(ReadZamKDBKT, 1)
WM_CONV_WHOLE_READ(ReadKSIFT, 2)
WM_CONV_WHOLE_READ(ReadQelKDBKT, 3)
#undef WM_CONV_WHOLE_READ

long ClConvTblReader::ReadGroupItems(IZAMDatabase* db, HGLOBAL* block, int32_t* count) {
  ClDataAcr acr;
  if (!db || !block || !count) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "%s",
                "SELECT ITEMT.ITEMT_ItemId, ITEMT.ITEMT_ItemType, ITEMT.ITEMT_PayBonusType FROM ITEMT INNER JOIN "
                "GITMT ON ITEMT.ITEMT_ItemId = GITMT.GITMT_ItemId WHERE(ITEMT.ITEMT_SysFreeType = 2) AND "
                "(ITEMT.ITEMT_ItemKind = 0 OR ITEMT.ITEMT_ItemKind = 1) AND (GITMT.GITMT_GroupId = 1)");
  // The columns lie end to end without padding: the id in bytes 0 to 8, the two numbers at 9 and
  // 13, 17 bytes together.
  ZAMBINDINFO bind[3] = {{0, DBTYPE_STR, 9}, {9, DBTYPE_I4, 4}, {13, DBTYPE_I4, 4}};
  long rows = 0;
  long r = acr.CreateRecordset(1, m_sql, bind, 3, 24, &rows);
  if (r < 0) return r;
  *count = static_cast<int32_t>(rows);
  // With no rows the count is 0 and *block is left unset, so the caller must check the count
  // before using the block.
  if (rows <= 0) return 0;
  HGLOBAL mem = GlobalAlloc(GHND, static_cast<SIZE_T>(rows) * convreader::kGroupItemRowSize);
  if (!mem) return -10000;
  char* at = static_cast<char*>(GlobalLock(mem));
  for (long i = 0; i < rows; ++i) {
    r = acr.GetCacheData(convreader::kGroupItemRowSize, at + i * convreader::kGroupItemRowSize, i);
    // One unreadable row gives up the whole block, though *count is already set; the caller must
    // go by the result.
    if (r < 0) {
      GlobalUnlock(mem);
      GlobalFree(mem);
      return r;
    }
  }
  GlobalUnlock(mem);
  *block = mem;
  return 0;
}
