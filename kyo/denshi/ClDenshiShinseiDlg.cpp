// Dialog 10560: the entries of an electronic application's output, their
// checks and the files of an earlier run.
#include "ClDenshiShinseiDlg.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>
#include <string>

#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClKenpoInputD.h"
#include "ClMsgMgr.h"
#include "KyoDlg.h"
#include "Statictip.h"
#include "plib/dialogsub.h"
#include "res/ZAMBKYO_res.h"
#include "win/collections.h"
#include "win/afxview.h"
#include "win/files.h"

namespace {

const char* const kReports[2] = {"被扶養者(異動)届／国民年金第3号被保険者関係届", "第3号被保険者関係届"};

bool Between(unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }
bool Lead(unsigned char b) { return Between(b, 0x81, 0x9F) || Between(b, 0xE0, 0xFC); }

// A folder the program can name: a drive and a backslash.
bool Absolute(const std::string& f) {
  return f.size() >= 3 && std::isalpha(static_cast<unsigned char>(f[0])) && f[1] == ':' && f[2] == '\\';
}

// The names of the files in a folder matching a pattern (one listing).
std::set<std::string> Listing(const std::string& folder, const char* pattern) {
  std::set<std::string> names;
  WIN32_FIND_DATA fd{};
  HANDLE h = FindFirstFile((folder + pattern).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(fd.cFileName);
  } while (FindNextFile(h, &fd));
  FindClose(h);
  return names;
}

// KPFD0006_<id>_<nnn>.csv, the per-employee files of a society's run.
bool EmployeeFile(const std::string& n) {
  const std::string head = "KPFD0006_", tail = ".csv";
  if (n.size() < head.size() + 5 + tail.size() || n.compare(0, head.size(), head) != 0 ||
      n.compare(n.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string mid = n.substr(head.size(), n.size() - head.size() - tail.size());
  if (mid.size() < 5 || mid[mid.size() - 4] != '_') return false;
  for (size_t i = mid.size() - 3; i < mid.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(mid[i]))) return false;
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(ClDenshiShinseiDlg, CDialog)
  ON_MESSAGE(kKyoFuncKeyMsg, OnDlgKeyDown)
  ON_BN_CLICKED(IDC_DS_EXEC, OnExec)
  ON_BN_CLICKED(IDC_DS_HELP, OnHelp)
  ON_BN_CLICKED(IDC_DS_KENPOINPUT, OnKenpoInput)
  ON_BN_CLICKED(IDC_DS_NENKIN, SetMask)
  ON_BN_CLICKED(IDC_DS_KENPO, SetMask)
  ON_CBN_SELCHANGE(IDC_DS_CHOUHYOU, SetMask)
  ON_EN_CHANGE(IDC_DS_HUGO, OnChangeHugo)
  ON_EN_CHANGE(IDC_DS_KIGO, OnChangeKigo)
  ON_EN_SETFOCUS(IDC_DS_HUGO, OnSetFocusEdit)
  ON_EN_SETFOCUS(IDC_DS_KIGO, OnSetFocusEdit)
END_MESSAGE_MAP()

ClDenshiShinseiDlg::ClDenshiShinseiDlg(CWnd* parent, long functionCode, const char* outputFolder, int reportFlag)
    : CDialog(IDD_BKYO_DENSHISHINSEI, parent),
      m_nReportFlag(reportFlag),
      m_code(functionCode),
      m_pIds(new CStringArray) {
  std::snprintf(m_szFolder, sizeof m_szFolder, "%s", outputFolder ? outputFolder : "");
}

ClDenshiShinseiDlg::~ClDenshiShinseiDlg() {
  for (ClStatictip* t : m_pTip) delete t;
  delete m_pSub;
  m_pIds->RemoveAll();
  delete m_pIds;
}

INT_PTR ClDenshiShinseiDlg::DoModal() {
  AFX_MANAGE_RESOURCES use(KyoModule());
  return CDialog::DoModal();
}

void ClDenshiShinseiDlg::AppendShainIDList(const CStringArray& ids) { m_pIds->Append(ids); }

void ClDenshiShinseiDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_DS_HUGO, m_strHugo);
  DDX_Text(dx, IDC_DS_KIGO, m_strKigo);
}

bool ClDenshiShinseiDlg::Checked(UINT id) const { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

unsigned long ClDenshiShinseiDlg::CharType(const char* p) {
  const unsigned char b = static_cast<unsigned char>(*p);
  if (!Lead(b)) {
    if (b == ' ') return 0x10000002;
    if (b == '-') return 0x10000004;
    if (Between(b, '0', '9')) return 0x10000008;
    if (Between(b, 'A', 'Z')) return 0x10000010;
    if (Between(b, 'a', 'z')) return 0x10000020;
    if (Between(b, 0xA6, 0xDF)) return 0x10000040;
    if (b >= 0x80) return 0x40000001;  // no character: 0x80, 0xA0, 0xFD-0xFF
    return 0x10000001;
  }
  const unsigned char t = static_cast<unsigned char>(p[1]);
  if (t == 0) return 0x40000001;  // a lead byte at the end: no character
  const unsigned c = b * 256u + t;
  if (c == 0x8140) return 0x20000002;
  if (Between(c, 0x8141, 0x8164)) return 0x20001000;
  if (Between(c, 0x8165, 0x817A)) return 0x20002000;
  if (Between(c, 0x817B, 0x818A)) return c == 0x817F ? 0x20000001 : 0x20004000;
  if (Between(c, 0x818B, 0x8193)) return 0x20008000;
  if (Between(c, 0x8194, 0x81AC)) return 0x20010000;
  if (Between(c, 0x824F, 0x8258)) return 0x20000008;
  if (Between(c, 0x8260, 0x8279)) return 0x20000010;
  if (Between(c, 0x8281, 0x829A)) return 0x20000020;
  if (Between(c, 0x829F, 0x82F1)) return 0x20000080;
  if (Between(c, 0x8340, 0x8396)) return c == 0x837F ? 0x20000001 : 0x20000040;
  if (Between(c, 0x839F, 0x83B6) || Between(c, 0x83BF, 0x83D6)) return 0x20000100;
  if ((Between(c, 0x8440, 0x8460) || Between(c, 0x8470, 0x8491)) && c != 0x847F) return 0x20000200;
  const bool trail = Between(t, 0x40, 0x7E) || Between(t, 0x80, 0xFC);
  if (Between(c, 0x889F, 0x9872) && trail) return 0x20000400;
  if (Between(c, 0x989F, 0xEAA4) && trail && !Between(b, 0xA0, 0xDF)) return 0x20000800;
  return 0x20000001;
}

long ClDenshiShinseiDlg::CheckString(CString& text, long caret, unsigned long single, unsigned long dbcs) {
  const std::string in = text.GetString();
  std::string out;
  long pos = 0;
  for (size_t i = 0; i < in.size();) {
    const unsigned long cls = CharType(in.c_str() + i);
    if ((cls & 0xF0000000) == 0x10000000) {
      if (cls & single & 0x0FFFFFFF) {
        out += in[i];
        if (static_cast<long>(i) < caret) pos += 1;
      }
      i += 1;
    } else if ((cls & 0xF0000000) == 0x20000000) {
      if (cls & dbcs & 0x0FFFFFFF) {
        out.append(in, i, 2);
        if (static_cast<long>(i) < caret) pos += 2;
      }
      i += 2;
    } else {
      break;
    }
  }
  text = out.c_str();
  return pos;
}

void ClDenshiShinseiDlg::Filter(UINT id, unsigned long single) {
  if (m_filtering) return;
  m_filtering = true;
  CString text;
  GetDlgItemText(static_cast<int>(id), text);
  DWORD start = 0, end = 0;
  SendDlgItemMessage(static_cast<int>(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const CString before = text;
  const long caret = CheckString(text, static_cast<long>(start), single, 0);
  if (text != before) {
    SetDlgItemText(static_cast<int>(id), text);
    SendDlgItemMessage(static_cast<int>(id), EM_SETSEL, static_cast<WPARAM>(caret), caret);
  }
  (id == IDC_DS_HUGO ? m_strHugo : m_strKigo) = text;
  m_filtering = false;
}

void ClDenshiShinseiDlg::OnChangeHugo() { Filter(IDC_DS_HUGO, 0x08); }
void ClDenshiShinseiDlg::OnChangeKigo() { Filter(IDC_DS_KIGO, 0x78); }

void ClDenshiShinseiDlg::OnSetFocusEdit() {
  if (CWnd* f = GetFocus()) f->SendMessage(EM_SETSEL, 0, -1);
}

BOOL ClDenshiShinseiDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_pSub = new (std::nothrow) CDialogSub(ClGyomuMgr::Instance()->GetGenericObject());
  if (!m_pSub) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10000, 0, "");
    EndDialog(-10000);
    return FALSE;
  }
  CenteringDialog(this);
  if (!m_pSub->InitDll(this, KyoModule(), IDD_BKYO_DENSHISHINSEI, kKyoFuncKeyMsg, 1214, kKyoRadioMsg, 0, 0, 1)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10005, 0, "");
    EndDialog(-10005);
    return FALSE;
  }
  if (long r = Initailize()) ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
  return FALSE;
}

