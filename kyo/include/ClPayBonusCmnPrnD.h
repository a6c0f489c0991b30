// Dialog 10152 "詳細設定": how pay or bonus statements print (messages,
// title, honorific, name size, parts, pay date) and which employees, on a
// StPBPRNSTATE the calling screen owns; OK saves the print kind's PRIFT
// row (not for the past ledgers 9050 and 9060).
#pragma once

#include "Statictip.h"
#include "StPBPRNSTATE.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;

class ClPayBonusCmnPrnD : public CDialog, public CDlgSub {
 public:
  ClPayBonusCmnPrnD(CWnd* parent, StPBPRNSTATE* state, unsigned long payYM, long function);
  ~ClPayBonusCmnPrnD() override;
  INT_PTR DoModal() override;

  // Set by the caller before DoModal.
  long m_lChohyoPos = 0;     // layout kind 0 KF210 ... 5 the A4 list
  long m_lGengo = 0;         // 0 era dates, 1 western
  double m_dDefPayDate = 0;  // used when the pay date is not printed

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnRadioKey(WPARAM, LPARAM);
  void OnSet();
  void OnHelp();
  void OnRange();
  void OnSikyuYMD();
  void OnZeroPay();
  void OnZero();
  void OnZengetsu();
  void OnHasu();
  void OnLeaveDate();
  void OnLeaveFrom() { RewriteCode(10026); }
  void OnLeaveTo() { RewriteCode(10027); }
  void OnEditFocus();
  DECLARE_MESSAGE_MAP()

 private:
  void DataToView();
  void ViewToData();
  long CheckData();
  int YMDCheck(const CString& text, long* ymd);
  void ResetListData(int clear);
  void SetMaskHani();
  void SetZengetsuTitle(CString& out, unsigned long ym, long era, int previous);
  long SavePrifInfo();
  void Enable(UINT id, bool on);
  void Show(UINT id, bool on);
  bool Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }
  void RewriteCode(UINT id);
  int Range() const;
  void SetRange(int kind);
  long CodeOf(UINT id) const;
  // The employee list in use: A while zero-pay employees print, else B.
  bool ListB() const { return m_nZeroPay != 0; }
  long CountInUse() const;
  long CodeAt(long i) const;
  CString NameAt(long i) const;
  BYTE* FlagsInUse() const;
  size_t RowSize() const;

  StPBPRNSTATE* m_pState;
  unsigned long m_ulPayYM;
  long m_lFunction;
  CDialogSub* m_pSub = nullptr;
  ClStatictip m_Tip;
  int m_nZengetsu = 0;  // previous-month box state last applied
  int m_nZeroPay = 0;   // zero-pay employees left out (list B in use)
};
