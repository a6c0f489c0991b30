// The import run of the confirmation dialog: every pair's work records into
// the time cards, the missing days of the touched months, the month totals,
// the remembered pairs and the month advance, all in one transaction of
// the company database, and the result file "TCard_OK.txt".
#include <cstring>
#include <string>

#include "ClD060Proc.h"
#include "ClD060ProcSub.h"
#include "ClD060_2_Dlg.h"
#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClScaleDlg.h"
#include "ClTextView.h"
#include "D060Files.h"
#include "common/WorkTime.h"
#include "win/files.h"
#include "win/process.h"
#include "wlib/convymd.h"

namespace {

const char kOk[] = "正常に取り込みました。";
const char kNoGoto[] = "出社時刻が未設定です。";
const char kNoLeave[] = "退社時刻が未設定です。";
const char kUnmatched[] = "社員と照合されていないため取り込みませんでした。";
const char* const kDiffers[3] = {
    nullptr, "勤務予定管理とタイムカード入力で基準の設定が異なっています。必要に応じてタイムカード入力で基準取込を行ってください。",
    "カレンダー設定とタイムカード入力で基準の設定が異なっています。必要に応じてタイムカード入力で基準取込を行ってください。"};
// Days the day write leaves alone, by its result.
const char* const kSkipped[5] = {nullptr, "就業基準が未設定のため取り込みませんでした。",
                                 "休暇・欠勤の日のため取り込みませんでした。",
                                 "打刻時刻から時間を算出できませんでした。",
                                 "上書きしない設定のため、登録済みの日は取り込みませんでした。"};

// The run's transaction: rolled back unless committed, also when an inner
// write already undid it.
class RunTransaction {
 public:
  long Begin() {
    long r = ClDataAcr::BeginTrans(16);
    m_open = r == 0;
    return r;
  }
  long Commit() {
    long r = ClDataAcr::CommitTrans(16);
    if (r == 0) m_open = false;
    return r;
  }
  ~RunTransaction() {
    if (!m_open) return;
    ClDataAcr acr;
    long depth = 0;
    // A rollback undoes every level at once, as the engine's nesting does.
    if (acr.GetTransCount(1, &depth) == 0 && depth > 0) ClDataAcr::RollbackTrans(16);
  }

 private:
  bool m_open = false;
};

}  // namespace

void ClD060_2_Dlg::WriteStampLines(const StD060SHOUGOUINFO& pair, const StD060TIMEDATA& rec, const char* text) {
  if (m_format <= 3) {
    for (long n : {rec.GotoLineNo, rec.LeaveLineNo, rec.OutLineNo, rec.ReturnLineNo})
      if (n) m_result->Write(d060::Line(n, pair.Code, pair.ShainID, text));
  } else {
    m_result->Write(d060::Line(rec.LineNo, pair.Code, pair.ShainID, text));
  }
}

long ClD060_2_Dlg::WriteUnmatched(d060::File& work) {
  if (!m_codes || m_codes->empty()) return 0;
  const long n = d060::RecordCount(work);
  StD060TIMEDATA rec;
  for (long i = 0; i < n; ++i) {
    if (!d060::ReadRecord(work, i, &rec)) return -31409;
    for (const StD060NOTSHOUGOUINFO& c : *m_codes) {
      if (std::strncmp(rec.Code, c.Code, sizeof c.Code) != 0) continue;
      StD060SHOUGOUINFO none{};
      std::memcpy(none.Code, rec.Code, sizeof none.Code);
      WriteStampLines(none, rec, kUnmatched);
      break;
    }
  }
  return 0;
}

