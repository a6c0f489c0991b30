// The history-item screen's statements. Texts have their quotes doubled;
// each save runs in a transaction of its own, a deletion with its uses'
// clearing and the post history in one, all on connection 16.
#include "ClJ110Access.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "TblDef.h"
#include "TblRecords.h"
#include "db/zamdb.h"
#include "procs/J110Procs.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "wlib/conv.h"

namespace {

constexpr unsigned short kJ110AccessConn = 16;

struct J110Quoted {
  explicit J110Quoted(const char* s) {
    CConv c;
    c.SingleQuartForm(text, s ? s : "");
  }
  char text[256];
};

// "%Y%m%d" of an OLE date; the unset date gives 18991230.
struct Ymd {
  explicit Ymd(double d) {
    wp::DateParts p{};
    if (!wp::DateToParts(d, &p)) wp::DateToParts(0.0, &p);
    std::snprintf(text, sizeof text, "%04d%02d%02d", p.year, p.month, p.day);
  }
  char text[16];
};

template <class T>
const ZAMBINDINFO* Bind() {
  return dacr::TableOf<T>().bind;
}
template <class T>
unsigned long Columns() {
  return dacr::TableOf<T>().columnCount;
}

long Rollback(long rc) {
  ClDataAcr::RollbackTrans(kJ110AccessConn);
  return rc;
}

}  // namespace

ClJ110Access::ClJ110Access() {
  J110RegisterProcedures();
  std::memset(m_sql, 0, sizeof m_sql);
}

ClJ110Access::~ClJ110Access() {
  for (ClDataAcr*& s : m_slot) {
    delete s;
    s = nullptr;
  }
}

long ClJ110Access::Read(ClDataAcr** slot, const char* text, const void* bind, unsigned long columns, long* count) {
  if (!count) return -10007;
  *count = 0;
  delete *slot;
  *slot = new (std::nothrow) ClDataAcr(2, 10);
  if (!*slot) return -10000;
  long n = 0;
  long r = (*slot)->CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(static_cast<const ZAMBINDINFO*>(bind)), columns,
                                    static_cast<long>(8 * columns), &n);
  if (r < 0) return r;
  *count = n;
  return 0;
}

long ClJ110Access::Row(ClDataAcr* slot, long size, void* rec, long row) {
  if (!rec) return -10007;
  if (!slot) return -10008;
  long r = slot->GetCacheData(size, static_cast<char*>(rec), row);
  return r < 0 ? r : 0;
}

long ClJ110Access::ReadItemInfo(long* count) {
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_ItemInfo}");
  return Read(&m_slot[0], m_sql, Bind<StSJIMINFO>(), Columns<StSJIMINFO>(), count);
}
long ClJ110Access::ReadImdtInfo(long* count, long item) {
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_ImdtInfo(%d)}", static_cast<int>(item));
  return Read(&m_slot[1], m_sql, Bind<StIMDTINFO>(), Columns<StIMDTINFO>(), count);
}
long ClJ110Access::ReadHistInfo(long* count) {
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_HistInfo}");
  return Read(&m_slot[2], m_sql, Bind<StHISTINFO>(), Columns<StHISTINFO>(), count);
}
long ClJ110Access::ReadHtdtInfo(long* count, long hist) {
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_HtdtInfo(%d)}", static_cast<int>(hist));
  return Read(&m_slot[3], m_sql, Bind<StHTDTINFO>(), Columns<StHTDTINFO>(), count);
}
long ClJ110Access::GetItemData(StSJIMINFO* rec, long row) { return Row(m_slot[0], sizeof(StSJIMINFO), rec, row); }
long ClJ110Access::GetImdtData(StIMDTINFO* rec, long row) { return Row(m_slot[1], sizeof(StIMDTINFO), rec, row); }
long ClJ110Access::GetHistData(StHISTINFO* rec, long row) { return Row(m_slot[2], sizeof(StHISTINFO), rec, row); }
long ClJ110Access::GetHtdtData(StHTDTINFO* rec, long row) { return Row(m_slot[3], sizeof(StHTDTINFO), rec, row); }

