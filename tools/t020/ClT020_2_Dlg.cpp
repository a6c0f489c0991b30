// Dialog 9208, step 2 of the journal export (see ClT020_2_Dlg.h).
#include "ClT020_2_Dlg.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "ClDataAcr.h"
#include "ClDeleteBackUpDlg.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClScaleDlg.h"
#include "ClVARNELMgr.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "t020/ClT020Proc.h"
#include "t020/ClT020Siwake.h"
#include "t020/T020Dlg.h"
#include "t020/T020Formats.h"
#include "t020/res/T020_res.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"
#include "win/paths.h"
#include "win/process.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

ClT020_2_Dlg::Opener& T020Opener() {
  static ClT020_2_Dlg::Opener opener = nullptr;
  return opener;
}

bool T020ShellOpen(const char* path) {
  SHELLEXECUTEINFO sei{};
  sei.cbSize = sizeof sei;
  sei.lpVerb = "open";
  sei.lpFile = path;
  sei.nShow = SW_SHOWNORMAL;
  return ShellExecuteEx(&sei) != FALSE;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClT020_2_Dlg, CDialog)
  ON_BN_CLICKED(IDC_T020_2_CREATE, OnSakusei)
  ON_BN_CLICKED(IDC_T020_2_PREV, OnPrev)
  ON_BN_CLICKED(IDC_T020_2_HELP, OnHelpBtn)
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(kT020KeyMsg, OnFuncKey)
END_MESSAGE_MAP()

ClT020_2_Dlg::ClT020_2_Dlg(int direct, const char* outFile, char* spare, const char* masterFolder,
                           HINSTANCE* spareModule, int* bridgeSigned, const char* dataId, CWnd* parent)
    : CDialog(IDD_T020_2, parent),
      m_direct(direct),
      m_outFile(outFile ? outFile : ""),
      m_spare(spare),
      m_masterFolder(masterFolder ? masterFolder : ""),
      m_spareModule(spareModule),
      m_bridgeSigned(bridgeSigned ? *bridgeSigned : 0),
      m_dataId(dataId ? dataId : "") {}

ClT020_2_Dlg::~ClT020_2_Dlg() {
  delete m_pSub;
  delete m_font;
  delete[] m_pays;
}

void ClT020_2_Dlg::SetOpener(Opener opener) { T020Opener() = opener; }

INT_PTR ClT020_2_Dlg::DoModal() {
  AFX_MANAGE_RESOURCES use(T020Module());
  return CDialog::DoModal();
}

BOOL ClT020_2_Dlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto end = [this](long id, INT_PTR result) {
    if (id) ClMsgMgr::Instance()->DispErrMsg(this, id, 0, "");
    EndDialog(static_cast<int>(result));
    return FALSE;
  };
  m_pSub = new (std::nothrow) CDialogSub(0);
  if (!m_pSub) return end(-10000, IDCANCEL);
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, T020Module(), IDD_T020_2, kT020KeyMsg, 0, kT020SelectMsg, 0, 0, 1))
    return end(-10005, -10005);
  m_font = new (std::nothrow) CFont;
  if (!m_font) return end(-10000, IDCANCEL);
  ClLookMgr::Instance()->MakeSystemFont(m_font, 1);
  CWnd* list = GetDlgItem(IDC_T020_2_LIST);
  m_list = list ? dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(list->GetSafeHwnd())) : nullptr;
  if (!m_list || !m_proc) return end(-10017, IDCANCEL);
  m_list->SetFont(m_font);
  if (!SetDispData()) return end(0, IDCANCEL);
  return TRUE;
}

