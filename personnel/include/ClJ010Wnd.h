// The personnel record screen (13010) and its part-time form: a screen of
// the frame's base whose two splitters hold the function pane (with its
// own function bar), the header, the employee list and the history pane.
// The window alone receives the screen's messages (1034..1081): it starts
// and stops the workers through the processing object and calls back into
// the panes. The main program constructs it, sets the open mode and calls
// Create.
#pragma once

#include <vector>

#include <frame/ScreenWnd.h>

#include "win/afxview.h"
#include "win/afxwnd.h"

class ClJ010Proc;
class ClJ010ViewFunc;
class ClJ010ViewHead;
class ClJ010ViewList;
class ClJ010ViewHist;
class ClScaleDlg;
struct _SLOOKPARAMS;

// The splitters report a press (1) and a release (2) of their bars.
using J010TrackFn = void (*)(CWnd* owner, int what);

class ClJ010SpltHorz : public CSplitterWnd {
 public:
  void SetTrackCallback(J010TrackFn fn, CWnd* owner) {
    m_pfnTrack = fn;
    m_pTrackOwner = owner;
  }
  int HitTest(CPoint pt) const override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CRect FixedBar() const;
  unsigned char m_bDragging = 0;
  J010TrackFn m_pfnTrack = nullptr;
  CWnd* m_pTrackOwner = nullptr;
};

class ClJ010SpltVirt : public CSplitterWnd {
 public:
  void SetTrackCallback(J010TrackFn fn, CWnd* owner) {
    m_pfnTrack = fn;
    m_pTrackOwner = owner;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  unsigned char m_bDragging = 0;
  J010TrackFn m_pfnTrack = nullptr;
  CWnd* m_pTrackOwner = nullptr;
};

// One employee-list column of the saved settings (45 bytes).
#pragma pack(push, 1)
struct __attribute__((packed)) UStJ010LISTCOL {
  char szName[32];
  unsigned char bShown;
  int32_t nOrder;
  double dWidth;
};
// The saved settings "J0100000" (245 bytes).
struct __attribute__((packed)) UStJ010SETTING {
  int32_t nSize;
  double dHeadRatio;
  double dListRatio;
  UStJ010LISTCOL aCol[5];
};
#pragma pack(pop)
static_assert(sizeof(UStJ010LISTCOL) == 45, "list column record");
static_assert(sizeof(UStJ010SETTING) == 245, "J0100000");

// Module-wide flags read by the panes, the grid and the dialogs.
extern unsigned char s_bModalUp;
extern unsigned char s_bFatalError;

class ClJ010Wnd : public ClScreenWnd {
 public:
  ClJ010Wnd();
  ~ClJ010Wnd() override;
  // Non-zero when the window exists; on failure it has destroyed itself.
  int Create(const char* title, long style, CMDIFrameWnd* frame = nullptr);

  // The settings as stored, or the defaults (with the names and width
  // limits applied when read).
  static UStJ010SETTING ReadSettings();
  static UStJ010SETTING DefaultSettings();

  // Read by the panes and the tests.
  ClJ010Proc* Proc() const { return m_pProc; }
  ClJ010ViewFunc* ViewFunc() const { return m_pViewFunc; }
  ClJ010ViewHead* ViewHead() const { return m_pViewHead; }
  ClJ010ViewList* ViewList() const { return m_pViewList; }
  ClJ010ViewHist* ViewHist() const { return m_pViewHist; }
  long ActivePane() const { return m_nActivePane; }
  bool IsPhotoMode() const { return m_bPhotoMode != 0; }
  // The message display of the window (1076): the list pane disabled
  // while it is up; the button pressed (0 for errors).
  long ShowMsg(long id, const char* text = nullptr);
  // The base's errors (printing, closing) go through the same display.
  void ShowBaseError(long code, const char* paper = nullptr) override { ShowMsg(code, paper); }

  // The print manager's messages: the report chosen (1124), its page count
  // (1125) and pages (1126), the job's end (1127) and the detail dialog.
  long SetShoshikiFlag(WPARAM wParam, LPARAM lParam) override;
  long SetMaxPage(WPARAM wParam, LPARAM lParam) override;
  long SetFormData(WPARAM wParam, LPARAM lParam) override;
  long EndPrint(WPARAM wParam, LPARAM lParam) override;
  long ShowPrintDetail(CWnd* parent, LPARAM lParam) override;
  void PrintAgain() override { OnPrint(false); }
  // A close waits for the nested waits and for the queued saves.
  void OnClose() override;

  long m_nOpenMode = 0;

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* ctx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

