// Dialog 10446, the stored backup files (see ClDeleteBackUpDlg.h).
#include "ClDeleteBackUpDlg.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "ClBackUpKensakuDlg.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClVARNELMgr.h"
#include "KyoDlg.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "vmdb/VmdbBackupList.h"
#include "vmdb/VmdbGridKeys.h"
#include "win/afxctl.h"
#include "win/afxview.h"
#include "wlib/hyperlink.h"

namespace {
// Shows the stored backup files in a grid, lets the user mark, sort and search them, and deletes
// the marked ones. m_list holds the files, their marks, the sort order and the search conditions;
// the grid is only a picture of it, with grid row i standing for Rows()[i]. Whatever changes the
// list therefore goes through the same steps: Read where the files must be fetched again, Sort,
// then Fill, which also sets the buttons. Keys come in by the function key message or as grid
// events through WindowProc, and both meet in OnDlgKeyDown. Opening needs a successful sign-in
// before anything is read.
constexpr UINT kVmdbDeleteDlg = 10446;
constexpr UINT kVmdbGrid = 10592, kVmdbSort = 10589, kVmdbDelete = 10590, kVmdbAll = 10587, kVmdbNone = 10588,
               kVmdbSearch = 10439, kVmdbUse = 10596, kVmdbUseLabel = 10597, kVmdbLogo = 10591;
// The mark column: a circle for a marked file.
const char kVmdbTick[] = "○";
}  // namespace

BEGIN_MESSAGE_MAP(ClDeleteBackUpDlg, CDialog)
  ON_BN_CLICKED(kVmdbDelete, OnDelete)
  ON_BN_CLICKED(kVmdbAll, OnAll)
  ON_BN_CLICKED(kVmdbSearch, OnKensaku)
  ON_BN_CLICKED(kVmdbNone, OnNone)
  ON_BN_CLICKED(3, OnEnd)
  ON_BN_CLICKED(9, OnHelpBtn)
  ON_STN_CLICKED(kVmdbLogo, OnLogo)
  ON_WM_SETCURSOR()
  ON_CBN_SELCHANGE(kVmdbSort, OnSelChangeSort)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

ClDeleteBackUpDlg::ClDeleteBackUpDlg(int* signedIn, CWnd* parent)
    : CDialog(kVmdbDeleteDlg, parent), m_signedIn(signedIn), m_list(new VmdbBackupList) {}

ClDeleteBackUpDlg::~ClDeleteBackUpDlg() {
  delete m_pSub;
  // The manager outlives the dialog, so the file list it holds is emptied here.
  if (ClVARNELMgr* v = ClVARNELMgr::Inst()) v->ClearFileList();
}

INT_PTR ClDeleteBackUpDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClDeleteBackUpDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // m_grid is tied to its control during the base OnInitDialog, so nothing may use the grid before
  // that call.
  DDX_Control(dx, kVmdbGrid, m_grid);
}

