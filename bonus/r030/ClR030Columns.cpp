// The list form's column model (see ClR030Proc.h): the column families in
// grid order, the value cells of an employee record and their conversions
// to and from the record's header, item and attendance rows, and the group
// item settings.
#include <cstdio>
#include <cstring>

#include "../common/BonusRules.h"
#include "ClR030Proc.h"
#include "ClTblAcr.h"
#include "StITEMJOININFO.h"
#include "win/globalmem.h"
#include "wlib/converttime.h"

namespace {

constexpr int64_t kYen = 10000;

// One family of columns: item group (1 attendance, 2 payment, 3 deduction,
// 0 totals), what (0 system, 1 free, 2 lock-free, 3 total, 4 summary), kind.
struct R030Family {
  int group, what, kind;
};
const R030Family kR030Families[ClR030Proc::kFamilies] = {
    {1, 0, 4}, {1, 1, 4}, {1, 2, 4}, {1, 0, 5}, {1, 1, 5}, {1, 2, 5}, {1, 0, 6}, {1, 1, 6}, {1, 2, 6}, {2, 0, 1},
    {2, 1, 1}, {2, 2, 1}, {2, 0, 2}, {2, 1, 2}, {2, 2, 2}, {2, 0, 3}, {2, 1, 3}, {2, 2, 3}, {2, 3, 0}, {3, 0, 0},
    {3, 1, 1}, {3, 2, 1}, {3, 1, 2}, {3, 2, 2}, {3, 1, 3}, {3, 2, 3}, {3, 3, 0}, {0, 4, 0}};

const char* const kR030DedSys[9] = {"23001", "230011", "230012", "230013", "23002", "23003", "23004", "23005", "23006"};

struct R030Summary {
  const char* code;
  const char* title;
};
const R030Summary kR030Summary[16] = {
    {"-00301", "前回端数　　"}, {"-00302", "今回端数　　"}, {"-00303", "年末調整額　"}, {"-00304", "差引支給額　"},
    {"-00305", "実支給額　　"}, {"-00306", "振込金額１　"}, {"-00307", "振込金額２　"}, {"-00308", "振込金額３　"},
    {"-00309", "現金支給額　"}, {"-00310", "現物支給額　"}, {"-00311", "扶養等の数　"}, {"-00312", "課税対象額　"},
    {"-00313", "労保対象額　"}, {"-00314", "課税支給累計"}, {"-00315", "社保控除累計"}, {"-00316", "所得税累計　"}};

struct R030Template {
  const char* code;
  int64_t min;
  uint8_t edit, calc;
};
// The system cells: 22001 from 0, the deductions from -99,999,999.9 yen.
const R030Template kR030Templates[10] = {
    {"22001", 0, 15, 0},          {"23001", -999999999000, 15, 6}, {"230011", -999999999000, 15, 6},
    {"230012", -999999999000, 15, 6}, {"230013", -999999999000, 15, 6}, {"23002", -999999999000, 15, 12},
    {"23003", -999999999000, 15, 7}, {"23004", -999999999000, 15, 8}, {"23005", -999999999000, 0, 2},
    {"23006", -999999999000, 0, 3}};

bool R030Breakdown(const char* code) {
  return std::strcmp(code, "230011") == 0 || std::strcmp(code, "230012") == 0 || std::strcmp(code, "230013") == 0;
}

bool R030Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

void R030Code(char* dst, const char* src) {
  std::memset(dst, 0, 9);
  std::snprintf(dst, 9, "%s", src ? src : "");
}

template <class T>
T* R030ColLock(HGLOBAL h) {
  return h ? static_cast<T*>(GlobalLock(h)) : nullptr;
}
void R030ColUnlock(HGLOBAL h) {
  if (h) GlobalUnlock(h);
}

}  // namespace

long ClR030Proc::FindColumn(const char* code) const {
  if (!code || !code[0] || !m_pColumns) return -1;
  for (long i = 0; i < m_lColumnCount; ++i)
    if (std::strncmp(m_pColumns[i].Code, code, 9) == 0) return i;
  return -1;
}