void ClD060_2_Dlg::WriteResultLines(const StD060SHOUGOUINFO& pair, const StD060TIMEDATA& rec, long differs) {
  auto line = [&](long n, const char* text) { m_result->Write(d060::Line(n, pair.Code, pair.ShainID, text)); };
  bool remark = false;
  if (m_format >= 4) {
    if (!rec.GotoTime[0]) line(rec.LineNo, kNoGoto), remark = true;
    if (!rec.LeaveTime[0]) line(rec.LineNo, kNoLeave), remark = true;
    if (differs == 1 || differs == 2) line(rec.LineNo, kDiffers[differs]), remark = true;
    if (!remark) line(rec.LineNo, kOk);
    return;
  }
  if (!rec.GotoTime[0]) line(rec.LeaveLineNo, kNoGoto), remark = true;
  if (!rec.LeaveTime[0]) line(rec.GotoLineNo, kNoLeave), remark = true;
  if (differs == 1 || differs == 2) {
    const long n = rec.GotoTime[0] ? rec.GotoLineNo : rec.LeaveTime[0] ? rec.LeaveLineNo : 0;
    if (n) line(n, kDiffers[differs]);
    remark = true;
  }
  if (!remark) line(rec.GotoLineNo, kOk), line(rec.LeaveLineNo, kOk);
  if (rec.OutLineNo == 0 && rec.ReturnLineNo != 0) line(rec.ReturnLineNo, "外出時刻が未設定です。");
  else if (rec.OutLineNo != 0 && rec.ReturnLineNo == 0) line(rec.OutLineNo, "戻り時刻が未設定です。");
  else if (rec.OutLineNo != 0 && rec.ReturnLineNo != 0) line(rec.OutLineNo, kOk), line(rec.ReturnLineNo, kOk);
}

long ClD060_2_Dlg::WriteRecord(const StD060SHOUGOUINFO& pair, const StD060TIMEDATA& rec, long dateKind) {
  long differs = 0;
  long r = m_proc->WriteDayRecord(pair.ShainID, pair.WorkGroupID, &rec, dateKind, m_format, m_overwrite, m_recalc,
                                  &differs);
  if (r < 0) return r;
  // A day the write left alone says why, rather than passing for imported.
  if (r > 0 && r <= 4) WriteStampLines(pair, rec, kSkipped[r]);
  else WriteResultLines(pair, rec, differs);
  if ((r = m_proc->GetTimeSimebi(pair.WorkGroupID, &m_closeDay)) < 0) return r;
  const long day = d060::YmdOf(rec.Date);
  if (!day) return -10007;
  if (!m_firstDay || day < m_firstDay) m_firstDay = day;
  if (!m_lastDay || day >= m_lastDay) m_lastDay = day;
  long ym = 0;
  if ((r = m_proc->GetKinYM(m_closeDay, &ym, rec.Date)) < 0) return r;
  for (const auto& m : m_months)
    if (m.shain == pair.ShainID && m.ym == ym) return 0;
  m_months.push_back({pair.ShainID, ym});
  return 0;
}

long ClD060_2_Dlg::SaveCmprt(const StD060SHOUGOUINFO& pair, long kind) {
  std::string p1, p2;
  const std::string code = pair.Code;
  if (m_format <= 3) d060::SplitAmano(code, &p1, &p2);
  else if (m_format <= 6) d060::SplitMax(code, &p1, &p2);
  return m_proc->InsertCmprt(kind, pair.ShainID, code.c_str(), p1.c_str(), p2.c_str());
}

