// The journal settings sheet and its two pages (see ClT020Sht.h).
#include "ClT020Sht.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLogMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "TblRecords.h"
#include "plib/dialogsub.h"
#include "t020/ClT020Access.h"
#include "t020/ClT020Proc.h"
#include "t020/T020Dlg.h"
#include "t020/res/T020_res.h"
#include "gdi/afxgdi.h"
#include "win/afxctl.h"

namespace {

const UINT kT020TekiyoIds[8] = {9008, 9010, 9014, 9016, 9018, 9019, 9020, 9021};
inline UINT T020CellId(int cls, int col) { return static_cast<UINT>(IDC_T020P1_KARI0 + 8 * col + cls); }
const UINT kT020P2Labels[12] = {9182, 9183, 9184, 9185, 9186, 9187, 9188, 9189, 9190, 9191, 9203, 9204};
const UINT kT020P2Combos[12] = {9192, 9193, 9194, 9195, 9196, 9197, 9198, 9199, 9200, 9201, 9205, 9206};

struct T020Special {
  int code;
  const char* name;
  int shikyu, kind, category;
};
const T020Special kT020Specials[] = {
    {91001, "前回端数預り", 1, 9, 5},   {91002, "前回端数仮払い", 1, 9, 4}, {91003, "今回端数預り", 1, 9, 5},
    {91004, "今回端数仮払い", 1, 9, 4}, {91005, "年末調整額還付", 1, 9, 6}, {91006, "年末調整額徴収", 1, 9, 6},
    {92001, "前回端数預り", 2, 9, 5},   {92002, "前回端数仮払い", 2, 9, 4}, {92003, "今回端数預り", 2, 9, 5},
    {92004, "今回端数仮払い", 2, 9, 4}, {92005, "年末調整額還付", 2, 9, 6}, {92006, "年末調整額徴収", 2, 9, 6},
    {93001, "年末調整額還付", 3, 9, 6}, {93002, "年末調整額徴収", 3, 9, 6},
};

const char* T020ClassName(int32_t kubun) {
  static const char* const names[] = {"その他", "資産",     "負債",       "資本",       "売上",     "売上原価", "製造原価",
                                      "販管費", "営業外収益", "営業外費用", "特別利益", "特別損失", "差引損益"};
  return kubun >= 0 && kubun <= 12 ? names[kubun] : "その他";
}

// The owning sheet of a page: its owner, or its parent without one.
CSheet* T020SheetOf(CWnd* page) {
  CWnd* w = page->GetOwner();
  if (!w) w = page->GetParent();
  return dynamic_cast<CSheet*>(w);
}

LRESULT T020PageKey(CWnd* page, WPARAM key, const char* topic) {
  CSheet* sheet = T020SheetOf(page);
  if (key == VK_ESCAPE && sheet) sheet->OwnerCancel();
  else if (key == VK_F12 && sheet) sheet->OwnerOK();
  else if (key == VK_F1) ClHelpMgr::DispTopic("CORVEL.chm", topic);
  return 0;
}

// The direct transfer's master files are in the documents folder, for the
// duration of a read.
class T020FolderSwap {
 public:
  explicit T020FolderSwap(ClT020Proc* p) : m_p(p) {
    std::memcpy(m_saved, p->m_rec.Folder, sizeof m_saved);
    if (p->m_direct == 1) T020Copy(p->m_rec.Folder, p->m_directFolder);
  }
  ~T020FolderSwap() { std::memcpy(m_p->m_rec.Folder, m_saved, sizeof m_saved); }