long ClDenshiShinseiDlg::Initailize() {
  if (CWnd* note = GetDlgItem(IDC_DS_NOTE)) note->ShowWindow(m_code == 6010 || m_code == 6020 ? SW_SHOW : SW_HIDE);
  const bool nenkin = m_strTaisho == "0";
  CheckDlgButton(IDC_DS_NENKIN, nenkin ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_DS_KENPO, nenkin ? BST_UNCHECKED : BST_CHECKED);
  GetDlgItem(IDC_DS_KENPOINPUT)->EnableWindow(!nenkin);
  GetDlgItem(IDC_DS_AREA)->EnableWindow(nenkin);
  GetDlgItem(IDC_DS_HUGO)->EnableWindow(nenkin);
  const unsigned long area = static_cast<unsigned long>(std::strtol(m_strTodofuken.GetString(), nullptr, 10));
  if (long r = m_pSub->PullMakeList(IDC_DS_AREA, 2, area, static_cast<unsigned long>(-1), 0); r < 0) return r;
  m_pChouhyou = GetDlgItem(IDC_DS_CHOUHYOU);
  for (const char* s : kReports) m_pChouhyou->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  m_pChouhyou->ShowWindow(m_nReportFlag ? SW_SHOW : SW_HIDE);
  m_pChouhyou->EnableWindow(m_nReportFlag && nenkin);
  GetDlgItem(IDC_DS_CHOUHYOU_L)->EnableWindow(m_nReportFlag != 0);
  GetDlgItem(IDC_DS_CHOUHYOU_L)->ShowWindow(m_nReportFlag ? SW_SHOW : SW_HIDE);
  long index = std::strtol(m_strChouhyou.GetString(), nullptr, 10);
  if (m_nReportFlag && index == 1 && !nenkin) index = 0;
  m_pChouhyou->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  m_pChouhyou->SendMessage(CB_SETDROPPEDWIDTH, 300, 0);
  SendDlgItemMessage(IDC_DS_HUGO, EM_LIMITTEXT, 2, 0);
  SendDlgItemMessage(IDC_DS_KIGO, EM_LIMITTEXT, 4, 0);
  SetDlgItemText(IDC_DS_HUGO, m_strHugo);
  SetDlgItemText(IDC_DS_KIGO, m_strKigo);
  const struct {
    UINT id;
    long tip;
  } tips[2] = {{IDC_DS_HINT_AREA, 252}, {IDC_DS_HINT_KIGO, 272}};
  for (int i = 0; i < 2; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, tips[i].id, tips[i].tip, 800, 30000, 500);
  }
  m_pSub->SetKanaSheet(0, IDC_DS_KIGO, 3, 4);
  return 0;
}

