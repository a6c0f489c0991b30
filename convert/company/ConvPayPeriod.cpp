// What a converted company needs before its first pay month can be
// worked on, where its source lacked it, and what the clerk must check:
// a source without a pay counter gets the standard group's at its
// processing month (as a company without a payroll source gets it), every
// pay group its calendars from the introduction year to its current pay
// month's; a company whose tax office has no name is named in the
// completion message, with what the source held.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClConvRecord.h"
#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "upgrade/UpgradeRows.h"

namespace {
// The closing and pay days of the standard group the conversion makes
// (the closing-day dialog's defaults: the 20th, paid on the 25th).
constexpr long kStandardCloseDay = 20, kStandardPayDay = 25;
}  // namespace

long ClDataConvertProc::FillPayPeriod(long index) {
  const StCONVCOMPINFO* e = CompanyEntry(index);
  ClTblAcr* t = ClTblAcr::Instance();
  std::vector<int32_t> months;
  if (long r = convupg::IntPairs("select NOWDT_StandardYM, NOWDT_PRNowYM from NOWDT", &months); r < 0) return r;
  if (months.size() < 2 || months[1] <= 0) return 0;  // no processing month: nothing to derive from
  const int32_t firstYM = months[0] > 0 ? months[0] : months[1], nowYM = months[1];
  std::vector<int32_t> basis;
  if (long r = convupg::IntPairs("select COMPT_PayYMKijun, 0 from COMPT", &basis); r < 0) return r;
  const int payBasis = basis.empty() ? 0 : static_cast<int>(basis[0]);
  std::vector<int32_t> groups;
  if (long r = convupg::IntPairs("select PCNTT_GroupId, PCNTT_CurrentPayYM from PCNTT order by PCNTT_GroupId", &groups);
      r < 0)
    return r;
  if (groups.empty()) {
    StPCNTINFO c{};
    if (long r = ClConvRecord().MakePcntInfo(0, StConvPCNTP{}, &c, nowYM, kStandardCloseDay, kStandardPayDay, 0, payBasis);
        r < 0)
      return r;
    if (long r = t->InsertPcntInfo(&c, 0); r < 0) return r;
    char note[256];
    std::snprintf(note, sizeof note,
                  "給与カウンターがないため、支給グループ「標準グループ」（締日%ld日・支給日%ld日、給与処理月%d年%d月）を作成しました。"
                  "締日と支給日を確認して下さい。",
                  kStandardCloseDay, kStandardPayDay, nowYM / 100, nowYM % 100);
    AddConvNote(e ? e->Name : "", note);
    groups = {c.GroupId, c.CurrentPayYM};
  }
  for (size_t g = 0; g + 1 < groups.size(); g += 2) {
    StPCNTINFO c{};
    long rows = 0;
    if (long r = t->GetPcntInfo(&c, groups[g], &rows); r < 0) return r;
    const long lastYear = (groups[g + 1] > 0 ? groups[g + 1] : nowYM) / 100;
    for (long y = firstYM / 100; y <= lastYear; ++y) {
      StPCLDINFO cal{};
      long n = 0;
      if (long r = t->GetPcldInfo(&cal, groups[g], y, &n); r < 0) return r;
      if (n > 0) continue;
      cal = StPCLDINFO{};
      const long nextMonth = rows > 0 ? c.NextMonthPayFlag : 0;
      if (long r = ClConvRecord().MakePcldInfo(y, rows > 0 ? c.CloseDay : kStandardCloseDay,
                                               rows > 0 ? c.PayDay : kStandardPayDay, nextMonth, payBasis, &cal, 0, 0, 0);
          r < 0)
        return r;
      cal.GroupId = groups[g];
      if (long r = t->InsertPcldInfo(&cal, 0); r < 0) return r;
    }
  }
  return 0;
}

long ClDataConvertProc::NoteTaxOffice(long index) {
  const StCONVCOMPINFO* e = CompanyEntry(index);
  ClDataAcr acr;
  ZAMBINDINFO bind[] = {{0, DBTYPE_STR, 11}, {11, DBTYPE_STR, 21}};
  long n = 0;
  if (long r = acr.CreateRecordset(1, "select COMPT_GensenOfficeNo, COMPT_ZeimusyoName from COMPT", bind, 2, sizeof bind, &n);
      r < 0)
    return r;
  if (n <= 0) return 0;
  char row[32] = {};
  if (long r = acr.GetCacheData(32, row, 0); r < 0) return r;
  const std::string number(row, strnlen(row, 11)), name(row + 11, strnlen(row + 11, 21));
  if (!name.empty()) return 0;
  AddConvNote(e ? e->Name : "",
              number.empty() ? "税務署が登録されていません。会社情報で税務署を設定して下さい。"
                             : ("税務署番号" + number + "の税務署名が登録されていません。会社情報で税務署を設定して下さい。").c_str());
  return 0;
}

void ClDataConvertProc::AddConvNote(const char* company, const char* text) {
  m_notes.Add(CString("・") + company + "：" + text);
}

CString ClDataConvertProc::ConvNotesText() const {
  if (m_notes.GetSize() == 0) return CString();
  CString all = "\r\n次の設定を確認して下さい。";
  for (INT_PTR i = 0; i < m_notes.GetSize(); ++i) all += "\r\n" + m_notes.GetAt(i);
  return all;
}
