// The MFC window classes over our window system: CCmdTarget and message maps
// (BEGIN_MESSAGE_MAP and the ON_ entries), CWnd with subclassing and
// reflection, CWinApp and its pump, CDialog, the frames and CMenu.
#pragma once

#include "win/cstring.h"
#include "win/geometry.h"
#include "win/wnd.h"

// Turns window messages into calls of C++ member functions. A class lists its handlers in a static
// message map that links to its base class's map, and an entry unpacks the message parameters,
// calls the handler and reports whether it was handled. CWnd binds an object to a window handle
// and passes unhandled messages to the default procedure; dialogs, frames and the application
// object build on it. Hooks must be set at startup for device contexts, fonts and scroll bars,
// whose classes are only named here. Run-time class records, chained in the same way, allow type
// tests and creation by class.
class CCmdTarget;
class CCmdUI;
class CDC;
class CFont;
class CMenu;
class CScrollBar;
class CWnd;
class CFrameWnd;
class CWinApp;
// Left incomplete: it just gives HDROP a pointer type of its own, so another kind of handle is not
// accepted in its place.
struct HDROP__;
using HDROP = HDROP__*;

// ---- run-time classes ------------------------------------------------------------------
class CObject;
// Describes one class; its static object's address serves as the class's identity. The order of
// the first four members is the order in which WM_IMPLEMENT_RUNTIME fills them, so change both
// together.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  // Null for a class implemented with IMPLEMENT_DYNAMIC, which cannot be created by its record.
  CObject* (*m_pfnCreateObject)();
  // Leads to the base class's record. CObject's version returns null, which is where a walk up the
  // chain stops.
  CRuntimeClass* (*m_pfnGetBaseClass)();
  // The object comes from new, so the caller takes charge of it; the result must be tested, as a
  // class with no creator gives null.
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};
class CObject {
 public:
  static CRuntimeClass classCObject;
  static CRuntimeClass* _GetBaseClass() { return nullptr; }
  virtual CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
  // Asks the virtual GetRuntimeClass, so the object's real class decides and not the type of the
  // pointer.
  BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
  virtual ~CObject() = default;
};
// RUNTIME_CLASS(CView) becomes &CView::classCView. It needs a plain class name, as the name is
// pasted into an identifier.
#define RUNTIME_CLASS(cls) (&cls::class##cls)
// Must be paired with an IMPLEMENT_ macro in one source file. A derived class that leaves it out
// reports its base class's record, so IsKindOf cannot tell the two apart. It ends with public
// access.
#define DECLARE_DYNAMIC(cls)                                      \
 public:                                                          \
  static CRuntimeClass class##cls;                                \
  static CRuntimeClass* _GetBaseClass();                          \
  CRuntimeClass* GetRuntimeClass() const override { return &class##cls; }
#define DECLARE_DYNCREATE(cls) \
  DECLARE_DYNAMIC(cls)         \
  static CObject* CreateObject();
// The base named here must be the direct one. If a level is skipped, IsKindOf answers FALSE for
// the skipped class, although the C++ inheritance is there.
#define WM_IMPLEMENT_RUNTIME(cls, base, create)                   \
  CRuntimeClass* cls::_GetBaseClass() { return RUNTIME_CLASS(base); } \
  CRuntimeClass cls::class##cls = {#cls, static_cast<int>(sizeof(cls)), create, &cls::_GetBaseClass};
// The null creator makes CreateObject return null for such a class.
#define IMPLEMENT_DYNAMIC(cls, base) WM_IMPLEMENT_RUNTIME(cls, base, nullptr)
// Needs a constructor without arguments. The new stands in a member function, so a protected
// constructor will do.
#define IMPLEMENT_DYNCREATE(cls, base)             \
  CObject* cls::CreateObject() { return new cls; } \
  WM_IMPLEMENT_RUNTIME(cls, base, &cls::CreateObject)
#define DECLARE_SERIAL(cls) DECLARE_DYNCREATE(cls)
// The schema number is accepted but not used; the result is the same as IMPLEMENT_DYNCREATE.
#define IMPLEMENT_SERIAL(cls, base, schema) IMPLEMENT_DYNCREATE(cls, base)

// ---- message maps ------------------------------------------------------------------------
#define WM_REFLECT_BASE 0xBC00
#define CN_COMMAND 0
// As a UINT this is 0xFFFFFFFF, but map entries hold it cut to 16 bits by WM_AFX_CODE, that is
// 0xFFFF. A comparison has to cut both sides in the same way.
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))
#define WM_KICKIDLE 0x036A
#define WM_COMMANDHELP 0x0365
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
// Together with AFX_IDW_PANE_LAST this reserves 256 ids, which CSplitterWnd::IdFromRowCol treats
// as 16 rows of 16 columns.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
// MDI child windows are numbered upwards from here in the window menu, so command ids of an
// application should stay below it.
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
#define ID_WINDOW_CASCADE 0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_ARRANGE 0xE130
#define ID_NEXT_PANE 0xE150
#define ID_APP_EXIT 0xE141
#define ID_APP_ABOUT 0xE140
#define ID_HELP 0xE146
// A framework bit that travels inside a window style. It lies in the low 16 bits, which Windows
// leaves to the window class, so it does not clash with the general WS_ bits.
#define FWS_ADDTOTITLE 0x00008000L
// One bit, as is WF_CONTINUEMODAL, so both can be set in the same flags word.
#define WF_MODALLOOP 0x0008
#define WF_CONTINUEMODAL 0x0010

// What a message map entry is called with.
struct AFX_CALL {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT nID;
  // The notification code for commands and notifications. For WM_CTLCOLOR the entries read the
  // kind of control from here instead.
  UINT nCode;
  // Its type depends on the entry: an AFX_NOTIFY for WM_NOTIFY entries, a CCmdUI for command
  // update entries. The entries cast without a check, so the sender must supply the right one.
  void* pExtra;
  // Entries with a void handler mostly leave this alone, so the caller has to give it a starting
  // value before the call.
  LRESULT result;
};
using AFX_PCALL = bool (*)(CCmdTarget* target, AFX_CALL& call);
// One row of a message map. WM_AFX_ENTRY fills the members by position, so their order must not
// change on its own.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  // The last id of the range, itself included; an entry for a single id repeats nID here.
  UINT nLastID;
  AFX_PCALL pfn;  // true when handled
};
// The link to the base map is a function, because the tables are static locals that exist once
// their function has been called.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};
// Packs two pointers into the one pExtra of a call. Notification handlers answer through pResult
// and not through AFX_CALL::result.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};
// In MFC, passing one of these to OnCmdMsg asks which object would handle the command instead of
// running the handler.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

