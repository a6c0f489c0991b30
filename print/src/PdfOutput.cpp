// PDF output of a prepared report: the pages through the report-form
// engine into a private temporary file, then the PDF tool (Pagesmith, in
// process): the whole file protected into place, bookmarks, properties,
// one file per split entry; the storage copy, the log and what follows.
// Nothing unprotected reaches the output folder, and the temporary files
// go on every way out.
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "CChildWinInfo.h"
#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClVARNELMgr.h"
#include "FormEng.h"
#include "Pagesmith.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "print/FormPage.h"
#include "print/PrnMgr.h"
#include "wlib/check.h"
#include "wlib/conv.h"
#include "win/afxwnd.h"
#include "win/paths.h"
#include "win/process.h"
#include "win/shell.h"

namespace prn {

namespace {

constexpr long kAborted = 34001;

bool RemoveFile(const std::string& winPath) {
  if (winPath.empty()) return true;
  const std::string host = winPath[0] == '/' ? winPath : wp::ToHostPath(winPath);
  std::error_code ec;
  return host.empty() || std::filesystem::remove(host, ec) || !ec;
}

bool FileExists(const std::string& winPath) {
  const std::string host = wp::ToHostPath(winPath);
  std::error_code ec;
  return !host.empty() && std::filesystem::exists(host, ec);
}

std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[80];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

}  // namespace

struct PdfJob {
  ClPrnMgr& m;
  StPDFOUTINFO& s;
  CWnd* owner;
  long first = 1, last = 0;
  std::string raw;  // the engine's output, private

  explicit PdfJob(ClPrnMgr& mgr) : m(mgr), s(mgr.m_stPdf), owner(mgr.m_pOwner) {}

  std::string Password() const { return s.nPassword ? s.strPassword.GetString() : ""; }
  void Show(long id) { ClMsgMgr::Instance()->DispErrMsg(owner, id, 0, nullptr); }
  void Detail(const pagesmith::Result& r) { ClMsgMgr::Instance()->SetDtlMsg(r.detail.c_str()); }

  // Every way out of the job: the engine's file goes, the job is released.
  long End(long result) {
    RemoveFile(raw);
    raw.clear();
    m.ReleaseEngine();
    m.ClearJob();
    return result;
  }

  long Run(long commandId) {
    // A protected file asked for without its password is refused, never
    // written open.
    if (s.nPassword && s.strPassword.IsEmpty()) {
      ClMsgMgr::Instance()->SetDtlMsg("文書を開くときのパスワードがありません。");
      return End(-33019);
    }
    const StPRNDLGIMAGE& pd = m.m_stShoshiki.pd;
    const long highest = pd.MaxPage() ? pd.MaxPage() : m.m_lMaxPage;
    if (pd.Flags() & kPdPageNums) {
      first = pd.FromPage();
      last = pd.ToPage();
    } else {
      first = 1;
      last = highest;
    }
    if (long r = WritePages(commandId, highest)) return r;

    // Only the protected file reaches its place.
    const std::string whole = s.szPath;
    const pagesmith::Result protect = pagesmith::Protect(Password(), raw, whole);
    if (!protect) {
      Detail(protect);
      RemoveFile(whole);
      return End(-33019);
    }
    RemoveFile(raw);
    raw.clear();

    if (!s.nTempWhole) {
      if (s.nBookmark)
        if (long r = WholeBookmarks(highest)) Show(r);
      if (long r = Properties(false)) Show(r);
    }
    if (s.nSplit) {
      const long r = Split();
      if (r == kAborted) {
        ClMsgMgr::Instance()->DispNmlMsg(owner, kAborted, nullptr);
        AfterOutput(0);
        return End(kAborted);
      }
      if (r != 0) {
        if (s.nTempWhole) RemoveFile(whole);
        return End(r);
      }
      if (s.nBookmark)
        if (long b = SplitBookmarks()) Show(b);
      if (long p = Properties(true)) Show(p);
      if (s.nTempWhole) RemoveFile(whole);
    }
    // A storage copy that was not made is reported with the manager's
    // reason and where the file is; only a full success is "完了".
    if (s.nCloud == 1 && !Upload()) ClMsgMgr::Instance()->DispErrMsg(owner, -33020, 0, nullptr, s.szPath);
    else ClMsgMgr::Instance()->DispNmlMsg(owner, 34000, nullptr);
    const short action = s.nAction;
    m.ClearJob();
    m.LogOutput(10403, last - first + 1, s.szPath);
    AfterOutput(action);
    return 0;
  }

