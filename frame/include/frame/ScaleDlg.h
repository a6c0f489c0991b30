// CScaleDlg: the framework's own modeless progress dialog (template 9269):
// a message line, a percentage bar painted in inverted colours, an optional
// busy bar moved by a timer and an optional second line. Modes 0 and 1
// disable the main window while it is up; modes 1 and 3 pump messages in
// its short waits. There is no abort: button 9223 stays hidden.
#pragma once

#include <win/afxwnd.h>

class CGdi;

class CScaleDlg : public CDialog {
 public:
  enum {
    IDD = 9269,
    kMainMsg = 9219,
    kSubMsg = 9220,
    kPercentBar = 9221,
    kBusyBar = 9222,
    kAbortButton = 9223,
    kBusyTimer = 10,
  };

  explicit CScaleDlg(CWnd* parent = nullptr);  // the parent is not used
  ~CScaleDlg() override;

  void SetMode(short mode, int kind, int showSubMsg);
  void SetOwnerFlag(int topmost) { m_bTopmost = topmost; }
  BOOL CreateScale();
  void SetMainMsg(const char* text);
  void SetSubMsg(const char* text);
  void SetPos(short percent);
  void PumpMessage();
  void EndScale();

  short GetPos() const { return m_nPos; }
  short GetMode() const { return m_nMode; }
  int GetKind() const { return m_nKind; }
  // The process-wide busy bar: its timer (0 none) and position.
  static UINT_PTR BusyTimerId();
  static int BusyPos();

  // Paints the two bars over their statics (called from their paint too).
  void DrawPercentBar();
  void DrawBusyBar(bool advance);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  class Bar;
  void Wait(DWORD ms);
  void Release();

  int m_nKind = 0;
  CGdi* m_pGdi = nullptr;
  short m_nMode = 0;
  short m_nPos = -1;
  int m_bPump = 0;
  int m_bTopmost = 0;
  int m_bSubMsg = 1;
  HWND m_hDisabled = nullptr;  // the main window this dialog disabled
  Bar* m_pPercent = nullptr;
  Bar* m_pBusy = nullptr;
};
