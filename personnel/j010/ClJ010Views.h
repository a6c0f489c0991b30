// The panes of the personnel record window: the function pane, the header,
// the employee list and the history pane with its three children (the
// personal-data form, the history grid and the photo form). The panes never
// call each other: they post or send the window's messages, and the window
// calls back through the operations here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClTGrid.h"
#include "wlib/editsub.h"
#include "J010Records.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "win/afxwnd.h"
#include "win/cstring.h"

class ClJ010Wnd;
class ClJ010Proc;
class ClFunctionBar;
class ClTitleBarEx;
class ClImage;
class CImageList;
class CFont;
struct _SLOOKPARAMS;
struct UStJ010LISTCOL;

// Window messages between the panes and the window.
enum : UINT {
  WM_J010_ORDERSEL = 1034,
  WM_J010_HISTSEL = 1035,
  WM_J010_FUNCKEY = 1036,
  WM_J010_SELECT = 1037,
  WM_J010_ROWUP = 1039,
  WM_J010_ROWDOWN = 1040,
  WM_J010_CODECHANGE = 1056,
  WM_J010_TAGS = 1057,
  WM_J010_PICPICK = 1061,
  WM_J010_SHOWPHOTO = 1060,
  WM_J010_IMPORTWAIT = 1059,
  WM_J010_PANEACTIVE = 1062,
  WM_J010_RESTOREPANE = 1063,
  WM_J010_FUNCPRESS = 1064,
  WM_J010_KEY = 1065,
  WM_J010_GRIDCMD = 1066,
  WM_J010_ASKPANE = 1067,
  WM_J010_FOCUSPANE = 1068,
  WM_J010_KEYSTATE = 1069,
  WM_J010_KEYMENU = 1070,
  WM_J010_PANEWND = 1071,
  WM_J010_COLORDER = 1072,
  WM_J010_PHOTOCLICK = 1073,
  WM_J010_FOCUSITEM = 1074,
  WM_J010_LEAVE = 1075,
  WM_J010_FATALSHOW = 1078,
  WM_J010_SAVEASK = 1082,
  WM_J010_PHOTOSHOWN = 1079,
  WM_J010_DISABLEHIST = 1080,
  WM_J010_ENABLEHIST = 1081,
  WM_J010_EDITKEY = 1027,
  WM_J010_EDITCHANGE = 1028,
  WM_J010_READING = 1029,
  WM_J010_SELKEY = 1030,
  WM_J010_SELCHOSEN = 1031,
  WM_J010_SELLEFT = 1032,
  WM_J010_SELECTALL = 1033,
};

// ---- function pane ------------------------------------------------------------------------------
class ClJ010ViewFunc : public CFormView {
  DECLARE_DYNCREATE(ClJ010ViewFunc)
 public:
  ClJ010ViewFunc();
  ~ClJ010ViewFunc() override;
  int InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc);
  void SetTitleText(const char* text);
  int IsTitleBarShown() const { return m_bTitleShown; }
  void LockKey(int key, int locked);
  int IsKeyLocked(int key) const;
  // Key index 10 only: the states of 1056, 1057 and 1072.
  void SetMenuItemStates(int key, const int* flags);
  int MenuItemState(int i) const { return m_anMenu[i]; }
  void ShowKeyMenu(int x, int y);
  void OpenFuncMenu();
  void LayoutBars();
  ClFunctionBar* Bar() const { return m_pBar; }
  const char* TitleText() const { return m_szTitle; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  long CreateTitleBarEx();
  int KeyAt(POINT screen) const;
  ClJ010Wnd* m_pWnd = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClJ010Proc* m_pProc = nullptr;
  ClFunctionBar* m_pBar = nullptr;
  ClTitleBarEx* m_pTitle = nullptr;
  char m_szTitle[255] = "";
  int m_bTitleShown = 0;
  HWND m_ahKey[12] = {};
  int m_nPressed = 0;
  int m_anMenu[3] = {1, 1, 1};
};

