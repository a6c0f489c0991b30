// The screen openers: one row per function code with its kind, closing,
// conflict list, title suffix and records; the steps every opener runs.
#include "Openers.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "CChildWinInfo.h"
#include "ClF21Mgr.h"
#include "ClDataAcr.h"
#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClLogMgr.h"
#include "ClMenuMgr.h"
#include "ClMsgMgr.h"
#include "MainFrm.h"
#include "OutsideModules.h"
#include "ScreenCatalogue.inc"
#include "SearchAddon.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CLoginMgr.h"
#include "win/clock.h"
#include "win/files.h"
#include "../res/app_res.h"
#include "db/zamdb.h"
#include "win/afxwnd.h"
#include "win/oledate.h"
#include "win/process.h"

long AppNewData(ClMainFrame* frame);
long AppImportData(ClMainFrame* frame);
long AppRestoreData(ClMainFrame* frame, int* out);
long AppExportData(ClMainFrame* frame, bool atExit);
INT_PTR AskBackupFile(CWnd* owner, UINT templateId, CString& path);

namespace openers {
namespace {

constexpr long kStyle = 0x40CF0000;
constexpr UINT kYearEndKind = 1926;

enum Rec {
  kNone,
  kStart,          // 10100
  kStartMN,        // 10100, also the My Number log
  kStartEnd,       // 10100 and 10200 around a dialog
  kStartEndMN,
  kPay10101,       // after the window: pay group, 10101
  kPay10100,       // after the window: pay group read, 10100
  kPay10105,       // before the window: pay group, 10105
  kBonus10102,     // after the window: bonus, 10102
  kBonus10100,
  kYear10103,      // after the window: year-end, 10103
  kYear10103MN,
  kYear19120,      // after the window: year-end and company, 19120 and 10100 +MN
  kTime10104,      // after the window: time-card months, 10104
  kReminderOnly,   // bonus entry: no record
};

// Closings: 0 none, 'A' all, 'B' all but the direct menu, 'C' all but the
// two menus, 'c' C unless the screen is open, 'M' the menus, 'I' import
// (C, then M unless a company is chosen and data exist).
struct Row {
  long code;
  char kind;  // 'W' window, 'D' dialog or sheet, 'X' a function of its own
  char closing;
  std::vector<long> list;
  int suffix;  // -1 none
  Rec rec;
  bool noDataFile;
  long reg;           // registry slot
  const char* issue;  // why a screen of this system is not available here
};

// One row per function code: the catalogue's commands that carry an opener.
#define WM_OPENER_FIELDS(kind, closing, list, suffix, rec, noDataFile, reg, issue) \
  kind, closing, {WM_UNPAREN list}, suffix, rec, noDataFile, reg, issue
#define WM_OPENER_ROW(menu, title, opener, calendar, nav, screen, direct) {WM_MENU_CODE menu, WM_OPENER_FIELDS opener},
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = [] {
    std::vector<Row> all = {WM_SCREENS(WM_OPENER_ROW)};
    std::erase_if(all, [](const Row& r) { return r.kind == 0; });
    return all;
  }();
  return rows;
}
#undef WM_OPENER_ROW
#undef WM_OPENER_FIELDS

const Row* FindRow(long code) {
  for (const Row& r : Rows())
    if (r.code == code) return &r;
  return nullptr;
}

// Navigation rows: function code, menu command, part-timer or resident-tax
// command (0 none), from the catalogue's navigation of each command.
struct Nav {
  long code;
  UINT id, alt;
};
const std::vector<Nav>& Navs() {
  static const std::vector<Nav> navs = [] {
    struct Entry {
      long code;
      int alternative;
      UINT id;
    };
#define WM_NAV_ENTRY(menu, title, opener, calendar, nav, screen, direct) {WM_UNPAREN nav, WM_MENU_ID menu},
    const Entry entries[] = {WM_SCREENS(WM_NAV_ENTRY)};
#undef WM_NAV_ENTRY
    std::vector<Nav> out;
    for (const Entry& e : entries)
      if (e.code && !e.alternative) out.push_back({e.code, e.id, 0});
    for (const Entry& e : entries)
      if (e.code && e.alternative)
        for (Nav& n : out)
          if (n.code == e.code) n.alt = e.id;
    return out;
  }();
  return navs;
}

struct State {
  std::map<long, WindowMaker> windows;
  std::map<long, DialogRunner> dialogs;
  DirectMenuOpener directMenu;
  CalendarMenuOpener calendarMenu;
  Navigator navigator;
  int altMenu = 0;
};
State& St() {
  static State s;
  return s;
}

ClMsgMgr* Msg() { return ClMsgMgr::Instance(); }
ClLogMgr* Log() { return ClLogMgr::Instance(); }

// Live registered screens; kind 0 all, 1 all but the direct menu, 2 all but
// both menus.
int CountScreens(int kind) {
  CChildWinInfo reg;
  int n = 0;
  for (short id : CChildWinInfo::RegisteredIds()) {
    if (kind >= 1 && id == 1100) continue;
    if (kind == 2 && id == 1110) continue;
    if (reg.CheckChildWindow(id) == 1) ++n;
  }
  return n;
}

// Closes the listed screens with a sent WM_CLOSE; 0 when one stays open.
int CloseListed(const std::vector<long>& codes) {
  CChildWinInfo reg;
  for (long c : codes) {
    CMDIChildWnd* w = reg.GetWindowClassPnt(static_cast<short>(c));
    if (!w) continue;
    HWND h = w->GetSafeHwnd();
    ::SendMessage(h, WM_CLOSE, 0, 0);
    if (::IsWindow(h)) return 0;
  }
  return 1;
}

// The menu that was open before a closing: 1 the direct menu, 2 the calendar.
void ReopenDirectMenu(ClMainFrame* frame, int reopen) {
  if (reopen == 1 && St().directMenu) St().directMenu(frame, nullptr);
  if (reopen == 2 && St().calendarMenu) St().calendarMenu(frame);
}

// A screen's title is the name of the command that opened it: the three
// declaration entries share the year-end screen under their own names, and
// the list-entry screen in its resident-tax mode is 住民税設定.
CString Title(long code, int variant = 0) {
  return ClMenuMgr::Instance()->GetAppName(code == 2130 && variant == 1 ? 3110 : code);
}

// The pay group chosen in the frame's group combo.
long ChosenGroup(ClMainFrame* frame) {
  HWND combo = frame->GroupCombo();
  LRESULT sel = combo ? ::SendMessage(combo, CB_GETCURSEL, 0, 0) : -1;
  if (sel >= 0) return static_cast<long>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
  long group = 0, ym = 0, day = 0;
  ClGyomuMgr::Instance()->GetPayYMD(&group, &ym, &day);
  return group;
}

void MonthDay(double oleDate, long* month, long* day) {
  *month = *day = 0;
  if (oleDate <= 0) return;
  COleDateTime t(oleDate);
  *month = t.GetMonth();
  *day = t.GetDay();
}

// Employees of the group employed at some time in its current pay month.
int CountPeriodEmployees(long group, long ym) {
  int y = static_cast<int>(ym / 100), m = static_cast<int>(ym % 100);
  if (m < 1 || m > 12) return 0;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int last = kDays[m - 1] + (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 1 : 0);
  char first[16], end[16];
  std::snprintf(first, sizeof first, "%04d-%02d-%02d", y, m, 1);
  std::snprintf(end, sizeof end, "%04d-%02d-%02d", y, m, last);
  char sql[640];
  std::snprintf(sql, sizeof sql,
                "SELECT SHEDT_ShainId FROM SHEDT WHERE SHEDT_GroupId IS NOT NULL AND SHEDT_GroupId = %ld AND "
                "((SHEDT_NyushaYMD <= '%s' AND SHEDT_TaishokuYMD IS NULL) OR (SHEDT_NyushaYMD <= '%s' AND "
                "SHEDT_TaishokuYMD >= '%s') OR (SHEDT_NyushaYMD IS NULL AND SHEDT_TaishokuYMD IS NULL) OR "
                "(SHEDT_NyushaYMD IS NULL AND SHEDT_TaishokuYMD >= '%s'))",
                group, end, end, first, first);
  ZAMBINDINFO bind[] = {{0, DBTYPE_I4, 4}};
  ClDataAcr acr;
  long rows = 0;
  return acr.CreateRecordset(1, sql, bind, 1, sizeof bind, &rows) < 0 ? 0 : static_cast<int>(rows);
}

// The pay counters of a group as the start records need them.
#pragma pack(push, 1)
struct __attribute__((packed)) PayGroup {
  char name[31];
  int32_t payYM;
  double closeDate, payDate;
};
#pragma pack(pop)
long ReadPayGroup(long group, PayGroup* out) {
  char sql[200];
  std::snprintf(sql, sizeof sql,
                "select PCNTT_GroupName, PCNTT_CurrentPayYM, PCNTT_CurrentCloseDate, PCNTT_CurrentPayDate from PCNTT "
                "where PCNTT_GroupId = %ld",
                group);
  ZAMBINDINFO bind[] = {{0, DBTYPE_STR, 31}, {31, DBTYPE_I4, 4}, {35, DBTYPE_DATE, 8}, {43, DBTYPE_DATE, 8}};
  ClDataAcr acr;
  long rows = 0;
  if (long r = acr.CreateRecordset(1, sql, bind, 4, sizeof bind, &rows); r < 0) return r;
  if (rows < 1) return 0;
  if (long r = acr.GetRecordData(sizeof(PayGroup), reinterpret_cast<char*>(out), 1); r < 0) return r;
  return 1;
}

// The records of a row; false when a read failed (the opener ends there).
bool WriteRecords(ClMainFrame* frame, long code, Rec rec) {
  ClLogMgr* log = Log();
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  switch (rec) {
    case kNone:
    case kReminderOnly:
    case kStartEnd:
    case kStartEndMN:
      return true;
    case kStart:
      log->InsertLogData(code, 10100, 1, 0, 0);
      return true;
    case kStartMN:
      log->InsertLogData(code, 10100, 1, 0, 0);
      ClMnLogMgr::Instance()->InsertMnLogData(code, 10100, 1, 0, 0);
      return true;
    case kPay10101:
    case kPay10100:
    case kPay10105: {
      PayGroup pc{};
      long group = ChosenGroup(frame);
      if (ReadPayGroup(group, &pc) <= 0) return false;
      if (rec == kPay10100) {
        log->InsertLogData(code, 10100, 1, 0, 0);
        return true;
      }
      log->SetArray(pc.name);
      log->SetArray(static_cast<long>(pc.payYM / 100));
      log->SetArray(static_cast<long>(pc.payYM % 100));
      if (rec == kPay10105) {
        long m = 0, d = 0;
        MonthDay(pc.payDate, &m, &d);
        log->SetArray(m);
        log->SetArray(d);
        MonthDay(pc.closeDate, &m, &d);
        log->SetArray(m);
        log->SetArray(d);
        log->SetArray(static_cast<long>(CountPeriodEmployees(group, pc.payYM)));
      }
      log->InsertLogData(code, rec == kPay10105 ? 10105 : 10101, 1, 0, 0);
      return true;
    }
    case kBonus10102:
    case kBonus10100: {
      StBCNTINFO bc{};
      if (g->GetBcntInfo(&bc) < 0) return false;
      if (rec == kBonus10100) {
        log->InsertLogData(code, 10100, 1, 0, 0);
        return true;
      }
      log->SetArray(static_cast<long>(bc.CurrentBonusCount / 100));
      log->SetArray(static_cast<long>(bc.CurrentBonusCount % 100));
      log->InsertLogData(code, 10102, 1, 0, 0);
      return true;
    }
    case kYear10103:
    case kYear10103MN: {
      StNCNTINFO nc{};
      if (g->GetNcntInfo(&nc) < 0) return false;
      log->SetArray(static_cast<long>(nc.CurrentAdjustYear));
      log->InsertLogData(code, 10103, 1, 0, 0);
      if (rec == kYear10103MN) ClMnLogMgr::Instance()->InsertMnLogData(code, 10100, 1, 0, 0);
      return true;
    }
    case kYear19120: {
      StNCNTINFO nc{};
      if (g->GetNcntInfo(&nc) < 0) return false;
      StCOMPINFO comp{};
      if (g->GetCompInfo(&comp) < 0) return false;
      static const char* const kType[] = {"", "給与年調", "賞与年調", "単独年調"};
      static const char* const kPay[] = {"1月～12月", "12月～11月", "2月～1月"};
      log->SetArray(static_cast<long>(nc.CurrentAdjustYear));
      log->SetArray(comp.NenchoType >= 1 && comp.NenchoType <= 3 ? kType[comp.NenchoType] : "");
      log->SetArray(comp.NenchoPayType >= 0 && comp.NenchoPayType <= 2 ? kPay[comp.NenchoPayType] : "");
      log->InsertLogData(code, 19120, 1, 0, 0);
      ClMnLogMgr::Instance()->InsertMnLogData(code, 10100, 1, 0, 0);
      return true;
    }
    case kTime10104: {
      long a = 0, b = 0;
      // The duty schedule logs its own months, the time cards theirs.
      ClGyomuMgr* gm = ClGyomuMgr::Instance();
      if ((code == 14040 ? gm->GetDPYM(&a, &b) : gm->GetTCYM(&a, &b)) != 0) return false;
      log->SetArray(a / 100);
      log->SetArray(a % 100);
      log->SetArray(b / 100);
      log->SetArray(b % 100);
      log->InsertLogData(code, 10104, 1, 0, 0);
      return true;
    }
  }
  return true;
}

bool DataFileMode() { return ClF21Mgr::Instance()->GetStartingMode() == 2; }

// The year-end guide: the PDF of the program folder, shown by the desktop's
// viewer; 0, or the message that says what is missing (the document, or a
// program to show it).
long OpenYearEndGuide() {
  char folder[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetExePath(folder);
  std::string file = std::string(folder) + "Wagemont２５年末調整Taskpilot.pdf";
  auto r = reinterpret_cast<intptr_t>(ShellExecute(nullptr, "open", file.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED));
  if (r <= 32) return r == SE_ERR_NOASSOC || r == SE_ERR_ACCESSDENIED ? -10064 : -10065;
  Log()->InsertLogData(5120, 10100, 1, 0, 0);
  return 0;
}

// A new backup file in the backup folder, named by company and time.
CString DefaultBackupFile(ClMainFrame* frame) { return frame->NewDataFileName(".bak"); }

void DefaultMakers() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterModuleScreens();
  for (const Row& r : Rows()) {
    if (!OutsideModuleOf(r.code)) continue;
    if (r.kind == 'W') {
      long reg = r.reg;
      St().windows.emplace(r.code, [reg](CMDIFrameWnd* frame, const OpenContext& ctx) -> CMDIChildWnd* {
        ClOutsideScreenWnd* w = NewOutsideScreen(ctx.code, reg);
        if (!w->Create(ctx.title, ctx.style, frame)) {
          delete w;
          return nullptr;
        }
        return w;
      });
    } else if (r.kind == 'D' && r.code != 1010) {
      St().dialogs.emplace(r.code, [](CWnd* parent, const OpenContext& ctx) {
        return OutsideModuleNotice(parent, ctx.code, ctx.title);
      });
    }
  }
  // New data, import, backup and restore are this program's own.
  St().dialogs.emplace(1010, [](CWnd* parent, const OpenContext&) {
    return AppNewData(dynamic_cast<ClMainFrame*>(parent));
  });
  St().dialogs[1030] = [](CWnd* parent, const OpenContext&) { return AppImportData(dynamic_cast<ClMainFrame*>(parent)); };
  St().dialogs[1040] = [](CWnd* parent, const OpenContext&) { return AppExportData(dynamic_cast<ClMainFrame*>(parent), false); };
  St().dialogs[1070] = [](CWnd* parent, const OpenContext&) -> long {
    auto* frame = dynamic_cast<ClMainFrame*>(parent);
    if (!frame) return IDCANCEL;
    CString file = DefaultBackupFile(frame);
    if (AskBackupFile(frame, IDD_BACKUPFILE, file) != IDOK) return IDCANCEL;
    if (frame->BackupTo(file.GetString()) < 0) return IDCANCEL;
    Msg()->DispNmlMsg(frame, 10622, nullptr, file.GetString());  // where the backup went
    return IDOK;
  };
  // IDOK only once a company was restored.
  St().dialogs[1080] = [](CWnd* parent, const OpenContext&) -> long {
    int done = 0;
    AppRestoreData(dynamic_cast<ClMainFrame*>(parent), &done);
    return done == 1 ? IDOK : IDCANCEL;
  };
}

}  // namespace

