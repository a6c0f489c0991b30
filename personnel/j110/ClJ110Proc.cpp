// The history-item screen's data object.
#include "ClJ110Proc.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClJ110Access.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "win/afxwnd.h"

// Passes the screen's reads and writes on to one access object and adds the work around them. Init
// must succeed before any other call, because the methods use m_access without a test. The lists
// work in two steps: a Read method fetches a list and reports its size, then the matching Get
// method hands out single rows. A write that fails returns its code at once; after success
// Broadcast tells the main window which data changed.
ClJ110Proc::ClJ110Proc() = default;
ClJ110Proc::~ClJ110Proc() { delete m_access; }

long ClJ110Proc::Init() {
  // Dropping the old object first lets Init be called again without leaking it.
  delete m_access;
  m_access = new (std::nothrow) ClJ110Access();
  return m_access ? 0 : -10000;
}

// The masks stay in a member, so LastNotice can still return them afterwards. SendMessage returns
// after the main window has handled the notice; with no main window the masks are just stored.
void ClJ110Proc::Broadcast(int32_t second, int32_t third) {
  m_notice[0] = 0, m_notice[1] = second, m_notice[2] = third, m_notice[3] = 0;
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(m_notice), 0);
}

long ClJ110Proc::ReadItemInfo(long* count) { return m_access->ReadItemInfo(count); }
long ClJ110Proc::GetItemData(StSJIMINFO* rec, long row) { return m_access->GetItemData(rec, row); }
long ClJ110Proc::ReadImdtInfo(long* count, long item) {
  if (count) *count = 0;
  // Renumbering comes before the read so that the rows fetched carry the new order. If it fails,
  // count is already 0.
  if (long r = m_access->UpdateImdtOrderAll(item)) return r;
  return m_access->ReadImdtInfo(count, item);
}
long ClJ110Proc::GetImdtData(StIMDTINFO* rec, long row) { return m_access->GetImdtData(rec, row); }
long ClJ110Proc::ReadHistInfo(long* count) { return m_access->ReadHistInfo(count); }
long ClJ110Proc::GetHistData(StHISTINFO* rec, long row) { return m_access->GetHistData(rec, row); }
long ClJ110Proc::ReadHtdtInfo(long* count, long hist) { return m_access->ReadHtdtInfo(count, hist); }
long ClJ110Proc::GetHtdtData(StHTDTINFO* rec, long row) { return m_access->GetHtdtData(rec, row); }

// Both rows come from the list last read, so the caller has to read the details again before using
// row numbers after the swap.
long ClJ110Proc::MoveImdt(long a, long b) {
  StIMDTINFO ra{}, rb{};
  if (long r = m_access->GetImdtData(&ra, a)) return r;
  if (long r = m_access->GetImdtData(&rb, b)) return r;
  if (long r = m_access->SwapImdtOrder(&ra, &rb)) return r;
  Broadcast(0x400000, 0);
  return 0;
}

long ClJ110Proc::ExistImdtID(long item, long code) {
  long r = m_access->CountImdtID(item, code);
  if (r < 0) ClMsgMgr::Instance()->DispErrMsg(nullptr, r, 0, "");
  return r != 0 ? 1 : 0;
}
long ClJ110Proc::ExistHtdtID(long hist, long code) {
  long r = m_access->CountHtdtID(hist, code);
  if (r < 0) ClMsgMgr::Instance()->DispErrMsg(nullptr, r, 0, "");
  return r != 0 ? 1 : 0;
}

// Returns the count itself, so a positive result is success and callers must test for a negative
// one. If either count fails, both outputs stay 0.
long ClJ110Proc::GetUseCount(long item, long code, long* uses, long* ownerUses) {
  if (!uses || !ownerUses) return -10007;
  *uses = *ownerUses = 0;
  long r = 0;
  switch (item) {
    case 1001: r = m_access->GetCountEmployee(code); break;
    case 1002: r = m_access->GetCountReason(code); break;
    case 1003: r = m_access->GetCountEmployClass(code); break;
    case 1004: r = m_access->GetCountMarryClass(code); break;
    case 1005: r = m_access->GetCountNationalClass(code); break;
    case 1014:
      r = m_access->GetCountPost1(code);
      if (r >= 0) {
        long o = m_access->GetCountPost2(code);
        if (o < 0) return o;
        *ownerUses = o;
      }
      break;
    // The other lists have no usage count: a deletion asks nothing more
    // and promises nothing about the history rows that chose the code.
    default: break;
  }
  if (r < 0) return r;
  *uses = r;
  return r;
}

long ClJ110Proc::DeleteDetail(short kind, long id, long code, long uses, long ownerUses) {
  if (long r = m_access->DeleteDetail(kind, id, code, uses, ownerUses)) return r;
  // The masks depend on the counts: item 1014 with uses 3 and ownerUses 2 sends 0x2400001 and
  // 0x80000, with uses 0 and ownerUses 2 it sends 0x400001 and 0.
  if (kind == 1) Broadcast(0x1000000, 0);
  else if (id == 1014 && uses > 0) Broadcast(0x2400000 | (ownerUses > 0 ? 1 : 0), 0x80000);
  else if (id >= 1001 && id <= 1005 && uses > 0) Broadcast(0x2400000, 0);
  else Broadcast(0x400000 | (id == 1014 && ownerUses > 0 ? 1 : 0), 0);
  return 0;
}

long ClJ110Proc::SaveItem(short mode, const StSJIMINFO* rec) {
  if (long r = m_access->SaveItem(mode, rec)) return r;
  Broadcast(0x80000, 0);
  return 0;
}
long ClJ110Proc::SaveImdt(short mode, const StIMDTINFO* rec) {
  if (long r = m_access->SaveImdt(mode, rec)) return r;
  Broadcast(0x400000, 0);
  return 0;
}
long ClJ110Proc::SaveHist(short mode, const StHISTINFO* rec) {
  if (long r = m_access->SaveHist(mode, rec)) return r;
  Broadcast(0x800000, 0);
  return 0;
}
long ClJ110Proc::SaveHtdt(short mode, const StHTDTINFO* rec) {
  if (long r = m_access->SaveHtdt(mode, rec)) return r;
  Broadcast(0x1000000, 0);
  return 0;
}

long ClJ110Proc::GetNewSubID(short kind, long id, long* code) {
  if (!code) return -10007;
  long next = 0;
  if (long r = m_access->GetMaxSubID(kind, id, &next)) return r;
  const long top = kind == 1 ? 99 : id == 1014 ? 9999 : 999;
  // The proposed code is kept while it fits. For kind 1 a proposal of 100 exceeds 99, so the
  // search takes the lowest code from 1 whose count is 0.
  if (next > top)
    for (long c = 1; c <= top; ++c) {
      long e = kind == 1 ? m_access->CountHtdtID(id, c) : m_access->CountImdtID(id, c);
      if (e < 0) return e;  // a failed read takes no code as free
      if (e == 0) {
        next = c;
        break;
      }
    }
  *code = next;
  return 0;
}

// Rewrites the date text in place. The caller's buffer needs room for 64 bytes, the size of the
// work buffer. A date that can't be converted becomes empty text and still returns 0.
long ClJ110Proc::FormatDate(char* ymd) {
  if (!ymd) return -10007;
  long era = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&era)) {
    *ymd = 0;
    return r;
  }
  char out[64] = "";
  const int ok = era == 0 ? ConvWareki(out, ymd, 0) : ConvSeireki(out, ymd, 0);
  std::strcpy(ymd, ok ? out : "");
  return 0;
}