void ClDenshiShinseiDlg::SetMask() {
  const long sel = m_pChouhyou ? static_cast<long>(m_pChouhyou->SendMessage(CB_GETCURSEL, 0, 0))
                               : std::strtol(m_strChouhyou.GetString(), nullptr, 10);
  if (m_nReportFlag && sel == 1 && Checked(IDC_DS_KENPO)) ClMsgMgr::Instance()->DispNmlMsg(this, 21503, nullptr);
  if (Checked(IDC_DS_NENKIN)) {
    if (m_nReportFlag && m_pChouhyou) m_pChouhyou->EnableWindow(TRUE);
    GetDlgItem(IDC_DS_KENPOINPUT)->EnableWindow(FALSE);
    GetDlgItem(IDC_DS_AREA)->EnableWindow(TRUE);
    GetDlgItem(IDC_DS_HUGO)->EnableWindow(TRUE);
  } else if (Checked(IDC_DS_KENPO)) {
    if (m_nReportFlag && m_pChouhyou) {
      m_pChouhyou->SendMessage(CB_SETCURSEL, 0, 0);
      m_pChouhyou->EnableWindow(FALSE);
    }
    GetDlgItem(IDC_DS_KENPOINPUT)->EnableWindow(TRUE);
    GetDlgItem(IDC_DS_AREA)->EnableWindow(FALSE);
    GetDlgItem(IDC_DS_HUGO)->EnableWindow(FALSE);
  }
}

