// The dependant-change list: shown before the update writes anything; its
// text file, and the update itself once the user agreed.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "../fuyo/FamilyRead.h"
#include "../res/ZAMBKYO_res.h"
#include "ClBkyoKzkProc.h"
#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClHelpMgr.h"
#include "ClLookMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClZeitai22.h"
#include "StSHUYINFOEX.h"
#include "_CItemMgr.h"
#include "win/afxctl.h"
#include "win/afxwnd.h"
#include "win/dataroot.h"
#include "win/globalmem.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"
#include "wlib/listctrlsub.h"
#include "wlib/mtrxlst.h"
#include "print/PrnInfo.h"
#include "print/PrnMgr.h"

namespace {

const char kHeader[] =
    "Wagemont 社員情報\n自動更新確認日時：%d年 %d月%d日  %d時%d分\n処理結果ファイル：%s \n%sの%s計算から扶養親族情報が"
    "更新される社員です。\n\n社員情報\n社員コード,氏名                          ,変更内容\n";
const char kFooter[] = "\n-以上-";

// "令和７年": the era year of the first day of the current pay month.
long EraYearText(CString* out) {
  long latest = 0, first = 0;
  if (long r = ClGyomuMgr::Instance()->GetNowYM(&latest, &first)) return r;
  CConvYmd conv;
  char text[64] = {};
  conv.ConvWareki(text, latest * 100 + 1, 3);
  text[8] = 0;
  std::string compact;
  for (const char* p = text; *p; ++p)
    if (*p != ' ') compact += *p;
  char wide[64] = {};
  CConv().ConvToFullWidth(compact.c_str(), wide, sizeof wide);
  *out = wide;
  return 0;
}

std::string Zeitai22MsgDlgFixed(const char* s, size_t size) { return std::string(s, strnlen(s, size)); }

}  // namespace

CString ClZeitai22MsgDlg::ChangeText(const StFUYORESETINFO& e) {
  CString s;
  s.Format("%sの%s区分%s", Zeitai22MsgDlgFixed(e.FamilyName, sizeof e.FamilyName).c_str(), Zeitai22MsgDlgFixed(e.Kind, sizeof e.Kind).c_str(),
           Zeitai22MsgDlgFixed(e.Change, sizeof e.Change).c_str());
  return s;
}