#define afx_msg
// Declares a static function, which a derived map links to by class, and a virtual one, which
// finds the map of the object's real class. It leaves the access at protected.
#define DECLARE_MESSAGE_MAP()                          \
 protected:                                           \
  static const AFX_MSGMAP* GetThisMessageMap();        \
  const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function body and an array, so the entries must follow directly and END_MESSAGE_MAP must
// close them. The local name ThisClass is what lets an entry find the handler in this class first,
// and then in its bases.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                  \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                             \
    typedef theClass ThisClass;                                                 \
    typedef baseClass TheBaseClass;                                             \
    (void)static_cast<ThisClass*>(nullptr);                                     \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The row with a null function marks the end of the table; a search has no other way to know its
// length. If baseClass is not the direct base, the handlers of the class between are skipped.
#define END_MESSAGE_MAP()                                                       \
  {0, 0, 0, 0, nullptr}};                                                       \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                           \
  }

// One entry; the body runs with p_ (this class) and c_ (the call).
#define WM_AFX_ENTRY(msg, code, id, last, ...)                                                     \
  {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(last), \
   [](CCmdTarget* t_, AFX_CALL& c_) -> bool {                                                       \
     ThisClass* p_ = static_cast<ThisClass*>(t_);                                                   \
     (void)p_;                                                                                      \
     (void)c_;                                                                                      \
     __VA_ARGS__                                                                                    \
   }},
// Narrows to 32 bits, which is enough for key codes and flags but would damage a pointer or
// handle.
#define WM_AFX_W() static_cast<UINT>(c_.wParam)
// Reads both halves as signed numbers. With a second monitor on the left, x may be -5, which an
// unsigned read would turn into 65531.
#define WM_AFX_PT() CPoint(GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam))
// Keeps the low 16 bits, so negative codes fit: NM_CLICK is -2 and becomes 0xFFFE in the table.
#define WM_AFX_CODE(c) static_cast<WORD>(c)

