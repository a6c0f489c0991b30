// The about box and its records.
#include "AboutDlg.h"

#include <cstdio>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClLogMgr.h"
#include "win/files.h"
#include "win/paths.h"
#include "../res/about_res.h"

ClAboutDlg::ClAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

BOOL ClAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  char folder[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetExePath(folder);
  CString address;
  address.Format("%sproducts_terms.pdf", folder);
  m_link.SetURL(address);
  m_link.SubclassDlgItem(IDC_ABOUT_LINK, this);
  m_link.SendMessage(WM_MOUSEMOVE, 0, 0);
  SetDlgItemText(IDC_ABOUT_SP, ServicePackText(ReadSupportInfo()).c_str());
  return TRUE;
}

std::string ClAboutDlg::ReadSupportInfo() {
  CString folder;
  ClFileMgr::Instance()->GetExePath(folder);
  CString path;
  path.Format("%sSupport.inf", folder.GetString());
  std::string host = wp::ToHostPath(path.GetString());
  FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) return {};
  std::string text(65536, '\0');
  size_t n = std::fread(text.data(), 1, text.size(), f);
  std::fclose(f);
  text.resize(n);
  return text;
}

std::string ClAboutDlg::ServicePackText(const std::string& info) {
  auto line = [&](size_t from) {
    size_t end = info.find_first_of("\r\n", from);
    return info.substr(from, end == std::string::npos ? std::string::npos : end - from);
  };
  size_t sp = info.find("SP=");
  if (sp != std::string::npos && (sp == 0 || info[sp - 1] == '\n')) return line(sp + 3);
  size_t sec = info.find("[ServicePack]");
  if (sec != std::string::npos) {
    size_t next = info.find('\n', sec);
    if (next != std::string::npos) return line(next + 1);
  }
  return {};
}

void AppShowAbout(CWnd* parent) {
  ClLogMgr::Instance()->InsertLogData(12070, 10100, 1, 0, 0);
  ClAboutDlg dlg(parent);
  dlg.DoModal();
  ClLogMgr::Instance()->InsertLogData(12070, 10200, 1, 0, 0);
}
