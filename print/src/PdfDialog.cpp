// PDF output dialog 6005: the checks of folder, file name and password,
// the split names, the storage copy's capacity, and the hand-over of the
// settings to the print manager; the logo picture.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "ClVARNELMgr.h"
#include "Statictip.h"
#include "TblRecords.h"
#include "gdi/afxgdi.h"
#include "gdi/window.h"
#include "plib/dialogsub.h"
#include "print/PrnDlgPDF.h"
#include "print/PrnMgr.h"
#include "prnint.h"
#include "res/PrnPdf_res.h"
#include "win/afxdlgs.h"
#include "win/afxview.h"
#include "win/clock.h"
#include "win/files.h"
#include "win/mbcs.h"
#include "win/paths.h"
#include "win/wndres.h"
#include "wlib/check.h"
#include "wlib/conv.h"

namespace {
constexpr UINT kLogoClick = 1131;

// The name up to its last "." (the whole name without one).
CString BaseName(const CString& name) {
  const int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

bool IsLead(const std::string& s, size_t i) { return IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size(); }

// Position after the last separator that is not a trail byte.
size_t NameStart(const std::string& s) {
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLead(s, i)) {
      ++i;
      continue;
    }
    if (s[i] == '\\' || (s[i] == ':' && i == 1)) start = i + 1;
  }
  return start;
}
}  // namespace

// ---- the rules both dialogs share

CString prnpdf::SplitFileName(const char* typed, const char* code, const char* name, int position) {
  const CString t = typed ? typed : "";
  CString out;
  if (t.IsEmpty()) out.Format("%s %s.pdf", code, name);
  else if (position == 1) out.Format("%s-%s %s.pdf", static_cast<const char*>(BaseName(t)), code, name);
  else out.Format("%s %s-%s.pdf", code, name, static_cast<const char*>(BaseName(t)));
  return ReplaceFileNameChar(out);
}

CString prnpdf::ReplaceFileNameChar(const char* text) {
  static const char kHalf[] = "\\/:*?\"<>|#{}%&~";
  static const char* const kWide[] = {"￥", "／", "：", "＊", "？", "”", "＜", "＞", "｜", "＃", "｛", "｝", "％", "＆", "～"};
  const std::string s = text ? text : "";
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLead(s, i)) {
      out += s.substr(i++, 2);
      continue;
    }
    const char* at = std::strchr(kHalf, s[i]);
    if (at && s[i]) out += kWide[at - kHalf];
    else out += s[i];
  }
  return CString(out.c_str());
}

int prnpdf::CheckFileNameChar(const char* name) {
  static const char kRefused[] = "\\/:*?\"<>|#{}%&~";
  const std::string s = name ? name : "";
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsLead(s, i)) {
      ++i;
      continue;
    }
    if (std::strchr(kRefused, s[i]) && !(s[i] == ':' && i == 1)) return 0;
  }
  return 1;
}

int prnpdf::CheckPasswordChar(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p; ++p) {
    const bool ok = (*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') ||
                    (*p > 0x20 && *p < 0x7F && *p != '_');
    if (!ok) return 0;
  }
  return 1;
}

// ---- the logo

ClPDFDispPic::~ClPDFDispPic() {
  if (m_hMemDC) {
    SelectObject(m_hMemDC, m_hOld);
    DeleteDC(m_hMemDC);
  }
  if (m_hBitmap) DeleteObject(m_hBitmap);
}

void ClPDFDispPic::SetBitmap(HBITMAP bitmap) {
  if (m_hMemDC) {
    SelectObject(m_hMemDC, m_hOld);
    DeleteDC(m_hMemDC);
    m_hMemDC = nullptr;
  }
  m_hBitmap = bitmap;
  if (bitmap) {
    HDC screen = ::GetDC(nullptr);
    m_hMemDC = CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    m_hOld = SelectObject(m_hMemDC, bitmap);
  }
  if (m_hWnd) Invalidate();
}