 private:
  friend class ClJ010WndTest;
  long CreatePanes(CCreateContext* ctx);
  static void OnTrack(CWnd* owner, int what);
  // Worker and pane messages.
  void OnListCount(WPARAM w);
  void OnListRows();
  void OnListDone(WPARAM w);
  void OnColRows();
  void OnSummary();
  void OnLoadStart(WPARAM w, LPARAM l);
  void OnLoadRow(WPARAM w, LPARAM l);
  void OnLoadDone(WPARAM w, LPARAM l);
  void OnSaveDone(LPARAM l);
  void AskFailedSave();
  int SettleFailedSave();
  void WriteNumLogs(long shain, bool write);
  void OnPhoto(WPARAM w, LPARAM l);
  void OnFatal(WPARAM w, LPARAM l);
  void OnWorkerFailed(WPARAM w, LPARAM l);
  void EndModalDialog();
  void UpdateKeys();
  void OnPaneActive(WPARAM w);
  void RestorePane();
  LRESULT OnKey(WPARAM key, LPARAM mods);
  void OnTimer(UINT_PTR id);
  // Shared steps.
  void Pump();
  int WaitSave();
  int WaitPhoto();
  // While a wait pumps every message (its progress box does), a close that
  // arrives is held and posted again when the outermost wait is over: the
  // window and its data outlive every wait running on them.
  struct Nested {
    explicit Nested(ClJ010Wnd* w) : w_(w) { ++w_->m_nNested; }
    ~Nested();
    Nested(const Nested&) = delete;
    Nested& operator=(const Nested&) = delete;
    ClJ010Wnd* w_;
  };
  void PumpRecord();
  void DrainList();
  void StopListThreads();
  void StopRecordLoad();
  int LeaveCheck();
  void ReflectFamily();
  void CloseSteps(int answer);
  bool PrepareClose();
  void OnLeaveScreen();
  void StartList();
  void ReloadList();
  void ClearRecord();
  void NotifyMasterChange(int32_t kind, uint64_t mask);
  void WriteLog(long event, long kind, const char* a, const char* b, const char* c);
  // Commands.
  void OnFuncKey(WPARAM key, LPARAM l);
  void OnPrint(bool fromKey);
  LRESULT OnPicturePick(char* path);
  void OnPhotoChoose();
  void OnPhotoDropped(HDROP drop);
  void ImportPhoto(const char* path);
  LRESULT OnImportWait();
  void OnSelectEmployee(long row);
  void OnSectionChoice(long now, long old);
  void OnOrderChoice(long now, long old);
  void ShowCurrentSection(int load);
  void MoveRow(bool up);
  void InsertRow();
  void DeleteRow(long repeat);
  long FirstSectionWithDetails() const;
  INT_PTR RunModal(CDialog& dlg);
  bool LeaveAndSave();
  void OnSearch();
  void OnCodeChange();
  void OnTags();
  void OnColOrder();
  int GuardFamilyRow(long row, bool* number, CString* member);

  ClJ010SpltHorz m_wndSpltHorz;
  ClJ010SpltVirt m_wndSpltVirt;
  CRect m_rcFunc, m_rcHead, m_rcList, m_rcHist;
  long m_nHeadUnit = 0;
  ClJ010Proc* m_pProc = nullptr;
  _SLOOKPARAMS* m_pLook = nullptr;  // owned
  long m_nShownRows = 0;
  long m_nLoadSeq = 0;
  long m_nCodeChanged = 0;
  long m_nPrnReport = 0;
  long m_nReselectRow = -1;
  unsigned char m_bSessionEnd = 0;
  unsigned char m_bInPump = 0;
  unsigned char m_bFatal = 0;
  long m_nSaveFail = 0;  // the code of the save that stopped, for its message
  // Deleted family members with a personal number: their record (34005)
  // is written once the deletion is committed.
  struct NumLog {
    long shain;
    CString name, member;
  };
  std::vector<NumLog> m_aNumLogs;
  unsigned char m_bInClose = 0;
  unsigned char m_bCloseHeld = 0;
  int m_nNested = 0;
  unsigned char m_bAskHeld = 0;  // a failed save's question waits for the nested wait's end
  unsigned char m_bPhotoMode = 0;
  CWnd* m_pModalDlg = nullptr;
  unsigned char m_bInCommand = 0;
  ClJ010ViewFunc* m_pViewFunc = nullptr;
  ClJ010ViewHead* m_pViewHead = nullptr;
  ClJ010ViewList* m_pViewList = nullptr;
  ClJ010ViewHist* m_pViewHist = nullptr;
  long m_nActivePane = 0;
  long m_bMdiActive = 0;
  unsigned char m_bFocused = 0;
  unsigned char m_bReselect = 0;
  unsigned char m_bCreated = 0;
  unsigned char m_bFirstList = 1;
  int m_nTimer1 = 0, m_nTimer2 = 0;
  UStJ010SETTING m_stSetting{};
  bool m_bSettingStored = false;
};
