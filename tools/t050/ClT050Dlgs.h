// The past payroll ledger's dialogs: the conditions (9107: year,
// department, the two display options) and the create dialog (9108: the
// month a new month is copied from, checked before the window copies).
// Neither writes stored data; both hand the choice back to the window.
#pragma once

#include <cstdint>

#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClStatictip;
class ClT050Proc;

#pragma pack(push, 1)
// The window's conditions; the past bonus ledger keeps the same layout.
struct StT050060FNDCOND {
  int32_t Year;
  int32_t BumonID;  // 0 the whole company
  char BumonName[21];
  int32_t ShowAll;
  int32_t HideZero;
};
#pragma pack(pop)

class ClT050FndD : public CDialog, public CDlgSub {
 public:
  // years: the processing object's year list, newest first; western 0
  // shows era years.
  ClT050FndD(CWnd* parent, StT050060FNDCOND* cond, const int* years, int yearCount, int western);
  ~ClT050FndD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Set();

  StT050060FNDCOND* m_cond;
  const int* m_years;
  int m_yearCount;
  int m_western;
  CDialogSub* m_sub = nullptr;
  ClStatictip* m_tips[3] = {};
};

class ClT050MakD : public CDialog, public CDlgSub {
 public:
  ClT050MakD(CWnd* parent, ClT050Proc* proc, long shainId, const char* name, long toYM, long* fromYM, int western);
  ~ClT050MakD() override;
  INT_PTR DoModal() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The year part of a year-month as the dialog shows it; false when it
  // cannot be formatted.
  bool YearText(long ym, char* out, size_t size);
  void NormaliseYear();
  void Start();

  ClT050Proc* m_proc;
  long m_shainId;
  const char* m_name;
  long m_toYM;
  long* m_fromYM;
  int m_western;
  CDialogSub* m_sub = nullptr;
};
