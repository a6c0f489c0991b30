// The submission of a portal application. One rule for an inquiry that
// gives no reference number: errors from a successful inquiry abandon the
// saved rows and the file has failed; a failed inquiry or waits that ran
// out keep the provisional rows, which the main dialog's refresh promotes.
#include "ClK100Submit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "ClCSBridgeMgr.h"
#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClK100Dialogs.h"
#include "ClK100Proc.h"
#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClScaleDlg.h"
#include "TblRecords.h"
#include "TevarinZip.h"
#include "com/comdef.h"
#include "win/afxwnd.h"
#include "win/clock.h"
#include "win/paths.h"
#include "win/profile.h"
#include "win/wnd.h"

namespace {

constexpr long kK100SNoNetwork = -25762;
constexpr long kK100SAuthFailed = -25725;
constexpr long kK100SNoFile = -10026;
constexpr long kK100SZipFailed = -25761;
constexpr long kK100SZipError = -25760;
constexpr long kK100SRefused = -25744;
constexpr long kK100SSomeFailed = -25765;
constexpr const char* kK100SDependants = "被扶養者（異動）届";
constexpr const char* kK100SPrefixes[] = {"shutoku_attach_00", "soshitsu_attach_00", "santei_attach_00",
                                          "geppen_attach_00",  "shouyo_attach_00",   "ido_attach_00",
                                          "3gou_attach_00"};

const char* K100STarget(long kind) { return kind == 0 ? "年金事務所(協会けんぽ)" : "健康保険組合(組合管掌)"; }

// One line per error of a two-text list.
template <class E>
std::string K100SErrorLines(const E* list, long count) {
  std::string s;
  for (long i = 0; list && i < count; ++i) s += std::string("　") + list[i].Code + "：" + list[i].Message + " \r\n";
  return s;
}

std::string K100SFolderOf(const std::string& path) { return path.substr(0, path.rfind('\\') + 1); }
std::string K100SNameOf(const std::string& path) { return path.substr(path.rfind('\\') + 1); }
std::string K100SExtOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot);
}

void K100SDefaultWait(unsigned ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (GetTickCount64() < end) {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
    Sleep(20);
  }
}

// The run's private folder: made owner-only, removed with all it holds.
struct K100SRunFolder {
  std::string host;
  ~K100SRunFolder() {
    std::error_code ec;
    if (!host.empty()) std::filesystem::remove_all(host, ec);
  }
};

}  // namespace

std::string ClK100Submit::OfficeText(long targetKind, const char* prefecture, const char* name) {
  const std::string office = name ? name : "";
  if (targetKind == 1 || !prefecture || !prefecture[0]) return office;
  return std::string(prefecture) + "、" + office;
}

ClK100Submit::ChooseAuth ClK100Submit::AuthDialog(CWnd* owner) {
  return [owner](long* type, std::string* corporate) {
    ClK100AuthMthdD d(owner);
    const INT_PTR r = d.DoModal();
    if (r != IDOK) return static_cast<int>(r);
    *type = d.GetAuthType();
    *corporate = d.GetCorporateNumber().GetString();
    return IDOK;
  };
}

void ClK100Submit::DefaultWait(unsigned ms) { K100SDefaultWait(ms); }

ClK100Submit::ClK100Submit(CWnd* owner, ClK100Proc* proc) : m_owner(owner), m_proc(proc), m_wait(K100SDefaultWait) {
  if (FAILED(CoCreateInstance(CLSID_TevarinZip, nullptr, CLSCTX_INPROC_SERVER, IID_ITevarinZip,
                              reinterpret_cast<void**>(&m_zip))))
    m_zip = nullptr;
}

ClK100Submit::~ClK100Submit() {
  if (m_zip) m_zip->Release();
}

long ClK100Submit::ShowError(long id) { return ClMsgMgr::Instance()->DispErrMsg(m_owner, id, 0, ""); }

std::string ClK100Submit::AttorneyLine() const {
  const StK100SHINSEIINFO& r = *m_job->rec;
  return r.attorneyFlag == 1 ? std::string("社会保険労務士登録番号：") + r.attorneyNumber + "\r\n" : "";
}

std::string ClK100Submit::LogBase() const {
  std::string base = m_job->baseFolder;
  if (!base.empty() && base.back() == '\\') base.pop_back();
  return K100SFolderOf(base) + "Logs\\" + m_stamp + "\\";
}