BOOL ClDeleteBackUpDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  if (!m_pSub->InitDll(this, KyoModule(), kVmdbDeleteDlg, kKyoFuncKeyMsg, 0, kKyoRadioMsg, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  CenteringDialog(this);
  // A refused sign-in closes the dialog before any file is read or any log entry written.
  if (!VmdbSignIn(this, m_signedIn)) {
    CDialog::OnCancel();
    return FALSE;
  }
  ShowUsage();
  CComboBox* sort = GetDlgItemAs<CComboBox>(kVmdbSort);
  // The position in the box is the value of m_list->order: 0 by office name, 1 by backup time. The
  // strings must keep this sequence.
  sort->AddString("事業所名順");
  sort->AddString("バックアップ日時順");
  sort->SetCurSel(m_list->order);
  Read(false);
  m_list->Sort();
  // These keys are answered in WindowProc, which gets them from the grid as kEvKey events.
  for (long vk : {VK_F1, VK_F4, VK_F5, VK_F6, VK_F7, VK_F12, VK_ESCAPE, VK_SPACE, VK_RETURN}) m_grid.RegisterKey(vk, 0);
  VmdbRegisterMoveKeys(m_grid, false);
  m_grid.RegisterKey(VK_UP, 0);
  m_grid.RegisterKey(VK_DOWN, 0);
  SetUpGrid();
  Fill();
  m_grid.SetFocus();
  ClLogMgr::Instance()->InsertLogData(190, 10100, 1, 0, 0);
  return FALSE;
}

// Result -2 is reported in every case, -1 only when say is set: after a search the user is told,
// on opening and after a deletion not.
int ClDeleteBackUpDlg::Read(bool say) {
  const int r = m_list->Read();
  if (r == -2) ClMsgMgr::Instance()->DispErrMsg(this, -10833, 0, "");
  else if (r == -1 && say) ClMsgMgr::Instance()->DispErrMsg(this, -10832, 0, "");
  return r;
}

void ClDeleteBackUpDlg::SetUpGrid() {
  // The position of an entry is the column number that Fill and ShowMark write to, and the mark
  // must stay in column 0, where WindowProc looks for clicks. The count passed below has to follow
  // the table.
  static const VmdbGridCol cols[] = {{"", 50, 0x20049}, {"事業所名", 250, 0x4019}, {"バックアップ日時", 175, 0x4029},
                                     {"ファイル名", 350, 0x4019}, {"備考", 350, 0x4019}};
  VmdbSetUpGrid(m_grid, cols, 5, GetDlgItem(kVmdbSort));
}

// Rebuilds the whole grid and puts the cursor back on the first row, so it is used when the rows
// or many marks change; a single mark goes through ShowMark, which leaves the cursor alone.
void ClDeleteBackUpDlg::Fill() {
  SetButtons();
  ClTGrid& g = m_grid;
  const auto& rows = m_list->Rows();
  g.SelectArea(0);
  // Ten spare rows laid out below the files; the cursor stays on the files.
  g.SetRows(static_cast<long>(rows.size()) + 10);
  // With 3 files the grid has 13 rows, of which 3 are data rows.
  g.SetDataRows(static_cast<long>(rows.size()));
  g.SetCurRow(0);
  g.SetTopRow(0);
  g.SetCurCol(0);
  for (size_t i = 0; i < rows.size(); ++i) {
    const StVARNELFILEINFO& f = rows[i].file;
    const long r = static_cast<long>(i);
    ShowMark(r);
    g.SetCellText(r, 1, f.CompanyName);
    char when[64];
    // Date and time are packed decimal numbers: 20130125 gives 2013/01/25, and 93005 gives
    // 09:30:05, the zero padding restoring the lost leading digit.
    std::snprintf(when, sizeof when, "%04d/%02d/%02d %02d:%02d:%02d 作成", f.CreateDate / 10000, f.CreateDate / 100 % 100,
                  f.CreateDate % 100, f.CreateTime / 10000, f.CreateTime / 100 % 100, f.CreateTime % 100);
    g.SetCellText(r, 2, when);
    g.SetCellText(r, 3, f.FileName);
    g.SetCellText(r, 4, f.Remark);
  }
  g.Refresh();
}

void ClDeleteBackUpDlg::ShowMark(long row) {
  const auto& rows = m_list->Rows();
  // Guards the index into Rows(), as the grid has more rows than the list has files.
  if (row < 0 || static_cast<size_t>(row) >= rows.size()) return;
  m_grid.SetCellText(row, 0, rows[static_cast<size_t>(row)].mark ? kVmdbTick : "");
  m_grid.RefreshCell(row, 0);
}

// With 3 files and 1 marked all four controls are usable; with all 3 marked only the mark-all
// button goes grey; with none marked, delete and unmark do. OnDlgKeyDown reads these states too,
// so they also decide which keys work.
void ClDeleteBackUpDlg::SetButtons() {
  const long n = static_cast<long>(m_list->Rows().size()), marked = m_list->Marked();
  GetDlgItem(kVmdbSort)->EnableWindow(n > 0);
  GetDlgItem(kVmdbDelete)->EnableWindow(marked > 0);
  GetDlgItem(kVmdbNone)->EnableWindow(marked > 0);
  GetDlgItem(kVmdbAll)->EnableWindow(n > 0 && marked < n);
}

void ClDeleteBackUpDlg::Toggle(long row) {
  // A click may land on a spare row below the files and is then ignored.
  if (row < 0 || static_cast<size_t>(row) >= m_list->Rows().size()) return;
  m_list->Toggle(static_cast<size_t>(row));
  ShowMark(row);
  SetButtons();
}

void ClDeleteBackUpDlg::ShowUsage() {
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  // Zeroed first, so a buffer that nothing is written to reads as 0.
  char max[32] = {}, use[32] = {};
  v->GetStorageMaxVol(max, sizeof max);
  v->GetStorageUseVol(use, sizeof use);
  // The volumes come as text in bytes. "104857600" makes a capacity of 100 MB and "99614720" a use
  // of 95.0 MB, which is 95.0%. The capacity is cut to whole megabytes, and the percentage is
  // taken from that cut value.
  const long capacity = static_cast<long>(std::strtod(max, nullptr) / 1024 / 1024);
  const double used = std::strtod(use, nullptr) / 1024 / 1024;
  // Without a capacity the share is 0, which avoids a division by zero and keeps the text in its
  // normal colour.
  m_usage = capacity > 0 && used > 0 ? used / capacity * 100 : 0;
  char t[128];
  std::snprintf(t, sizeof t, "%0.1fMB / %ldMB [ %0.1f%sを使用中 ]", used, capacity, m_usage, "%");
  SetDlgItemText(kVmdbUse, t);
  Invalidate();
}

HBRUSH ClDeleteBackUpDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  HBRUSH b = CDialog::OnCtlColor(dc, wnd, kind);
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  // From 90% on, the figure and its label turn red; the brush of the base class is kept.
  if ((id == static_cast<int>(kVmdbUse) || id == static_cast<int>(kVmdbUseLabel)) && m_usage >= 90.0)
    dc->SetTextColor(RGB(255, 0, 0));
  return b;
}

