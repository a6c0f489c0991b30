// The MFC control classes over the control layer: thin wrappers that send
// the control's messages (CButton, CEdit, CStatic, CListBox, CCheckListBox,
// CComboBox, CScrollBar, the common controls) and the status bar of a frame
// (CControlBar, CStatusBar). None adds data to CWnd except CCheckListBox
// and the bars, so the others may be had from any window by FromHandle.
// The out-of-line members live in the control layer (wpctl).
#pragma once

#include <cstring>
#include <vector>

#include "win/afxwnd.h"
#include "win/commctrl.h"

// A forward declaration is enough, as the controls below take and return CImageList by pointer and
// leave the bodies that need its members to the control layer.
class CImageList;

// The code must stay clear of the list box's own LBN_ values, since both reach the parent in the
// notification half of the same WM_COMMAND.
#define CLBN_CHKCHANGE 40

// ---- standard controls ------------------------------------------------------------------
class CStatic : public CWnd {
  // Gives the class the run-time type record that IsKindOf and the dynamic casts look up. A
  // control class added to this header needs the matching IMPLEMENT_DYNAMIC in exactly one source
  // file, or it will not link.
  DECLARE_DYNAMIC(CStatic)
 public:
  // The default id 0xFFFF is -1 in 16 bits, the usual id of a static that nobody looks up. Pass a
  // real id if the control must be found by GetDlgItem or draw through its parent.
  BOOL Create(LPCTSTR text, DWORD style, const RECT& r, CWnd* parent, UINT id = 0xFFFF) {
    return CWnd::Create("STATIC", text, style, r, parent, id);
  }
  // The return value is the icon that was displaced. The control does not take over its icons, so
  // whoever made the old one still has to destroy it.
  HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon))); }
  HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
  // STM_SETIMAGE serves icons and bitmaps alike, so the image type in wParam must agree with the
  // handle in lParam. As with SetIcon, the old handle comes back and stays the caller's to delete.
  HBITMAP SetBitmap(HBITMAP bmp) {
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, 0 /* IMAGE_BITMAP */, reinterpret_cast<LPARAM>(bmp)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, 0 /* IMAGE_BITMAP */)); }
  // Empty by default, so an owner-drawn static shows nothing of its own until a subclass overrides
  // this.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  BOOL Create(LPCTSTR text, DWORD style, const RECT& r, CWnd* parent, UINT id) {
    return CWnd::Create("BUTTON", text, style, r, parent, id);
  }
  // Gives 0 for unchecked, 1 for checked and 2 for the indeterminate state of a three-state box,
  // so don't treat the result as a plain yes or no.
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  // The result mixes the check state in the low two bits with flags for pushed (4) and focus (8).
  // A checked button held down gives 1 + 4 = 5, so mask the result before comparing; GetCheck
  // gives the check state alone.
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  // Changes just the pressed look; the check state stays as it was and the parent gets no click.
  void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
  // The low 16 bits of a window style belong to the window class and hold the BS_ bits, while the
  // high 16 hold the WS_ bits. Masking with 0xFFFF keeps the first group.
  UINT GetButtonStyle() const { return static_cast<UINT>(GetStyle()) & 0xFFFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
  // The image type 1 tells BM_SETIMAGE to read lParam as an icon, while SetBitmap below sends 0.
  // Both return the previous image, which remains the caller's to free.
  HICON SetIcon(HICON icon) { return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, 1 /* IMAGE_ICON */, reinterpret_cast<LPARAM>(icon))); }
  HBITMAP SetBitmap(HBITMAP bmp) {
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, 0 /* IMAGE_BITMAP */, reinterpret_cast<LPARAM>(bmp)));
  }
  // Acts like a user's press and release. SendMessage is synchronous, so the parent's click
  // handler has already run when this returns, and it may have destroyed the window.
  void Click() { SendMessage(BM_CLICK); }
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create("EDIT", nullptr, style, r, parent, id); }
  // SetSel(0, -1) selects the whole text, and a start of -1 removes the selection. Setting the
  // selection does not scroll by itself, so the second message brings the caret into view unless
  // noScroll asks otherwise.
  void SetSel(int start, int end, BOOL noScroll = FALSE) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) SendMessage(EM_SCROLLCARET);
  }
  // Takes the packed form that GetSel() returns, start in the low word and end in the high. The
  // words are sign-extended so that 0xFFFF0000 becomes (0, -1), which selects everything;
  // positions above 32767 therefore need the two-int overload. The first argument must really be a
  // DWORD: SetSel(n, TRUE) with an int n picks the other overload and reads TRUE as the end
  // position.
  void SetSel(DWORD sel, BOOL noScroll = FALSE) { SetSel(static_cast<short>(LOWORD(sel)), static_cast<short>(HIWORD(sel)), noScroll); }
  // Both ends are squeezed into 16 bits, so for text longer than 65535 characters use the overload
  // with two references.
  DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
  // The message writes through two DWORD pointers, which gives full 32-bit positions. The locals
  // start at zero, so a window that does not answer yields an empty selection at 0 rather than
  // garbage.
  void GetSel(int& start, int& end) const {
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
  }
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) { SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text)); }
  // The limit applies to what the user types or pastes; text set by the program may be longer.
  // Zero asks for the control's largest limit, not for an empty field.
  void LimitText(int max = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max)); }
  void SetLimitText(UINT max) { SendMessage(EM_SETLIMITTEXT, max); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
  // Turns a line number into the index of its first character; -1 means the line that holds the
  // caret. A line past the end gives -1.
  int LineIndex(int line = -1) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }
  int LineLength(int index = -1) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(index))); }
  int LineFromChar(int index = -1) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(index))); }
  // The message has no room for a buffer size, so the size goes in the first two bytes of the
  // buffer and the text then overwrites it. With max = 80 the buffer starts as a WORD of 80. A
  // buffer under two bytes could not hold that WORD, hence the early 0, and max must not exceed
  // 65535. The text comes back without a terminating null: the caller must end it at the returned
  // length, which needs a spare character.
  int GetLine(int line, LPTSTR buf, int max) const {
    if (max < 2) return 0;
    const WORD size = static_cast<WORD>(max);
    std::memcpy(buf, &size, sizeof size);  // the buffer need not be aligned
    return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buf)));
  }
  int GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
  // The message wants the horizontal amount in wParam and the vertical one in lParam, the reverse
  // of this method's parameter order. Both are distances relative to the current position, and
  // negative values scroll back.
  void LineScroll(int lines, int chars = 0) { SendMessage(EM_LINESCROLL, static_cast<WPARAM>(chars), lines); }
  // The comparison folds the LRESULT to exactly TRUE or FALSE; a plain cast to BOOL could drop
  // high bits on a 64-bit build. The other BOOL wrappers in this header do the same.
  BOOL GetModify() const { return SendMessage(EM_GETMODIFY) ? TRUE : FALSE; }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)) ? TRUE : FALSE; }
  // The cast through BYTE stops a character of 0x80 or above from being sign-extended: as a signed
  // char, 0x95 would otherwise go out as a huge WPARAM. Passing 0 shows the text in clear.
  void SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<BYTE>(ch)); }
  TCHAR GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
  // Both flags are sent, so both margins change together, in pixels. To change one and keep the
  // other, read GetMargins first: the left margin is in its low word, the right in its high word.
  void SetMargins(UINT left, UINT right) { SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(left, right)); }
  DWORD GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }
  void GetRect(LPRECT r) const { SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(r)); }
  // Sets the formatting rectangle of a multi-line edit, the area in which text is laid out; it
  // does not move or resize the window.
  void SetRect(LPCRECT r) { SendMessage(EM_SETRECT, 0, reinterpret_cast<LPARAM>(r)); }
  // A character scrolled out of view has negative coordinates, so the words are widened as signed
  // shorts: 0xFFF6 becomes -10, not 65526.
  CPoint PosFromChar(UINT ch) const {
    auto v = static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, ch));
    return CPoint(static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v)));
  }
  int CharFromPos(CPoint pt) const { return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y))); }
  BOOL CanUndo() const { return SendMessage(EM_CANUNDO) ? TRUE : FALSE; }
  BOOL Undo() { return SendMessage(EM_UNDO) ? TRUE : FALSE; }
  void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
  void Clear() { SendMessage(WM_CLEAR); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
};

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create("LISTBOX", nullptr, style, r, parent, id); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  // Returns LB_ERR (-1) when nothing is selected. It is meant for single-selection boxes; with
  // multiple selection use GetSelCount and GetSelItems.
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // Selecting from code sends the parent no LBN_SELCHANGE, so the caller must run whatever depends
  // on the selection. An index of -1 clears it, and the message then returns LB_ERR although it
  // worked.
  int SetCurSel(int i) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(i))); }
  int GetSel(int i) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(i))); }
  // For multiple-selection boxes. Here wParam carries the flag and lParam the index, unlike most
  // LB_ messages; an index of -1 applies the flag to the whole list.
  int SetSel(int i, BOOL select = TRUE) { return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), i)); }
  int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
  // Writes at most max indices into items, which the caller provides; GetSelCount tells how many
  // to make room for.
  int GetSelItems(int max, int* items) const {
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(items)));
  }
  // The message has no flag of its own: an ascending pair selects and a descending pair deselects.
  // Deselecting 2 to 5 therefore sends (5, 2). The caller must pass first below last, because the
  // order carries the meaning; for one item use SetSel.
  int SelItemRange(BOOL select, int first, int last) {
    return static_cast<int>(SendMessage(LB_SELITEMRANGEEX, static_cast<WPARAM>(select ? first : last), select ? last : first));
  }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int i) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(i))); }
  int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
  int SetCaretIndex(int i, BOOL scroll = TRUE) { return static_cast<int>(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(i), scroll)); }
  int GetAnchorIndex() const { return static_cast<int>(SendMessage(LB_GETANCHORINDEX)); }
  void SetAnchorIndex(int i) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(i)); }
  // An error comes back as LB_ERR, which is also what an item storing -1 would give. Check the
  // index beforehand if -1 can be stored data.
  DWORD_PTR GetItemData(int i) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i))); }
  int SetItemData(int i, DWORD_PTR data) { return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(data))); }
  void* GetItemDataPtr(int i) const { return reinterpret_cast<void*>(GetItemData(i)); }
  // Stores just the pointer value. The list box does not own what it points to, so free it in
  // DeleteItem or before the item goes away.
  int SetItemDataPtr(int i, void* p) { return SetItemData(i, reinterpret_cast<DWORD_PTR>(p)); }
  int GetItemRect(int i, LPRECT r) const { return static_cast<int>(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r))); }
  // The message carries no buffer size, so buf must hold GetTextLen(i) + 1 characters. The CString
  // overload spares the caller that sizing.
  int GetText(int i, LPTSTR buf) const { return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf))); }
  void GetText(int i, CString& s) const;
  int GetTextLen(int i) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(i))); }
  // The index i counts in a variable-height owner-drawn box; otherwise the height is shared by the
  // items and i should be 0.
  int SetItemHeight(int i, UINT h) { return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(i), MAKELONG(h, 0))); }
  int GetItemHeight(int i) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(i))); }
  // Matches a prefix. The search starts after item start and wraps round to the top, so -1
  // searches from the first item; FindStringExact compares the whole string.
  int FindString(int start, LPCTSTR s) const { return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  int FindStringExact(int start, LPCTSTR s) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s)));
  }
  int SelectString(int start, LPCTSTR s) { return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  // The reply packs the nearest item's index in the low word and a flag in the high word. For
  // 0x00010004 this returns 4 and sets outside to TRUE, so test outside before treating the result
  // as a hit. Indices above 65535 don't fit.
  UINT ItemFromPoint(CPoint pt, BOOL& outside) const {
    auto v = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    outside = HIWORD(v) ? TRUE : FALSE;
    return LOWORD(v);
  }
  // In a sorted box the string goes to its sorted place, so use the returned index rather than the
  // old count. InsertString puts it at i without sorting, with -1 meaning the end.
  int AddString(LPCTSTR s) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  int InsertString(int i, LPCTSTR s) { return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s))); }
  int DeleteString(UINT i) { return static_cast<int>(SendMessage(LB_DELETESTRING, i)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  // The box does not measure its strings, so the horizontal scroll range in pixels must be set
  // here before long items can be scrolled into view.
  void SetHorizontalExtent(int cx) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(cx)); }
  BOOL SetTabStops(int n, int* tabs) { return SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(tabs)) ? TRUE : FALSE; }
  // Owner draw: the parent's WM_DRAWITEM and friends come back here.
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  // Leaves the item height untouched; a subclass of an owner-drawn box fills in the item height
  // here. The parent is asked while the control is being created, which can be before the object
  // is attached.
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  // Must return a negative, zero or positive value like strcmp. The default calls items equal, so
  // a sorted owner-drawn box that keeps no strings has no meaningful order until this is
  // overridden.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
  virtual void DeleteItem(LPDELETEITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// An owner-drawn list box with a check box before each item: a click on
// the box or Space toggles it and tells the parent CLBN_CHKCHANGE. The
// list box must be owner-drawn (fixed or variable); the checks live with
// the items, so inserting and deleting keeps them in place.
class CCheckListBox : public CListBox {
  DECLARE_DYNAMIC(CCheckListBox)
 public:
  CCheckListBox();
  // Hides CListBox::Create, which is not virtual, so a call through a CListBox pointer reaches the
  // base version instead.
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id);
  // Just stores the style; existing items are neither repainted nor changed, so set it before
  // filling the list or invalidate the window afterwards.
  void SetCheckStyle(UINT style) { m_nStyle = style; }
  UINT GetCheckStyle() const { return m_nStyle; }
  void SetCheck(int i, int check);
  int GetCheck(int i) const;
  void Enable(int i, BOOL enabled = TRUE);
  BOOL IsEnabled(int i) const;
  // Draws the item's text beside its box; a subclass may draw it itself.
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The check box's rectangle within an item's rectangle.
  static CRect CheckRect(const RECT& item);

 protected:
  // A BS_ button style that names the kind of check box, two-state to begin with. It lives in this
  // object and not in the window, so another wrapper over the same handle would not see a changed
  // style.
  UINT m_nStyle = BS_AUTOCHECKBOX;
  void Toggle(int i);
  void PreDrawItem(LPDRAWITEMSTRUCT dis);
};

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create("COMBOBOX", nullptr, style, r, parent, id); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // As with the list box, selecting from code sends the parent no CBN_SELCHANGE. Passing -1 clears
  // the selection and the edit field.
  int SetCurSel(int i) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(i))); }
  // The start is in the low word and the end in the high word, so positions are limited to 16
  // bits.
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  BOOL LimitText(int max) { return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max)) ? TRUE : FALSE; }
  // Both positions travel in lParam as 16-bit words, start low and end high. SetEditSel(0, -1)
  // sends 0xFFFF0000, which selects the whole field.
  BOOL SetEditSel(int start, int end) { return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)) ? TRUE : FALSE; }
  DWORD_PTR GetItemData(int i) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i))); }
  int SetItemData(int i, DWORD_PTR data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(data))); }
  void* GetItemDataPtr(int i) const { return reinterpret_cast<void*>(GetItemData(i)); }
  int SetItemDataPtr(int i, void* p) { return SetItemData(i, reinterpret_cast<DWORD_PTR>(p)); }
  // There is no size argument: buf must hold GetLBTextLen(i) + 1 characters, or the copy runs past
  // its end.
  int GetLBText(int i, LPTSTR buf) const { return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf))); }
  void GetLBText(int i, CString& s) const;
  int GetLBTextLen(int i) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i))); }
  // An index of -1 sets the height of the selection field; 0 sets that of the list items unless
  // the box is variable-height owner-drawn, where i names one item.
  int SetItemHeight(int i, UINT h) { return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(i), h)); }
  int GetItemHeight(int i) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(i))); }
  int SetExtendedUI(BOOL ext = TRUE) { return static_cast<int>(SendMessage(CB_SETEXTENDEDUI, static_cast<WPARAM>(ext))); }
  BOOL GetExtendedUI() const { return SendMessage(CB_GETEXTENDEDUI) ? TRUE : FALSE; }
  // The rectangle is in screen coordinates and covers the dropped list even while it is closed;
  // convert it before using it with child windows.
  void GetDroppedControlRect(LPRECT r) const { SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(r)); }
  BOOL GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) ? TRUE : FALSE; }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
  int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
  // Sets a least width in pixels; the list is not made narrower than the combo box itself.
  int SetDroppedWidth(UINT w) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, w)); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(CB_GETTOPINDEX)); }
  int SetTopIndex(int i) { return static_cast<int>(SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(i))); }
  int AddString(LPCTSTR s) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s))); }
  int InsertString(int i, LPCTSTR s) { return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s))); }
  int DeleteString(UINT i) { return static_cast<int>(SendMessage(CB_DELETESTRING, i)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int FindString(int start, LPCTSTR s) const { return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  int FindStringExact(int start, LPCTSTR s) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s)));
  }
  int SelectString(int start, LPCTSTR s) { return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(s))); }
  // The caller must set info->cbSize before the call, unlike CScrollBar::GetScrollInfo, which
  // fills in the size itself.
  BOOL GetComboBoxInfo(PCOMBOBOXINFO info) const { return ::GetComboBoxInfo(m_hWnd, info); }
  void Clear() { SendMessage(WM_CLEAR); }
  void Copy() { SendMessage(WM_COPY); }
  void Cut() { SendMessage(WM_CUT); }
  void Paste() { SendMessage(WM_PASTE); }
  virtual void DrawItem(LPDRAWITEMSTRUCT) {}
  virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
  // Same contract as CListBox::CompareItem: returning 0 for each pair leaves a sorted, stringless
  // owner-drawn combo without an order.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
  virtual void DeleteItem(LPDELETEITEMSTRUCT) {}
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create("SCROLLBAR", nullptr, style, r, parent, id); }
  // SB_CTL says that the handle is itself the scroll bar, not a window with bars along its edges.
  // The leading :: is needed here and below, because the unqualified name would find this member
  // and not the API function.
  int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
  int SetScrollPos(int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, pos, redraw); }
  void GetScrollRange(int* minPos, int* maxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, minPos, maxPos); }
  void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE) { ::SetScrollRange(m_hWnd, SB_CTL, minPos, maxPos, redraw); }
  void ShowScrollBar(BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, show); }
  BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH) { return ::EnableScrollBar(m_hWnd, SB_CTL, arrows); }
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE) { return ::SetScrollInfo(m_hWnd, SB_CTL, info, redraw) ? TRUE : FALSE; }
  // Overwrites the size and mask in info, so the caller need not prepare them. Fields that the
  // mask leaves out keep their old contents.
  BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL) {
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, SB_CTL, info);
  }
  // Finds the highest position the thumb can reach, which is below the range's maximum once a page
  // size is set. With a range of 0 to 99 and a page of 10 it is 99 - (10 - 1) = 90, where the last
  // page shows 90 to 99. Comparing the position with the raw maximum would miss the end.
  int GetScrollLimit() {
    int lo = 0, hi = 0;
    ::GetScrollRange(m_hWnd, SB_CTL, &lo, &hi);
    // SIF_PAGE asks for the page size alone, and the zeroed fields mean that no page is assumed if
    // the call fails.
    SCROLLINFO si{sizeof si, SIF_PAGE, 0, 0, 0, 0, 0};
    // A page of 0 or 1 takes nothing off, so the test also avoids 0 - 1 wrapping round. The cast
    // to int keeps the subtraction signed.
    if (::GetScrollInfo(m_hWnd, SB_CTL, &si) && si.nPage > 1) hi -= static_cast<int>(si.nPage) - 1;
    return hi;
  }
};

