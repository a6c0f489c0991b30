// The employees of the year a filing leaves out, named before and in the
// run: the selections of the statutory report and of the salary-payment
// report skip an employee without 社員区分, without a complete year-end row
// or (eLTAX) without a submission municipality, and the clerk hears of
// each by code and name with the reason before anything is written. The
// year-end rows are written by the year-end adjustment: a pay or bonus
// whose amount or tax an employee's row does not hold in its place is not
// in its totals, and is named too, by its pay date and amounts.
#include <cstdio>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClK090Proc.h"
#include "ClK090ProcRun.h"
#include "TblRecords.h"
#include "win/oledate.h"

namespace {

const char* K090LoReason(int32_t reason) {
  switch (reason) {
    case 1: return "社員区分が未設定";
    case 2: return "年末調整のデータがない";
    case 3: return "年末調整のデータが未完成（税額表・年調区分・支払金額）";
    case 4: return "提出先市町村が未設定";
    default: return "";
  }
}

// "300,000円" of a currency amount.
std::string K090LoYen(int64_t currency) {
  char digits[32], out[48];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(currency / 10000));
  std::string s = digits;
  const size_t sign = s[0] == '-' ? 1 : 0;
  for (size_t at = s.size(); at > sign + 3; at -= 3) s.insert(at - 3, ",");
  std::snprintf(out, sizeof out, "%s円", s.c_str());
  return out;
}

}  // namespace

std::string ClK090Proc::LatePayLines(const std::vector<StK090LATEPAY>& late, const char* indent) {
  std::string s;
  for (const StK090LATEPAY& e : late) {
    char what[64], paid[64] = "", line[256];
    if (e.Kind == 2)
      std::snprintf(what, sizeof what, "賞与 %d年 第%d回", e.Period / 100, e.Period % 100);
    else
      std::snprintf(what, sizeof what, "給与 %d年%d月", e.Period / 100, e.Period % 100);
    if (e.PayDate > 0) {
      const COleDateTime t(e.PayDate);
      std::snprintf(paid, sizeof paid, "（支給日 %d年%d月%d日）", t.GetYear(), t.GetMonth(), t.GetDay());
    }
    std::snprintf(line, sizeof line, "%s%06d　%s：%s%s %s 税 %s\r\n", indent, e.ShainID, e.Name, what, paid,
                  K090LoYen(e.Amount).c_str(), K090LoYen(e.Tax).c_str());
    s += line;
  }
  return s;
}

long ClK090Proc::GetLatePay(std::vector<StK090LATEPAY>* late) {
  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  return m_access->GetLatePay(ncnt.CurrentAdjustYear, late);
}

std::string ClK090Proc::LeftOutLines(const std::vector<StK090LEFTOUT>& out, const char* indent) {
  std::string s;
  for (const StK090LEFTOUT& e : out) {
    char line[224];
    // The personnel record's address is not filed in its place: the clerk
    // copies it to the master.
    const char* address = e.NoAddress == 2 ? "住所が空（人事情報の住所を社員情報に設定してください）"
                          : e.NoAddress   ? "住所が空"
                                          : "";
    std::snprintf(line, sizeof line, "%s%06d　%s：%s%s%s\r\n", indent, e.ShainID, e.Name, K090LoReason(e.Reason),
                  e.Reason && e.NoAddress ? "、" : "", address);
    s += line;
  }
  return s;
}

long ClK090Proc::GetLeftOut(long kind, std::vector<StK090LEFTOUT>* out) {
  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  return m_access->GetLeftOutShain(ncnt.CurrentAdjustYear, kind == 2 ? 1 : 0, out);
}

long ClK090Proc::ListLeftOut(long kind, std::string* text, long* count, std::string* lateText, long* lateCount) {
  if (!text || !count) return -10007;
  text->clear();
  *count = 0;
  if (lateText) lateText->clear();
  if (lateCount) *lateCount = 0;
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  long r = 0;
  for (long i = 0; r >= 0 && i < GetRowCount(); ++i) {
    const StK090ROWDISPDATA& row = *GetRowDispData(i);
    if ((kind == 2 ? row.EltaxOutput : row.EtaxOutput) != 1) continue;
    if ((r = OpenSrvDB(GetSrvDBNo(i))) < 0) break;
    std::vector<StK090LEFTOUT> all, out;
    if ((r = GetLeftOut(kind, &all)) < 0) break;
    for (const StK090LEFTOUT& e : all)
      if (e.Reason != 0) out.push_back(e);
    const std::string head = std::string("会社名：") + row.CompanyName + "\r\n";
    if (!out.empty()) {
      *count += static_cast<long>(out.size());
      *text += head + LeftOutLines(out, "　");
    }
    if (!lateText || !lateCount) continue;
    std::vector<StK090LATEPAY> late;
    if ((r = GetLatePay(&late)) < 0) break;
    if (late.empty()) continue;
    *lateCount += static_cast<long>(late.size());
    *lateText += head + LatePayLines(late, "　");
  }
  const long back = OpenSrvDB(start);
  return r < 0 ? r : back < 0 ? back : 0;
}

long ClK090Proc::PutLeftOut(K090RunLog* log, long kind) {
  std::vector<StK090LEFTOUT> all, out, blank;
  std::vector<StK090LATEPAY> late;
  std::string header;
  long headerCount = 0;
  K090RunNeed(GetHeaderFindings(kind, "　　　　", &header, &headerCount));
  // The withholding-tax computation files no employee.
  if (kind != 0) {
    K090RunNeed(GetLeftOut(kind, &all));
    K090RunNeed(GetLatePay(&late));
  }
  for (const StK090LEFTOUT& e : all) (e.Reason != 0 ? out : blank).push_back(e);
  char head[160];
  if (headerCount > 0) {
    std::snprintf(head, sizeof head, "　　　提出先が受け付けない項目 %ld件（このまま出力しました）：\r\n", headerCount);
    log->Put(head + header);
  }
  if (!blank.empty()) {
    std::snprintf(head, sizeof head, "　　　住所が空のまま出力した社員 %d人（社員情報の住所を確認してください）：\r\n",
                  static_cast<int>(blank.size()));
    log->Put(head + LeftOutLines(blank, "　　　　"));
  }
  if (!late.empty()) {
    std::snprintf(head, sizeof head, "　　　年末調整のデータに含まれていない支払 %d件（年末調整をやり直してください）：\r\n",
                  static_cast<int>(late.size()));
    log->Put(head + LatePayLines(late, "　　　　"));
  }
  if (!out.empty()) {
    std::snprintf(head, sizeof head, "　　　出力対象外の社員 %d人：\r\n", static_cast<int>(out.size()));
    log->Put(head + LeftOutLines(out, "　　　　"));
  }
  const long marks = (out.empty() ? 0 : K090RunLog::kLeftOut) | (late.empty() ? 0 : K090RunLog::kLatePay) |
                     (headerCount == 0 ? 0 : K090RunLog::kHeader);
  log->Tally(marks);
  if (marks & K090RunLog::kLeftOut)
    log->Put("結果：一部の社員を除いて出力\r\n\r\n");
  else if (marks & K090RunLog::kLatePay)
    log->Put("結果：年末調整のデータにない支払を含めずに出力\r\n\r\n");
  else if (marks & K090RunLog::kHeader)
    log->Put("結果：提出先が受け付けない項目を含めて出力\r\n\r\n");
  else
    log->Put("結果：成功\r\n\r\n");
  return marks;
}
