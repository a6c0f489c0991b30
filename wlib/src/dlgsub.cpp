// CDlgSub: centring, the help switch and the forwarders to CCheck and CConv.
#include <wlib/dlgsub.h>

#include <wlib/conv.h>
#include <wlib/dlgsubcheck.h>
#include <win/afxwnd.h>

namespace {
const char kHelpFile[] = "ldv3.hlp";
}

CDlgSub::CDlgSub() = default;

// Undoes ChangeHelp. A non-null m_pContext is the sign that the switch took place, so an object
// that never changed the help leaves the application alone. The caller's variable is written to
// here and must therefore outlive this object.
CDlgSub::~CDlgSub() {
  if (!m_pContext) return;
  if (CWinApp* app = AfxGetApp()) app->m_pszHelpFilePath = m_pszSavedHelp;
  *m_pContext = m_nSavedContext;
}

void CDlgSub::ChangeHelp(DWORD helpContext, UINT* var) {
  // Without a variable nothing is switched, not even the help file, because the destructor would
  // have no mark to restore by.
  if (!var) return;
  m_pContext = var;
  // The old value has to be read before the next statement overwrites it. Only the low 16 bits of
  // the new context are stored: 0x12345 becomes 0x2345.
  m_nSavedContext = *var;
  *var = helpContext & 0xFFFF;
  if (CWinApp* app = AfxGetApp()) {
    m_pszSavedHelp = app->m_pszHelpFilePath;
    app->m_pszHelpFilePath = kHelpFile;
  }
}

void CDlgSub::CenteringDialog(CDialog* dialog) {
  // A dialog without a window is skipped, so the call has an effect only once the window exists.
  if (!dialog || !dialog->GetSafeHwnd()) return;
  RECT r;
  dialog->GetWindowRect(&r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // A 400 pixel wide dialog on a 1024 pixel screen lands at x = 312. One wider than the screen
  // gets a negative x and overhangs both sides equally.
  int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
  dialog->MoveWindow(x, y, w, h, TRUE);
}

// Integer bounds are widened to LONG and float bounds to double.
BOOL CDlgSub::ValueCheck(const char* t, short lo, short hi) { return CDlgSubCheck::ValueCheck(t, LONG(lo), LONG(hi)); }
BOOL CDlgSub::ValueCheck(CString t, short lo, short hi) { return ValueCheck(t.GetString(), lo, hi); }
BOOL CDlgSub::ValueCheck(const char* t, LONG lo, LONG hi) { return CDlgSubCheck::ValueCheck(t, lo, hi); }
BOOL CDlgSub::ValueCheck(CString t, LONG lo, LONG hi) { return ValueCheck(t.GetString(), lo, hi); }
BOOL CDlgSub::ValueCheck(const char* t, float lo, float hi) { return CDlgSubCheck::ValueCheck(t, double(lo), double(hi)); }
BOOL CDlgSub::ValueCheck(CString t, float lo, float hi) { return ValueCheck(t.GetString(), lo, hi); }
BOOL CDlgSub::ValueCheck(const char* t, double lo, double hi) { return CDlgSubCheck::ValueCheck(t, lo, hi); }
BOOL CDlgSub::ValueCheck(CString t, double lo, double hi) { return ValueCheck(t.GetString(), lo, hi); }

// No buffer size is passed on, so the caller must provide room for the whole text with its commas.
void CDlgSub::CommaStr(char* b, short v) {
  if (b) CConv().CommaStr(b, v);
}
void CDlgSub::CommaStr(char* b, LONG v) {
  if (b) CConv().CommaStr(b, v);
}
void CDlgSub::CommaStr(char* b, float v, short d) {
  if (b) CConv().CommaStr(b, double(v), d);
}
void CDlgSub::CommaStr(char* b, double v, short d) {
  if (b) CConv().CommaStr(b, v, d);
}
void CDlgSub::KanjiCopy(BYTE* dst, BYTE* src, short n) {
  if (dst && src) CConv().KanjiCopy(dst, src, n);
}
