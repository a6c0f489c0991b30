// Split detail dialog 6006: one grid row per split entry with its check
// picture, the unit and the file name it will get (red when that file
// exists already); the checks go back to the entries on "設定(F12)".
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "ClFileMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClTGrid.h"
#include "Statictip.h"
#include "com/olectl.h"
#include "gdi/afxgdi.h"
#include "plib/dialogsub.h"
#include "print/PrnDlgPDF.h"
#include "print/PrnMgr.h"
#include "prnint.h"
#include "res/PrnPdf_res.h"
#include "win/afxview.h"
#include "win/paths.h"
#include "win/wndres.h"

namespace {
constexpr long kRed = 255;
bool NoModifiers() { return GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0; }
long Rows() { return static_cast<long>(ClPrnMgr::Instance()->PDFSplits().size()); }
}  // namespace

BEGIN_MESSAGE_MAP(ClPrnDlgDetailPDF, CDialog)
  ON_MESSAGE(prn::kFuncKeyMsg, OnFuncKey)
  ON_BN_CLICKED(IDC_PDFD_END, OnEnd)
  ON_BN_CLICKED(IDC_PDFD_START, OnStart)
  ON_BN_CLICKED(IDC_PDFD_ALL, OnAll)
  ON_BN_CLICKED(IDC_PDFD_NONE, OnNone)
  ON_BN_CLICKED(IDC_PDFD_OK, OnSet)
  ON_BN_CLICKED(IDC_PDFD_CANCEL, OnCancel)
  ON_BN_CLICKED(IDC_HELPBTN, OnHelp)
END_MESSAGE_MAP()

ClPrnDlgDetailPDF::ClPrnDlgDetailPDF(CWnd* parent, const char* folder, const char* fileName, int position)
    : CDialog(IDD_PRNPDFDETAIL, parent),
      m_nUnitPos(position),
      m_pGrid(new ClTGrid),
      m_pLook(new _SLOOKPARAMS{}),
      m_strFolder(folder ? folder : ""),
      m_strFile(fileName ? fileName : "") {}

ClPrnDlgDetailPDF::~ClPrnDlgDetailPDF() {
  for (ClStatictip* t : m_pTip) delete t;
  delete m_pSub;
  delete m_pGrid;
  delete m_pLook;
  for (HBITMAP b : m_hCheck)
    if (b) DeleteObject(b);
}

INT_PTR ClPrnDlgDetailPDF::DoModal() {
  AFX_MANAGE_RESOURCES use(prn::Module());
  return CDialog::DoModal();
}

void ClPrnDlgDetailPDF::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_PDFD_GRID, *m_pGrid);
}

BOOL ClPrnDlgDetailPDF::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!prn::OpenDialogSub(this, this, &m_pSub, IDD_PRNPDFDETAIL)) return FALSE;
  const int dot = m_strFile.ReverseFind('.');
  m_strBase = dot < 0 ? m_strFile : m_strFile.Left(dot);
  ClFileMgr::AddBackSlash(m_strFolder);
  CheckRadioButton(IDC_PDFD_END, IDC_PDFD_START, m_nUnitPos == 1 ? IDC_PDFD_END : IDC_PDFD_START);
  ClLookMgr::Instance()->GetLookParams(m_pLook);
  InitGrid();
  SetGridData(true);
  m_pGrid->SetCurRow(0);
  const struct {
    UINT id;
    long tip;
  } tips[2] = {{IDC_PDFD_HINT1, 201}, {IDC_PDFD_HINT2, 202}};
  for (int i = 0; i < 2; ++i) {
    m_pTip[i] = new (std::nothrow) ClStatictip;
    if (m_pTip[i]) m_pTip[i]->SetToolTip(this, tips[i].id, tips[i].tip, 800, 30000, 500);
  }
  m_bInit = true;
  return TRUE;
}

