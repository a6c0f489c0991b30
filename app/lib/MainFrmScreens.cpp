// Saved screens (KRWST rows of the management database), the placements of
// this run, the frame messages that open screens, the title suffix and the
// employee request of another process.
#include <cstddef>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <cstring>

#include "CChildWinInfo.h"
#include "ClCSBridgeMgr.h"
#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "db/sqltext.h"
#include "MainFrm.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "_CSysMngDB.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

// Remembers where screens stood and opens them there again. OnScreenClosing stores the placement
// of a closing screen in m_placements and, when m_closingScreens is set, may also write it as a
// row through SaveScreenRow; OnRestoreScreens reads the rows back and hands each to OpenByCode.
// GetSavedPlacement serves the in-memory list to code that opens a single screen, such as
// OnCopyData. The opening itself and the data commands sit behind OpenerHook and DataHook, and
// either may be empty.
ClMainFrame::Opener& OpenerHook();
ClMainFrame::DataCommand& DataHook();

namespace {
// Offset, type and size of each column. The fields follow one another without padding: 0 + 21 =
// 21, 21 + 4 = 25, 25 + 44 = 69, 69 + 4 = 73 bytes. A change to StKRWSTROW must be made here too.
const ZAMBINDINFO kKrwsBind[] = {{0, DBTYPE_STR, 21}, {21, DBTYPE_I4, 4}, {25, DBTYPE_BYTES, 44}, {69, DBTYPE_I4, 4}};

std::string CurrentUser() {
  char user[21] = {};
  _CLoginMgr::Instance()->GetCurrentUser(user);
  return user;
}
// Folds any database failure into -10100 and keeps the HRESULT as the message detail.
long Db(long hr) {
  ClMsgMgr::Instance()->SetDtlMsg(static_cast<HRESULT>(hr));
  return -10100;
}
}  // namespace

// On success with rows the caller owns the buffer and must release it with std::free. With no
// rows, or on failure, *rows stays null and *count 0.
long ClMainFrame::ReadSavedScreens(StKRWSTROW** rows, long* count) {
  *rows = nullptr;
  *count = 0;
  char sql[128];
  std::snprintf(sql, sizeof sql, "{call kwen_sp_MAIN_GetKRWSTData( '%s' )}", wpdb::SqlQuoted(CurrentUser().c_str()).c_str());
  ClDataAcr acr;
  long n = 0;
  if (long r = acr.CreateRecordset(0, sql, const_cast<ZAMBINDINFO*>(kKrwsBind), 4, sizeof kKrwsBind, &n); r < 0) return r;
  if (n == 0) return 0;
  auto* buf = static_cast<StKRWSTROW*>(std::calloc(static_cast<size_t>(n), sizeof(StKRWSTROW)));
  if (!buf) return -10000;
  if (long r = acr.GetRecordData(sizeof(StKRWSTROW), reinterpret_cast<char*>(buf), n); r < 0) {
    std::free(buf);
    return r;
  }
  *rows = buf;
  *count = n;
  return 0;
}

long ClMainFrame::DeleteSavedScreens() {
  char sql[128];
  std::snprintf(sql, sizeof sql, "{call kwen_sp_MAIN_DeleteKRWSTData( '%s' )}", wpdb::SqlQuoted(CurrentUser().c_str()).c_str());
  long r = ClDataAcr().CallSQLWrite(0, sql, 1);
  return r < 0 ? r : 0;
}

// Lookup and write share one transaction, so a failure at any step after its start rolls back and
// leaves the stored row as it was.
long ClMainFrame::SaveScreenRow(const StMAINCHILDWNDSTATE* state) {
  std::string user = CurrentUser();
  _CSysMngDB* mng = _CDataMgr::Instance()->GetSysMngDBObject();
  IZAMDatabase* db = nullptr;
  if (mng) mng->GetDataObject(&db);
  if (!db) return Db(E_UNEXPECTED);
  HRESULT hr = db->raw_BeginTrans(0);
  if (FAILED(hr)) return Db(hr);
  IZAMRecordset* rs = nullptr;
  hr = CoCreateInstance(CLSID_ZAMRecordset, nullptr, CLSCTX_INPROC_SERVER, IZAMRecordset::iid, reinterpret_cast<void**>(&rs));
  if (FAILED(hr)) {
    db->raw_RollbackTrans();
    return Db(hr);
  }
  char sql[160];
  std::snprintf(sql, sizeof sql, "{call kwen_sp_MAIN_GetKRWSTTokuteiData( '%s', %d )}", wpdb::SqlQuoted(user.c_str()).c_str(),
                static_cast<int>(state->code));
  StKRWSTROW row{};
  long status = 0;
  hr = rs->raw_Open(db, _bstr_t(sql).GetBSTR(), 3, 0, const_cast<ZAMBINDINFO*>(kKrwsBind), 4, sizeof kKrwsBind, &status);
  if (SUCCEEDED(hr)) {
    // An existing row for the screen is overwritten, else one is inserted.
    StKRWSTROW old{};
    // The move decides between overwrite and insert, so it must come before raw_Update. Its result
    // is ignored because finding no row is normal, and the content of old is not used.
    rs->raw_MoveNext(&old);
    std::snprintf(row.user, sizeof row.user, "%s", user.c_str());
    row.code = state->code;
    row.placement = state->placement;
    row.sequence = ++m_saveSeq;
    hr = rs->raw_Update(&row);
    rs->raw_Close();
  }
  if (SUCCEEDED(hr)) hr = db->raw_CommitTrans();
  if (FAILED(hr)) db->raw_RollbackTrans();
  rs->Release();
  return FAILED(hr) ? Db(hr) : 0;
}

