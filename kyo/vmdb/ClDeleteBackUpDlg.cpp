// Dialog 10446, the stored backup files (see ClDeleteBackUpDlg.h): the
// sign-in at start; without the service it ends there.
#include "ClDeleteBackUpDlg.h"

#include <new>

#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELMgr.h"
#include "KyoDlg.h"
#include "plib/dialogsub.h"

namespace {
constexpr UINT kVmdbDeleteDlg = 10446;
}  // namespace

BEGIN_MESSAGE_MAP(ClDeleteBackUpDlg, CDialog)
  ON_BN_CLICKED(3, OnEnd)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
END_MESSAGE_MAP()

ClDeleteBackUpDlg::ClDeleteBackUpDlg(int* signedIn, CWnd* parent)
    : CDialog(kVmdbDeleteDlg, parent), m_signedIn(signedIn) {}

ClDeleteBackUpDlg::~ClDeleteBackUpDlg() {
  delete m_pSub;
  if (ClVARNELMgr* v = ClVARNELMgr::Inst()) v->ClearFileList();
}

INT_PTR ClDeleteBackUpDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

BOOL ClDeleteBackUpDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  if (!m_pSub->InitDll(this, KyoModule(), kVmdbDeleteDlg, kKyoFuncKeyMsg, 0, kKyoRadioMsg, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  CenteringDialog(this);
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  int signedIn = m_signedIn ? *m_signedIn : 0;
  bool ok = v->Init(this) != 0;
  if (ok) {
    if (!signedIn) v->SetAuthMode(1);
    ok = v->Authenticate(1) != 0;
  }
  if (!ok) {
    // The client's reason, and nothing more.
    ClMsgMgr::Instance()->DispErrMsg(this, -10017, 0, nullptr);
    CDialog::OnCancel();
    return FALSE;
  }
  if (m_signedIn) *m_signedIn = 1;
  ClLogMgr::Instance()->InsertLogData(190, 10100, 1, 0, 0);
  return TRUE;
}

void ClDeleteBackUpDlg::OnOK() { m_pSub->DialogKeyDown(13); }

void ClDeleteBackUpDlg::OnEnd() {
  ClLogMgr::Instance()->InsertLogData(190, 10200, 1, 0, 0);
  EndDialog(IDOK);
}

LRESULT ClDeleteBackUpDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F12) OnEnd();
  return 0;
}