void SetWindowMaker(long code, WindowMaker maker) {
  DefaultMakers();
  if (maker) St().windows[code] = std::move(maker);
  else St().windows.erase(code);
}
void SetDialogRunner(long code, DialogRunner runner) {
  DefaultMakers();
  if (runner) St().dialogs[code] = std::move(runner);
  else St().dialogs.erase(code);
}
void SetDirectMenuOpener(DirectMenuOpener opener) { St().directMenu = std::move(opener); }
void SetCalendarMenuOpener(CalendarMenuOpener opener) { St().calendarMenu = std::move(opener); }
void SetNavigator(Navigator nav) { St().navigator = std::move(nav); }
int AltMenuFlag() { return St().altMenu; }
void SetAltMenuFlag(int flag) { St().altMenu = flag; }

bool IsAvailable(long code) {
  DefaultMakers();
  if (code == 3110) return IsAvailable(2130);
  if (code == 1100) return static_cast<bool>(St().directMenu);
  if (code == 1110) return static_cast<bool>(St().calendarMenu);
  if (code == 5120 || code == 9070) return true;
  const Row* r = FindRow(code);
  if (!r || r->kind == 'X') return false;
  return r->kind == 'W' ? St().windows.count(code) > 0 : St().dialogs.count(code) > 0;
}