// ---- header pane --------------------------------------------------------------------------------
class ClJ010ViewHead : public CFormView {
  DECLARE_DYNCREATE(ClJ010ViewHead)
 public:
  ClJ010ViewHead();
  ~ClJ010ViewHead() override;
  int InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc);
  void DispShainHead();
  // Null the placeholder, (ClImage*)1 the loading mark.
  void SetPhoto(ClImage* image);
  int GetOrderSel() const;
  int GetHistSel() const;
  void SetOrderSel(int i);
  void SetHistSel(int i);
  void DropDownCombo(int which);
  void EnableUpDown(int which, int enable);
  void LayoutCtrls();
  ClImage* Photo() const { return m_pPhoto; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void PaintPhoto(HDC dc);
  ClJ010Wnd* m_pWnd = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClJ010Proc* m_pProc = nullptr;
  ClImage* m_pPhoto = nullptr;  // not owned
  HBITMAP m_hPlaceholder = nullptr;
  int m_nPrevOrder = 0, m_nPrevHist = 0;
  bool m_bReady = false;
};

// ---- employee list pane -------------------------------------------------------------------------
class ClJ010ViewList : public CListView {
  DECLARE_DYNCREATE(ClJ010ViewList)
 public:
  ClJ010ViewList();
  ~ClJ010ViewList() override;
  int InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc);
  int SetColumns(const UStJ010LISTCOL* cols);
  int GetColumnWidth(int logical) const;
  int InsertRows(int from, int to, int redrawOnly, int reset);
  int AppendNewRow();
  void SelectRow(int row, int silent);
  void SelectCurRow();
  void ToggleTag();
  void RedrawCurRow();
  void RedrawLastItem();
  int GetCurRow() const { return m_nCurRow; }
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  static int TagImage(long tag);
  static long TagOfImage(int image);

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

 private:
  int ItemAt(POINT client) const;
  void DrawTopLine();
  int m_nCurRow = -1;
  ClJ010Wnd* m_pWnd = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClJ010Proc* m_pProc = nullptr;
  CImageList* m_pImages = nullptr;
  CFont* m_pFont = nullptr;
  int m_anColOf[5] = {0, 1, 2, 3, 4};
  int m_anColPos[5] = {0, 1, 2, 3, 4};
  int m_nColReady = 0;
  int m_bPressed = 0, m_bTagHit = 0;
  int m_nFontHeight = 12;
  HPEN m_hGridPen = nullptr;
  HBRUSH m_hRowBrush[2] = {};
  RECT m_arcCell[5] = {};
};

// ---- editors of the form and the grid -----------------------------------------------------------
// A choice box: reports keys (1030), a choice (1031, lParam its id) and
// its leaving (1032) to its owner. A choice is made only by Enter or a
// click in the open list; arrows, the wheel and typing over the closed box
// change nothing, and a list left without a choice keeps what it showed.
class ClJ010Select : public CComboBox {
 public:
  void SetOwnerWnd(CWnd* owner) { m_pOwner = owner; }
  // The grid calls this as it places the box over a cell.
  void Reset() {
    m_bChosen = m_bCancelled = 0;
    m_nSelAtFocus = GetCurSel();
  }
  int m_bChosen = 0, m_bCancelled = 0, m_nChosen = -1, m_nSelAtFocus = -1;
  int m_bEnterAfterChoice = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 public:
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void Choose(bool enter);
  CWnd* m_pOwner = nullptr;
  int m_bEntering = 0;
};

