// The two dialogs at the ends of a run: the choice of how to make company
// data when there are none (import or restore), and the exit notice that
// a backup or export follows.
#pragma once

#include "win/afxwnd.h"

class ClCreateSelD : public CDialog {
 public:
  // The choice (1 import, 2 restore) is stored through `choice` on OK.
  ClCreateSelD(int* choice, CWnd* owner);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Choose(int choice);
  void DrawChoice(const DRAWITEMSTRUCT* dis);
  int* m_choice;
};

class CEndSelectMsg : public CDialog {
 public:
  explicit CEndSelectMsg(CWnd* owner);
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Message text, cloud box and storage use from the controls' state.
  void UpdateUsage();
  int GetAuthenticated() const { return m_authenticated; }

  int m_kind = 0;          // the exit action, 0 to 4
  int m_noShow = 0;        // do not show again, in and out
  double* m_percent = nullptr;  // storage use handed back, -1 when unknown
  CString m_note;          // what is done in place of the kind, shown below the text

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override {}  // only OK leaves the notice

 private:
  void Lift(const UINT* ids, size_t count, int up);
  int m_authenticated = 0;
  int m_dataFileMode = 0;
};

// The file dialogs of the data commands: a path, preset to `path`, typed
// or kept; IDOK with the path.
INT_PTR AskBackupFile(CWnd* owner, UINT templateId, CString& path);

// Before an import of an export file that carries no end (an earlier
// version's): what it holds, and whether the clerk imports it. True at
// once for a file that carries its end.
struct StEXPSURVEY;
bool AppConfirmExportCounts(CWnd* owner, const StEXPSURVEY& survey);

// Before a restore of a company that is there: IDC_RESTOREASK_OVERWRITE,
// IDC_RESTOREASK_ADD or IDCANCEL. `company` and `number` name it, `made`
// (an OLE date) is when the backup was taken.
INT_PTR AskRestoreOver(CWnd* owner, const char* company, long number, double made);