// The dialog window: the list, the key handling, the two answers.
class ClZeitai22MsgD : public CDialog {
 public:
  explicit ClZeitai22MsgD(ClZeitai22MsgDlg* owner) : CDialog(IDD_BKYO_ZEITAI22MSG, owner->m_parent), m_o(owner) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (CMenu* sys = GetSystemMenu(FALSE)) sys->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    CenterWindow();
    CString era;
    if (long r = EraYearText(&era)) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      EndDialog(static_cast<int>(r));
      return TRUE;
    }
    CString text, caption;
    text.Format("%s度から配偶者区分/扶養区分が変更になる社員がいます。\n\n配偶者情報・扶養親族情報に登録された扶養親族の"
                "生年月日や死亡年月日を元に\n扶養情報を自動更新します。\n税制改正および自動更新の内容についてはヘルプを"
                "参照してください。\n\n自動更新してもよろしいですか？\n\n",
                era.GetString());
    caption.Format("%sの%s計算から扶養親族情報が更新される社員です。", era.GetString(), m_o->m_kind.GetString());
    SetDlgItemText(IDC_BKYO_MSG_TEXT, text);
    SetDlgItemText(IDC_BKYO_MSG_CAPTION, caption);
    for (int id : {IDC_BKYO_MSG_PRINT, IDC_BKYO_MSG_YES, IDCANCEL, IDC_BKYO_MSG_HELP})
      if (!GetDlgItem(id)) {
        ClMsgMgr::Instance()->DispErrMsg(this, -10006, 0, "");
        EndDialog(-10006);
        return TRUE;
      }
    ClLookMgr* look = ClLookMgr::Instance();
    char align[] = "211";
    MTRX_COLOR grid{};
    look->GetMtrxColor(&grid);
    StLISTCTRLCOLOR colours{grid.rgbBackEven, grid.rgbBackOdd, grid.rgbLine, grid.rgbBorder, grid.rgbFocus};
    m_list.SetParam(look->GetSystemFont(), &colours, 1, align);
    m_list.SubclassDlgItem(IDC_BKYO_MSG_LIST, this);
    // An average character is four dialog units wide.
    RECT unit{0, 0, 4, 8};
    ::MapDialogRect(m_hWnd, &unit);
    const int avg = unit.right > 0 ? unit.right : 6;
    const struct {
      const char* name;
      int width;
    } cols[] = {{"社員コード", 12}, {"氏名", 12}, {"変更内容", 56}};
    for (int c = 0; c < 3; ++c) {
      LVCOLUMN col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      col.fmt = LVCFMT_CENTER;
      col.cx = cols[c].width * avg;
      col.pszText = const_cast<char*>(cols[c].name);
      m_list.InsertColumn(c, &col);
    }
    const std::vector<StFUYORESETINFO> list = m_o->m_proc->GetListFuyoChangeInfo();
    for (size_t i = 0; i < list.size(); ++i) {
      const bool same = i > 0 && list[i].ShainID == list[i - 1].ShainID;
      CString id;
      if (!same) id.Format("%06d", list[i].ShainID);
      const int row = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, static_cast<int>(i), id, 0, 0, 0,
                                        static_cast<LPARAM>(i));
      m_list.SetItemText(row, 1, same ? "" : Zeitai22MsgDlgFixed(list[i].Name, sizeof list[i].Name).c_str());
      m_list.SetItemText(row, 2, ClZeitai22MsgDlg::ChangeText(list[i]));
    }
    m_list.SetCurRow(0);
    return TRUE;
  }

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_F4) return TRUE;  // Alt+F4
    if (msg->message == WM_KEYDOWN) {
      switch (msg->wParam) {
        case VK_ESCAPE: return TRUE;
        case VK_F1: OnHelp(); return TRUE;
        case VK_F8: OnPrint(); return TRUE;
        case VK_F2: case VK_F3: case VK_F4: case VK_F5: case VK_F6: case VK_F7: return TRUE;
        case VK_RETURN: {
          const int id = ::GetDlgCtrlID(::GetFocus());
          if (id == IDC_BKYO_MSG_YES) OnYes();
          else if (id == IDC_BKYO_MSG_PRINT) OnPrint();
          else if (id == IDCANCEL) OnCancel();
          else if (id == IDC_BKYO_MSG_HELP) OnHelp();
          return TRUE;
        }
        default: break;
      }
    }
    return CDialog::PreTranslateMessage(msg);
  }

  BOOL OnCommand(WPARAM wp, LPARAM lp) override {
    switch (LOWORD(wp)) {
      case IDC_BKYO_MSG_YES: OnYes(); return TRUE;
      case IDC_BKYO_MSG_HELP: OnHelp(); return TRUE;
      case IDC_BKYO_MSG_PRINT: OnPrint(); return TRUE;
      default: return CDialog::OnCommand(wp, lp);
    }
  }

  void OnOK() override {}  // Enter is handled by the focused button

  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_PRNMGR_SHOSHIKI: {
        // The format settings this list prints with.
        auto* block = reinterpret_cast<unsigned char*>(lp);
        const int32_t one = 1;
        const int16_t one16 = 1;
        for (int off : {16, 20, 24}) std::memcpy(block + off, &one, sizeof one);
        for (int off : {28, 32}) std::memcpy(block + off, &one16, sizeof one16);
        return 0;
      }
      case WM_PRNMGR_MAXPAGE: {
        const long n = static_cast<long>(m_o->m_proc->GetListFuyoChangeInfo().size());
        ClPrnMgr::Instance()->SetMaxPage((n + kRowsPerPage - 1) / kRowsPerPage);
        return 0;
      }
      case WM_PRNMGR_FORMDATA: return FormData(static_cast<long>(wp));
      case WM_PRNMGR_END:
        if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(FALSE);
        EnableWindow(TRUE);
        SetFocus();
        if (wp) ClMsgMgr::Instance()->DispErrMsg(this, static_cast<long>(wp), 0, "");
        else if (lp) OnPrint();
        return 0;
      default: return CDialog::WindowProc(msg, wp, lp);
    }
  }

  void OnCancel() override {
    // 10817 "扶養情報を更新せずに画面を終了します。\nよろしいですか？"
    if (ClMsgMgr::Instance()->DispNmlMsg(this, 10817, nullptr) == IDYES) EndDialog(IDCANCEL);
  }

 private:
  // The list goes to its text file first; without the file nothing is
  // changed, so that every update has its record.
  void OnYes() { EndDialog(m_o->SaveOnText() == 0 ? IDOK : IDCANCEL); }
  void OnHelp() { ClHelpMgr::DispTopic("Corvel.chm", "common/zei22msg.htm"); }

  static constexpr long kRowsPerPage = 47;

  void OnPrint() {
    ClPrnMgr* pm = ClPrnMgr::Instance();
    const int r = pm->DispPrnDlg(this, const_cast<char*>("PC08"), 0, nullptr);
    if (r < 0) {
      ClMsgMgr::Instance()->DispErrMsg(this, r, 0, "");
      return;
    }
    pm->SetCallID(180);
    long started = 0;
    switch (r) {
      case kPrnPrint:
        EnableWindow(FALSE);
        started = pm->StartPrint();
        break;
      case kPrnPreview:
        if (CWnd* main = AfxGetMainWnd()) main->EnableWindow(TRUE);
        started = pm->StartPreview();
        break;
      case kPrnImage: started = pm->SaveImage(32775); break;
      case kPrnPdf: started = pm->StartPDF(32775); break;
      default: return;
    }
    if (started < 0) {
      EnableWindow(TRUE);
      ClMsgMgr::Instance()->DispErrMsg(this, started, 0, "");
    }
  }

  // One page: the three parts, the heading fields and up to 47 rows; an
  // employee's code and name on the first row of each page again.
  LRESULT FormData(long page) {
    ClGyomuMgr* gm = ClGyomuMgr::Instance();
    ClMsgMgr* msg = ClMsgMgr::Instance();
    long gengou = 0;
    char comp[81] = {};
    long r = gm->GetGengou(&gengou);
    if (r == 0) r = gm->GetCompName(comp);
    CString year;
    if (r == 0) {
      if (gengou == 0) {
        r = EraYearText(&year);
      } else {
        long latest = 0, first = 0;
        r = gm->GetNowYM(&latest, &first);
        char text[64] = {}, wide[64] = {};
        if (r == 0) CConvYmd().ConvSeireki(text, latest * 100 + 1, 3);
        text[6] = 0;
        CConv().ConvToFullWidth(text, wide, sizeof wide);
        year = wide;
      }
    }
    if (r) {
      msg->SetDtlMsg("印刷データの取得に失敗しました。");
      ClPrnMgr::Instance()->SetErrCode(-10450);
      return r;
    }
    const std::vector<StFUYORESETINFO> list = m_o->m_proc->GetListFuyoChangeInfo();
    std::vector<StFLAGINFO> flags = {{"DataH", 1}, {"Frame1", 1}, {"Data1", 1}};
    std::vector<StOBJINFO> objs(146);
    CString gengouText, dateText;
    gengouText.Format("（%s）", year.GetString());
    dateText.Format("%ld", gengou);
    objs[0] = {"Title", "", 0, 0, "", 0};
    objs[1] = {"Page", "", 0, 0, "", 0};
    objs[2] = {"Gengou", gengouText, 0, 0, "", 0};
    objs[3] = {"CompanyName", comp, 0, 0, "", 0};
    objs[4] = {"Date", dateText, 0, 0, "", 0};
    int n = 5;
    for (long row = 0; row < kRowsPerPage; ++row) {
      const size_t i = static_cast<size_t>((page - 1) * kRowsPerPage + row);
      if (i >= list.size()) break;
      const bool same = row > 0 && list[i].ShainID == list[i - 1].ShainID;
      CString name, id;
      for (int col = 1; col <= 3; ++col) {
        name.Format("D01%02ld0%d", row, col);
        CString value;
        if (col == 1 && !same) value.Format("%06d", list[i].ShainID);
        if (col == 2 && !same) value = Zeitai22MsgDlgFixed(list[i].Name, sizeof list[i].Name).c_str();
        if (col == 3) value = ClZeitai22MsgDlg::ChangeText(list[i]);
        objs[n++] = {name, value, 0, 0, "", 0};
      }
    }
    StFORMINFO f{"", static_cast<int32_t>(flags.size()), n, flags.data(), objs.data()};
    ClPrnMgr::Instance()->SetFormData(&f);
    return 0;
  }

  ClZeitai22MsgDlg* m_o;
  ClListCtrlSub m_list;
};