 private:
  ClT020Proc* m_p;
  char m_saved[257];
};

// A shown page lies above the sheet's tab control, which paints its whole
// body.
BOOL T020RaisePage(CPage* page) {
  ::SetWindowPos(page->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return page->CPage::OnSetActive();
}

int T020SetUpPage(CPage* page, CDialogSub** sub, CFont** font, UINT templ) {
  *sub = new (std::nothrow) CDialogSub(0);
  if (!*sub) return -10000;
  page->SetDialogSubClass(*sub);
  AFX_MANAGE_RESOURCES use(T020Module());
  if (!(*sub)->InitDll(page, T020Module(), templ, kT020KeyMsg, 0, kT020SelectMsg, 0, 0, 1)) return -10005;
  *font = new (std::nothrow) CFont;
  if (!*font) return -10017;
  ClLookMgr::Instance()->MakeSystemFont(*font, 1);
  return 0;
}

}  // namespace

// ---- the sheet

ClT020Sht::ClT020Sht() = default;
ClT020Sht::~ClT020Sht() = default;

long ClT020Sht::DispSheet(CWnd*) {
  CSheet sheet("仕訳設定");
  m_p1.m_proc = m_p2.m_proc = m_proc;
  sheet.AddPage(&m_p1);
  sheet.AddPage(&m_p2);
  INT_PTR result;
  {
    AFX_MANAGE_RESOURCES use(T020Module());
    result = sheet.DoModal();
  }
  if (result != IDOK) return 0;
  const DATE now = ClT020Access::Now();
  if (long b = ClDataAcr::BeginTrans(16); b < 0) return b;
  long r = m_p2.RefreshBsett();
  if (r >= 0) r = m_p1.SaveSsett(now);
  if (r >= 0) r = m_p2.SaveBsett(now);
  if (r >= 0) r = ClDataAcr::CommitTrans(16);
  if (r < 0) {
    ClDataAcr::RollbackTrans(16);
    return r;
  }
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(1134, 0, 0);
  ClLogMgr::Instance()->InsertLogData(kT020DlgKino, 27101, 3, 0, 0);
  return 0;
}

// ---- the account page

BEGIN_MESSAGE_MAP(ClT020P1, CPage)
  ON_CBN_SELENDOK(IDC_T020P1_KEITAI, OnSelendokShikyuKeitai)
  ON_CBN_CLOSEUP(IDC_T020P1_KEITAI, OnSelendokShikyuKeitai)
  ON_CBN_SELCHANGE(IDC_T020P1_ITEM, OnSelchangeKoumoku)
  ON_CBN_CLOSEUP(IDC_T020P1_ITEM, OnSelchangeKoumoku)
  ON_CONTROL_RANGE(CBN_SETFOCUS, IDC_T020P1_KARI0, IDC_T020P1_KASHIHOJO0 + 7, OnCellFocus)
  ON_CONTROL_RANGE(CBN_SELENDOK, IDC_T020P1_KARI0, IDC_T020P1_KASHIHOJO0 + 7, OnCellSel)
  ON_CONTROL_RANGE(CBN_CLOSEUP, IDC_T020P1_KARI0, IDC_T020P1_KASHIHOJO0 + 7, OnCellSel)
  ON_CONTROL_RANGE(CBN_KILLFOCUS, IDC_T020P1_KARI0, IDC_T020P1_KASHIHOJO0 + 7, OnCellKill)
  ON_CONTROL_RANGE(EN_SETFOCUS, 9008, 9021, OnTekiyoFocus)
  ON_CONTROL_RANGE(EN_KILLFOCUS, 9008, 9021, OnTekiyoKill)
  ON_BN_CLICKED(IDC_T020P1_RESTORE, OnHyojun)
  ON_MESSAGE(kT020KeyMsg, OnDlgKeyDown)
  ON_MESSAGE(WM_SHEET_HELP, OnHelpMsg)
END_MESSAGE_MAP()

ClT020P1::ClT020P1() : CPage(IDD_T020_P1) {}

ClT020P1::~ClT020P1() {
  FreeKamoku();
  delete m_pSub;
  delete m_font;
}

void ClT020P1::FreeKamoku() {
  T020FreeKamoku(m_kamoku, m_kamokuCount);
  m_kamoku = nullptr;
  m_kamokuCount = 0;
}

BOOL ClT020P1::OnSetActive() { return T020RaisePage(this); }

LRESULT ClT020P1::OnDlgKeyDown(WPARAM key, LPARAM) { return T020PageKey(this, key, "t/t020p2.htm"); }
LRESULT ClT020P1::OnHelpMsg(WPARAM, LPARAM) { return T020PageKey(this, VK_F1, "t/t020p2.htm"); }

BOOL ClT020P1::OnInitDialog() {
  CPage::OnInitDialog();
  if (int r = T020SetUpPage(this, &m_pSub, &m_font, IDD_T020_P1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(r == -10017 ? 2 : r);
    return FALSE;
  }
  for (int cls = 0; cls < 8; ++cls)
    for (int col = 0; col < 4; ++col) {
      CWnd* c = GetDlgItem(T020CellId(cls, col));
      c->SetFont(m_font);
      c->SendMessage(CB_SETDROPPEDWIDTH, col % 2 ? 308 : 385, 0);
    }
  for (UINT id : {IDC_T020P1_KEITAI, IDC_T020P1_ITEM}) GetDlgItem(id)->SetFont(m_font);
  if (int r = InitPage(); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    CDialog::OnCancel();
    return FALSE;
  }
  m_tip.SetToolTip(this, IDC_T020P1_HINT, 79, 800, 30000, 500);
  return TRUE;
}

int ClT020P1::HasSeizo() const {
  for (long i = 0; i < m_kamokuCount; ++i)
    if (m_kamoku[i].Kubun == 6) return 1;
  return 0;
}

int ClT020P1::InitPage() {
  if (int r = LoadSsett(); r < 0) return r;
  if (int r = m_proc->SupplySsett(HasSeizo()); r < 0) return r;
  if (int r = LoadSsett(); r < 0) return r;
  for (int cls = 0; cls < 8; ++cls) {
    SendDlgItemMessage(kT020TekiyoIds[cls], EM_LIMITTEXT, 30, 0);
    m_pSub->SetFepSheet(2, kT020TekiyoIds[cls], 0, 3, 4, 0);
  }
  EnableRows();
  CComboBox* keitai = GetDlgItemAs<CComboBox>(IDC_T020P1_KEITAI);
  keitai->ResetContent();
  for (const char* k : {"給与", "賞与", "年調"}) keitai->AddString(k);
  keitai->SetCurSel(0);
  OnSelendokShikyuKeitai();
  UpdateData(FALSE);
  // Account cells with nothing to choose say why once.
  if (m_kamokuCount == 0) {
    T020FolderSwap swap(m_proc);
    ClMsgMgr::Instance()->DispNmlMsg(this, 27130, nullptr, m_proc->Master("m_kamoku.csv").c_str());
  }
  return 0;
}

int ClT020P1::RestoreSsett() {
  const int seizo = HasSeizo();
  if (int r = m_proc->RestoreSsett(seizo); r < 0) return r;
  return m_proc->SupplySsett(seizo);
}

int ClT020P1::LoadSsett() {
  FreeKamoku();
  m_rows.clear();
  m_items.clear();
  {
    T020FolderSwap swap(m_proc);
    const int n = m_proc->ReadKamoku(&m_kamoku);
    if (n < 0) return n;
    m_kamokuCount = n;
  }
  StT020SSETTINFO* sys = nullptr;
  StT020SSETTINFO* fre = nullptr;
  int ns = m_proc->GetSystemSsett(&sys);
  if (ns < 0) return ns;
  int nf = m_proc->GetFreeSsett(&fre);
  if (nf < 0) {
    delete[] sys;
    return nf;
  }
  if (ns == 0) {
    delete[] sys;
    delete[] fre;
    ClMsgMgr::Instance()->DispNmlMsg(this, 27101, nullptr);
    if (int r = RestoreSsett(); r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return -27105;
    }
    sys = fre = nullptr;
    if ((ns = m_proc->GetSystemSsett(&sys)) < 0) return ns;
    if ((nf = m_proc->GetFreeSsett(&fre)) < 0) {
      delete[] sys;
      return nf;
    }
  }
  auto add = [this](StT020SSETTINFO s) {
    StT020SSETTROW r{};
    T020Copy(s.DispName, s.ItemName);
    int category = -1;
    if (!s.ItemId[0]) {
      T020Copy(s.ItemId, s.ItemCode);
      s.ShikyuType = s.ItemCode[0] == '1' ? 1 : 2;
      s.ItemType = s.ItemCode[1] == '2' ? 2 : 3;
    } else if (!s.ItemCode[0]) {
      T020Copy(s.ItemCode, s.ItemId);
      const int code = std::atoi(s.ItemId);
      for (const T020Special& sp : kT020Specials)
        if (sp.code == code) {
          T020Copy(s.DispName, sp.name);
          s.ShikyuType = sp.shikyu, s.ItemType = sp.kind, s.ItemAttr = sp.category;
        }
    }
    s.EigyoKeitai = static_cast<int32_t>(m_proc->Eigyo());
    s.Gyoushu = static_cast<int32_t>(m_proc->Gyoushu());
    if (s.ItemType == 2 || s.ItemType == 3) category = (s.ItemType == 3 ? 2 : 0) + (s.ItemAttr == 1 ? 1 : 0);
    else category = s.ItemAttr;
    r.row = s;
    r.category = category;
    for (int cls = 0; cls < 8; ++cls)
      for (int side = 0; side < 4; side += 2) {
        r.pos[cls][side] = r.pos[cls][side + 1] = -1;
        for (long k = 0; k < m_kamokuCount; ++k)
          if (m_kamoku[k].Code == s.Code[cls][side]) {
            r.pos[cls][side] = static_cast<int32_t>(k);
            for (int32_t h = 0; h < m_kamoku[k].HojoCount; ++h)
              if (m_kamoku[k].Hojo[h].Code == s.Code[cls][side + 1]) {
                r.pos[cls][side + 1] = h;
                break;
              }
            break;
          }
      }
    m_rows.push_back(r);
  };
  for (int i = 0; i < ns; ++i) add(sys[i]);
  for (int i = 0; i < nf; ++i) add(fre[i]);
  delete[] sys;
  delete[] fre;
  m_current = -1;
  return 0;
}

bool ClT020P1::RowEnabled(int cls) const {
  const bool corp = m_proc->Eigyo() == 0, other = m_proc->Gyoushu() == 1;
  if (corp && other) return cls == 0 || cls == 1 || cls == 3 || cls == 4;
  if (corp) return cls <= 6;
  if (other) return cls == 1 || cls == 3 || cls == 4 || cls == 7;
  return cls >= 1;
}

void ClT020P1::EnableRows() {
  for (int cls = 0; cls < 8; ++cls) {
    const bool on = RowEnabled(cls);
    for (int col = 0; col < 4; ++col) GetDlgItem(T020CellId(cls, col))->EnableWindow(on);
    GetDlgItem(kT020TekiyoIds[cls])->EnableWindow(on);
  }
}

void ClT020P1::OnSelendokShikyuKeitai() {
  const int shikyu = static_cast<int>(SendDlgItemMessage(IDC_T020P1_KEITAI, CB_GETCURSEL)) + 1;
  StCOMPINFO comp{};
  ClGyomuMgr::Instance()->GetCompInfo(&comp);
  std::vector<int> cats = {0, 1, 2, 3};
  if (comp.HasuAdjustType) cats.push_back(comp.HasuAdjustType + 3);
  cats.push_back(6);
  m_items.clear();
  for (int cat : cats)
    for (size_t i = 0; i < m_rows.size(); ++i)
      // A row of an item the company's item master lacks has no name: not listed.
      if (m_rows[i].row.ShikyuType == shikyu && m_rows[i].category == cat && m_rows[i].row.DispName[0])
        m_items.push_back(static_cast<int>(i));
  CComboBox* items = GetDlgItemAs<CComboBox>(IDC_T020P1_ITEM);
  items->ResetContent();
  for (int i : m_items) items->AddString(m_rows[static_cast<size_t>(i)].row.DispName);
  if (!m_items.empty()) {
    items->SetCurSel(0);
    OnSelchangeKoumoku();
  }
}

void ClT020P1::OnSelchangeKoumoku() {
  const int sel = static_cast<int>(SendDlgItemMessage(IDC_T020P1_ITEM, CB_GETCURSEL));
  if (sel < 0 || sel >= static_cast<int>(m_items.size())) return;
  m_current = m_items[static_cast<size_t>(sel)];
  ShowItem();
}

void ClT020P1::ShowItem() {
  if (m_current < 0) return;
  for (int cls = 0; cls < 8; ++cls)
    for (int col = 0; col < 4; ++col) ShowKamokuCell(cls, col, true);
  for (int cls = 0; cls < 8; ++cls)
    SetDlgItemText(kT020TekiyoIds[cls], m_rows[static_cast<size_t>(m_current)].row.Text[cls]);
}

CString ClT020P1::Entry(int cls, int col, int pos) const {
  CString t;
  const StT020SSETTROW& r = m_rows[static_cast<size_t>(m_current)];
  if (col % 2 == 0) {
    const StT020KAMOKU& k = m_kamoku[pos];
    t.Format("%-30s %-4d %-8s [%s]", k.Name, k.Code, k.Initial, T020ClassName(k.Kubun));
  } else {
    const int acct = r.pos[cls][col - 1];
    const StT020HOJO& h = m_kamoku[acct].Hojo[pos];
    t.Format("%-30s %-4d %-8s", h.Name, h.Code, h.Initial);
  }
  return t;
}

void ClT020P1::ShowKamokuCell(int cls, int col, bool enable) {
  if (m_current < 0) return;
  const StT020SSETTROW& r = m_rows[static_cast<size_t>(m_current)];
  CComboBox* c = GetDlgItemAs<CComboBox>(T020CellId(cls, col));
  c->ResetContent();
  const int pos = r.pos[cls][col];
  const bool shown = pos >= 0 && (col % 2 == 0 ? pos < m_kamokuCount
                                               : r.pos[cls][col - 1] >= 0 &&
                                                     pos < m_kamoku[r.pos[cls][col - 1]].HojoCount);
  if (shown) {
    c->AddString(Entry(cls, col, pos));
    c->SetCurSel(0);
  }
  if (enable && col % 2 == 0) {
    const bool on = RowEnabled(cls) && pos >= 0 && pos < m_kamokuCount && m_kamoku[pos].HasHojo;
    GetDlgItem(T020CellId(cls, col + 1))->EnableWindow(on);
  }
  m_openCls = m_openCol = -1;
}

void ClT020P1::FillKamokuCombo(int cls, int col) {
  if (m_current < 0) return;
  const StT020SSETTROW& r = m_rows[static_cast<size_t>(m_current)];
  CComboBox* c = GetDlgItemAs<CComboBox>(T020CellId(cls, col));
  c->ResetContent();
  if (col % 2 == 0) {
    for (long k = 0; k < m_kamokuCount; ++k) c->AddString(Entry(cls, col, static_cast<int>(k)));
  } else if (r.pos[cls][col - 1] >= 0) {
    for (int32_t h = 0; h < m_kamoku[r.pos[cls][col - 1]].HojoCount; ++h) c->AddString(Entry(cls, col, h));
  }
  c->SetCurSel(r.pos[cls][col]);
  m_openCls = cls, m_openCol = col;
}

void ClT020P1::OnCellFocus(UINT id) {
  const int k = static_cast<int>(id - IDC_T020P1_KARI0);
  FillKamokuCombo(k % 8, k / 8);
}

void ClT020P1::OnCellKill(UINT id) {
  const int k = static_cast<int>(id - IDC_T020P1_KARI0);
  ShowKamokuCell(k % 8, k / 8, false);
}

void ClT020P1::OnCellSel(UINT id) {
  if (m_current < 0) return;
  const int k = static_cast<int>(id - IDC_T020P1_KARI0), cls = k % 8, col = k / 8;
  if (m_openCls != cls || m_openCol != col) return;  // only the cell whose full list is open
  const int sel = static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL));
  StT020SSETTROW& r = m_rows[static_cast<size_t>(m_current)];
  if (sel < 0 || sel == r.pos[cls][col]) return;
  r.pos[cls][col] = sel;
  if (col % 2) {
    r.row.Code[cls][col] = m_kamoku[r.pos[cls][col - 1]].Hojo[sel].Code;
  } else {
    r.row.Code[cls][col] = m_kamoku[sel].Code;
    r.pos[cls][col + 1] = -1;
    r.row.Code[cls][col + 1] = 0;
    GetDlgItem(T020CellId(cls, col + 1))->EnableWindow(RowEnabled(cls) && m_kamoku[sel].HasHojo);
    GetDlgItemAs<CComboBox>(T020CellId(cls, col + 1))->ResetContent();
  }
  r.changed = 1;
}

