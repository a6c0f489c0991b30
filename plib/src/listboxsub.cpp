// The employee check list: fill from the employee reads of ClGeneric, and
// the records behind the rows.
#include <plib/listboxsub.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <ClGeneric.h>
#include <plib/dialogsub.h>
#include <win/cstring.h>
#include <win/globalmem.h>

namespace {
const size_t kRecord = 51;
}

CListBoxsub::~CListBoxsub() {
  FreeData();
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0);
    UnsubclassWindow();
  }
}

void CListBoxsub::FreeData() {
  if (m_hData) {
    GlobalUnlock(m_hData);
    GlobalFree(m_hData);
  }
  m_hData = nullptr;
  m_pRecords = nullptr;
  m_lCount = 0;
}

int CListBoxsub::Init(CDialogSub* owner, HWND window, UINT position) {
  int rc = CCheckListSub::Init(owner, window, position);
  m_pList = CWnd::FromHandlePermanent(window);
  return rc;
}

long CListBoxsub::PullMakeList(short kind, long a, long b, CString& from, CString& to, long c, long d, long e,
                               long f) {
  if (m_hWnd) ::SendMessage(m_hWnd, LB_RESETCONTENT, 0, 0);
  if (kind != 20 && kind != 21) return 0;
  if (!m_pGeneric) {
    FreeData();
    return -10007;
  }
  FreeData();
  auto* g = static_cast<ClGeneric*>(m_pGeneric);
  void* block = nullptr;
  long count = 0;
  long rc = kind == 20 ? g->ReadShain(&block, a, b, from, to, &count, c, d, f)
                       : g->ReadBShain(&block, a, b, from, to, &count, c, d, e, f);
  if (rc != 0) {
    if (block) GlobalFree(block);
    return -10100;
  }
  if (!block) return 0;
  m_hData = block;
  m_pRecords = static_cast<const char*>(GlobalLock(block));
  m_lCount = m_pRecords ? count : 0;
  for (long i = 0; i < m_lCount; ++i) {
    const char* r = m_pRecords + static_cast<size_t>(i) * kRecord;
    int32_t code;
    std::memcpy(&code, r, 4);
    std::string name(r + 8, strnlen(r + 8, 31));
    char row[64];
    std::snprintf(row, sizeof row, "%06d  %-20s", code, name.c_str());
    ::SendMessage(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  return 0;
}

int CListBoxsub::GetCount() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETCOUNT, 0, 0)); }
int CListBoxsub::GetSelCount() const { return static_cast<int>(::SendMessage(m_hWnd, LB_GETSELCOUNT, 0, 0)); }
int CListBoxsub::GetSel(int row) const {
  return static_cast<int>(::SendMessage(m_hWnd, LB_GETSEL, static_cast<WPARAM>(row), 0));
}

void* CListBoxsub::GetItemData(int row) const {
  if (!m_pRecords || row < 0 || row >= GetCount() || row >= m_lCount) return nullptr;
  return const_cast<char*>(m_pRecords + static_cast<size_t>(row) * kRecord);
}