long ClJ110Access::Write(const char* text) {
  ClDataAcr acr;
  long r = acr.CallSQLWrite(1, text, 0);
  return r < 0 ? r : 0;
}

long ClJ110Access::Save(const char* text) {
  if (long r = ClDataAcr::BeginTrans(kJ110AccessConn); r < 0) return r;
  if (long r = Write(text); r < 0) return Rollback(r);
  if (long r = ClDataAcr::CommitTrans(kJ110AccessConn); r < 0) return Rollback(r);
  return 0;
}

long ClJ110Access::SaveItem(short mode, const StSJIMINFO* rec) {
  if (!rec || (mode != 0 && mode != 1)) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_%sItem(%d, '%s', %d)}", mode ? "Insert" : "Update",
                rec->ItemID, J110Quoted(rec->ItemName).text, rec->ItemSetting);
  return Save(m_sql);
}

long ClJ110Access::SaveImdt(short mode, const StIMDTINFO* r) {
  if (!r || (mode != 0 && mode != 1)) return -10007;
  std::snprintf(m_sql, sizeof m_sql,
                "{call kqel_sp_J110_%sImdt(%d, %d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d, %d, %lld, '%s', "
                "'%s')}",
                mode ? "Insert" : "Update", r->ItemID, r->SubID, r->DispOrder, J110Quoted(r->DetailName).text,
                J110Quoted(r->DetailText1).text, J110Quoted(r->DetailText2).text, J110Quoted(r->DetailText3).text,
                J110Quoted(r->DetailText4).text, Ymd(r->DetailDate1).text, Ymd(r->DetailDate2).text, r->DetailValue1,
                r->DetailValue2, static_cast<long long>(r->DetailAmount / 10000), J110Quoted(r->DetailText5).text,
                J110Quoted(r->DetailText6).text);
  return Save(m_sql);
}

long ClJ110Access::SaveHist(short mode, const StHISTINFO* r) {
  if (!r || (mode != 0 && mode != 1)) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_%sHist(%d, %d, '%s', '%s', %d, %d)}",
                mode ? "Insert" : "Update", r->HistoryID, r->DispOrder, J110Quoted(r->HistoryName).text,
                J110Quoted(r->HistoryNote).text, r->HideFlag, r->HistorySetting);
  return Save(m_sql);
}

long ClJ110Access::SaveHtdt(short mode, const StHTDTINFO* r) {
  if (!r || (mode != 0 && mode != 1)) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_%sHtdt(%d, %d, %d, '%s', '%s', '%s', %d, %d, %d, %d, %d)}",
                mode ? "Insert" : "Update", r->HistoryID, r->SubID, r->DiscreteNo, J110Quoted(r->FieldText1).text,
                J110Quoted(r->Name).text, J110Quoted(r->FieldText2).text, r->FieldValue1, r->FieldValue2, r->FieldValue3,
                r->FieldValue4, r->ChoiceItemID);
  return Save(m_sql);
}

long ClJ110Access::SwapImdtOrder(const StIMDTINFO* a, const StIMDTINFO* b) {
  if (!a || !b) return -10007;
  if (long r = ClDataAcr::BeginTrans(kJ110AccessConn); r < 0) return r;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_UpdateImdtOrder(%d, %d, %d)}", a->ItemID, a->SubID,
                b->DispOrder);
  if (long r = Write(m_sql); r < 0) return Rollback(r);
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_UpdateImdtOrder(%d, %d, %d)}", b->ItemID, b->SubID,
                a->DispOrder);
  if (long r = Write(m_sql); r < 0) return Rollback(r);
  if (long r = ClDataAcr::CommitTrans(kJ110AccessConn); r < 0) return Rollback(r);
  return 0;
}