long ClR030Proc::GetFamilyCount(int family) const {
  if (family < 0 || family >= kFamilies) return 0;
  const R030Family& f = kR030Families[family];
  if (f.what == 3) return 1;
  if (f.what == 4) return 16;
  if (f.what == 0) return f.group == 2 ? (f.kind == 1 ? 1 : 0) : f.group == 3 ? 9 : 0;
  long n = 0;
  if (f.what == 1) {
    HGLOBAL h = f.group == 1 ? m_hKintaiFree : f.group == 2 ? m_hShikyuFree : m_hKoujyoFree;
    long count = f.group == 1 ? m_lKintaiFreeCount : f.group == 2 ? m_lShikyuFreeCount : m_lKoujyoFreeCount;
    const auto* d = R030ColLock<StITEMJOININFO>(h);
    for (long i = 0; d && i < count; ++i) n += d[i].ItemKind == f.kind;
    R030ColUnlock(h);
  } else {
    const auto* d = R030ColLock<StR030LOCKFREE>(m_hLockFree[f.group - 1]);
    for (long i = 0; d && i < m_lLockFree[f.group - 1]; ++i) n += d[i].ItemKind == f.kind;
    R030ColUnlock(m_hLockFree[f.group - 1]);
  }
  return n;
}

void ClR030Proc::GetFamilyColumn(int family, long n, char* title, StR030COLUMN* desc) const {
  if (family < 0 || family >= kFamilies || !desc) return;
  const R030Family& f = kR030Families[family];
  char name[31] = {};
  auto sysRow = [&](HGLOBAL h, long count, const char* code, int32_t fallback) {
    desc->Kind = fallback;
    const auto* d = R030ColLock<StITEMJOININFO>(h);
    for (long i = 0; d && i < count; ++i)
      if (std::strncmp(d[i].ItemID, code, 9) == 0) {
        desc->Kind = d[i].ItemKind;
        std::snprintf(name, sizeof name, "%s", d[i].ItemName);
        break;
      }
    R030ColUnlock(h);
  };
  if (f.what == 3) {
    desc->Kind = 0;
    R030Code(desc->Code, f.group == 2 ? "-00101" : "-00201");
    std::snprintf(name, sizeof name, "%s", f.group == 2 ? "支給合計　　" : "控除合計　　");
    TrimColumnTitle(name);
  } else if (f.what == 4) {
    desc->Kind = 0;
    R030Code(desc->Code, kR030Summary[n].code);
    std::snprintf(name, sizeof name, "%s", kR030Summary[n].title);
    TrimColumnTitle(name);
  } else if (f.what == 0 && f.group == 2) {
    R030Code(desc->Code, "22001");
    sysRow(m_hShikyuSys, m_lShikyuSysCount, "22001", 1);
  } else if (f.what == 0) {
    const char* code = kR030DedSys[n];
    R030Code(desc->Code, code);
    if (n >= 1 && n <= 3) {
      const char* const breakdown[] = {"基本保険料", "特定保険料", "調整保険料"};
      desc->Kind = 2;
      std::snprintf(name, sizeof name, "%s", breakdown[n - 1]);
    } else {
      sysRow(m_hKoujyoSys, m_lKoujyoSysCount, code, 1);
    }
  } else if (f.what == 1) {
    HGLOBAL h = f.group == 1 ? m_hKintaiFree : f.group == 2 ? m_hShikyuFree : m_hKoujyoFree;
    long count = f.group == 1 ? m_lKintaiFreeCount : f.group == 2 ? m_lShikyuFreeCount : m_lKoujyoFreeCount;
    const auto* d = R030ColLock<StITEMJOININFO>(h);
    for (long i = 0, k = 0; d && i < count; ++i) {
      if (d[i].ItemKind != f.kind || k++ != n) continue;
      desc->Kind = d[i].ItemKind;
      R030Code(desc->Code, d[i].ItemID);
      std::snprintf(name, sizeof name, "%s", d[i].ItemName);
      break;
    }
    R030ColUnlock(h);
  } else {
    const auto* d = R030ColLock<StR030LOCKFREE>(m_hLockFree[f.group - 1]);
    for (long i = 0, k = 0; d && i < m_lLockFree[f.group - 1]; ++i) {
      if (d[i].ItemKind != f.kind || k++ != n) continue;
      desc->Kind = d[i].ItemKind;
      R030Code(desc->Code, d[i].ItemID);
      std::snprintf(name, sizeof name, "%s", d[i].ItemName);
      desc->LockFree = f.group;
      desc->Holders = d[i].Holders;
      break;
    }
    R030ColUnlock(m_hLockFree[f.group - 1]);
  }
  if (title) std::memcpy(title, name, sizeof name);
}