const char* PendingIssue(long code) {
  if (IsAvailable(code)) return nullptr;
  if (code == 1100 || code == 1110) return "calendar menu and direct menu";
  const Row* r = FindRow(code);
  return r && r->issue ? r->issue : "no opener";
}

// The functions that run without an open company: making, choosing,
// importing and restoring one, the users, the environment, the data
// maintenance, and what reads no company data.
bool NeedsCompany(long code) {
  switch (code) {
    case 1010: case 1020: case 1030: case 1050: case 1060: case 1080: case 1090: case 5120: case 9070: case 10010:
      return false;
    default: return true;
  }
}

int CheckFunction(ClMainFrame* frame, long code) {
  // The database state: the management connection must be there.
  if (!_CDataMgr::Instance()->GetConnection(0)) {
    Msg()->DispErrMsg(frame, -10100, 0, "");
    return 0;
  }
  // A function of the company's data says what to do when none is open,
  // before a screen meets the missing connection.
  if (NeedsCompany(code) && _CDataMgr::Instance()->GetDBState() < 0) {
    Msg()->DispErrMsg(frame, kNoCompany, 0, "");
    return 0;
  }
  long permission = 0;
  long r = ClMenuMgr::Instance()->CheckCode(code, &permission);
  if (r < 0) {
    Msg()->DispErrMsg(frame, r, 0, "");
    return 0;
  }
  if (permission == 0) return 0;
  ShowNavigation(code);
  return 1;
}