// ---- common controls ------------------------------------------------------------------------
class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create(WC_HEADER, nullptr, style, r, parent, id); }
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  int InsertItem(int pos, HDITEM* item) { return static_cast<int>(SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item))); }
  BOOL DeleteItem(int pos) { return SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(pos)) ? TRUE : FALSE; }
  BOOL GetItem(int pos, HDITEM* item) const { return SendMessage(HDM_GETITEM, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  BOOL SetItem(int pos, HDITEM* item) { return SendMessage(HDM_SETITEM, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  BOOL GetItemRect(int pos, LPRECT r) const { return SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(r)) ? TRUE : FALSE; }
  // Moves nothing itself: the control fills the WINDOWPOS in layout with its place and shrinks the
  // rectangle to what is left. The caller then applies both.
  BOOL Layout(HDLAYOUT* layout) { return SendMessage(HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout)) ? TRUE : FALSE; }
  int HitTest(LPHDHITTESTINFO info) { return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  HIMAGELIST SetImageList(HIMAGELIST list) { return reinterpret_cast<HIMAGELIST>(SendMessage(HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list))); }
};

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create(WC_LISTVIEW, nullptr, style, r, parent, id); }
  COLORREF GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }
  BOOL SetBkColor(COLORREF c) { return SendMessage(LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c)) ? TRUE : FALSE; }
  COLORREF GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }
  BOOL SetTextColor(COLORREF c) { return SendMessage(LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c)) ? TRUE : FALSE; }
  COLORREF GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
  BOOL SetTextBkColor(COLORREF c) { return SendMessage(LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c)) ? TRUE : FALSE; }
  // The image list objects are the caller's; the list keeps their handles.
  CImageList* GetImageList(int which) const;
  // This and the HIMAGELIST overload both take a pointer first, so a bare nullptr is ambiguous;
  // cast it to the type you mean when removing the list.
  CImageList* SetImageList(CImageList* list, int which);
  HIMAGELIST SetImageList(HIMAGELIST list, int which) {
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list)));
  }
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  // Reserves room ahead of a large fill in an ordinary list, without adding items. In a virtual
  // list (LVS_OWNERDATA) it sets the actual number of rows.
  void SetItemCount(int n) { SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(n)); }
  BOOL GetItem(LVITEM* item) const { return SendMessage(LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  BOOL SetItem(const LVITEM* item) { return SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  // The mask decides which arguments count; values for bits left out are ignored. The const_cast
  // is needed because LVITEM has one text pointer for reading and writing, and setting an item
  // just reads it.
  BOOL SetItem(int item, int sub, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask, LPARAM lParam) {
    LVITEM it{mask, item, sub, state, stateMask, const_cast<LPSTR>(text), 0, image, lParam, 0};
    return SetItem(&it);
  }
  int InsertItem(const LVITEM* item) { return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item))); }
  // Returns the index the item really got, which in a sorted list can differ from the one asked
  // for. Use that value for later SetItemText and SetItemData calls.
  int InsertItem(int item, LPCTSTR text) {
    LVITEM it{LVIF_TEXT, item, 0, 0, 0, const_cast<LPSTR>(text), 0, 0, 0, 0};
    return InsertItem(&it);
  }
  int InsertItem(int item, LPCTSTR text, int image) {
    LVITEM it{LVIF_TEXT | LVIF_IMAGE, item, 0, 0, 0, const_cast<LPSTR>(text), 0, image, 0, 0};
    return InsertItem(&it);
  }
  int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM lParam) {
    LVITEM it{mask, item, 0, state, stateMask, const_cast<LPSTR>(text), 0, image, lParam, 0};
    return InsertItem(&it);
  }
  BOOL DeleteItem(int item) { return SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item)) ? TRUE : FALSE; }
  BOOL DeleteAllItems() { return SendMessage(LVM_DELETEALLITEMS) ? TRUE : FALSE; }
  // The search starts after item, so -1 begins at the first one, and the result is -1 when nothing
  // more matches the LVNI_ flags.
  int GetNextItem(int item, int flags) const { return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(item), flags)); }
  // A POSITION here is the item index plus one, so item 0 differs from the null that ends the
  // loop. If nothing is selected, -1 + 1 gives null.
  POSITION GetFirstSelectedItemPosition() const {
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(-1, LVNI_SELECTED) + 1));
  }
  // Returns the item pos stands for and moves pos to the next selected one. With items 2 and 5
  // selected, pos runs 3, 6, null and the calls return 2, then 5. As pos is just an index,
  // deleting item 2 inside the loop moves the old item 5 to 4 while pos still means 5; collect the
  // indices first and delete from the highest down.
  int GetNextSelectedItem(POSITION& pos) const {
    int i = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(GetNextItem(i, LVNI_SELECTED) + 1));
    return i;
  }
  int FindItem(LVFINDINFO* info, int start = -1) const {
    return static_cast<int>(SendMessage(LVM_FINDITEM, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info)));
  }
  // The rectangle is input as well as output: the control reads from left which part is wanted (an
  // LVIR_ code) before writing the answer over it.
  BOOL GetItemRect(int item, LPRECT r, UINT code) const {
    r->left = static_cast<LONG>(code);
    return SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(r)) ? TRUE : FALSE;
  }
  // Two inputs travel in the output rectangle: the column in top and the LVIR_ code in left. Both
  // must be set before sending, and whatever r held is lost. The static_cast first converts CRect
  // to its RECT base, so the pointer sent is a true RECT address.
  BOOL GetSubItemRect(int item, int sub, int code, CRect& r) const {
    r.top = sub;
    r.left = code;
    return SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(static_cast<RECT*>(&r))) ? TRUE : FALSE;
  }
  int GetStringWidth(LPCTSTR s) const { return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(s))); }
  int HitTest(LVHITTESTINFO* info) const { return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  // Starts with item -1, meaning no hit. The flags tell which part of the item was struck, or on
  // which side of the list the point lies.
  int HitTest(CPoint pt, UINT* flags = nullptr) const {
    LVHITTESTINFO hi{pt, 0, -1, 0};
    int i = HitTest(&hi);
    if (flags) *flags = hi.flags;
    return i;
  }
  int SubItemHitTest(LVHITTESTINFO* info) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  // With partialOK set, an item that is partly visible counts as visible and no scrolling happens.
  BOOL EnsureVisible(int item, BOOL partialOK) { return SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOK) ? TRUE : FALSE; }
  BOOL Scroll(CSize size) { return SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy) ? TRUE : FALSE; }
  BOOL RedrawItems(int first, int last) { return SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last) ? TRUE : FALSE; }
  BOOL Update(int item) { return SendMessage(LVM_UPDATE, static_cast<WPARAM>(item)) ? TRUE : FALSE; }
  BOOL GetColumn(int col, LVCOLUMN* c) const { return SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(c)) ? TRUE : FALSE; }
  BOOL SetColumn(int col, const LVCOLUMN* c) { return SendMessage(LVM_SETCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(c)) ? TRUE : FALSE; }
  int InsertColumn(int col, const LVCOLUMN* c) { return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(c))); }
  // Width and sub use -1 for "not given": their mask bits are added just for real values, so the
  // control ignores the -1 left in the structure. InsertColumn(0, "Name") sends the text and
  // format bits alone and leaves the width to the control.
  int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int sub = -1) {
    LVCOLUMN c{LVCF_TEXT | LVCF_FMT, format, width, const_cast<LPSTR>(heading), 0, sub, 0, 0};
    if (width != -1) c.mask |= LVCF_WIDTH;
    if (sub != -1) c.mask |= LVCF_SUBITEM;
    return InsertColumn(col, &c);
  }
  BOOL DeleteColumn(int col) { return SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(col)) ? TRUE : FALSE; }
  int GetColumnWidth(int col) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(col))); }
  // The width goes in the low word with a zero high word: 120 is sent as 0x00000078, and a
  // negative code such as -1 as 0x0000FFFF.
  BOOL SetColumnWidth(int col, int cx) { return SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(col), MAKELPARAM(cx, 0)) ? TRUE : FALSE; }
  // The header is a window made by the list itself, so the caller gets a view of it and must not
  // destroy it. The typed wrapper works because CHeaderCtrl adds no data to CWnd.
  CHeaderCtrl* GetHeaderCtrl() const {
    return CWnd::FromHandleAs<CHeaderCtrl>(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)));
  }
  BOOL GetViewRect(LPRECT r) const { return SendMessage(LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(r)) ? TRUE : FALSE; }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
  int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
  // Bits outside mask keep their value, so (LVIS_SELECTED, LVIS_SELECTED) selects, (0,
  // LVIS_SELECTED) deselects, and focus is untouched in both. The item goes in wParam, so the
  // structure's own mask and index can stay zero. An item of -1 applies the change to the whole
  // list.
  BOOL SetItemState(int item, UINT state, UINT mask) {
    LVITEM it{};
    it.state = state;
    it.stateMask = mask;
    return SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)) ? TRUE : FALSE;
  }
  UINT GetItemState(int item, UINT mask) const { return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(item), mask)); }
  // The message reads the column, buffer and size from the structure and the row from wParam. Text
  // longer than the buffer is cut to fit len, which includes the terminating null.
  int GetItemText(int item, int sub, LPTSTR buf, int len) const {
    LVITEM it{};
    it.iSubItem = sub;
    it.pszText = buf;
    it.cchTextMax = len;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
  }
  CString GetItemText(int item, int sub) const;
  BOOL SetItemText(int item, int sub, LPCTSTR text) {
    LVITEM it{};
    it.iSubItem = sub;
    it.pszText = const_cast<LPSTR>(text);
    return SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)) ? TRUE : FALSE;
  }
  // Returns 0 if the item cannot be read, which looks the same as stored data of 0.
  DWORD_PTR GetItemData(int item) const {
    LVITEM it{LVIF_PARAM, item, 0, 0, 0, nullptr, 0, 0, 0, 0};
    return GetItem(&it) ? static_cast<DWORD_PTR>(it.lParam) : 0;
  }
  BOOL SetItemData(int item, DWORD_PTR data) {
    LVITEM it{LVIF_PARAM, item, 0, 0, 0, nullptr, 0, 0, static_cast<LPARAM>(data), 0};
    return SetItem(&it);
  }
  // The callback receives the lParam values of two items, not their indices, with data as its
  // third argument. Items therefore need telling SetItemData values before sorting; if they share
  // the value 0, the callback has nothing to compare.
  BOOL SortItems(PFNLVCOMPARE fn, DWORD_PTR data) {
    return SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(fn)) ? TRUE : FALSE;
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
  int SetSelectionMark(int i) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, i)); }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  // A wParam of 0 means no mask, so the whole extended style is replaced. To add one bit, pass
  // GetExtendedStyle() combined with it, or the others are cleared.
  DWORD SetExtendedStyle(DWORD ex) { return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(ex))); }
  // The check is kept as a state image number in bits 12 to 15: 1 is the empty box and 2 the
  // ticked one. For a ticked item 0x2000 >> 12 is 2, less 1 gives TRUE; for an empty box 0x1000
  // gives 0.
  BOOL GetCheck(int item) const { return ((GetItemState(item, LVIS_STATEIMAGEMASK) >> 12) - 1) ? TRUE : FALSE; }
  // The reverse of GetCheck: image 2 (0x2000) ticks and image 1 (0x1000) clears. The mask confines
  // the change to those bits, so selection and focus stay. The list needs LVS_EX_CHECKBOXES for
  // the images to exist.
  BOOL SetCheck(int item, BOOL check = TRUE) { return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK); }
};

class CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create(WC_TREEVIEW, nullptr, style, r, parent, id); }
  HTREEITEM InsertItem(LPTVINSERTSTRUCT ins) { return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(ins))); }
  // The other text overloads end up here. The nested braces fill the TVITEM in field order, with a
  // null item handle, as the control creates the handle and returns it. State and lParam take
  // effect just when mask names them; null comes back on failure.
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selImage, UINT state, UINT stateMask, LPARAM lParam,
                       HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT ins{parent, after, {mask, nullptr, state, stateMask, const_cast<LPSTR>(text), 0, image, selImage, 0, lParam}};
    return InsertItem(&ins);
  }
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) {
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
  }
  // Literal zeros after the text choose this overload: InsertItem("a", 0, 0) means images 0 and 0,
  // not null handles. Use TVI_ROOT and TVI_LAST when handles are meant.
  HTREEITEM InsertItem(LPCTSTR text, int image, int selImage, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selImage, 0, 0, 0, parent, after);
  }
  BOOL DeleteItem(HTREEITEM item) { return SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  // Deleting the special root handle removes the whole tree, so handles saved by the caller are
  // invalid afterwards.
  BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  BOOL Expand(HTREEITEM item, UINT code) { return SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  // The item handle is passed in the memory that will receive the rectangle, so r must be writable
  // and its old contents are lost. When FALSE comes back, for example for an item under a
  // collapsed parent, r may still hold the handle's bytes and must not be used.
  BOOL GetItemRect(HTREEITEM item, LPRECT r, BOOL textOnly) const {
    *reinterpret_cast<HTREEITEM*>(r) = item;
    return SendMessage(TVM_GETITEMRECT, static_cast<WPARAM>(textOnly), reinterpret_cast<LPARAM>(r)) ? TRUE : FALSE;
  }
  UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
  UINT GetIndent() const { return static_cast<UINT>(SendMessage(TVM_GETINDENT)); }
  void SetIndent(UINT indent) { SendMessage(TVM_SETINDENT, indent); }
  CImageList* GetImageList(int which) const;
  CImageList* SetImageList(CImageList* list, int which);
  // The TVGN_ code picks the direction and null means there is no such item. Codes that start from
  // the tree itself, such as root, caret or first visible, don't use item, so the wrappers below
  // pass null for them.
  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  // Here visible means not hidden under a collapsed parent; the item may still be scrolled out of
  // the window.
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
  HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  // Reads the item's children flag and does not look for a child. An item set up to show a button
  // before its children are loaded thus reports TRUE while GetChildItem gives null.
  BOOL ItemHasChildren(HTREEITEM item) const {
    TVITEM it{TVIF_CHILDREN, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
    return GetItem(&it) && it.cChildren ? TRUE : FALSE;
  }
  BOOL Select(HTREEITEM item, UINT code) { return SendMessage(TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  // The caret is the selected item. Unlike the list box calls, this makes the tree notify its
  // parent of the change, so guard against re-entry when calling it from a selection handler; null
  // clears the selection.
  BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
  // Changes just the highlight shown during a drag, leaving the selection alone. Pass null when
  // the drag ends, or the highlight stays.
  BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
  BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }
  BOOL GetItem(TVITEM* item) const { return SendMessage(TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  BOOL SetItem(TVITEM* item) { return SendMessage(TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  CString GetItemText(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCTSTR text) {
    TVITEM it{TVIF_TEXT, item, 0, 0, const_cast<LPSTR>(text), 0, 0, 0, 0, 0};
    return SetItem(&it);
  }
  // Both outputs are written even on failure, when they hold the zeros set here. Zero is also a
  // valid image index, so check the return value.
  BOOL GetItemImage(HTREEITEM item, int& image, int& selImage) const {
    TVITEM it{TVIF_IMAGE | TVIF_SELECTEDIMAGE, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
    BOOL ok = GetItem(&it);
    image = it.iImage;
    selImage = it.iSelectedImage;
    return ok;
  }
  BOOL SetItemImage(HTREEITEM item, int image, int selImage) {
    TVITEM it{TVIF_IMAGE | TVIF_SELECTEDIMAGE, item, 0, 0, nullptr, 0, image, selImage, 0, 0};
    return SetItem(&it);
  }
  // A failed read leaves state at 0, so an unknown item looks as if none of the asked bits were
  // set. The final & drops bits the control may return beyond the mask.
  UINT GetItemState(HTREEITEM item, UINT mask) const {
    TVITEM it{TVIF_STATE, item, 0, mask, nullptr, 0, 0, 0, 0, 0};
    GetItem(&it);
    return it.state & mask;
  }
  BOOL SetItemState(HTREEITEM item, UINT state, UINT mask) {
    TVITEM it{TVIF_STATE, item, state, mask, nullptr, 0, 0, 0, 0, 0};
    return SetItem(&it);
  }
  // As with the list control, 0 stands both for a failed read and for stored data of 0.
  DWORD_PTR GetItemData(HTREEITEM item) const {
    TVITEM it{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, 0};
    GetItem(&it);
    return static_cast<DWORD_PTR>(it.lParam);
  }
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data) {
    TVITEM it{TVIF_PARAM, item, 0, 0, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(data)};
    return SetItem(&it);
  }
  UINT GetVisibleCount() const { return static_cast<UINT>(SendMessage(TVM_GETVISIBLECOUNT)); }
  // Returns null when no item is at the point, which is in client coordinates. An item can also be
  // returned for a point beside its text, so check flags before treating the hit as a click on the
  // label.
  HTREEITEM HitTest(CPoint pt, UINT* flags = nullptr) const {
    TVHITTESTINFO hi{pt, 0, nullptr};
    auto h = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi)));
    if (flags) *flags = hi.flags;
    return h;
  }
  HTREEITEM HitTest(TVHITTESTINFO* info) const { return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  BOOL SortChildren(HTREEITEM item) { return SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  // The callback in sort gets the lParam values of two items, so set them with SetItemData before
  // sorting.
  BOOL SortChildrenCB(LPTVSORTCB sort) { return SendMessage(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(sort)) ? TRUE : FALSE; }
  BOOL EnsureVisible(HTREEITEM item) { return SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  SHORT SetItemHeight(SHORT h) { return static_cast<SHORT>(SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(h))); }
  SHORT GetItemHeight() const { return static_cast<SHORT>(SendMessage(TVM_GETITEMHEIGHT)); }
};

class CTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create(WC_TABCONTROL, nullptr, style, r, parent, id); }
  CImageList* GetImageList() const;
  CImageList* SetImageList(CImageList* list);
  int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
  BOOL GetItem(int i, TCITEM* item) const { return SendMessage(TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  BOOL SetItem(int i, TCITEM* item) { return SendMessage(TCM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item)) ? TRUE : FALSE; }
  LONG InsertItem(int i, TCITEM* item) { return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item))); }
  // The image field is -1, meaning none, though the mask does not include it. The overload below
  // adds TCIF_IMAGE to the mask so that its image number takes effect.
  LONG InsertItem(int i, LPCTSTR text) {
    TCITEM it{TCIF_TEXT, 0, 0, const_cast<LPSTR>(text), 0, -1, 0};
    return InsertItem(i, &it);
  }
  LONG InsertItem(int i, LPCTSTR text, int image) {
    TCITEM it{TCIF_TEXT | TCIF_IMAGE, 0, 0, const_cast<LPSTR>(text), 0, image, 0};
    return InsertItem(i, &it);
  }
  BOOL DeleteItem(int i) { return SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(i)) ? TRUE : FALSE; }
  BOOL DeleteAllItems() { return SendMessage(TCM_DELETEALLITEMS) ? TRUE : FALSE; }
  BOOL GetItemRect(int i, LPRECT r) const { return SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(r)) ? TRUE : FALSE; }
  int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
  // Returns the previous tab, or -1. The parent is not sent the change notifications for a
  // selection made from code, so the caller must show and hide the pages itself.
  int SetCurSel(int i) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(i))); }
  int GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
  void SetCurFocus(int i) { SendMessage(TCM_SETCURFOCUS, static_cast<WPARAM>(i)); }
  int HitTest(TCHITTESTINFO* info) const { return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
  // Converts r in place. With larger TRUE a wanted display area grows to the window size it needs;
  // with FALSE a window rectangle shrinks to the area left for pages under the tabs.
  void AdjustRect(BOOL larger, LPRECT r) { SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(larger), reinterpret_cast<LPARAM>(r)); }
  // Width and height are packed as 16-bit words in both directions, and the previous size comes
  // back the same way.
  CSize SetItemSize(CSize size) {
    auto v = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy)));
    return CSize(LOWORD(v), HIWORD(v));
  }
  int GetRowCount() const { return static_cast<int>(SendMessage(TCM_GETROWCOUNT)); }
};

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create(UPDOWN_CLASS, nullptr, style, r, parent, id); }
  BOOL SetAccel(int n, UDACCEL* accel) { return SendMessage(UDM_SETACCEL, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(accel)) ? TRUE : FALSE; }
  UINT GetAccel(int n, UDACCEL* accel) const { return static_cast<UINT>(SendMessage(UDM_GETACCEL, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(accel))); }
  int SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }
  UINT GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
  // The message returns the former buddy, which is wrapped for the caller. A null buddy is sent as
  // a null handle and detaches the current one.
  CWnd* SetBuddy(CWnd* buddy) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->GetSafeHwnd() : nullptr))));
  }
  CWnd* GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
  // The 16-bit position: the low word, with the high word non-zero on error.
  int SetPos(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }
  int SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
  // Pass error to tell a real 0 from a failed read, as when the buddy's text is no number.
  int GetPos32(LPBOOL error = nullptr) const { return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error))); }
  // The message wants the upper limit in the low word and the lower in the high word, so hi is
  // packed first. CProgressCtrl::SetRange packs them the other way round; don't copy one to the
  // other.
  void SetRange(short lo, short hi) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(hi, lo)); }
  void SetRange32(int lo, int hi) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lo), hi); }
  DWORD GetRange() const { return static_cast<DWORD>(SendMessage(UDM_GETRANGE)); }
  // Undoes the packing of SetRange. For -5 to 10 the value is 0xFFFB000A: the high word widened as
  // a signed short is -5 and the low word is 10. Limits set by SetRange32 that exceed 16 bits need
  // GetRange32.
  void GetRange(int& lo, int& hi) const {
    DWORD v = GetRange();
    lo = static_cast<short>(HIWORD(v));
    hi = static_cast<short>(LOWORD(v));
  }
  void GetRange32(int& lo, int& hi) const { SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi)); }
};

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create(PROGRESS_CLASS, nullptr, style, r, parent, id); }
  // Here the low word is the lower limit, unlike the spin button's message. For limits beyond 16
  // bits use SetRange32.
  void SetRange(short lo, short hi) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lo, hi)); }
  void SetRange32(int lo, int hi) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lo), hi); }
  // Reads through a PBRANGE, so the full 32-bit limits come back whichever setter was used.
  // Without the structure the message could return just one limit.
  void GetRange(int& lo, int& hi) const {
    PBRANGE r{0, 0};
    SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&r));
    lo = r.iLow;
    hi = r.iHigh;
  }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  // Returns the previous position, as OffsetPos and StepIt do, and not the new one. A position
  // outside the range is brought to the nearest limit.
  int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
  int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
  int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
  // Advances by the SetStep amount. Going past the upper limit starts again from the lower one
  // instead of stopping, so a loop with too many steps makes the bar jump back.
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
  COLORREF SetBarColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(c))); }
  COLORREF SetBkColor(COLORREF c) { return static_cast<COLORREF>(SendMessage(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(c))); }
};

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  // A top-level tip window owned by the parent.
  BOOL Create(CWnd* parent, DWORD style = 0);
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate)); }
  // With the default text the control asks the tool's window for the text each time the tip is
  // shown. A tool is known by window and id together, so an id given here must be given again to
  // DelTool, GetText and UpdateTipText.
  BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
  BOOL AddTool(CWnd* wnd, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  BOOL GetToolInfo(TOOLINFO& ti, CWnd* wnd, UINT_PTR id = 0) const;
  void SetToolInfo(TOOLINFO* ti) { SendMessage(TTM_SETTOOLINFO, 0, reinterpret_cast<LPARAM>(ti)); }
  void SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect);
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  void GetText(CString& s, CWnd* wnd, UINT_PTR id = 0) const;
  void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
  // The tip sees the mouse just through messages passed on to it, unless a tool was added with
  // subclassing. Call this before the message is dispatched.
  void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  // Sets the initial, display and reshow delays together, and the control works out the other two
  // from this one value. The two-argument overload sets a single delay.
  void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }
  // The delay in milliseconds is sent in the low word with a zero high word: 5000 goes as
  // 0x00001388. Keep it within 32767, as more does not fit a signed 16-bit value.
  void SetDelayTime(DWORD which, int delay) { SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(delay, 0)); }
  int GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }
  void SetTipBkColor(COLORREF c) { SendMessage(TTM_SETTIPBKCOLOR, c); }
  void SetTipTextColor(COLORREF c) { SendMessage(TTM_SETTIPTEXTCOLOR, c); }
  // Setting a width also lets the tip break into several lines; -1 removes the limit. The previous
  // value is returned.
  int SetMaxTipWidth(int w) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, w)); }
  void Pop() { SendMessage(TTM_POP); }
  void Update() { SendMessage(TTM_UPDATE); }
};

