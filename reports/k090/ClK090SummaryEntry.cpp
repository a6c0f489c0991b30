// The store behind the stand-in of the year-end module's statutory summary
// entry (法定調書合計表, 5090): the year's NTLKT row as the fields the
// summary form writes, the pay section's slip rows proposed from the same
// year-end rows and selections the withholding slips are written from, and
// the row stored once every field is a valid number or a text that fits.
#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClK090Access.h"
#include "ClK090Proc.h"
#include "ClK090SummaryEntry.h"
#include "ClTblAcr.h"
#include "OutsideModules.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

constexpr long kK090SeBadField = -25733;

struct K090SeField {
  const char* column;
  size_t offset;
  char kind;  // 'n' a count or code (int32), 'y' an amount (currency), 't' a text
  int width;
};

// The columns the summary form writes, in the row's order.
const std::vector<K090SeField>& K090SeFields() {
  static const std::vector<K090SeField> fields = [] {
    static const char* const kSkip[] = {"NenchoYY", "CreateYMD", "UpdateYMD", "Header1",       "Header2",
                                        "PresentYMD", "RewardTotal3", "RewardTotal4", "RetireTekiyo3", "RewordTekiyo3",
                                        "Footer1",  "Footer2"};
    std::vector<K090SeField> all;
#define WM_K090SE_KIND_I4 'n'
#define WM_K090SE_KIND_CY 'y'
#define WM_K090SE_KIND_STR 't'
#define WM_K090SE_KIND_DATE 'd'
#define WM_K090SE(kind, name, width, key) \
  all.push_back({#name, offsetof(StNTLKINFO, name), WM_K090SE_KIND_##kind, width});
    WM_COLS_NTLK(WM_K090SE)
#undef WM_K090SE
    std::vector<K090SeField> kept;
    for (const K090SeField& f : all) {
      bool skip = f.kind == 'd';
      for (const char* s : kSkip) skip = skip || std::strcmp(s, f.column) == 0;
      if (!skip) kept.push_back(f);
    }
    return kept;
  }();
  return fields;
}

// "給与 1-3 金額" of Pay13: the section, the line and column of the
// column's digits, and what the column holds.
std::string K090SeLabel(const K090SeField& f) {
  static const struct {
    const char *column, *label;
  } kNamed[] = {{"PresentKubun", "提出区分"},      {"PresentYouhi", "提出要否"},     {"PayGensenMedia", "媒体 給与"},
                {"MediaRetire", "媒体 退職"},      {"MediaReward", "媒体 報酬"},     {"MediaRental", "媒体 使用料"},
                {"MediaTrans", "媒体 譲受け"},     {"MediaMediate", "媒体 あっせん"}};
  for (const auto& n : kNamed)
    if (std::strcmp(n.column, f.column) == 0) return n.label;
  static const struct {
    const char *prefix, *label;
  } kSections[] = {{"Pay", "給与"},     {"Retire", "退職"},  {"Reward", "報酬"},     {"Reword", "報酬"},
                   {"Rental", "使用料"}, {"Trans", "譲受け"}, {"Mediate", "あっせん"}};
  std::string name = f.column, label;
  for (const auto& s : kSections)
    if (name.rfind(s.prefix, 0) == 0) {
      label = s.label;
      name = name.substr(std::strlen(s.prefix));
      break;
    }
  if (name.rfind("Tekiyo", 0) == 0) return label + " 摘要" + name.substr(6);
  if (name.rfind("Total", 0) == 0) return label + " 計 人員" + name.substr(5);
  if (name.size() >= 2) return label + " " + name.substr(0, name.size() - 1) + "-" + name.back() + (f.kind == 'n' ? " 人員" : " 金額");
  return label + " " + name;
}

std::string K090SeText(const StNTLKINFO& row, const K090SeField& f) {
  const char* p = reinterpret_cast<const char*>(&row) + f.offset;
  if (f.kind == 't') return std::string(p, strnlen(p, static_cast<size_t>(f.width)));
  char text[32];
  if (f.kind == 'n') {
    int32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    std::snprintf(text, sizeof text, "%d", v);
  } else {
    int64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(v / 10000));
  }
  return text;
}

// A field's text into the row: digits only for numbers (empty is 0; at
// most 9 digits for a count, 13 for whole yen), a text that fits its
// column. False leaves the row's field as it was.
bool K090SePut(StNTLKINFO* row, const K090SeField& f, const std::string& text) {
  char* p = reinterpret_cast<char*>(row) + f.offset;
  if (f.kind == 't') {
    if (text.size() >= static_cast<size_t>(f.width)) return false;
    std::memset(p, 0, static_cast<size_t>(f.width));
    std::memcpy(p, text.data(), text.size());
    return true;
  }
  if (text.size() > (f.kind == 'n' ? 9u : 13u)) return false;
  long long v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  if (f.kind == 'n') {
    const int32_t n = static_cast<int32_t>(v);
    std::memcpy(p, &n, sizeof n);
  } else {
    const int64_t y = static_cast<int64_t>(v) * 10000;
    std::memcpy(p, &y, sizeof y);
  }
  return true;
}

long K090SeYear(long* year) {
  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  *year = ncnt.CurrentAdjustYear;
  return 0;
}

// The year's row, zero when none is stored; `found` 1 when one is.
long K090SeRead(long year, StNTLKINFO* row, long* found) {
  *row = StNTLKINFO{};
  row->NenchoYY = static_cast<int32_t>(year);
  const long r = ClTblAcr::Instance()->SearchNtlkInfo(row);
  if (r < 0) return r;
  *found = r > 0 ? 1 : 0;
  if (r == 0) {
    *row = StNTLKINFO{};
    row->NenchoYY = static_cast<int32_t>(year);
  }
  return 0;
}

long K090SeLoad(OutsideEntry* e) {
  long year = 0, found = 0;
  StNTLKINFO row{};
  e->labels.clear();
  e->values.clear();
  e->limits.clear();
  long r = K090SeYear(&year);
  if (r >= 0) r = K090SeRead(year, &row, &found);
  char title[160];
  std::snprintf(title, sizeof title, "%ld年分 法定調書合計表%s（金額は円単位）", year,
                found ? "" : "：未入力（源泉徴収票の行は集計ボタンで提案できます）");
  e->title = title;
  for (const K090SeField& f : K090SeFields()) {
    e->labels.push_back(K090SeLabel(f));
    e->values.push_back(K090SeText(row, f));
    e->limits.push_back(f.kind == 't' ? f.width - 1 : f.kind == 'n' ? 9 : 13);
  }
  return r < 0 ? r : 0;
}

long K090SePropose(OutsideEntry* e) {
  StNTLKINFO row{};
  if (long r = ClK090Proc::ProposeSummaryPay(&row); r < 0) return r;
  const std::vector<K090SeField>& fields = K090SeFields();
  for (size_t i = 0; i < fields.size() && i < e->values.size(); ++i)
    for (const char* c : {"Pay11", "Pay12", "Pay13", "Pay14", "Pay31", "Pay33", "Pay34"})
      if (std::strcmp(c, fields[i].column) == 0) e->values[i] = K090SeText(row, fields[i]);
  return 0;
}

long K090SeSave(const OutsideEntry& e, long* bad) {
  if (bad) *bad = -1;
  long year = 0, found = 0;
  StNTLKINFO row{};
  if (long r = K090SeYear(&year); r < 0) return r;
  if (long r = K090SeRead(year, &row, &found); r < 0) return r;
  const std::vector<K090SeField>& fields = K090SeFields();
  if (e.values.size() != fields.size()) return -10007;
  for (size_t i = 0; i < fields.size(); ++i)
    if (!K090SePut(&row, fields[i], e.values[i])) {
      if (bad) *bad = static_cast<long>(i);
      return kK090SeBadField;
    }
  const double now = COleDateTime::GetCurrentTime().m_dt;
  row.UpdateYMD = now;
  if (found == 0) row.CreateYMD = now;
  ClTblAcr* t = ClTblAcr::Instance();
  const long r = found ? t->UpdateNtlkInfo(&row, 1) : t->InsertNtlkInfo(&row, 1);
  return r < 0 ? r : 0;
}

// The payments the year-end rows lack, said before the proposal takes
// those rows' totals, as the filing says them.
long K090SeNotice(std::string* text) {
  text->clear();
  long year = 0;
  if (long r = K090SeYear(&year); r < 0) return r;
  std::vector<StK090LATEPAY> late;
  if (long r = ClK090Access().GetLatePay(year, &late); r < 0) return r;
  if (late.empty()) return 0;
  *text = std::to_string(late.size()) + "件\r\n" + ClK090Proc::LatePayLines(late, "　");
  return 25615;
}

}  // namespace