int ClK100Submit::OnSubmit(const StK100SubmitJob& job, const CheckAndSave& check, const ChooseAuth& choose) {
  if (!job.rec || !job.rows || !m_proc) return kStay;
  m_job = &job;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!ClCSBridgeMgr::Instance()->IsNetworkAvailable()) {
    ShowError(kK100SNoNetwork);
    return kStay;
  }
  if (check && check() != 0) return kStay;
  const StK100SHINSEIINFO& rec = *job.rec;
  long permission = 0;
  int role = 0;
  if (ClNumMgr::Instance()->CheckMyNumUser(&role, nullptr) == 0 && role == 1)
    permission = ClNumMgr::Instance()->GetAuthFlg();

  std::vector<std::string> files;
  ClK100Proc::ListFolder(job.csvFolder.c_str(), &files);
  const bool each = rec.procedure == 5 && rec.targetKind != 0;
  const char* what = each ? kK100SDependants : ClK100Proc::GetProcedureName(rec.procedure);
  if (msg->DispNmlMsg(m_owner, each && files.size() > 1 ? 25621 : 25606, nullptr, K100STarget(rec.targetKind),
                      job.officeText.c_str(), what) != IDYES)
    return kStay;
  long type = -1;
  std::string corporate;
  if (!choose || choose(&type, &corporate) != IDOK) return kStay;

  // The run's folder: private, new, gone on every way out.
  CString temp;
  if (!ClFileMgr::GetTempPath(temp)) return kStay;
  K100SRunFolder run;
  std::string tempHost = wp::ToHostPath(temp.GetString());
  std::filesystem::create_directories(tempHost);
  std::string pattern = tempHost + "/wm-k100-XXXXXX";
  if (!mkdtemp(pattern.data())) return kStay;
  run.host = pattern;
  m_runWin = std::string(temp.GetString()) + K100SNameOf(wp::ToWinPath(pattern)) + "\\";
  m_work = m_runWin + "application_zip\\";
  m_attach = m_work + "Attachments\\";
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  m_stamp = stamp;

  char exe[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetExePath(exe);
  if (ClFileMgr::CreateFolder(m_work.c_str(), 1) != 1 ||
      !ClFileMgr::CopyFolderFile((std::string(exe) + "RTF\\").c_str(), m_work.c_str(), "*.xml", 0, 0)) {
    ShowError(kK100SNoFile);
    return kStay;
  }
  StK100TEISHUTSUSAKI dest = job.dest;
  if (long r = m_proc->PrepareForms(m_work.c_str(), job.rec, &dest); r < 0) {
    ShowError(r);
    return kStay;
  }
  ClMainapotaruMgr* api = ClMainapotaruMgr::Instance();
  if (!api->Init(m_owner)) return kStay;
  StPSAuthProviderInfo provider;
  if (!api->GetProvider(static_cast<AuthorizedType>(type), corporate.empty() ? 0 : 1, corporate.c_str(), &provider)) {
    msg->SetDtlMsg(K100SErrorLines(provider.Errors.get(), provider.ErrorCount).c_str());
    ShowError(kK100SAuthFailed);
    return kStay;
  }
  if (type != AUTH_GBIZID) {
    ShowError(kK100SAuthFailed);
    return kStay;
  }
  StPSGbizIdAuthUserInfo user;
  if (!api->GetGBizAuthUserInfo(&user)) {
    msg->SetDtlMsg(K100SErrorLines(user.Errors.get(), user.ErrorCount).c_str());
    ShowError(kK100SAuthFailed);
    return kStay;
  }
  if (ClFileMgr::CreateFolder(m_attach.c_str(), 1) != 1) {
    ShowError(kK100SNoFile);
    return kStay;
  }
  // The certificate first, then the attachments, numbered from 1.
  const char* prefix = rec.procedure >= 0 && rec.procedure < 7 ? kK100SPrefixes[rec.procedure] : "";
  int k = 1;
  auto copyAs = [&](const std::string& path) {
    const std::string name = K100SNameOf(path);
    const std::string to = prefix + std::to_string(k++) + K100SExtOf(name);
    if (ClFileMgr::CopyFolderDifNameFile(K100SFolderOf(path).c_str(), m_attach.c_str(), name.c_str(), to.c_str(), 0,
                                         1))
      return true;
    ShowError(kK100SNoFile);
    return false;
  };
  if (*rec.certificatePath && rec.attorneyFlag == 1) copyAs(rec.certificatePath);
  for (const StK100TENPUINFO& a : rec.attachments)
    if (!copyAs(a.path)) break;
  return each ? SubmitEach(permission, type) : SubmitOne(permission, type);
}