class CStatusBarCtrl : public CWnd {
  DECLARE_DYNAMIC(CStatusBarCtrl)
 public:
  BOOL Create(DWORD style, const RECT& r, CWnd* parent, UINT id) { return CWnd::Create(STATUSCLASSNAME, nullptr, style, r, parent, id); }
  // Pane and drawing type share wParam: the pane index is in the low byte and the SBT_ type above
  // it. Pane 2 with SBT_POPOUT (0x0200) is sent as 0x0202, so an index must stay below 256.
  BOOL SetText(LPCTSTR text, int pane, int type) {
    return SendMessage(SB_SETTEXT, static_cast<WPARAM>(pane | type), reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
  }
  CString GetText(int pane, int* type = nullptr) const;
  // The reply holds the length in the low word and the pane's SBT_ type in the high word, so one
  // message answers both questions.
  int GetTextLength(int pane, int* type = nullptr) const {
    auto v = static_cast<DWORD>(SendMessage(SB_GETTEXTLENGTH, static_cast<WPARAM>(pane)));
    if (type) *type = HIWORD(v);
    return LOWORD(v);
  }
  // The array holds the right edge of each part and not its width: widths of 100, 50 and the rest
  // are given as 100, 150, -1. A last edge of -1 runs to the window's border.
  BOOL SetParts(int n, int* rights) { return SendMessage(SB_SETPARTS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(rights)) ? TRUE : FALSE; }
  int GetParts(int n, int* rights) const { return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(rights))); }
  // The array needs room for three ints: the horizontal border, the vertical border and the gap
  // between parts.
  BOOL GetBorders(int* borders) const { return SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders)) ? TRUE : FALSE; }
  // The new height shows after the next WM_SIZE to the control, so send one when calling this on a
  // bar already in view.
  void SetMinHeight(int h) { SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(h)); }
  BOOL SetSimple(BOOL simple = TRUE) { return SendMessage(SB_SIMPLE, static_cast<WPARAM>(simple)) ? TRUE : FALSE; }
  BOOL IsSimple() const { return SendMessage(SB_ISSIMPLE) ? TRUE : FALSE; }
  BOOL GetRect(int pane, LPRECT r) const { return SendMessage(SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(r)) ? TRUE : FALSE; }
};

