// The dialogs of the personnel record window: the employee search, the
// code change, the column order and the tags. Each is modal on the window
// thread and ends itself with cancel when the window handles a fatal
// failure.
#pragma once

#include <cstdint>
#include <vector>

#include "J010Records.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "win/cstring.h"

class CDialogSub;
class CImageList;
class ClJ010PrcBase;
class ClStatictip;
struct UStJ010LISTCOL;

// Shared dialog set-up: the input base over the template, centred; 0 or
// the message id the dialog ended with.
long J010OpenDialog(CDialog* dlg, UINT id, CDialogSub** sub);

class ClJ010FindD : public CDialog {
 public:
  ClJ010FindD(CWnd* parent, ClJ010PrcBase* proc, UStJ010COND* cond);
  ~ClJ010FindD() override;
  // The first failed check of the conditions: the message id, and the
  // control that gets the focus; 0 when they hold.
  static long CheckCond(const UStJ010COND& c, int* control);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void SetDependents();
  void Start();
  void ShowCode(int id);
  void ShowDate(int id);
  long Number(int id) const;
  double Date(int id) const;
  CDialogSub* m_pSub = nullptr;
  ClJ010PrcBase* m_pProc;
  UStJ010COND* m_pCond;
};

class ClJ010CodeD : public CDialog {
 public:
  ClJ010CodeD(CWnd* parent, ClJ010PrcBase* proc, int32_t* result);
  ~ClJ010CodeD() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void LookUpOld();
  void Run();
  CDialogSub* m_pSub = nullptr;
  ClJ010PrcBase* m_pProc;
  int32_t* m_pResult;
};

class ClJ010ColD : public CDialog {
 public:
  ClJ010ColD(CWnd* parent, UStJ010LISTCOL* cols);
  ~ClJ010ColD() override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void Fill();
  int TakeChecks();
  void Move(int by);
  void SetButtons();
  int Sel() const;
  CDialogSub* m_pSub = nullptr;
  UStJ010LISTCOL* m_pCols;
  CCheckListBox* m_pList = nullptr;
  ClStatictip* m_pTip = nullptr;
};

class ClJ010MarkD : public CDialog {
 public:
  ClJ010MarkD(CWnd* parent, ClJ010PrcBase* proc, int32_t* result);
  ~ClJ010MarkD() override;
  static int ImageOf(long tag);
  static long TagOf(int image);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void Apply();
  void Set();
  void EnableRange();
  void TogglePick(int item);
  CDialogSub* m_pSub = nullptr;
  ClJ010PrcBase* m_pProc;
  int32_t* m_pResult;
  CImageList* m_pImages = nullptr;
  ClStatictip* m_pTip = nullptr;
};

// The diagnostics of a record's values: one line per entry of the checks;
// IDOK saves anyway, IDCANCEL returns the entry of the selected line.
class ClJ010ErrD : public CDialog {
 public:
  ClJ010ErrD(CWnd* parent, ClJ010PrcBase* proc);
  ~ClJ010ErrD() override;
  UStJ010ERR GetChosen() const { return m_stChosen; }
  // The line of an entry: its code's text with the items' titles.
  static CString LineOf(ClJ010PrcBase* proc, const UStJ010ERR& e);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void Choose();
  CDialogSub* m_pSub = nullptr;
  ClJ010PrcBase* m_pProc;
  UStJ010ERR m_stChosen{};
};

// The print details: the history list's sections and order, and which
// employees both reports print. Works on the caller's copy of the settings
// and on the employees' working marks (set back when it is cancelled).
class ClJ010PrnD : public CDialog {
 public:
  ClJ010PrnD(CWnd* parent, ClJ010PrcBase* proc, UStJ010PRNSET* set, const char* text);
  ~ClJ010PrnD() override;
  // The first failed check of a stored choice: its message id and the
  // control for the focus; 0 when the choice holds.
  static long CheckChoice(ClJ010PrcBase* proc, UStJ010PRNSET* set, int* control);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void SetOptionState();
  void SetSectionButtons();
  void MoveSection(int from, int to);
  void SwapSection(int by);
  void Store();
  void Set();
  void ResetMarks();
  CDialogSub* m_pSub = nullptr;
  ClJ010PrcBase* m_pProc;
  UStJ010PRNSET* m_pSet;
  const char* m_pText;
  CListBox* m_pOff = nullptr;
  CListBox* m_pOn = nullptr;
  CCheckListBox* m_pShain = nullptr;
};