// The handler's return value goes back to Windows: -1 stops the creation of the window and 0 lets
// it go on.
#define ON_WM_CREATE() WM_AFX_ENTRY(WM_CREATE, 0, 0, 0, c_.result = p_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c_.lParam)); return true;)
// Like the other entries with a void handler, it reports the message as handled. Default
// processing then happens only if the handler calls the base class version or Default().
#define ON_WM_DESTROY() WM_AFX_ENTRY(WM_DESTROY, 0, 0, 0, p_->OnDestroy(); return true;)
#define ON_WM_NCDESTROY() WM_AFX_ENTRY(WM_NCDESTROY, 0, 0, 0, p_->OnNcDestroy(); return true;)
#define ON_WM_CLOSE() WM_AFX_ENTRY(WM_CLOSE, 0, 0, 0, p_->OnClose(); return true;)
#define ON_WM_SIZE() WM_AFX_ENTRY(WM_SIZE, 0, 0, 0, p_->OnSize(WM_AFX_W(), GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam)); return true;)
#define ON_WM_MOVE() WM_AFX_ENTRY(WM_MOVE, 0, 0, 0, p_->OnMove(GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam)); return true;)
#define ON_WM_PAINT() WM_AFX_ENTRY(WM_PAINT, 0, 0, 0, p_->OnPaint(); return true;)
// A nonzero answer tells Windows that the background is done; after 0 it stays marked for erasing.
#define ON_WM_ERASEBKGND() WM_AFX_ENTRY(WM_ERASEBKGND, 0, 0, 0, c_.result = p_->OnEraseBkgnd(AfxDCFromHandle(reinterpret_cast<HDC>(c_.wParam))); return true;)
#define ON_WM_TIMER() WM_AFX_ENTRY(WM_TIMER, 0, 0, 0, p_->OnTimer(static_cast<UINT_PTR>(c_.wParam)); return true;)
// lParam is split into repeat count and flags. 0x401E0001 gives count 1 and flags 0x401E, where
// 0x1E is the scan code and 0x4000 says that the key was already down.
#define WM_AFX_KEY(msg, fn) WM_AFX_ENTRY(msg, 0, 0, 0, p_->fn(WM_AFX_W(), LOWORD(c_.lParam), HIWORD(c_.lParam)); return true;)
#define ON_WM_KEYDOWN() WM_AFX_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() WM_AFX_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() WM_AFX_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() WM_AFX_KEY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() WM_AFX_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSCHAR() WM_AFX_KEY(WM_SYSCHAR, OnSysChar)
// wParam is the window losing the focus, and may be null when the focus comes from another
// application.
#define ON_WM_SETFOCUS() WM_AFX_ENTRY(WM_SETFOCUS, 0, 0, 0, p_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))); return true;)
#define ON_WM_KILLFOCUS() WM_AFX_ENTRY(WM_KILLFOCUS, 0, 0, 0, p_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))); return true;)
// For the button and move messages that use this, the point is in client coordinates; the wheel
// message differs.
#define WM_AFX_MOUSE(msg, fn) WM_AFX_ENTRY(msg, 0, 0, 0, p_->fn(WM_AFX_W(), WM_AFX_PT()); return true;)
#define ON_WM_LBUTTONDOWN() WM_AFX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() WM_AFX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() WM_AFX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() WM_AFX_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() WM_AFX_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() WM_AFX_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MOUSEMOVE() WM_AFX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
// The upper half of wParam is cast to short, as turning the wheel back is negative: 0xFF88 becomes
// -120, one notch. The point is in screen coordinates here.
#define ON_WM_MOUSEWHEEL() WM_AFX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, c_.result = p_->OnMouseWheel(LOWORD(c_.wParam), static_cast<short>(HIWORD(c_.wParam)), WM_AFX_PT()); return true;)
// The position has just 16 bits, so it ends at 65535; a larger range has to be read with
// GetScrollInfo. lParam is null when the window's own scroll bar sent the message.
#define WM_AFX_SCROLL(msg, fn) WM_AFX_ENTRY(msg, 0, 0, 0, p_->fn(LOWORD(c_.wParam), HIWORD(c_.wParam), CWnd::ScrollBarFromHandle(reinterpret_cast<HWND>(c_.lParam))); return true;)
#define ON_WM_HSCROLL() WM_AFX_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() WM_AFX_SCROLL(WM_VSCROLL, OnVScroll)
// One entry serves the various kinds of control: the kind comes in nCode and is passed as the last
// argument. The result is the background brush.
#define ON_WM_CTLCOLOR() WM_AFX_ENTRY(WM_CTLCOLOR, 0, 0, 0, c_.result = reinterpret_cast<LRESULT>(p_->OnCtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(c_.wParam)), CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)), c_.nCode)); return true;)
#define ON_WM_GETMINMAXINFO() WM_AFX_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, p_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c_.lParam)); return true;)
#define ON_WM_QUERYENDSESSION() WM_AFX_ENTRY(WM_QUERYENDSESSION, 0, 0, 0, c_.result = p_->OnQueryEndSession(); return true;)
// The low half of wParam is the activation state and the high half tells whether the window is
// minimized.
#define ON_WM_ACTIVATE() WM_AFX_ENTRY(WM_ACTIVATE, 0, 0, 0, p_->OnActivate(LOWORD(c_.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)), HIWORD(c_.wParam)); return true;)
#define ON_WM_NCACTIVATE() WM_AFX_ENTRY(WM_NCACTIVATE, 0, 0, 0, c_.result = p_->OnNcActivate(static_cast<BOOL>(c_.wParam)); return true;)
// lParam is the child being activated and wParam the one being left. Comparing lParam with the
// receiver's own handle yields TRUE for the child that gains and FALSE for the child that loses
// activation.
#define ON_WM_MDIACTIVATE() WM_AFX_ENTRY(WM_MDIACTIVATE, 0, 0, 0, p_->OnMDIActivate(reinterpret_cast<HWND>(c_.lParam) == p_->m_hWnd, CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)), CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))); return true;)
#define ON_WM_MENUCHAR() WM_AFX_ENTRY(WM_MENUCHAR, 0, 0, 0, c_.result = p_->OnMenuChar(LOWORD(c_.wParam), HIWORD(c_.wParam), CMenu::FromHandle(reinterpret_cast<HMENU>(c_.lParam))); return true;)
#define ON_WM_INITMENUPOPUP() WM_AFX_ENTRY(WM_INITMENUPOPUP, 0, 0, 0, p_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c_.wParam)), LOWORD(c_.lParam), HIWORD(c_.lParam)); return true;)
#define ON_WM_MENUSELECT() WM_AFX_ENTRY(WM_MENUSELECT, 0, 0, 0, p_->OnMenuSelect(LOWORD(c_.wParam), HIWORD(c_.wParam), reinterpret_cast<HMENU>(c_.lParam)); return true;)
#define ON_WM_COPYDATA() WM_AFX_ENTRY(WM_COPYDATA, 0, 0, 0, c_.result = p_->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), reinterpret_cast<COPYDATASTRUCT*>(c_.lParam)); return true;)
// A nonzero answer stops the search for a cursor; 0 lets the window's default choice apply.
#define ON_WM_SETCURSOR() WM_AFX_ENTRY(WM_SETCURSOR, 0, 0, 0, c_.result = p_->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), LOWORD(c_.lParam), HIWORD(c_.lParam)); return true;)
#define ON_WM_PARENTNOTIFY() WM_AFX_ENTRY(WM_PARENTNOTIFY, 0, 0, 0, p_->OnParentNotify(LOWORD(c_.wParam), c_.lParam); return true;)
#define ON_WM_SHOWWINDOW() WM_AFX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, p_->OnShowWindow(static_cast<BOOL>(c_.wParam), static_cast<UINT>(c_.lParam)); return true;)
#define ON_WM_WINDOWPOSCHANGING() WM_AFX_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, p_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c_.lParam)); return true;)
#define ON_WM_WINDOWPOSCHANGED() WM_AFX_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, p_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c_.lParam)); return true;)
#define ON_WM_GETDLGCODE() WM_AFX_ENTRY(WM_GETDLGCODE, 0, 0, 0, c_.result = p_->OnGetDlgCode(); return true;)
#define ON_WM_MOUSEACTIVATE() WM_AFX_ENTRY(WM_MOUSEACTIVATE, 0, 0, 0, c_.result = p_->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), LOWORD(c_.lParam), HIWORD(c_.lParam)); return true;)
// The handler is void, so the entry itself answers TRUE, which Windows expects for a processed
// WM_DRAWITEM.
#define ON_WM_DRAWITEM() WM_AFX_ENTRY(WM_DRAWITEM, 0, 0, 0, p_->OnDrawItem(static_cast<int>(c_.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c_.lParam)); c_.result = TRUE; return true;)
#define ON_WM_MEASUREITEM() WM_AFX_ENTRY(WM_MEASUREITEM, 0, 0, 0, p_->OnMeasureItem(static_cast<int>(c_.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c_.lParam)); c_.result = TRUE; return true;)
#define ON_WM_ENABLE() WM_AFX_ENTRY(WM_ENABLE, 0, 0, 0, p_->OnEnable(static_cast<BOOL>(c_.wParam)); return true;)
#define ON_WM_DROPFILES() WM_AFX_ENTRY(WM_DROPFILES, 0, 0, 0, p_->OnDropFiles(reinterpret_cast<HDROP>(c_.wParam)); return true;)
// Windows uses the low four bits of the command for itself, so a handler should compare id &
// 0xFFF0 with the SC_ values.
#define ON_WM_SYSCOMMAND() WM_AFX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, p_->OnSysCommand(WM_AFX_W(), c_.lParam); return true;)
// Opened from the keyboard, the menu gets the point -1, -1. The signed read keeps that, so a
// handler can test for it and choose a place.
#define ON_WM_CONTEXTMENU() WM_AFX_ENTRY(WM_CONTEXTMENU, 0, 0, 0, p_->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam)), WM_AFX_PT()); return true;)