// ---- control bars -----------------------------------------------------------------------------
#define CBRS_ALIGN_LEFT 0x1000L
// The CBRS_ bits lie in the low 16 bits and the WS_ bits in the high 16, so one DWORD can carry
// both, as in the default style of CStatusBar::Create.
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
// The union of the four sides: 0x1000 + 0x2000 + 0x4000 + 0x8000. It also serves as the mask for a
// bar's alignment.
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_SIZE_DYNAMIC 0x0040L
// A bar at the top has its border at its bottom edge, facing the client area: 0x2000 | 0x0800 =
// 0x2800. CBRS_BOTTOM mirrors this with 0x8200.
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define SBPS_NORMAL 0x0000
// This and the next two equal the control's own SBT_ types, so they can be sent with a pane's text
// unchanged.
#define SBPS_NOBORDERS SBT_NOBORDERS
#define SBPS_POPOUT SBT_POPOUT
#define SBPS_OWNERDRAW SBT_OWNERDRAW
// This and SBPS_STRETCH lie above the low 16 bits and have no SBT_ counterpart: the control's type
// field cannot hold them, so they must be kept apart from what is sent to it.
#define SBPS_DISABLED 0x04000000
#define SBPS_STRETCH 0x08000000
#define ID_SEPARATOR 0
// The indicator ids serve twice, as the command id that finds and updates a pane and as the string
// id of its text.
#define ID_INDICATOR_KANA 0xE700
#define ID_INDICATOR_CAPS 0xE701
#define ID_INDICATOR_NUM 0xE702
#define ID_INDICATOR_SCRL 0xE703
#define ID_INDICATOR_OVR 0xE704
#define ID_INDICATOR_REC 0xE705

