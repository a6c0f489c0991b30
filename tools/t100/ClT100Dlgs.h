// Dialogs 9028 計算条件テーブルメンテナンス新規 (number, name and kind of a
// new table, refused when the number is taken) and 9037
// 計算条件テーブルメンテナンス修正 (a new name; number and kind shown).
// Neither writes: IDOK hands back the filled record. Dialog 9207 詳細設定
// chooses the tables that print and stores the choice in the window's
// print selection on 設定(F12).
#pragma once

#include "t100/T100Types.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CCheckListBox;
class CDialogSub;
class ClStatictip;
class ClT100Proc;

class ClT100AddD : public CDialog, public CDlgSub {
 public:
  ClT100AddD(CWnd* parent, ClT100Proc* proc);
  ~ClT100AddD() override;
  INT_PTR DoModal() override;
  const StT100_TABLEINFO& GetInfo() const { return m_info; }
  void OnSet();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  ClT100Proc* m_proc;
  StT100_TABLEINFO m_info{};
  CDialogSub* m_sub = nullptr;
  ClStatictip* m_hint = nullptr;
};

class ClT100EditD : public CDialog, public CDlgSub {
 public:
  explicit ClT100EditD(CWnd* parent = nullptr);
  ~ClT100EditD() override;
  INT_PTR DoModal() override;
  void SetInfo(const StT100_TABLEINFO& info) { m_info = info; }
  const StT100_TABLEINFO& GetInfo() const { return m_info; }
  void OnSet();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  StT100_TABLEINFO m_info{};
  CDialogSub* m_sub = nullptr;
};

class ClT100PrnD : public CDialog, public CDlgSub {
 public:
  ClT100PrnD(CWnd* parent, StT100_PRNINFO* prn, ClT100Proc* proc);
  ~ClT100PrnD() override;
  INT_PTR DoModal() override;
  void OnSet();
  CCheckListBox* List();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnHelpBtn();
  afx_msg void OnAll();
  afx_msg void OnChosen();
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnRadio(WPARAM id, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(bool all);
  StT100_PRNINFO* m_prn;
  ClT100Proc* m_proc;
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_list = nullptr;
};