// The handler must return an LRESULT, which goes back to the sender unchanged.
#define ON_MESSAGE(msg, fn) WM_AFX_ENTRY(msg, 0, 0, 0, c_.result = p_->fn(c_.wParam, c_.lParam); return true;)
// The number of a registered message is known at run time and cannot stand in the table. The row
// carries the marker 0xFFFF0000, outside the 16-bit message range, and the comparison is made in
// the body; false lets the search go on to the next row.
#define ON_REGISTERED_MESSAGE(var, fn) WM_AFX_ENTRY(0xFFFF0000u, 0, 0, 0, if (c_.message != (var)) return false; c_.result = p_->fn(c_.wParam, c_.lParam); return true;)
// A message posted to a thread has no sender waiting, so the handler's return value, if it has
// one, is dropped.
#define ON_THREAD_MESSAGE(msg, fn) WM_AFX_ENTRY(msg, 0, 0, 0, p_->fn(c_.wParam, c_.lParam); return true;)
#define ON_COMMAND(id, fn) WM_AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, p_->fn(); return true;)
// A handler that returns 0 has not taken the command, and the search goes on; ON_COMMAND always
// ends it.
#define ON_COMMAND_EX(id, fn) WM_AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return p_->fn(c_.nID) != 0;)
// The handler receives the id, as one function serves the whole range from first to last.
#define ON_COMMAND_RANGE(first, last, fn) WM_AFX_ENTRY(WM_COMMAND, CN_COMMAND, first, last, p_->fn(c_.nID); return true;)
// Uses WM_COMMAND with the code 0xFFFF, which keeps it apart from the command itself with code 0.
// The CCmdUI arrives through pExtra.
#define ON_UPDATE_COMMAND_UI(id, fn) WM_AFX_ENTRY(WM_COMMAND, WM_AFX_CODE(CN_UPDATE_COMMAND_UI), id, id, p_->fn(static_cast<CCmdUI*>(c_.pExtra)); return true;)
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) WM_AFX_ENTRY(WM_COMMAND, WM_AFX_CODE(CN_UPDATE_COMMAND_UI), first, last, p_->fn(static_cast<CCmdUI*>(c_.pExtra)); return true;)
#define ON_CONTROL(code, id, fn) WM_AFX_ENTRY(WM_COMMAND, WM_AFX_CODE(code), id, id, p_->fn(); return true;)
#define ON_CONTROL_RANGE(code, first, last, fn) WM_AFX_ENTRY(WM_COMMAND, WM_AFX_CODE(code), first, last, p_->fn(c_.nID); return true;)
// The handler gets the header and the result pointer. The entry does not touch *pResult, so the
// handler should write it when the notification asks for an answer.
#define ON_NOTIFY(code, id, fn) WM_AFX_ENTRY(WM_NOTIFY, WM_AFX_CODE(code), id, id, { auto* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); p_->fn(n_->pNMHDR, n_->pResult); } return true;)
#define ON_NOTIFY_EX(code, id, fn) WM_AFX_ENTRY(WM_NOTIFY, WM_AFX_CODE(code), id, id, { auto* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); return p_->fn(c_.nID, n_->pNMHDR, n_->pResult) != 0; })
// Here the handler takes the id as its first argument, which ON_NOTIFY handlers do not.
#define ON_NOTIFY_RANGE(code, first, last, fn) WM_AFX_ENTRY(WM_NOTIFY, WM_AFX_CODE(code), first, last, { auto* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); p_->fn(c_.nID, n_->pNMHDR, n_->pResult); } return true;)
// Reflected to the control itself.
#define ON_CONTROL_REFLECT(code, fn) WM_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, WM_AFX_CODE(code), 0, 0, p_->fn(); return true;)
// Returning 0 declines the message, so that the parent can still handle it; the form without _EX
// claims it in every case.
#define ON_CONTROL_REFLECT_EX(code, fn) WM_AFX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, WM_AFX_CODE(code), 0, 0, return p_->fn() != 0;)
// Adding WM_REFLECT_BASE gives a number of its own: WM_NOTIFY is 0x4E, so the reflected one is
// 0xBC4E and cannot be confused with a notification from a child. The id is 0 because the control
// is its own target.
#define ON_NOTIFY_REFLECT(code, fn) WM_AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, WM_AFX_CODE(code), 0, 0, { auto* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); p_->fn(n_->pNMHDR, n_->pResult); } return true;)
#define ON_NOTIFY_REFLECT_EX(code, fn) WM_AFX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, WM_AFX_CODE(code), 0, 0, { auto* n_ = static_cast<AFX_NOTIFY*>(c_.pExtra); return p_->fn(n_->pNMHDR, n_->pResult) != 0; })
// A null brush means "not mine": the entry reports false and the parent's own colour handling
// still gets its turn.
#define ON_WM_CTLCOLOR_REFLECT() WM_AFX_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, { HBRUSH b_ = p_->CtlColor(AfxDCFromHandle(reinterpret_cast<HDC>(c_.wParam)), c_.nCode); if (!b_) return false; c_.result = reinterpret_cast<LRESULT>(b_); } return true;)
// Unlike ON_WM_DRAWITEM it passes no control id, since the control draws itself.
#define ON_WM_DRAWITEM_REFLECT() WM_AFX_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, p_->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(c_.lParam)); c_.result = TRUE; return true;)
#define ON_WM_MEASUREITEM_REFLECT() WM_AFX_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, p_->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(c_.lParam)); c_.result = TRUE; return true;)
#define ON_WM_HSCROLL_REFLECT() WM_AFX_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, p_->HScroll(LOWORD(c_.wParam), HIWORD(c_.wParam)); return true;)
#define ON_WM_VSCROLL_REFLECT() WM_AFX_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, p_->VScroll(LOWORD(c_.wParam), HIWORD(c_.wParam)); return true;)

// BN_CLICKED is 0, the same as CN_COMMAND, so this yields the same row as ON_COMMAND(id, fn).
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_BN_SETFOCUS(id, fn) ON_CONTROL(BN_SETFOCUS, id, fn)
#define ON_BN_KILLFOCUS(id, fn) ON_CONTROL(BN_KILLFOCUS, id, fn)
// Sent after the edit control has redrawn the new text, while EN_UPDATE comes before the redraw.
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
// At this moment the edit part of the combo box still holds the old text, so read the new one from
// the list by its index.
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_DBLCLK(id, fn) ON_CONTROL(CBN_DBLCLK, id, fn)
#define ON_CBN_SETFOCUS(id, fn) ON_CONTROL(CBN_SETFOCUS, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
// A list box sends its LBN_ codes to the parent when it has the LBS_NOTIFY style.
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)
#define ON_LBN_SETFOCUS(id, fn) ON_CONTROL(LBN_SETFOCUS, id, fn)
#define ON_LBN_KILLFOCUS(id, fn) ON_CONTROL(LBN_KILLFOCUS, id, fn)
// Static controls report clicks when they have the SS_NOTIFY style.
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)

// The drawing layer turns device-context handles into CDC objects.
using AfxDCFromHandleFn = CDC* (*)(HDC);
// CDC is only declared here, so the conversion has to come in as a function pointer. Set it before
// windows receive messages whose entries convert a device context, such as WM_ERASEBKGND.
void AfxSetDCFromHandle(AfxDCFromHandleFn fn);
CDC* AfxDCFromHandle(HDC hdc);
// And fonts to handles and back, for CWnd::SetFont and GetFont.
using AfxFontHandleFn = HFONT (*)(CFont*);
using AfxFontFromHandleFn = CFont* (*)(HFONT);
// The two functions form a pair, one for each direction; set both so that a font given to SetFont
// can be read back with GetFont.
void AfxSetFontHooks(AfxFontHandleFn handle, AfxFontFromHandleFn fromHandle);