LRESULT ClPDFDispPic::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(m_hWnd, &ps);
      if (m_hBitmap && m_hMemDC) {
        BITMAP bm{};
        GetObject(m_hBitmap, sizeof bm, &bm);
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 0, 0, rc.right, rc.bottom, m_hMemDC, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
      }
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_SETCURSOR: {
      HCURSOR hand = LoadCursor(nullptr, MAKEINTRESOURCE(32649));  // the hand
      SetCursor(hand ? hand : LoadCursor(nullptr, IDC_ARROW));
      return TRUE;
    }
    case WM_LBUTTONUP:
      if (CWnd* p = GetParent()) ::PostMessage(p->GetSafeHwnd(), kLogoClick, 0, 0);
      return 0;
  }
  return CStatic::WindowProc(msg, wp, lp);
}

// ---- dialog 6005

BEGIN_MESSAGE_MAP(ClPrnDlgPDF, CDialog)
  ON_MESSAGE(prn::kFuncKeyMsg, OnFuncKey)
  ON_MESSAGE(kLogoClick, OnLogoClick)
  ON_WM_CTLCOLOR()
  ON_BN_CLICKED(IDC_PDF_BROWSE, OnBrowse)
  ON_BN_CLICKED(IDC_PDF_DETAIL, OnDetail)
  ON_BN_CLICKED(IDC_PDF_SPLIT, OnSplit)
  ON_BN_CLICKED(IDC_PDF_ONLINE, OnOnline)
  ON_BN_CLICKED(IDC_PDF_PWBOX, OnPasswordBox)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_PDF_OPEN, IDC_PDF_NOTHING, OnRadio)
  ON_BN_CLICKED(IDC_PDF_OUTPUT, OnOutput)
  ON_BN_CLICKED(IDC_PDF_CLOSE, OnCancel)
  ON_BN_CLICKED(IDC_HELPBTN, OnHelp)
END_MESSAGE_MAP()

ClPrnDlgPDF::ClPrnDlgPDF(CWnd* parent, const char* proposedName)
    : CDialog(IDD_PRNPDF, parent), m_strProposed(proposedName ? proposedName : ""), m_pParent(parent) {}

ClPrnDlgPDF::~ClPrnDlgPDF() {
  for (ClStatictip* t : m_pTip) delete t;
  delete m_pSub;
}

INT_PTR ClPrnDlgPDF::DoModal() {
  AFX_MANAGE_RESOURCES use(prn::Module());
  return CDialog::DoModal();
}

void ClPrnDlgPDF::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_PDF_PASSWORD, m_strPassword);
  DDX_Text(dx, IDC_PDF_CONFIRM, m_strConfirm);
  DDX_Check(dx, IDC_PDF_BOOKMARK, m_nBookmark);
  DDX_Check(dx, IDC_PDF_PWBOX, m_nPassword);
  DDX_Text(dx, IDC_PDF_CAPACITY, m_strCapacity);
}

bool ClPrnDlgPDF::Checked(UINT id) { return IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED; }

void ClPrnDlgPDF::Enable(UINT id, bool on) {
  if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on);
}

