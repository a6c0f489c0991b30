// The ledger window's additions to the bonus processor.
#include "ClR025Proc.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "ClFixedTaxReductionMgr.h"
#include "ClTblAcr.h"
#include "StITEMJOININFO.h"
#include "TblRecords.h"
#include "win/globalmem.h"
#include "common/BonusTextFormats.h"
#include "win/mbcs.h"

namespace {

// Bytes of `src` that fit in `limit` without splitting a double-byte character.
size_t R025FitBytes(const char* src, size_t limit) {
  // A character that would cross the limit is left out whole: with limit 3 and two double-byte
  // characters, i reaches 2, 2 + 2 exceeds 3, and the result is 2. A lead byte directly before the
  // terminator counts as one byte, so the scan cannot step past the end.
  size_t i = 0;
  while (src[i] && i < limit) {
    const size_t step = _ismbblead(static_cast<unsigned char>(src[i])) && src[i + 1] ? 2 : 1;
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

// The size includes the terminator, so at most size - 1 bytes of text are copied. A null source
// gives an empty string.
void R025CopyCut(char* out, size_t size, const char* src) {
  if (!out || size == 0) return;
  const size_t n = src ? R025FitBytes(src, size - 1) : 0;
  if (n) std::memcpy(out, src, n);
  out[n] = 0;
}

int R025CompareGitmItemId(const char* a, const char* b) {
  // Byte-wise, as unsigned bytes: CP932 ids sort as the procedure sends them.
  return std::strncmp(a, b, 9);
}

}  // namespace

ClR025Proc::ClR025Proc() = default;

// The object owns the item tables, one global memory block for each kind, and frees those still
// held.
ClR025Proc::~ClR025Proc() {
  for (HGLOBAL& h : m_hGitm)
    if (h) {
      GlobalFree(h);
      h = nullptr;
    }
}

// The base data is loaded first, then the four item tables that SearchGitmInfo needs. The first
// nonzero result stops the loading and is returned.
long ClR025Proc::InitData() {
  if (long r = ClR020Proc::InitData()) return r;
  for (long kind = 1; kind <= 4; ++kind)
    if (long r = ReadGitmInfo(0, kind, 2, 0)) return r;
  return 0;
}

// Reloads the table of one kind, stored at index kind - 1. The old block is dropped before the
// read, so after a failure that kind is empty and SearchGitmInfo answers -10008 for it.
long ClR025Proc::ReadGitmInfo(long group, long kind, long third, long fourth) {
  if (group < 0 || kind < 1 || kind > 4 || third < 1 || third > 2 || fourth < 0 || fourth > 2) return -10007;
  HGLOBAL& h = m_hGitm[kind - 1];
  if (h) {
    GlobalFree(h);
    h = nullptr;
  }
  m_lGitmCount[kind - 1] = 0;
  const long r = ClTblAcr::Instance()->GetGitmtWithType(&h, &m_lGitmCount[kind - 1], group, kind, third, fourth);
  // A failed read may still have set the handle or count; both are cleared together so that no
  // later search uses a partial table.
  if (r < 0) {
    if (h) GlobalFree(h);
    h = nullptr;
    m_lGitmCount[kind - 1] = 0;
    return r;
  }
  return 0;
}

// The second character of the id selects the table: '3' gives kind 3, index 2. A one-character id
// yields the terminator there and is rejected by the range check. The binary search depends on the
// rows being in ascending byte order, and nothing here sorts them. A null row pointer is allowed
// when only the existence of the id matters.
long ClR025Proc::SearchGitmInfo(const char* itemId, StGITMINFO* row) const {
  if (!itemId || !itemId[0]) return -10007;
  const long kind = itemId[1] - '0';
  if (kind < 1 || kind > 4) return -10007;
  const HGLOBAL h = m_hGitm[kind - 1];
  const long count = m_lGitmCount[kind - 1];
  if (!h || count <= 0) return -10008;
  char key[9] = {};
  // The key keeps at most eight bytes plus the terminator, which matches the nine bytes compared.
  R025CopyCut(key, sizeof key, itemId);
  const auto* rows = static_cast<const StGITMINFO*>(GlobalLock(h));
  long lo = 0, hi = count - 1, found = -1;
  while (lo <= hi) {
    const long mid = lo + (hi - lo) / 2;
    const int c = R025CompareGitmItemId(key, rows[mid].ItemId);
    if (c == 0) {
      found = mid;
      break;
    }
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  if (found >= 0 && row) *row = rows[found];
  GlobalUnlock(h);
  return found >= 0 ? 0 : -10102;
}

long ClR025Proc::GetListMode() const { return const_cast<ClR025Proc*>(this)->GetCompInfoPtr()->StaffDispMode; }

// The new mode goes into a copy of the company record and is written from there. The record in
// memory changes only after the write returns 0, so a failed write leaves GetListMode reporting
// the old mode.
long ClR025Proc::SetListMode(long mode) {
  StCOMPINFO next = *GetCompInfoPtr();
  next.StaffDispMode = static_cast<int32_t>(mode);
  char now[32];
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(now, sizeof now, "%Y-%m-%d %H:%M:%S", &tm);
  const long r = m_r025Access.UpdateCompt(&next, now);
  if (r != 0) return r;
  GetCompInfoPtr()->StaffDispMode = next.StaffDispMode;
  return 0;
}

const char* ClR025Proc::GetCompanyName() const { return const_cast<ClR025Proc*>(this)->GetCompInfoPtr()->CompanyName; }

void ClR025Proc::GetMessage(bool second, char* out, size_t size) const {
  if (!out || size == 0) return;
  out[0] = 0;
  HGLOBAL h = GetBhedHandle();
  if (!h) return;
  const auto* b = static_cast<const StBHEDINFO*>(GlobalLock(h));
  // The stored field may be filled to its last byte with no terminator, so it is copied into a
  // zeroed buffer one byte longer before being treated as a string.
  char field[sizeof b->Message + 1] = {};
  std::memcpy(field, second ? b->Message2 : b->Message, sizeof b->Message);
  GlobalUnlock(h);
  R025CopyCut(out, size, field);
}

void ClR025Proc::SetMessage(bool second, const char* text) {
  HGLOBAL h = GetBhedHandle();
  if (!h) return;
  auto* b = static_cast<StBHEDINFO*>(GlobalLock(h));
  char* field = second ? b->Message2 : b->Message;
  // Clearing the whole field first keeps the tail of a longer old message from surviving behind a
  // shorter one. A null text therefore just empties the message.
  std::memset(field, 0, sizeof b->Message);
  R025CopyCut(field, kMessageBytes + 1, text);
  GlobalUnlock(h);
}

void ClR025Proc::GetKojinMessage1(char* out, size_t size) const { GetMessage(false, out, size); }
void ClR025Proc::GetKojinMessage2(char* out, size_t size) const { GetMessage(true, out, size); }
void ClR025Proc::SetKojinMessage1(const char* text) { SetMessage(false, text); }
void ClR025Proc::SetKojinMessage2(const char* text) { SetMessage(true, text); }

// Each total is copied into the currency value as it stands, without scaling. Callers pass null
// for totals they don't want.
void ClR025Proc::GetBhedTotals(CY* furikomi, CY* sonota, CY* taxable, CY* labour) const {
  const StBHEDINFO b = GetBhed();
  if (furikomi) furikomi->int64 = b.FurikomiTotalKin;
  if (sonota) sonota->int64 = b.SonotaKinTotal;
  if (taxable) taxable->int64 = b.TaxTaishou;
  if (labour) labour->int64 = b.RoudouhokenTaishouTotal;
}

void ClR025Proc::GetBasebonusKin(CY* out) const {
  if (!out) return;
  out->int64 = 0;
  if (HGLOBAL h = GetShedHandle()) {
    out->int64 = static_cast<const StSHEDINFO*>(GlobalLock(h))->BasebonusKin;
    GlobalUnlock(h);
  }
}

// The index counts from zero. The row is copied out so that the block can be unlocked before
// returning; on false the caller's row is untouched.
bool ClR025Proc::StaffRow(long n, StR020STAFFIDX* row) const {
  HGLOBAL h = GetStaffIdxHandle();
  if (!h || n < 0 || n >= GetStaffCount()) return false;
  *row = static_cast<const StR020STAFFIDX*>(GlobalLock(h))[n];
  GlobalUnlock(h);
  return true;
}

// Only the low byte is the status; -1 means there is no such row, which no masked value can equal.
long ClR025Proc::GetStatusCode(long n) const {
  StR020STAFFIDX r{};
  return StaffRow(n, &r) ? (r.ShugyoType & 0xFF) : -1;
}

const char* ClR025Proc::GetBasepayTypeText(long n) const {
  StR020STAFFIDX r{};
  if (!StaffRow(n, &r)) return "不明";
  switch (r.BasepayType & 0xFF) {
    case 1: return "月給";
    case 2: return "日給月給";
    case 4: return "日給";
    case 8: return "時給";
    default: return "不明";
  }
}

const char* ClR025Proc::GetZeihyoTypeText(long n) const {
  StR020STAFFIDX r{};
  if (!StaffRow(n, &r)) return "";
  switch (r.ZeihyoType & 0xFF) {
    case 1: return "甲欄";
    case 2: return "乙欄";
    default: return "";
  }
}

// An index out of range reaches the lookup as -1, not as a separate case here.
const char* ClR025Proc::GetStatusText(long n) const {
  return bonustext::ShugyoText(static_cast<int32_t>(GetStatusCode(n)));
}

// The text lives in a member buffer, so the next call on the same object overwrites it; copy it if
// it must last. The row number is not used.
const char* ClR025Proc::GetBasebonusText(long, CY amount) {
  char num[32] = {};
  m_conv.ConvCYtoStr(num, amount, 9, 0);
  std::snprintf(m_szBasebonus, sizeof m_szBasebonus, "賞与(\\%s)", num);
  return m_szBasebonus;
}

// Both outputs are emptied first, so a bad index leaves empty strings. The mark depends on the low
// byte alone: a ShugyoType of 272 masks to 16 and gets it, while 4 does not.
void ClR025Proc::GetRetireMark(long n, char* name, size_t nameSize, char* mark, size_t markSize) const {
  if (name && nameSize) name[0] = 0;
  if (mark && markSize) mark[0] = 0;
  StR020STAFFIDX r{};
  if (!StaffRow(n, &r)) return;
  char full[sizeof r.Name + 1] = {};
  std::memcpy(full, r.Name, sizeof r.Name);
  R025CopyCut(name, nameSize, full);
  const int code = r.ShugyoType & 0xFF;
  if (code == 8 || code == 16 || code == 64 || code == 128) R025CopyCut(mark, markSize, "(退職)");
}

// Searches the two blocks in turn, free = 0 before free = 1, and the first exact match wins. The
// output is zeroed beforehand, so an all-zero record is how a caller sees that nothing matched.
void ClR025Proc::FindItem(int kind, const char* itemId, StITEMJOININFO* out) const {
  if (!out) return;
  std::memset(out, 0, sizeof *out);
  if (!itemId) return;
  for (int free = 0; free < 2; ++free) {
    long count = 0;
    HGLOBAL h = GetItemBlock(kind, free, &count);
    if (!h || count <= 0) continue;
    const auto* rows = static_cast<const StITEMJOININFO*>(GlobalLock(h));
    bool hit = false;
    for (long i = 0; i < count && !hit; ++i) {
      // The id is copied with an added terminator because the stored field may use its full width.
      char id[sizeof rows[i].ItemID + 1] = {};
      std::memcpy(id, rows[i].ItemID, sizeof rows[i].ItemID);
      if (std::strcmp(id, itemId) == 0) {
        *out = rows[i];
        hit = true;
      }
    }
    GlobalUnlock(h);
    if (hit) return;
  }
}

const char* ClR025Proc::GetKintaiSysFreeText(const StITEMJOININFO& r) {
  return r.SysFreeType == 1 ? "システム" : r.SysFreeType == 2 ? "自由" : "";
}

// Kinds 5 and 6 return fixed text. Others are built in a member buffer that the next such call
// overwrites: ItemKind 4 with DayKind 2 gives "日数(欠勤日数)".
const char* ClR025Proc::GetKintaiKindText(const StITEMJOININFO& r) {
  if (r.ItemKind == 5) return "回数";
  if (r.ItemKind == 6) return "時間";
  const char* day = r.DayKind == 1 ? "出勤日数" : r.DayKind == 2 ? "欠勤日数" : r.DayKind == 3 ? "その他" : "";
  std::snprintf(m_szKintaiKind, sizeof m_szKintaiKind, "%s(%s)", r.ItemKind == 4 ? "日数" : "", day);
  return m_szKintaiKind;
}

const char* ClR025Proc::GetShikyuKindText(const StITEMJOININFO& r) {
  return r.ItemKind == 1 ? "定額" : r.ItemKind == 2 ? "計算式" : r.ItemKind == 3 ? "集計" : "";
}

// Any value other than 1 counts as not taxed; the yes/no texts below follow the same rule.
const char* ClR025Proc::GetShikyuTaxationText(const StITEMJOININFO& r) { return r.TaxationYN == 1 ? "課税" : "非税"; }

const char* ClR025Proc::GetShikyuHyojunText(const StITEMJOININFO& r) {
  return r.TokubetsuHokenTaishouYN == 1 ? "標準賞与(対象)" : "標準賞与(対象外)";
}

const char* ClR025Proc::GetShikyuRohoText(const StITEMJOININFO& r) { return r.RohoYN == 1 ? "労保(対象)" : "労保(対象外)"; }

const char* ClR025Proc::GetShikyuGenbutsuText(const StITEMJOININFO& r) {
  return r.GenbutsuYN == 1 ? "現物(対象)" : "現物(対象外)";
}

const char* ClR025Proc::GetKojoShahoShokiboText(const StITEMJOININFO& r) {
  return r.ShahoShokiboYN == 1 ? "小規模企業共済等掛金(対象)" : "小規模企業共済等掛金(対象外)";
}

// With no current employee the manager is not asked and the answer is 1. The calculation type is
// set before the query because the manager is a shared instance.
long ClR025Proc::CheckReduction() {
  ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
  mgr->SetCalcInfo(1);
  return GetShainID() > 0 ? mgr->CheckWithinPeriod(GetShainID(), 0) : 1;
}

// Stores the amount only when it lies between zero and the remaining reduction, both included:
// with 500 remaining, 500 is stored and 501 is not. An amount outside that range leaves the stored
// one unchanged and still returns 0, so the result alone does not tell whether it was taken.
long ClR025Proc::TakeBonusTaxReductionKin(CY amount) {
  if (!GetShedHandle()) return -17100;
  ClFixedTaxReductionMgr* mgr = ClFixedTaxReductionMgr::Instance();
  mgr->SetCalcInfo(1);
  CY remain{};
  if (long r = mgr->GetRemainAmountOfReduction(GetShainID(), &remain); r < 0) return r;
  if (amount.int64 >= 0 && amount.int64 <= remain.int64) SetBonusTaxReductionKin(amount);
  return 0;
}
