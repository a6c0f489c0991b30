// CDlgSb: the one keyboard model of every dialog. It reads the dialog's own
// template, classifies each input control by a type code, subclasses it with
// a small object that hands the keys back here, and moves the focus the way
// a data-entry form does (Enter as Down, wrap at the ends, radio groups,
// drop-down combos, F1-F24 as one message).
//
// Type codes: 0 push button, 1 check box, 2 radio button, 3 edit, 103 edit
// that wants Enter, 101 spin edit (ids 24000-24999), 102 edit with id 25000
// or above, 4 combo box, 100 owner-drawn combo, 5 list box, 6 owner-drawn
// list box.
#pragma once

#include <win/types.h>

class CString;
class CWnd;

// Private messages posted when the focus wraps: to the dialog's owner (Up,
// Down) and to the dialog itself (Up, Down).
#define WM_DLGSB_OWNER_WRAPUP 10054
#define WM_DLGSB_OWNER_WRAPDOWN 10064
#define WM_DLGSB_SELF_WRAPUP 10074
#define WM_DLGSB_SELF_WRAPDOWN 10084

class CDlgSb {
 public:
#pragma pack(push, 2)
  // One item of a classic DIALOG template.
  struct ITEM {
    DWORD style;
    DWORD dwExtendedStyle;
    short x, y, cx, cy;
    WORD id;
  };
  // One item of a DIALOGEX template.
  struct tagDLGITEMTEMPLATEEX {
    DWORD helpID;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
  };
#pragma pack(pop)

  CDlgSb();
  ~CDlgSb();
  CDlgSb(const CDlgSb&) = delete;
  CDlgSb& operator=(const CDlgSb&) = delete;

  int Init(CWnd* dialog, UINT templateId, UINT funcKeyMsg, UINT pullCloseMsg, UINT checkMsg, short notifySelf,
           short notifyOwner, int extended);
  int InitDll(CWnd* dialog, HINSTANCE module, UINT templateId, UINT funcKeyMsg, UINT pullCloseMsg, UINT checkMsg,
              short notifySelf, short notifyOwner, int extended);

  // 0 only when Esc closed an open drop-down list; 1 otherwise.
  int DialogKeyDown(UINT key);
  void DialogFocus(UINT position, short positionOnly);
  void DialogSetFocus(UINT position, short positionOnly);
  int CheckPullDown();
  void ClosePull(UINT position);
  void SetFocusID(short id);
  int CheckNextEnableItem(short* id);
  int CheckPageEnableItem(short* id);
  int ResetFocusPos();

  int SetFep(UINT id, UINT kanaId, short reservedA, short reservedB, short kanaMode, short sheet);
  void SetKana(UINT id, short reservedA, short reservedB);
  void SetFepSheet(short sheet, UINT id, UINT kanaId, short reservedA, short reservedB, short kanaMode);
  void SetKanaSheet(short sheet, UINT id, short reservedA, short reservedB);

  void SendMessageToCloud(CString text, int a, int b);

  // Read-only views of the tables, for the deriving dialog bases.
  UINT GetCount() const { return m_nCount; }
  int GetPos() const { return m_nPos; }
  BYTE GetType(UINT position) const { return position < m_nCount ? m_pType[position] : 0xFF; }
  UINT GetID(UINT position) const { return position < m_nCount ? m_pID[position] : 0; }
  short GetGroup(UINT position) const { return position < m_nCount ? m_pGroup[position] : -1; }
  HWND GetHandle(UINT position) const { return position < m_nCount && m_phWnd ? m_phWnd[position] : nullptr; }
  CWnd* GetSubObject(UINT position) const { return position < m_nCount && m_ppObj ? m_ppObj[position] : nullptr; }

 protected:
  // True when an earlier position holds the same subclass object (a
  // control id the template repeats): it is deleted once.
  static bool SharedEarlier(CWnd* const* objects, UINT position);
  int GetDlgData(short templateId, HINSTANCE module, UINT* count, UINT** ids, BYTE** types, short** groups);
  int GetDlgDataEx(short templateId, HINSTANCE module, UINT* count, UINT** ids, BYTE** types, short** groups);
  // The item after `item` within a template of `end`, null past the end;
  // classCode gets atom & 0x0F, or -1 for a class given by name.
  const ITEM* GetItem(const ITEM* item, wchar_t* classCode, const BYTE* end = nullptr);
  const tagDLGITEMTEMPLATEEX* GetItemEx(const tagDLGITEMTEMPLATEEX* item, wchar_t* classCode,
                                        const BYTE* end = nullptr);

  CWnd* m_pDlg = nullptr;
  UINT m_nFuncMsg = 0;
  UINT m_nPullMsg = 0;
  UINT m_nCheckMsg = 0;
  short m_nNotifySelf = 0;
  short m_nNotifyOwner = 0;
  HWND* m_phWnd = nullptr;
  BYTE* m_pType = nullptr;
  short* m_pGroup = nullptr;
  UINT m_nCount = 0;
  int m_nPos = 0;
  CWnd** m_ppObj = nullptr;
  short m_nMoving = 0;
  UINT* m_pID = nullptr;
  int m_nEnterMove = 0;

 private:
  // One handle and one object per position; FALSE on any failure.
  virtual int SubclassCtrl(UINT id, short position);
  int InitSub(CWnd* dialog, HINSTANCE module, UINT templateId, UINT funcKeyMsg, UINT pullCloseMsg, UINT checkMsg,
              short notifySelf, short notifyOwner, int extended);
  int DialogKeyDownSub(UINT* key, int* done);
  int GetKanaWnd(UINT id, CWnd** edit);
  int ReadTemplate(short templateId, HINSTANCE module, bool extended, UINT* count, UINT** ids, BYTE** types,
                   short** groups);
  bool Usable(UINT position) const;
  bool Enabled(UINT position) const;
  bool Checked(UINT position) const;
  void SetCheck(UINT position, bool on);
  void InternalError();
};