long ClK100Submit::Pack(bool empty, std::string* archive) {
  std::string folder = m_work;
  folder.pop_back();
  *archive = folder + ".zip";
  VARIANT_BOOL done = VARIANT_FALSE;
  HRESULT hr = E_FAIL;
  if (m_zip) {
    _bstr_t src(folder.c_str()), target("");
    hr = m_zip->Zip(src.GetBSTR(), target.GetBSTR(), &done);
  }
  if (empty) ClFileMgr::RemoveAllInFolder(m_work.c_str());
  if (FAILED(hr)) {
    const _com_error e(m_zip ? hr : REGDB_E_CLASSNOTREG);
    ClMsgMgr::Instance()->SetDtlMsg(m_zip ? e.Description() : "Tevarin.Zip.dll");
    return kK100SZipError;
  }
  return done == VARIANT_TRUE ? 0 : kK100SZipFailed;
}

void ClK100Submit::KeepArchiveCopy(const std::string& logFolder) {
  char exe[MAX_PATH] = {}, flag[8] = {};
  ClEnvMgr::Instance()->GetExePath(exe);
  GetPrivateProfileString("LOG", "CHECKZIPFILES", "0", flag, 5, (std::string(exe) + "DenshiShinseiInfo.ini").c_str());
  if (std::strcmp(flag, "1") != 0) return;
  if (ClFileMgr::CheckFolderExist(logFolder.c_str()) != 1) ClFileMgr::CreateFolder(logFolder.c_str(), 1);
  ClFileMgr::CopyFolderDifNameFile(m_runWin.c_str(), logFolder.c_str(), "application_zip.zip", "application_zip.zip", 0,
                                   1);
}

void ClK100Submit::SaveEnteredSerial(const char* serial) {
  StDLGIINFO cur{};
  long rows = 0;
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  if (g->GetDlgitInfo(6099, 6, &cur, &rows) >= 0) g->UpdateDlgit(6099, 6, rows >= 1 ? 1 : 0, serial, 1);
}

ClK100Submit::Inquiry ClK100Submit::Poll(const char* temp, StPSReferenceNumberInfo* ref) {
  ClMainapotaruMgr* api = ClMainapotaruMgr::Instance();
  *ref = StPSReferenceNumberInfo{};
  for (int waits = 0;; ++waits) {
    if (!api->GetReferenceNumber(temp, ref)) return kFailed;
    if (ref->Accepted == 1) return kAssigned;
    if (ref->ErrorCount > 0 || ref->FormErrorCount > 0 || ref->AttachFormErrorCount > 0) return kErrors;
    if (waits > 6) return kTimedOut;
    m_wait(5000);
  }
}

std::string ClK100Submit::ReferenceDetail(const StPSReferenceNumberInfo& ref) {
  std::string s;
  if (ref.ErrorCount > 0) s += "■一般エラー\r\n" + K100SErrorLines(ref.Errors.get(), ref.ErrorCount);
  auto forms = [&](const char* head, const StPSFormErrorInfo* list, long count, long kind) {
    if (count <= 0 || !list) return;
    s += head;
    for (long i = 0; i < count; ++i) {
      std::string label;
      m_proc->GetFormLabel(kind, list[i].Item, &label);
      s += std::string("　") + list[i].Code + "：" + list[i].Message + "(" + label + ") \r\n";
    }
  };
  forms("■統一入力フォームエラー\r\n", ref.FormErrors.get(), ref.FormErrorCount, 2);
  forms("■統一添付入力フォームエラー\r\n", ref.AttachFormErrors.get(), ref.AttachFormErrorCount, 1);
  return s;
}

