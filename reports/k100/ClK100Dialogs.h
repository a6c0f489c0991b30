// The portal applications' small dialogs: 9441 the authentication method
// (kept in DLGIT 6701), 9336 the name of an attachment, 9275 the status
// kinds to fetch.
#pragma once

#include "win/afxwnd.h"
#include "win/cstring.h"
#include "win/types.h"
#include "wlib/dlgsub.h"
#include "wlib/editsub.h"

class CDialogSub;

class ClK100AuthMthdD : public CDialog, public CDlgSub {
 public:
  enum : UINT { kFuncKeyMsg = 1204 };
  explicit ClK100AuthMthdD(CWnd* parent);
  ~ClK100AuthMthdD() override;
  INT_PTR DoModal() override;
  // After IDOK: the method's code (0 gBizID; -99 before) and the corporate
  // number (empty for an individual).
  long GetAuthType() const { return m_type; }
  const CString& GetCorporateNumber() const { return m_corporate; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  void OnSettei();
  void OnHelp();
  void OnSetfocusCorporate();
  void OnKillfocusCorporate();
  DECLARE_MESSAGE_MAP()

 private:
  CDialogSub* m_pSub = nullptr;
  long m_type = -99;
  CString m_corporate;
};

class ClK100InputPDF : public CDialog {
 public:
  ClK100InputPDF(CWnd* parent, const char* file);
  ~ClK100InputPDF() override;
  INT_PTR DoModal() override;
  // The name a path suggests: its file part without the extension.
  void SetDefaultName(const char* path);
  const CString& GetName() const { return m_name; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnSettei();
  void OnHelp();
  void OnCancelButton();
  void OnSetfocusName();
  void OnKillfocusName();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_name, m_file;
  CFep m_fep;
};

class ClK100JoukyouSetteiDlg : public CDialog {
 public:
  ClK100JoukyouSetteiDlg();
  explicit ClK100JoukyouSetteiDlg(CWnd* parent);
  ~ClK100JoukyouSetteiDlg() override;
  INT_PTR DoModal() override;
  // 1 when social insurance is to be fetched.
  int GetShaho() const { return m_shaho; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnSettei();
  void OnHelp();
  void OnCancelButton();
  DECLARE_MESSAGE_MAP()

 private:
  int m_shaho = 0;
};
