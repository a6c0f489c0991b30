// The calendar menu's button view (right pane): the selected day and its
// schedule's name, up to twelve picture buttons packed without gaps, the
// as-needed pop-up (随時) and the exit button.
#pragma once

#include "TblRecords.h"
#include "win/afxview.h"
#include "win/cstring.h"

class CBitmap;
class CFont;
class CMenu;
class ClCMenuDoc;

class ClCMenuView : public CFormView {
  DECLARE_DYNCREATE(ClCMenuView)
 public:
  ClCMenuView();
  ~ClCMenuView() override;
  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  ClCMenuDoc* Doc() const;
  void ShowSchedule(int number);
  long SetZuiji();
  void CreateZuijiMenu();
  void SendDispZuijiBtn(UINT command);
  void ExecFunc(int position);
  int SetButtonRectangle(UINT id, int on);
  void SetUpDownBtn(int down);
  int GetShowLastButton() const;

  // The schedule whose buttons show, and the focus-frame state (0 normal,
  // 1 skip the next frame, 2 closing); one calendar view at most.
  static StSCDLTINFO s_shown;
  static int s_frameState;

  static const UINT kButtonIds[12];
  CString m_event;
  long m_zuijiCount = 0;
  int m_day = 0;

 private:
  void SetImegeBtn(int position, UINT buttonId, UINT bitmapId);
  void InitCtrl();
  void SetDefaultLook(CWnd* w, bool on);
  int FocusedPosition() const;
  void ActivateListPane();
  CWnd* ListPane();
  CMenu* m_pPopup = nullptr;
  CFont* m_pEventFont = nullptr;
  CBitmap* m_pHeader = nullptr;
  CBitmap* m_bitmaps[12] = {};
  int m_inited = 0;
};