void ClDeleteBackUpDlg::OnSelChangeSort() {
  const int sel = static_cast<int>(SendDlgItemMessage(kVmdbSort, CB_GETCURSEL));
  // CB_GETCURSEL gives -1 when nothing is selected. Choosing the current order again does nothing,
  // so the cursor stays where it was.
  if (sel < 0 || sel == m_list->order) return;
  m_list->order = sel;
  m_list->Sort();
  Fill();
}

void ClDeleteBackUpDlg::OnKensaku() {
  // The search dialog works on copies and writes to them only when the search is accepted. Its
  // result needs no test: after a cancel the copies still equal the list's conditions and no new
  // read follows.
  long from = m_list->from, to = m_list->to, kind = m_list->kind;
  CString office = m_list->office.c_str(), file = m_list->name.c_str();
  ClBackUpKensakuDlg dlg(&from, &to, &office, &file, &kind, this);
  dlg.DoModal();
  if (from != m_list->from || to != m_list->to || kind != m_list->kind || m_list->office != office.GetString() ||
      m_list->name != file.GetString()) {
    // Stored before Read, which is given no conditions as arguments.
    m_list->from = from, m_list->to = to, m_list->kind = kind;
    m_list->office = office.GetString(), m_list->name = file.GetString();
    Read(true);
    m_list->Sort();
    SetUpGrid();
    Fill();
  }
  m_grid.SetFocus();
}

void ClDeleteBackUpDlg::OnAll() {
  m_list->MarkAll(true);
  Fill();
  // Fill has just disabled the mark-all button and enabled this one, so the focus moves after it;
  // left on a disabled button, the keyboard would have no target.
  GetDlgItem(kVmdbNone)->SetFocus();
}

void ClDeleteBackUpDlg::OnNone() {
  m_list->MarkAll(false);
  Fill();
  // The unmark button is disabled by now, so the focus goes to the grid.
  m_grid.SetFocus();
}