void ClT020P1::OnTekiyoFocus(UINT id) { SendDlgItemMessage(id, EM_SETSEL, 0, -1); }

void ClT020P1::OnTekiyoKill(UINT id) {
  if (m_current < 0) return;
  for (int cls = 0; cls < 8; ++cls)
    if (kT020TekiyoIds[cls] == id) {
      char text[64] = {};
      GetDlgItemText(id, text, 31);
      StT020SSETTROW& r = m_rows[static_cast<size_t>(m_current)];
      if (std::strcmp(text, r.row.Text[cls]) != 0) {
        T020Copy(r.row.Text[cls], text);
        r.changed = 1;
      }
    }
}

void ClT020P1::OnHyojun() {
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 27100, nullptr) != IDYES) return;
  if (int r = RestoreSsett(); r < 0) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  if (int r = LoadSsett(); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    return;
  }
  SendDlgItemMessage(IDC_T020P1_KEITAI, CB_SETCURSEL, 0);
  OnSelendokShikyuKeitai();
}

int ClT020P1::SaveSsett(DATE time) {
  for (const StT020SSETTROW& r : m_rows)
    if (r.changed)
      if (int w = m_proc->UpdateSsett(&r.row, time); w < 0) return w;
  return 0;
}

// ---- the department page

BEGIN_MESSAGE_MAP(ClT020P2, CPage)
  ON_CONTROL_RANGE(CBN_CLOSEUP, 9192, 9206, OnBumonSel)
  ON_CONTROL_RANGE(CBN_SELENDOK, 9192, 9206, OnBumonSel)
  ON_WM_VSCROLL()
  ON_MESSAGE(kT020KeyMsg, OnDlgKeyDown)
  ON_MESSAGE(WM_SHEET_HELP, OnHelpMsg)