void ShowNavigation(long code) {
  for (const Nav& n : Navs()) {
    if (n.code != code) continue;
    UINT id = St().altMenu == 1 && n.alt ? n.alt : n.id;
    if (St().navigator) St().navigator(id);
    St().altMenu = -1;
    return;
  }
}

std::vector<long> ConflictList(long code) {
  const Row* r = FindRow(code);
  return r ? r->list : std::vector<long>{};
}

int CheckConflictWindows(ClMainFrame* frame, long code, const long* list, int count) {
  CChildWinInfo reg;
  CString text;
  std::vector<long> close;
  CString title = ClMenuMgr::Instance()->GetAppName(code);
  for (int i = 0; i < count; ++i) {
    long c = list[i];
    if (reg.CheckChildWindow(c) != 1) continue;
    bool masters = code >= 2020 && code <= 2090 && code % 10 == 0;
    if (c == 2100 && !masters) {
      if (Msg()->DispNmlMsg(frame, 10705, nullptr, title.GetString()) == IDCANCEL) return 0;
      CMDIChildWnd* w = reg.GetWindowClassPnt(2100);
      if (w) ::SendMessage(w->GetSafeHwnd(), WM_CLOSE, 0, 0);
      return 1;
    }
    CString line;
    line.Format("\t・%s\n", ClMenuMgr::Instance()->GetAppName(c).GetString());
    text += line;
    close.push_back(c);
  }
  if (close.empty()) return 1;
  if (Msg()->DispNmlMsg(frame, 10703, nullptr, title.GetString(), text.GetString()) != IDOK) return 0;
  return CloseListed(close);
}

