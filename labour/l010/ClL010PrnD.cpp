// Dialog 7019 (see ClL010PrnD.h).
#include "ClL010PrnD.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "common/LabourModule.h"
#include "l010/res/L010_res.h"
#include "plib/dialogsub.h"

namespace {
const UINT kL010Edits[5] = {IDC_L010_ROHO1, IDC_L010_ROHO2, IDC_L010_ROHO3, IDC_L010_ROHO4, IDC_L010_ROHO5};
const int kL010Limits[5] = {2, 1, 2, 6, 3};
}  // namespace

BEGIN_MESSAGE_MAP(ClL010PrnD, CDialog)
  ON_MESSAGE(kLabourFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_L010_OK, OnSet)
  ON_BN_CLICKED(IDC_L010_HELP, OnHelpBtn)
  ON_CONTROL_RANGE(EN_SETFOCUS, IDC_L010_ROHO1, IDC_L010_ROHO5, OnEditFocus)
END_MESSAGE_MAP()

ClL010PrnD::ClL010PrnD(CWnd* parent) : CDialog(IDD_L010_PRN, parent) {}

ClL010PrnD::~ClL010PrnD() { delete m_sub; }

INT_PTR ClL010PrnD::DoModal() {
  AFX_MANAGE_RESOURCES use(LabourModule());
  return CDialog::DoModal();
}

BOOL ClL010PrnD::OnInitDialog() {
  CDialog::OnInitDialog();
  m_sub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_sub) return EndDialog(-10000), FALSE;
  CenteringDialog(this);
  if (!m_sub->InitDll(this, LabourModule(), IDD_L010_PRN, kLabourFuncKeyMsg, 0, 0, 0, 0, 1))
    return EndDialog(-10005), FALSE;
  for (int i = 0; i < 5; ++i) {
    SendDlgItemMessage(kL010Edits[i], EM_LIMITTEXT, static_cast<WPARAM>(kL010Limits[i]));
    Parts[i][sizeof Parts[i] - 1] = '\0';
    SetDlgItemText(kL010Edits[i], Parts[i]);
  }
  return TRUE;
}

bool ClL010PrnD::CheckDigits(const char* text) {
  if (!text) return true;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    // A full-width blank is a blank; any other two-byte character is not
    // a digit.
    if ((*p >= 0x81 && *p <= 0x9F) || (*p >= 0xE0 && *p <= 0xFC)) {
      if (p[0] == 0x81 && p[1] == 0x40) {
        p += 2;
        continue;
      }
      return false;
    }
    if (*p != ' ') {
      const char one[2] = {static_cast<char>(*p), '\0'};
      if (*p < '0' || *p > '9' || !CDlgSub().ValueCheck(one, static_cast<LONG>(0), static_cast<LONG>(9))) return false;
    }
    ++p;
  }
  return true;
}

void ClL010PrnD::OnSet() {
  char texts[5][16] = {};
  for (int i = 0; i < 5; ++i) GetDlgItemText(kL010Edits[i], texts[i], kL010Limits[i] * 2 + 1);
  for (int i = 0; i < 5; ++i)
    if (!CheckDigits(texts[i])) {
      ClMsgMgr::Instance()->DispErrMsg(this, -23004, 0, "");
      GotoDlgCtrl(GetDlgItem(kL010Edits[i]));
      return;
    }
  for (int i = 0; i < 5; ++i) {
    std::memset(Parts[i], 0, sizeof Parts[i]);
    std::snprintf(Parts[i], static_cast<size_t>(kL010Limits[i]) + 1, "%s", texts[i]);
  }
  EndDialog(IDOK);
}

void ClL010PrnD::OnEditFocus(UINT id) { SendDlgItemMessage(id, EM_SETSEL, 0, -1); }

void ClL010PrnD::OnHelpBtn() { ClHelpMgr::DispTopic("Corvel.chm", "L/L010PRND.htm"); }

void ClL010PrnD::OnOK() {
  if (m_sub) m_sub->DialogKeyDown(13);
}

void ClL010PrnD::OnCancel() {
  if (m_sub && m_sub->CheckPullDown()) return;
  EndDialog(IDCANCEL);
}

LRESULT ClL010PrnD::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  if (key == VK_F12) OnSet();
  return 0;
}