const OutsideEntryStore& K090SummaryEntryStore() {
  static const OutsideEntryStore store{"源泉徴収票から集計(&P)", K090SeLoad, K090SePropose, K090SeSave, K090SeNotice};
  return store;
}

long ClK090Proc::ProposeSummaryPay(StNTLKINFO* row) {
  if (!row) return -10007;
  long year = 0;
  if (long r = K090SeYear(&year); r < 0) return r;
  ClK090Access access;
  // Line 1 every payee of the year, line 3 those filed with the agency:
  // the selections and amounts the slips and their totals are written
  // from, line 1 with the payees whose slips the selection leaves out
  // (named by the filing) from their year-end row, or their pays and
  // bonuses of the year without one.
  for (long all : {1L, 0L}) {
    long n = 0, none = 0;
    int64_t pay = 0, tax = 0;
    if (long r = access.GetNenchoShainData(year, &n, all); r < 0) return r;
    auto add = [&](int64_t onePay, int64_t oneTax) {
      pay += onePay;
      tax += oneTax;
      if (oneTax == 0) ++none;
    };
    for (long i = 0; i < n; ++i) {
      int32_t id = 0;
      if (long r = access.GetNenchoShainRow(&id, i); r < 0) return r;
      StNDATINFO ndat{};
      long count = 0;
      if (long r = ClGyomuMgr::Instance()->GetNdatInfo(&ndat, year, id, &count); r < 0) return r;
      int64_t onePay = 0, oneTax = 0;
      AddGensenTotals(ndat, &onePay, &oneTax);
      add(onePay, oneTax);
    }
    if (all == 1) {
      std::vector<StK090LEFTOUT> out;
      if (long r = access.GetLeftOutShain(year, 0, &out); r < 0) return r;
      for (const StK090LEFTOUT& e : out) {
        if (e.Reason == 0) continue;
        ++n;
        int64_t onePay = 0, oneTax = 0;
        StNDATINFO ndat{};
        long count = 0;
        if (long r = ClGyomuMgr::Instance()->GetNdatInfo(&ndat, year, e.ShainID, &count); r < 0) return r;
        if (count > 0) AddGensenTotals(ndat, &onePay, &oneTax);
        else if (long r = access.GetShainPaySum(year, e.ShainID, &onePay, &oneTax); r < 0) return r;
        add(onePay, oneTax);
      }
      row->Pay11 = static_cast<int32_t>(n);
      row->Pay12 = static_cast<int32_t>(none);
      row->Pay13 = pay;
      row->Pay14 = tax;
    } else {
      row->Pay31 = static_cast<int32_t>(n);
      row->Pay33 = pay;
      row->Pay34 = tax;
    }
  }
  return 0;
}