int CloseByKind(ClMainFrame* frame, long code, char kind, int* reopen) {
  CChildWinInfo reg;
  CString title = Title(code);
  if (reopen) *reopen = 0;
  if (kind == 'A' || kind == 'B' || kind == 'C') {
    int countKind = kind == 'A' ? 0 : kind == 'B' ? 1 : 2;
    if (CountScreens(countKind) == 0) return 1;
    if (Msg()->DispNmlMsg(frame, 10704, nullptr, title.GetString()) == IDCANCEL) return 0;
    if (kind == 'A' && reopen) *reopen = reg.CheckChildWindow(1100) == 1 ? 1 : reg.CheckChildWindow(1110) == 1 ? 2 : 0;
    static const long kNoKeep[] = {0};
    static const long kKeepB[] = {1100, 0};
    static const long kKeepC[] = {1100, 1110, 0};
    const long* keep = kind == 'A' ? kNoKeep : kind == 'B' ? kKeepB : kKeepC;
    return reg.AllCloseChildWindow(keep) ? 1 : 0;
  }
  if (kind == 'M') {
    const char* name = nullptr;
    long menuCode = 0;
    if (reg.CheckChildWindow(1100) == 1) {
      name = "ダイレクトメニュー";
      menuCode = 1100;
    } else if (reg.CheckChildWindow(1110) == 1) {
      name = "カレンダーメニュー";
      menuCode = 1110;
    }
    if (!name) return 1;
    if (Msg()->DispNmlMsg(frame, 10706, nullptr, title.GetString(), name) == IDCANCEL) return 0;
    if (reopen) *reopen = menuCode == 1100 ? 1 : 2;
    return CloseListed({menuCode});
  }
  return 1;
}