long ClDenshiShinseiDlg::ChkCsvOutput(int target, long code) {
  if (target != 0 || (code != 6010 && code != 6020)) return 0;
  return ClMsgMgr::Instance()->DispNmlMsg(this, 21302, nullptr);
}

long ClDenshiShinseiDlg::ChkCsvOvrWrt(const char* folder, int target) {
  const std::string given = folder ? folder : "";
  if (!Absolute(given)) {
    ClMsgMgr::Instance()->DispErrMsg(this, -10007, 0, "");
    return 7;
  }
  std::string base = given;
  if (m_nReportFlag == 1 && m_strChouhyou == "1") {
    const std::string from = "被扶養者（異動）届／国民年金第３号被保険者関係届", to = "第３号被保険者関係届";
    for (size_t p; (p = base.find(from)) != std::string::npos;) base.replace(p, from.size(), to);
  }
  bool exists = false;
  if (target == 0) {
    exists = GetFileAttributes((base + "NENKIN\\SHFD0006.csv").c_str()) != INVALID_FILE_ATTRIBUTES;
  } else {
    const std::string dir = base + "KENPO\\";
    if (m_nReportFlag && m_pIds->GetSize() > 0) {
      // One listing of the folder in place of a test per employee and number.
      const std::set<std::string> names = Listing(dir, "KPFD0006_*.csv");
      for (INT_PTR i = 0; i < m_pIds->GetSize() && !exists; ++i)
        for (long n = 1; n <= 998 && !exists; ++n) {
          char name[128];
          std::snprintf(name, sizeof name, "KPFD0006_%s_%03ld.csv", m_pIds->GetAt(i).GetString(), n);
          exists = names.count(name) > 0;
        }
    }
    if (GetFileAttributes((dir + "KPFD0006.csv").c_str()) != INVALID_FILE_ATTRIBUTES) exists = true;
  }
  if (!exists) return 0;
  if (ClMsgMgr::Instance()->DispNmlMsg(this, 25618, nullptr) != IDYES) return 7;
  if (m_nReportFlag == 1 && target == 1) {
    // Only the application's own files go; the folder may hold others.
    const std::string dir = given + "KENPO\\";
    for (const std::string& n : Listing(dir, "KPFD0006*.csv"))
      if (n == "KPFD0006.csv" || EmployeeFile(n)) DeleteFile((dir + n).c_str());
  }
  return 6;
}

