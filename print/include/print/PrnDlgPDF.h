// The PDF output dialogs: 6005 asks for folder, file name, splitting, the
// action after output, an open password, bookmarks and the storage copy,
// checks them and hands them to the print manager; 6006 chooses the split
// files and previews their names. The storage service's logo is
// ClPDFDispPic. The split-name rule and the checks are public for tests.
#pragma once

#include <cstdint>

#include "win/afxwnd.h"
#include "win/cstring.h"
#include "wlib/dlgsub.h"
#include "wlib/hyperlink.h"

class CDialogSub;
class ClStatictip;
class ClTGrid;
struct StPDFOUTINFO;
struct _SLOOKPARAMS;

#pragma pack(push, 1)
// Saved under "PRNPDF0001" (kind 4); the password itself is never saved.
struct __attribute__((packed)) StPRNPDFSET {
  int32_t nAction = 1;
  int32_t nPassword = 0;
  char szFolder[261] = {};
  int32_t nBookmark = 1;
};
#pragma pack(pop)
static_assert(sizeof(StPRNPDFSET) == 273, "saved PDF settings layout");

// The logo picture: the whole bitmap stretched over the control; a click
// posts 1131 to the parent.
class ClPDFDispPic : public CStatic {
 public:
  ClPDFDispPic() = default;
  ~ClPDFDispPic() override;
  void SetBitmap(HBITMAP bitmap);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  HBITMAP m_hBitmap = nullptr;
  HDC m_hMemDC = nullptr;
  HGDIOBJ m_hOld = nullptr;
};

namespace prnpdf {
// Split file name of one entry: typed name (may be empty), unit code and
// name, unit position (1 end, 0 start); file-name characters replaced.
CString SplitFileName(const char* typed, const char* code, const char* name, int position);
// The 15 characters a file name cannot hold replaced by their full-width
// forms (the apostrophe stays).
CString ReplaceFileNameChar(const char* text);
// 1 when the name holds none of the 15 refused characters (a ":" as the
// second byte excepted); double-byte characters are skipped whole.
int CheckFileNameChar(const char* name);
// 1 for a half-width letter, digit or printable symbol but the underscore.
int CheckPasswordChar(const char* text);
}  // namespace prnpdf

class ClPrnDlgPDF : public CDialog, public CDlgSub {
 public:
  ClPrnDlgPDF(CWnd* parent, const char* proposedName);
  ~ClPrnDlgPDF() override;
  INT_PTR DoModal() override;

  StPDFOUTINFO* m_pPdfInfo = nullptr;  // set by the creator before DoModal
  CString m_strPassword, m_strConfirm;
  int m_nBookmark = 0, m_nPassword = 0;
  CString m_strCapacity;

  // The output file check; 1 accepted (the name may gain ".pdf").
  int CheckOutputFile(CString folder, CString& name, CString& outPath);
  int CheckPassword();
  void SetCtrlState();
  void RefreshOnlineSave();
  int GetAfterAction();
  void SetAfterAction(int action);
  int ExistingSplitFiles() const { return m_nExisting; }
  int UnitPosition() const { return m_nUnitPos; }
  static int IsNetFx20Installed() { return 1; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  afx_msg LRESULT OnLogoClick(WPARAM, LPARAM);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  void OnBrowse();
  void OnDetail();
  void OnSplit();
  void OnOnline();
  void OnPasswordBox();
  void OnRadio(UINT id);
  void OnOutput();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void ApplySplitBox();
  void EnablePassword();
  bool Checked(UINT id);
  void Enable(UINT id, bool on);

  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip[5] = {};
  CHyperLink m_link;
  CString m_strProposed;
  int m_nAction = 1;
  CString m_strFolder;
  int m_nExisting = 0;
  int m_nUnitPos = 1;
  int m_nSavedBookmark = 1;
  ClPDFDispPic m_logo;
  HBITMAP m_hLogo = nullptr;
  CWnd* m_pParent = nullptr;
  int m_nLoggedIn = 0;
  int m_nLoadedOnline = 0;
};

class ClPrnDlgDetailPDF : public CDialog, public CDlgSub {
 public:
  ClPrnDlgDetailPDF(CWnd* parent, const char* folder, const char* fileName, int position);
  ~ClPrnDlgDetailPDF() override;
  INT_PTR DoModal() override;

  int m_nUnitPos;
  ClTGrid& Grid() { return *m_pGrid; }
  void SetAllRowCheck(bool checked);
  void ToggleRow(long row);

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  afx_msg LRESULT OnFuncKey(WPARAM key, LPARAM);
  void OnEnd();
  void OnStart();
  void OnAll() { SetAllRowCheck(true); }
  void OnNone() { SetAllRowCheck(false); }
  void OnSet();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void InitGrid();
  void SetGridData(bool first);
  void SetRowCheck(long row, bool checked);
  bool CheckSelection();
  bool GridKey(UINT vk);

  CDialogSub* m_pSub = nullptr;
  ClStatictip* m_pTip[2] = {};
  ClTGrid* m_pGrid = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  CString m_strFolder, m_strFile, m_strBase;
  bool m_bInit = false;
  HBITMAP m_hCheck[2] = {};  // unchecked, checked
};
