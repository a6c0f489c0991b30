// First and last steps of a run: the data root, the session, the connection
// to the data and the look before the main frame; the common managers after
// it. The initiator owns the database core's objects of the session and
// hands them to the data manager.
#include "ClInitiator.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClKankyoMgr.h"
#include "ClLookMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClSplash.h"
#include "ClTblAcr.h"
#include "CoreModel.h"
#include "StartLog.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysDB.h"
#include "_CSysMngDB.h"
#include "_CSysSrvDB.h"
#include "_CSysUser.h"
#include "com/comdef.h"
#include "com/textconv.h"
#include "win/afxwnd.h"
#include "win/dataroot.h"
#include "win/cstring.h"
#include "win/files.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "wlib/convymd.h"
#include "../../outside/ZAMCMN/res/ZAMCMN_res.h"

ClInitiator* ClInitiator::pInstance = nullptr;
ClTerminator* ClTerminator::pInstance = nullptr;

namespace {
constexpr char kMngName[] = "KKVR25MNGDB";
constexpr char kSrvPrefix[] = "KKVR25SRVDB";
constexpr char kLastUserKey[] = "LOGIN001";  // saved setting kind 3: the last user id

ClInitiator::LoginPrompt g_prompt = nullptr;
ClInitiator::FirstStartHook g_firstStart;
void* g_promptCtx = nullptr;

// The login dialog: user id and password, checked by the caller.
class ClLoginD : public CDialog {
 public:
  ClLoginD(char* user, char* password, const char* note)
      : CDialog(IDD_LOGIN, nullptr), m_user(user), m_password(password), m_note(note) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_LOGIN_USER, m_user);
    SetDlgItemText(IDC_LOGIN_NOTE, m_note);
    if (CWnd* w = GetDlgItem(*m_user ? IDC_LOGIN_PASSWORD : IDC_LOGIN_USER)) w->SetFocus();
    return FALSE;
  }
  void OnOK() override {
    GetDlgItemText(IDC_LOGIN_USER, m_user, 21);
    GetDlgItemText(IDC_LOGIN_PASSWORD, m_password, 15);
    CDialog::OnOK();
  }

 private:
  char* m_user;
  char* m_password;
  const char* m_note;
};

bool AskLogin(char* user, char* password, const char* note) {
  if (g_prompt) return g_prompt(user, password, g_promptCtx);
  ClLoginD d(user, password, note);
  return d.DoModal() == IDOK;
}


// The first user of a new data root: the person running the program, as
// system manager, without a password until one is set.
void FirstUserName(char* out) {
  const char* name = getenv("USER");
  std::snprintf(out, 21, "%s", name && *name ? name : "user");
  for (char* p = out; *p; ++p)
    if (*p == '\'' || *p < ' ') *p = '_';
}
}  // namespace

void ClInitiator::SetFirstStartHook(const FirstStartHook& hook) { g_firstStart = hook; }

void ClInitiator::SetLoginPrompt(LoginPrompt prompt, void* ctx) {
  g_prompt = prompt;
  g_promptCtx = ctx;
}

ClInitiator* ClInitiator::Instance() {
  if (!pInstance) {
    pInstance = new ClInitiator;
    // The data manager sits below: it opens companies through this.
    _CDataMgr::SetCompanyOpener([](long number) { return Instance()->OpenCompany(number); });
  }
  return pInstance;
}
void ClInitiator::Release() {
  delete pInstance;
  pInstance = nullptr;
}
ClInitiator::~ClInitiator() { Disconnect(); }

ClTerminator* ClTerminator::Instance() {
  if (!pInstance) pInstance = new ClTerminator;
  return pInstance;
}
void ClTerminator::Release() {
  delete pInstance;
  pInstance = nullptr;
}

long ClInitiator::Execute1(int show, int) {
  std::string error;
  wp::PrepareDataRoot(&error);
  if (!error.empty()) {
    ClMsgMgr::Instance()->SetDtlMsg(wpcom::Utf8ToCp932(error).c_str());
    if (show) ClMsgMgr::Instance()->DispErrMsg(nullptr, -10045, 0, "");
    return -10045;
  }
  ClEnvMgr::Instance();
  ClFileMgr::Instance();
  ClMenuMgr::Instance();
  ClGyomuMgr::Instance();
  // A new installation gets the portal's address as a setting to change;
  // without the file the readers fall back on the same default, so the
  // start goes on and only says so in its log.
  if (ClCSBridgeMgr::WritePortalDefaults() < 0) AppendStartLog({"NG :電子申請設定の書込み(DenshiShinseiInfo.ini)"});
  long r = Connect(show);
  if (r < 0 && show) {
    // The splash stays above every other window: it goes first, so that
    // the failure is seen and answered before the program ends.
    if (m_splash && *m_splash) (*m_splash)->Kill();
    ClMsgMgr::Instance()->DispErrMsg(nullptr, r, 0, "");
  }
  return r;
}