// ---- CCmdTarget and CCmdUI ----------------------------------------------------------------------
class CCmdTarget : public CObject {
 public:
  static CRuntimeClass classCCmdTarget;
  static CRuntimeClass* _GetBaseClass();
  CRuntimeClass* GetRuntimeClass() const override { return &classCCmdTarget; }
  // Nonzero means that the command was handled. Derived classes override it to offer the command
  // to further objects.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  // Finds and runs an entry for this message in the map chain.
  bool DispatchMap(UINT message, UINT nCode, UINT nID, AFX_CALL& call, bool queryOnly = false);

 protected:
  // Written out by hand because the virtual below starts here, while DECLARE_MESSAGE_MAP marks its
  // function as an override.
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Passed to command update handlers, which call it without knowing whether a menu item or another
// piece of user interface stands behind it. A derived class gives the virtual functions another
// meaning, such as for a button.
class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  // Null when the command does not come from a menu, so a handler must test it before use.
  CMenu* m_pMenu = nullptr;
  CMenu* m_pSubMenu = nullptr;
  CWnd* m_pOther = nullptr;
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  // Set by ContinueRouting, with which a handler says that it has looked at the command but that
  // others should see it as well.
  BOOL m_bContinueRouting = FALSE;
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }
  // With bDisableIfNoHandler, an item for which no handler exists is greyed, which saves a handler
  // just for disabling it.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

// ---- CMenu -------------------------------------------------------------------------------------------
class CMenu : public CObject {
 public:
  HMENU m_hMenu = nullptr;
  CMenu() = default;
  ~CMenu() override;
  // The result may be a temporary object, so use it at once and do not store it; keep the HMENU
  // instead.
  static CMenu* FromHandle(HMENU h);
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const;
  BOOL Attach(HMENU h);
  // Gives up the handle without destroying the menu, for instance once a window has taken the menu
  // over.
  HMENU Detach();
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(UINT id);
  BOOL LoadMenu(LPCTSTR name);
  BOOL DestroyMenu();
  // The leading :: is needed here and in the wrappers below: without it the name would find the
  // member function and not the Windows call.
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::AppendMenu(m_hMenu, flags, id, text); }
  BOOL InsertMenu(UINT pos, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::InsertMenu(m_hMenu, pos, flags, id, text); }
  BOOL ModifyMenu(UINT pos, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::ModifyMenu(m_hMenu, pos, flags, id, text); }
  BOOL DeleteMenu(UINT pos, UINT flags) { return ::DeleteMenu(m_hMenu, pos, flags); }
  BOOL RemoveMenu(UINT pos, UINT flags) { return ::RemoveMenu(m_hMenu, pos, flags); }
  // Returns the former state; for an item that does not exist, Windows gives -1, which is
  // 0xFFFFFFFF here.
  UINT EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
  UINT CheckMenuItem(UINT item, UINT check) { return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check)); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  // A failure is -1 in Windows and turns into 0xFFFFFFFF, so a loop up to this count needs a valid
  // menu handle.
  UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
  // An item that opens a submenu has no id and gives 0xFFFFFFFF.
  UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
  int GetMenuString(UINT item, CString& s, UINT flags) const;
  CMenu* GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};

