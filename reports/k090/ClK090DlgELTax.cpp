// The eLTAX run of dialog 9016 (個人住民税の申告): the ticked companies
// that are ready, the personal-number question, the output folder (9194),
// the salary-payment report writer, the remarks warning with its log, and
// the completion (9213).
#include <cstdio>
#include <ctime>
#include <string>

#include "ClFileMgr.h"
#include "ClK090Dlg.h"
#include "ClK090Proc.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "k090/ClK090End.h"
#include "k090/ClK090Kakunin.h"
#include "wlib/intermtrx.h"
#include "win/files.h"
#include "win/process.h"

namespace {

constexpr const char* kK090DeProcedureKey = "K0900002";

// The remarks the writer collected, in a log of their own beside the run
// logs; its path, or empty when it cannot be written.
std::string K090DeRemarksLog(const std::string& remarks) {
  CString docs;
  if (ClFileMgr::Instance()->GetMyDocKvrPath(docs) < 0) return "";
  std::string folder = static_cast<const char*>(docs);
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  folder += "Log\\";
  if (ClFileMgr::CheckFolderExist(folder.c_str()) < 0) ClFileMgr::CreateFolder(folder.c_str(), 0);
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char name[64];
  std::snprintf(name, sizeof name, "eLTAXTekiyouranLog(%04d%02d%02d-%02d%02d%02d).txt", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  const std::string path = folder + name;
  FILE* out = wp::fopen_win(path.c_str(), "wb");
  if (!out) return "";
  std::fprintf(out,
               "出力結果ファイル：%s\n\n退職所得を有する配偶者・扶養親族のいる社員の一覧は以下の通りです。\n"
               "電子申告の記載要領の詳細はeLTAXホームページにてご確認ください。\n\n\n",
               path.c_str());
  std::fputs(remarks.c_str(), out);
  std::fclose(out);
  return path;
}

}  // namespace

void ClK090Dlg::RunELTax() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  long count = 0;
  bool needsPassword = false;
  for (long i = 0; i < m_proc->GetRowCount(); ++i) {
    StK090ROWDISPDATA& r = *m_proc->GetRowDispData(i);
    if (r.EltaxOutput != 1) continue;
    if (!ClK090Proc::ReadyForELTax(r)) {
      r.EltaxOutput = 0;
      continue;
    }
    ++count;
    if (r.MyNumAuth == 1) needsPassword = true;
  }
  if (count == 0) {
    msg->DispErrMsg(this, -25704, 0, "");
    if (m_grid) m_grid->SetFocus();
    return;
  }
  if (needsPassword && msg->DispNmlMsg(this, 25600, "") == IDNO) return;
  CString folder;
  {
    ClK090Kakunin confirm(2, this);
    if (confirm.DoModal() != IDOK) return;
    folder = confirm.Folder();
  }
  const int32_t saved = 2;
  ClSaveMgr::Instance()->SetSaveData(2, kK090DeProcedureKey, &saved, sizeof saved);
  const long r = m_proc->OutputELTaxFile(2, folder, static_cast<int>(count));
  if (r < 0) {
    msg->DispErrMsg(this, r, 0, "");
    if (m_grid) m_grid->SetFocus();
  } else {
    if (!m_proc->GetResultText().empty()) {
      msg->DispErrMsg(this, -25768, 0, "");
      const std::string log = K090DeRemarksLog(m_proc->GetResultText());
      if (!log.empty()) ShellExecute(nullptr, "open", log.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    ClK090End end(this);
    end.SetLogPath(m_proc->GetRunLogPath().c_str());
    end.SetEltax(1);
    end.DoModal();
  }
  LayOut();
}