// A bar docked along one side of its frame; the frame's layout asks it for
// its size (WM_SIZEPARENT) and places it.
class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)
 public:
  // Setting the style stores it and nothing more. A bar already in view stays where it is until
  // the frame lays out its bars again.
  DWORD m_dwStyle = 0;
  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style; }
  // Virtual so that a derived bar can give its own size, as CStatusBar does below.
  virtual CSize CalcFixedLayout(BOOL stretch, BOOL horz);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

struct AFX_STATUSPANE {
  UINT nID;
  UINT nStyle;
  int cxText;
  CString strText;
};

// The frame's status bar: panes by indicator id, their texts and widths,
// over the status-bar control.
class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)
 public:
  CStatusBar();
  ~CStatusBar() override;
  BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // The control's style is a separate argument because its bits would clash with the bar's:
  // SBARS_SIZEGRIP is 0x0100, the same bit as CBRS_BORDER_LEFT.
  BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
  // Pane texts of non-separator ids come from the string table.
  BOOL SetIndicators(const UINT* ids, int count);
  // Counts the bar's own pane records without asking the control, so it needs no window.
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  int CommandToIndex(UINT id) const;
  UINT GetItemID(int index) const;
  void GetItemRect(int index, LPRECT r) const;
  void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
  void SetPaneInfo(int index, UINT id, UINT style, int width);
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  CString GetPaneText(int index) const;
  void GetPaneText(int index, CString& s) const { s = GetPaneText(index); }
  BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
  // A control object of its own over the bar's window: the bar is no
  // CStatusBarCtrl, so it is never used as one.
  CStatusBarCtrl& GetStatusBarCtrl() const {
    // The handle is copied in anew on each call, so the result follows the bar's window. Don't
    // keep the reference across destroying and creating the bar, since m_ctrl would hold the old
    // handle until the next call here. The object is a second wrapper over the bar's window and
    // must not be used to destroy it.
    m_ctrl.m_hWnd = m_hWnd;
    return m_ctrl;
  }
  CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // A pane's place in this vector is the index that the methods above take.
  std::vector<AFX_STATUSPANE> m_panes;
  // Mutable because GetStatusBarCtrl is const yet refreshes the handle kept in here.
  mutable CStatusBarCtrl m_ctrl;
  void UpdateParts();
};