bool ClT020_2_Dlg::SetDispData() {
  const StT0200001& r = m_proc->m_rec;
  CConvYmd ymd;
  CString from, to, text;
  ymd.ConvYMFromSeirekiYM(r.FromYear * 100 + r.FromMonth, 1, 3, from);
  ymd.ConvYMFromSeirekiYM(r.ToYear * 100 + r.ToMonth, 1, 3, to);
  text.Format("%s ～ %s", from.GetString(), to.GetString());
  SetDlgItemText(IDC_T020_2_PERIOD, text);
  text = T020FormatLabel(r.Format);
  if (m_direct) text += "（仕訳を直接転送する）";
  SetDlgItemText(IDC_T020_2_FORMAT, text);
  static const char* const tax[] = {"外税", "内税", "なし", "Accorvaに従う"};
  static const char* const rate[] = {"３％", "５％", "８％", "１０％", "８％軽減"};
  SetDlgItemText(IDC_T020_2_TAX, r.TaxMethod >= 0 && r.TaxMethod <= 3 ? tax[r.TaxMethod] : "");
  SetDlgItemText(IDC_T020_2_RATE, r.TaxRate >= 0 && r.TaxRate <= 4 ? rate[r.TaxRate] : "");
  SetDlgItemText(IDC_T020_2_BUMON, r.BumonMap ? "しない" : "する");
  if (r.Numbering == 1) text.Format("指定の番号から(%9ld～)", static_cast<long>(r.StartNo));
  else text = r.Numbering == 0 ? "最大＋１" : "付けない";
  SetDlgItemText(IDC_T020_2_NUMBER, text);
  const bool upper = T020Numbering(r.Format).upperLower;
  SetDlgItemText(IDC_T020_2_HUSEN1, !r.Husen1 ? "" : upper ? "上段付箋をチェック" : "付箋１をチェック");
  SetDlgItemText(IDC_T020_2_HUSEN2, !r.Husen2 ? "" : upper ? "下段付箋をチェック" : "付箋２をチェック");
  SetDlgItemText(IDC_T020_2_TEKIYO, r.TekiyoMode ? "集計条件に含めない" : "集計条件に含める");
  delete[] m_pays;
  m_pays = nullptr;
  const int n = m_proc->GetTaishou(r.FromYear * 100L + r.FromMonth, r.ToYear * 100L + r.ToMonth, &m_pays);
  if (n < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10017, 0, "");
    return false;
  }
  m_payCount = n;
  m_list->ResetContent();
  for (long i = 0; i < m_payCount; ++i) {
    const StT020TAISHOUINFO& p = m_pays[i];
    char date[64] = {};
    m_proc->FormatYmd(p.PayDate, date);
    const char* kind = p.Kind == 0 ? "給与" : p.Kind == 1 ? "賞与" : "単独年調";
    char line[160];
    std::snprintf(line, sizeof line, "%-12s　%-22s　%-30s", kind, date, p.Kind == 0 ? p.Name : "");
    const int at = m_list->AddString(line);
    m_list->SetCheck(at, 1);
  }
  GetDlgItem(IDC_T020_2_CREATE)->EnableWindow(m_payCount > 0);
  return true;
}

LRESULT ClT020_2_Dlg::OnFuncKey(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelpBtn();
  else if (key == VK_F12) OnSakusei();
  return 0;
}

void ClT020_2_Dlg::OnOK() { m_pSub->DialogKeyDown(13); }

void ClT020_2_Dlg::OnCancel() {
  if (m_pSub && !m_pSub->DialogKeyDown(VK_ESCAPE)) return;
  CloseLink();
  EndDialog(IDCANCEL);
}

void ClT020_2_Dlg::OnPrev() { EndDialog(IDOK); }

void ClT020_2_Dlg::OnHelpBtn() { ClHelpMgr::DispTopic("CORVEL.chm", "t/t020dlg2.htm"); }

void ClT020_2_Dlg::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (show && m_hStep1 && IsWindow(m_hStep1)) ::ShowWindow(m_hStep1, SW_HIDE);
}

void ClT020_2_Dlg::CloseLink() {
  if (!m_proc) return;
  m_proc->Logout(&m_bridgeSigned);
  m_proc->EndLink();
}

void ClT020_2_Dlg::OnSakusei() {
  if (!GetDlgItem(IDC_T020_2_CREATE)->IsWindowEnabled()) return;
  StT0200001& rec = m_proc->m_rec;
  if (rec.Format == kT020Ledvio && !m_proc->IsLedvioInstalled()) {
    ClMsgMgr::Instance()->DispErrMsg(this, -27111, 0, nullptr, "Orbix", "直接転送を中止します。");
    EndDialog(IDCANCEL);
    return;
  }
  const int r = MakeSiwakeData();
  if (r == 0) return;
  if (r < 0) {
    EndDialog(IDCANCEL);
    return;
  }
  if (m_direct) std::snprintf(rec.Folder, sizeof rec.Folder, "ON %s", m_dataId);
  if (m_storageExchange) T020Copy(rec.Folder, m_masterFolder);
  if (m_proc->UpdateCompt() >= 0) {
    int32_t masks[4] = {0, 1, 0, 0};
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(1134, reinterpret_cast<WPARAM>(masks), 0);
  }
  if (m_direct) T020Copy(rec.OutFile, m_outFile.c_str());
  if (long s = SaveSettings(); s < 0) ClMsgMgr::Instance()->DispErrMsg(this, s, 0, "");
  EndDialog(IDCANCEL);
}

