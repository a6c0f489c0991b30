// The main frame: MDI client with its background, the period tool bar
// (latest pay month, pay-month combo with previous and next, pay group,
// browse-mode notice), the command tool bar and the status bar; the frame
// messages; the saved screens (KRWST) and the placements of this run.
#pragma once

#include <functional>
#include <vector>

#include "AppBars.h"
#include "TblRecords.h"
#include "win/afxwnd.h"

class CChildWinInfo;
class ClStartLog;

// Frame messages.
enum : UINT {
  WMF_ESCAPE_ALL = 1234, WMF_BROADCAST = 1134, WMF_SCREEN_CLOSING = 1374, WMF_COPY = 1384, WMF_CUT = 1385,
  WMF_PASTE = 1386, WMF_UNDO = 1387, WMF_REFILL = 1824, WMF_RESTORE_SCREENS = 5024, WMF_PREVIEW = 5025,
  WMF_COMPANY_FLAGS = 5026, WMF_STATE = 5027, WMF_TOOL_STATUS = 5028, WMF_OPEN_CODE = 5030, WMF_STATUS_B = 5031,
  WMF_DATA_COMMAND = 5032, WMF_STATUS_A = 5033, WMF_PROGRESS = 5127, WMF_PROGRESS_END = 5128,
  WMF_PROGRESS_POS = 5129, WMF_DMENU_COMPANY = 8025
};
// Controls of the period tool bar.
enum : UINT { IDC_PAYMONTH = 50, IDC_PAYGROUP = 51, IDC_ST_PAYMONTH = 55, IDC_ST_GROUP = 56, IDC_ST_LATEST = 57,
              IDC_LATEST = 58, IDC_PREV = 59, IDC_NEXT = 60, IDC_BROWSE = 61 };

#pragma pack(push, 1)
struct __attribute__((packed)) StMAINCHILDWNDSTATE {
  int32_t code;
  WINDOWPLACEMENT placement;
};
// One saved-screen row as bound (73 bytes).
struct __attribute__((packed)) StKRWSTROW {
  char user[21];
  int32_t code;
  WINDOWPLACEMENT placement;
  int32_t sequence;
};
#pragma pack(pop)
static_assert(sizeof(WINDOWPLACEMENT) == 44 && sizeof(StKRWSTROW) == 73, "KRWST row is 73 bytes");

// Paints the MDI client's background as the look manager asks.
class ClBackground : public CWnd {
 public:
  COLORREF m_fill = 0xFFFFFF, m_frame = 0xFFFFFF;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CComboToolBar : public appbars::ClAppToolBar {
 public:
  HWND Combo(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }
};

class ClMainFrame : public CMDIFrameWnd {
  DECLARE_DYNAMIC(ClMainFrame)
 public:
  ClMainFrame();
  ~ClMainFrame() override;

  // The screen openers (the menu's handlers) are reached through this:
  // (function code, placement or null) → the opener's result; without one
  // nothing is opened and the code is returned.
  using Opener = std::function<long(ClMainFrame* frame, long code, const WINDOWPLACEMENT* placement)>;
  static void SetOpener(Opener opener);
  // The data commands of 5032 (0 new data, 1 import, 2 restore): the
  // result, and for 2 the out value.
  using DataCommand = std::function<long(ClMainFrame* frame, long kind, int* out)>;
  static void SetDataCommand(DataCommand command);