namespace {

// Runs the closing and the conflict list of a row; 1 go on.
int Settle(ClMainFrame* frame, const Row& r, long code, int* reopen) {
  CChildWinInfo reg;
  switch (r.closing) {
    case 'c':
      if (r.reg && reg.CheckChildWindow(r.reg) == 1) break;
      if (!CloseByKind(frame, code, 'C', reopen)) return 0;
      break;
    case 'I': {
      if (!CloseByKind(frame, code, 'C', reopen)) return 0;
      long state = static_cast<long>(frame->SendMessage(WMF_STATE));
      bool chosen = state % 10 > 0, present = state / 100 % 10 > 0;
      if (!(chosen && present) && !CloseByKind(frame, code, 'M', reopen)) return 0;
      break;
    }
    case 0: break;
    default:
      if (!CloseByKind(frame, code, r.closing, reopen)) return 0;
      break;
  }
  if (!r.list.empty()) return CheckConflictWindows(frame, code, r.list.data(), static_cast<int>(r.list.size()));
  return 1;
}

void OpenWindow(ClMainFrame* frame, const Row& r, long code, const WINDOWPLACEMENT* placement, int variant,
                int partTimer) {
  CChildWinInfo reg;
  if (code == 2120 && reg.CheckChildWindow(2120) == 1) {
    // The layout screen is brought to the top as it is.
    frame->ActivateScreen(reg.GetWindowClassPnt(2120));
    return;
  }
  if (!Settle(frame, r, code, nullptr)) return;
  CString title = Title(code, variant);
  if (r.suffix >= 0) {
    CString suffix;
    if (long s = frame->GetTitleSuffix(r.suffix, suffix); s < 0) {
      Msg()->DispErrMsg(frame, s, 0, "");
      return;
    }
    title += suffix;
  }
  if (r.rec == kPay10105 && !WriteRecords(frame, code, r.rec)) return;
  CMDIChildWnd* w = reg.GetWindowClassPnt(static_cast<short>(r.reg));
  bool reused = w != nullptr;
  if (!reused) {
    OpenContext ctx{code, title.GetString(), kStyle, variant, partTimer};
    w = St().windows[code](frame, ctx);
    if (!w) return;
  }
  frame->PlaceOpenedScreen(w, placement, 0);
  if (reused && r.reg == 5020) {
    w->SendMessage(kYearEndKind, static_cast<WPARAM>(variant), 0);
    w->SetWindowText(title.GetString());  // the kind now shown names the screen
  }
  reg.SetWindowClassPnt(static_cast<short>(r.reg), w, 0);
  if (r.rec == kPay10105) return;
  // Part-timer time screens write a plain start record.
  WriteRecords(frame, code, partTimer && (code == 14040 || code == 14070) ? kStart
                            : partTimer && code == 13010                ? kStart
                                                                        : r.rec);
}

void OpenDialog(ClMainFrame* frame, const Row& r, long code, int variant, int partTimer, long logCode, int* result) {
  int reopen = 0;
  if (!Settle(frame, r, code, &reopen)) return;
  CString title = Title(code);
  OpenContext ctx{code, title.GetString(), kStyle, variant, partTimer};
  bool ends = r.rec == kStartEnd || r.rec == kStartEndMN;
  bool mn = r.rec == kStartEndMN;
  if (ends || code == 1010 || code == 1080) {
    Log()->InsertLogData(logCode, 10100, 1, 0, 0);
    if (mn) ClMnLogMgr::Instance()->InsertMnLogData(logCode, 10100, 1, 0, 0);
  }
  bool hideSearch = code == 1030 && CFWLforKvr::Instance()->IsShown();
  if (hideSearch) CFWLforKvr::Instance()->Hide(false);
  long answer = St().dialogs[code](frame, ctx);
  if (result) *result = static_cast<int>(answer);
  if (hideSearch) {
    CFWLforKvr::Instance()->Show(false);
    if (CWnd* main = AfxGetMainWnd()) main->SetFocus();
  }
  if (ends) {
    Log()->InsertLogData(logCode, 10200, 1, 0, 0);
    if (mn) ClMnLogMgr::Instance()->InsertMnLogData(logCode, 10200, 1, 0, 0);
  }
  if (logCode != 130) ReopenDirectMenu(frame, reopen);
}

}  // namespace