void ClDenshiShinseiDlg::OnExec() {
  CString hugo, kigo;
  GetDlgItemText(IDC_DS_HUGO, hugo);
  GetDlgItemText(IDC_DS_KIGO, kigo);
  const CString target = Checked(IDC_DS_KENPO) ? "1" : "0";
  if (hugo.IsEmpty() && target == "0") {
    ClMsgMgr::Instance()->DispErrMsg(this, -21006, 0, "");
    GetDlgItem(IDC_DS_HUGO)->SetFocus();
    return;
  }
  if (kigo.IsEmpty()) {
    ClMsgMgr::Instance()->DispErrMsg(this, -21007, 0, "");
    GetDlgItem(IDC_DS_KIGO)->SetFocus();
    return;
  }
  CString area, report;
  area.Format("%d", m_pSub->GetCurCode(IDC_DS_AREA));
  report.Format("%d", static_cast<int>(m_pChouhyou ? m_pChouhyou->SendMessage(CB_GETCURSEL, 0, 0) : 0));
  if (m_lPrintYN == 0 && report == "1") {
    ClMsgMgr::Instance()->DispErrMsg(this, -21512, 0, "");
    return;
  }
  long ask = 0;
  switch (m_code) {
    case 6010: ask = 21015; break;
    case 6020: ask = 21109; break;
    case 6030: ask = 21301; break;
    case 6040: ask = 21401; break;
    case 6050: ask = 21502; break;
    case 6080: ask = 21702; break;
    default: return;
  }
  if (ClMsgMgr::Instance()->DispNmlMsg(this, ask, nullptr) != IDYES) return;
  const long kind = ChkCsvOutput(target == "1" ? 1 : 0, m_code);
  if (kind == IDCANCEL) return;
  const CString oldReport = m_strChouhyou;
  m_strChouhyou = report;
  if (ChkCsvOvrWrt(m_szFolder, target == "1" ? 1 : 0) == 7) {
    m_strChouhyou = oldReport;
    return;
  }
  if (kind == IDYES) m_lOutputKbn = 0;
  else if (kind == IDNO) m_lOutputKbn = 1;
  m_strTaisho = target, m_strHugo = hugo, m_strKigo = kigo, m_strTodofuken = area;
  CDialog::OnOK();
}

void ClDenshiShinseiDlg::OnHelp() { ClHelpMgr::DispTopic("CORVEL.chm", "common/DenshiShinseiDlg.htm"); }

void ClDenshiShinseiDlg::OnKenpoInput() {
  CWnd* b = GetDlgItem(IDC_DS_KENPOINPUT);
  if (!b || !b->IsWindowEnabled()) return;
  ClKenpoInputD d(this, m_code);
  d.DoModal();
}

void ClDenshiShinseiDlg::OnOK() {
  const bool before = Checked(IDC_DS_NENKIN);
  if (m_pSub) m_pSub->DialogKeyDown(13);
  if (Checked(IDC_DS_NENKIN) != before) {
    SetMask();
    SetFocus();
  }
}

void ClDenshiShinseiDlg::OnCancel() {
  if (m_pSub && !m_pSub->DialogKeyDown(27)) return;
  CDialog::OnCancel();
}

LRESULT ClDenshiShinseiDlg::OnDlgKeyDown(WPARAM key, LPARAM) {
  if (key == VK_F1) OnHelp();
  else if (key == VK_F12) OnExec();
  else if (key == VK_ESCAPE) OnCancel();
  return 0;
}

// While the society is the target, Alt with N, K or T would reach a
// disabled control: those are discarded; the letters themselves are typed.
BOOL ClDenshiShinseiDlg::PreTranslateMessage(MSG* msg) {
  if ((msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR) && Checked(IDC_DS_KENPO)) {
    const int c = std::toupper(static_cast<int>(msg->wParam & 0xFF));
    if ((c == 'N' || c == 'K' || c == 'T') && GetKeyState(VK_MENU) < 0) return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}
