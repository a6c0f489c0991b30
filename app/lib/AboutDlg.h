// The about box: name, version, service pack and the link to the terms
// document of the program folder.
#pragma once

#include <string>

#include "win/afxwnd.h"
#include "wlib/hyperlink.h"

// The about box's link: a hyperlink in the link colour.
class CAboutHyperLink : public CHyperLink {
 public:
  CAboutHyperLink() { SetFontColor(0xEE0000); }
};

class ClAboutDlg : public CDialog {
 public:
  explicit ClAboutDlg(CWnd* parent = nullptr);
  BOOL OnInitDialog() override;
  // The support information file's text (at most 65536 bytes), empty when
  // there is none.
  static std::string ReadSupportInfo();
  // The service-pack line of that text: the rest of a "SP=" line, else the
  // line after "[ServicePack]"; empty without either.
  static std::string ServicePackText(const std::string& info);
  CString LinkAddress() const { return m_link.GetURL(); }

 private:
  CAboutHyperLink m_link;
};

// Command 32987: the about box between its two records.
void AppShowAbout(CWnd* parent);