END_MESSAGE_MAP()

ClT020P2::ClT020P2() : CPage(IDD_T020_P2) {}

ClT020P2::~ClT020P2() {
  delete[] m_kbumon;
  delete m_pSub;
  delete m_font;
}

BOOL ClT020P2::OnSetActive() { return T020RaisePage(this); }

LRESULT ClT020P2::OnDlgKeyDown(WPARAM key, LPARAM) { return T020PageKey(this, key, "t/t020p3.htm"); }
LRESULT ClT020P2::OnHelpMsg(WPARAM, LPARAM) { return T020PageKey(this, VK_F1, "t/t020p3.htm"); }

BOOL ClT020P2::OnInitDialog() {
  CPage::OnInitDialog();
  if (int r = T020SetUpPage(this, &m_pSub, &m_font, IDD_T020_P2)) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    EndDialog(r == -10017 ? 2 : r);
    return FALSE;
  }
  for (UINT id : kT020P2Combos) {
    GetDlgItem(id)->SetFont(m_font);
    SendDlgItemMessage(id, CB_SETDROPPEDWIDTH, 308, 0);
  }
  if (int r = InitPage(); r < 0) {
    ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
    CDialog::OnCancel();
    return FALSE;
  }
  m_tip.SetToolTip(this, IDC_T020P2_HINT, 80, 800, 30000, 500);
  return TRUE;
}

