// What the filing writers do with files and the personal-number state:
// the names of the e-Tax and eLTAX files, their saving readable by the
// owner only (they carry personal numbers), and the personal-number state
// of the run kept in memory and put back at its end.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ClK090Proc.h"
#include "ClLogMgr.h"
#include "ClNumMgr.h"
#include "ClXmlDom.h"
#include "win/oledate.h"
#include "win/paths.h"

namespace {

std::string K090FlStamp(double when) {
  const COleDateTime t(when);
  char s[32];
  std::snprintf(s, sizeof s, "%04d%02d%02d-%02d%02d%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                t.GetMinute(), t.GetSecond());
  return s;
}

}  // namespace

std::string ClK090Proc::HouteiFileName(const char* userNo, const char* companyName, double when) {
  return MakeSafeFileName(userNo) + "_" + MakeSafeFileName(companyName) +
         "_法定調書合計表_" + K090FlStamp(when) + ".xtx";
}

std::string ClK090Proc::EltaxFileName(const char* eltaxId, long position, long pref, long area, double when) {
  char middle[32];
  std::snprintf(middle, sizeof middle, "_%03ld_%02ld%04ld_", position, pref, area);
  return MakeSafeFileName(eltaxId) + middle + K090FlStamp(when) + ".xml";
}

long ClK090Proc::SaveOwnerOnly(const char* winPath) {
  ClXmlDom* xml = Xml();
  if (!xml || !winPath) return -10007;
  // The platform's private writer makes it owner-only, its temporary in the
  // data root (the document holds personal numbers).
  int saved = 0;
  try {
    saved = xml->Save(winPath);
  } catch (...) {
    return -10070;
  }
  return saved == 1 ? 0 : -10070;
}

void ClK090Proc::KeepNumState() {
  ClNumMgr* num = ClNumMgr::Instance();
  m_numAuth = num->GetAuthFlg();
  char pass[ClNumMgr::kPassSize] = "";
  num->GetPass(pass);
  m_numPass.text.assign(pass);
  std::memset(pass, 0, sizeof pass);
}

long ClK090Proc::SwitchNumState(const StK090ROWDISPDATA& row) {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  ClMnLogMgr::Instance()->RestartLog();
  // The user gave this company's password in the dialog; the row keeps
  // only that fact, and the store opens with its own key.
  if (row.MyNumAuth != 2) return 0;
  num->SetAuthFlg(1);
  const long r = num->ReadMyNumber(0);
  return r < 0 ? r : 0;
}

long ClK090Proc::EndStatutoryRun(long result, long start) {
  if (Xml()) Xml()->Abort();
  const long back = OpenSrvDB(start);
  const long num = RestoreNumState();
  if (result < 0) return result;
  if (back < 0) return back;
  return num < 0 ? num : 1;
}

long ClK090Proc::RestoreNumState() {
  ClNumMgr* num = ClNumMgr::Instance();
  num->Term();
  ClMnLogMgr::Instance()->RestartLog();
  long r = 0;
  if (m_numAuth == 1) {
    if (!m_numPass.text.empty()) num->SetPass(m_numPass.text.c_str());
    num->SetAuthFlg(1);
    r = num->ReadMyNumber(0);
  }
  // The kept password leaves this object's memory as soon as it is back.
  std::fill(m_numPass.text.begin(), m_numPass.text.end(), '\0');
  m_numPass.text.clear();
  m_numAuth = 0;
  return r < 0 ? r : 0;
}
