// The per-company closing-day and pay-day dialog (template 24006): for each
// company that exists only on the personnel side it asks the closing day,
// pay day, pay month and pay standard, previews the year's dates month by
// month, and closes only once every company gives valid dates in all
// twelve months (otherwise -32001, the cursor on that company). The
// entries are edited in place; there is nothing to cancel.
#pragma once

#include <cstdint>

#include "ClTGrid.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "win/collections.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class CFont;

#pragma pack(push, 1)
// One company entry of the conversion; its position, from 1, is the new
// company number.
struct __attribute__((packed)) StCONVCOMPINFO {
  int32_t Origin;          // 0 payroll catalogue, 1 personnel side only
  int32_t KyuCompanyId;    // payroll company number, 0 none
  int32_t QelCompanyId;    // personnel company number, 0 none
  char Name[41];
  int32_t CloseDay;        // 1 to 27, 99 the month's last day
  int32_t PayDay;
  int32_t PayMonth;        // 0 same month, 1 next month
  int32_t PayStandard;     // 0 by closing day, 1 by pay day
  char KyuPhysName[41];
  char QelPhysName[41];
  char KyuLogName[41];
  char QelLogName[41];
  char Remarks[81];
};
#pragma pack(pop)

// The drop-down list laid over the cell being edited: the wheel never
// changes its choice.
class ClConvInfoCombo : public CComboBox {
 public:
  ~ClConvInfoCombo() override = default;

 protected:
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  DECLARE_MESSAGE_MAP()
};

class ClConvInfo : public CDialog, public CDlgSub {
 public:
  ClConvInfo(CPtrArray* companies, CWnd* parent);
  ~ClConvInfo() override;
  INT_PTR DoModal() override;
  ClTGrid& Grid() { return m_grid; }
  ClConvInfoCombo* List() { return m_pList; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  // Esc and every other cancel request do nothing.
  void OnCancel() override {}
  // Every other way to close (Enter with a modifier among them) passes the
  // same check as OK.
  void OnOK() override { OnOkButton(); }
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg void OnOkButton();
  afx_msg void OnHelpButton();
  afx_msg void OnListEndOk();
  afx_msg void OnListEndCancel();
  DECLARE_MESSAGE_MAP()

 private:
  void SetUpGrid();
  void Fill();
  void Refresh();
  StCONVCOMPINFO* EntryOfRow(long row) const;
  void LayList(long row, long col);
  void HideList();
  void OnCursorMoved(long row, long col);
  void OnScrolled(long oldTop, long newTop);
  BOOL KeyDown(MSG* msg);
  void SendToGrid(MSG* msg);
  void MoveRow(long top, long row);

  CDialogSub* m_pSub = nullptr;
  ClTGrid m_grid;
  ClConvInfoCombo* m_pList = nullptr;
  CFont* m_pListFont = nullptr;
  CFont* m_pGridFont = nullptr;
  long m_curRow = 0, m_curCol = 0;
  CPtrArray* m_pCompanies;
  long m_rows = 0;
  CString m_closeText[13], m_payText[13];
  int m_listPos[4] = {0, 0, 0, 0};
  long m_firstVisible = 0, m_lastVisible = 4;
};