// The grid's "<履歴追加>" button: its focus (1066 with 1) and keys (1066
// with 2 and the key; a click or Space as Enter) go to its owner, which
// adds the row.
class ClJ010AddHist : public CButton {
 public:
  void SetOwnerWnd(CWnd* owner) { m_pOwner = owner; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  CWnd* m_pOwner = nullptr;
};

// A text editor over a buffer: hands the keys of its table to the owner
// (1027) and reports changes (1028).
class ClJ010Edit : public CEdit {
 public:
  void Init(CWnd* owner, UINT keyMsg, UINT changeMsg) {
    m_pOwner = owner;
    m_nKeyMsg = keyMsg;
    m_nChangeMsg = changeMsg;
  }
  void SetText(char* buffer);
  void SyncBuffer();
  // Readings (half-width katakana) of what the input method composes go to
  // `kana` from now on; Off ends the link.
  void LinkKanaOn(CWnd* kana) { m_pKanaWnd = kana; }
  void LinkKanaOff() { m_pKanaWnd = nullptr; }
  // 0 leaves the input method alone; 1 switches it on (hiragana) and 2 on
  // in katakana while the editor has the focus.
  void SetImeMode(int mode) { m_nImeMode = mode; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnReading(UINT message, LPARAM lParam);
  CWnd* m_pOwner = nullptr;
  UINT m_nKeyMsg = 0, m_nChangeMsg = 0;
  char* m_pBuf = nullptr;
  CWnd* m_pKanaWnd = nullptr;
  char m_szKana[1024] = {};
  char m_szKanaAll[1024] = {};
  int32_t m_bComposing = 0;
  int m_nImeMode = 0;
  CFep m_fep;
};

// A hidden read-only edit that receives readings; its parent hears of each
// change (1029).
class ClJ010EditChg : public CEdit {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The date editor: year, month and day separated by "/".
class ClJ010EditDate : public ClJ010Edit {
 public:
  void SetDate(long type, const char* text);
  // A refused text put back as it was typed.
  void KeepText(const CString& text);
  // The field's name, which the refusal names below its message.
  void SetField(const CString& name) { m_strField = name; }
  static constexpr long kRefusedDate = -10071;
  double m_dtRef = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void ApplyMask();
  // False when the text names no date and was refused (kept for correction).
  bool Normalise();
  // Left and Right by the parts of the date; false at the ends, where the
  // key goes on to the owner.
  bool MoveByPart(UINT key);
  long m_nKind = 0;      // 0 full date, 1 year and month, 8 year
  CString m_strPrev;     // the last text the mask made
  CString m_strField;
  int m_bRefusing = 0;
};

// The date editor's mask on each text change: the typed text t with
// its caret, the previous masked text and the kind give the masked text,
// the caret and the part to select (selStart == selEnd for none).
// Returns 0 when the text is to be emptied, 1 otherwise.
struct J010DateMaskResult {
  std::string text;
  long caret = 0, selStart = 0, selEnd = 0;
};
int J010DateMask(long kind, const std::string& t, long caret, const std::string& prev, J010DateMaskResult* out);

// ---- personal-data form -------------------------------------------------------------------------
struct UStJ010CTRL {
  int32_t nId;
  int32_t nEnter, nPrev, nNext, nUp, nDown;
  int32_t nKind;  // 0 plain, 1 button, 2 pick list, 4 date, 5 text
  int32_t nLink;
  int32_t nDetail;
  int32_t nCode;
  int32_t nCheck;
  int32_t nDerived;
  RECT rc;
  char szFocusText[256];
  int32_t nSlot;
  int32_t nDateDefault;
  int32_t nMaxLen;
  int32_t bNotify;
};

class ClJ010FormBase : public CFormView {
 public:
  explicit ClJ010FormBase(UINT id);
  ~ClJ010FormBase() override;

 protected:
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  virtual void OnCtrlSetFocus(int id);
  virtual void OnCtrlKillFocus(int id);
  int InitForm();
  int FillChoice(UStJ010CTRL* d);
  void CommitCtrl(int full);
  void CheckCtrl(UStJ010CTRL* d);
  void StoreValue(UStJ010CTRL* d);
  UStJ010CTRL* ById(int id);
  UStJ010CTRL* ByDetail(int detail);
  void Goto(int target, UINT key);
  bool Navigate(UStJ010CTRL* d, UINT key, bool shift);

  ClJ010Wnd* m_pWnd = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClJ010Proc* m_pProc = nullptr;
  UStJ010CTRL* m_pCtrls = nullptr;
  int m_nCtrls = 0;
  const int* m_pLabels = nullptr;
  int m_nLabels = 0;
  ClJ010Select m_aSelect[10];
  ClJ010EditDate m_aDate[10];
  ClJ010Edit m_aEdit[10];
  char m_aszEdit[10][128] = {};
  CFont* m_pFont = nullptr;
  int m_nCurCtrl = 0;
  int m_nFocusCtrl = 0;
  UStJ010CTRL* m_pCurSelect = nullptr;
};

class ClJ010FormHonin : public ClJ010FormBase {
 public:
  ClJ010FormHonin();
  ~ClJ010FormHonin() override;
  int InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc);
  void DispValues(const StSHEDINFO& shed);
  void DispPhotoPath(const StJ010SPIC& row);
  void DispDerived();
  void GetValues(StSHEDINFO* shed);
  void GetPhotoPath(StJ010SPIC* row);
  void EnableCtrls(int enable);
  void SetFocusTarget(int dir);
  void FocusItem(long detail);
  void RestoreFocus();

