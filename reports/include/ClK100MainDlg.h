// The portal applications' main dialog 9244 "電子申告・申請": the tree of
// the seven procedures, the sent applications with their portal status
// (最新表示 F5, the completed toggle), 詳細 F6 and 次へ進む F8. It owns
// its processing object.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "win/afxwnd.h"

class CFont;
class CInterMtrx;
class CTreeCtrl;
class ClK100AppList;
class ClK100Proc;
struct MTRX_COLOR;
struct StK100SHINSEIINFO;

class ClK100MainDlg : public CDialog {
 public:
  // The authentication method of a refresh: IDOK with the type and the
  // corporate number (dialog 9441 unless replaced).
  using ChooseAuth = std::function<int(long* type, std::string* corporate)>;

  explicit ClK100MainDlg(CWnd* parent);
  ~ClK100MainDlg() override;
  INT_PTR DoModal() override;
  // What the filing selection's portal button runs: the start and end of
  // the dialog in both operation logs (function 8100, events 10100 and
  // 10200) around DoModal. Its result.
  static INT_PTR Run(CWnd* parent);
  void SetChooseAuth(ChooseAuth choose) { m_choose = std::move(choose); }

  // What the list holds (for its callers and the tests).
  const ClK100AppList& List() const { return *m_list; }
  // The procedure chosen by the last 次へ進む that passed its checks
  // (-1 before) and the work record it made.
  long CurrentProcedure() const { return m_procedure; }
  const StK100SHINSEIINFO* WorkRecord() const { return m_record.get(); }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnNext();
  void OnRefresh();
  void OnDetail();
  void OnHelp();
  void OnEnd();
  void OnCompleted();
  afx_msg void OnPaint();
  afx_msg LRESULT OnGridRow(WPARAM, LPARAM line);
  afx_msg LRESULT OnGridCurRow(WPARAM, LPARAM line);
  DECLARE_MESSAGE_MAP()

 private:
  void BuildTree();
  int SetUpGrid();
  CTreeCtrl* Tree();

  ClK100Proc* m_proc = nullptr;
  std::unique_ptr<ClK100AppList> m_list;
  std::unique_ptr<StK100SHINSEIINFO> m_record;
  CInterMtrx* m_grid = nullptr;
  CFont* m_font = nullptr;
  MTRX_COLOR* m_colours = nullptr;
  ChooseAuth m_choose;
  long m_procedure = -1;
  long m_curRow = 0;
};