long ClD060_2_Dlg::RunPairs(d060::File& work, long kind, ClScaleDlg* scale) {
  const long n = d060::RecordCount(work);
  CConvYmd conv;
  LONG from = 0, to = 0;
  if (m_rangeMode == 1) conv.ConvSeireki(&from, m_from.c_str()), conv.ConvSeireki(&to, m_to.c_str());
  const long long total = static_cast<long long>(m_pairs->size()) * n;
  long long done = 0;
  long shown = 0;
  for (const auto& pair : *m_pairs) {
    StD060TIMEDATA rec;
    for (long i = 0; i < n; ++i, ++done) {
      // Each step of the bar pumps the dialog's messages: only when it moves.
      if (const long at = static_cast<long>(done * 100 / total); at != shown) scale->DispScale(shown = at);
      if (!d060::ReadRecord(work, i, &rec)) return -31409;
      if (std::strcmp(rec.Code, pair.Code) != 0) continue;
      long dateKind = 0;
      if (long r = m_proc->GetDateKind(pair.WorkGroupID, &dateKind, rec.Date)) return r;
      if (dateKind == 2) m_nextPeriod = true;
      if (dateKind == 3) {
        WriteStampLines(pair, rec, "２ヶ月以上未来の打刻データは取り込みません。");
        continue;
      }
      const long day = d060::YmdOf(rec.Date);
      if (m_rangeMode == 1 && (day < from || day > to)) {
        WriteStampLines(pair, rec, "打刻日が指定した取り込み範囲外です。");
        continue;
      }
      if (long r = WriteRecord(pair, rec, dateKind)) return r;
    }
    for (const auto& m : m_months) {
      for (long ym : {worktime::PrevMonth(m.ym), m.ym}) {
        const int days = worktime::MonthDays(ym);
        for (int d = 1; d <= days; ++d)
          if (long r = m_proc->MakeBlankDay(m.shain, pair.WorkGroupID, ym * 100 + d)) return r;
      }
    }
    if (long r = m_proc->CalcMonthTotal(pair.ShainID, pair.WorkGroupID, m_closeDay, m_months, m_recalc, m_overwrite))
      return r;
    m_months.clear();
    if (long r = SaveCmprt(pair, kind)) return r;
    if (m_nextPeriod && !m_advanced) {
      long cur = 0, tc = 0;
      if (long r = ClGyomuMgr::Instance()->GetTCYM(&cur, &tc)) return r;
      if (long r = m_proc->UpdateTCYM(tc, worktime::NextMonth(tc))) return r;
      m_advanced = true;
    }
  }
  return 0;
}

long ClD060_2_Dlg::ImportTimeCard() {
  // A run starts from nothing: a failed run must not advance the month of
  // the next one.
  m_firstDay = m_lastDay = 0;
  m_nextPeriod = m_advanced = false;
  m_closeDay = 0;
  m_months.clear();
  const long kind = d060::RecorderKind(static_cast<int>(m_format));
  ClScaleDlg scale(32773, nullptr);
  scale.StartScale(GetSafeHwnd() ? this : nullptr, "タイムカードデータ取り込み中 ...", "しばらくお待ちください", 1,
                   "中断");
  scale.DispScale(0);
  CString folder;
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kCommonData, folder);
  const std::string resultPath = std::string(folder.GetString()) + "TCard_OK.txt";
  d060::File result;
  d060::File work;
  long r = 0;
  {
    RunTransaction txn;
    if ((r = txn.Begin())) return scale.EndScale(), r;
    if ((r = m_proc->DeleteCmprt(kind))) return scale.EndScale(), r;
    if (!result.Open(resultPath.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite))
      return scale.EndScale(), -10015;
    m_result = &result;
    result.Write(d060::Header("結果", m_formatText.c_str(), m_source.c_str()));
    if (m_work.empty() || ClFileMgr::CheckFileExist(m_work.c_str()) != 1 || !work.Open(m_work.c_str(), CFile::modeRead | CFile::shareDenyWrite))
      r = -31409;
    else
      r = RunPairs(work, kind, &scale);
    if (r == 0) r = WriteUnmatched(work);
    if (r == 0) r = txn.Commit();
    if (r != 0) {
      // Nothing of the run stays; the file says so.
      result.Write("取り込みを中止しました。\r\n");
      m_firstDay = m_lastDay = 0;
    }
  }
  scale.DispScale(100);
  scale.EndScale();
  if (r == 0) result.Write(d060::kEnd);
  work.Close();
  result.Close();
  m_result = nullptr;
  if (r != 0) return r;
  return ClTextView::Open(this, resultPath.c_str()) ? 0 : -31405;
}
