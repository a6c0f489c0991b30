// The personal-number files (see VmdbMyNumList.h).
#include "VmdbMyNumList.h"

#include <cstdio>
#include <cstring>

#include "ClLogMgr.h"
#include "ClVARNELMgr.h"
#include "win/afxwnd.h"
#include "win/collections.h"
#include "win/mbcs.h"
#include "wlib/convymd.h"

// Turns dates into display text and keeps the marked list of personal-number files in step with
// the storage client's list. Read fetches the client's list into m_list, Copy rebuilds the rows in
// m_read from it, and Sort has the same array reordered and copies again. Delete works from the
// marked rows, reads the list again and judges success by what the new list still holds. Until a
// Read has succeeded m_list is null, so Sort and Copy leave no rows.
void VmdbPayMonthText(long yearMonth, long dateStyle, char* out, size_t size) {
  char ym[64] = {};
  CConvYmd().ConvYMFromSeirekiYM(yearMonth, dateStyle, 3, ym);
  std::snprintf(out, size, "%s", ym);
}

void VmdbCreatedText(long date, long time, long dateStyle, char* out, size_t size) {
  char text[64] = {};
  CConvYmd conv;
  if (dateStyle == 0) conv.ConvWareki(text, date, 3);
  else conv.ConvSeireki(text, date, 3);
  // The time is one number read as hhmmss: 93005 gives 93005 / 10000 = 9, 930 % 100 = 30 and 5,
  // shown as 09:30:05.
  std::snprintf(out, size, "%s %02ld:%02ld:%02ld 作成", text, time / 10000, time / 100 % 100, time % 100);
}

void VmdbMyNumList::Copy() {
  m_read.clear();
  for (long i = 0; m_list && i < m_count; ++i) {
    StVARNELFILEINFO f = m_list[i];
    // The row's company name holds 40 bytes; a two-byte character that
    // would straddle the cut goes whole.
    size_t n = 0;
    while (f.CompanyName[n] && n < 40) {
      const size_t step = IsDBCSLeadByte(static_cast<BYTE>(f.CompanyName[n])) ? 2 : 1;
      if (n + step > 40) break;
      n += step;
    }
    f.CompanyName[n] = '\0';
    m_read.push_back(f);
  }
  Rebuild();
}

int VmdbMyNumList::Read() {
  CWaitCursor wait;
  m_count = 0;
  m_list = nullptr;
  long r = 0;
  try {
    r = ClVARNELMgr::Inst()->GetFileListEx_paynumber(&m_count, &m_list, order);
  } catch (...) {
    r = 0;
  }
  if (r == 0) {
    m_count = 0;
    m_list = nullptr;
  }
  // Runs after a failed read too: with m_list null it empties the rows, so none of an earlier read
  // stay on show.
  Copy();
  if (r == 0) return -2;
  return m_read.empty() ? -1 : 0;
}

void VmdbMyNumList::Sort() {
  if (m_list && m_count > 0) ClVARNELMgr::Inst()->SortFileList_paynumber(m_list, order);
  Copy();
}

int VmdbMyNumList::Delete(CWnd* parent, int* gone) {
  *gone = 0;
  // A copy, because Read below refills m_read while these rows are still needed for the comparison
  // and the logs.
  const std::vector<StVARNELFILEINFO> marked = Selection();
  if (marked.empty()) return 0;
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  CStringArray names;
  for (const StVARNELFILEINFO& f : marked) names.Add(f.FileName);
  v->SetParent(parent);
  CWaitCursor wait;
  long ok = 0;
  try {
    ok = v->DeleteFile(&names, 500, 2);
  } catch (...) {
    ok = 0;
  }
  const int read = Read();
  if (read == -2) return -10833;
  // Logged only for what the list no longer holds.
  for (const StVARNELFILEINFO& f : marked) {
    bool there = false;
    for (const StVARNELFILEINFO& now : m_read) there |= SameFile(now, f);
    if (there) continue;
    ClMnLogMgr* mn = ClMnLogMgr::Instance();
    mn->SetArray(f.CompanyName);
    mn->SetArray(static_cast<long>(f.PayYM / 100));
    mn->SetArray(static_cast<long>(f.PayYM % 100));
    mn->InsertMnLogData(1140, 12025, 5, 0, 0);
    ++*gone;
  }
  if (*gone > 0) {
    ClLogMgr::Instance()->SetArray("Vaultmere");
    ClLogMgr::Instance()->InsertLogData(1140, 12015, 5, 0, 0);
  }
  return ok && *gone == static_cast<int>(marked.size()) ? 0 : -10825;
}