long ClR030Proc::BuildColumns() {
  if (!m_pColumns) return -10000;
  std::memset(m_szColumnNames, 0, sizeof m_szColumnNames);
  std::memset(m_pColumns, 0, kColumns * sizeof(StR030COLUMN));
  long k = 0;
  for (int f = 0; f < kFamilies; ++f)
    for (long n = 0, count = GetFamilyCount(f); n < count; ++n) {
      // The grid's three leading columns take room too.
      if (k + 3 >= kColumns) return -17202;
      GetFamilyColumn(f, n, m_szColumnNames[k], &m_pColumns[k]);
      ++k;
    }
  SetColumnCount(k);
  return k;
}

void ClR030Proc::TrimColumnTitle(char* title) {
  if (!title) return;
  size_t end = 0;  // just past the last character that is no blank
  for (size_t i = 0; title[i];) {
    const auto c = static_cast<unsigned char>(title[i]);
    if (R030Lead(c) && title[i + 1]) {
      if (!(c == 0x81 && static_cast<unsigned char>(title[i + 1]) == 0x40)) end = i + 2;
      i += 2;
    } else {
      if (c != ' ') end = i + 1;
      ++i;
    }
  }
  title[end] = 0;
}

long ClR030Proc::ReadGitmtWithType(long groupID, long type, long b, long c) {
  if (groupID < 0 || type < 1 || type > 4 || b < 1 || b > 2 || c < 0 || c > 2) return -10007;
  FreeBlock(m_hGitm[type - 1]);
  m_lGitm[type - 1] = 0;
  return ClTblAcr::Instance()->GetGitmtWithType(&m_hGitm[type - 1], &m_lGitm[type - 1], groupID, type, b, c);
}

