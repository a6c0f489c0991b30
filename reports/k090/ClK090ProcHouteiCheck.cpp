// The employee check before the withholding slips of all employees go to
// the tax agency, its log, the all-employees choice stored for the ticked
// companies, the saved filer data of the salary-payment report and the
// company switch the walks use. Each walk ends on the company that was
// current when it began, also after a failure.
#include <cstdio>
#include <ctime>
#include <string>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClK090Proc.h"
#include "ClK090ProcRun.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "win/cstring.h"
#include "win/files.h"
#include "win/process.h"
#include "win/wnd.h"

namespace {

constexpr long kK090ChkFinding = -25767;
constexpr long kK090ChkNoFolder = -10020;
constexpr long kK090ChkNoFile = -10015;
constexpr long kK090ChkEltaxFunction = 5100;

bool K090CkHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// The log texts of an employee's findings, in the order of their bits.
std::string K090CkTexts(long flags) {
  std::string s;
  if (flags & 1) s += "生年月日が設定されていません。　";
  if (flags & 2) s += "住所が設定されていません。　";
  if (flags & (4 | 8)) s += "フリガナに不備があります。　";
  return s;
}

// One employee's line of the log and of the message's detail.
std::string K090CkLine(int32_t id, const StSHEDINFO& shed, long flags) {
  char line[256];
  std::snprintf(line, sizeof line, "[社員コード：% 06d　社員名：%s]：%s\r\n", id, shed.Name, K090CkTexts(flags).c_str());
  return line;
}

// Makes the company that was current at the start current again; its
// failure wins over a success of the walk.
long K090CkBack(ClK090Proc* proc, long start, long result) {
  const long r = proc->OpenSrvDB(start);
  return result < 0 ? result : (r < 0 ? r : result);
}

}  // namespace

void ClK090Proc::ChkShainData(const StSHEDINFO& shed, long* flags) {
  if (!flags) return;
  if (shed.BirthYMD == 0) *flags += 1;
  if (shed.Address1[0] == 0 && shed.Address2[0] == 0) *flags += 2;
  if (shed.NameKana[0] == 0) {
    *flags += 4;
    return;
  }
  for (const char* p = shed.NameKana; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (!K090CkHalfKana(c) && c != ' ') {
      *flags += 8;
      return;
    }
  }
}

namespace {

// The employees of the current company's year-end year whose slips its
// saved choice outputs, each with its findings; `each` returns false to
// stop. 0 or a negative code.
template <class Each>
long K090CkWalk(ClK090Proc* proc, Each each) {
  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  int32_t n = 0;
  if (long r = proc->GetNenchoShainData(ncnt.CurrentAdjustYear, &n, ClK090Proc::GetAllSlipsFlag()); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    int32_t id = 0;
    if (long r = proc->GetNenchoShainRow(&id, i); r < 0) return r;
    StSHEDINFO shed{};
    long found = 0;
    ClGyomuMgr::Instance()->GetShedInfo(&shed, id, &found);
    long flags = 0;
    ClK090Proc::ChkShainData(shed, &flags);
    if (flags > 0 && !each(id, shed, flags)) break;
  }
  return 0;
}

}  // namespace

long ClK090Proc::ChkCompanyShain(long row) {
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  if (long r = OpenSrvDB(GetSrvDBNo(row)); r < 0) return K090CkBack(this, start, r);
  // The message names them: the detail holds the company's employees
  // with their findings, as the log does.
  std::string detail;
  const long r = K090CkWalk(this, [&](int32_t id, const StSHEDINFO& shed, long flags) {
    detail += K090CkLine(id, shed, flags);
    return true;
  });
  if (r >= 0 && !detail.empty()) {
    StCOMPINFO comp{};
    ClGyomuMgr::Instance()->GetCompInfo(&comp);
    ClMsgMgr::Instance()->SetDtlMsg((std::string("会社名: ") + comp.CompanyName + "\r\n" + detail).c_str());
  }
  return K090CkBack(this, start, r < 0 ? r : !detail.empty() ? kK090ChkFinding : 0);
}

long ClK090Proc::OutputShainCheckLog() {
  // A check within the same second as the last gets a log of its own
  // ("_2" and on), never the other's.
  K090RunLog out;
  std::string path;
  if (const long r = out.Create("etaxShainLog", &path); r < 0) return r == -10020 ? kK090ChkNoFolder : kK090ChkNoFile;
  m_shainLogPath = path;
  out.Put("出力結果ファイル：" + path + "\r\n");
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  long result = 0;
  for (long i = 0; i < GetRowCount() && result >= 0; ++i) {
    StK090ROWDISPDATA* row = GetRowDispData(i);
    if ((result = OpenSrvDB(GetSrvDBNo(i))) < 0) break;
    StCOMPINFO comp{};
    if ((result = ClGyomuMgr::Instance()->GetCompInfo(&comp)) < 0) break;
    if (row->EtaxOutput == 0) {
      result = UpdateComptETaxOutput(0);
      continue;
    }
    if (row->AllSlipsFlag == 0) continue;
    bool any = false;
    result = K090CkWalk(this, [&](int32_t id, const StSHEDINFO& shed, long flags) {
      if (!any) out.Put(std::string("会社名: ") + comp.CompanyName + "\r\n");
      any = true;
      out.Put(K090CkLine(id, shed, flags));
      return true;
    });
    if (result < 0) break;
    if (any) {
      out.Put("\r\n\r\n");
      result = UpdateComptETaxOutput(row->EtaxOutput);
    }
  }
  out.Close();
  result = K090CkBack(this, start, result);
  if (result < 0) return result;
  ShellExecute(nullptr, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return 0;
}

long ClK090Proc::SetAllShainOutput() {
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  long result = 0;
  for (long i = 0; i < GetRowCount(); ++i) {
    StK090ROWDISPDATA* row = GetRowDispData(i);
    if (row->EtaxOutput == 0 || row->AllSlipsFlag != 0) continue;
    if ((result = OpenSrvDB(GetSrvDBNo(i))) < 0) break;
    // A choice that could not be stored leaves the row as it was.
    if ((result = SetAllSlipsFlag(1)) < 0) break;
    row->AllSlipsFlag = 1;
  }
  return K090CkBack(this, start, result);
}

long ClK090Proc::ChkEltaxSetting() {
  StDLGIINFO rec{};
  long rows = 0;
  return ClGyomuMgr::Instance()->GetDlgitInfo(kK090ChkEltaxFunction, 2, &rec, &rows) >= 0 && rows > 0 ? 1 : 0;
}

void ClK090Proc::GetEltaxSetting(long branch, std::string* text) {
  text->clear();
  StDLGIINFO rec{};
  long rows = 0;
  if (ClGyomuMgr::Instance()->GetDlgitInfo(kK090ChkEltaxFunction, branch, &rec, &rows) >= 0 && rows > 0)
    *text = rec.SaveData;
}

long ClK090Proc::UpdateComptELTaxOutput(long flag) {
  if (!m_access) return -10000;
  const long r = m_access->UpdateComptELTaxOutput(flag);
  return r < 0 ? r : 0;
}

long ClK090Proc::UpdateComptELTax(long flag, double when) {
  if (!m_access) return -10000;
  const long r = m_access->UpdateComptELTax(flag, when);
  return r < 0 ? r : 0;
}
