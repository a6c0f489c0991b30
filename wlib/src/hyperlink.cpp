// The link text: hover colour and timer, hand pointer, and opening the
// address. The fallback handler is never given a command line to parse with
// the address in it: the handler's own part is split into arguments and the
// address is quoted so that it arrives as exactly one argument.
#include <wlib/hyperlink.h>

#include "ClMsgMgr.h"

#include <string>
#include <vector>

#include <gdi/afxgdi.h>
#include <win/errors.h>
#include <win/mbcs.h>
#include <win/process.h>
#include <win/registry.h>

namespace {

// One argument quoted so that the command-line splitter gives it back whole.
std::string QuoteArg(const std::string& a) {
  std::string out = "\"";
  size_t bs = 0;
  for (const char* p = a.c_str(); *p;) {
    if (wp::CharBytes(p) == 2) {  // a trail byte may look like a backslash
      out.append(bs, '\\');
      bs = 0;
      out.append(p, 2);
      p += 2;
      continue;
    }
    char c = *p++;
    if (c == '\\') {
      ++bs;
      continue;
    }
    if (c == '"') {
      out.append(bs * 2 + 1, '\\');
    } else {
      out.append(bs, '\\');
    }
    bs = 0;
    out += c;
  }
  out.append(bs * 2, '\\');
  out += '"';
  return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CHyperLink::CHyperLink() : m_pFont(new CFont) {}

CHyperLink::~CHyperLink() { delete m_pFont; }

void CHyperLink::PreSubclassWindow() {
  ModifyStyle(0, SS_NOTIFY);
  CString text;
  GetWindowText(text);
  if (m_strURL.IsEmpty()) m_strURL = text;
  if (text.IsEmpty()) SetWindowText(m_strURL);
  LOGFONT lf{};
  CFont* f = GetFont();
  HGDIOBJ src = f ? f->GetSafeHandle() : nullptr;
  if (!src) src = GetStockObject(DEFAULT_GUI_FONT);
  if (!src) src = GetStockObject(ANSI_VAR_FONT);
  if (src && GetObject(src, sizeof lf, &lf)) m_pFont->CreateFontIndirect(&lf);
  CStatic::PreSubclassWindow();
}

BOOL CHyperLink::DestroyWindow() {
  if (m_hWnd) KillTimer(m_nTimerID);
  return CStatic::DestroyWindow();
}

BOOL CHyperLink::PreTranslateMessage(MSG* msg) { return CWnd::PreTranslateMessage(msg); }

void CHyperLink::SetFontUnderLine(BOOL underline) {
  if (!m_hWnd) return;
  LOGFONT lf{};
  CFont* f = GetFont();
  HGDIOBJ src = f ? f->GetSafeHandle() : nullptr;
  if (!src) src = GetStockObject(DEFAULT_GUI_FONT);
  if (!src || !GetObject(src, sizeof lf, &lf)) return;
  lf.lfUnderline = underline ? 1 : 0;
  // Read before the old font goes: the control may be holding it.
  auto* fresh = new CFont;
  if (!fresh->CreateFontIndirect(&lf)) {
    delete fresh;
    return;
  }
  SetFont(fresh, TRUE);
  delete m_pFont;
  m_pFont = fresh;
  Invalidate();
}

HBRUSH CHyperLink::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(m_bOver ? m_rgbHover : m_rgbText);
  dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
}

BOOL CHyperLink::OnEraseBkgnd(CDC* dc) {
  CRect r;
  GetClientRect(&r);
  dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
  return TRUE;
}

BOOL SetHandCursor() {
  HCURSOR c = ::LoadCursor(nullptr, IDC_HAND);
  if (!c) c = ::LoadCursor(nullptr, IDC_ARROW);
  if (!c) return FALSE;
  ::SetCursor(c);
  return TRUE;
}

BOOL CHyperLink::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return SetHandCursor() || CStatic::OnSetCursor(wnd, hitTest, message);
}

void CHyperLink::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bOver && !m_bMsgLink) {
    m_bOver = 1;
    SetFont(m_pFont, TRUE);
    Invalidate();
    SetTimer(m_nTimerID, 100);
  }
  CStatic::OnMouseMove(flags, pt);
}

void CHyperLink::OnTimer(UINT_PTR id) {
  // Where the pointer is now: a timer message carries no position here.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  CRect r;
  GetClientRect(&r);
  if (!r.PtInRect(pt)) {
    m_bOver = 0;
    KillTimer(m_nTimerID);
    SetFont(m_pFont, TRUE);
    r.bottom += 10;
    InvalidateRect(&r, TRUE);
  }
  CStatic::OnTimer(id);
}

// A link that cannot be followed says why: no browser for an address, no
// viewer for a document, or no document here.
void CHyperLink::OnClicked() {
  m_bOver = 0;
  const intptr_t r = reinterpret_cast<intptr_t>(GotoURL(m_strURL, SW_SHOW));
  if (r > 32) return;
  const bool address = m_strURL.Left(7).CompareNoCase("http://") == 0 || m_strURL.Left(8).CompareNoCase("https://") == 0;
  const long id = r == SE_ERR_NOASSOC || r == SE_ERR_ACCESSDENIED ? (address ? -27600 : -10064) : -10065;
  ClMsgMgr::Instance()->DispErrMsg(GetParent(), id, 0, "");
}

LONG CHyperLink::GetRegKey(HKEY root, const char* subKey, CString& out) {
  HKEY key = nullptr;
  LONG r = RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &key);
  if (r == ERROR_SUCCESS) {
    char data[MAX_PATH] = {};
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    if (RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size) == ERROR_SUCCESS) {
      data[size < sizeof data ? size : sizeof data - 1] = 0;
      out = data;
    }
    RegCloseKey(key);
  }
  return r;
}

HINSTANCE CHyperLink::GotoURL(const char* url, int showCmd) {
  if (!url) url = "";
  HINSTANCE result = ShellExecute(nullptr, "open", url, nullptr, nullptr, showCmd);
  if (reinterpret_cast<intptr_t>(result) > 32) return result;

  CString type;
  if (GetRegKey(HKEY_CLASSES_ROOT, ".htm", type) != ERROR_SUCCESS) return result;
  CString command;
  type += "\\shell\\open\\command";
  if (GetRegKey(HKEY_CLASSES_ROOT, type, command) != ERROR_SUCCESS) return result;

  // The handler's own part ends where its placeholder begins.
  std::string cmd = command.GetString();
  auto* base = reinterpret_cast<const unsigned char*>(cmd.c_str());
  const unsigned char* at = _mbsstr(base, reinterpret_cast<const unsigned char*>("\"%1\""));
  if (!at) at = _mbsstr(base, reinterpret_cast<const unsigned char*>("%1"));
  if (at) cmd.resize(static_cast<size_t>(at - base));

  std::vector<std::string> args = wp::SplitCommandLine(cmd.c_str());
  if (args.empty() || wp::FindProgram(args[0]).empty())
    return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(SE_ERR_FNF));
  std::string params;
  for (size_t i = 1; i < args.size(); ++i) params += QuoteArg(args[i]) + " ";
  params += QuoteArg(url);
  return ShellExecute(nullptr, "open", args[0].c_str(), params.c_str(), nullptr, showCmd);
}