BOOL ClPrnDlgPDF::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!prn::OpenDialogSub(this, this, &m_pSub, IDD_PRNPDF)) return FALSE;
  m_logo.SubclassDlgItem(IDC_PDF_LOGO, this);
  m_hLogo = LoadBitmap(prn::Module(), MAKEINTRESOURCE(IDB_PDF_LOGO));
  m_logo.SetBitmap(m_hLogo);
  m_link.SubclassDlgItem(IDC_PDF_LINK, this);

  StPRNPDFSET saved;
  ClSaveMgr::Instance()->GetSaveData(4, "PRNPDF0001", &saved, sizeof saved);
  saved.szFolder[sizeof saved.szFolder - 1] = '\0';
  if (saved.szFolder[0]) {
    m_strFolder = saved.szFolder;
  } else {
    CString docs;
    if (ClFileMgr::Instance()->GetMyDocKvrPath(docs) != 1) ClFileMgr::Instance()->GetMyDocumentsPath(docs);
    ClFileMgr::AddBackSlash(docs);
    m_strFolder = docs + "pdf";
    if (ClFileMgr::CheckFolderExist(m_strFolder) != 1 && !CreateDirectory(m_strFolder, nullptr) &&
        ClFileMgr::CreateFolder(m_strFolder + "\\", 0) != 1) {
      EndDialog(IDC_PDF_CLOSE);
      return FALSE;
    }
  }
  ClFileMgr::AddBackSlash(m_strFolder);
  m_nAction = saved.nAction;
  m_nPassword = saved.nPassword ? 1 : 0;
  m_nSavedBookmark = saved.nBookmark;
  const struct {
    UINT id;
    int limit;
  } limits[] = {{IDC_PDF_FOLDER, 200}, {IDC_PDF_FILE, 120}, {IDC_PDF_PASSWORD, 20}, {IDC_PDF_CONFIRM, 20}};
  for (const auto& l : limits) SendDlgItemMessage(static_cast<int>(l.id), EM_LIMITTEXT, static_cast<WPARAM>(l.limit), 0);
  SetDlgItemText(IDC_PDF_FOLDER, m_strFolder);
  SetDlgItemText(IDC_PDF_FILE, m_strProposed);
  SetAfterAction(m_nAction);
  const struct {
    UINT id;
    long tip;
  } tips[5] = {{IDC_PDF_HINT1, 185}, {IDC_PDF_HINT2, 186}, {IDC_PDF_HINT3, 198}, {IDC_PDF_HINT4, 199}, {IDC_PDF_HINT5, 200}};
  for (int i = 0; i < 5; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, tips[i].id, tips[i].tip, 800, 30000, 500);
  }
  CheckDlgButton(IDC_PDF_PWBOX, m_nPassword ? BST_CHECKED : BST_UNCHECKED);
  EnablePassword();
  m_nBookmark = m_nSavedBookmark ? 1 : 0;
  CheckDlgButton(IDC_PDF_BOOKMARK, m_nBookmark ? BST_CHECKED : BST_UNCHECKED);
  ApplySplitBox();
  SetCtrlState();
  return TRUE;
}

void ClPrnDlgPDF::SetCtrlState() {
  ClPrnMgr* m = ClPrnMgr::Instance();
  const CString id = m->ChohyoID();
  const CString type = m->ChohyoInfo().strTypeName;
  const bool withholding = type == "A4 よこ帳票　源泉徴収票", report = type == "A4 よこ帳票　給与支払報告書";
  bool marks = id == "I100" || id == "A070" || id == "K050";
  if (id == "A080" || id == "A081") marks = withholding || report;
  Enable(IDC_PDF_BOOKMARK, marks);
  SetDlgItemText(IDC_PDF_SPLIT, "分割して出力する(&B)");
  bool split = false;
  if (id == "S020" || id == "S030") split = type == "A4 よこ帳票　給与明細一覧";
  else if (id == "R020" || id == "R030") split = type == "A4 よこ帳票　賞与明細一覧";
  else if (id == "A080") split = withholding;
  else if (id == "A081") split = withholding || report;
  Enable(IDC_PDF_SPLIT, split);
  if (split) SetDlgItemText(IDC_PDF_SPLIT, "社員ごとに出力する(&B)");
  if (!marks) {
    CheckDlgButton(IDC_PDF_BOOKMARK, BST_UNCHECKED);
    m_nBookmark = 0;
  }
  if (!split && Checked(IDC_PDF_SPLIT)) {
    CheckDlgButton(IDC_PDF_SPLIT, BST_UNCHECKED);
    ApplySplitBox();
  }
  Enable(IDC_PDF_ONLINE, true);
  int32_t online = 0;
  if (ClSaveMgr::Instance()->GetSaveData(2, "PRNPDF0002", &online, sizeof online) != 0)
    online = static_cast<int32_t>(ClVARNELMgr::Inst()->ChkVMDBAgreeInfo());
  ClMsgMgr::Instance()->SetDtlMsg("");
  m_nLoadedOnline = online ? 1 : 0;
  CheckDlgButton(IDC_PDF_ONLINE, m_nLoadedOnline ? BST_CHECKED : BST_UNCHECKED);
  RefreshOnlineSave();
}