 protected:
  void OnCtrlSetFocus(int id) override;
  void OnCtrlKillFocus(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int BuildTable();
  UStJ010CTRL m_aCtrl[32] = {};
  int m_anLabel[32] = {};
  CString m_strPhotoAtFocus;
  ClImage* m_pPending = nullptr;
  int m_bBrowsing = 0;
  CString m_strMsg;
};

class ClJ010FormImage : public CFormView {
 public:
  ClJ010FormImage();
  int InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc);
  void SetImage(ClImage* image);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  void Layout();
  ClJ010Wnd* m_pWnd = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClJ010Proc* m_pProc = nullptr;
  ClImage* m_pImage = nullptr;  // not owned
  int m_nWidth = 0, m_nHeight = 0;
};

// ---- history grid -------------------------------------------------------------------------------
struct UStJ010COL {
  int32_t nWidth, nLength, nFormat, nType, nInput, nEditor, nKanaDetail, nDetailId, nItemId, nDetail, nPart,
      nDerivedTarget, nCheckKind, nRelated1, nRelated2, nRelated3, nRelated4, nControlDetail, nFollowDetail;
};
static_assert(sizeof(UStJ010COL) == 76, "grid column");

class ClJ010DlgGrid : public CDialog {
 public:
  explicit ClJ010DlgGrid(CWnd* parent);
  int Init(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc);
  void SetSection(long section, long maxRows, long option);
  // Select below -2: the rows are shown again, the cursor stays.
  void UpdateRows(long delta, long select, long first, long last);
  long RowCount() const { return m_nRows; }
  void GetCurCell(int* row, int* col, int* rows) const;
  int EnsureVisible(int row, int col);
  void GoToDetail(long detail, long row);
  void CommitEdit();
  void ResumeEdit();
  void HideEditors();
  void RecalcDerived(long row);
  void ShowRows(long first, long last);
  int ColCount() const { return m_nCols; }
  // The columns of one detail (Algorithms, step 3); n columns written.
  static void MakeGridColumns(long j, const StJ010HTDTDEF& d, long* n, UStJ010COL* out);
  static CString FormatHistCell(long type, const StSSIMINFO& c);
  static bool ParseHistCell(long type, const char* text, StSSIMINFO* c);
  ClTGrid& Grid() { return m_grid; }
  const UStJ010COL& Col(int c) const { return m_aCol[c]; }

  unsigned char m_bNoCommit = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override {}
  void OnCancel() override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override { delete this; }

 private:
  void OnCellEnter(long r, long c);
  void OnCellEscape(long r, long c);
  // A picture cell of an address row: part 0 shows the row's picture,
  // part 1 chooses its file.
  void PictureAction(long r, long c);
  void SetCellValue(long r, long c, const char* t, long v);
  // The first column of a detail (part 0), -1 when it has none.
  long ColumnOf(long detailId) const;
  // A related detail that does not apply any more: its cell emptied (a
  // coded choice back to its default).
  void ClearDependant(long r, long c);
  // Clears the related details of row r's controlling details; the
  // targets of the cleared ones are added to `targets` when given.
  void ApplyDependants(long r, std::vector<long>* targets = nullptr);
  // The related details of one controlling column.
  void ClearRelated(long r, const UStJ010COL& col, const StJ010CELL& cell, std::vector<long>* targets);
  int FillChoices();
  void PlaceAddRow();
  // A key of the add-row button (Enter also for its click).
  void OnAddRowKey(UINT key);
  bool IsCellShown(long r, long c);
  int ColumnPixels(long n) const;
  void AllAttrs(long v);