int ClT020_2_Dlg::MakeSiwakeData() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  std::vector<int> ticked(static_cast<size_t>(m_payCount), 0);
  bool any = false;
  for (long i = 0; i < m_payCount; ++i) any |= (ticked[static_cast<size_t>(i)] = m_list->GetCheck(static_cast<int>(i)) ? 1 : 0);
  if (!any) {
    msg->DispErrMsg(this, -27106, 0, "");
    return 0;
  }
  ClScaleDlg scale(32775, nullptr);
  auto start = [&](long pos) {
    scale.StartScale(this, "集計中...", "しばらくお待ちください", 0, "中断");
    scale.DispScale(pos);
  };
  auto stop = [&] {
    scale.DispScale(100);
    scale.EndScale();
  };
  start(0);
  ClT020Siwake sw(m_proc, m_direct, m_masterFolder);
  sw.SetPayments(m_pays, m_payCount, ticked);
  sw.SetProgress([&scale](long pos) { scale.DispScale(pos); });
  if (int r = sw.PrepareSiwake(); r < 0) {
    stop();
    CloseLink();
    msg->DispErrMsg(this, r, 0, "");
    return -1;
  }
  int unposted = 0;
  const int rows = sw.CheckSiwakeKamoku(&unposted);
  if (rows < 0) {
    stop();
    CloseLink();
    msg->DispErrMsg(this, rows, 0, "");
    return -1;
  }
  // The employees the journal leaves out by their class, named before
  // anything is written and again with the result.
  std::string left;
  int64_t leftTotal = 0;
  if (int r = sw.LeftOut(&left, &leftTotal); r < 0) {
    stop();
    CloseLink();
    msg->DispErrMsg(this, r, 0, "");
    return -1;
  }
  const std::string leftText = left.empty() ? "" : "\r\n従業員区分が集計対象外のため仕訳データが作成されない支給：\r\n" + left;
  // Items without accounts and employees left out by class are two
  // different things to the clerk, each asked on its own.
  if (unposted || !left.empty()) {
    scale.EndScale();
    if (unposted && msg->DispNmlMsg(this, 27103, nullptr) != IDYES) return 0;
    if (!left.empty() && msg->DispNmlMsg(this, kT020LeftOutMsg, left.c_str()) != IDYES) return 0;
    start(30);
  }
  int lines = 0;
  const int32_t startNo = m_proc->m_rec.StartNo;
  bool numberStored = false;
  if (rows > 0) {
    // In file mode the next number is stored before the journal takes its
    // name: a run killed after that may skip numbers, never repeat them.
    // A direct transfer stores it once the accounting product took it.
    if (!m_direct)
      sw.SetBeforeCommit([&] {
        const long r = StoreStartNo(m_proc->m_rec.StartNo);
        numberStored = r >= 0;
        return r;
      });
    lines = sw.WriteSiwakeFile(rows);
    if (lines < 0) {
      // Nothing of a failed file goes anywhere, and nothing is stored.
      m_proc->m_rec.StartNo = startNo;
      if (numberStored) StoreStartNo(startNo);
      stop();
      CloseLink();
      msg->DispErrMsg(this, lines, 0, "");
      return -1;
    }
    int uploaded = 0;
    if (m_saveCloud && m_storageResult) {
      ClVARNELMgr* v = ClVARNELMgr::Inst();
      v->SetFileInfo("", 0);
      v->SetParent(this);
      uploaded = SaveToStorage(m_outFile.c_str());
    }
    int32_t flag = m_storageExchange;
    ClSaveMgr::Instance()->SetSaveData(2, "T0200010", &flag, sizeof flag);
    if (m_saveCloud != m_saveCloudSaved) {
      flag = m_saveCloud;
      ClSaveMgr::Instance()->SetSaveData(2, "T0200011", &flag, sizeof flag);
    }
    if (uploaded) {
      if (m_usage < 0) {
        long capacity = 0;
        double used = 0;
        T020StorageUsage(&capacity, &used, &m_usage);
      }
      if (m_usage >= 90.0 && msg->DispNmlMsg(this, 10821, nullptr) == IDYES) {
        int signedIn = 1;
        ClDeleteBackUpDlg del(&signedIn, this);
        if (del.DoModal() == IDCANCEL) ClLogMgr::Instance()->InsertLogData(190, 10200, 1, 0, 0);
      }
    }
  }
  stop();
  ClLogMgr::Instance()->Term();
  if (m_direct && lines > 0 && SendSiwake() != 0) {
    CloseLink();
    msg->DispErrMsg(this, -27116, 0, "");
    ClLogMgr::Instance()->Init();
    return -1;
  }
  if (m_direct && lines > 0 && m_proc->m_rec.StartNo != startNo) {
    if (long s = StoreStartNo(m_proc->m_rec.StartNo); s < 0) msg->DispErrMsg(this, s, 0, "");
  }
  CloseLink();
  ClLogMgr::Instance()->Init();
  const long done = m_direct ? 27104 : 27102;
  if (!leftText.empty()) {
    char head[128];
    const char* format = ClMsgMgr::FindText(done);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(head, sizeof head, format ? format : "%d", lines);
#pragma GCC diagnostic pop
    msg->SetMsgText(done, (std::string(head) + "\r\n" + leftText).c_str());
  }
  msg->DispNmlMsg(this, done, nullptr, lines);
  ClLogMgr* log = ClLogMgr::Instance();
  log->SetArray(T020FormatLabel(m_proc->m_rec.Format));
  log->SetArray(m_direct ? "直接" : "間接");
  log->SetArray(static_cast<long>(lines));
  log->SetArray(m_proc->m_rec.OutFile);
  log->InsertLogData(kT020DlgKino, 27100, 5, 0, 0);
  return 1;
}

