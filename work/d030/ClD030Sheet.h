// The input-sheet dialogs: the output (23033) writes one workbook per
// checked employee and month into a folder, the import (23026) reads the
// filled workbooks of the screen's employees back into their plan and
// result rows. Both keep their folder as a DLGIT row and log problems in
// a ClD030SheetLog shown at the end of a run.
#pragma once

#include <string>
#include <vector>

#include "D030Types.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "wlib/dlgsub.h"

class CDialogSub;
class ClD030Excel;
class ClD030Proc;
class ClD030SheetLog;

// What the two dialogs share: the start, the folder box and its saving.
class ClD030SheetD : public CDialog, public CDlgSub {
 public:
  ~ClD030SheetD() override;
  INT_PTR DoModal() override;
  // The sheet of an employee for the month: folder, "QEL", number, name,
  // year and month (".xlsx").
  static std::string SheetPath(const std::string& folder, const StD030STAFF& s, long ym);
  // How the folder button browses (tests replace it): 1 with the folder.
  static int (*s_browse)(CWnd* owner, const char* initial, CString* chosen);

 protected:
  ClD030SheetD(UINT idd, CWnd* parent, UINT folderId, long branch, const char* logName, const char* help);
  // The log, the input base and the saved folder; 0 or the message id the
  // dialog ends with (already shown).
  long Start();
  void Browse();
  // The folder box's text with a "\" at its end ("" when empty).
  std::string Folder();
  // The folder with its "\\" shown in the box; "" after emptyId was shown.
  std::string CheckedFolder(long emptyId);
  void FocusFolder();
  static bool FolderExists(const std::string& folder);
  // -31224 or -31225 when the folder could not be saved (shown), else 0.
  long SaveFolder(const std::string& folder);
  void Log(const StD030STAFF& s, const char* text);
  void Show(long id);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual void Run() = 0;

  ClD030Proc* m_proc = nullptr;
  ClD030Excel* m_excel = nullptr;
  long m_ym = 0, m_showAll = 0;
  std::vector<StD030STAFF> m_staff;
  ClD030SheetLog* m_log = nullptr;
  CDialogSub* m_sub = nullptr;

 private:
  UINT m_idd, m_folderId;
  long m_branch;
  const char* m_logName;
  const char* m_help;
  int m_saved = 0;
};

class ClD030SheetOut : public ClD030SheetD {
 public:
  explicit ClD030SheetOut(CWnd* parent);
  void SetData(ClD030Proc* proc, ClD030Excel* excel, long ym, long showAll, const std::vector<StD030STAFF>& staff);
  long Written() const { return m_written; }
  CCheckListBox* List() const { return m_list; }
  // One employee's sheet to path: 0, or -1 after a log line.
  long WriteSheet(const StD030STAFF& s, const std::string& path, const std::string& password);

 protected:
  BOOL OnInitDialog() override;
  void Run() override;

 private:
  CCheckListBox* m_list = nullptr;
  long m_written = 0;
};

class ClD030SheetIn : public ClD030SheetD {
 public:
  ClD030SheetIn(CWnd* parent, ClD030Proc* proc, ClD030Excel* excel, long ym, long showAll,
                const std::vector<StD030STAFF>& staff);
  // 1 from construction on: the window reloads after every import run.
  int Changed() const { return m_changed; }
  long Imported() const { return m_imported; }
  // One employee's sheet at path: 1 imported, 0 left out (logged).
  long ImportSheet(const StD030STAFF& s, const std::string& path, const std::string& password);

 protected:
  BOOL OnInitDialog() override;
  void Run() override;

 private:
  int m_changed = 1;
  long m_imported = 0;
};