ClZeitai22MsgDlg::ClZeitai22MsgDlg(CWnd* parent, ClZeitai22Proc* proc, CString kind)
    : m_parent(parent), m_proc(proc), m_kind(kind) {}

ClZeitai22MsgDlg::~ClZeitai22MsgDlg() = default;

long ClZeitai22MsgDlg::DoModal() {
  if (!m_proc) return -10007;
  ClZeitai22MsgD d(this);
  return static_cast<long>(d.DoModal());
}

long ClZeitai22MsgDlg::SaveOnText() {
  ClMsgMgr* msg = ClMsgMgr::Instance();
  ClScaleDlg scale(32775, m_parent);
  scale.StartScale(m_parent, "Wagemont", "テキスト出力中...", 1, "中断");
  scale.DispScaleMsg("テキスト出力中...");
  auto fail = [&](long code) {
    scale.EndScale();
    msg->DispErrMsg(m_parent, code, 0, "");
    return code;
  };
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  CString era;
  if (long r = EraYearText(&era)) return fail(r);
  char comp[81] = {}, safe[81] = {};
  if (long r = ClGyomuMgr::Instance()->GetCompName(comp)) return fail(r);
  if (CConv().ConvertFileStr(comp, safe, 80) <= 0 && *comp) return fail(-10500);
  CString folder;
  if (ClFileMgr::Instance()->GetCommonDocKvrPath(folder) != 1) return fail(-10500);
  CString name;
  name.Format("%s%s_%s_扶養更新.txt", folder.GetString(), safe, era.GetString());
  std::string text;
  {
    char head[2048];
    std::snprintf(head, sizeof head, kHeader, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                  name.GetString(), era.GetString(), m_kind.GetString());
    text = head;
  }
  const std::vector<StFUYORESETINFO> list = m_proc->GetListFuyoChangeInfo();
  for (size_t i = 0; i < list.size(); ++i) {
    char line[512];
    std::snprintf(line, sizeof line, "%06d    ,%-30s,%s\n", list[i].ShainID,
                  Zeitai22MsgDlgFixed(list[i].Name, sizeof list[i].Name).c_str(), ChangeText(list[i]).GetString());
    text += line;
    scale.DispScale(static_cast<long>(i * 100 / list.size()));
  }
  text += kFooter;
  // The private writer's: owner-only, renamed over the target, never half a list.
  if (!wp::WritePrivateFile(wp::ToHostPath(name.GetString()), text)) {
    msg->SetDtlMsg(name.GetString());
    return fail(-10500);
  }
  scale.EndScale();
  m_path = name;
  return 0;
}

