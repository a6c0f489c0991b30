// The stored backup files' list (see VmdbBackupList.h).
#include "VmdbBackupList.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "ClCSBridgeMgr.h"
#include "ClMsgMgr.h"
#include "win/afxwnd.h"
#include "win/collections.h"
#include "win/lcmap.h"

void VmdbReportException(int line, const char* module) {
  char text[96];
  std::snprintf(text, sizeof text, "LINE: %d MODULE: %s", line, module);
  if (ClCSBridgeMgr* b = ClCSBridgeMgr::Instance()) b->SendExceptionToCloud(0, CString(text));
}

bool VmdbSignIn(CWnd* dlg, int* signedIn) {
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  bool ok = v->Init(dlg) != 0;
  if (ok) {
    if (!signedIn || !*signedIn) v->SetAuthMode(1);
    ok = v->Authenticate(1) != 0;
  }
  if (!ok) {
    // The client's reason, and nothing more.
    ClMsgMgr::Instance()->DispErrMsg(dlg, -10017, 0, nullptr);
    return false;
  }
  if (signedIn) *signedIn = 1;
  return true;
}

int VmdbBackupList::Read() {
  CWaitCursor wait;
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  int result = 0;
  try {
    m_read.clear();
    long count = 0;
    StVARNELFILEINFO* list = nullptr;
    const long code = order == 0 ? 1 : 2;
    if (kind == 7 || kind == 8) v->GetFileList(&count, &list, kind, 0, code);
    else if (kind == -1) v->GetFileList(&count, &list, -1, 1, code);
    for (long i = 0; list && i < count; ++i) m_read.push_back(list[i]);
    auto keep = [this](const std::function<bool(const StVARNELFILEINFO&)>& ok) {
      std::vector<StVARNELFILEINFO> left;
      for (const StVARNELFILEINFO& f : m_read)
        if (ok(f)) left.push_back(f);
      m_read.swap(left);
    };
    if (!office.empty()) keep([this](const StVARNELFILEINFO& f) { return std::strstr(f.CompanyName, office.c_str()); });
    if (!m_read.empty() && !name.empty())
      keep([this](const StVARNELFILEINFO& f) { return std::strstr(f.FileName, name.c_str()); });
    if (from) keep([this](const StVARNELFILEINFO& f) { return f.CreateDate >= from; });
    if (to) keep([this](const StVARNELFILEINFO& f) { return f.CreateDate <= to; });
    result = m_read.empty() ? -1 : 0;
  } catch (...) {
    VmdbReportException(__LINE__, "DeleteBackUpDlg");
    return -2;
  }
  Rebuild();
  return result;
}

bool VmdbBackupList::CompanyAfter(const StVARNELFILEINFO& a, const StVARNELFILEINFO& b) {
  if (!a.CompanyName[0]) return false;
  if (!b.CompanyName[0]) return true;
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNOREWIDTH, a.CompanyName, -1, b.CompanyName,
                        -1) == CSTR_GREATER_THAN;
}

void VmdbBackupList::Sort() {
  // Adjacent swaps only: entries that compare equal keep the client's order.
  for (size_t n = m_read.size(); n > 1; --n)
    for (size_t i = 0; i + 1 < n; ++i) {
      const StVARNELFILEINFO &a = m_read[i], &b = m_read[i + 1];
      const bool swap = order == 0 ? CompanyAfter(a, b)
                                   : a.CreateDate < b.CreateDate || (a.CreateDate == b.CreateDate && a.CreateTime < b.CreateTime);
      if (swap) std::swap(m_read[i], m_read[i + 1]);
    }
  Rebuild();
}

bool VmdbMarkedRows::SameFile(const StVARNELFILEINFO& a, const StVARNELFILEINFO& b) {
  return std::strcmp(a.FileName, b.FileName) == 0 && std::strcmp(a.CompanyName, b.CompanyName) == 0 &&
         a.PayYM == b.PayYM;
}

void VmdbMarkedRows::Rebuild() {
  std::vector<StVmdbDispEntry> rows;
  for (const StVARNELFILEINFO& f : m_read) {
    StVmdbDispEntry e{f, 0};
    for (const StVmdbDispEntry& old : m_rows)
      if (old.mark && SameFile(old.file, f)) e.mark = 1;
    rows.push_back(e);
  }
  m_rows.swap(rows);
}

void VmdbMarkedRows::Toggle(size_t row) {
  if (row < m_rows.size()) m_rows[row].mark = !m_rows[row].mark;
}

void VmdbMarkedRows::MarkAll(bool on) {
  for (StVmdbDispEntry& e : m_rows) e.mark = on ? 1 : 0;
}

long VmdbMarkedRows::Marked() const {
  long n = 0;
  for (const StVmdbDispEntry& e : m_rows) n += e.mark ? 1 : 0;
  return n;
}

std::vector<StVARNELFILEINFO> VmdbMarkedRows::Selection() const {
  std::vector<StVARNELFILEINFO> s;
  for (const StVmdbDispEntry& e : m_rows)
    if (e.mark) s.push_back(e.file);
  return s;
}

int VmdbBackupList::CheckDeleteList(std::vector<StVARNELFILEINFO>* selection) {
  if (Read() == -2) return -2;
  for (size_t i = 0; i < selection->size(); ++i) {
    bool there = false;
    for (const StVARNELFILEINFO& f : m_read) there |= std::strcmp(f.FileName, (*selection)[i].FileName) == 0;
    if (!there) {
      selection->erase(selection->begin() + static_cast<long>(i));
      return -1;
    }
  }
  return 0;
}

int VmdbBackupList::Delete(std::vector<StVARNELFILEINFO>* selection, int* deleted,
                           const std::function<void(long)>& progress) {
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  CWaitCursor wait;
  std::vector<StVARNELFILEINFO> failed;
  const size_t total = selection->size();
  for (size_t i = 0; i < total; ++i) {
    const StVARNELFILEINFO& f = (*selection)[i];
    CStringArray names;
    names.Add(f.FileName);
    bool ok = false;
    try {
      ok = v->DeleteFile(&names, f.Kind ? f.Kind : kind, 2) != 0;
    } catch (...) {
      ok = false;
    }
    if (ok) ++*deleted;
    else failed.push_back(f);
    if (progress) progress(static_cast<long>((i + 1) * 100 / total));
  }
  if (failed.empty()) return 10819;
  selection->swap(failed);
  return 10820;
}