void Open(ClMainFrame* frame, long code, const WINDOWPLACEMENT* placement, int variant) {
  if (!frame) return;
  DefaultMakers();
  if (code == 3110) {
    St().altMenu = 1;
    Open(frame, 2130, placement, 1);
    return;
  }
  if (code == 1100) {
    if (St().directMenu) St().directMenu(frame, placement);
    return;
  }
  if (code == 1110) {
    if (St().calendarMenu) St().calendarMenu(frame);
    return;
  }
  if (code == 1080) {
    int closing = 0;
    OpenRestore(frame, placement, &closing);
    return;
  }
  const Row* r = FindRow(code);
  if (!r || !IsAvailable(code)) return;
  if (r->noDataFile && DataFileMode()) return;
  if (!CheckFunction(frame, code)) return;
  switch (r->kind) {
    case 'W': OpenWindow(frame, *r, code, placement, variant, 0); break;
    case 'D': OpenDialog(frame, *r, code, variant, 0, code, nullptr); break;
    default:
      // What opens outside the program either opens or says what is missing.
      if (const long r = code == 5120 ? OpenYearEndGuide() : code == 9070 ? Log()->ShowLog() : 0; r < 0)
        Msg()->DispErrMsg(frame, r, 0, "");
      break;
  }
}

void OpenPartTimer(ClMainFrame* frame, long code, const WINDOWPLACEMENT* placement) {
  if (!frame || !IsAvailable(code)) return;
  const Row* r = FindRow(code);
  if (!r) return;
  St().altMenu = 1;
  if (!CheckFunction(frame, code)) return;
  if (r->kind == 'D') {
    OpenDialog(frame, *r, code, 0, 1, code, nullptr);
    return;
  }
  if (code == 13010) {
    Row copy = *r;
    copy.list.erase(std::remove(copy.list.begin(), copy.list.end(), 5070L), copy.list.end());
    OpenWindow(frame, copy, code, placement, 0, 1);
    return;
  }
  OpenWindow(frame, *r, code, placement, 0, 1);
}