// ---- the update ------------------------------------------------------------

namespace {

struct Pending {
  StZEITAI22FUYOINFO emp;
  std::vector<StSHUYINFOEX> family;
  std::vector<ClZeitai22Proc::Change> changes;
  long year;
};

void CopyCounts(const StSHEDINFO& s, StZEITAI22FUYOINFO* e) {
  e->HaiguushaYN = s.HaiguushaYN, e->HaiguushaType = s.HaiguushaType, e->HaiguushaKojoType = s.HaiguushaKojoType;
  e->FuyoIppanCount = s.FuyoIppanCount, e->FuyoTokuteiCount = s.FuyoTokuteiCount;
  e->FuyoDokyoRoshinCount = s.FuyoDokyoRoshinCount, e->FuyoNotDokyoRosinCount = s.FuyoNotDokyoRosinCount;
  e->NenshoCount = s.NenshoCount, e->DokyoTokushoNenshoCount = s.DokyoTokushoNenshoCount;
  e->DokyoTokushoIppanCount = s.DokyoTokushoIppanCount, e->DokyoTokushoTokuteiCount = s.DokyoTokushoTokuteiCount;
  e->DokyoTokushoDokyoRosinCount = s.DokyoTokushoDokyoRosinCount;
  e->DokyoTokushoNotDokyoRosinCount = s.DokyoTokushoNotDokyoRosinCount;
  e->ShogaiIppanCount = s.ShogaiIppanCount, e->ShogaiTokubetsuCount = s.ShogaiTokubetsuCount;
  e->FuyoTokuteiShinzokuCount1 = s.FuyoTokuteiShinzokuCount1;
  e->FuyoTokuteiShinzokuCount2 = s.FuyoTokuteiShinzokuCount2;
}

// The history row of one class item with its new code and the pick
// list's name of it.
StSSIMINFO ClassRow(const StSHUYINFOEX& m, long sub, long pickItem, long code) {
  StSSIMINFO s{};
  s.ShainID = m.ShainID, s.HistoryID = 1030, s.SubID = static_cast<int32_t>(sub), s.DispOrder = m.FamilyNo;
  s.CodeValue1 = static_cast<int32_t>(code);
  StIMDTINFO e{};
  _CItemMgr* items = _CItemMgr::Instance();
  if (items->SelectITEM(pickItem) == 0 && items->GetIMDT(code, &e) == 0)
    std::snprintf(s.TextValue1, sizeof s.TextValue1, "%.*s", static_cast<int>(sizeof e.DetailName), e.DetailName);
  return s;
}

long WriteAll(ClZeitai22Access& acc, std::vector<Pending>& work) {
  for (Pending& p : work) {
    for (const ClZeitai22Proc::Change& c : p.changes) {
      const StSHUYINFOEX& m = p.family[c.member];
      StSSIMINFO row = c.kind ? ClassRow(m, 55, 10, ClBkyoKzkProc::TabHaiguushaType[m.HaiguushaType])
                              : ClassRow(m, 60, 11, ClBkyoKzkProc::TabKind[m.FuyoType]);
      if (long r = acc.UpdateSsimtFuyoInfo(&row, 0); r < 0) return r;
      if (c.kind) {
        row = ClassRow(m, 58, 36, ClBkyoKzkProc::TabHaiguushaKojoType[m.HaiguushaKojoType]);
        if (long r = acc.UpdateSsimtFuyoInfo(&row, 0); r < 0) return r;
      }
    }
    if (!p.changes.empty() && p.emp.FuyoTenyuryoku == 0) {
      // Counts by hand stay as the clerk typed them.
      HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, p.family.size() * sizeof(StSHUYINFOEX));
      if (!h) return -10000;
      std::memcpy(GlobalLock(h), p.family.data(), p.family.size() * sizeof(StSHUYINFOEX));
      GlobalUnlock(h);
      StSHEDINFO s{};
      long r = ClBkyoKzkProc::CalcFuyoInfo(&s, h, static_cast<long>(p.family.size()), 0, p.year * 10000 + 1231);
      GlobalFree(h);
      if (r < 0) return r;
      CopyCounts(s, &p.emp);
    }
    p.emp.FuyoChangeFlag = static_cast<int32_t>(p.year);
    if (long r = acc.UpdateShedtFuyoInfo(&p.emp, 0); r < 0) return r;
  }
  return 0;
}

}  // namespace

