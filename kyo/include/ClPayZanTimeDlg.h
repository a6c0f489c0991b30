// Dialog 10153 "残業/代替休暇入力": a pay month's overtime of a list of
// employees, per category and band (amounts by hand when chosen), in the
// grid 10159, and the current employee's substitute holidays of the month
// and the two before. All processing goes through ClPayZanTimeProc;
// "設定(F12)" saves, and a failed save keeps the dialog open with what was
// entered. Mode 3 is the past payroll ledger ("残業入力", no panel).
#pragma once

#include "ClTGrid.h"
#include "StPAYZANSTAFFINDEX.h"
#include "TblRecords.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClPayZanTimeProc;
class ClStatictip;
struct _SLOOKPARAMS;

class ClPayZanTimeDlg : public CDialog, public CDlgSub {
 public:
  // The grid: remembers, while a click activates it, which control had
  // the focus (the control's checks then run from the grid).
  class ClPayZanGrid : public ClTGrid {
   public:
    int m_nMouseActivate = 0;
    int m_nFocusId = 0;

   protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  };

  static const char* const l_sColName[29];
  static const long l_ColWidthHead[29];
  static const long l_ColWidthBody[44];
  static const long l_nColStyle[44];   // amounts computed
  static const long l_nColStyle2[44];  // amounts by hand
  static const long l_nColStyle3[44];  // locked employee

  ClPayZanTimeDlg(long group, long* ids, int count, unsigned long payYM, unsigned long mode, unsigned long first,
                  CWnd* parent, int* changed, int* perEmployee);
  ~ClPayZanTimeDlg() override;
  INT_PTR DoModal() override;

  // Field checks: 0 and the text in its normal form, or a message id.
  static long CheckDay(CString& text);    // days, steps of 0.50, up to 31.00
  static long CheckTime(CString& text);   // hours:minutes up to 744:00
  static long CheckMoney(CString& text);  // yen with sen, up to 999,999,999.99
  // The pixel width of a text in a font (the screen's device context); -1
  // when it cannot be measured.
  static long StrDispWidth(CFont* font, const char* text);

  // The salary entry's use: the pay group's employees in the latest pay
  // month, normal mode. The dialog's result, or a negative message id
  // (shown) when the list cannot be read or is empty.
  static long RunForGroup(CWnd* parent, long group);

  // The processor (null before initialisation), for the callers' checks.
  ClPayZanTimeProc* Proc() const { return m_pProc; }
  ClPayZanGrid& Grid() { return m_grid; }
  // The whole check of "設定(F12)"; `focusId` gets the control to focus.
  long CheckError(UINT* focusId);
  // The check before leaving the current grid row.
  long ChangeStaffCheckError(UINT* focusId, int full);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg LRESULT OnDlgKeyDown(WPARAM key, LPARAM);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  void OnBkyoZantimeOk();
  void OnBkyoZantimeCancel();
  void OnBkyoZantimeHelp();
  void OnBkyoZantimeInputmode();
  void OnBkyoZantimeSubstitutionyn();
  void OnSetFocusCommon();
  void OnKillFocusCommon();
  DECLARE_MESSAGE_MAP()

 private:
  // Grid (ZanTimeGrid.cpp).
  void SetTGrid();
  void SetTGridText();
  void InitLineStyle(long rows);
  void SetZantimeStyle();
  void SetPzanToTGrid(long row, const StPZANINFO& rec);
  void GetPzanFromTGrid(long row, StPZANINFO* rec);
  bool CellEditable(long col) const;
  void OnCellEnterTgrid(long row, long col);
  void OnCellEscapeTGrid(long row, long col);
  bool GridKey(MSG* msg);
  bool LeaveRow(long targetRow, long targetCol, bool full, bool page);
  static bool IsTaishokuShain(long status);

  // Panel.
  void SetMonthTitles();
  void ChangeStaff(long row);
  void SetPzanToEdit();
  void GetPzanFromEdit();
  void EditReFormat();
  long UpdateView(bool redisplay = true);
  void SetMask();
  void MaskBeforeDonyu();
  void Enable(UINT id, bool on);
  void Show(UINT id, bool on);
  void Empty(UINT id);
  CString Text(UINT id) const;
  void SetText(UINT id, const char* text);
  bool Checked(UINT id) const;
  long GetJogen() const;
  long GetCarry1() const;
  long GetCarry2() const;
  static bool IsDayEdit(UINT id);
  static bool IsTimeEdit(UINT id);

  long m_group;
  long* m_ids;
  int m_count;
  unsigned long m_payYM, m_mode, m_first;
  int m_ownChanged = 0;
  int* m_pChanged;
  int* m_pPerEmployee;
  CDialogSub* m_pSub = nullptr;
  ClPayZanTimeProc* m_pProc = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClPayZanGrid m_grid;
  ClStatictip* m_pTip[2] = {};
  StPAYZANSTAFFINDEX m_staff{};
  StSHEDINFO m_shed{};
  StPZANINFO m_now{}, m_last{}, m_before{};
  long m_curRow = -1, m_curCol = -1, m_prevRow = -1, m_prevCol = -1;
  long m_visibleRows = 0;
  CString m_cellText;   // the current cell's text when it was entered
  CString m_focusText;  // the focused edit's text when it got the focus
  UINT m_focusEdit = 0;
  long m_limit = 45;
  bool m_init = false;
  HBRUSH m_focusBrush = nullptr, m_whiteBrush = nullptr;
};