int ClT020P2::InitPage() {
  {
    T020FolderSwap swap(m_proc);
    const int n = m_proc->ReadBumon(&m_kbumon);
    if (n < 0) return n;
    m_kbumonCount = n;
  }
  // The combo lists the whole company (code 0) and the selectable ones.
  m_listed.clear();
  for (long i = 0; i < m_kbumonCount; ++i)
    if (m_kbumon[i].Code == 0 || std::strcmp(m_kbumon[i].Selectable, "1") == 0) m_listed.push_back(static_cast<int>(i));
  StT020BUMONINFO* b = nullptr;
  const int n = m_proc->GetBumon(&b);
  if (n < 0) return n;
  m_rows.clear();
  for (int i = 0; i < n; ++i) {
    StT020BUMONROW r{};
    if (b[i].ShoIchiCode) std::snprintf(r.label, sizeof r.label, "　　%.30s", b[i].BumonName);
    else if (b[i].ChuIchiCode) std::snprintf(r.label, sizeof r.label, "　%.30s", b[i].BumonName);
    else std::snprintf(r.label, sizeof r.label, "%.30s", b[i].BumonName);
    r.row = b[i];
    for (size_t k = 0; k < m_listed.size(); ++k)
      if (m_kbumon[m_listed[k]].Code == b[i].KaikeiCode) r.pos = static_cast<int32_t>(k);
    m_rows.push_back(r);
  }
  delete[] b;
  const bool off = m_proc->m_rec.BumonMap == 1;
  for (int k = 0; k < 12; ++k) {
    FillBumonCombo(k);
    if (off) GetDlgItem(kT020P2Combos[k])->EnableWindow(FALSE);
  }
  CScrollBar* sb = GetDlgItemAs<CScrollBar>(IDC_T020P2_SCROLL);
  if (m_rows.size() < 13 || off) sb->EnableWindow(FALSE);
  else sb->SetScrollRange(0, static_cast<int>(m_rows.size()) - 12, FALSE);
  m_first = 0;
  ShowRows();
  return 0;
}

