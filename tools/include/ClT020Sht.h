// The journal settings sheet "仕訳設定" of the journal export: the account
// page (9138: per pay item and employee class the debit and credit
// accounts and the description) and the department page (9209: the
// accounting department of each payroll department). Confirming saves
// what changed on both pages in one transaction.
#pragma once

#include <vector>

#include "Statictip.h"
#include "plib/sheet.h"
#include "t020/T020Types.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CFont;
class ClT020Proc;

// One page row of the account page: the settings row, the positions of its
// 32 accounts in the lists, whether the user changed it and its category.
struct StT020SSETTROW {
  StT020SSETTINFO row;
  int32_t pos[8][4];
  int32_t changed;
  int32_t category;
};

struct StT020BUMONROW {
  char label[35];
  int32_t pos;
  StT020BUMONINFO row;
  int32_t changed;
};

class ClT020P1 : public CPage, public CDlgSub {
 public:
  ClT020P1();
  ~ClT020P1() override;
  ClT020Proc* m_proc = nullptr;
  int SaveSsett(DATE time);
  // What the tests read.
  const std::vector<StT020SSETTROW>& Rows() const { return m_rows; }
  int CurrentRow() const { return m_current; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  afx_msg void OnSelendokShikyuKeitai();
  afx_msg void OnSelchangeKoumoku();
  afx_msg void OnCellFocus(UINT id);
  afx_msg void OnCellSel(UINT id);
  afx_msg void OnCellKill(UINT id);
  afx_msg void OnTekiyoFocus(UINT id);
  afx_msg void OnTekiyoKill(UINT id);
  afx_msg void OnHyojun();
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  afx_msg LRESULT OnHelpMsg(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int LoadSsett();
  int RestoreSsett();
  int InitPage();
  void EnableRows();
  void ShowItem();
  void ShowKamokuCell(int cls, int col, bool enable);
  void FillKamokuCombo(int cls, int col);
  bool RowEnabled(int cls) const;
  int HasSeizo() const;
  CString Entry(int cls, int col, int pos) const;
  void FreeKamoku();

  ClStatictip m_tip;
  CDialogSub* m_pSub = nullptr;
  CFont* m_font = nullptr;
  StT020KAMOKU* m_kamoku = nullptr;
  long m_kamokuCount = 0;
  std::vector<StT020SSETTROW> m_rows;
  std::vector<int> m_items;
  int m_current = -1;
  int m_openCls = -1, m_openCol = -1;
};

class ClT020P2 : public CPage, public CDlgSub {
 public:
  ClT020P2();
  ~ClT020P2() override;
  ClT020Proc* m_proc = nullptr;
  int RefreshBsett();
  int SaveBsett(DATE time);
  const std::vector<StT020BUMONROW>& Rows() const { return m_rows; }
  int FirstRow() const { return m_first; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  afx_msg void OnBumonSel(UINT id);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  afx_msg LRESULT OnHelpMsg(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  int InitPage();
  void FillBumonCombo(int n);
  void ShowRows();
  void Move(int delta);

  ClStatictip m_tip;
  CDialogSub* m_pSub = nullptr;
  CFont* m_font = nullptr;
  StT020KBUMON* m_kbumon = nullptr;
  long m_kbumonCount = 0;
  std::vector<int> m_listed;  // the combo's entries: indices into m_kbumon
  std::vector<StT020BUMONROW> m_rows;
  int m_first = 0;
};

class ClT020Sht {
 public:
  ClT020Sht();
  ~ClT020Sht();
  // 0 after a cancel or a save; the failing save's message id.
  long DispSheet(CWnd* parent);
  ClT020Proc* m_proc = nullptr;
  ClT020P1 m_p1;
  ClT020P2 m_p2;
};
