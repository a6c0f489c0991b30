// Dialog 9233 "電子申告方法の選択", which the program shows for the
// electronic filing command (function 8090): filing through the agencies'
// own programs, through the government portal (9244), or the information
// page in the web browser. Esc keeps it open; F12 ends it.
#pragma once

#include <string>

#include "win/afxwnd.h"

class ClK090DlgSub : public CDialog {
 public:
  explicit ClK090DlgSub(CWnd* parent = nullptr);
  ~ClK090DlgSub() override;
  INT_PTR DoModal() override;
  // The information page's address from the INI value: every "%s" taken
  // out; only an http(s) address or about:blank, else empty.
  static std::string InfoUrl(const std::string& value);

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnETax();
  void OnPortal();
  void OnInfo();
  void OnEnd();
  DECLARE_MESSAGE_MAP()
};
