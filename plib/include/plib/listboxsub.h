// CListBoxsub: the employee check list of a dialog. One row per employee of
// a pay or bonus group, "%06ld  %-20s" (code, name); the records of the
// last fill stay locked in memory so that row n reaches record n.
#pragma once

#include <wlib/ctlsub.h>

class CDialogSub;
class CString;

class CListBoxsub : public CCheckListSub {
 public:
  explicit CListBoxsub(void* reader = nullptr) : m_pGeneric(reader) {}
  ~CListBoxsub() override;

  int Init(CDialogSub* owner, HWND window, UINT position);
  // Kind 20: employees of a pay group, 21: of a bonus group; any other
  // kind only empties the list. 0, -10007 (no reader) or -10100.
  long PullMakeList(short kind, long a, long b, CString& from, CString& to, long c, long d, long e, long f);
  int GetCount() const;
  int GetSelCount() const;
  int GetSel(int row) const;
  // The 51-byte employee record shown in the row; null past the rows.
  void* GetItemData(int row) const;
  unsigned long GetCurCode() const { return 0; }
  void SetCurCode(unsigned long) {}

 private:
  void FreeData();

  void* m_pGeneric = nullptr;
  CWnd* m_pList = nullptr;
  void* m_hData = nullptr;
  const char* m_pRecords = nullptr;
  long m_lCount = 0;
};