void ClPrnDlgDetailPDF::InitGrid() {
  ClTGrid& g = *m_pGrid;
  const long n = Rows();
  // The keys the dialog handles itself while the grid has the focus.
  for (long vk : {VK_SPACE, VK_RETURN, VK_TAB, VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN}) g.RegisterKey(vk, 0);
  g.RegisterKey(VK_TAB, 1);
  g.Clear();
  g.SelectArea(-1);
  if (m_pLook->gridHeadFont) g.SetFont(m_pLook->gridHeadFont);
  g.SetCols(3);
  g.SetRows(1);
  // The picture column is wide enough for the 19-pixel check picture.
  const long widths[3] = {30, 135, 520};
  const char* titles[3] = {"選択", "分割する単位", "分割後のファイル名"};
  for (long c = 0; c < 3; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetCellText(0, c, titles[c]);
    g.SetProperty(ClTGrid::kColFormat, c, 0x6841L);
  }
  g.SelectArea(0);
  if (m_pLook->gridFont) g.SetFont(m_pLook->gridFont);
  g.SetCols(3);
  g.SetRows(n);
  g.SetDataRows(n);
  for (long c = 0; c < 3; ++c) {
    g.SetProperty(ClTGrid::kColWidth, c, widths[c]);
    g.SetProperty(ClTGrid::kColFormat, c, c == 0 ? 0x20049L : 0x4019L);
  }
  g.EndLayout();
}

void ClPrnDlgDetailPDF::SetGridData(bool first) {
  ClTGrid& g = *m_pGrid;
  long row = 0;
  for (const auto& e : ClPrnMgr::Instance()->PDFSplits()) {
    if (first) {
      SetRowCheck(row, e.nSelect != 0);
      CString unit;
      unit.Format("%s %s", e.szCode, e.szName);
      g.SetCellText(row, 1, static_cast<const char*>(unit));
    }
    const CString name = prnpdf::SplitFileName(m_strFile, e.szCode, e.szName, m_nUnitPos);
    g.SetCellText(row, 2, static_cast<const char*>(name));
    const std::string host = wp::ToHostPath((m_strFolder + name).GetString());
    const bool exists = !host.empty() && ::access(host.c_str(), F_OK) == 0;
    const long back = exists ? kRed : static_cast<long>(m_pLook->gridAltRow[row % 2]);
    for (long c = 0; c < 3; ++c) g.SetProperty(ClTGrid::kCellBackColor, row, c, back);
    ++row;
  }
  g.Refresh();
}

void ClPrnDlgDetailPDF::SetRowCheck(long row, bool checked) {
  HBITMAP& bmp = m_hCheck[checked ? 1 : 0];
  if (!bmp) bmp = LoadBitmap(prn::Module(), MAKEINTRESOURCE(checked ? IDB_PDF_CHECKED : IDB_PDF_UNCHECKED));
  PICTDESC d{};
  d.cbSizeofstruct = sizeof d;
  d.picType = PICTYPE_BITMAP;
  d.bmp.hbitmap = bmp;
  IPicture* pic = nullptr;
  if (bmp && OleCreatePictureIndirect(&d, IID_IPicture, FALSE, reinterpret_cast<void**>(&pic)) == S_OK) {
    m_pGrid->SetCellPicture(row, 0, static_cast<IUnknown*>(pic));
    pic->Release();
  }
  m_pGrid->SetCellText(row, 0, checked ? "1" : "0");
  m_pGrid->RefreshCell(row, 0);
}

void ClPrnDlgDetailPDF::ToggleRow(long row) {
  if (row < 0 || row >= Rows()) return;
  SetRowCheck(row, m_pGrid->GetCellText(row, 0) != "1");
}

void ClPrnDlgDetailPDF::SetAllRowCheck(bool checked) {
  for (long r = 0; r < Rows(); ++r) SetRowCheck(r, checked);
}

bool ClPrnDlgDetailPDF::CheckSelection() {
  for (long r = 0; r < Rows(); ++r)
    if (m_pGrid->GetCellText(r, 0) == "1") return true;
  return false;
}

void ClPrnDlgDetailPDF::OnEnd() {
  if (!m_bInit) return;
  m_nUnitPos = 1;
  SetGridData(false);
}

void ClPrnDlgDetailPDF::OnStart() {
  if (!m_bInit) return;
  m_nUnitPos = 0;
  SetGridData(false);
}

void ClPrnDlgDetailPDF::OnSet() {
  if (!CheckSelection()) {
    ClMsgMgr::Instance()->DispErrMsg(this, -33010, 0, nullptr);
    ClTGrid& g = *m_pGrid;
    if (g.GetCurRow() == 0 && Rows() > 1) g.SetCurRow(Rows() - 1);
    g.SetCurRow(0);
    g.SetFocus();
    return;
  }
  long r = 0;
  for (auto& e : ClPrnMgr::Instance()->PDFSplits()) e.nSelect = m_pGrid->GetCellText(r++, 0) == "1" ? 1 : 0;
  EndDialog(IDOK);
}