long ClJ110Access::CountExisting(const char* text, const void* bind, unsigned long columns) {
  ClDataAcr acr;
  long n = 0;
  long r = acr.CreateRecordset(1, text, const_cast<ZAMBINDINFO*>(static_cast<const ZAMBINDINFO*>(bind)), columns,
                               static_cast<long>(8 * columns), &n);
  if (r < 0) return r;
  return n > 0 ? 1 : 0;
}

long ClJ110Access::CountImdtID(long item, long sub) {
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_CountImdtID(%d, %d)}", static_cast<int>(item),
                static_cast<int>(sub));
  return CountExisting(m_sql, Bind<StIMDTINFO>(), Columns<StIMDTINFO>());
}
long ClJ110Access::CountHtdtID(long hist, long sub) {
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_CountHtdtID(%d, %d)}", static_cast<int>(hist),
                static_cast<int>(sub));
  return CountExisting(m_sql, Bind<StHTDTINFO>(), Columns<StHTDTINFO>());
}

long ClJ110Access::ExecCount(const char* text) {
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, text, bind, 1, 8, &n); r < 0) return r;
  int32_t v = 0;
  if (n > 0)
    if (long r = acr.GetCacheData(4, reinterpret_cast<char*>(&v), 0); r < 0) return r;
  return v;
}

long ClJ110Access::GetMaxSubID(short kind, long id, long* next) {
  if (!next || (kind != 0 && kind != 1)) return -10007;
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_Get%sMaxSubID(%d)}", kind == 0 ? "Imdt" : "Htdt",
                static_cast<int>(id));
  long v = ExecCount(m_sql);
  if (v < 0) return v;
  *next = v + 1;
  return 0;
}

long ClJ110Access::UpdateImdtOrderAll(long item) {
  std::snprintf(m_sql, sizeof m_sql, "{call kqel_sp_J110_UpdateImdtOrderAll(%ld)}", item);
  return Save(m_sql);
}

#define J110_COUNT(Name)                                                      \
  long ClJ110Access::GetCount##Name(long code) {                              \
    std::snprintf(m_sql, sizeof m_sql, "exec %s %d", "kwen_sp_J110_GetCount" #Name, static_cast<int>(code)); \
    return ExecCount(m_sql);                                                  \
  }
J110_COUNT(Employee)
J110_COUNT(Reason)
J110_COUNT(EmployClass)
J110_COUNT(MarryClass)
J110_COUNT(NationalClass)
J110_COUNT(Post1)
J110_COUNT(Post2)
#undef J110_COUNT

long ClJ110Access::ReadIntRows(const char* text, short columns, HGLOBAL* block, long* count) {
  if (!block || !count || columns < 0 || columns > 4) return -10007;
  *block = nullptr;
  *count = 0;
  ZAMBINDINFO bind[4] = {{0, DBTYPE_I4, 4}, {4, DBTYPE_I4, 4}, {8, DBTYPE_I4, 4}, {12, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(1, text, bind, static_cast<unsigned long>(columns), 8L * columns, &n); r < 0)
    return r;
  if (n < 1) return 0;
  const SIZE_T row = static_cast<SIZE_T>(columns) * 4;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(n) * row);
  if (!h) return -10000;
  auto* p = static_cast<char*>(GlobalLock(h));
  long r = 0;
  for (long i = 0; i < n && r >= 0; ++i) r = acr.GetCacheData(static_cast<long>(row), p + i * row, i);
  GlobalUnlock(h);
  if (r < 0) {
    GlobalFree(h);
    return r;
  }
  *block = h;
  *count = n;
  return 0;
}

long ClJ110Access::GetSsimtMaxOrder(long code, HGLOBAL* block, long* count) {
  std::snprintf(m_sql, sizeof m_sql, "exec %s %d,%d", "kwen_sp_I070_GetSsimtMaxOrder", 1045, static_cast<int>(code));
  return ReadIntRows(m_sql, 1, block, count);
}
long ClJ110Access::ListShainToClear(long code, HGLOBAL* block, long* count) {
  std::snprintf(m_sql, sizeof m_sql, "exec %s %d", "kwen_sp_I070_ListShainToClear", static_cast<int>(code));
  return ReadIntRows(m_sql, 2, block, count);
}

