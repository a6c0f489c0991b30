// The history-item edit dialog: a history section, an item detail or a
// history detail, its rows laid out at run time from the record's field
// layout; values are converted while typed, checked on 設定(F12) and
// handed back as texts and pull-down codes.
#pragma once

#include "ClJ110Proc.h"
#include "wlib/conv.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"

class CDialogSub;

// The block the window hands over; it outlives the dialog.
struct StJ110DLGPARAM {
  int32_t id;    // item id (item details) or history id
  short mode;    // 0 change, 1 new
  int32_t kind;  // 0 item, 1 history section, 2 item detail, 3 history detail
  const StJ110COLINFO* layout;
  short count;
  char texts[13][81];
  int32_t codes[13];
};

class ClJ110Dlg : public CDialog {
 public:
  ClJ110Dlg(short mode, CWnd* parent);
  ~ClJ110Dlg() override;
  void SetParam(StJ110DLGPARAM* param, ClJ110Proc* proc) {
    m_param = param;
    m_proc = proc;
  }
  // The first `bytes` bytes of a CP932 text, never half a character.
  static CString Lead(const char* text, int bytes);
  // Row i's control in use (edit or list), or 0.
  int Control(int row) const { return m_ctl[row]; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override { OnSetting(); }
  void OnCancel() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  long SetUp();
  void LayOut();
  void Fill();
  void Enter(int row);
  void Leave(int row);
  int RowOf(int id) const;
  bool Refuse(long code, int row);
  void OnSetting();
  void Help();
  CString Text(int row) const;
  void Amount(int row, bool grouped);

  short m_mode;
  StJ110DLGPARAM* m_param = nullptr;
  ClJ110Proc* m_proc = nullptr;
  CDialogSub* m_sub = nullptr;
  CConv m_conv;
  int m_ctl[13] = {};
  bool m_ready = false;
};