int ClK100Submit::SubmitOne(long permission, long type) {
  const StK100SubmitJob& job = *m_job;
  StK100SHINSEIINFO& rec = *job.rec;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (!ClFileMgr::CopyFolderFile(job.csvFolder.c_str(), m_attach.c_str(), "*.csv", 0, 0)) {
    ShowError(kK100SNoFile);
    return kStay;
  }
  const std::string logFolder = LogBase() + (rec.targetKind == 0 ? "SHFD0006\\" : "KPFD0006\\");
  if (long r = m_proc->RewriteApplicationCsv(m_attach.c_str(), permission, rec.attorneyFlag, rec.targetKind, 0);
      r < 0) {
    ShowError(r);
    return kStay;
  }
  if (std::strcmp(rec.mediaSerial, rec.csvMediaSerial) != 0) SaveEnteredSerial(rec.mediaSerial);
  std::string archive;
  if (long r = Pack(true, &archive); r < 0) {
    ShowError(r);
    return kStay;
  }
  KeepArchiveCopy(logFolder);
  ClMainapotaruMgr* api = ClMainapotaruMgr::Instance();
  const auto auth = static_cast<AuthorizedType>(type);
  std::string tempNumber;
  bool sent;
  if (rec.mode == 1) {
    StPSCorrectAppSetInfo r;
    sent = api->CorrectApplicationSet(auth, archive.c_str(), "", &r);
    if (!sent) msg->SetDtlMsg(K100SErrorLines(r.Errors.get(), r.ErrorCount).c_str());
    tempNumber = r.TempoReferNum;
  } else {
    StPSSubmitApplicationSetInfo r;
    sent = api->SubmitApplicationSet(auth, archive.c_str(), "", "", &r);
    if (!sent) msg->SetDtlMsg(K100SErrorLines(r.Errors.get(), r.ErrorCount).c_str());
    tempNumber = r.TempoReferNum;
  }
  std::remove(wp::ToHostPath(archive).c_str());
  if (!sent) {
    ShowError(kK100SRefused);
    return kStay;
  }
  CWaitCursor waitCursor;
  if (long r = m_proc->SaveSubmittedApps(rec, *job.rows, job.dest.name, tempNumber.c_str()); r != 0) {
    ShowError(r);
    return kStay;
  }
  StPSReferenceNumberInfo ref;
  const Inquiry got = Poll(tempNumber.c_str(), &ref);
  const long persons = m_proc->CountNotifications(*job.rows, rec);
  const char* what = ClK100Proc::GetProcedureName(rec.procedure);
  if (got == kAssigned) {
    msg->DispNmlMsg(m_owner, 25607, nullptr, K100STarget(rec.targetKind), job.officeText.c_str(),
                    static_cast<int>(persons), AttorneyLine().c_str(), what, ref.ReferenceNum);
    if (long r = m_proc->SettleProvisionalApps(tempNumber.c_str(), 1, ref.ReferenceNum); r != 0) {
      ShowError(r);
      return kStay;
    }
    return IDCANCEL;
  }
  if (got == kErrors) {
    const std::string detail = ReferenceDetail(ref);
    if (long r = m_proc->SettleProvisionalApps(tempNumber.c_str(), 0, ""); r != 0) {
      ShowError(r);
      return kStay;
    }
    msg->SetDtlMsg(detail.c_str());
    ShowError(kK100SRefused);
    return kStay;
  }
  msg->DispNmlMsg(m_owner, 25619, nullptr, K100STarget(rec.targetKind), job.officeText.c_str(),
                  static_cast<int>(persons), AttorneyLine().c_str(), what);
  return kStay;
}

