// The distribution service's web pages: the address templates of
// "VMDBdeDS.ini" in the program folder filled with the service's page
// arguments and opened in the browser. Only secure addresses are opened,
// and the arguments are percent-encoded so they cannot change the address.
#include <cstring>
#include <string>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELEDMgr.h"
#include "IDistributionService.h"
#include "com/comdef.h"
#include "win/process.h"
#include "win/profile.h"

namespace {
using Prop = IDistributionService::Prop;

std::string PagesSetting(const char* key) {
  CString exe;
  ClFileMgr::Inst()->GetExePath(exe);
  char value[512] = {};
  GetPrivateProfileString("URL", key, "about:blank", value, sizeof value, (exe + "VMDBdeDS.ini").GetString());
  return value;
}

bool PagesSecure(const std::string& url) { return url.compare(0, 8, "https://") == 0; }

std::string PagesEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("-._~", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The template with its first "%s" given the first text and its second the
// second; every other character as it stands.
std::string PagesFill(const std::string& tpl, const std::string& a, const std::string& b) {
  std::string out;
  int used = 0;
  for (size_t i = 0; i < tpl.size(); ++i) {
    if (tpl[i] == '%' && i + 1 < tpl.size() && tpl[i + 1] == 's' && used < 2) {
      out += used++ == 0 ? a : b;
      ++i;
    } else {
      out += tpl[i];
    }
  }
  return out;
}

bool PagesOpen(const std::string& url) {
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = "open";
  info.lpFile = url.c_str();
  info.lpDirectory = "";
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteEx(&info) != FALSE;
}
}  // namespace

int ClVARNELEDMgr::OpenSettingsPage(const char* key, long companyId) {
  if (!m_pService) return 1;
  std::string first, second;
  try {
    m_pService->PreparePageArgument1();
    first = m_pService->Get(Prop::PageArgument1).substr(0, 511);
    m_pService->Put(Prop::CompanyId, std::to_string(companyId));
    m_pService->PreparePageArgument2();
    second = m_pService->Get(Prop::PageArgument2).substr(0, 511);
  } catch (const _com_error& e) {
    CallFailed(e);
    return 1;
  }
  const std::string tpl = PagesSetting(key);
  if (!PagesSecure(tpl)) {
    ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -33023, 0, "この画面のアドレスが設定されていません。");
    return 1;
  }
  if (!PagesOpen(PagesFill(tpl, PagesEncode(first), PagesEncode(second)))) {
    ClMsgMgr::Instance()->SetDtlMsg("");
    ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -27600, 0, nullptr);
  }
  return 1;
}

int ClVARNELEDMgr::CallUserHaishinSet(long companyId) { return OpenSettingsPage("USERDENSHIHAISHIN", companyId); }
int ClVARNELEDMgr::CallEmailHaishinSet(long companyId) { return OpenSettingsPage("EMAILDENSHIHAISHIN", companyId); }
int ClVARNELEDMgr::CallFileMgrHaishinSet(long companyId) {
  return OpenSettingsPage("FILEMGRDENSHIHAISHIN", companyId);
}

void ClVARNELEDMgr::ShowVMDBHaishinPage() {
  const std::string url = PagesSetting("VMDBHAISHINPAGE");
  if (PagesSecure(url)) PagesOpen(url);
}