  ClTGrid m_grid;
  int32_t m_nRows = 1;
  int32_t m_nCol = 0, m_nRow = 0, m_nPrevCol = 0, m_nPrevRow = 0, m_nLeftCol = 0, m_nMaxRows = 0;
  unsigned char m_bEditing = 0, m_bHideOnLeave = 1, m_bAddRowFocus = 1;
  ClJ010AddHist m_btnAddHist;
  ClJ010Select m_cmbSelect;
  ClJ010EditDate m_edtDate;
  ClJ010Edit m_edtText;
  ClJ010Edit m_edtFree;
  ClJ010EditChg m_edtKana;
  CString m_strKana;  // the reading column's text when the text editor was placed
  unsigned char m_bKanaLink = 0;
  void OnReadingChange();
  CString m_strCellText;
  // A date the cell refused: the editor goes back to its cell with the
  // typed text, and no other cell opens its editor meanwhile.
  CString m_strRefused;
  long m_nRefusedRow = -1, m_nRefusedCol = -1;
  CString m_strPicMsg;  // the picture notice's title, while its message is posted
  HWND m_hLeaveScreen = nullptr;  // the screen its leave notice serves
  unsigned char m_bLocked = 0, m_bNoEnter = 0;
  int32_t m_nRecalcDepth = 0;
  char m_szText[1024] = {};
  char m_szFree[1024] = {};
  UStJ010COL m_aCol[512] = {};
  int32_t m_nCols = 0, m_nDetails = 0, m_nSection = 0;
  long m_nDefFirst = 0;  // the section's first detail definition
  ClJ010Wnd* m_pWnd = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClJ010Proc* m_pProc = nullptr;
  CWnd* m_pEditor = nullptr;
};

// ---- history pane -------------------------------------------------------------------------------
class ClJ010ViewHist : public CView {
  DECLARE_DYNCREATE(ClJ010ViewHist)
 public:
  ClJ010ViewHist();
  int InitView(ClJ010Wnd* wnd, _SLOOKPARAMS* look, ClJ010Proc* proc);
  void ShowSection(const StJ010SECTION& s, int loadGrid, int gridOption);
  void AttachChildren() {}
  void DispHonin();
  void GetHonin();
  void DispHoninDerived();
  void DispPhotoPath();
  void EnableHonin(int enable);
  void SetHoninFocus(int dir);
  void FocusItem(long detail, long row);
  void RefreshGrid(long added, long row, long first, long last);
  // The grid holds `rows` rows (plus the add row), the cursor on the add row.
  void ResetGridRows(long rows);
  void RecalcGridDerived();
  void EndGridEdit();
  void BeginGridEdit();
  void GetGridPos(int* row, int* col, int* rows);
  int EnsureGridVisible(int row, int col);
  int GetGridColCount();
  void SetGridNoCommit(char on);
  void SetPhotoImage(ClImage* image);
  void RestoreFocus();
  CWnd* GetActiveChild();
  CWnd* Shown() const { return m_pShown; }
  ClJ010FormHonin* Form() const { return m_pForm; }
  ClJ010DlgGrid* GridDlg() const { return m_pGrid; }
  ClJ010FormImage* PhotoForm() const { return m_pImage; }
  void OnDraw(CDC*) override {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;

 private:
  void ShowChild(CWnd* child);
  ClJ010Wnd* m_pWnd = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;
  ClJ010Proc* m_pProc = nullptr;
  ClJ010FormHonin* m_pForm = nullptr;
  ClJ010DlgGrid* m_pGrid = nullptr;
  ClJ010FormImage* m_pImage = nullptr;
  CWnd* m_pShown = nullptr;
};

// Shared screen functions: the date text of a date value ("yyyy/mm/dd",
// empty for none) and the reverse (false when not a date); a typed text
// may be western or in era form ("R.07/04/01"), and a year-and-month
// (type 1) or a year (type 8) completes to the last day it covers.
CString J010DateText(double dt);
bool J010ParseDate(const char* text, double* dt);
CString J010WesternDate(const char* text);
CString J010CompleteDate(long type, const char* text);

// The left and right arrows in a single-line editor over double-byte text:
// the caret or the selection's end moves by one character.
// `s` and `e` are the selection's byte offsets, changed in place; 1 when
// the move was made here, 0 when the control is to handle the key.
int J010MoveCaret(const char* text, long* s, long* e, UINT key, bool shift);
// The same on an edit control, Shift read from the keyboard.
int MoveCaretByChar(CEdit* edit, UINT key);