int ClK100Submit::SubmitEach(long permission, long type) {
  const StK100SubmitJob& job = *m_job;
  StK100SHINSEIINFO& rec = *job.rec;
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClMainapotaruMgr* api = ClMainapotaruMgr::Instance();
  std::vector<std::string> files;
  ClK100Proc::ListFolder(job.csvFolder.c_str(), &files);
  const long n = static_cast<long>(files.size());
  ClScaleDlg progress(32775, nullptr);
  progress.StartScale(m_owner, "電子申請", "", 0, "中断");
  std::vector<std::string> receipts(files.size());
  std::string failed;
  bool saveApplicant = true, accepted = false;
  long stop = n;  // the first file not handled
  for (long i = 0; i < n; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "電子申請 %ld/%ld を行います。", i + 1, n);
    progress.DispScaleMsg(line);
    progress.DispScale(i * 100 / n);
    const std::string file = job.csvFolder + files[i];
    long r = ClFileMgr::CopyFolderDifNameFile(job.csvFolder.c_str(), m_attach.c_str(), files[i].c_str(),
                                              "KPFD0006.csv", 0, 1)
                 ? 0
                 : kK100SNoFile;
    if (r == 0) r = m_proc->RewriteApplicationCsv(m_attach.c_str(), permission, rec.attorneyFlag, rec.targetKind, i);
    std::string archive;
    if (r == 0) r = Pack(false, &archive);
    std::remove(wp::ToHostPath(m_attach + "KPFD0006.csv").c_str());
    if (r < 0) {
      progress.EndScale();
      ShowError(r);
      stop = i;
      break;
    }
    const std::string base = files[i].substr(0, files[i].rfind('.'));
    KeepArchiveCopy(LogBase() + base + "\\");
    StPSSubmitApplicationSetInfo sent;
    const bool ok = api->SubmitApplicationSet(static_cast<AuthorizedType>(type), archive.c_str(), "", "", &sent);
    std::remove(wp::ToHostPath(archive).c_str());
    if (!ok) {
      ClK100Proc::DescribeDependantCsv(file.c_str(), &failed);
      continue;
    }
    accepted = true;
    std::vector<std::string> names;
    ClK100Proc::GetDependantNames(file.c_str(), &names);
    r = m_proc->SaveSubmittedFile(rec, *job.rows, job.dest.name, sent.TempoReferNum,
                                  names.size() > 0 ? names[0] : "", names.size() > 1 ? names[1] : "");
    if (r == 0 && saveApplicant) r = m_proc->SaveApplicantInputs(rec), saveApplicant = false;
    if (r != 0) {
      progress.EndScale();
      ShowError(r);
      stop = i;
      break;
    }
    StPSReferenceNumberInfo ref;
    Inquiry got;
    {
      CWaitCursor waitCursor;
      got = Poll(sent.TempoReferNum, &ref);
    }
    if (got == kAssigned) {
      receipts[i] = ref.ReferenceNum;
      if ((r = m_proc->SettleProvisionalApps(sent.TempoReferNum, 1, ref.ReferenceNum)) != 0) {
        progress.EndScale();
        ShowError(r);
        stop = i + 1;
        break;
      }
      continue;
    }
    if (got == kErrors) {
      const std::string detail = ReferenceDetail(ref);
      progress.EndScale();
      r = m_proc->SettleProvisionalApps(sent.TempoReferNum, 0, "");
      msg->SetDtlMsg(detail.c_str());
      ShowError(r != 0 ? r : kK100SRefused);
      stop = i;
      break;
    }
    // Sent, the number not come yet: the rows stay for the refresh.
    msg->DispNmlMsg(m_owner, 25619, nullptr, K100STarget(rec.targetKind), job.officeText.c_str(),
                    static_cast<int>(m_proc->CountNotifications(*job.rows, rec)), AttorneyLine().c_str(),
                    kK100SDependants);
  }
  ClFileMgr::RemoveAllInFolder(m_work.c_str());
  if (std::strcmp(rec.mediaSerial, rec.csvMediaSerial) != 0 && n > 0) {
    long last = std::atol(rec.mediaSerial) + n - 1;
    while (last > 999) last -= 999;
    char serial[24];
    std::snprintf(serial, sizeof serial, "%03d", static_cast<int>(last % 1000));
    std::memcpy(rec.mediaSerial, serial, sizeof rec.mediaSerial);
    SaveEnteredSerial(serial);
  }
  if (stop == n) {
    progress.DispScale(100);
    progress.EndScale();
  }
  for (long i = stop; i < n; ++i) ClK100Proc::DescribeDependantCsv((job.csvFolder + files[i]).c_str(), &failed);
  std::string numbers;
  for (const std::string& r : receipts)
    if (!r.empty()) numbers += r + "\r\n";
  if (!numbers.empty()) {
    // A notice carries no detail here, so the numbers follow the
    // application's name in the text itself.
    const std::string what = std::string(kK100SDependants) + "\r\n\r\n受付番号は以下の通りです。\r\n" +
                             numbers.substr(0, numbers.size() - 2);
    msg->DispNmlMsg(m_owner, 25620, nullptr, K100STarget(rec.targetKind), job.officeText.c_str(),
                    static_cast<int>(m_proc->CountNotifications(*job.rows, rec)), AttorneyLine().c_str(),
                    what.c_str());
  }
  if (!failed.empty()) {
    msg->SetDtlMsg(failed.c_str());
    ShowError(kK100SSomeFailed);
    return IDOK;
  }
  return accepted ? IDOK : kStay;
}
