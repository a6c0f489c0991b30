// The employees of the year a filing leaves out, named before and in the
// run: the selections of the statutory report and of the salary-payment
// report skip an employee without 社員区分, without a complete year-end row
// or (eLTAX) without a submission municipality, and the clerk hears of
// each by code and name with the reason before anything is written.
#include <cstdio>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClK090Proc.h"
#include "ClK090ProcRun.h"
#include "TblRecords.h"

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

}  // namespace

std::string ClK090Proc::LeftOutLines(const std::vector<StK090LEFTOUT>& out, const char* indent) {
  std::string s;
  for (const StK090LEFTOUT& e : out) {
    char line[160];
    std::snprintf(line, sizeof line, "%s%06d　%s：%s%s%s\r\n", indent, e.ShainID, e.Name, K090LoReason(e.Reason),
                  e.Reason && e.NoAddress ? "、" : "", e.NoAddress ? "住所が空" : "");
    s += line;
  }
  return s;
}

long ClK090Proc::GetLeftOut(long kind, std::vector<StK090LEFTOUT>* out) {
  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  return m_access->GetLeftOutShain(ncnt.CurrentAdjustYear, kind == 2 ? 1 : 0, out);
}

long ClK090Proc::ListLeftOut(long kind, std::string* text, long* count) {
  if (!text || !count) return -10007;
  text->clear();
  *count = 0;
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
    if (out.empty()) continue;
    *count += static_cast<long>(out.size());
    *text += std::string("会社名：") + row.CompanyName + "\r\n" + LeftOutLines(out, "　");
  }
  const long back = OpenSrvDB(start);
  return r < 0 ? r : back < 0 ? back : 0;
}

long ClK090Proc::PutLeftOut(K090RunLog* log, long kind) {
  std::vector<StK090LEFTOUT> all, out, blank;
  K090RunNeed(GetLeftOut(kind, &all));
  for (const StK090LEFTOUT& e : all) (e.Reason != 0 ? out : blank).push_back(e);
  if (!blank.empty()) {
    char head[96];
    std::snprintf(head, sizeof head, "　　　住所が空のまま出力した社員 %d人（社員情報の住所を確認してください）：\r\n",
                  static_cast<int>(blank.size()));
    log->Put(head + LeftOutLines(blank, "　　　　"));
  }
  if (out.empty()) {
    log->Put("結果：成功\r\n\r\n");
    return 0;
  }
  char head[96];
  std::snprintf(head, sizeof head, "　　　出力対象外の社員 %d人：\r\n", static_cast<int>(out.size()));
  log->Put(head + LeftOutLines(out, "　　　　"));
  log->Put("結果：一部の社員を除いて出力\r\n\r\n");
  return 1;
}