void ClT020P2::FillBumonCombo(int n) {
  CComboBox* c = GetDlgItemAs<CComboBox>(kT020P2Combos[n]);
  c->ResetContent();
  for (int i : m_listed) {
    const StT020KBUMON& k = m_kbumon[i];
    CString t;
    if (k.Code == 0) t = k.Name;
    else t.Format("%-30s %04d %-8s", k.Name, k.Code, k.Initial);
    c->AddString(t);
  }
  if (m_listed.size() <= 1) {
    c->SetCurSel(0);
    c->EnableWindow(FALSE);
  }
}

void ClT020P2::ShowRows() {
  const bool off = m_proc->m_rec.BumonMap == 1;
  if (m_rows.empty()) {
    for (int k = 0; k < 12; ++k) {
      SetDlgItemText(kT020P2Labels[k], k == 0 ? "全社" : "");
      SendDlgItemMessage(kT020P2Combos[k], CB_SETCURSEL, k == 0 ? 0 : static_cast<WPARAM>(-1));
      GetDlgItem(kT020P2Combos[k])->EnableWindow(FALSE);
    }
    GetDlgItem(IDC_T020P2_SCROLL)->EnableWindow(FALSE);
    return;
  }
  for (int k = 0; k < 12; ++k) {
    const size_t i = static_cast<size_t>(m_first + k);
    if (i < m_rows.size()) {
      SetDlgItemText(kT020P2Labels[k], m_rows[i].label);
      SendDlgItemMessage(kT020P2Combos[k], CB_SETCURSEL, static_cast<WPARAM>(m_rows[i].pos));
      if (!off && m_listed.size() > 1) GetDlgItem(kT020P2Combos[k])->EnableWindow(TRUE);
    } else {
      SetDlgItemText(kT020P2Labels[k], "");
      SendDlgItemMessage(kT020P2Combos[k], CB_SETCURSEL, static_cast<WPARAM>(-1));
      GetDlgItem(kT020P2Combos[k])->EnableWindow(FALSE);
    }
  }
  GetDlgItemAs<CScrollBar>(IDC_T020P2_SCROLL)->SetScrollPos(m_first);
}