void ClPrnDlgDetailPDF::OnOK() {
  if (m_pSub) m_pSub->DialogKeyDown(13);
}

void ClPrnDlgDetailPDF::OnCancel() { EndDialog(IDCANCEL); }

void ClPrnDlgDetailPDF::OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "common/pdfdetail.htm"); }

LRESULT ClPrnDlgDetailPDF::OnFuncKey(WPARAM key, LPARAM) {
  switch (key) {
    case VK_F1: OnHelp(); break;
    case VK_F3: SetAllRowCheck(true); break;
    case VK_F4: SetAllRowCheck(false); break;
    case VK_F12: OnSet(); break;
  }
  return 0;
}

BOOL ClPrnDlgDetailPDF::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CDialog::PreTranslateMessage(msg);
  const UINT vk = static_cast<UINT>(msg->wParam);
  if (NoModifiers()) {
    switch (vk) {
      case VK_F1: OnHelp(); return TRUE;
      case VK_F3: SetAllRowCheck(true); return TRUE;
      case VK_F4: SetAllRowCheck(false); return TRUE;
      case VK_F12: OnSet(); return TRUE;
      case VK_ESCAPE: OnCancel(); return TRUE;
    }
  }
  const HWND focus = ::GetFocus();
  const bool inGrid = focus && (focus == m_pGrid->m_hWnd || ::IsChild(m_pGrid->m_hWnd, focus));
  if (inGrid) return CDialog::PreTranslateMessage(msg);
  const int id = focus ? ::GetDlgCtrlID(focus) : 0;
  const bool button = id == IDC_PDFD_ALL || id == IDC_PDFD_NONE || id == IDC_PDFD_OK || id == IDC_PDFD_CANCEL ||
                      id == IDC_HELPBTN;
  if ((vk == VK_RETURN || vk == VK_SPACE) && button) {
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(focus));
    return TRUE;
  }
  if (vk == VK_RETURN || vk == VK_DOWN) {
    NextDlgCtrl();
    return TRUE;
  }
  if (vk == VK_UP) {
    PrevDlgCtrl();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

// The grid's keys, told by its key event; true when handled.
bool ClPrnDlgDetailPDF::GridKey(UINT vk) {
  ClTGrid& g = *m_pGrid;
  const long rows = Rows(), cur = g.GetCurRow(), page = g.GetRowsInView() - 1;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (vk) {
    case VK_TAB:
      if (shift) PrevDlgCtrl();
      else NextDlgCtrl();
      return true;
    case VK_RETURN:
      if (cur + 1 < rows) g.SetCurRow(cur + 1);
      else NextDlgCtrl();
      return true;
    case VK_SPACE: ToggleRow(cur); return true;
    case VK_PRIOR: {
      const long step = page > 0 ? page : 1;
      g.SetTopRow(std::max(0L, g.GetTopRow() - step));
      g.SetCurRow(std::max(0L, cur - step));
      return true;
    }
    case VK_NEXT: {
      const long step = page > 0 ? page : 1;
      if (cur + 1 < rows) {
        g.SetTopRow(g.GetTopRow() + step);
        g.SetCurRow(std::min(rows - 1, cur + step));
      }
      return true;
    }
    case VK_END: g.SetCurRow(rows - 1); return true;
    case VK_HOME: g.SetCurRow(0); return true;
    case VK_UP:
      if (cur <= 0) PrevDlgCtrl();
      else g.SetCurRow(cur - 1);
      return true;
    case VK_DOWN:
      if (cur + 1 >= rows) NextDlgCtrl();
      else g.SetCurRow(cur + 1);
      return true;
  }
  return false;
}

LRESULT ClPrnDlgDetailPDF::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_OCXEVENT && wp == static_cast<WPARAM>(IDC_PDFD_GRID)) {
    const auto& e = *reinterpret_cast<const OCX_EVENT*>(lp);
    if (e.dispid == ClTGrid::kEvLButton && e.Long(1) == 0) ToggleRow(e.Long(0));
    else if (e.dispid == ClTGrid::kEvKey) GridKey(static_cast<UINT>(e.Long(0)));
    return 0;
  }
  return CDialog::WindowProc(msg, wp, lp);
}