namespace {
std::string T020NumberText(int32_t v) {
  char t[16];
  CConv().NotCommaStr(t, static_cast<LONG>(v));
  return t;
}

// One setting of the dialog's, written as its row stands (made or updated).
long T020StoreItem(long item, const std::string& text) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  StDLGIINFO rec{};
  long rows = 0;
  g->GetDlgitInfo(kT020DlgKino, item, &rec, &rows);
  return g->UpdateDlgit(kT020DlgKino, item, rows > 0 ? 1 : 0, text.c_str(), 0);
}
}  // namespace

long ClT020_2_Dlg::StoreStartNo(int32_t next) {
  const long w = T020StoreItem(9, T020NumberText(next));
  return w < 0 ? w : 0;
}

long ClT020_2_Dlg::SaveSettings() {
  const StT0200001& r = m_proc->m_rec;
  auto number = T020NumberText;
  const std::pair<long, std::string> items[] = {
      {1, r.Folder},
      {2, r.OutFile},
      {3, number(r.FromYear)},
      {4, number(r.FromMonth)},
      {5, number(r.ToYear)},
      {6, number(r.ToMonth)},
      {7, number(r.Format)},
      {8, number(r.Numbering)},
      {9, number(r.StartNo)},
      {10, number(r.TaxMethod)},
      {r.Format < 26 ? 11L : 16L, number(r.TaxRate)},
      {12, number(r.BumonMap)},
      {13, r.Husen1 == 1 ? "1" : "0"},
      {14, r.Husen2 == 1 ? "1" : "0"},
      {15, number(r.TekiyoMode)},
  };
  if (long b = ClDataAcr::BeginTrans(16); b < 0) return b;
  for (const auto& [item, text] : items) {
    if (long w = T020StoreItem(item, text); w < 0) {
      ClDataAcr::RollbackTrans(16);
      return w;
    }
  }
  if (long c = ClDataAcr::CommitTrans(16); c < 0) {
    ClDataAcr::RollbackTrans(16);
    return c;
  }
  return 1;
}

int ClT020_2_Dlg::SaveToStorage(const char* path) {
  if (!ClVARNELMgr::Inst()->SendTFile(path, kT020JournalKind)) return 0;
  ClLogMgr::Instance()->SetArray(path);
  ClLogMgr::Instance()->InsertLogData(kT020DlgKino, 10704, 5, 0, 0);
  return 1;
}

int ClT020_2_Dlg::SendSiwake() {
  char shown[261] = {};
  const int r = m_proc->TransferSiwake(m_bridgeSigned, m_product.c_str(), m_proc->m_rec.OutFile, shown);
  if (r != 0) OpenFileAndWait(shown);
  return r;
}

bool ClT020_2_Dlg::OpenableFile(const char* path) {
  if (!path || !*path) return false;
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '\\');
  if (!dot || (slash && dot < slash)) return false;
  std::string ext(dot + 1);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  if (ext != "txt" && ext != "log" && ext != "csv") return false;
  std::string full;
  if (!wp::FullWinPath(path, &full) || full != path) return false;
  struct stat st{};
  return ::stat(wp::ToHostPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The bridge's report of a failed transfer, shown by the shell; the
// dialog's own loop goes on meanwhile.
void ClT020_2_Dlg::OpenFileAndWait(const char* path) {
  if (m_opening || !OpenableFile(path)) return;
  m_opening = true;
  BringWindowToTop();
  if (T020Opener()) T020Opener()(path);
  else T020ShellOpen(path);
  m_opening = false;
}