// ---- CWnd ----------------------------------------------------------------------------------------------
class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  // Null while no window is attached. Many of the wrappers below pass it to Windows without a
  // test.
  HWND m_hWnd = nullptr;
  // The window procedure that was in place before subclassing; unhandled messages go on to it, so
  // the control keeps its own behaviour.
  WNDPROC m_pfnSuper = nullptr;
  UINT m_nFlags = 0;
  // Kept as a handle, not as a pointer, so it does not depend on the life of a CWnd object.
  HWND m_hWndOwner = nullptr;
  int m_nModalResult = 0;

  CWnd();
  ~CWnd() override;
  // Null-safe, as MFC callers expect of a null CWnd*.
  operator HWND() const { return GetSafeHwnd(); }
  HWND GetSafeHwnd() const;
  // The window of `w`, null for none: for pointers that may be null, as a
  // member call through a null pointer is undefined.
  static HWND HwndOf(const CWnd* w) { return w ? w->m_hWnd : nullptr; }
  // Compares windows, not objects: a temporary and an attached object for one window are equal,
  // and so are two objects that have no window.
  bool operator==(const CWnd& w) const { return w.m_hWnd == m_hWnd; }

  static CWnd* FromHandle(HWND h);  // a temporary object when none is attached
  // Gives null when no object is attached, where FromHandle would make a temporary one.
  static CWnd* FromHandlePermanent(HWND h);
  // The object of class T (a control class that adds no data to CWnd) for
  // `h`: the attached one when it is a T, else a temporary T, so that T's
  // members are called on a real T and never through a wrong downcast.
  template <class T>
  static T* FromHandleAs(HWND h) {
    // The two lambdas capture nothing, so they convert to plain function pointers, and the common
    // work stays in FromHandleOf outside the template. One makes a T, the other tests for one,
    // which is what makes the static_cast correct.
    return static_cast<T*>(FromHandleOf(
        h, [] { return static_cast<CWnd*>(new T); }, [](CWnd* w) { return dynamic_cast<T*>(w) != nullptr; }));
  }
  // The object returned must either pass fits or come from make, as the caller casts it to its own
  // type without a further test.
  static CWnd* FromHandleOf(HWND h, CWnd* (*make)(), bool (*fits)(CWnd*));
  // The scroll bar object that WM_HSCROLL and WM_VSCROLL hand their
  // handlers: CScrollBar is the control layer's, which sets the maker when it
  // starts (null until then, as for a window's own scroll bars).
  static CScrollBar* ScrollBarFromHandle(HWND h);
  static void SetScrollBarMaker(CScrollBar* (*make)(HWND));
  // In MFC this joins the object to the window without replacing the window procedure, so messages
  // do not reach the map; SubclassWindow does both.
  BOOL Attach(HWND h);
  HWND Detach();
  BOOL SubclassWindow(HWND h);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // Undoes SubclassWindow and hands back the window, which lives on with its former procedure.
  HWND UnsubclassWindow();
  virtual WNDPROC* GetSuperWndProcAddr();

  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID,
                      void* context = nullptr);
  // The HMENU argument has two meanings in Windows: the menu of a top-level window, or the id of a
  // child window cast to a handle.
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx, int cy,
                        HWND parent, HMENU nIDorHMenu, LPVOID param = nullptr);
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                UINT nID, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  // The last chance to change style, class or size before the window is made; FALSE gives up the
  // creation.
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  // Sees a message before it is translated and sent out. Nonzero means it is used up and goes no
  // further.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // The entry point for messages to the window: in MFC it tries OnWndMsg, and what that leaves
  // unhandled goes to DefWindowProc.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Called on the control for a message that its parent received about it; TRUE keeps the parent
  // from handling it as well.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  static BOOL ReflectLastMsg(HWND child, LRESULT* pResult = nullptr);
  // The last call for a window's object, and the place where its class settles ownership: CView
  // deletes itself here, while CDialog and CPropertySheet do nothing.
  virtual void PostNcDestroy();
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);
  // Returns the number given to EndModalLoop.
  int RunModalLoop(DWORD flags = 0);
  // Has no parameters, so it passes on the message being handled just as it arrived; values that a
  // handler has changed in its own arguments do not take part.
  LRESULT Default();
  static const MSG* GetCurrentMessage();

  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendMessage(m_hWnd, msg, wParam, lParam); }
  // Returns before the message is handled, so a pointer in wParam or lParam must not refer to a
  // local variable of the sender.
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::PostMessage(m_hWnd, msg, wParam, lParam); }
  void SendMessageToDescendants(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE, BOOL onlyPerm = FALSE);
  CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
  // The child `nID` as a T (a control class): never a CWnd cast down to
  // a class it is not.
  template <class T>
  T* GetDlgItemAs(int nID) const {
    return FromHandleAs<T>(::GetDlgItem(m_hWnd, nID));
  }
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int nID) { return ::SetDlgCtrlID(m_hWnd, nID); }
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* SetParent(CWnd* p) { return FromHandle(::SetParent(m_hWnd, HwndOf(p))); }
  // Falls back to the parent when no owner is set, so SetOwner(nullptr) restores that behaviour.
  CWnd* GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }
  void SetOwner(CWnd* owner) { m_hWndOwner = HwndOf(owner); }
  CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  CWnd* GetWindow(UINT cmd) const { return FromHandle(::GetWindow(m_hWnd, cmd)); }
  CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL prev = FALSE) const { return FromHandle(::GetNextDlgTabItem(m_hWnd, HwndOf(ctl), prev)); }
  CWnd* GetNextDlgGroupItem(CWnd* ctl, BOOL prev = FALSE) const { return FromHandle(::GetNextDlgGroupItem(m_hWnd, HwndOf(ctl), prev)); }
  BOOL IsChild(const CWnd* w) const { return ::IsChild(m_hWnd, HwndOf(w)); }
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
  void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, cx, cy, repaint); }
  // Windows wants a width and a height, so they are worked out here: left 10, top 20, right 110,
  // bottom 70 gives 100 by 50.
  void MoveWindow(LPCRECT r, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, r->left, r->top, r->right - r->left, r->bottom - r->top, repaint); }
  BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
  void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
  void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
  void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
  void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
  void ScreenToClient(LPRECT r) const;
  void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
  void ClientToScreen(LPRECT r) const;
  void MapWindowPoints(CWnd* to, LPPOINT pts, UINT n) const { ::MapWindowPoints(m_hWnd, HwndOf(to), pts, n); }
  // A RECT is four LONGs in the order of two points, left-top and right-bottom, so it can be
  // passed as an array of 2.
  void MapWindowPoints(CWnd* to, LPRECT r) const { ::MapWindowPoints(m_hWnd, HwndOf(to), reinterpret_cast<LPPOINT>(r), 2); }
  BOOL GetWindowPlacement(WINDOWPLACEMENT* wp) const { return ::GetWindowPlacement(m_hWnd, wp); }
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* wp) { return ::SetWindowPlacement(m_hWnd, wp); }
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
  // max counts the closing null character, so a text of 10 characters needs a buffer of 11.
  int GetWindowText(LPTSTR buf, int max) const { return ::GetWindowText(m_hWnd, buf, max); }
  void GetWindowText(CString& s) const;
  int GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
  // Returns the window that had the focus before, not this one.
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  // With a null proc the timer arrives as WM_TIMER and reaches OnTimer. Using an id again on the
  // same window replaces the earlier timer.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT r, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, r, erase); }
  void ValidateRect(LPCRECT r) { ::ValidateRect(m_hWnd, r); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT r = nullptr, HRGN rgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) { return ::RedrawWindow(m_hWnd, r, rgn, flags); }
  // Turning drawing on again does not repaint what changed in between; call Invalidate afterwards.
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw), 0); }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
  UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
  void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
  int GetCheckedRadioButton(int first, int last) const;
  void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemText(m_hWnd, id, text); }
  int GetDlgItemText(int id, LPTSTR buf, int max) const { return static_cast<int>(::GetDlgItemText(m_hWnd, id, buf, max)); }
  int GetDlgItemText(int id, CString& s) const;
  void SetDlgItemInt(int id, UINT v, BOOL isSigned = TRUE) { ::SetDlgItemInt(m_hWnd, id, v, isSigned); }
  // Returns 0 both for the number 0 and on failure, so pass ok to tell them apart. With isSigned,
  // "-5" comes back as 0xFFFFFFFB and has to be cast to int.
  UINT GetDlgItemInt(int id, BOOL* ok = nullptr, BOOL isSigned = TRUE) const { return ::GetDlgItemInt(m_hWnd, id, ok, isSigned); }
  LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendDlgItemMessage(m_hWnd, id, msg, wParam, lParam); }
  CMenu* GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
  // Windows destroys the menu together with the window, but the menu replaced by this call is left
  // to the caller.
  BOOL SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
  void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
  CMenu* GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }
  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);
  // TRUE copies the controls into the members and checks them, FALSE fills the controls from the
  // members; both run DoDataExchange.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(class CDataExchange* pDX);
  HICON SetIcon(HICON icon, BOOL big) { return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big, reinterpret_cast<LPARAM>(icon))); }
  static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* pTop = nullptr);

 protected:
  DECLARE_MESSAGE_MAP()
 public:
  // Default handlers: each passes the message on (Default()).
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  // None of these handlers is virtual. A derived class's handler hides the one here, is reached by
  // its own map entry, and calls this one to let default processing happen.
  afx_msg void OnDestroy();
  // Belongs to the last message a window gets, after which the object may be deleted, so do not
  // touch members after calling the base version.
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSysKeyDown(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSysKeyUp(UINT ch, UINT rep, UINT flags);
  afx_msg void OnChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSysChar(UINT ch, UINT rep, UINT flags);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnLButtonDown(UINT flags, CPoint pt);
  afx_msg void OnLButtonUp(UINT flags, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint pt);
  afx_msg void OnRButtonDown(UINT flags, CPoint pt);
  afx_msg void OnRButtonUp(UINT flags, CPoint pt);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint pt);
  afx_msg void OnMouseMove(UINT flags, CPoint pt);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  // The brush returned is used after the call, so it must outlive the handler; a member is
  // suitable, a local object is not.
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* mmi);
  afx_msg BOOL OnQueryEndSession();
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg BOOL OnNcActivate(BOOL active);
  afx_msg void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
  afx_msg LRESULT OnMenuChar(UINT ch, UINT flags, CMenu* menu);
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  afx_msg void OnMenuSelect(UINT item, UINT flags, HMENU sysMenu);
  // The data belongs to the sender and is valid during the call, so copy what is to be kept.
  afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnParentNotify(UINT message, LPARAM lParam);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnWindowPosChanging(WINDOWPOS* wp);
  afx_msg void OnWindowPosChanged(WINDOWPOS* wp);
  afx_msg UINT OnGetDlgCode();
  afx_msg int OnMouseActivate(CWnd* top, UINT hitTest, UINT message);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnDropFiles(HDROP drop);
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg void OnContextMenu(CWnd* wnd, CPoint pt);
};