void ClPrnDlgPDF::RefreshOnlineSave() {
  UpdateData(TRUE);
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  m_strCapacity = "-MB / -MB";
  if (!Checked(IDC_PDF_ONLINE)) {
    Enable(IDC_PDF_LINK, false);
  } else {
    Enable(IDC_PDF_LINK, true);
    char url[512] = {};
    v->GetLoginPage(url, sizeof url);
    m_link.SetURL(url);
    bool in = v->Init(m_pParent) != 0;
    if (in) {
      if (!m_nLoggedIn) v->SetAuthMode(1);
      v->SetShowAddUser(0);
      in = v->Authenticate(0) != 0;
    }
    if (in) {
      m_nLoggedIn = 1;
      char maxText[32] = {}, useText[32] = {};
      v->GetStorageMaxVol(maxText, sizeof maxText);
      v->GetStorageUseVol(useText, sizeof useText);
      const long long quota = static_cast<long long>(std::atof(maxText)) / 1024 / 1024;
      const double used = static_cast<double>(static_cast<long long>(std::atof(useText))) / 1024 / 1024;
      const double pct = quota > 0 && used > 0 ? used / static_cast<double>(quota) * 100 : 0;
      m_strCapacity.Format("%0.1fMB / %dMB [ %0.1f%sを使用中 ]", used, static_cast<int>(quota), pct, "%");
      if (m_pPdfInfo) m_pPdfInfo->dUsage = pct;
    }
  }
  // The storage manager's reasons are not for a later, unrelated message.
  ClMsgMgr::Instance()->SetDtlMsg("");
  Invalidate();
  UpdateData(FALSE);
}

HBRUSH ClPrnDlgPDF::OnCtlColor(CDC* dc, CWnd* wnd, UINT) {
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  const bool full = m_pPdfInfo && m_pPdfInfo->dUsage >= 90.0 && Checked(IDC_PDF_ONLINE);
  if ((id == IDC_PDF_L_CAPACITY || id == IDC_PDF_CAPACITY) && full) dc->SetTextColor(RGB(255, 0, 0));
  else dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  dc->SetBkColor(GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

int ClPrnDlgPDF::GetAfterAction() {
  for (UINT id = IDC_PDF_OPEN; id <= IDC_PDF_OPENFOLDER; ++id)
    if (Checked(id)) return static_cast<int>(id - IDC_PDF_OPEN + 1);
  return 4;
}

void ClPrnDlgPDF::SetAfterAction(int action) {
  if (action < 1 || action > 4) return;
  for (UINT id = IDC_PDF_OPEN; id <= IDC_PDF_NOTHING; ++id)
    CheckDlgButton(static_cast<int>(id), id == IDC_PDF_OPEN + static_cast<UINT>(action) - 1 ? BST_CHECKED : BST_UNCHECKED);
  m_nAction = action;
}

void ClPrnDlgPDF::ApplySplitBox() {
  const bool on = Checked(IDC_PDF_SPLIT);
  Enable(IDC_PDF_DETAIL, on);
  Enable(IDC_PDF_OPEN, !on);
  Enable(IDC_PDF_MAIL, !on);
  if (on && !Checked(IDC_PDF_NOTHING)) SetAfterAction(3);
}

void ClPrnDlgPDF::EnablePassword() {
  const bool on = Checked(IDC_PDF_PWBOX);
  for (UINT id : {IDC_PDF_L_PASSWORD, IDC_PDF_L_CONFIRM, IDC_PDF_PASSWORD, IDC_PDF_CONFIRM}) Enable(id, on);
}

void ClPrnDlgPDF::OnSplit() { ApplySplitBox(); }
void ClPrnDlgPDF::OnOnline() {
  // Chosen while the service cannot be reached: said at once, with its reason.
  if (Checked(IDC_PDF_ONLINE)) {
    ClVARNELMgr* v = ClVARNELMgr::Inst();
    if (!v->Init(m_pParent) || !v->Authenticate(0)) ClMsgMgr::Instance()->DispErrMsg(this, -33021, 0, nullptr);
  }
  RefreshOnlineSave();
}
void ClPrnDlgPDF::OnPasswordBox() { EnablePassword(); }

void ClPrnDlgPDF::OnRadio(UINT id) {
  if (Checked(id))
    if (CWnd* w = GetDlgItem(id)) w->SetFocus();
}

void ClPrnDlgPDF::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClPrnDlgPDF::OnCancel() { EndDialog(IDCANCEL); }

void ClPrnDlgPDF::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "common/pdf.htm"); }

LRESULT ClPrnDlgPDF::OnLogoClick(WPARAM, LPARAM) {
  ClVARNELMgr::Inst()->ShowVMDBPage(this, 0);
  return 0;
}