  int PrepareExit();
  // The exit backup offer: the notice, then the action of the exit kind
  // (0 export, 1 export dialog, 2 nothing, 3 backup, 4 backup dialog).
  // 1 when the action is done or there is none, 0 when no file was chosen,
  // a negative message id when it failed, 2 when the notice was cancelled
  // (Esc or the close box): the exit is called off.
  int OfferExitBackup(long kind, long option);
  // The backup folder of the saved settings, or the documents folder of
  // the product; with a trailing backslash.
  void GetBackupFolder(char* out, size_t size);
  // A backup of the open company into `file` (a Windows path); 0 or a
  // negative message id, shown.
  long BackupTo(const char* file);
  // An export file of the open company into `file`, with the progress
  // dialog when asked; 0 or a negative message id, shown.
  long ExportTo(const char* file, bool showProgress);
  // "<folder><system>_<company>_<yyyymmddhhmmss><extension>" in the backup
  // folder, a name no file has yet.
  CString NewDataFileName(const char* extension);
  int StorageAuthenticated() const { return m_storageAuth; }
  long GetSysKanData(int32_t* values);
  long FillPeriodCombos();
  long EnsureCalendars(long group, long year);
  long GetGroupPayDay(long group, long ym, long* day);
  void SetPeriodButtons(int enabled);
  void NotifyCompanyName(int force);
  long GetServerVersionText(CString& text);
  long ReadCompanyName();
  long ShowBrowseMode(long company);
  long OpenByCode(long code, const WINDOWPLACEMENT* placement);
  long ReadSavedScreens(StKRWSTROW** rows, long* count);
  long DeleteSavedScreens();
  long SaveScreenRow(const StMAINCHILDWNDSTATE* state);
  int GetSavedPlacement(long code, WINDOWPLACEMENT* out);
  void PlaceOpenedScreen(CMDIChildWnd* screen, const WINDOWPLACEMENT* placement, int mode);
  void ActivateScreen(CWnd* screen);
  long GetTitleSuffix(int kind, CString& text);
  long BeforeOpenHook(CWnd*) { return 0; }
  void OnPayMonthChange();
  void OnPayGroupChange();
  void OnPrevMonth();
  void OnNextMonth();

  long LastCopyDataEmployee() const { return m_lastCopyDataEmployee; }
  void EndStartUp() { m_startUp = 0; }
  int StartUpFlag() const { return m_startUp; }
  CChildWinInfo* Registry() const { return m_registry; }
  HWND MonthCombo() const { return m_period.Combo(IDC_PAYMONTH); }
  HWND GroupCombo() const { return m_period.Combo(IDC_PAYGROUP); }
  appbars::ClAppStatusBar& StatusBar() { return m_status; }
  appbars::ClAppToolBar& CommandBar() { return m_command; }
  const char* CompanyName() const { return m_compName; }
  int MonthIndex() const { return m_monthIndex; }
  int GroupIndex() const { return m_groupIndex; }
  int AfterRestore() const { return m_afterRestore; }
  const StKKANINFO& UserEnv() const { return m_env; }
  void RefreshUserEnv();
  void RecalcLayout(BOOL notify = TRUE) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // The menu's commands: the guarded routing, then one handler and one
  // enabling rule per command id of the command table.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  virtual void OnUpdateFrameTitle(BOOL addToTitle);

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 public:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg BOOL OnQueryEndSession();
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMenuSelect(UINT id, UINT flags, HMENU menu);
  afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* data);

 private:
  bool CreateStatic(ClStartLog& log, UINT id, const char* text, RECT r, DWORD style, const char* step);
  bool StepFail(ClStartLog& log, const char* step, long msgId, bool detail);
  LRESULT OnRefill(int withLog);
  LRESULT OnScreenClosing(CWnd* screen);
  LRESULT OnRestoreScreens();
  LRESULT OnDataCommand(long kind);
  void OnEditCommand(UINT message);
  void SetBrowseText(const char* text);
  int CloseScreensForPeriod();
  void RestoreSelection(HWND combo, int index);
  CString DisplayYM(long ym, bool* ok);

  appbars::ClAppStatusBar m_status;
  CComboToolBar m_period;
  CComboToolBar m_command;
  HFONT m_font = nullptr;
  std::vector<StMAINCHILDWNDSTATE*> m_placements;
  CChildWinInfo* m_registry = nullptr;
  char m_title[64] = {};
  char m_compName[256] = {};
  // The open company's number when another company of the catalogue bears
  // its name (the title then tells them apart), else 0.
  long m_compShared = 0;
  char m_compNameSent[256] = {};
  StKKANINFO m_env{};
  CString m_server, m_sqlText;
  int m_monthIndex = -1, m_groupIndex = -1;
  long m_calendarNotice = 0;  // the year whose missing calendar was last told
  appbars::ClAppProgressBar* m_progress = nullptr;
  int m_startUp = 1;
  int m_preview = 0, m_toolStatus = 0, m_statusA = 0, m_statusB = 0;
  int m_compChosen = 0, m_dataPresent = 0, m_lowWord = 0;
  int m_afterRestore = 0, m_closingScreens = 0;
  int m_altMenu = 0, m_cmdInProgress = 0;
  int32_t m_saveSeq = 0;
  int m_storageAuth = 0;
  long m_lastCopyDataEmployee = 0;
  friend class ClZAMApp;
};

// The main frame of the running program, or null.
ClMainFrame* AppMainFrame();
