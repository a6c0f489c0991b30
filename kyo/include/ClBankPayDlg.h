// The dialogs of a transfer run: the print settings of the transfer
// requests and lists (10121 "詳細設定") and the transfer file (10111
// "銀行ＦＤ作成"), each kept per paying bank where the file is concerned.
#pragma once

#include <vector>

#include "ClBankPay.h"
#include "win/afxwnd.h"
#include "wlib/convymd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;

// One paying account as the dialogs' combos show it.
CString BankPayChoiceText(const StBPAYMOTOBANKCOMBODATA& c);
// A name cut to 16 bytes, or 15 when the 16th byte begins a double-byte
// character.
CString BankPayCut16(const char* name);
// A date text in era or western form to yyyymmdd; 0 when it is no date.
long BankPayReadDate(const CString& text);

class ClBankPayPrnD : public CDialog, public CDlgSub {
 public:
  // kind 0 salary, 1 bonus, 2 refund; form 0 request, otherwise list.
  ClBankPayPrnD(CWnd* parent, StBPAYPRNDATA& options, long era, ClBankPayProc* proc, long kind, long form, long from,
                long to);
  ~ClBankPayPrnD() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  void OnSet();
  void OnSakiTotal();
  void OnDateFocus();
  void OnDateLeave();
  void OnHelpBtn();
  DECLARE_MESSAGE_MAP()

 private:
  void DataToView();
  void ShowCombo();
  CDialogSub* m_sub = nullptr;
  StBPAYPRNDATA& m_opt;
  long m_era;
  CConvYmd m_ymd;
  ClBankPayProc* m_proc;
  std::vector<StBPAYMOTOBANKCOMBODATA*> m_list;
  long m_kind, m_form, m_from, m_to;
};

class ClBankPayFBD : public CDialog, public CDlgSub {
 public:
  ClBankPayFBD(CWnd* parent, StBPAYFDDATA& options, long era, ClBankPayProc* proc, long kind, long from, long to);
  ~ClBankPayFBD() override;
  void SetSaveID(const CString& id) { m_saveId = id; }
  void SetParentID(long id) { m_parentId = id; }
  // After the file was written: the storage copy, when it was chosen.
  void SendFileAndSaveData(CWnd* parent);
  static long GetVer() { return 1; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  void OnBankPayFDOk();
  void OnBankPayFDCancel();
  void OnBankPayFDRef();
  void OnCloseUpBank();
  void OnComma() { SetCtrlMask(); }
  void OnStorage();
  void OnDateFocus();
  void OnDateLeave();
  void OnFileFocus();
  void OnHelpBtn();
  DECLARE_MESSAGE_MAP()

 private:
  long InitSettingFD();
  long InsertSettingFD(long bank);
  long LoadSettingFD();
  long UpdateSettingFD();
  void DataToView();
  void ViewToData();
  void SetCtrlMask();
  int CheckFileName(const CString& path);
  CString DefaultPath() const;

  CDialogSub* m_sub = nullptr;
  StBPAYFDDATA& m_opt;
  long m_era;
  CConvYmd m_ymd;
  long m_from, m_to;
  ClBankPayProc* m_proc;
  std::vector<StBPAYMOTOBANKCOMBODATA*> m_list;
  long m_kind;
  long m_pathFunction;
  int m_selected = -1;
  bool m_dateShown = false;
  long m_parentId = 0;
  CString m_saveId;
  int m_storageLoaded = 0, m_storageChosen = 0;
};
