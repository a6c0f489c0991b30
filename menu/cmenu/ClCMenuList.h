// The calendar menu's day list (left pane): the days of one month with
// their weekday and schedule in the weekday colours, month buttons within
// ten years, and the registration and display-settings dialogs.
#pragma once

#include "win/afxctl.h"
#include "win/afxview.h"
#include "win/cstring.h"

class ClCMenuDoc;

class ClCMenuList : public CFormView {
  DECLARE_DYNCREATE(ClCMenuList)
 public:
  ClCMenuList();
  ~ClCMenuList() override;
  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  ClCMenuDoc* Doc() const;
  // -1, 0 or +1 months from the shown date; 0 or -10611.
  long ChangeMonth(int step);
  void OpenSetup(int number);
  void OpenColours();
  long CurrentDate() const { return m_lDate; }
  // Headless tests fix the day the list takes as today (0: the clock), so
  // that their pictures do not change with the date.
  static void SetTodayForTest(long yyyymmdd);

  CListCtrl m_list;
  CString m_caption;
  long m_count = 0;

 private:
  void MakeCaption();
  void FillMonth();
  void OnSelected(int row);
  CWnd* ViewPane();
  void ActivateViewPane();
  CFont* m_pCaptionFont = nullptr;
  long m_lDate = 0;
  int m_inited = 0;
};