long ClJ110Access::DeleteDetail(short kind, long id, long code, long uses, long ownerUses) {
  char del[128];
  if (kind == 0) std::snprintf(del, sizeof del, "{call kqel_sp_J110_DeleteIMDT(%d, %d)}", (int)id, (int)code);
  else if (kind == 1) std::snprintf(del, sizeof del, "{call kqel_sp_J110_DeleteHTDT(%d, %d)}", (int)id, (int)code);
  else return -10007;
  if (long r = ClDataAcr::BeginTrans(kJ110AccessConn); r < 0) return r;
  // The holders of a deleted post get a history row recording the change.
  if (kind == 0 && id == 1014 && uses > 0) {
    HGLOBAL h = nullptr;
    long n = 0;
    if (long r = GetSsimtMaxOrder(code, &h, &n); r < 0) return Rollback(r);
    long top = 0;
    if (h) {
      top = *static_cast<const int32_t*>(GlobalLock(h));
      GlobalUnlock(h);
      GlobalFree(h);
    }
    if (top >= 999) return Rollback(-10674);
    if (long r = ListShainToClear(code, &h, &n); r < 0) return Rollback(r);
    long rc = 0;
    if (h) {
      const auto* rows = static_cast<const int32_t*>(GlobalLock(h));
      StSHEDINFO before{}, after{};
      before.Status = static_cast<int32_t>(code);
      StSSIMINFO hist{};
      hist.HistoryID = 1045;
      hist.SubID = 40;
      hist.DiscreteNo = 1045040;
      ClTblAcr* t = ClTblAcr::Instance();
      for (long i = 0; i < n && rc >= 0; ++i) {
        before.ShainID = after.ShainID = rows[2 * i];
        before.BumonID = after.BumonID = rows[2 * i + 1];
        hist.ShainID = rows[2 * i];
        if ((rc = ClGyomuMgr::Instance()->UpdateHistory(&before, &after)) < 0) break;
        const long order = t->GetHistoryMaxOrder(hist.ShainID, 1045);
        if (order < 0) {
          rc = order;
          break;
        }
        if (order > 0) {
          hist.DispOrder = static_cast<int32_t>(order);
          StSSIMINFO row = hist;
          long found = t->SearchSsimInfo(&row);
          if (found < 0) rc = found;
          else if (found > 0) {
            std::snprintf(row.TextValue1, sizeof row.TextValue1, "%s", "役職削除による履歴");
            rc = t->UpdateHistory(&row, 0);
          }
        }
      }
      GlobalUnlock(h);
      GlobalFree(h);
    }
    if (rc < 0) return Rollback(rc);
  }
  if (long r = Write(del); r < 0) return Rollback(r);
  if (kind == 0) {
    const char* clear = nullptr;
    switch (id) {
      case 1001: clear = "kwen_sp_J110_ClearEmployee"; break;
      case 1002: clear = "kwen_sp_J110_ClearReason"; break;
      case 1003: clear = "kwen_sp_J110_ClearEmployClass"; break;
      case 1004: clear = "kwen_sp_J110_ClearMarryClass"; break;
      case 1005: clear = "kwen_sp_J110_ClearNationalClass"; break;
      case 1014: clear = "kwen_sp_J110_ClearPost1"; break;
      default: break;
    }
    if (clear && uses > 0) {
      std::snprintf(m_sql, sizeof m_sql, "exec %s %d", clear, static_cast<int>(code));
      if (long r = Write(m_sql); r < 0) return Rollback(r);
    }
    if (id == 1014 && ownerUses > 0) {
      std::snprintf(m_sql, sizeof m_sql, "exec %s %d", "kwen_sp_J110_ClearPost2", static_cast<int>(code));
      if (long r = Write(m_sql); r < 0) return Rollback(r);
    }
  }
  if (long r = ClDataAcr::CommitTrans(kJ110AccessConn); r < 0) return Rollback(r);
  return 0;
}