  // The pages into the engine's PDF; 0, or the job's end.
  long WritePages(long commandId, long highest) {
    (void)highest;
    ClScaleDlg progress(commandId, owner);
    progress.StartScale(owner, "PDF出力", "PDF出力準備中...", 1, "中断");
    auto fail = [&](long code) {
      progress.EndScale();
      return End(code);
    };
    if (!m.m_pEngine) {
      const HRESULT hr = CoCreateInstance(formeng::CLSID_FormEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                          reinterpret_cast<void**>(&m.m_pEngine));
      if (FAILED(hr) || !m.m_pEngine) {
        m.m_pEngine = nullptr;
        ClMsgMgr::Instance()->SetDtlMsg(hr);
        return fail(-33007);
      }
    }
    CString tmp;
    if (!ClFileMgr::CreateTmpFile(tmp)) return fail(-33011);
    raw = tmp.GetString();
    try {
      wpcom::Invoke(m.m_pEngine, formeng::kResetDocument, DISPATCH_METHOD, nullptr, {});
      wpcom::Invoke(m.m_pEngine, formeng::kBeginPdf, DISPATCH_METHOD, nullptr,
                    {wpcom::VarI4(1), wpcom::VarBstr(raw.c_str())});
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      return fail(-33007);
    }
    m.m_nPdfOutput = 1;
    const StSHOSHIKIINFO& b = m.m_stShoshiki;
    for (long i = first; i <= last; ++i) {
      char text[64];
      std::snprintf(text, sizeof text, "%ld ページ目を出力中...", i);
      progress.DispScaleMsg(text);
      m.m_lCurPage = i;
      if (HWND h = owner ? owner->GetSafeHwnd() : nullptr)
        ::SendMessage(h, WM_PRNMGR_FORMDATA, static_cast<WPARAM>(i), static_cast<LPARAM>(m.m_nChohyoIndex));
      if (m.m_lErrCode != 0) {
        m.m_lErrCode = 0;
        return fail(-33007);
      }
      try {
        prn::OutputFormPage(m.m_pEngine, m.m_pForm, b);
      } catch (const _com_error& e) {
        ClMsgMgr::Instance()->SetDtlMsg(e);
        return fail(-33007);
      }
      progress.DispScale(last > 0 ? i * 100 / last : 100);
      if (progress.CheckAbort()) {
        progress.EndScale();
        ClMsgMgr::Instance()->DispNmlMsg(owner, kAborted, nullptr);
        return End(kAborted);
      }
      try {
        wpcom::Invoke(m.m_pForm, formeng::kClearPage, DISPATCH_METHOD, nullptr, {});
      } catch (const _com_error& e) {
        ClMsgMgr::Instance()->SetDtlMsg(e);
        return fail(-33007);
      }
    }
    progress.EndScale();
    try {
      wpcom::Invoke(m.m_pEngine, formeng::kEndPdf, DISPATCH_METHOD, nullptr, {});
    } catch (const _com_error& e) {
      ClMsgMgr::Instance()->SetDtlMsg(e);
      return End(-33007);
    }
    m.ReleaseEngine();
    return 0;
  }

  // Bookmarks of the whole file: all of them for the whole report, else
  // those in the range, renumbered and moved to the range's pages.
  long WholeBookmarks(long highest) {
    std::vector<pagesmith::Bookmark> marks;
    const bool all = first == 1 && last == highest;
    int32_t n = 0;
    for (const auto& b : m.m_PDFBList) {
      if (all) marks.push_back({b.nNumber, b.nValue3, b.nValue4, b.szTitle, b.nPage});
      else if (b.nPage >= first && b.nPage <= last)
        marks.push_back({++n, b.nValue3, b.nValue4, b.szTitle, static_cast<int32_t>(b.nPage - first + 1)});
    }
    if (marks.empty()) return 0;
    const pagesmith::Result r = pagesmith::AddBookmarks(s.szPath, Password(), marks);
    if (!r) {
      Detail(r);
      return -33013;
    }
    return 0;
  }

  long SplitBookmarks() {
    for (const auto& b : m.m_PDFBList) {
      if (!b.nSelect) continue;
      const pagesmith::Result r = pagesmith::AddBookmark(b.szFile, Password(), {1, 0, 0, b.szTitle, 1});
      if (!r) {
        Detail(r);
        return -33013;
      }
    }
    return 0;
  }

  long Properties(bool split) {
    char system[64] = {};
    ClEnvMgr::Instance()->GetSystemName(system);
    pagesmith::Properties p;
    p.password = Password();
    p.title = m.m_stChohyo.strName.GetString();
    p.author = s.strCompany.GetString();
    p.created = p.modified = Now();
    p.creator = p.producer = system;
    p.bookmarks = s.nBookmark != 0;
    std::vector<pagesmith::Properties> files;
    if (!split) {
      p.path = s.szPath;
      files.push_back(p);
    } else {
      for (const auto& e : m.m_PDFSList)
        if (e.nSelect) {
          p.path = e.szPath;
          files.push_back(p);
        }
    }
    const pagesmith::Result r = pagesmith::SetProperties(files);
    if (!r) {
      Detail(r);
      return -33015;
    }
    return 0;
  }

