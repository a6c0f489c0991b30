// Dialog data exchange: DDX_ moves values between members and controls in the
// direction UpdateData asks; a value that cannot be taken (a number that does
// not parse, a DDV limit) puts the focus on its control and fails the
// exchange, so UpdateData returns FALSE and nothing after it is taken.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "win/afxview.h"

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  m_hWndLastControl = h;
  m_bEditLastControl = FALSE;
  return h;
}
HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return h;
}
void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  throw AfxDataExchangeFailure{};
}

namespace {
CString TextOf(HWND h) {
  CString s;
  int n = ::GetWindowTextLength(h);
  if (n > 0) {
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    int got = ::GetWindowText(h, buf.data(), n + 1);
    s = CString(buf.data(), got);
  }
  return s;
}
// A whole number in range, with surrounding blanks allowed.
bool ParseInt(const CString& s, long long lo, long long hi, long long& out) {
  const char* p = s.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  if (!*p) return false;
  char* end = nullptr;
  errno = 0;
  long long v = strtoll(p, &end, 10);
  if (errno || end == p) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end || v < lo || v > hi) return false;
  out = v;
  return true;
}
template <typename T>
void TextNumber(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, const char* fmt) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate) {
    long long v;
    if (!ParseInt(TextOf(h), lo, hi, v)) pDX->Fail();
    value = static_cast<T>(v);
  } else {
    char buf[32];
    snprintf(buf, sizeof buf, fmt, value);
    ::SetWindowText(h, buf);
  }
}
}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
  if (control.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h || !control.SubclassWindow(h)) pDX->Fail();
}
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    value = TextOf(h);
  else
    ::SetWindowText(h, value.GetString());
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextNumber(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%d"); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextNumber(pDX, nIDC, value, 0, UINT32_MAX, "%u"); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextNumber(pDX, nIDC, value, INT32_MIN, INT32_MAX, "%ld"); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
  else
    ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}
// value: the index of the checked radio in the group that starts at nIDC, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND first = pDX->PrepareCtrl(nIDC);
  if (!first) return;
  HWND dlg = pDX->m_pDlgWnd->m_hWnd;
  if (pDX->m_bSaveAndValidate) value = -1;
  int index = 0;
  HWND h = first;
  do {
    LRESULT code = ::SendMessage(h, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0) value = index;
      } else {
        ::SendMessage(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++index;
    }
    h = ::GetWindow(h, GW_HWNDNEXT);
  } while (h && !(::GetWindowLong(h, GWL_STYLE) & WS_GROUP) && ::GetParent(h) == dlg);
}
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
  else
    ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate) {
    value = TextOf(h);
  } else if (::SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
             CB_ERR) {
    ::SetWindowText(h, value.GetString());
  }
}
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!h) return;
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
  else
    ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars) pDX->Fail();
  } else if (pDX->m_hWndLastControl && pDX->m_bEditLastControl) {
    ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
  }
}
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  if (pDX->m_bSaveAndValidate && (value < minVal || value > maxVal)) pDX->Fail();
}