long ClR030Proc::FindGitmItem(const char* code, StGITMINFO* out) const {
  if (!code || !out || code[0] == 0 || code[1] < '1' || code[1] > '4') return -10007;
  const int t = code[1] - '1';
  if (!m_hGitm[t] || m_lGitm[t] <= 0) return -10008;
  const auto* rows = static_cast<const StGITMINFO*>(GlobalLock(m_hGitm[t]));
  long lo = 0, hi = m_lGitm[t] - 1, found = -1;
  while (lo <= hi && found < 0) {
    long mid = (lo + hi) / 2;
    int cmp = std::strncmp(rows[mid].ItemId, code, 9);
    if (cmp == 0) found = mid;
    else if (cmp < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  if (found >= 0) *out = rows[found];
  GlobalUnlock(m_hGitm[t]);
  return found >= 0 ? 0 : -10102;
}

// ---- cells of a record

void ClR030Proc::EditMaskRule(const StR030SHAINREC& rec, long kind, StR030CELL& cell) const {
  if (rec.Lock == 1) cell.EditMask = 0;
  else if (rec.Mode != 0) cell.EditMask = 15;
  if (kind == 3) cell.EditMask = 0;
}

void ClR030Proc::ResetCells(StR030SHAINREC& rec) {
  for (long c = 0; rec.Cells && c < rec.CellCount; ++c) {
    StR030CELL& cell = rec.Cells[c];
    cell.State = 0;
    cell.Min.int64 = cell.Max.int64 = 0;
    cell.Decimals = 0;
    cell.ShowMask = cell.EditMask = cell.CalcKind = cell.TimeForm = 0;
  }
}

void ClR030Proc::SetKintaiItems(StR030SHAINREC& rec) {
  const auto* rows = R030ColLock<StBKININFO>(rec.Bkin);
  for (int kind = 4; kind <= 6; ++kind)
    for (long i = 0; rows && i < rec.BkinCount; ++i) {
      if (rows[i].ItemKind != kind) continue;
      long col = FindColumn(rows[i].KintaiId);
      if (col < 0 || col >= rec.CellCount) continue;  // keeps its stored value
      StR030CELL& cell = rec.Cells[col];
      cell = StR030CELL{};
      R030Code(cell.Code, rows[i].KintaiId);
      cell.State = 1, cell.Decimals = 2, cell.ShowMask = 15, cell.EditMask = 15;
      const int64_t v = rows[i].TimeCount;
      if (kind == 6) {
        cell.Value.int64 = CConvertTime::ConvMinute2Hour(static_cast<LONG>(v));
        cell.TimeForm = 1;
        cell.Max.int64 = 7435900;
      } else {
        cell.Value.int64 = v * 100;
        cell.Max.int64 = kind == 4 ? 310000 : 99990000;
      }
      EditMaskRule(rec, 1, cell);
    }
  R030ColUnlock(rec.Bkin);
}

void ClR030Proc::SetSysCell(StR030SHAINREC& rec, const StBHEDINFO& h, const char* code) {
  long col = FindColumn(code);
  if (col < 0 || col >= rec.CellCount) return;
  StR030CELL& cell = rec.Cells[col];
  for (const R030Template& t : kR030Templates)
    if (std::strcmp(t.code, code) == 0) {
      cell = StR030CELL{};
      R030Code(cell.Code, code);
      cell.State = 1, cell.Min.int64 = t.min, cell.Max.int64 = 999999999 * kYen;
      cell.ShowMask = 15, cell.EditMask = t.edit, cell.CalcKind = t.calc;
    }
  EditMaskRule(rec, m_pColumns[col].Kind, cell);
  const int64_t values[] = {h.BonusKin,           m_cyDispKenpo.int64, h.HealthBaseKinShain, h.HealthSpecKinShain,
                            h.HealthAdjustKinShain, h.KaigoKinShain,   h.KoseiKinShain,      h.KikinKinShain,
                            h.KoyoKinShain,       h.IncomeTaxJisitu};
  for (int i = 0; i < 10; ++i)
    if (std::strcmp(kR030Templates[i].code, code) == 0) cell.Value.int64 = values[i];
  if (R030Breakdown(code)) cell.State = rec.KenpoType != 0 ? 1 : 0;
}

// Payment or deduction rows into their cells, kinds 1 to 3.
static void R030ItemCells(const ClR030Proc& proc, StR030SHAINREC& rec, HGLOBAL block, long count,
                          void (ClR030Proc::*rule)(const StR030SHAINREC&, long, StR030CELL&) const) {
  const auto* rows = R030ColLock<StBSKJINFO>(block);
  for (int kind = 1; kind <= 3; ++kind)
    for (long i = 0; rows && i < count; ++i) {
      if (rows[i].ItemKind != kind) continue;
      long col = proc.FindColumn(rows[i].ItemId);
      if (col < 0 || col >= rec.CellCount) continue;
      StR030CELL& cell = rec.Cells[col];
      cell = StR030CELL{};
      R030Code(cell.Code, rows[i].ItemId);
      cell.State = 1, cell.Value.int64 = rows[i].Amount;
      cell.Min.int64 = -99999999 * kYen, cell.Max.int64 = 999999999 * kYen;
      cell.ShowMask = 15, cell.EditMask = kind == 1 ? 15 : 0;
      (proc.*rule)(rec, kind, cell);
    }
  R030ColUnlock(block);
}

void ClR030Proc::SetShikyuItems(StR030SHAINREC& rec) {
  const auto* h = R030ColLock<StBHEDINFO>(rec.Bhed);
  if (h) SetSysCell(rec, *h, "22001");
  R030ColUnlock(rec.Bhed);
  R030ItemCells(*this, rec, rec.BShikyu, rec.BShikyuCount, &ClR030Proc::EditMaskRule);
}

void ClR030Proc::SetKoujyoItems(StR030SHAINREC& rec) {
  SetDispKenpoKin(rec);
  const auto* h = R030ColLock<StBHEDINFO>(rec.Bhed);
  for (const char* code : kR030DedSys)
    if (h) SetSysCell(rec, *h, code);
  R030ColUnlock(rec.Bhed);
  R030ItemCells(*this, rec, rec.BKoujyo, rec.BKoujyoCount, &ClR030Proc::EditMaskRule);
}

void ClR030Proc::SetSummaryItems(StR030SHAINREC& rec) {
  StBHEDINFO h{};
  if (rec.Bhed) h = *static_cast<const StBHEDINFO*>(GlobalLock(rec.Bhed)), GlobalUnlock(rec.Bhed);
  auto put = [&](const char* code, int64_t value) {
    long col = FindColumn(code);
    if (col < 0 || col >= rec.CellCount) return;
    StR030CELL& cell = rec.Cells[col];
    cell = StR030CELL{};
    R030Code(cell.Code, code);
    cell.State = 1, cell.Max.int64 = 999999999 * kYen, cell.ShowMask = 15;
    cell.Value.int64 = value;
  };
  put("-00101", h.ShikyuKinTotal);
  put("-00201", h.KojoTotalKin);
  // The running totals up to this bonus from the record's own table; the
  // processor's table is the same afterwards.
  StPAYSUMSUM own = GetSum();
  SetSum(rec.Sum);
  CallSetPayday();
  const StPAYSUMPAY upTo = GetSumAt(m_lYearCount);
  SetSum(own);
  const int64_t values[16] = {h.PrevHasuKin,        h.CurrentHasuKin, h.NenchoGaku,   h.KojogoShikyuKin,
                              h.JitsuShikyuKin,     h.FurikomiKin1,   h.FurikomiKin2, h.FurikomiKin3,
                              h.PayGenkinKin,       h.GenbutsuTotal,  h.FuyoCount * kYen, h.TaxTaishou,
                              h.RoudouhokenTaishouTotal, upTo.cyTaxation.int64, upTo.cyShaho.int64,
                              upTo.cyIncomeTax.int64};
  for (int i = 0; i < 16; ++i) put(kR030Summary[i].code, values[i]);
}

long ClR030Proc::SetItemCells(StR030SHAINREC& rec) {
  ResetCells(rec);
  SetKintaiItems(rec);
  SetShikyuItems(rec);
  SetKoujyoItems(rec);
  SetSummaryItems(rec);
  return 0;
}

long ClR030Proc::ClearItemCells(StR030SHAINREC& rec) {
  for (long c = 0; rec.Cells && c < rec.CellCount && c < m_lColumnCount; ++c) {
    StR030CELL& cell = rec.Cells[c];
    cell = StR030CELL{};
    cell.State = m_pColumns[c].LockFree != 0 ? 0 : 1;
    if (R030Breakdown(m_pColumns[c].Code)) cell.State = rec.KenpoType != 0 ? 1 : 0;
    cell.ShowMask = 255;
  }
  return 0;
}

// ---- cells back into the current record

void ClR030Proc::SetKintaiToBkin() {
  auto* rows = R030ColLock<StBKININFO>(m_cur.Bkin);
  for (long i = 0; rows && i < m_cur.BkinCount; ++i) {
    if (rows[i].ItemKind < 4 || rows[i].ItemKind > 6) continue;
    long col = FindColumn(rows[i].KintaiId);
    if (col < 0 || col >= m_cur.CellCount) continue;  // no column: the stored value stays
    const StR030CELL& cell = m_cur.Cells[col];
    const int64_t v = cell.Value.int64;
    rows[i].TimeCount = static_cast<int32_t>(cell.TimeForm ? ((v / 10000) * 60 + (v / 100) % 100) * 100 : v / 100);
  }
  R030ColUnlock(m_cur.Bkin);
}

static void R030CellsToRows(const ClR030Proc& proc, const StR030SHAINREC& rec, HGLOBAL block, long count) {
  auto* rows = R030ColLock<StBSKJINFO>(block);
  for (long i = 0; rows && i < count; ++i) {
    if (rows[i].ItemKind < 1 || rows[i].ItemKind > 3) continue;
    long col = proc.FindColumn(rows[i].ItemId);
    if (col >= 0 && col < rec.CellCount) rows[i].Amount = rec.Cells[col].Value.int64;
  }
  R030ColUnlock(block);
}

void ClR030Proc::SetShikyuToBskj() {
  auto* h = R030ColLock<StBHEDINFO>(m_cur.Bhed);
  long col = FindColumn("22001");
  if (h && col >= 0 && col < m_cur.CellCount) h->BonusKin = m_cur.Cells[col].Value.int64;
  R030ColUnlock(m_cur.Bhed);
  R030CellsToRows(*this, m_cur, m_cur.BShikyu, m_cur.BShikyuCount);
}

void ClR030Proc::GetSysValue(StBHEDINFO& h, const char* code, const StR030CELL& cell) const {
  const int64_t v = cell.Value.int64;
  if (std::strcmp(code, "23001") == 0) bonusrule::KenpoFromCell(h, v);
  else if (std::strcmp(code, "230011") == 0) h.HealthBaseKinShain = v;
  else if (std::strcmp(code, "230012") == 0) h.HealthSpecKinShain = v;
  else if (std::strcmp(code, "230013") == 0) h.HealthAdjustKinShain = v;
  else if (std::strcmp(code, "23002") == 0) h.KaigoKinShain = v;
  else if (std::strcmp(code, "23003") == 0) h.KoseiKinShain = v;
  else if (std::strcmp(code, "23004") == 0) h.KikinKinShain = v;
  else if (std::strcmp(code, "23005") == 0) h.KoyoKinShain = v;
  else if (std::strcmp(code, "23006") == 0) h.IncomeTaxJisitu = v;
}

void ClR030Proc::SetKoujyoToBskj() {
  auto* h = R030ColLock<StBHEDINFO>(m_cur.Bhed);
  for (const char* code : kR030DedSys) {
    long col = FindColumn(code);
    if (h && col >= 0 && col < m_cur.CellCount) GetSysValue(*h, code, m_cur.Cells[col]);
  }
  R030ColUnlock(m_cur.Bhed);
  R030CellsToRows(*this, m_cur, m_cur.BKoujyo, m_cur.BKoujyoCount);
}
