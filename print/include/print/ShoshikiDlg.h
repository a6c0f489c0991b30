// Format dialog 17002: title, margins, scale, page options, date, layout,
// printer and paper of a report type, on working copies of the print
// manager's blocks; OK saves them in the type's .prn file and hands them
// back. The owner's option mask decides what may be changed.
#pragma once

#include "print/PrnInfo.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
struct StPRNIMAGEINFO;

class ClShoshikiDlg : public CDialog, public CDlgSub {
 public:
  ClShoshikiDlg(CWnd* parent, StSHOSHIKIINFO& block, StSHOSHIKI2INFO& names, HGLOBAL* devMode, HGLOBAL* devNames,
                StPRNIMAGEINFO* imageSet);
  ~ClShoshikiDlg() override;
  INT_PTR DoModal() override;

  // Margin text in tenths of a millimetre: split at the first point, at
  // most seven characters before it, one digit after it.
  static long MarginValue(const char* text);
  static CString MarginText(long tenths);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnRadioKey(WPARAM id, LPARAM);
  void OnScaleMode();
  void OnPageNo();
  void OnTypeChosen();
  void OnSetOk();
  void OnPrinter();
  void OnRange();
  void OnHelp();
  void OnLeaveLeft() { Rewrite(17016); }
  void OnLeaveTop() { Rewrite(17017); }
  void OnLeaveScale() { Rewrite(17020); }
  void OnLeaveFirst() { Rewrite(17025); }
  DECLARE_MESSAGE_MAP()

 private:
  void Fill();
  void ApplyMask();
  void ScaleRule();
  void Enable(UINT id, bool on);
  void Rewrite(UINT id);
  // Reads a numeric edit with its bounds; false after telling the user.
  bool Checked(UINT id, const char* name, double lo, double hi, const char* los, const char* his, double* out);
  long LoadType(short index);

  StSHOSHIKIINFO& m_rBlock;
  StSHOSHIKI2INFO& m_rNames;
  HGLOBAL* m_phDevMode;
  HGLOBAL* m_phDevNames;
  StPRNIMAGEINFO* m_pImage;
  StSHOSHIKIINFO m_stWork{};
  StSHOSHIKI2INFO m_stWorkNames{};
  HGLOBAL m_hDevMode = nullptr, m_hDevNames = nullptr;
  unsigned long m_ulMask = 0;
  short m_nIndex = 0;
  StCHOHYOLIST m_List{};
  CDialogSub* m_pSub = nullptr;
};