LRESULT ClPrnDlgPDF::OnFuncKey(WPARAM key, LPARAM) {
  switch (key) {
    case VK_F1: OnHelp(); break;
    case VK_F5: OnBrowse(); break;
    case VK_F6:
      if (CWnd* w = GetDlgItem(IDC_PDF_SPLIT); w && w->IsWindowEnabled() && Checked(IDC_PDF_SPLIT)) OnDetail();
      break;
    case VK_F12: OnOutput(); break;
  }
  return 0;
}

void ClPrnDlgPDF::OnBrowse() {
  CString folder, file;
  GetDlgItemText(IDC_PDF_FOLDER, folder);
  GetDlgItemText(IDC_PDF_FILE, file);
  int writable = 0;
  if (CCheck().CheckFolderName(folder, &writable, nullptr, nullptr) < 0)
    ClFileMgr::Instance()->GetMyDocumentsPath(folder);
  CFileDialog d(FALSE, "pdf", file, 0x180C, "PDFファイル (*.pdf)|*.pdf||", this);
  d.m_ofn.lpstrInitialDir = folder;
  d.m_ofn.lpstrTitle = "出力先の指定";
  if (d.DoModal() != IDOK) return;
  const std::string path = d.GetPathName().GetString();
  size_t cut = NameStart(path);
  if (cut == 0) {
    const size_t colon = path.find(':');
    cut = colon == std::string::npos ? 0 : colon + 1;
  }
  m_strFolder = path.substr(0, cut).c_str();
  SetDlgItemText(IDC_PDF_FOLDER, m_strFolder);
  SetDlgItemText(IDC_PDF_FILE, path.substr(cut).c_str());
}

void ClPrnDlgPDF::OnDetail() {
  CString folder, file;
  GetDlgItemText(IDC_PDF_FOLDER, folder);
  GetDlgItemText(IDC_PDF_FILE, file);
  ClPrnDlgDetailPDF d(this, folder, file, m_nUnitPos);
  const INT_PTR r = d.DoModal();
  if (r == IDOK) m_nUnitPos = d.m_nUnitPos;
  else if (r < 0) ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(r), 0, nullptr);
}

int ClPrnDlgPDF::CheckPassword() {
  UpdateData(TRUE);
  auto refuse = [&](long id, UINT focus) {
    ClMsgMgr::Instance()->DispErrMsg(this, id, 0, nullptr);
    GotoDlgCtrl(GetDlgItem(focus));
    return 0;
  };
  // A ticked box is a promise of a protected file: it needs a password.
  if (m_strPassword.IsEmpty()) return refuse(-33024, IDC_PDF_PASSWORD);
  if (!prnpdf::CheckPasswordChar(m_strPassword)) return refuse(-33006, IDC_PDF_PASSWORD);
  if (!prnpdf::CheckPasswordChar(m_strConfirm)) return refuse(-33006, IDC_PDF_CONFIRM);
  if (m_strPassword != m_strConfirm) return refuse(-33005, IDC_PDF_PASSWORD);
  return 1;
}