  void RemoveSplitFiles(const std::string& copy) {
    for (const auto& e : m.m_PDFSList)
      if (e.nSelect) RemoveFile(e.szPath);
    RemoveFile(copy);
  }

  // One file per selected split entry, from a copy of the whole file.
  long Split() {
    CString tmp;
    if (!ClFileMgr::CreateTmpFile(tmp)) {
      m.ClearPDFSList();
      return -33011;
    }
    const std::string copy = tmp.GetString();
    {
      std::error_code ec;
      std::filesystem::copy_file(wp::ToHostPath(s.szPath), wp::ToHostPath(copy),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) {
        RemoveFile(copy);
        m.ClearPDFSList();
        return -33011;
      }
    }
    ClScaleDlg progress(32772, owner);
    progress.StartScale(owner, "PDF分割", "ファイルを分割中...", 1, "中断");
    for (const auto& e : m.m_PDFSList) {
      if (!e.nSelect) continue;
      progress.DispScaleMsg("ファイルを分割中...");
      if (FileExists(e.szPath) && !RemoveFile(e.szPath)) {
        progress.EndScale();
        RemoveSplitFiles(copy);
        return -33003;
      }
      const pagesmith::Result r = pagesmith::Extract(copy, Password(), e.nFirstPage, e.nLastPage, e.szPath);
      if (!r) {
        Detail(r);
        progress.EndScale();
        RemoveSplitFiles(copy);
        return -33014;
      }
      if (progress.CheckAbort()) {
        progress.EndScale();
        RemoveSplitFiles(copy);
        return kAborted;
      }
    }
    progress.EndScale();
    RemoveFile(copy);
    return 0;
  }

  // The storage copy; 1 when every file was sent.
  long Upload() {
    ClVARNELMgr* v = ClVARNELMgr::Inst();
    if (!v->Init(owner) || !v->Authenticate(1)) return 0;
    long selected = 0;
    for (const auto& e : m.m_PDFSList)
      if (e.nSelect) ++selected;
    const bool split = s.nSplit && selected > 0;
    const long step = split ? 50 / selected : 0;
    if (split) v->SetProgress(1, 0, 50);
    else v->SetProgress(0, 0, 100);
    auto send = [&](const char* path) {
      if (!v->SendTFile(path, 1)) return false;
      LogSent(path);
      return true;
    };
    if (!send(s.szPath)) return 0;
    if (!split) return 1;
    long done = 50, j = 0;
    for (const auto& e : m.m_PDFSList) {
      if (!e.nSelect) continue;
      ++j;
      v->SetProgress(1, done, j == selected ? 100 : done + step);
      if (!send(e.szPath)) return 0;
      done += step;
    }
    v->EndProgress();
    return 1;
  }

  void LogSent(const char* path) {
    long code = CChildWinInfo().GetChildWindowID(owner);
    if (code == -1) code = m.m_lCallID;
    if (code == -1) return;
    ClLogMgr::Instance()->SetArray(path);
    ClLogMgr::Instance()->InsertLogData(code, 10404, 5, 0, 0);
  }

  void AfterOutput(short action) {
    const std::string path = s.szPath;
    switch (action) {
      case 1: {
        const auto r = reinterpret_cast<intptr_t>(ShellExecute(owner ? owner->GetSafeHwnd() : nullptr, "open",
                                                               path.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED));
        if (r <= 32) ClMsgMgr::Instance()->DispErrMsg(owner, -33017, 0, nullptr, path.c_str());
        break;
      }
      case 2: {
        const std::string host = wp::ToHostPath(path);
        if (host.empty() || !wp::StartProgram({"xdg-email", "--attach", host}))
          ClMsgMgr::Instance()->DispErrMsg(owner, -33016, 0, nullptr, path.c_str());
        break;
      }
      case 3: {
        const std::string folder = path.substr(0, path.rfind('\\') + 1);
        const auto r = reinterpret_cast<intptr_t>(ShellExecute(owner ? owner->GetSafeHwnd() : nullptr, "open",
                                                               folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (r <= 32) ClMsgMgr::Instance()->DispErrMsg(owner, -33017, 0, nullptr, folder.c_str());
        break;
      }
      case 4: break;
      default: {
        int exists = 0;
        if (!path.empty() && CCheck().CheckFileName(path.c_str(), &exists, nullptr, nullptr) == 0) RemoveFile(path);
      }
    }
    CString docs;
    ClFileMgr::Instance()->GetSpecialFolder(5, docs);
    std::snprintf(s.szPath, sizeof s.szPath, "%s", docs.GetString());
    SetCurrentDirectory(docs);
  }
};

}  // namespace prn

long ClPrnMgr::StartPDF(long commandId) { return prn::PdfJob(*this).Run(commandId); }
