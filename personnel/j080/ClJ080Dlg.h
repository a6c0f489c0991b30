// The employee list's dialogs: the search conditions (22180) and the print
// selection (22179). Each edits a copy and hands it back on OK only.
#pragma once

#include "J080Records.h"
#include "Statictip.h"
#include "win/afxwnd.h"

// Both dialogs take commands and messages in through the CDialog overrides, and OnOK is redirected
// to OnStart or OnSet, so accepting a dialog runs its own handler first. The search dialog holds
// its conditions by value, while the print dialog keeps a pointer to the caller's structure.
class CDialogSub;
class CCheckListBox;
class ClJ080Conv;
class ClJ080Proc;

class ClJ080ShuD : public CDialog {
 public:
  ClJ080ShuD(CWnd* parent, ClJ080Conv* conv, const StJ080COND& cond);
  ~ClJ080ShuD() override;
  // The reference points into the dialog, so copy the conditions before the dialog object is
  // destroyed.
  const StJ080COND& Cond() const { return m_cond; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnStart(); }
  void OnCancel() override;

 private:
  void OnStart();
  void ShowCode(int id);
  void ShowDate(int id);
  long Code(int id);
  long Date(int id);
  void EnableRetire();
  CDialogSub* m_sub = nullptr;
  ClJ080Conv* m_conv;
  StJ080COND m_cond;
  ClStatictip m_tip;
};

class ClJ080PrnD : public CDialog {
 public:
  ClJ080PrnD(CWnd* parent, ClJ080Proc* proc, long rows, StJ080PRNINFO* prn);
  ~ClJ080PrnD() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { OnSet(); }

 private:
  void OnSet();
  void Enable();
  long Code(int id);
  CDialogSub* m_sub = nullptr;
  CCheckListBox* m_list = nullptr;
  ClJ080Proc* m_proc;
  long m_rows;
  // Owned outside and held by pointer, so the structure has to outlive the dialog.
  StJ080PRNINFO* m_prn;
  std::vector<long> m_codes;
};