// Codes 5014, 5016 and 5018 share the placement kept for 5020. A screen that is already open gives
// 0, so the caller passes no placement and does not move it. *out is untouched when the result is
// 0.
int ClMainFrame::GetSavedPlacement(long code, WINDOWPLACEMENT* out) {
  if (code == 5014 || code == 5016 || code == 5018) code = 5020;
  if (m_registry && m_registry->CheckChildWindow(code) == 1) return 0;
  for (auto* p : m_placements)
    if (p->code == code) {
      *out = p->placement;
      return 1;
    }
  return 0;
}

LRESULT ClMainFrame::OnScreenClosing(CWnd* screen) {
  if (!screen || !screen->GetSafeHwnd()) return -10007;
  long code = m_registry ? m_registry->GetChildWindowID(screen) : -1;
  if (code == -1) return -10007;
  WINDOWPLACEMENT wp{};
  // GetWindowPlacement needs length set beforehand.
  wp.length = sizeof wp;
  screen->GetWindowPlacement(&wp);
  StMAINCHILDWNDSTATE* rec = nullptr;
  for (auto* p : m_placements)
    if (p->code == code) rec = p;
  if (!rec) {
    rec = new (std::nothrow) StMAINCHILDWNDSTATE{};
    if (!rec) return -10000;
    rec->code = static_cast<int32_t>(code);
    m_placements.push_back(rec);
  }
  rec->placement = wp;
  // The in-memory copy above is kept in any case; the row is written just when the frame is
  // closing its screens, and for screens other than 1100 and 1110 if Value6 is 1. After a restore
  // nothing is written. A failed write returns before the log entries.
  if (m_closingScreens && (m_env.Value6 == 1 || code == 1100 || code == 1110) && !m_afterRestore) {
    if (long r = SaveScreenRow(rec); r < 0) return r;
  }
  if (code == 1100 || code == 1110) return 0;
  static const long kBoth[] = {2100, 2130, 3110, 5014, 5016, 5018, 5020, 5080, 5090, 5100, 13010};
  if (code == 1140) {
    ClLogMgr::Instance()->InsertLogData(1140, 10200, 1, 0, 0);
    ClMnLogMgr::Instance()->InsertMnLogData(1140, 10200, 4, 0, 0);
    return 0;
  }
  ClLogMgr::Instance()->InsertLogData(code, 10200, 1, 0, 0);
  for (long b : kBoth)
    if (b == code) ClMnLogMgr::Instance()->InsertMnLogData(code, 10200, 1, 0, 0);
  return 0;
}

// Without a current company just 1100 may open, and other codes give -1. With no opener set, the
// code itself is returned as the result.
long ClMainFrame::OpenByCode(long code, const WINDOWPLACEMENT* placement) {
  long company = -1;
  _CLoginMgr::Instance()->GetCurrentData(&company);
  if (company <= 0 && code != 1100) return -1;
  if (!OpenerHook()) return code;
  return OpenerHook()(this, code, placement);
}

LRESULT ClMainFrame::OnRestoreScreens() {
  StKRWSTROW* rows = nullptr;
  long n = 0;
  if (long r = ReadSavedScreens(&rows, &n); r < 0) return r;
  for (long i = 0; i < n; ++i) {
    // The row is byte-packed: its placement is handed on as an aligned copy.
    const WINDOWPLACEMENT placement = rows[i].placement;
    // The result is ignored, so one screen that cannot open does not keep the later ones closed.
    OpenByCode(rows[i].code, &placement);
  }
  std::free(rows);
  return 0;
}

LRESULT ClMainFrame::OnDataCommand(long kind) {
  if (kind < 0 || kind > 2) return 0;
  int out = 0;
  long r = DataHook() ? DataHook()(this, kind, &out) : 0;
  // Kind 2 is judged by out and not by r, so without a hook it gives -1 while kinds 0 and 1 give
  // 0. m_afterRestore then stops OnScreenClosing from writing rows.
  if (kind == 2) {
    if (out != 1) return -1;
    m_afterRestore = 1;
    return 0;
  }
  return r < 0 ? r : 0;
}