void ClT020P2::Move(int delta) {
  const int top = std::max(0, static_cast<int>(m_rows.size()) - 12);
  const int first = std::min(top, std::max(0, m_first + delta));
  if (first == m_first) return;
  m_first = first;
  ShowRows();
}

BOOL ClT020P2::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    const WPARAM k = msg->wParam;
    if (ctrl && (k == VK_TAB || k == VK_PRIOR || k == VK_NEXT)) return CPage::PreTranslateMessage(msg);
    CWnd* focus = GetFocus();
    const bool first = focus && focus->m_hWnd == GetDlgItem(kT020P2Combos[0])->m_hWnd;
    const bool last = focus && focus->m_hWnd == GetDlgItem(kT020P2Combos[11])->m_hWnd;
    const bool open = focus && focus->SendMessage(CB_GETDROPPEDSTATE) != 0;
    if (first && ((k == VK_TAB && shift) || k == VK_UP)) {
      if (!open) {
        Move(-1);
        return TRUE;
      }
      if (k != VK_UP) {
        focus->SendMessage(CB_SHOWDROPDOWN, FALSE);
        return TRUE;
      }
    }
    if (last && (k == VK_RETURN || k == VK_DOWN)) {
      if (!open) {
        Move(1);
        if (k == VK_DOWN) return TRUE;
      } else if (k == VK_RETURN) {
        focus->SendMessage(CB_SHOWDROPDOWN, FALSE);
        return TRUE;
      }
    }
  }
  return CPage::PreTranslateMessage(msg);
}