void ClDeleteBackUpDlg::OnDelete() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  if (msg->DispNmlMsg(this, 10818, nullptr) != IDYES) return;
  std::vector<StVARNELFILEINFO> selection = m_list->Selection();
  // The check gets the address of the selection and can change it, hence the test for an empty one
  // after it. With -2 nothing is deleted, but the list is still read again below.
  const int check = m_list->CheckDeleteList(&selection);
  int deleted = 0;
  if (check != -2 && !selection.empty()) {
    int r;
    // When Delete returns 10820 the user is asked, and yes runs it again with the same selection
    // and count. Each run has its own progress window, closed before the question appears.
    do {
      ClScaleDlg scale(32775, nullptr);
      scale.StartScale(this, "バックアップファイル削除", "バックアップファイル削除中...", 0, "中断");
      scale.DispScale(0);
      // The callback holds scale by reference, so it may only be called while Delete runs.
      r = m_list->Delete(&selection, &deleted, [&scale](long p) { scale.DispScale(p); });
      scale.EndScale();
    } while (r == 10820 && msg->DispNmlMsg(this, 10820, nullptr) == IDYES);
  }
  // Said and recorded only when a file went.
  if (deleted > 0) {
    msg->DispNmlMsg(this, 10819, nullptr);
    ClLogMgr::Instance()->InsertLogData(190, 200, 1, 0, 0);
  }
  // Read again whatever the outcome, since a run that broke off may already have removed some
  // files. The usage is fetched anew for the same reason.
  Read(false);
  m_list->Sort();
  Fill();
  m_grid.SetFocus();
  ShowUsage();
}

void ClDeleteBackUpDlg::OnEnd() {
  ClLogMgr::Instance()->InsertLogData(190, 10200, 1, 0, 0);
  EndDialog(IDOK);
}

void ClDeleteBackUpDlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "common/DeleteBackUpDlg.htm"); }

void ClDeleteBackUpDlg::OnLogo() { ClVARNELMgr::Inst()->ShowVMDBPage(this, 0); }

// The hand over the service's logo, which opens its page.
BOOL ClDeleteBackUpDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  // TRUE ends the handling, so the base class does not put the normal arrow back.
  if (wnd && wnd->GetDlgCtrlID() == kVmdbLogo && SetHandCursor()) return TRUE;
  return CDialog::OnSetCursor(wnd, hitTest, message);
}

// Enter is handed to m_pSub as a key and does not close the dialog, as the base class would.
void ClDeleteBackUpDlg::OnOK() { m_pSub->DialogKeyDown(13); }

LRESULT ClDeleteBackUpDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  // A key reaches the handler even when its button is grey, so the button's state is asked first:
  // F4 with no file marked does nothing.
  auto enabled = [this](UINT id) { return GetDlgItem(id)->IsWindowEnabled() != FALSE; };
  switch (key) {
    case VK_F1: OnHelpBtn(); break;
    case VK_F4: if (enabled(kVmdbDelete)) OnDelete(); break;
    case VK_F5: OnKensaku(); break;
    case VK_F6: if (enabled(kVmdbAll)) OnAll(); break;
    case VK_F7: if (enabled(kVmdbNone)) OnNone(); break;
    case VK_F12: OnEnd(); break;
    default: break;
  }
  return 0;
}

LRESULT ClDeleteBackUpDlg::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(kVmdbGrid)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    // Values 0 and 1 of the click event are row and column; only a click in the mark column
    // changes a mark.
    if (e.dispid == ClTGrid::kEvLButton && e.Long(1) == 0) Toggle(e.Long(0));
    else if (e.dispid == ClTGrid::kEvKey && e.Long(1) != 0) {
      const long vk = e.Long(0);
      if (vk == VK_UP || vk == VK_DOWN) VmdbGridMove(m_grid, vk, e.Long(1), 4);
    } else if (e.dispid == ClTGrid::kEvKey) {
      const long vk = e.Long(0);
      // Page keys end here if the grid moved; otherwise they go on through the tests below.
      if ((vk == VK_PRIOR || vk == VK_NEXT) && VmdbGridMove(m_grid, vk, 0, 4)) return 0;
      if (vk == VK_SPACE) Toggle(m_grid.GetCurRow());
      else if (VmdbGridRowKey(this, m_grid, vk, 0)) {
      }
      else if (vk != VK_ESCAPE) OnDlgKeyDown(static_cast<WPARAM>(vk), 0);
    }
    // Grid events end here and are not passed to the base class.
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