void ClMainFrame::PlaceOpenedScreen(CMDIChildWnd* screen, const WINDOWPLACEMENT* placement, int mode) {
  if (mode == 0 && screen) {
    BOOL maximized = FALSE;
    CMDIChildWnd* active = MDIGetActive(&maximized);
    // A saved placement is skipped while another screen is maximized; the new one is then
    // maximized as well, so the frame keeps its maximized look.
    if (placement && !(active && active != screen && maximized)) {
      screen->SetWindowPlacement(placement);
      screen->ShowWindow(static_cast<int>(placement->showCmd));
    } else if (active && active != screen && maximized) {
      screen->ShowWindow(SW_SHOWMAXIMIZED);
    }
    // A placement saved while minimized would bring the screen up as an icon, so it is restored
    // before it gets the focus.
    if (screen->IsIconic()) screen->ShowWindow(SW_RESTORE);
    if (!screen->IsWindowVisible()) screen->ShowWindow(SW_SHOW);
    ActivateScreen(screen);
    screen->SetFocus();
  }
  OnUpdateFrameTitle(TRUE);
}

void ClMainFrame::ActivateScreen(CWnd* screen) {
  ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(screen->GetSafeHwnd()), 0);
}

long ClMainFrame::GetTitleSuffix(int kind, CString& text) {
  text.Empty();
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  long western = 0;
  g->GetGengou(&western);
  long ymd = 0;
  if (kind == 0) {
    long group = 0, ym = 0, day = 0;
    if (long r = g->GetPayYMD(&group, &ym, &day); r < 0) return r;
    if (long r = GetGroupPayDay(group, ym, &ymd); r < 0) return r;
  } else if (kind == 1) {
    StBCNTINFO cnt{};
    if (long r = g->GetBcntInfo(&cnt); r < 0) return r;
    if (cnt.CurrentBonusCount == 0) return 0;
    StBCLDINFO cal{};
    // The count holds year and number: 202502 is bonus 2 of 2025. Its date then lies 53 * (2 - 1)
    // = 53 bytes after BonusDate1, from 41 + 8 + 4 per bonus, and is copied with memcpy because it
    // may be unaligned.
    long year = cnt.CurrentBonusCount / 100, no = cnt.CurrentBonusCount % 100;
    if (no < 1 || no > 5) return 0;
    if (long r = g->GetBcldInfo(&cal, year); r < 0) return r;
    // Each bonus: name (41), date (8), setting (4), back to back.
    double d = 0;
    std::memcpy(&d, reinterpret_cast<const char*>(&cal) + offsetof(StBCLDINFO, BonusDate1) + 53 * (no - 1), 8);
    if (d > 0) {
      COleDateTime t(d);
      ymd = t.GetYear() * 10000L + t.GetMonth() * 100L + t.GetDay();
    }
  } else {
    StNCNTINFO cnt{};
    if (long r = g->GetNcntInfo(&cnt); r < 0) return r;
    // The last day of the year stands in for the year, since the converter takes a full date: 2024
    // gives 20241231.
    ymd = cnt.CurrentAdjustYear * 10000L + 1231;
  }
  if (ymd <= 0) return 0;
  char date[64] = {};
  CConvYmd conv;
  int ok = western ? conv.ConvSeireki(date, static_cast<LONG>(ymd), 3) : conv.ConvWareki(date, static_cast<LONG>(ymd), 3);
  if (!ok) return -10031;
  if (kind == 2) {
    std::string y = date;
    // The date is 31 December in each year, so the part after the year has a fixed length and
    // eight bytes are cut from the end. A text of eight bytes or fewer stays whole.
    y = y.size() > 8 ? y.substr(0, y.size() - 8) : y;
    text.Format(" - 現在年調年：%s", y.c_str());
  } else {
    text.Format(" - 支給日：%s", date);
  }
  return 0;
}

BOOL ClMainFrame::OnCopyData(CWnd* from, COPYDATASTRUCT* data) {
  // Only another window of this user's session may ask, with a block that
  // holds the employee number it claims to hold.
  if (!data || data->dwData != 1 || !from || !::IsWindow(from->GetSafeHwnd()) || !data->lpData || data->cbData <= 10 ||
      data->cbData > 4096)
    return CMDIFrameWnd::OnCopyData(from, data);
  if (!IsWindowEnabled() || m_preview) return CMDIFrameWnd::OnCopyData(from, data);
  long state = static_cast<long>(SendMessage(WMF_STATE));
  // Both the hundreds and the units digit of the state must be 1: 101 and 111 pass, 110 does not.
  if (state / 100 % 10 != 1 || state % 10 != 1) return CMDIFrameWnd::OnCopyData(from, data);
  const char* p = static_cast<const char*>(data->lpData) + 10;
  const char* end = static_cast<const char*>(data->lpData) + data->cbData;
  long number = 0;
  int digits = 0;
  // Digits start after the first ten bytes and end at a non-digit or the end of the block, so no
  // terminator is needed. Nine digits at most keep the number within a 32-bit long.
  for (; p < end && *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits) number = number * 10 + (*p - '0');
  if (digits > 0) {
    WINDOWPLACEMENT wp{};
    int have = GetSavedPlacement(2100, &wp);
    // Stored before the open, so the number is in place while the screen is being opened.
    m_lastCopyDataEmployee = number;
    OpenByCode(2100, have ? &wp : nullptr);
  }
  return CMDIFrameWnd::OnCopyData(from, data);
}