struct AfxDataExchangeFailure {};
// What DoDataExchange works with; the DDX_ and DDV_ functions are in
// win/afxview.h. Fail() ends the exchange: UpdateData then returns FALSE.
struct CDataExchange {
  // TRUE while going from the controls to the variables. This member and the next have no default,
  // so the maker of the object must set both.
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  // The control prepared last, to which a failed check can return the focus.
  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
  // Called at the start of a DDX_ function, so that a later failure is tied to the right control;
  // edit fields use PrepareEditCtrl instead.
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  [[noreturn]] void Fail();
};

// ---- application -----------------------------------------------------------------------------------
class CWinThread : public CCmdTarget {
 public:
  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  DWORD m_nThreadID = 0;
  MSG m_msgCur{};
  CWinThread();
  // Returns FALSE, so an application that does not override it leaves through ExitInstance and its
  // message loop does not start.
  virtual BOOL InitInstance() { return FALSE; }
  virtual int ExitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Handles one message; FALSE means that WM_QUIT has come and the loop should end.
  virtual BOOL PumpMessage();
  // count grows with the calls made during one quiet period. Nonzero asks for another call, 0
  // waits until new messages have come, so long work should be split up by count.
  virtual BOOL OnIdle(LONG count);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual CWnd* GetMainWnd() { return m_pMainWnd; }
};

class CWinApp : public CWinThread {
 public:
  HINSTANCE m_hInstance = nullptr;
  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszExeName = nullptr;
  LPCTSTR m_pszHelpFilePath = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  LPTSTR m_lpCmdLine = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  explicit CWinApp(LPCTSTR appName = nullptr);
  ~CWinApp() override;
  BOOL OnIdle(LONG count) override;
  int ExitInstance() override;
  // Runs the application as WinMain would: InitInstance, then Run or ExitInstance.
  int RunApplication();
  virtual BOOL SaveAllModified() { return TRUE; }
  // Document templates (win/afxview.h); the application owns them.
  class CDocManager* m_pDocManager = nullptr;
  void AddDocTemplate(class CDocTemplate* tmpl);
  POSITION GetFirstDocTemplatePosition() const;
  // Moves pos on to the next template and returns the current one; pos is null after the last.
  class CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  virtual class CDocument* OpenDocumentFile(LPCTSTR path);
  virtual void OnFinalRelease() {}
  HCURSOR LoadCursor(LPCTSTR name) const { return ::LoadCursor(m_hInstance, name); }
  // Standard cursors belong to the system and are loaded with a null instance; the application's
  // handle would not find them.
  HCURSOR LoadStandardCursor(LPCTSTR name) const { return ::LoadCursor(nullptr, name); }
  HICON LoadIcon(UINT id) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(id)); }
  HICON LoadIcon(LPCTSTR name) const { return ::LoadIcon(m_hInstance, name); }
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Changes where resources are looked up from now on. Use AFX_MANAGE_RESOURCES for a limited
// stretch, as it puts the old handle back.
void AfxSetResourceHandle(HINSTANCE h);
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
// The create hook CWnd::CreateEx uses, for classes that create their window
// another way (dialogs from templates).
void AfxHookWindowCreate(CWnd* w);
// The counterpart of AfxHookWindowCreate. Call it after the attempt to create the window, so the
// hook does not catch an unrelated window when creation failed.
BOOL AfxUnhookWindowCreate();
// In MFC the name returned lies in a shared buffer, so copy it before the next call if it is
// needed later.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr, HICON icon = nullptr);
BOOL AfxPumpMessage();
int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
// The default helpId of -1 stands for "use the id of the message text"; the overload above has no
// such id and starts from 0.
int AfxMessageBox(UINT id, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));
void AfxThrowResourceException();
// Runs a function with another module as the resource handle (the module
// state switch a library's exported function makes).
class AFX_MANAGE_RESOURCES {
 public:
  // The initialiser reads the old handle before the body replaces it. Nested objects end in
  // reverse order, so the outer handle comes back step by step.
  explicit AFX_MANAGE_RESOURCES(HINSTANCE h) : m_old(AfxGetResourceHandle()) { AfxSetResourceHandle(h); }
  ~AFX_MANAGE_RESOURCES() { AfxSetResourceHandle(m_old); }

 private:
  HINSTANCE m_old;
};


// The wait cursor for a scope: the cursor shown before comes back at its end.
class CWaitCursor {
 public:
  // SetCursor returns the cursor shown before, so one call both shows the wait cursor and saves
  // the old one.
  CWaitCursor() : m_old(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~CWaitCursor() { ::SetCursor(m_old); }
  // Copying is forbidden because a second destructor would set the old cursor again at the wrong
  // time.
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  // Shows the wait cursor again after something else, such as a message box, has changed it. m_old
  // stays as it was, so the end of the scope still restores the first cursor.
  void Restore() { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }

 private:
  HCURSOR m_old;
};
// ---- dialogs -----------------------------------------------------------------------------------------
class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  // A dialog is described either by this name or, for the Indirect functions, by the template in
  // memory at m_lpDialogTemplate.
  LPCTSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;
  // A plain pointer; the template behind it must stay valid until the window has been made.
  LPCDLGTEMPLATE m_lpDialogTemplate = nullptr;
  HINSTANCE m_hTemplateModule = nullptr;