void AppendStartLog(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  char path[MAX_PATH] = {};
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kStartLog, path);
  const std::string p = path;
  ClFileMgr::CreateFolder(p.substr(0, p.rfind('\\') + 1).c_str(), 0);
  FILE* f = wp::fopen_win(path, "a");
  if (!f) return;
  for (const std::string& line : lines) std::fprintf(f, "%s\n", line.c_str());
  std::fclose(f);
}

namespace {
// Companies whose making was killed (catalogue entries still marked
// unfinished, their owner gone) lose their files and entries, each
// written to the start-up log, so the next new company, import or restore
// finds its number free.
void SweepUnfinishedCompanies(_CSysMngDB* mng) {
  // Temporaries that killed runs recorded (copies, exports, backups, the
  // clerk's files), wherever their folders; nothing else.
  wp::RemoveStaleTemporaries();
  ClFileMgr::RemoveLeftTmpFiles();
  std::vector<std::string> removed;
  const long r = mng->SweepUnfinished(&removed);
  std::vector<std::string> lines;
  for (const std::string& db : removed) lines.push_back("OK :未完了の会社データの削除(" + db + ")");
  if (r != 0) lines.push_back(std::string("NG :未完了の会社データの削除\nDTL:\n") + ClMsgMgr::Instance()->GetDtlMsg());
  AppendStartLog(lines);
}
}  // namespace

long ClInitiator::Connect(int) {
  Disconnect();
  m_sys = new _CSysDB;
  m_mng = new _CSysMngDB;
  m_srv = new _CSysSrvDB;
  m_user = new _CSysUser;
  m_sys->PutMngDBName(kMngName);
  m_sys->PutSrvDBName(kSrvPrefix);
  // The instance: its master connection with the administrator's login.
  if (long r = m_sys->Open(nullptr, nullptr, nullptr)) return r;
  _CDataMgr::Instance()->SetSysDBObject(m_sys);
  _CDataMgr* data = _CDataMgr::Instance();
  data->AttachObjects(m_sys, m_mng, m_srv);
  // The first start's boxes, questions and progress are not to be hidden
  // under the splash, which stays above every other window.
  CWnd* splash = m_splash && *m_splash ? (*m_splash)->m_pMainWnd : nullptr;
  auto hideSplash = [&] {
    if (splash && m_splash && *m_splash) splash->ShowWindow(SW_HIDE);
  };
  auto showSplash = [&] {
    if (splash && m_splash && *m_splash) splash->ShowWindow(SW_SHOWNOACTIVATE);
  };
  if (g_firstStart.recover) {
    const long r = g_firstStart.recover(m_sys);
    if (r < 0) return r;
    if (r == 1) {
      hideSplash();
      ClMsgMgr::Instance()->DispNmlMsg(nullptr, 32007, "");
      showSplash();
    }
  }
  long exists = 0;
  if (long r = m_sys->Check(kMngName, &exists)) return r;
  if (!exists && g_firstStart.convert) {
    hideSplash();
    const long r = g_firstStart.convert();
    // Cancelled, the program ends with a notice: the splash stays hidden.
    if (r == 2) return kCancelled;
    showSplash();
    if (r < 0) return r;
    if (long c = m_sys->Check(kMngName, &exists)) return c;
  }
  // First start on this data root: the management database from its model.
  if (!exists)
    if (long r = data->CreateMngDB()) return r;
  if (long r = data->OpenMngDB()) return r;
  SweepUnfinishedCompanies(m_mng);
  PutBackSafetyCopies();
  m_user->AttachMngDB(m_mng);
  if (long r = Login()) return r;
  if (long r = m_user->Load()) return r;
  if (long r = ClTblAcr::Instance()->Initiate(m_mng, m_srv)) return r > 0 ? -10000 : r;
  // The era converter of the window library reads its table through the
  // core from now on (loaded on its first conversion).
  CConvYmd::InstallGenericEraTable();
  // The company the user worked in last; one that cannot be opened any
  // more leaves the session without a company.
  char user[21] = {};
  _CLoginMgr::Instance()->GetCurrentUser(user);
  long number = 0;
  _bstr_t id(user);
  if (m_user->GetSelectedNo(id.GetBSTR(), &number) == 0 && number > 0) {
    if (ChangeCompany(number) != 0) ChangeCompany(-1);
  } else {
    ChangeCompany(-1);
  }
  return 0;
}