void ClT020P2::OnVScroll(UINT code, UINT pos, CScrollBar*) {
  int v = m_first;
  switch (code) {
    case SB_LINEUP: v -= 1; break;
    case SB_LINEDOWN: v += 1; break;
    case SB_PAGEUP: v -= 10; break;
    case SB_PAGEDOWN: v += 10; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = static_cast<int>(pos); break;
    default: break;
  }
  Move(v - m_first);
}

void ClT020P2::OnBumonSel(UINT id) {
  int n = -1;
  for (int k = 0; k < 12; ++k)
    if (kT020P2Combos[k] == id) n = k;
  if (n < 0 || static_cast<size_t>(n + m_first) >= m_rows.size()) return;
  const int sel = static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL));
  if (sel < 0 || static_cast<size_t>(sel) >= m_listed.size()) return;
  StT020BUMONROW& r = m_rows[static_cast<size_t>(n + m_first)];
  const StT020KBUMON& k = m_kbumon[m_listed[static_cast<size_t>(sel)]];
  if (r.pos == sel && r.row.KaikeiCode == k.Code) return;
  r.pos = sel;
  r.row.KaikeiCode = k.Code;
  char name[64];
  if (k.Code == 0) std::snprintf(name, sizeof name, "%s", "全社");
  else std::snprintf(name, sizeof name, "%-30s", k.Name);
  T020Copy(r.row.KaikeiName, name);
  r.changed = 1;
}

int ClT020P2::RefreshBsett() { return m_proc->RefreshBsett(); }

int ClT020P2::SaveBsett(DATE time) {
  for (const StT020BUMONROW& r : m_rows)
    if (r.changed)
      if (int w = m_proc->UpdateBsett(&r.row, time); w < 0) return w;
  return 0;
}
