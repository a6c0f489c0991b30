// CDialogSub: the dialog base of the module dialogs. On top of the keyboard
// model of CDlgSb it turns owner-drawn combos (type 100) into master-data
// pull-downs and owner-drawn list boxes (type 6) into the employee check
// list, both fed by the dialog's ClGeneric, gives every edit one selection
// mode, and offers by-id operations so that dialog code never touches the
// subclass objects.
#pragma once

#include <wlib/dlgsb.h>

class CString;
class CSpinSub;

// Sent to the dialog when Esc is pressed on an open pull-down list that
// has its cancel flag set; wParam = the control id.
#define WM_PULL_ESCAPE 1215

class CDialogSub : public virtual CDlgSb {
 public:
  explicit CDialogSub(int selectMode = 0);
  explicit CDialogSub(void* reader);
  virtual ~CDialogSub();
  CDialogSub(const CDialogSub&) = delete;
  CDialogSub& operator=(const CDialogSub&) = delete;

  int SubclassCtrl(UINT id, short position) override;

  // By control id; the first position with the id decides.
  long PullMakeList(UINT id, short kind, unsigned long code1, unsigned long code2, unsigned short flags);
  long ListBoxMakeList(UINT id, short kind, long a, long b, CString& from, CString& to, long c, long d, long e,
                       long f);
  int SetCurCode(UINT id, int code);
  int GetCurCode(UINT id);
  long GetCurData(UINT id, char* buffer, int length, int option);
  void* GetListBoxObject(UINT id);
  int MakeSpin(UINT id, short kind, short b);
  void SpinSetText(UINT id, short* value, short minimum, short maximum);
  // The spin keeps the pointer: the value is a 32-bit record field.
  void SpinSetText(UINT id, LONG* value, LONG minimum, LONG maximum);
  void SpinSetText(UINT id, DWORD* value, DWORD minimum, DWORD maximum);
  void SpinSetKind(UINT id, short kind);
  void SetEditSelMode(int mode, UINT id);

  // By position, for the pull-down subclass.
  void ClosePull(UINT position);
  void Escape(UINT position);
  void DialogSetFocus(UINT position, short positionOnly);

  void* GetReader() const { return m_pGeneric; }
  int GetSelMode() const { return m_nSelMode; }

 private:
  CSpinSub* GetSpin(UINT id);
  // The first position with the id, or -1.
  int Find(UINT id) const;

  int m_nSelMode = 0;
  void* m_pGeneric = nullptr;
};