long ClInitiator::Login() {
  // Users in id order; an empty table gets its first user.
  StKRYSINFO first{};
  long count = 0;
  if (long r = m_user->Ready()) return r;
  long r = m_user->MoveFirst(&first);
  while (r == 0) {
    ++count;
    StKRYSINFO next{};
    r = m_user->MoveNext(&next);
  }
  m_user->Finish();
  if (r < 0) return r;
  if (count == 0) {
    std::memset(&first, 0, sizeof first);
    FirstUserName(first.UserId);
    first.KanrisyaKengen = 1;
    first.CurrentKaisyaNo = -1;
    if (long w = m_user->Insert(&first)) return w;
    count = 1;
  }
  char user[21] = {}, password[15] = {};
  if (ClSaveMgr::Instance()->GetSaveData(3, kLastUserKey, user, sizeof user) != 0 || !*user)
    std::snprintf(user, sizeof user, "%s", first.UserId);
  user[sizeof user - 1] = 0;
  // One user without a password is let in without asking.
  bool ask = count > 1 || !_CSysUser::CheckPassword(&first, "");
  const char* note = "";
  // The log-in and its boxes are not to be hidden under the splash, which
  // stays above every other window.
  CWnd* splash = ask && m_splash && *m_splash ? (*m_splash)->m_pMainWnd : nullptr;
  if (splash) splash->ShowWindow(SW_HIDE);
  struct ShowAgain {
    ClSplash** owner;
    CWnd* wnd;
    ~ShowAgain() {
      if (wnd && owner && *owner) wnd->ShowWindow(SW_SHOWNOACTIVATE);
    }
  } showAgain{m_splash, splash};
  for (int attempt = 0;; ++attempt) {
    if (ask && !AskLogin(user, password, note)) return kCancelled;
    StKRYSINFO found{};
    bool ok = false;
    if (m_user->Ready() == 0) {
      StKRYSINFO row{};
      for (long m = m_user->MoveFirst(&row); m == 0; m = m_user->MoveNext(&row)) {
        if (std::strcmp(row.UserId, ask ? user : first.UserId) == 0) {
          found = row;
          ok = _CSysUser::CheckPassword(&row, ask ? password : "") == 1;
          break;
        }
      }
      m_user->Finish();
    }
    std::memset(password, 0, sizeof password);
    if (ok) {
      _CLoginMgr::Instance()->SetCurrentUser(found.UserId);
      ClEnvMgr::Instance()->SetUser(found.UserId);
      ClSaveMgr::Instance()->SetSaveData(3, kLastUserKey, found.UserId, sizeof found.UserId);
      _bstr_t id(found.UserId);
      m_user->SetCurUser(id.GetBSTR());
      return 0;
    }
    if (!ask || attempt >= 2) return -10290;
    // A wrong password is told; the third one ends the start.
    ClMsgMgr::Instance()->DispErrMsg(nullptr, -10290, 0, "");
    note = "ユーザーIDとパスワードを確認してください。";
  }
}

long ClInitiator::ChangeCompany(long number) {
  if (long r = OpenCompany(number)) return r;
  char user[21] = {};
  _CLoginMgr::Instance()->GetCurrentUser(user);
  _bstr_t id(user);
  if (m_user) m_user->SetSelectedNo(id.GetBSTR(), number <= 0 ? -1 : number);
  return 0;
}

long ClInitiator::OpenCompany(long number) {
  if (!m_mng || !m_srv) return -10007;
  long from = -1;
  _CLoginMgr::Instance()->GetCurrentData(&from);
  _CDataMgr::Instance()->ChangeDB(from, -1);
  _CLoginMgr::Instance()->SetCurrentData(-1);
  ClGyomuMgr::Instance()->SetCompany(-1, nullptr);
  if (number <= 0) return 0;
  if (long r = _CDataMgr::Instance()->ChangeDB(-1, number)) return r;
  _CLoginMgr::Instance()->SetCurrentData(number);
  // A company whose master row is not written yet has no name: an answer,
  // so the read's detail must not show under the next unrelated error box.
  StCOMPINFO comp{};
  if (ClTblAcr::Instance()->GetCompInfo(&comp) != 0) ClMsgMgr::Instance()->SetDtlMsg("");
  ClGyomuMgr::Instance()->SetCompany(number, comp.CompanyName);
  return ClGyomuMgr::Instance()->Refresh();
}

long ClInitiator::GetCompanyCount() const {
  if (!m_mng) return -10007;
  long n = 0;
  if (long r = m_mng->Count(&n)) return r;
  return n;
}

void ClInitiator::Disconnect() {
  ClTblAcr::Instance()->Terminate();
  _CDataMgr::Instance()->SetSysSrvDBObject(nullptr, nullptr);
  _CDataMgr::Instance()->SetSysMngDBObject(nullptr, nullptr);
  _CDataMgr::Instance()->SetSysDBObject(nullptr);
  _CDataMgr::Instance()->AttachObjects(nullptr, nullptr, nullptr);
  if (m_srv) m_srv->Close(0);
  if (m_mng) m_mng->Close(0);
  if (m_sys) m_sys->Close();
  delete m_user;
  delete m_srv;
  delete m_mng;
  delete m_sys;
  m_user = nullptr;
  m_srv = nullptr;
  m_mng = nullptr;
  m_sys = nullptr;
}

long ClInitiator::Execute2(int) {
  ClLookMgr* look = ClLookMgr::Instance();
  return look->GetSystemFont() && look->GetDialogCFont() ? 0 : -10000;
}

long ClTerminator::Execute() {
  if (ClInitiator::pInstance) ClInitiator::pInstance->Disconnect();
  ClLookMgr::Release();
  ClKankyoMgr::Release();
  ClMenuMgr::Release();
  ClGyomuMgr::Release();
  ClSaveMgr::Release();
  ClFileMgr::Release();
  ClEnvMgr::Release();
  _CLoginMgr::Release();
  return 0;
}