int ClPrnDlgPDF::CheckOutputFile(CString folder, CString& name, CString& outPath) {
  auto refuse = [&](long id, UINT focus) {
    ClMsgMgr::Instance()->DispErrMsg(this, id, 0, nullptr);
    GotoDlgCtrl(GetDlgItem(focus));
    return 0;
  };
  if (folder.IsEmpty()) return refuse(-33000, IDC_PDF_FOLDER);
  if (name.IsEmpty() && !Checked(IDC_PDF_SPLIT)) return refuse(-33002, IDC_PDF_FILE);
  if (!prnpdf::CheckFileNameChar(name)) return refuse(-33001, IDC_PDF_FILE);
  if (Checked(IDC_PDF_PWBOX) && !CheckPassword()) return 0;
  CString typedText;
  GetDlgItemText(IDC_PDF_FILE, typedText);
  const bool typed = name == typedText;
  ClFileMgr::AddBackSlash(folder);
  std::string path = (folder + name).GetString();
  const size_t start = NameStart(path);
  const size_t dot = path.rfind('.');
  const bool hasExt = dot != std::string::npos && dot >= start;
  if (!hasExt || strcasecmp(path.c_str() + dot, ".pdf") != 0) {
    path += ".pdf";
    name += ".pdf";
  }
  const size_t dot2 = path.rfind('.');
  if (dot2 <= start) return refuse(-33002, IDC_PDF_FILE);
  outPath = path.c_str();
  if (path.size() >= 256) return refuse(-33008, IDC_PDF_FILE);
  const CString dir = path.substr(0, start).c_str();
  if (ClFileMgr::CheckFolderExist(dir) != 1) {
    int writable = 0;
    const int r = CCheck().CheckFolderName(dir, &writable, nullptr, nullptr);
    if (r == -10050) {
      if (ClMsgMgr::Instance()->DispNmlMsg(this, 34003, nullptr, static_cast<const char*>(dir)) != IDYES) {
        GotoDlgCtrl(GetDlgItem(IDC_PDF_FOLDER));
        return 0;
      }
      if (!CreateDirectory(dir, nullptr) && ClFileMgr::CreateFolder(dir, 0) != 1)
        return refuse(-33004, IDC_PDF_FOLDER);
    } else if (r != 0) {
      return refuse(-33004, IDC_PDF_FOLDER);
    }
  }
  if (!IsNetFx20Installed()) return refuse(-33009, IDC_PDF_PWBOX);
  const std::string host = wp::ToHostPath(path.c_str());
  if (!host.empty() && ::access(host.c_str(), F_OK) == 0) {
    if (typed) {
      if (ClMsgMgr::Instance()->DispNmlMsg(this, 34002, nullptr) != IDYES) {
        GotoDlgCtrl(GetDlgItem(IDC_PDF_FILE));
        return 0;
      }
    } else {
      ++m_nExisting;
    }
    if (::access(host.c_str(), W_OK) != 0) return refuse(-33003, IDC_PDF_FILE);
    const int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
    const bool exclusive = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    if (!exclusive) return refuse(-33003, IDC_PDF_FILE);
  }
  if (CCheck().CheckWriteAccess(path.c_str()) != 0) return refuse(-33003, IDC_PDF_FILE);
  return 1;
}

