// Dialog 10560 "電子申請データ出力": before the CSV files of an electronic
// social-insurance application are written, the submission target, the
// office's prefecture and symbol and, where the caller offers it, the
// report; the checks, the confirmation, the choice of the insurance whose
// values go out, and the question before the files of an earlier run are
// overwritten (for a society only those files are removed). It writes no
// CSV file itself; the caller reads the values after IDOK.
#pragma once

#include "win/afxwnd.h"
#include "win/cstring.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;
class CStringArray;

class ClDenshiShinseiDlg : public CDialog, public CDlgSub {
 public:
  ClDenshiShinseiDlg(CWnd* parent, long functionCode, const char* outputFolder, int reportFlag);
  ~ClDenshiShinseiDlg() override;
  INT_PTR DoModal() override;

  CString& TaishoCheck() { return m_strTaisho; }      // "0" pension office, "1" society
  CString& Hugo() { return m_strHugo; }               // 郡市区符号
  CString& Kigo() { return m_strKigo; }               // 事業所記号
  CString& Todofuken() { return m_strTodofuken; }     // prefecture code
  CString& ChouhyouCheck() { return m_strChouhyou; }  // report index
  long& PrintYNCheck() { return m_lPrintYN; }         // 0: nobody for the category-3 report
  long GetOutputKbn() const { return m_lOutputKbn; }  // -1 not asked, 0 health, 1 pension values
  void AppendShainIDList(const CStringArray& ids);

  // The class of the CP932 character at `p` (one marker and one class bit).
  static unsigned long CharType(const char* p);
  // Keeps the characters whose class meets the masks, up to the first
  // byte that is no character; the caret position in the new text.
  static long CheckString(CString& text, long caret, unsigned long single, unsigned long dbcs);
  // Files of an earlier run in the output folder: 0 none, 6 overwrite
  // (a society's files of the application removed), 7 stop. An empty or
  // relative folder is refused (7, with a message).
  long ChkCsvOvrWrt(const char* folder, int target);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  void OnExec();
  void OnHelp();
  void OnKenpoInput();
  void SetMask();
  void OnChangeHugo();
  void OnChangeKigo();
  void OnSetFocusEdit();
  DECLARE_MESSAGE_MAP()

 private:
  long Initailize();
  long ChkCsvOutput(int target, long code);
  void Filter(UINT id, unsigned long single);
  bool Checked(UINT id) const;

  CDialogSub* m_pSub = nullptr;
  CString m_strTaisho = "0", m_strHugo, m_strKigo, m_strTodofuken, m_strChouhyou = "0";
  long m_lOutputKbn = -1;
  ClStatictip* m_pTip[2] = {};
  CWnd* m_pChouhyou = nullptr;
  int m_nReportFlag;
  char m_szFolder[260] = {};
  long m_code;
  long m_lPrintYN = -1;
  CStringArray* m_pIds;
  bool m_filtering = false;
};