void OpenAtExit(ClMainFrame* frame, int kind, int cloudCopy) {
  long code = kind == 0 ? 1070 : 1040;
  const Row* r = FindRow(code);
  if (!frame || !r || !IsAvailable(code)) return;
  if (kind == 0 && DataFileMode()) return;
  Row exitRow = *r;
  if (kind == 0) exitRow.closing = 'A';
  OpenDialog(frame, exitRow, code, cloudCopy, 0, 130, nullptr);
}

void OpenRestore(ClMainFrame* frame, const WINDOWPLACEMENT*, int* closing) {
  if (closing) *closing = 0;
  const Row* r = FindRow(1080);
  if (!frame || !r || !IsAvailable(1080) || DataFileMode()) return;
  if (!CheckFunction(frame, 1080)) return;
  int reopen = 0;
  if (!Settle(frame, *r, 1080, &reopen)) return;
  CString title = Title(1080);
  Log()->InsertLogData(1080, 10100, 1, 0, 0);
  OpenContext ctx{1080, title.GetString(), kStyle, 0, 0};
  long answer = St().dialogs[1080](frame, ctx);
  ReopenDirectMenu(frame, reopen);
  if (answer == IDOK) {
    // The restored data take effect at the next start.
    Msg()->DispNmlMsg(frame, 11500, nullptr);
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
    if (closing) *closing = 1;
  }
}

void Install() {
  DefaultMakers();
  ClMainFrame::SetOpener([](ClMainFrame* frame, long code, const WINDOWPLACEMENT* placement) -> long {
    Open(frame, code, placement, code == 5014 ? 1 : code == 5016 ? 2 : code == 5018 ? 3 : 0);
    return 0;
  });
}

}  // namespace openers