  CDialog();
  CDialog(UINT nIDTemplate, CWnd* parent = nullptr);
  CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
  ~CDialog() override;
  // Returns the number given to EndDialog, and -1 if the dialog could not be created.
  virtual INT_PTR DoModal();
  virtual BOOL Create(UINT nIDTemplate, CWnd* parent = nullptr);
  virtual BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
  BOOL CreateIndirect(LPCDLGTEMPLATE tmpl, CWnd* parent = nullptr, HINSTANCE module = nullptr);
  // Just sets the template for a dialog built in memory; DoModal then has to be called to show it.
  BOOL InitModalIndirect(LPCDLGTEMPLATE tmpl, CWnd* parent = nullptr);
  // Ends a modal dialog. A modeless one is closed with DestroyWindow, so its OnOK and OnCancel
  // need overrides.
  void EndDialog(int nResult);
  // TRUE lets Windows put the focus in the first control; return FALSE after setting the focus
  // yourself.
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* ctl);
  void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
  // The id is in the low half and DC_HASDEFID in the high half: 0x534B0001 means that button 1 is
  // the default. The result is 0 if there is none.
  DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
  // Converts dialog units, which depend on the dialog's font, into pixels in place.
  void MapDialogRect(LPRECT r) const { ::MapDialogRect(m_hWnd, r); }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Leaves the object alone, so a dialog can be a local variable. A modeless dialog made with new
  // overrides this with delete this.
  void PostNcDestroy() override {}

 protected:
  DECLARE_MESSAGE_MAP()
  bool m_bModal = false;
  LPCDLGTEMPLATE FindTemplate(HINSTANCE* module) const;
};

// ---- frames -------------------------------------------------------------------------------------------
struct CCreateContext {
  // Must be a class that can be created by its record, as the view is made from it. The members of
  // this structure start as null, so readers have to allow for missing ones.
  CRuntimeClass* m_pNewViewClass = nullptr;
  class CDocument* m_pCurrentDoc = nullptr;
  class CDocTemplate* m_pNewDocTemplate = nullptr;
  CWnd* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 public:
  static const RECT rectDefault;
  // While TRUE, menu items without a handler are disabled; set it to FALSE to control them with
  // EnableMenuItem.
  BOOL m_bAutoMenuEnable = TRUE;
  HACCEL m_hAccelTable = nullptr;
  HMENU m_hMenuDefault = nullptr;
  UINT m_nIDHelp = 0;
  CString m_strTitle;
  CFrameWnd();
  ~CFrameWnd() override;
  // Takes a menu name and an extended style, which CWnd::Create lacks. It would hide the inherited
  // versions, so the using line after it brings them back.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
              CWnd* parent = nullptr, LPCTSTR menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr);
  using CWnd::Create;
  // In MFC the one id names the frame's menu, accelerator table, icon and title string, so these
  // resources have to share it.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                         CCreateContext* context = nullptr);
  virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
  virtual void RecalcLayout(BOOL notify = TRUE);
  // A plain frame is its own active frame; CMDIFrameWnd overrides this to look at its children.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  virtual void ActivateFrame(int nCmdShow = -1);
  // Typed as CWnd because views are declared in a layer above this one; a caller that wants a
  // CView has to cast.
  CWnd* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CWnd* view, BOOL notify = TRUE);
  BOOL LoadAccelTable(LPCTSTR name);
  // Stores the text and does not touch the window's caption.
  void SetTitle(LPCTSTR title) { m_strTitle = title; }
  CString GetTitle() const { return m_strTitle; }
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  // Virtual, so a frame can choose another accelerator table for the moment without changing
  // m_hAccelTable.
  virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }

 protected:
  DECLARE_MESSAGE_MAP()
  CWnd* m_pViewActive = nullptr;

 public:
  afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
};

class CMDIChildWnd;
class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
 public:
  // The window between the frame and its children: MDI children have it as their parent, and the
  // MDI commands below are sent to it. Null until the client window has been created.
  HWND m_hWndMDIClient = nullptr;
  CMDIFrameWnd();
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  virtual BOOL CreateClient(LPCREATESTRUCT cs, CMenu* windowMenu);
  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  void MDIActivate(CWnd* child) { ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(HwndOf(child)), 0); }
  void MDIMaximize(CWnd* child) { ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(HwndOf(child)), 0); }
  void MDIRestore(CWnd* child) { ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(HwndOf(child)), 0); }
  void MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
  // The same message as MDINext; the nonzero lParam reverses the direction. The 0 in wParam means
  // starting from the active child.
  void MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
  void MDICascade(int type = 0) { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, static_cast<WPARAM>(type), 0); }
  void MDITile(int type = MDITILE_HORIZONTAL) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, static_cast<WPARAM>(type), 0); }
  void MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
  CFrameWnd* GetActiveFrame() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // An MDI frame needs DefFrameProc with the client window's handle in place of the usual default
  // procedure, or menus and keys for the children do not work.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void RecalcLayout(BOOL notify = TRUE) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnWindowCascade();
  afx_msg void OnWindowTileHorz();
  afx_msg void OnWindowTileVert();
  afx_msg void OnWindowNext();
};

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 public:
  CMDIChildWnd();
  // Has its own parameter list, so it overrides neither CWnd::Create nor CFrameWnd::Create. There
  // is no using line here, so a call on a CMDIChildWnd sees this version alone.
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CMDIFrameWnd* parent = nullptr, CCreateContext* context = nullptr);
  BOOL LoadFrame(UINT nIDResource, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const;
  // Windows wants MDI children closed by a WM_MDIDESTROY message to the client window, which keeps
  // its list and the window menu right; the DestroyWindow override belongs to the same rule.
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();
  void ActivateFrame(int nCmdShow = -1) override;
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // MDI children need DefMDIChildProc as their default procedure, since it handles maximizing,
  // activation and the size limits inside the client window.
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  // ON_WM_MDIACTIVATE works out the arguments. When the user moves from one child to another, both
  // are called, the first with FALSE and the second with TRUE.
  afx_msg void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);
  afx_msg int OnCreate(LPCREATESTRUCT cs);
};