void ClPrnDlgPDF::OnOutput() {
  ClPrnMgr* m = ClPrnMgr::Instance();
  ClVARNELMgr* v = ClVARNELMgr::Inst();
  const bool online = Checked(IDC_PDF_ONLINE);
  CString folder, typed, outPath;
  GetDlgItemText(IDC_PDF_FOLDER, folder);
  GetDlgItemText(IDC_PDF_FILE, typed);
  long r = 1;
  if (online) {
    r = v->Init(m_pParent);
    if (r) {
      if (!m_nLoggedIn) v->SetAuthMode(1);
      r = v->Authenticate(1);
      if (r == 1) m_nLoggedIn = 1;
    }
    if (r != 1) ClMsgMgr::Instance()->SetDtlMsg("");
  }
  int temp = 0;
  if (!Checked(IDC_PDF_SPLIT)) {
    if (!CheckOutputFile(folder, typed, outPath)) return;
    if (online && r) {
      int exists = 0;
      r = v->CheckSameFile(typed, 1, &exists);
      if (r && exists && ClMsgMgr::Instance()->DispNmlMsg(this, 34005, nullptr) != IDYES) return;
    }
  } else {
    if (!typed.IsEmpty() && !CheckOutputFile(folder, typed, outPath)) return;
    ClFileMgr::AddBackSlash(folder);
    m_nExisting = 0;
    int selected = 0;
    auto mark = m->PDFBookmarks().begin();
    for (auto& e : m->PDFSplits()) {
      CString name = prnpdf::SplitFileName(typed, e.szCode, e.szName, m_nUnitPos);
      std::snprintf(e.szFile, sizeof e.szFile, "%s", name.GetString());
      std::snprintf(e.szPath, sizeof e.szPath, "%s", (folder + name).GetString());
      if (e.nSelect) {
        CString full;
        if (!CheckOutputFile(folder, name, full)) return;
        ++selected;
      }
      if (mark != m->PDFBookmarks().end()) {
        mark->nSelect = e.nSelect;
        std::snprintf(mark->szFile, sizeof mark->szFile, "%s", e.szPath);
        ++mark;
      }
    }
    if (m_nExisting > 0 && ClMsgMgr::Instance()->DispNmlMsg(this, 34004, nullptr, m_nExisting) != IDYES) return;
    if (typed.IsEmpty()) {
      if (!ClFileMgr::CreateTmpFile(outPath)) {
        ClMsgMgr::Instance()->DispErrMsg(this, -33011, 0, nullptr);
        return;
      }
      temp = 1;
    }
    if (online && r == 1 && selected > 0) {
      const double step = 100.0 / selected;
      double acc = 0;
      int k = 0;
      for (const auto& e : m->PDFSplits()) {
        if (!e.nSelect) continue;
        ++k;
        const long upper = k == selected ? 100 : static_cast<long>(acc + step);
        v->SetProgress(1, static_cast<long>(acc), upper);
        int exists = 0;
        if (!v->CheckSameFile(e.szFile, 1, &exists)) return;
        if (exists) {
          v->SetProgress(1, 100, 100);
          if (ClMsgMgr::Instance()->DispNmlMsg(this, 34005, nullptr) == IDNO) {
            v->EndProgress();
            return;
          }
          break;
        }
        acc += step;
      }
      v->EndProgress();
    }
  }
  ClFileMgr::AddBackSlash(folder);
  m_strFolder = folder;
  m_nAction = GetAfterAction();
  if (m_pPdfInfo) {
    StPDFOUTINFO& s = *m_pPdfInfo;
    UpdateData(TRUE);
    s.strPassword = Checked(IDC_PDF_PWBOX) ? m_strPassword : CString();
    s.strFolder = folder;
    std::snprintf(s.szPath, sizeof s.szPath, "%s", outPath.GetString());
    s.nAction = static_cast<int16_t>(m_nAction);
    s.nPassword = Checked(IDC_PDF_PWBOX) ? 1 : 0;
    s.nTempWhole = temp;
    CWnd* box = GetDlgItem(IDC_PDF_BOOKMARK);
    int bookmark = 0;
    if (box && box->IsWindowEnabled()) {
      bookmark = Checked(IDC_PDF_BOOKMARK) ? 1 : 0;
      m_nSavedBookmark = bookmark;
    }
    s.nBookmark = bookmark;
    CWnd* split = GetDlgItem(IDC_PDF_SPLIT);
    s.nSplit = split && split->IsWindowEnabled() && Checked(IDC_PDF_SPLIT) ? 1 : 0;
    s.nCloud = online ? 1 : 0;  // asked for: the output reports whether the copy was made
  }
  StPRNPDFSET saved;
  saved.nAction = m_nAction;
  saved.nPassword = Checked(IDC_PDF_PWBOX) ? 1 : 0;
  std::snprintf(saved.szFolder, sizeof saved.szFolder, "%s", folder.GetString());
  saved.nBookmark = m_nSavedBookmark;
  ClSaveMgr::Instance()->SetSaveData(4, "PRNPDF0001", &saved, sizeof saved);
  if ((online ? 1 : 0) != m_nLoadedOnline) {
    const int32_t choice = online ? 1 : 0;
    ClSaveMgr::Instance()->SetSaveData(2, "PRNPDF0002", &choice, sizeof choice);
  }
  EndDialog(IDOK);
}

// ---- the print manager's side

long ClPrnMgr::DispPDFDlg(CWnd* parent) {
  CString name;
  m_stPdf.strCompany.Empty();
  StCOMPINFO comp{};
  if (ClGyomuMgr::Instance()->GetCompInfo(&comp) == 0) {
    comp.CompanyName[sizeof comp.CompanyName - 1] = '\0';
    m_stPdf.strCompany = ReplaceFileNameChar(comp.CompanyName);
    if (!m_stPdf.strCompany.IsEmpty() && !m_stChohyo.strName.IsEmpty()) {
      SYSTEMTIME t{};
      GetLocalTime(&t);
      name.Format("%s-%s(%d).pdf", m_stPdf.strCompany.GetString(), m_stChohyo.strName.GetString(),
                  t.wYear * 10000 + t.wMonth * 100 + t.wDay);
    }
  }
  ClPrnDlgPDF d(parent, name);
  d.m_pPdfInfo = &m_stPdf;
  const INT_PTR r = d.DoModal();
  if (r == IDOK) return 1;
  if (r < 0) return static_cast<long>(r);
  // The default folder could not be made: its detail is set.
  if (r == IDC_PDF_CLOSE) return -10045;
  return 2;
}