long ClZeitai22Proc::AutoUpdateFamilyInfo(CWnd* owner, long kind, long date, const char* caption) {
  m_list.clear();
  ClMsgMgr* msg = ClMsgMgr::Instance();
  auto shown = [&](long r) {
    msg->DispErrMsg(owner, r, 0, "");
    return r;
  };
  // The tax year of the payment: a bonus's date; a pay month's pay date
  // in its group's calendar (a December pay paid in January is taxed in
  // January's year).
  auto yearOf = [&](long group) -> long {
    if (kind) return date / 10000;
    void* block = nullptr;
    long n = 0;
    long year = date / 100;
    const long m = date % 100;
    if (m >= 1 && m <= 12 && m_access.GetPayDayPeriod(&block, &n, group, date / 100) == 0 && block) {
      const long pay = wp::DateToYmd(static_cast<const double*>(GlobalLock(block))[m - 1]);
      GlobalUnlock(block);
      if (pay) year = pay / 10000;
    }
    if (block) GlobalFree(block);
    return year;
  };
  ClScaleDlg check(32772, owner);
  check.StartScale(owner, "Wagemont", "扶養情報チェック中 ...", 1, "中断");
  long count = 0;
  if (long r = m_access.GetShedtFuyoInfo(-1, 0, &count); r < 0) {
    check.EndScale();
    return shown(r);
  }
  std::vector<Pending> work;
  for (long i = 0; i < count; ++i) {
    check.DispScale(i * 100 / count);
    if (check.CheckAbort()) {
      check.EndScale();
      return 0;
    }
    Pending p{};
    if (long r = m_access.GetShedtFuyoData(&p.emp, i); r < 0) {
      check.EndScale();
      return shown(r);
    }
    p.year = yearOf(p.emp.GroupID);
    if (p.emp.FuyoChangeFlag >= p.year) continue;
    const long left = wp::DateToYmd(p.emp.TaishokuYMD);
    if (left && left / 10000 < p.year) continue;  // left before the year
    if (long r = ReadFamily(p.emp.ShainID, &p.family); r < 0) {
      check.EndScale();
      return shown(r);
    }
    const long last = p.emp.FuyoChangeFlag > 0 ? p.emp.FuyoChangeFlag : p.year - 1;
    p.changes = FindChanges(p.family, p.year, last);
    for (const Change& c : p.changes) {
      StFUYORESETINFO e{};
      e.ShainID = p.emp.ShainID;
      std::memcpy(e.Name, p.emp.Name, sizeof e.Name);
      std::snprintf(e.Change, sizeof e.Change, "%s", l_szListFuyoChangeInfo[c.code - 1]);
      std::memcpy(e.FamilyName, p.family[c.member].Name, sizeof e.FamilyName);
      std::snprintf(e.Kind, sizeof e.Kind, "%s", l_szFuyoType[c.kind]);
      m_list.push_back(e);
    }
    work.push_back(std::move(p));
  }
  check.EndScale();
  if (work.empty()) return 0;
  if (!m_list.empty()) {
    ClZeitai22MsgDlg dlg(owner, this, caption && std::strstr(caption, "賞与") ? "賞与" : "給与");
    if (dlg.DoModal() != IDOK) return 0;
  }
  ClScaleDlg update(32772, owner);
  update.StartScale(owner, "Wagemont", "扶養情報更新中 ...", 0, "中断");
  long r = ClDataAcr::BeginTrans(16);
  if (r >= 0) {
    r = WriteAll(m_access, work);
    if (r >= 0) {
      long c = ClDataAcr::CommitTrans(16);
      if (c < 0) ClDataAcr::RollbackTrans(16);
      r = c < 0 ? c : 0;
    } else {
      ClDataAcr::RollbackTrans(16);
    }
  }
  update.EndScale();
  return r < 0 ? shown(r) : 0;
}
