// The personnel record window driven headless on a company database: it
// opens on the list, an employee chosen fills the header and the form, a
// form value and a grid cell edited are stored by the save queue, the
// settings are read with their limits, a company without employees opens
// no window; reviewed images of the form and of a history section.
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ClBkyoKzkProc.h"
#include "ClDataAcr.h"
#include "ClFunctionBar.h"
#include "ClJ010Wnd.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include "CoreModel.h"
#include "TblRecords.h"
#include "com/textconv.h"
#include "j010/ClJ010Proc.h"
#include "j010/ClJ010Views.h"
#include "j080/ClJ080Access.h"
#include "psnl_fixture.h"
#include "res/QELBPSNL_res.h"
#include "win/afxwnd.h"
#include "win/commdlg.h"
#include "win/ctl.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "wm_testcompany.h"
#include "wm_testwnd.h"
#include "wm_pdfcheck.h"
#include "print/PrnMgr.h"
#include "win/paths.h"
#include <filesystem>
#include <fstream>
#include "ClImage.h"
#include "ClLogMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "_CLoginMgr.h"
#include "../../outside/ZAMCMN/res/ZAMCMN_res.h"
#include "ClMem.h"
#include "j010/ClJ010Access.h"
#include "j010/J010Records.h"
#include "wm_parttimers.h"
#include "win/oledate.h"
#include "wlib/convymd.h"
#include "wm_printlink.h"

namespace {

class J010Wnd : public psnltest::ScreenTest {
 protected:
  void SetUp() override {
    psnltest::ScreenTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    for (int i = 0; i < 3; ++i) {
      const std::string id = std::to_string(101 + i);
      wmtest::InsertRow(conn_[1], "SHEDT",
                        {{"ShainID", id},
                         {"Name", std::string("'") + kNames[i] + "'"},
                         {"NameKana", std::string("'") + kKana[i] + "'"},
                         {"Sex", std::to_string(1 + i % 2)},
                         {"WorkGroupID", "1"},
                         {"BirthYMD", "'1985-06-15 00:00:00'"},
                         {"NyushaYMD", "'2015-04-01 00:00:00'"}});
    }
  }
  void TearDown() override {
    ClSaveMgr::Instance()->SetSaveData(2, "J0100000", "", 0);
    psnltest::ScreenTest::TearDown();
  }
  // Dispatches until the condition holds (at most 60 s).
  bool Until(const std::function<bool()>& done) {
    timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    MSG m;
    while (!done()) {
      timespec t;
      clock_gettime(CLOCK_MONOTONIC, &t);
      if (t.tv_sec - t0.tv_sec > 60) return false;
      if (::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&m);
        ::DispatchMessage(&m);
      } else {
        drv_.Advance(5);
        usleep(500);
      }
    }
    drv_.Pump();
    return true;
  }
  ClJ010Wnd* Open(int partTime = 0) {
    auto* w = new ClJ010Wnd();
    w->m_nOpenMode = partTime;
    if (!w->Create("社員履歴設定", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, frame_)) return nullptr;
    w->MoveWindow(0, 0, 1000, 640);
    w->SetFocus();
    drv_.Pump();
    return w;
  }
  // Shows history section `id` as choosing it in the head does; true once
  // the window is idle again.
  bool ShowSection(ClJ010Wnd* w, long id) {
    ClJ010Proc* p = w->Proc();
    for (long i = 0; i < p->GetHistSectionCount(); ++i)
      if (p->GetHistSection(i).h.HistoryID == id) {
        w->ViewHead()->SetHistSel(static_cast<int>(i));
        w->SendMessage(WM_J010_HISTSEL, static_cast<WPARAM>(i), 0);
      }
    return Until([&] { return Idle(w); });
  }
  // Employee 101's address row (section 1010) with its picture row, no
  // picture file yet.
  void AddressRowOfFirstEmployee() {
    wmtest::InsertRow(conn_[1], "SSIMT",
                      {{"ShainID", "101"}, {"HistoryID", "1010"}, {"SubID", "10"}, {"DiscreteNo", "1010010"},
                       {"DispOrder", "1"}, {"TextValue1", "'100-0001'"}});
    wmtest::InsertRow(conn_[1], "SPICT",
                      {{"ShainID", "101"}, {"HistoryID", "1010"}, {"SubID", "55"}, {"DiscreteNo", "1010055"},
                       {"Order", "1"}, {"ImageMode", "1"}});
  }
  // The next file dialog takes `path` typed into its name and OK.
  void ChooseInTheFileDialog(const char* path) {
    drv_.OnIdle([path] {
      HWND dlg = ::GetActiveWindow();
      HWND name = ::GetDlgItem(dlg, IDC_FILE_NAME);
      ASSERT_NE(name, nullptr) << "no file dialog";
      ::SetWindowText(name, path);
      ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
  }
  bool Idle(ClJ010Wnd* w) {
    ClJ010Proc* p = w->Proc();
    return p->GetListState() == 6 && !p->IsShainLoading() && !p->m_hLoadThread.IsSet() && !p->HasSaveQueue() &&
           !p->IsSaveRunning();
  }
  // CP932, as the literals here.
  std::string Text(HWND h) { return WmTestDriver::Text(h); }
  HWND FormItem(ClJ010Wnd* w, int id) { return ::GetDlgItem(w->ViewHist()->Form()->m_hWnd, id); }
  HWND HeadItem(ClJ010Wnd* w, int id) { return ::GetDlgItem(w->ViewHead()->m_hWnd, id); }
  std::string Str(const std::string& sql) {
    ZAMBINDINFO b[] = {{0, DBTYPE_STR, 130}};
    ClDataAcr acr;
    long rows = 0;
    char t[130] = "";
    if (acr.CreateRecordset(1, sql.c_str(), b, 1, 8, &rows) >= 0 && rows > 0) acr.GetCacheData(130, t, 0);
    return t;
  }
  static constexpr const char* kNames[3] = {"山田太郎", "佐藤花子", "鈴木一郎"};
  static constexpr const char* kKana[3] = {"ﾔﾏﾀﾞ ﾀﾛｳ", "ｻﾄｳ ﾊﾅｺ", "ｽｽﾞｷ ｲﾁﾛｳ"};
};

TEST_F(J010Wnd, OpensListsChoosesAndStoresAFormValueAndAGridCell) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  EXPECT_EQ(Text(w->m_hWnd), "社員履歴設定（総社員数：3人）");
  EXPECT_STREQ(w->ViewFunc()->Bar()->Caption(5), "履歴追加");
  for (int k : {1, 2, 3, 8, 9}) EXPECT_TRUE(w->ViewFunc()->IsKeyLocked(k)) << k;
  EXPECT_FALSE(w->ViewFunc()->IsKeyLocked(4)) << "F5 after the list";
  EXPECT_FALSE(w->ViewFunc()->IsKeyLocked(7)) << "F8 once the list is complete";
  EXPECT_EQ(Text(HeadItem(w, IDC_J010_CODE)), "000101");
  EXPECT_EQ(Text(HeadItem(w, IDC_J010_NAME)), "山田太郎");
  EXPECT_EQ(Text(FormItem(w, 22560)), "山田太郎");
  EXPECT_EQ(Text(FormItem(w, 22563)), "1985/06/15");
  EXPECT_EQ(Text(FormItem(w, 22564)), "2015/04/01");
  wmtest::ExpectSnapshot(w->m_hWnd, "j010", "personal_form", 0.03);

  // The second employee; the mail address typed into the form is saved
  // when the third one is chosen.
  w->ViewList()->SelectRow(1, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 102; }));
  EXPECT_EQ(Text(FormItem(w, 22560)), "佐藤花子");
  ::SetWindowText(FormItem(w, 22048), "hanako@example.jp");
  w->ViewList()->SelectRow(2, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 103; }));
  EXPECT_EQ(Str("SELECT SHEDT_MailAddress1 FROM SHEDT WHERE SHEDT_ShainID = 102"), "hanako@example.jp");
  EXPECT_EQ(Str("SELECT SHEDT_MailAddress1 FROM SHEDT WHERE SHEDT_ShainID = 103"), "");

  // A history section of text cells: a new row, a cell typed in the grid's
  // own editor, then another employee stores it.
  ClJ010Proc* p = w->Proc();
  long gridSel = -1, textCol = -1;
  for (long i = 0; i < p->GetHistSectionCount() && gridSel < 0; ++i) {
    const StJ010SECTION s = p->GetHistSection(i);
    if (s.nKind != 2 || s.nDetails <= 0 || s.h.HistoryID == 1010) continue;
    long first = 0, count = 0;
    p->LoadHtdtDefs(s.h.HistoryID, &first, &count);
    for (long d = 0; d < count; ++d) {
      const StJ010HTDTDEF def = p->GetHtdtDef(first + d);
      if (def.d.FieldValue1 != 1 && def.d.FieldValue1 != 2 && def.d.FieldValue2 == 2 && def.nInputAid == 0 &&
          !def.bComputed) {
        gridSel = i;
        break;
      }
    }
  }
  ASSERT_GE(gridSel, 0) << "no section with a plain text detail";
  const StJ010SECTION sec = p->GetHistSection(gridSel);
  w->ViewHead()->SetHistSel(static_cast<int>(gridSel));
  w->SendMessage(WM_J010_HISTSEL, static_cast<WPARAM>(gridSel), 0);
  ASSERT_TRUE(Until([&] { return Idle(w); }));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  ASSERT_EQ(w->ViewHist()->Shown(), g);
  w->SendMessage(WM_J010_PANEACTIVE, 4);
  drv_.Pump();
  w->SendMessage(WM_J010_FUNCKEY, 6);
  drv_.Pump();
  int r = -1, c = -1, n = 0;
  g->GetCurCell(&r, &c, &n);
  ASSERT_EQ(n, 2) << "one row and the add row";
  for (long k = 0; k < g->ColCount(); ++k)
    if (g->Col(k).nEditor == 0 && g->Col(k).nType == 2 && g->Col(k).nPart == 0) textCol = k;
  ASSERT_GE(textCol, 0);
  g->Grid().MoveCurCell(0, textCol);
  drv_.Pump();
  g->Grid().SetCellText(0, textCol, "東京本社");
  g->Grid().MoveCurCell(1, 0);
  drv_.Pump();
  wmtest::ExpectSnapshot(w->m_hWnd, "j010", "history_grid", 0.03);
  const long detail = g->Col(textCol).nDetailId;
  w->ViewList()->SelectRow(0, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && p->GetCurShainID() == 101; }));
  EXPECT_EQ(Str("SELECT SSIMT_TextValue1 FROM SSIMT WHERE SSIMT_ShainID = 103 AND SSIMT_DiscreteNo = " +
                std::to_string(detail)),
            "東京本社")
      << "section " << sec.h.HistoryID;
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
  // F12 closes the screen.
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

// The print dialog answered: cancelled, or a PDF at the given path.
int g_j010Answer = IDCANCEL;
char g_j010Pdf[261] = "";
int g_j010Asked = 0;
int J010PrintAnswer(ClPrnMgr* m, CWnd*, const char*) {
  ++g_j010Asked;
  if (g_j010Answer == kPrnPdf) {
    std::snprintf(m->PdfSettings().szPath, sizeof m->PdfSettings().szPath, "%s", g_j010Pdf);
    m->PdfSettings().nAction = 4;
  }
  return g_j010Answer;
}

// F8 prints through the print library: the personnel card, one page per
// listed employee with the hobbies table, and the history list of the
// section on screen; no picture file stays.
TEST_F(J010Wnd, F8PrintsTheCardAndTheHistoryListToPdf) {
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  for (int order = 1; order <= 2; ++order)
    for (int sub : {5, 10})
      wmtest::InsertRow(conn_[1], "SSIMT",
                        {{"ShainID", "101"}, {"HistoryID", "1035"}, {"SubID", std::to_string(sub)},
                         {"DiscreteNo", std::to_string(1035000 + sub)}, {"DispOrder", std::to_string(order)},
                         {"TextValue1", sub == 10 ? (order == 1 ? "'囲碁'" : "'将棋'") : "''"}});
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClPrnMgr::SetDialogRunner(&J010PrintAnswer);
  struct Case {
    short kind;
    int pages;
    const char* text;
  } cases[] = {{0, 3, "将棋"}, {1, 3, "生年月日"}};
  for (const Case& c : cases) {
    g_j010Answer = IDCANCEL;
    w->SendMessage(WM_J010_FUNCKEY, 8);
    drv_.Pump();
    ASSERT_EQ(ClPrnMgr::Instance()->SetChohyoIndex(c.kind), 0) << LastBox();
    g_j010Answer = kPrnPdf;
    std::snprintf(g_j010Pdf, sizeof g_j010Pdf, "C:\\j010-%d.pdf", c.kind);
    w->SendMessage(WM_J010_FUNCKEY, 8);
    drv_.Pump();
    const std::string host = wp::ToHostPath(g_j010Pdf);
    ASSERT_TRUE(std::filesystem::exists(host)) << c.kind << " " << LastBox();
    EXPECT_EQ(wmpdf::Pages(host), c.pages) << c.kind;
    const std::string text = wmpdf::Text(host).text;
    for (const char* t : {c.text, "山田太郎", "鈴木一郎"})
      EXPECT_NE(text.find(wpcom::Cp932ToUtf8(t)), std::string::npos) << c.kind << " " << wpcom::Cp932ToUtf8(t);
    std::filesystem::copy_file(host, wmtest::LookPath("j010-report-" + std::to_string(c.kind) + ".pdf"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(w->Proc()->GetPrnImageFile().empty());
  }
  ClPrnMgr::SetDialogRunner(nullptr);
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

// The print job's end (1127): after a preview (lParam 1) the print dialog
// comes back; a paper the printer lacks names the paper; any other failure
// is shown; a plain end does nothing more. The job's temporary file goes
// each time.
TEST_F(J010Wnd, ThePrintEndReopensAfterAPreviewAndShowsAFailure) {
  ASSERT_NO_FATAL_FAILURE(wmtest::InstallPrintLink(conn_[0]));
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClPrnMgr::SetDialogRunner(&J010PrintAnswer);
  g_j010Answer = IDCANCEL;
  g_j010Asked = 0;
  w->SendMessage(WM_J010_FUNCKEY, 8);
  drv_.Pump();
  ASSERT_EQ(g_j010Asked, 1) << LastBox();
  CString paper;
  ASSERT_EQ(ClPrnMgr::Instance()->GetPaperSizeString(paper), 0);
  ASSERT_NE(std::string(paper.GetString()), "");
  struct Case {
    long error;
    LPARAM preview;
    int asked;         // print dialogs shown again
    const char* shown;  // a part of the message shown, or nullptr for none
  } cases[] = {
      {0, 1, 1, nullptr},
      {0, 0, 0, nullptr},
      {-10403, 0, 0, paper.GetString()},
      {-10403, 1, 0, paper.GetString()},  // a failure is shown and the dialog stays away
      {-10450, 1, 0, ""},
  };
  for (const Case& c : cases) {
    g_j010Asked = 0;
    const size_t boxes = drv_.MessageBoxes().size();
    if (c.shown) drv_.AnswerMessageBox(IDOK);
    w->SendMessage(WM_PRNMGR_END, static_cast<WPARAM>(c.error), c.preview);
    drv_.Pump();
    EXPECT_EQ(g_j010Asked, c.asked) << c.error << "/" << c.preview;
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes + (c.shown ? 1 : 0)) << c.error << "/" << c.preview << " " << LastBox();
    if (c.shown && drv_.MessageBoxes().size() > boxes)
      EXPECT_NE(drv_.MessageBoxes().back().text.find(c.shown), std::string::npos) << LastBox();
    EXPECT_TRUE(w->Proc()->GetPrnImageFile().empty()) << c.error << "/" << c.preview;
  }
  ClPrnMgr::SetDialogRunner(nullptr);
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

// The grid's columns of one detail by its cell layout, input aid, value
// type and length, worked out from the
// rules, not from the code.
TEST(J010Grid, MakeGridColumnsFollowsTheDetailKinds) {
  struct Col {
    int width, length, format, editor, item;
  };
  struct Case {
    const char* what;
    int layout, item, codeWidth, aid, type, length, computed;
    const char* name;
    std::vector<Col> cols;
    bool nameChecked;  // the second column's check kind becomes 3
  } cases[] = {
      {"department triple", 2, 0, 0, 0, 2, 10, 0, "部署", {{7, 7, 37, 3, -1}, {20, 20, 1050, 0, 0}, {25, 30, 1050, 0, 0}}, true},
      {"coded choice", 1, 1001, 4, 2, 2, 12, 0, "ABCDEFGHIJKLMNOP", {{7, 7, 37, 3, 1001}, {12, 12, 25, 5, 0}}, true},
      {"coded choice, no code width", 1, 1002, 0, 0, 2, 8, 0, "ABCDEFGHIJKLMNOPQRST", {{6, 6, 37, 3, 1002}, {14, 8, 1050, 0, 0}}, true},
      {"pick list", 1, 5, 0, 0, 5, 3, 0, "区分", {{10, 3, 37, 2, 5}}, false},
      {"pick list, long name", 1, 5, 0, 0, 0, 10, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {{25, 10, 25, 2, 5}}, false},
      {"choice aid, amount", 0, 0, 0, 1, 4, 9, 0, "金額", {{11, 9, 293, 2, 0}}, false},
      {"file aid", 0, 0, 0, 4, 2, 40, 0, "画像ファイル", {{1, 0, 0x1D800, 1, 0}, {1, 0, 0x1D800, 1, 0}, {25, 40, 1050, 0, 0}}, false},
      {"file aid, short", 0, 0, 0, 4, 2, 5, 0, "ABCDEFGHIJKLMN", {{1, 0, 0x1D800, 1, 0}, {1, 0, 0x1D800, 1, 0}, {12, 5, 1050, 0, 0}}, false},
      {"date", 0, 0, 0, 0, 0, 10, 0, "生年月日", {{10, 10, 25, 4, 0}}, false},
      {"year and month", 0, 0, 0, 0, 1, 7, 0, "年月", {{10, 7, 25, 4, 0}}, false},
      {"year", 0, 0, 0, 0, 8, 4, 0, "年", {{10, 4, 25, 4, 0}}, false},
      {"text with kana aid", 0, 0, 0, 2, 2, 30, 0, "氏名", {{25, 30, 25, 5, 0}}, false},
      {"free text", 0, 0, 0, 3, 3, 16, 0, "備考", {{16, 16, 25, 6, 0}}, false},
      {"amount", 0, 0, 0, 0, 4, 12, 0, "支給額", {{15, 12, 294, 0, 0}}, false},
      {"number", 0, 0, 0, 0, 5, 4, 0, "人数", {{10, 4, 38, 0, 0}}, false},
      {"type 6", 0, 0, 0, 0, 6, 5, 0, "ABCDEFGHIJKLMNOPQRST", {{20, 5, 26, 0, 0}}, false},
      {"type 7", 0, 0, 0, 0, 7, 5, 0, "A", {{10, 5, 0, 0, 0}}, false},
      {"type 9", 0, 0, 0, 0, 9, 5, 0, "A", {{10, 5, 0, 0, 0}}, false},
      {"computed date", 0, 0, 0, 0, 0, 10, 1, "年齢基準日", {{10, 10, 25, 0, 0}}, false},
      {"computed amount", 0, 0, 0, 0, 4, 30, 1, "合計", {{25, 30, 37, 0, 0}}, false},
  };
  for (const Case& c : cases) {
    StJ010HTDTDEF d{};
    std::snprintf(d.d.Name, sizeof d.d.Name, "%s", c.name);
    d.d.FieldValue1 = c.layout;
    d.d.FieldValue2 = c.type;
    d.d.FieldValue3 = c.length;
    d.d.ChoiceItemID = c.item;
    d.d.DiscreteNo = 1099005;
    d.nCodeWidth = c.codeWidth;
    d.nInputAid = c.aid;
    d.bComputed = c.computed;
    d.nKanaDetail = 7, d.nDerivedTarget = 8, d.nCheckKind = 2, d.nRelated1 = 11, d.nRelated4 = 14;
    d.nControlDetail = 15, d.nFollowDetail = 16;
    UStJ010COL out[4];
    std::memset(out, 0x5A, sizeof out);
    long n = -1;
    ClJ010DlgGrid::MakeGridColumns(6, d, &n, out);
    ASSERT_EQ(n, long(c.cols.size())) << c.what;
    for (long k = 0; k < n; ++k) {
      const UStJ010COL& o = out[k];
      const Col& e = c.cols[k];
      EXPECT_EQ(o.nWidth, e.width) << c.what << " column " << k;
      EXPECT_EQ(o.nLength, +e.length) << c.what << " column " << k;
      EXPECT_EQ(o.nFormat, e.format) << c.what << " column " << k;
      EXPECT_EQ(o.nEditor, e.editor) << c.what << " column " << k;
      EXPECT_EQ(o.nItemId, e.item) << c.what << " column " << k;
      EXPECT_EQ(+o.nDetail, 6) << c.what;
      EXPECT_EQ(o.nPart, k) << c.what;
      EXPECT_EQ(o.nType, +c.type) << c.what;
      EXPECT_EQ(o.nInput, c.aid) << c.what;
      EXPECT_EQ(o.nDetailId, 1099005) << c.what;
      EXPECT_EQ(+o.nKanaDetail, 7) << c.what;
      EXPECT_EQ(+o.nDerivedTarget, 8) << c.what;
      EXPECT_EQ(+o.nCheckKind, k == 1 && c.nameChecked ? 3 : 2) << c.what << " column " << k;
      EXPECT_EQ(+o.nRelated1, 11) << c.what;
      EXPECT_EQ(+o.nRelated4, 14) << c.what;
      EXPECT_EQ(+o.nControlDetail, 15) << c.what;
      EXPECT_EQ(+o.nFollowDetail, 16) << c.what;
    }
    EXPECT_EQ(out[3].nWidth, 0x5A5A5A5A) << c.what << ": nothing written past three columns";
  }
}

// The caret over double-byte text: whole characters, told in
// context ("ア" is 0x83 0x41, its second byte an "A" when taken alone).
TEST(J010Grid, MoveCaretStepsOverWholeCharacters) {
  const std::string t = std::string("a") + "ア" + "A" + "漢";  // bytes a 83 41 41 8A BF
  ASSERT_EQ(t.size(), 6u);
  struct Case {
    long s, e;
    UINT key;
    bool shift;
    int moved;
    long s2, e2;
  } cases[] = {
      {1, 1, VK_RIGHT, false, 1, 3, 3},  // behind the kana: two bytes
      {0, 0, VK_RIGHT, false, 1, 1, 1},
      {3, 3, VK_RIGHT, false, 1, 4, 4},  // the "A" after the kana is one byte
      {4, 4, VK_RIGHT, false, 1, 6, 6},
      {6, 6, VK_RIGHT, false, 0, 6, 6},  // at the end: the control's
      {3, 3, VK_LEFT, false, 1, 1, 1},   // before the kana
      {4, 4, VK_LEFT, false, 1, 3, 3},   // the "A" is not a trail byte here
      {6, 6, VK_LEFT, false, 1, 4, 4},
      {1, 1, VK_LEFT, false, 1, 0, 0},
      {0, 0, VK_LEFT, false, 0, 0, 0},
      {1, 4, VK_LEFT, false, 1, 3, 3},  // from the selection's end
      {1, 1, VK_RIGHT, true, 1, 1, 3},  // the selection grows by the kana
      {1, 3, VK_RIGHT, true, 1, 1, 4},
      {0, 6, VK_RIGHT, true, 0, 0, 6},
      {1, 6, VK_LEFT, true, 1, 1, 4},  // shrinks by the kanji
      {1, 3, VK_LEFT, true, 1, 1, 1},
      {3, 3, VK_LEFT, true, 1, 1, 1},  // no selection: the caret goes back a character
      {0, 0, VK_LEFT, true, 0, 0, 0},  // at the start: the control's
      {2, 2, VK_UP, false, 0, 2, 2},
  };
  for (const Case& c : cases) {
    long s = c.s, e = c.e;
    EXPECT_EQ(J010MoveCaret(t.c_str(), &s, &e, c.key, c.shift), c.moved) << c.s << "," << c.e << " " << c.key << c.shift;
    EXPECT_EQ(s, c.s2) << c.s << "," << c.e << " " << c.key << c.shift;
    EXPECT_EQ(e, c.e2) << c.s << "," << c.e << " " << c.key << c.shift;
  }
}

// 本採用日 in the personal form: an impossible date, western or era, is
// refused as the field is left with the date message naming the field, kept
// for correction, and the stored date stays as it was through the save that
// a switch of employee makes.
TEST_F(J010Wnd, AnImpossibleDateInTheFormIsRefusedAndKept) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  const std::string stored = Str("SELECT SHEDT_SaiyouYMD FROM SHEDT WHERE SHEDT_ShainID = 101");
  HWND e = FormItem(w, 22042);
  ASSERT_TRUE(e);
  for (auto [keys, shown] : std::vector<std::pair<const char*, const char*>>{{"2025/02/30", "2025/02/30"},
                                                                            {"R07/02/30", "R.07/02/30"}}) {
    ::SetFocus(e);
    drv_.Pump();
    ::SendMessage(e, EM_SETSEL, 0, -1);
    drv_.Key(VK_DELETE);
    drv_.Type(keys);
    EXPECT_EQ(Text(e), shown) << "the mask keeps the typed date as typed";
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.Key(VK_TAB);
    drv_.Pump();
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1) << keys;
    // The refusal names its field, on a line of its own below the message.
    EXPECT_EQ(drv_.MessageBoxes().back().text,
              std::string(ClMsgMgr::FindText(ClJ010EditDate::kRefusedDate)) + "\r\n本採用日");
    EXPECT_EQ(Text(e), shown) << "kept for correction";
  }
  w->ViewList()->SelectRow(1, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 102; }));
  EXPECT_EQ(Str("SELECT SHEDT_SaiyouYMD FROM SHEDT WHERE SHEDT_ShainID = 101"), stored);
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// In the personal form's editors the arrows step over whole characters.
TEST_F(J010Wnd, TheArrowsInAnEditorStepOverWholeCharacters) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  HWND e = FormItem(w, 22048);
  ASSERT_TRUE(e);
  ::SetWindowText(e, (std::string("a") + "ア" + "漢").c_str());
  ::SetFocus(e);
  drv_.Pump();  // the form selects the whole text on entry
  ASSERT_EQ(::GetFocus(), e);
  ::SendMessage(e, EM_SETSEL, 1, 1);
  auto sel = [&] {
    DWORD a = 0, b = 0;
    ::SendMessage(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return std::to_string(a) + "-" + std::to_string(b);
  };
  drv_.Key(VK_RIGHT);
  EXPECT_EQ(sel(), "3-3");
  drv_.Key(VK_RIGHT, true);
  EXPECT_EQ(sel(), "3-5");
  drv_.Key(VK_LEFT, true);
  EXPECT_EQ(sel(), "3-3");
  drv_.Key(VK_LEFT);
  EXPECT_EQ(sel(), "1-1");
  HWND h = w->m_hWnd;
  ::SetWindowText(e, "");
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// The choice box of the grid cell (r, c) once the cell is entered: shown
// and focused.
ClJ010Select* J010EnterChoice(WmTestDriver& drv, ClJ010DlgGrid* g, int r, int c) {
  g->Grid().MoveCurCell(r, c);
  drv.Pump();
  // Scrolled into view as the clerk would, then entered again.
  for (int i = 0; i < 50 && g->EnsureVisible(r, c) != 0; ++i) drv.Pump();
  g->Grid().MoveCurCell(r, c == 0 ? 1 : 0);
  drv.Pump();
  g->Grid().MoveCurCell(r, c);
  drv.Pump();
  auto* box = dynamic_cast<ClJ010Select*>(CWnd::FromHandlePermanent(::GetDlgItem(g->Grid().m_hWnd, 59)));
  if (!box || !box->IsWindowVisible() || ::GetFocus() != box->m_hWnd) return nullptr;
  return box;
}

// Chooses the entry whose code is `code` as a clerk does: Alt+Down opens
// the list, the arrows move to the entry and Enter takes it; or a click
// opens the list and a click on the entry takes it. False when the box has
// no such entry.
bool J010ChooseCode(WmTestDriver& drv, ClJ010Select* box, long code, bool byMouse) {
  int at = -1;
  for (int i = 0; i < box->GetCount(); ++i)
    if (static_cast<long>(box->GetItemData(i)) == code) at = i;
  if (at < 0) return false;
  if (byMouse) {
    RECT field{};
    box->GetWindowRect(&field);
    drv.Click(POINT{field.left + 8, field.top + 4});
    drv.Pump();
    COMBOBOXINFO ci{};
    ci.cbSize = sizeof ci;
    if (!box->GetDroppedState() || !::GetComboBoxInfo(box->m_hWnd, &ci) || !ci.hwndList) return false;
    RECT r{};
    ::SendMessage(ci.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&r));
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(ci.hwndList, &pt);
    drv.Click(pt);
  } else {
    drv.Key(VK_DOWN, false, false, true);
    drv.Pump();
    if (!box->GetDroppedState()) return false;
    for (int i = box->GetCurSel(); i < at; ++i) drv.Key(VK_DOWN);
    for (int i = box->GetCurSel(); i > at; --i) drv.Key(VK_UP);
    drv.Key(VK_RETURN);
  }
  drv.Pump();
  return !box->GetDroppedState();
}

// The family grid: a relation that makes a detail inapplicable empties it,
// on showing the row and on choosing the relation, and choosing the
// relation presets the member's sex (the spouse the other sex than the
// employee's).
TEST_F(J010Wnd, ARelationChosenInTheFamilyGridClearsWhatNoLongerAppliesAndPresetsTheSex) {
  long spouse = -1, child = -1;
  {
    ClJ010Wnd* w = Open();  // the relations are read with the screen's connections
    ASSERT_TRUE(w);
    ASSERT_TRUE(Until([&] { return Idle(w); }));
    for (long v = 0; v < 100; ++v) {
      const long k = ClBkyoKzkProc::GetKyuryoCode(7, v);
      if (k == 1 && spouse < 0) spouse = v;
      if (k != 1 && v > 0 && child < 0) child = v;  // any other relation
    }
    HWND h = w->m_hWnd;
    w->SendMessage(WM_CLOSE);
    ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
  }
  ASSERT_TRUE(spouse >= 0 && child > 0) << "the test company's relations";
  auto cellRow = [&](long sub, const char* cols) {
    wmtest::InsertRow(conn_[1], "SSIMT",
                      {{"ShainID", "101"}, {"HistoryID", "1030"}, {"SubID", std::to_string(sub)},
                       {"DiscreteNo", std::to_string(1030000 + sub)}, {"DispOrder", "1"},
                       {"TextValue1", std::string("'") + cols + "'"}});
  };
  cellRow(15, "一郎");
  cellRow(55, "X");  // spouse only
  cellRow(60, "Y");  // not for the spouse
  cellRow(53, "Z");  // not for the spouse
  wmtest::InsertRow(conn_[1], "SSIMT",
                    {{"ShainID", "101"}, {"HistoryID", "1030"}, {"SubID", "10"}, {"DiscreteNo", "1030010"},
                     {"DispOrder", "1"}, {"CodeValue1", std::to_string(child)}});
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010Proc* p = w->Proc();
  ASSERT_TRUE(ShowSection(w, 1030));
  auto cell = [&](long detail) {
    p->SelectHistRows(0);
    long first = 0, count = 0;
    p->LoadHtdtDefs(1030, &first, &count);
    StJ010CELL c{};
    p->GetHistRow(p->GetHtdtDefIndex(detail) - first, &c);
    return c;
  };
  EXPECT_STREQ(cell(1030055).c.TextValue1, "") << "a child's spouse-only detail empties when shown";
  EXPECT_NE(cell(1030055).State & kCellChanged, 0);
  EXPECT_STREQ(cell(1030060).c.TextValue1, "Y");
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  int rel = -1, sex = -1;
  for (int c = 0; c < g->ColCount(); ++c) {
    if (g->Col(c).nDetailId == 1030010 && g->Col(c).nPart == 0) rel = c;
    if (g->Col(c).nDetailId == 1030025 && g->Col(c).nPart == 0) sex = c;
  }
  ASSERT_GE(rel, 0);
  ASSERT_GE(sex, 0);
  w->SendMessage(WM_J010_PANEACTIVE, 4);
  drv_.Pump();
  g->Grid().MoveCurCell(0, rel);
  drv_.Pump();
  auto* box = dynamic_cast<ClJ010Select*>(CWnd::FromHandlePermanent(::GetDlgItem(g->Grid().m_hWnd, 59)));
  ASSERT_TRUE(box) << "the relation's choice box " << g->Col(rel).nEditor;
  ASSERT_TRUE(box->IsWindowVisible()) << "the relation's choice box shown";
  ASSERT_EQ(::GetFocus(), box->m_hWnd);
  ASSERT_TRUE(J010ChooseCode(drv_, box, spouse, false));
  g->Grid().MoveCurCell(0, sex);
  drv_.Pump();
  EXPECT_EQ(+cell(1030010).c.CodeValue1, spouse);
  EXPECT_EQ(+cell(1030025).c.CodeValue1, 2) << "the spouse of a man";
  EXPECT_EQ(wpcom::Cp932ToUtf8(g->Grid().GetCellText(0, sex)), wpcom::Cp932ToUtf8("女性"));
  EXPECT_STREQ(cell(1030060).c.TextValue1, "");
  EXPECT_STREQ(cell(1030053).c.TextValue1, "");
  // The spouse row lacks what a spouse needs, so a close would stay to have
  // it mended: the screen ends without saving.
  HWND h = w->m_hWnd;
  drv_.AnswerMessageBox(IDOK);
  w->PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// A code chosen from the list of each kind of coded cell of the history
// grid, by the keys or by the mouse, is the cell's after Tab and the stored
// row's after a move to the next employee and back; a list opened, moved
// and left with Esc, and the arrows over the closed box, choose nothing.
TEST_F(J010Wnd, ACodeChosenFromTheListOfEachCodedCellIsStored) {
  wmtest::InsertRow(conn_[1], "BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
  wmtest::InsertRow(conn_[1], "BUMNT", {{"DaiIchiCode", "2"}, {"DeptCode", "20"}, {"DeptName", "'総務部'"}});
  // A salary row wants its start date (the check would hold the employee).
  wmtest::InsertRow(conn_[1], "SSIMT",
                    {{"ShainID", "101"}, {"HistoryID", "1070"}, {"SubID", "10"}, {"DiscreteNo", "1070010"},
                     {"DispOrder", "1"}, {"DateValue1", "'2024-04-01 00:00:00'"}});
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  struct Case {
    const char* what;
    long section, detail, code;
    const char* name;
    bool byMouse;
  } cases[] = {
      {"学歴区分", 1015, 1015015, 5, "大学", false},
      {"続柄", 1040, 1040015, 3, "長男", true},
      {"所属 (the departments)", 1045, 1045025, 20, "総務部", false},
      {"役職", 1045, 1045030, 3, "課長", true},
      {"給与 種別", 1070, 1070020, 2, "基本給", false},
      {"給与 名称", 1070, 1070025, 3, "家族手当", true},
  };
  auto stored = [&](long detail) {
    return Str("SELECT SSIMT_CodeValue1 FROM SSIMT WHERE SSIMT_ShainID = 101 AND SSIMT_DiscreteNo = " +
               std::to_string(detail));
  };
  auto column = [&](long detail) {
    for (int c = 0; c < g->ColCount(); ++c)
      if (g->Col(c).nDetailId == detail && g->Col(c).nPart == 0) return c;
    return -1;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.detail) + " " + wpcom::Cp932ToUtf8(k.what));
    ASSERT_TRUE(ShowSection(w, k.section));
    w->SendMessage(WM_J010_PANEACTIVE, 4);
    drv_.Pump();
    int r = 0, c = 0, n = 0;
    g->GetCurCell(&r, &c, &n);
    if (n < 2) {
      w->SendMessage(WM_J010_FUNCKEY, 6);
      drv_.Pump();
    }
    const int col = column(k.detail);
    ASSERT_GE(col, 0);
    ASSERT_EQ(g->Col(col).nEditor, 3) << "a code column";
    ClJ010Select* box = J010EnterChoice(drv_, g, 0, col);
    ASSERT_TRUE(box) << "the choice box of the cell";
    ASSERT_TRUE(J010ChooseCode(drv_, box, k.code, k.byMouse));
    drv_.Key(VK_TAB);
    drv_.Pump();
    EXPECT_EQ(std::atol(g->Grid().GetCellText(0, col).c_str()), k.code);
    EXPECT_EQ(wpcom::Cp932ToUtf8(g->Grid().GetCellText(0, col + 1)), wpcom::Cp932ToUtf8(k.name));
    // Opened, moved and left with Esc; then the arrows over the closed box.
    box = J010EnterChoice(drv_, g, 0, col);
    ASSERT_TRUE(box);
    const int was = box->GetCurSel();
    drv_.Key(VK_DOWN, false, false, true);
    drv_.Key(VK_UP);
    drv_.Key(VK_ESCAPE);
    drv_.Pump();
    EXPECT_EQ(box->GetCurSel(), was) << "Esc keeps what the box showed";
    drv_.Key(VK_DOWN);
    drv_.Pump();
    int nr = -1, nc = -1, nn = 0;
    g->GetCurCell(&nr, &nc, &nn);
    EXPECT_EQ(nr, 1) << "Down over the closed box moves to the next row";
    g->Grid().MoveCurCell(0, col);
    drv_.Pump();
    EXPECT_EQ(std::atol(g->Grid().GetCellText(0, col).c_str()), k.code) << "nothing else was chosen";
    // Away and back: the stored row and the cell.
    w->ViewList()->SelectRow(1, 0);
    ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 102; })) << LastBox();
    EXPECT_EQ(stored(k.detail), std::to_string(k.code));
    w->ViewList()->SelectRow(0, 0);
    ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
    ASSERT_TRUE(ShowSection(w, k.section));
    EXPECT_EQ(std::atol(g->Grid().GetCellText(0, col).c_str()), k.code) << "the cell after the way back";
    EXPECT_EQ(wpcom::Cp932ToUtf8(g->Grid().GetCellText(0, col + 1)), wpcom::Cp932ToUtf8(k.name));
  }
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// Employees looked at and left, nothing edited, write nothing: not the
// cells an assignment row has no stored value for, not a photo row for an
// employee without one, not the master's update time.
TEST_F(J010Wnd, EmployeesLookedAtAndLeftWriteNothing) {
  wmtest::InsertRow(conn_[1], "SSIMT",
                    {{"ShainID", "101"}, {"HistoryID", "1045"}, {"SubID", "15"}, {"DiscreteNo", "1045015"},
                     {"DispOrder", "1"}, {"DateValue1", "'2015-04-01 00:00:00'"}});
  auto count = [&](const char* table) {
    return Str(std::string("SELECT count(*) FROM ") + table);
  };
  const std::string cells = count("SSIMT"), pictures = count("SPICT");
  const std::string updated = Str("SELECT coalesce(max(SHEDT_UpdateYMD), '') FROM SHEDT");
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ASSERT_TRUE(ShowSection(w, 1045));
  for (int row : {1, 2, 0, 1}) {
    w->ViewList()->SelectRow(row, 0);
    ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101 + row; })) << LastBox();
  }
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
  EXPECT_EQ(count("SSIMT"), cells) << "history cells were written";
  EXPECT_EQ(count("SPICT"), pictures) << "photo rows were written";
  EXPECT_EQ(Str("SELECT coalesce(max(SHEDT_UpdateYMD), '') FROM SHEDT"), updated);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
}

// 「<履歴追加>」 adds a row by a click, by Enter and by Space, as F6 does.
TEST_F(J010Wnd, TheAddRowButtonAddsARowByClickEnterAndSpace) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ASSERT_TRUE(ShowSection(w, 1015));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  w->SendMessage(WM_J010_PANEACTIVE, 4);
  drv_.Pump();
  HWND button = ::GetDlgItem(g->Grid().m_hWnd, 58);
  ASSERT_TRUE(button);
  auto rows = [&] {
    int r = 0, c = 0, n = 0;
    g->GetCurCell(&r, &c, &n);
    return n;
  };
  ASSERT_EQ(rows(), 1) << "only the add row";
  ASSERT_TRUE(::IsWindowVisible(button));
  drv_.Click(button);
  drv_.Pump();
  EXPECT_EQ(rows(), 2) << "a click";
  for (UINT key : {VK_RETURN, VK_SPACE}) {
    SCOPED_TRACE(key);
    const int before = rows();
    g->Grid().MoveCurCell(before - 2, 0);
    drv_.Pump();
    drv_.Key(VK_DOWN);  // from the last row onto the add row
    drv_.Pump();
    ASSERT_EQ(::GetFocus(), button) << "the add row gives the button the focus";
    drv_.Key(key);
    drv_.Pump();
    EXPECT_EQ(rows(), before + 1);
  }
  // Up on the button goes back to the last row and adds nothing.
  g->Grid().MoveCurCell(rows() - 2, 0);
  drv_.Pump();
  drv_.Key(VK_DOWN);
  drv_.Pump();
  ASSERT_EQ(::GetFocus(), button);
  const int n = rows();
  drv_.Key(VK_UP);
  drv_.Pump();
  int r = -1, c = -1, m = 0;
  g->GetCurCell(&r, &c, &m);
  EXPECT_EQ(m, n);
  EXPECT_EQ(r, n - 2);
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
  HWND h = w->m_hWnd;
  drv_.AnswerMessageBox(IDOK);
  w->PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// On the personal-data form, Up and Down over a closed choice field move
// to the field above or below and change nothing; a value chosen from the
// opened list is stored when the employee is left.
TEST_F(J010Wnd, TheArrowsOverAClosedFormChoiceMoveOnAndAChoiceIsStored) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  auto kinmu = [&](int id) {
    return Str("SELECT coalesce(SHEDT_KinmuType, -1) FROM SHEDT WHERE SHEDT_ShainID = " + std::to_string(id));
  };
  const std::string before = kinmu(101);
  HWND kind = FormItem(w, 22039);  // 社員区分
  ASSERT_TRUE(kind);
  ::SetFocus(kind);
  drv_.Pump();
  ASSERT_EQ(::GetFocus(), kind);
  const LRESULT sel = ::SendMessage(kind, CB_GETCURSEL, 0, 0);
  drv_.Key(VK_DOWN);
  drv_.Pump();
  EXPECT_EQ(::GetFocus(), FormItem(w, 22042)) << "Down goes to 本採用日";
  ::SetFocus(kind);
  drv_.Pump();
  drv_.Key(VK_UP);
  drv_.Pump();
  EXPECT_EQ(::GetFocus(), FormItem(w, 22037)) << "Up goes to 就業グループ";
  EXPECT_EQ(::SendMessage(kind, CB_GETCURSEL, 0, 0), sel) << "the arrows changed the choice";
  w->ViewList()->SelectRow(1, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 102; }));
  EXPECT_EQ(kinmu(101), before) << "the arrows stored a value";
  // 102: パートタイマー chosen from the list.
  ::SetFocus(kind);
  drv_.Pump();
  auto* box = dynamic_cast<ClJ010Select*>(CWnd::FromHandlePermanent(kind));
  ASSERT_TRUE(box);
  ASSERT_TRUE(J010ChooseCode(drv_, box, 2, false));
  w->ViewList()->SelectRow(2, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 103; }));
  EXPECT_EQ(kinmu(102), "2");
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// A name typed through the input method in the family grid: its reading
// (half-width katakana) fills the reading column as it is composed, after
// what the column held; the editor's input method is on while it has the
// focus and off after.
TEST_F(J010Wnd, ANameComposedInTheGridFillsItsReading) {
  wmtest::InsertRow(conn_[1], "SSIMT",
                    {{"ShainID", "101"}, {"HistoryID", "1030"}, {"SubID", "15"}, {"DiscreteNo", "1030015"},
                     {"DispOrder", "1"}, {"TextValue1", "''"}});
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010Proc* p = w->Proc();
  ASSERT_TRUE(ShowSection(w, 1030));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  int name = -1, kana = -1;
  for (int c = 0; c < g->ColCount(); ++c) {
    if (g->Col(c).nDetailId == 1030015 && g->Col(c).nPart == 0) name = c;
    if (g->Col(c).nDetailId == 1030020 && g->Col(c).nPart == 0) kana = c;
  }
  ASSERT_GE(name, 0);
  ASSERT_GE(kana, 0);
  ASSERT_EQ(g->Col(name).nEditor, 5);
  auto reading = [&] {
    p->SelectHistRows(0);
    long first = 0, count = 0;
    p->LoadHtdtDefs(1030, &first, &count);
    StJ010CELL c{};
    p->GetHistRow(p->GetHtdtDefIndex(1030020) - first, &c);
    return wpcom::Cp932ToUtf8(c.c.TextValue1);
  };
  w->SendMessage(WM_J010_PANEACTIVE, 4);
  drv_.Pump();
  g->Grid().MoveCurCell(0, name);
  drv_.Pump();
  HWND ed = ::GetFocus();
  ASSERT_TRUE(ed && ::GetDlgCtrlID(ed) == 61) << "the text editor has the focus";
  EXPECT_TRUE(wp::ImeIsOpen(ed)) << "the input method is on in the editor";
  ASSERT_TRUE(wp::ImeCompose("やま", "ﾔﾏ"));
  EXPECT_EQ(wpcom::Cp932ToUtf8(g->Grid().GetCellText(0, kana)), wpcom::Cp932ToUtf8("ﾔﾏ")) << "while composing";
  ASSERT_TRUE(wp::ImeConfirm("山田", "ﾔﾏﾀﾞ"));
  drv_.Pump();
  EXPECT_EQ(wpcom::Cp932ToUtf8(g->Grid().GetCellText(0, kana)), wpcom::Cp932ToUtf8("ﾔﾏﾀﾞ"));
  EXPECT_EQ(reading(), wpcom::Cp932ToUtf8("ﾔﾏﾀﾞ"));
  ASSERT_TRUE(wp::ImeCompose("たろう", "ﾀﾛｳ"));
  ASSERT_TRUE(wp::ImeConfirm("太郎", "ﾀﾛｳ"));
  drv_.Pump();
  EXPECT_EQ(reading(), wpcom::Cp932ToUtf8("ﾔﾏﾀﾞﾀﾛｳ")) << "a second word follows the first";
  g->Grid().MoveCurCell(0, kana);
  drv_.Pump();
  EXPECT_FALSE(wp::ImeIsOpen(ed)) << "off when the editor is left";
  // Typed again later: the reading goes after what the column holds.
  g->Grid().MoveCurCell(0, name);
  drv_.Pump();
  ASSERT_TRUE(wp::ImeCompose("じろう", "ｼﾞﾛｳ"));
  ASSERT_TRUE(wp::ImeConfirm("次郎", "ｼﾞﾛｳ"));
  drv_.Pump();
  EXPECT_EQ(reading(), wpcom::Cp932ToUtf8("ﾔﾏﾀﾞﾀﾛｳｼﾞﾛｳ"));
  HWND h = w->m_hWnd;
  drv_.AnswerMessageBox(IDOK);
  w->PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// The date editor's mask, typed key by key: each key replaces
// the selection, then the mask runs with the caret after it.
TEST(J010Grid, TheDateMaskFormsTheTextAsItIsTyped) {
  struct State {
    std::string text;
    long s = 0, e = 0;
    std::string prev;
  };
  auto type = [](long kind, State& st, const std::string& keys) {
    for (char k : keys) {
      std::string t = st.text.substr(0, size_t(st.s)) + (k == '\b' ? std::string() : std::string(1, k)) +
                      st.text.substr(size_t(st.e));
      long caret = st.s + (k == '\b' ? 0 : 1);
      if (k == '\b' && st.s == st.e && st.s > 0) {
        t = st.text.substr(0, size_t(st.s - 1)) + st.text.substr(size_t(st.e));
        caret = st.s - 1;
      }
      J010DateMaskResult m;
      if (!J010DateMask(kind, t, caret, st.prev, &m)) {
        st = State();
        continue;
      }
      st.text = m.text, st.s = m.selStart, st.e = m.selEnd, st.prev = m.text;
    }
  };
  auto shown = [](const State& st) {
    return st.text + " [" + std::to_string(st.s) + "," + std::to_string(st.e) + "]";
  };
  struct Case {
    long kind;
    const char* keys;
    const char* want;  // text [selection start, end]
  } cases[] = {
      {0, "2", "   2/  /   [4,4]"},
      {0, "202", " 202/  /   [4,4]"},
      {0, "2024", "2024/  /   [5,7]"},      // the fourth digit selects the month
      {0, "20243", "2024/ 3/   [8,10]"},    // a month digit above 1 selects the day
      {0, "20241", "2024/ 1/   [7,7]"},     // 1 waits for a second digit
      {0, "202412", "2024/12/   [8,10]"},
      {0, "2024125", "2024/12/ 5 [10,10]"},
      {0, "20241225", "2024/12/25 [10,10]"},
      {1, "2024", "2024/   [5,7]"},
      {1, "20249", "2024/ 9 [7,7]"},
      {8, "19", "  19 [4,4]"},
      {0, "R", "R.  /  /   [2,4]"},       // a letter: the era mask, the year selected
      {0, "R6", "R. 6/  /   [4,4]"},
      {0, "R12", "R.12/  /   [5,7]"},       // two digits of the era year: the month
      {0, "2\b", " [0,0]"},                // no digits left: empty
      // A typed "/" ends its part, the mask keeping its own separators.
      {0, "2025/02/30", "2025/02/30 [10,10]"},
      {0, "2025/2/3", "2025/ 2/ 3 [10,10]"},
      {0, "2025/1/30", "2025/ 1/30 [10,10]"},
      {0, "R07/02/30", "R.07/02/30 [10,10]"},
      {0, "202/", " 202/  /   [5,7]"},
      {1, "2025/1", "2025/ 1 [7,7]"},
  };
  for (const Case& c : cases) {
    State st;
    type(c.kind, st, c.keys);
    EXPECT_EQ(shown(st), c.want) << c.kind << " " << c.keys;
  }
}

// The grid's date editor with the mask, then its value on leaving.
TEST_F(J010Wnd, TheGridDateEditorMasksWhatIsTypedAndKeepsAValidDate) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ASSERT_TRUE(ShowSection(w, 1030));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  int birth = -1;
  for (int c = 0; c < g->ColCount(); ++c)
    if (g->Col(c).nDetailId == 1030030 && g->Col(c).nPart == 0) birth = c;
  ASSERT_GE(birth, 0);
  ASSERT_EQ(g->Col(birth).nEditor, 4);
  w->SendMessage(WM_J010_PANEACTIVE, 4);
  drv_.Pump();
  // A new row first: the add row takes no entry.
  w->SendMessage(WM_J010_FUNCKEY, 6);
  drv_.Pump();
  g->Grid().MoveCurCell(0, birth);
  drv_.Pump();
  HWND ed = ::GetFocus();
  ASSERT_TRUE(ed && ::GetDlgCtrlID(ed) == 60) << "the date editor has the focus";
  drv_.Type("201");
  EXPECT_EQ(Text(ed), " 201/  /  ");
  drv_.Type("0031");
  EXPECT_EQ(Text(ed), "2010/03/ 1");
  // The arrows go by the date's parts; Right past the day leaves the cell.
  auto sel = [&] {
    DWORD a = 0, b = 0;
    ::SendMessage(ed, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return std::to_string(a) + "-" + std::to_string(b);
  };
  for (auto [key, want] : std::vector<std::pair<UINT, const char*>>{{VK_LEFT, "9-9"},
                                                                     {VK_LEFT, "8-8"},
                                                                     {VK_LEFT, "5-7"},  // the month part
                                                                     {VK_LEFT, "6-6"},
                                                                     {VK_LEFT, "5-5"},
                                                                     {VK_LEFT, "0-4"},  // the year part
                                                                     {VK_RIGHT, "5-7"},
                                                                     {VK_RIGHT, "8-10"},
                                                                     {VK_LEFT, "9-9"},
                                                                     {VK_RIGHT, "10-10"}}) {
    drv_.Key(key);
    EXPECT_EQ(sel(), want) << (key == VK_LEFT ? "left" : "right");
  }
  drv_.Key(VK_RIGHT);
  drv_.Pump();
  int row = -1, col = -1, rows = 0;
  g->GetCurCell(&row, &col, &rows);
  EXPECT_EQ(col, birth + 1) << "Right at the end goes to the next cell";
  EXPECT_EQ(g->Grid().GetCellText(0, birth), "2010/03/01");
  g->Grid().MoveCurCell(0, 0);
  drv_.Pump();
  EXPECT_EQ(g->Grid().GetCellText(0, birth), "2010/03/01");
  // An impossible date is refused with the date message; the cell keeps
  // the value it had.
  g->Grid().MoveCurCell(0, birth);
  drv_.Pump();
  drv_.Type("20100231");
  const size_t boxes = drv_.MessageBoxes().size();
  g->Grid().MoveCurCell(0, 0);
  drv_.Pump();
  ASSERT_EQ(drv_.MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(drv_.MessageBoxes().back().text,
            std::string(ClMsgMgr::FindText(ClJ010EditDate::kRefusedDate)) + "\r\n生年月日");
  EXPECT_EQ(g->Grid().GetCellText(0, birth), "2010/03/01");
  // The editor is back on its cell with the typed text for correction, by
  // a move of the grid and by the editor's own keys (Down, Right past the
  // end) alike.
  g->GetCurCell(&row, &col, &rows);
  EXPECT_EQ(col, birth);
  ed = ::GetFocus();
  ASSERT_TRUE(ed && ::GetDlgCtrlID(ed) == 60) << "the date editor has the focus";
  EXPECT_EQ(Text(ed), "2010/02/31");
  for (UINT key : {UINT(VK_DOWN), UINT(VK_RIGHT)}) {
    drv_.Key(key);
    drv_.Pump();
    ASSERT_EQ(drv_.MessageBoxes().size(), boxes + (key == VK_DOWN ? 2 : 3)) << "one message a refusal";
    g->GetCurCell(&row, &col, &rows);
    EXPECT_EQ(col, birth);
    ed = ::GetFocus();
    ASSERT_TRUE(ed && ::GetDlgCtrlID(ed) == 60) << key << " " << (ed ? ::GetDlgCtrlID(ed) : -1);
    EXPECT_EQ(Text(ed), "2010/02/31");
    if (key == VK_DOWN) ::SendMessage(ed, EM_SETSEL, 10, 10);
  }
  EXPECT_EQ(g->Grid().GetCellText(0, birth), "2010/03/01");
  // Corrected, it goes in.
  ::SendMessage(ed, EM_SETSEL, 8, 10);
  drv_.Type("28");
  drv_.Key(VK_RIGHT);
  drv_.Pump();
  EXPECT_EQ(g->Grid().GetCellText(0, birth), "2010/02/28");
  g->GetCurCell(&row, &col, &rows);
  EXPECT_EQ(col, birth + 1);
  HWND h = w->m_hWnd;
  drv_.AnswerMessageBox(IDOK);
  w->PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// The eras as the era table of a new company holds them (first days).
std::vector<StKGENINFO> J010Eras() {
  struct E {
    int no, y, m, d;
    const char* name;
    const char* letter;
  } rows[] = {{1, 1868, 1, 1, "明治", "M"},
              {2, 1912, 7, 30, "大正", "T"},
              {3, 1926, 12, 25, "昭和", "S"},
              {4, 1989, 1, 8, "平成", "H"},
              {5, 2019, 5, 1, "令和", "R"}};
  std::vector<StKGENINFO> v;
  for (const E& e : rows) {
    StKGENINFO k{};
    k.GengoNo = e.no;
    double d = 0;
    wp::PartsToDate(e.y, e.m, e.d, 0, 0, 0, &d);
    k.KaishiDate = d;
    std::snprintf(k.GengoName, sizeof k.GengoName, "%s", e.name);
    std::snprintf(k.Ryakugo, sizeof k.Ryakugo, "%s", e.letter);
    v.push_back(k);
  }
  return v;
}

// Era dates typed into the form's and the grid's date editors, the first
// and last days of 昭和, 平成 and 令和, and a number cell typed in the
// grid: each is shown as the date it names and stored by the save, where
// an era text went back to the old value (the form) or vanished (the grid).
TEST_F(J010Wnd, EraDatesAndNumbersTypedAreStoredAndReadBack) {
  // No birth or hire date to stand before the dates typed.
  Exec("UPDATE SHEDT SET SHEDT_BirthYMD = '1899-12-30 00:00:00', SHEDT_NyushaYMD = '1899-12-30 00:00:00' "
       "WHERE SHEDT_ShainID = 101");
  const std::vector<StKGENINFO> eras = J010Eras();
  CConvYmd::InstallGengoList(eras.data(), long(eras.size()));
  struct Restore {
    ~Restore() { CConvYmd::InstallGengoList(nullptr, 0); }
  } restore;
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010Proc* p = w->Proc();
  struct Case {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"S011225", "1926/12/25"},  // the first day of 昭和
      {"S640107", "1989/01/07"},  // its last
      {"H010108", "1989/01/08"},  // the first day of 平成
      {"H310430", "2019/04/30"},  // its last
      {"R010501", "2019/05/01"},  // the first day of 令和
      {"r071231", "2025/12/31"},  // a small letter
  };
  auto Dashed = [](std::string t) {
    for (char& ch : t) ch = ch == '/' ? '-' : ch;
    return t;
  };
  auto select = [&](long shain) {
    w->ViewList()->SelectRow(int(shain - 101), 0);
    return Until([&] { return Idle(w) && p->GetCurShainID() == shain; });
  };
  // The form: 採用年月日 of employee 101, saved when 102 is chosen.
  for (const Case& c : cases) {
    HWND hired = FormItem(w, 22042);
    ::SetFocus(hired);
    ::SendMessage(hired, EM_SETSEL, 0, -1);
    drv_.Type(c.keys);
    ::SetFocus(FormItem(w, 22048));
    drv_.Pump();
    EXPECT_EQ(Text(hired), c.shown) << c.keys;
    ASSERT_TRUE(select(102));
    ASSERT_TRUE(select(101));
    EXPECT_EQ(Str("SELECT substr(CAST(SHEDT_SaiyouYMD AS TEXT), 1, 10) FROM SHEDT WHERE SHEDT_ShainID = 101"),
              Dashed(c.shown))
        << c.keys;
    EXPECT_EQ(Text(FormItem(w, 22042)), c.shown) << c.keys << " read back";
  }

  // The grid: a date and a number detail of history sections (the family
  // section aside, whose rows need more than one value).
  auto find = [&](long type, long* section, long* detail) {
    for (long i = 0; i < p->GetHistSectionCount() && !*detail; ++i) {
      const StJ010SECTION s = p->GetHistSection(i);
      if (s.nKind != 2 || s.h.HistoryID == 1010 || s.h.HistoryID == 1030) continue;
      long first = 0, count = 0;
      p->LoadHtdtDefs(s.h.HistoryID, &first, &count);
      for (long d = 0; d < count && !*detail; ++d) {
        const StJ010HTDTDEF def = p->GetHtdtDef(first + d);
        if (def.d.FieldValue2 == type && !def.bComputed && def.nInputAid == 0 && def.d.FieldValue1 != 1 &&
            def.d.FieldValue1 != 2)
          *section = s.h.HistoryID, *detail = def.d.DiscreteNo;
      }
    }
  };
  struct Cell {
    long type;
    std::vector<std::pair<std::string, std::string>> typed;  // keys, then the cell's text
    const char* column;
  } cells[] = {
      {0, {}, "substr(CAST(SSIMT_DateValue1 AS TEXT), 1, 10)"},
      // One digit: 最終学歴, in the integer value its readers take.
      {5, {{"3", "3"}, {"7", "7"}, {"0", "0"}, {"2", "2"}}, "CAST(SSIMT_CodeValue1 AS TEXT)"},
  };
  for (const Case& c : cases) cells[0].typed.push_back({c.keys, c.shown});
  for (const Cell& cell : cells) {
    long section = 0, detail = 0;
    find(cell.type, &section, &detail);
    ASSERT_NE(detail, 0) << "no section with a detail of type " << cell.type;
    ASSERT_TRUE(ShowSection(w, section));
    ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
    int col = -1;
    for (int k = 0; k < g->ColCount(); ++k)
      if (g->Col(k).nDetailId == detail && g->Col(k).nPart == 0) col = k;
    ASSERT_GE(col, 0) << detail;
    w->SendMessage(WM_J010_PANEACTIVE, 4);
    drv_.Pump();
    w->SendMessage(WM_J010_FUNCKEY, 6);  // a new row
    drv_.Pump();
    const std::string stored = std::string("SELECT ") + cell.column + " FROM SSIMT WHERE SSIMT_ShainID = 101 AND " +
                               "SSIMT_DiscreteNo = " + std::to_string(detail);
    for (const auto& [keys, shown] : cell.typed) {
      g->Grid().MoveCurCell(0, col == 0 ? 1 : 0);  // from another cell, as a person comes to it
      drv_.Pump();
      g->Grid().MoveCurCell(0, col);
      drv_.Pump();
      drv_.Type(keys);
      g->Grid().MoveCurCell(0, col == 0 ? 1 : 0);
      drv_.Pump();
      EXPECT_EQ(g->Grid().GetCellText(0, col), shown) << detail << " " << keys;
      ASSERT_TRUE(select(102)) << LastBox();
      ASSERT_TRUE(select(101)) << LastBox();
      ASSERT_TRUE(ShowSection(w, section));
      EXPECT_EQ(Str(stored), cell.type == 0 ? Dashed(shown) : shown) << detail << " " << keys;
      EXPECT_EQ(g->Grid().GetCellText(0, col), shown) << detail << " " << keys << " read back";
    }
  }
  // The 最終学歴 2 typed last is found by the employee list's reader (J080),
  // which like the latest education and the card takes the integer value.
  if (cells[1].typed.back().first == "2") {
    long section = 0, detail = 0;
    find(5, &section, &detail);
    ASSERT_EQ(detail, 1015020) << "the first number detail is the final-education mark";
    ClJ080Access j080;
    StJ080RIREKI found{};
    ASSERT_EQ(j080.ReadRirekiInfo3(101, 1015, 1015020, 1015020, 2, &found), 0) << wmtest::Detail();
    EXPECT_EQ(+found.Code, 2) << "the employee list's 最終学歴";
  }
  EXPECT_TRUE(drv_.MessageBoxes().empty()) << LastBox();
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

// Threads of this process now.
size_t J010Threads() {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) n += e.is_directory() ? 1 : 0;
  return n;
}

// A fatal failure while the list, a record or a save is on its worker:
// the message is shown once, the window goes and no worker outlives it.
TEST_F(J010Wnd, AFatalFailureEndsTheWindowAndEveryWorker) {
  {
    ClJ010Wnd* w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(Until([&] { return Idle(w); }));
    HWND h = w->m_hWnd;
    w->SendMessage(WM_CLOSE);
    ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
  }
  const size_t threads = J010Threads();
  struct Case {
    const char* what;
    std::function<void(ClJ010Wnd*)> before;
  } cases[] = {
      {"while the list loads", [](ClJ010Wnd*) {}},
      {"while a record loads", [&](ClJ010Wnd* w) {
         ASSERT_TRUE(Until([&] { return Idle(w); }));
         w->ViewList()->SelectRow(1, 0);
       }},
      {"while a save runs", [&](ClJ010Wnd* w) {
         ASSERT_TRUE(Until([&] { return Idle(w); }));
         ::SetWindowText(FormItem(w, 22048), "fatal@example.jp");
         w->ViewList()->SelectRow(2, 0);
       }},
  };
  for (const Case& c : cases) {
    ClJ010Wnd* w = Open();
    ASSERT_TRUE(w) << c.what;
    c.before(w);
    HWND h = w->m_hWnd;
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDOK);
    w->PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
    ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << c.what;
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1) << c.what << " " << LastBox();
    EXPECT_EQ(J010Threads(), threads) << c.what;
  }
}

// A save that fails at any of its database calls, on an employee switch
// or on the close, keeps the screen and the edits: the failure's message,
// then 30118; "yes" saves them again, and the rows read back.
TEST_F(J010Wnd, AFailedSaveKeepsTheScreenAndTheEditsAndARetryStoresThem) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  const std::string mail = "SELECT SHEDT_MailAddress1 FROM SHEDT WHERE SHEDT_ShainID = 101";
  HWND h = w->m_hWnd;  // a window that went is not touched again
  auto on = [&](long shain) {
    return Until([&] { return !::IsWindow(h) || (Idle(w) && w->Proc()->GetCurShainID() == shain); }) && ::IsWindow(h);
  };
  long failed = 0;
  for (long at = 1;; ++at) {
    ASSERT_LT(at, 40) << "the save never went through";
    const std::string typed = "retry" + std::to_string(at) + "@example.jp";
    ::SetWindowText(FormItem(w, 22048), typed.c_str());
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDOK);   // the failure
    drv_.AnswerMessageBox(IDYES);  // 30118: save again
    ClJ010PrcBase::FailSaveCallAt(at);
    w->ViewList()->SelectRow(1, 0);
    ASSERT_TRUE(on(102)) << "failing at call " << at;
    ClJ010PrcBase::FailSaveCallAt(0);
    EXPECT_EQ(Str(mail), typed) << "failing at call " << at;
    const size_t shown = drv_.MessageBoxes().size() - boxes;
    if (shown == 0) break;  // fewer calls than `at`: nothing failed
    ++failed;
    ASSERT_EQ(shown, 2u) << at << " " << LastBox();
    EXPECT_EQ(drv_.MessageBoxes().back().text, ClMsgMgr::FindText(30118)) << at;
    w->ViewList()->SelectRow(0, 0);
    ASSERT_TRUE(on(101)) << at;
    EXPECT_EQ(Text(FormItem(w, 22048)), typed) << "the stored edit is shown";
  }
  EXPECT_GE(failed, 3) << "the begin, the master row and the commit at least";
  // On the close: the failure, "yes", and the window goes with the edit stored.
  ::SetWindowText(FormItem(w, 22048), "closing@example.jp");
  drv_.AnswerMessageBox(IDOK);
  drv_.AnswerMessageBox(IDYES);
  ClJ010PrcBase::FailSaveCallAt(1);
  w->PostMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
  ClJ010PrcBase::FailSaveCallAt(0);
  EXPECT_EQ(Str("SELECT SHEDT_MailAddress1 FROM SHEDT WHERE SHEDT_ShainID = 102"), "closing@example.jp");
}

// Choosing another employee asks about the record's findings (here a photo
// file of another format) in a dialog; while it is up the list lock is
// free, so a list worker placing a row never waits for the person, where
// the whole choice held it.
TEST_F(J010Wnd, TheListLockIsFreeWhileAChoiceAsksThePerson) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010Proc* p = w->Proc();
  p->m_nImageErr = 30108;
  std::string asked;
  drv_.OnIdle([&] {
    HWND d = ::GetActiveWindow();
    asked = Text(d);
    EXPECT_FALSE(p->m_lockListLoad.Locked()) << "the list lock is held across the dialog";
    ::SendMessage(d, WM_COMMAND, MAKEWPARAM(IDC_J010E_SAVE, BN_CLICKED), 0);  // save as it is
  });
  w->ViewList()->SelectRow(1, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && p->GetCurShainID() == 102; }));
  EXPECT_NE(asked, Text(w->m_hWnd)) << "no dialog was shown";
  EXPECT_FALSE(asked.empty()) << "no dialog was shown";
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

// A photo file imported on its worker shows in the header and, from the
// photo command, in the photo form; the function keys but F1 and F12 lock.
// A 24-bit bitmap of wd x ht at C:\\pics\\<name>.
void WriteBmp(const std::filesystem::path& root, const char* name, int wd, int ht) {
  const std::filesystem::path dir = root / "drives/c/pics";
  std::filesystem::create_directories(dir);
  {
    const int stride = (wd * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b(54 + size_t(stride * ht), 0);
    auto put = [&](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put(2, uint32_t(b.size()), 4), put(10, 54, 4), put(14, 40, 4), put(18, wd, 4), put(22, ht, 4), put(26, 1, 2);
    put(28, 24, 2), put(34, uint32_t(stride * ht), 4);
    for (int y = 0; y < ht; ++y)
      for (int x = 0; x < wd; ++x) {
        uint8_t* p = &b[54 + size_t(y * stride + x * 3)];
        p[0] = uint8_t(200 - y), p[1] = uint8_t(120 + x), p[2] = uint8_t(x * 4);
      }
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
  }
}

TEST_F(J010Wnd, AnImportedPhotoShowsInThePhotoForm) {
  WriteBmp(root_, "face.bmp", 60, 80);
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  // Dropped on the photo from a file manager; a drop beside it is not taken.
  RECT pr{}, hr{};
  ::GetWindowRect(HeadItem(w, IDC_J010_PHOTO), &pr);
  ::GetWindowRect(w->ViewHead()->m_hWnd, &hr);
  const char* files[] = {"C:\\pics\\face.bmp", "C:\\pics\\other.bmp"};
  ASSERT_EQ(WmInputDropFiles(POINT{hr.left + 2, hr.bottom - 2}, files, 2), w->ViewHead()->m_hWnd);
  drv_.Pump();
  EXPECT_STREQ(w->Proc()->EditImageRow().r.ImagePath, "");
  ASSERT_EQ(WmInputDropFiles(POINT{(pr.left + pr.right) / 2, (pr.top + pr.bottom) / 2}, files, 2),
            w->ViewHead()->m_hWnd);
  ASSERT_TRUE(Until([&] { return w->Proc()->GetImage() != nullptr; }));
  EXPECT_STREQ(w->Proc()->EditImageRow().r.ImagePath, "C:\\pics\\face.bmp") << "the first file";
  ASSERT_EQ(w->Proc()->CheckImageFile(w->Proc()->EditImageRow()), 0) << "the file is found and is a bitmap";
  EXPECT_EQ(w->Proc()->GetImage()->Width(), 60);
  w->SendMessage(WM_J010_SHOWPHOTO, 0);
  drv_.Pump();
  for (int k : {4, 5, 6, 7, 10}) EXPECT_TRUE(w->ViewFunc()->IsKeyLocked(k)) << k;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(w->ViewFunc()->MenuItemState(i)) << "menu command " << i << " in photo mode";
  EXPECT_FALSE(::IsWindowEnabled(HeadItem(w, IDC_J010_UP)));
  EXPECT_FALSE(w->ViewHist()->Form()->IsWindowVisible()) << "the personal form gives way to the photo";
  wmtest::ExpectSnapshot(w->m_hWnd, "j010", "photo_form", 0.03);
  w->SendMessage(WM_J010_SHOWPHOTO, 9);
  drv_.Pump();
  EXPECT_FALSE(w->ViewFunc()->IsKeyLocked(7));
  HWND h = w->m_hWnd;
  drv_.AnswerMessageBox(IDOK);
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

// A fatal failure while a photo is imported from its file or read from the
// database: the message is shown once, the window goes and the photo's
// worker goes with it.
TEST_F(J010Wnd, AFatalFailureDuringAPhotoReadEndsTheWindowAndItsWorker) {
  WriteBmp(root_, "big.bmp", 2400, 2200);  // near ClImage's limit, so the worker takes a while
  const char* files[] = {"C:\\pics\\big.bmp"};
  auto dropOnPhoto = [&](ClJ010Wnd* w) {
    RECT pr{};
    ::GetWindowRect(HeadItem(w, IDC_J010_PHOTO), &pr);
    return WmInputDropFiles(POINT{(pr.left + pr.right) / 2, (pr.top + pr.bottom) / 2}, files, 1);
  };
  // The photo stored on employee 101 for the read case.
  {
    ClJ010Wnd* w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
    ASSERT_EQ(dropOnPhoto(w), w->ViewHead()->m_hWnd);
    ASSERT_TRUE(Until([&] { return w->Proc()->GetImage() != nullptr; }));
    HWND h = w->m_hWnd;
    drv_.AnswerMessageBox(IDYES);  // save the changed record on the way out
    w->SendMessage(WM_CLOSE);
    ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
  }
  const size_t threads = J010Threads();
  // Armed, the fatal comes as the import's worker reports its start (1058,
  // 0), which the window takes only inside its wait for that import.
  struct Spy {
    HWND wnd = nullptr;
    bool armed = false, sent = false, early = false;
  } spy;
  const int cookie = WmAddMessageSpy(
      [](const WmSpyRecord& r, void* ctx) {
        auto* s = static_cast<Spy*>(ctx);
        if (!s->armed || r.hwnd != s->wnd) return;
        // The window goes only once its wait (and the wait's box) is over.
        if (r.message == WM_DESTROY && ::FindWindow(nullptr, "画像データ読込中 ...")) s->early = true;
        if (s->sent || r.message != 1058 || r.wParam != 0) return;
        s->sent = true;
        ::SendMessage(s->wnd, WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
      },
      &spy);
  struct SpyOff {
    int cookie;
    ~SpyOff() { WmRemoveMessageSpy(cookie); }
  } off{cookie};
  struct Case {
    const char* what;
    std::function<void(ClJ010Wnd*)> start;
  } cases[] = {
      {"while a photo imports", [&](ClJ010Wnd* w) {
         // The stored photo's read at opening is over first: the next
         // worker to start is the import's.
         ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101 && !w->Proc()->GetPicQueueCount(); }));
         spy.armed = true;
         ASSERT_EQ(dropOnPhoto(w), w->ViewHead()->m_hWnd);
       }},
      {"while a stored photo is read", [&](ClJ010Wnd* w) {
         ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
         w->ViewList()->SelectRow(1, 0);
         ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 102; }));
         w->ViewList()->SelectRow(0, 0);
         ASSERT_TRUE(Until([&] { return w->Proc()->GetCurShainID() == 101 && w->Proc()->GetPicQueueCount() > 0; }));
       }},
  };
  for (const Case& c : cases) {
    ClJ010Wnd* w = Open();
    ASSERT_TRUE(w) << c.what;
    spy = Spy{w->m_hWnd};
    c.start(w);
    HWND h = w->m_hWnd;
    const size_t boxes = drv_.MessageBoxes().size();
    drv_.AnswerMessageBox(IDOK);
    if (!spy.armed) w->PostMessage(WM_J010_FATAL, static_cast<WPARAM>(-10031), 0);
    ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << c.what;
    EXPECT_EQ(spy.sent, spy.armed) << c.what << ": the import's worker never started";
    EXPECT_FALSE(spy.early) << c.what << ": the window went under its wait";
    EXPECT_EQ(drv_.MessageBoxes().size(), boxes + 1) << c.what << " " << LastBox();
    EXPECT_EQ(J010Threads(), threads) << c.what;
  }
}

// An address row's picture: its file chosen from the grid is imported and
// shown in the photo form; a picture whose file was refused shows why.
TEST_F(J010Wnd, AGridPictureIsChosenImportedAndShown) {
  WriteBmp(root_, "map.bmp", 90, 40);
  AddressRowOfFirstEmployee();
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010Proc* p = w->Proc();
  const long sel = p->FindHistIndex(1010);
  long place = -1;
  for (long i = 0; i < p->GetHistSectionCount(); ++i)
    if (p->GetHistSection(i).h.HistoryID == 1010) place = i;
  ASSERT_GE(sel, 0);
  ASSERT_GE(place, 0);
  w->ViewHead()->SetHistSel(static_cast<int>(place));
  w->SendMessage(WM_J010_HISTSEL, static_cast<WPARAM>(place), 0);
  ASSERT_TRUE(Until([&] { return Idle(w); }));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  ASSERT_EQ(w->ViewHist()->Shown(), g);
  long show = -1, choose = -1;
  for (long k = 0; k < g->ColCount(); ++k)
    if (g->Col(k).nDetailId == 1010055) (g->Col(k).nPart == 0 ? show : g->Col(k).nPart == 1 ? choose : k) = k;
  ASSERT_GE(show, 0);
  ASSERT_GE(choose, 0);
  // Choose: the file dialog takes the name typed into it.
  ChooseInTheFileDialog("C:\\pics\\map.bmp");
  g->PostMessage(WM_J010_GRIDCMD, 14, (0 << 16) | choose);
  ASSERT_TRUE(Until([&] { return drv_.PendingSteps() == 0 && Idle(w) && p->GetPicImage(); }));
  EXPECT_EQ(p->GetPicImage()->Width(), 90);
  StJ010PICREC rec{};
  ASSERT_EQ(p->GetPicRow(0, &rec), 0);
  EXPECT_STREQ(rec.p.r.ImagePath, "C:\\pics\\map.bmp");
  EXPECT_EQ(+rec.FileErr, 0);
  EXPECT_TRUE(rec.Flags & kPicFileChanged);
  // Show: the photo form with the picture.
  g->PostMessage(WM_J010_GRIDCMD, 14, (0 << 16) | show);
  ASSERT_TRUE(Until([&] { return w->IsPhotoMode(); }));
  EXPECT_FALSE(w->ViewHist()->Form()->IsWindowVisible());
  w->SendMessage(WM_J010_SHOWPHOTO, 9);
  drv_.Pump();
  EXPECT_FALSE(w->IsPhotoMode());
  // A refused file: its notice, no photo form.
  rec.FileErr = 30108;
  ASSERT_EQ(p->SetPicRow(0, rec), 0);
  const size_t boxes = drv_.MessageBoxes().size();
  g->PostMessage(WM_J010_GRIDCMD, 14, (0 << 16) | show);
  ASSERT_TRUE(Until([&] { return drv_.MessageBoxes().size() > boxes; }));
  EXPECT_NE(drv_.MessageBoxes().back().text.find("BMP"), std::string::npos) << drv_.MessageBoxes().back().text;
  EXPECT_FALSE(w->IsPhotoMode());
  // Closing saves the chosen picture with the row.
  rec.FileErr = 0;
  ASSERT_EQ(p->SetPicRow(0, rec), 0);
  HWND h = w->m_hWnd;
  drv_.AnswerMessageBox(IDOK);
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
  EXPECT_EQ(Str("SELECT SPICT_ImagePath FROM SPICT WHERE SPICT_ShainID = 101 AND SPICT_HistoryID = 1010"), "C:\\pics\\map.bmp") << LastBox();
}

// A picture file larger than a picture may hold is refused where it is
// chosen, with its message: the grid row, the dropped photo and the typed
// photo path keep what they had, and the save goes through, where the row
// took the file and every later save failed reading it.
TEST_F(J010Wnd, APictureOverTheLimitIsRefusedAtImportAndTheSaveGoesThrough) {
  const std::filesystem::path big = root_ / "drives/c/pics/big.jpg";
  std::filesystem::create_directories(big.parent_path());
  {
    std::ofstream f(big, std::ios::binary);
    f.write("\xFF\xD8\xFF\xE0", 4);
  }
  std::filesystem::resize_file(big, ClImage::kMaxBytes + 1);  // sparse: no 16 MiB written
  AddressRowOfFirstEmployee();
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010Proc* p = w->Proc();
  const std::string tooLarge = "16MBを超えるため、取り込めません";
  auto lastSays = [&](size_t before) {
    return drv_.MessageBoxes().size() > before && drv_.MessageBoxes().back().text.find(tooLarge) != std::string::npos;
  };
  // The photo dropped on the header.
  RECT pr{};
  ::GetWindowRect(HeadItem(w, IDC_J010_PHOTO), &pr);
  const char* files[] = {"C:\\pics\\big.jpg"};
  size_t boxes = drv_.MessageBoxes().size();
  ASSERT_EQ(WmInputDropFiles(POINT{(pr.left + pr.right) / 2, (pr.top + pr.bottom) / 2}, files, 1),
            w->ViewHead()->m_hWnd);
  ASSERT_TRUE(Until([&] { return drv_.MessageBoxes().size() > boxes; }));
  EXPECT_TRUE(lastSays(boxes)) << LastBox();
  EXPECT_STREQ(p->EditImageRow().r.ImagePath, "") << "the photo row took the file";
  EXPECT_EQ(p->m_nImageErr, 0);
  // The photo path typed into the form.
  HWND path = FormItem(w, 22030);
  ::SetFocus(path);
  drv_.Type("C:\\pics\\big.jpg");
  boxes = drv_.MessageBoxes().size();
  ::SetFocus(FormItem(w, 22048));
  ASSERT_TRUE(Until([&] { return drv_.MessageBoxes().size() > boxes; }));
  EXPECT_TRUE(lastSays(boxes)) << LastBox();
  EXPECT_EQ(Text(path), "");
  EXPECT_STREQ(p->EditImageRow().r.ImagePath, "");
  ::SetWindowText(FormItem(w, 22048), "big@example.jp");  // saved with the rest on the close
  // The grid's picture of an address row.
  ASSERT_TRUE(ShowSection(w, 1010));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  long choose = -1;
  for (long k = 0; k < g->ColCount(); ++k)
    if (g->Col(k).nDetailId == 1010055 && g->Col(k).nPart == 1) choose = k;
  ASSERT_GE(choose, 0);
  ChooseInTheFileDialog("C:\\pics\\big.jpg");
  boxes = drv_.MessageBoxes().size();
  g->PostMessage(WM_J010_GRIDCMD, 14, (0 << 16) | choose);
  ASSERT_TRUE(Until([&] { return drv_.PendingSteps() == 0 && Idle(w) && drv_.MessageBoxes().size() > boxes; }));
  EXPECT_TRUE(lastSays(boxes)) << LastBox();
  StJ010PICREC rec{};
  ASSERT_EQ(p->GetPicRow(0, &rec), 0);
  EXPECT_STREQ(rec.p.r.ImagePath, "");
  EXPECT_FALSE(rec.Flags & kPicFileChanged);
  // The edit beside them is saved on the close without a failure.
  boxes = drv_.MessageBoxes().size();
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes) << LastBox();
  EXPECT_EQ(Str("SELECT SHEDT_MailAddress1 FROM SHEDT WHERE SHEDT_ShainID = 101"), "big@example.jp");
  EXPECT_EQ(Str("SELECT SPICT_ImagePath FROM SPICT WHERE SPICT_ShainID = 101 AND SPICT_HistoryID = 1010"), "");
}

// The screen is told when the user leaves it: the focus going to a window
// outside it, another screen's window being made, the main menu closing
// after item 173; not for the main window, another menu item or a modal
// box of its own.
TEST_F(J010Wnd, LeavingTheScreenIsNoticed) {
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w); }));
  drv_.Watch(w->m_hWnd);
  auto notices = [&] {
    size_t n = 0;
    for (UINT m : drv_.Messages(w->m_hWnd)) n += m == WM_J010_LEAVE;
    return n;
  };
  HWND inside = w->ViewList()->m_hWnd;
  HWND client = ::GetParent(w->m_hWnd);
  ::SetFocus(inside);
  ::SetFocus(frame_->m_hWnd);
  EXPECT_EQ(notices(), 0u) << "to the main window";
  ::SetFocus(inside);
  HWND outside = ::CreateWindowEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(notices(), 1u) << "another window of the program activated";
  ::SetFocus(inside);
  ::SetFocus(outside);
  EXPECT_EQ(notices(), 2u) << "the focus given to a window outside the screen";
  ::SetFocus(inside);
  s_bModalUp = 1;
  ::SetFocus(outside);
  s_bModalUp = 0;
  EXPECT_EQ(notices(), 2u) << "while a box of its own is up";
  ::DestroyWindow(outside);
  HWND other = ::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, client, nullptr, nullptr, nullptr);
  EXPECT_EQ(notices(), 3u) << "another screen made";
  ::DestroyWindow(other);
  for (UINT item : {172u, 173u}) {
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(item, MF_POPUP), reinterpret_cast<LPARAM>(::GetMenu(frame_->m_hWnd)));
    frame_->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  }
  EXPECT_EQ(notices(), 4u) << "the main menu closed after item 173 only";
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
  // Gone with its screen.
  ::SetFocus(frame_->m_hWnd);
  other = ::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, client, nullptr, nullptr, nullptr);
  ::DestroyWindow(other);
}

// Tags toggled and rows chosen over and over while the list thread is still
// inserting a long list: the window thread and the list thread never wait
// for each other (the list lock is not held across the window's messages).
TEST_F(J010Wnd, TogglingTagsWhileTheListLoadsNeverDeadlocks) {
  for (int i = 0; i < 1500; ++i)
    wmtest::InsertRow(conn_[1], "SHEDT",
                      {{"ShainID", std::to_string(1000 + i)}, {"Name", "'社員'"}, {"WorkGroupID", "1"}, {"Sex", "1"}});
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ClJ010ViewList* list = w->ViewList();
  timespec t0;
  clock_gettime(CLOCK_MONOTONIC, &t0);
  bool loadingSeen = false;
  for (int i = 0; i < 10000; ++i) {
    if (w->Proc()->GetListState() != 6) loadingSeen = true;
    const int rows = list->GetListCtrl().GetItemCount();
    if (rows > 0) list->SelectRow(i % std::min(rows, 5), 1);
    if (i % 2)
      list->ToggleTag();
    else if (i % 50 == 0)
      list->SelectCurRow();
    if (i % 20 == 0) drv_.Pump();
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    ASSERT_LT(t.tv_sec - t0.tv_sec, 240) << "stuck after " << i << " rounds";
  }
  EXPECT_TRUE(loadingSeen) << "the list was complete before the rounds began";
  ASSERT_TRUE(Until([&] { return Idle(w); }));
  EXPECT_EQ(w->Proc()->GetShainCount(), 1503);
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// The function keys, the F11 menu and the row buttons follow the pane, the
// section shown, the grid's current row and its room for rows.
TEST_F(J010Wnd, KeyStatesFollowThePaneSectionAndGridRow) {
  for (int order : {1, 2}) {
    wmtest::InsertRow(conn_[1], "SSIMT",
                      {{"ShainID", "101"}, {"HistoryID", "1035"}, {"SubID", "10"}, {"DiscreteNo", "1035010"},
                       {"DispOrder", std::to_string(order)}, {"TextValue1", "'趣味'"}});
  }
  wmtest::InsertRow(conn_[1], "SSIMT",
                    {{"ShainID", "101"}, {"HistoryID", "1075"}, {"SubID", "30"}, {"DiscreteNo", "1075030"},
                     {"DispOrder", "1"}, {"TextValue1", "'備考'"}});
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010DlgGrid* g = w->ViewHist()->GridDlg();
  auto show = [&](long section) {
    ASSERT_TRUE(ShowSection(w, section));
  };
  // F5 F6 F7 F8 F11 locked; menu 1056 1057 1072; up, down.
  auto state = [&] {
    w->SendMessage(WM_J010_KEYSTATE);
    std::string t;
    for (int k : {4, 5, 6, 7, 10}) t += w->ViewFunc()->IsKeyLocked(k) ? 'L' : '-';
    t += ' ';
    for (int i = 0; i < 3; ++i) t += w->ViewFunc()->MenuItemState(i) ? 'E' : '-';
    t += ' ';
    for (int id : {IDC_J010_UP, IDC_J010_DOWN}) t += ::IsWindowEnabled(HeadItem(w, id)) ? 'E' : '-';
    return t;
  };
  struct Case {
    const char* what;
    long section;
    int pane, gridRow;
    const char* want;
  } cases[] = {
      {"personal data, list pane", 1005, 3, -1, "-LL-- EEE --"},
      {"history section, list pane", 1035, 3, -1, "--L-- EEE --"},
      {"history grid, first of two rows", 1035, 4, 0, "----- EEE -E"},
      {"history grid, second row", 1035, 4, 1, "----- EEE E-"},
      {"history grid, the add row", 1035, 4, 2, "--L-- EEE --"},
      {"a full one-row section", 1075, 4, 0, "-L--- EEE --"},
  };
  for (const Case& c : cases) {
    show(c.section);
    w->SendMessage(WM_J010_PANEACTIVE, static_cast<WPARAM>(c.pane));
    drv_.Pump();
    if (c.gridRow >= 0) {
      g->Grid().MoveCurCell(c.gridRow, 0);
      drv_.Pump();
    }
    EXPECT_EQ(state(), c.want) << c.what;
  }
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
}

// Deleting a family row whose relative has a stored personal number: only
// the role that handles numbers may, after its password; any other role
// is refused with -13976; without numbers in use nothing is asked. The
// number leaves the store with the saved row; the logs name the member,
// never the number or its key.
TEST_F(J010Wnd, AFamilyRowWithAPersonalNumberGoesOnlyWithTheRoleAndPassword) {
  ASSERT_EQ(ClLogMgr::Instance()->Init(), 0);  // the application opens both logs at start
  ASSERT_EQ(ClMnLogMgr::Instance()->Init(), 0);
  ClTblAcr* acr = ClTblAcr::Instance();
  for (auto [id, role] : std::vector<std::pair<const char*, int>>{{"temp", 0}, {"clerk", 1}, {"other", 2}}) {
    StKRYSINFO u{};
    std::snprintf(u.UserId, sizeof u.UserId, "%s", id);
    std::snprintf(u.Password, sizeof u.Password, "%s", "s3cret");
    u.MyNumUser = role;
    ASSERT_EQ(acr->InsertKrysInfo(&u, 1), 0) << wmtest::Detail();
  }
  char guidB[39] = "", guidC[39] = "";
  ASSERT_EQ(ClNumMgr::Instance()->SetMyNum("123456789012", guidB), 0);
  ASSERT_EQ(ClNumMgr::Instance()->SetMyNum("210987654321", guidC), 0);
  auto family = [&](int shain, int order, const char* name, const char* guid) {
    for (auto [sub, text] : std::vector<std::pair<int, std::string>>{{15, name}, {40, "長男"}})
      wmtest::InsertRow(conn_[1], "SSIMT",
                        {{"ShainID", std::to_string(shain)}, {"HistoryID", "1030"}, {"SubID", std::to_string(sub)},
                         {"DiscreteNo", std::to_string(1030000 + sub)}, {"DispOrder", std::to_string(order)},
                         {"TextValue1", "'" + text + "'"}});
    wmtest::InsertRow(conn_[1], "MNHTT",
                      {{"ShainID", std::to_string(shain)}, {"DispOrder", std::to_string(order)},
                       {"PeriodEnd", "99991231"}, {"GUID", "'" + std::string(guid) + "'"}});
  };
  family(101, 1, "一郎", "");
  family(101, 2, "二郎", guidB);
  family(101, 3, "三郎", guidC);
  family(102, 1, "四郎", "{00000000-0000-0000-0000-000000000000}");
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w) && w->Proc()->GetCurShainID() == 101; }));
  ClJ010Proc* p = w->Proc();
  auto showFamily = [&] {
    ASSERT_TRUE(ShowSection(w, 1030));
  };
  auto names = [&] {
    std::string t;
    for (long r = 0; r < p->GetSectionRows(1030); ++r) {
      p->SelectHistRows(r);
      long first = 0, count = 0;
      p->LoadHtdtDefs(1030, &first, &count);
      StJ010CELL c{};
      p->GetHistRow(p->GetHtdtDefIndex(1030015) - first, &c);
      t += std::string(t.empty() ? "" : ",") + c.c.TextValue1;
    }
    return t;
  };
  struct Case {
    const char* user;
    int password;  // 0 not asked, 1 given, 2 cancelled
    bool refused;  // -13976
    const char* left;
  } cases[] = {
      {"temp", 0, false, "二郎,三郎"},   // the first row has no number
      {"temp", 0, true, "二郎,三郎"},    // role 0
      {"other", 0, true, "二郎,三郎"},   // any other role is refused like 0
      {"clerk", 2, false, "二郎,三郎"},  // the password prompt cancelled
      {"clerk", 1, false, "三郎"},
  };
  showFamily();
  for (const Case& c : cases) {
    _CLoginMgr::Instance()->SetCurrentUser(c.user);
    w->SendMessage(WM_J010_PANEACTIVE, 4);
    drv_.Pump();
    w->ViewHist()->GridDlg()->Grid().MoveCurCell(0, 0);
    drv_.Pump();
    const size_t boxes = drv_.MessageBoxes().size();
    bool asked = false;
    drv_.AnswerMessageBox(IDYES);  // 30101: delete the row?
    if (c.refused) drv_.AnswerMessageBox(IDOK);
    if (c.password)
      drv_.OnIdle([&, c] {
        HWND d = ::GetActiveWindow();
        asked = ::GetDlgItem(d, IDC_MYNUM_PASSWORD) != nullptr;
        if (c.password == 2) return drv_.Key(VK_ESCAPE);
        drv_.Type("s3cret");
        drv_.Key(VK_RETURN);
      });
    w->SendMessage(WM_J010_FUNCKEY, 7);
    ASSERT_TRUE(Until([&] { return drv_.PendingSteps() == 0; }));
    EXPECT_EQ(asked, c.password != 0) << c.user;
    EXPECT_EQ(wpcom::Cp932ToUtf8(names()), wpcom::Cp932ToUtf8(c.left)) << c.user;
    bool refusedShown = false;
    for (size_t i = boxes; i < drv_.MessageBoxes().size(); ++i)
      refusedShown |= drv_.MessageBoxes()[i].text.find("個人番号") != std::string::npos;
    EXPECT_EQ(refusedShown, c.refused) << c.user << " " << LastBox();
  }
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(ClMnLogMgr::Instance()->LogPath()).find("\t34005\t"), std::string::npos)
      << "the number's record waits for the deletion's commit";
  // The next employee: the deletion is saved and the number goes with it.
  w->ViewList()->SelectRow(1, 0);
  ASSERT_TRUE(Until([&] { return Idle(w) && p->GetCurShainID() == 102; }));
  EXPECT_NE(read(ClMnLogMgr::Instance()->LogPath()).find("\t34005\t"), std::string::npos);
  // The store's own record of the deletion: the GUID, then whose it was
  // (employee code and name, the member).
  {
    std::istringstream log(read(ClMnLogMgr::Instance()->LogPath()));
    std::string line, found;
    while (std::getline(log, line))
      if (line.find(guidB) != std::string::npos) found = line;
    EXPECT_NE(found.find(std::string(guidB) + "\t101\t"), std::string::npos) << found;
    const std::string member = "\t" + wpcom::Cp932ToUtf8("二郎");
    EXPECT_TRUE(found.size() > member.size() && found.compare(found.size() - member.size(), member.size(), member) == 0)
        << found;
  }
  char n[15] = "";
  ClNumMgr::Instance()->GetMyNum(guidB, n);
  EXPECT_STREQ(n, "") << "the deleted member's number";
  ClNumMgr::Instance()->GetMyNum(guidC, n);
  EXPECT_STREQ(n, "210987654321") << "the remaining member's number";
  // No numbers in use: a stale key on the row asks nothing.
  ASSERT_EQ(ClNumMgr::Instance()->DeleteMyNum(guidC, 101, "", ""), 0);
  _CLoginMgr::Instance()->SetCurrentUser("temp");
  showFamily();
  w->SendMessage(WM_J010_PANEACTIVE, 4);
  drv_.Pump();
  w->ViewHist()->GridDlg()->Grid().MoveCurCell(0, 0);
  drv_.Pump();
  drv_.AnswerMessageBox(IDYES);
  w->SendMessage(WM_J010_FUNCKEY, 7);
  drv_.Pump();
  EXPECT_EQ(names(), "");
  HWND h = w->m_hWnd;
  w->SendMessage(WM_J010_FUNCKEY, 12);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); })) << LastBox();
  // The logs: a deletion record per row, the number's record by names only.
  const std::string ops = read(ClLogMgr::Instance()->LogPath()), mn = read(ClMnLogMgr::Instance()->LogPath());
  size_t deletions = 0;
  for (size_t at = ops.find("\t34002\t"); at != std::string::npos; at = ops.find("\t34002\t", at + 1)) ++deletions;
  EXPECT_EQ(deletions, 3u);
  // This screen's records (code 13010) name the member; the key and the number stay out.
  std::string ours;
  for (const std::string& log : {ops, mn})
    for (size_t at = 0, end; at < log.size(); at = end + 1) {
      end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(at, end - at);
      if (line.find("\t13010\t") != std::string::npos) ours += line + "\n";
    }
  EXPECT_NE(ours.find(wpcom::Cp932ToUtf8("\t34005\t4\t101\t山田太郎\t二郎")), std::string::npos) << ours;
  EXPECT_EQ(ours.find(guidB), std::string::npos) << ours;
  EXPECT_EQ(ours.find("123456789012"), std::string::npos) << ours;
  ClLogMgr::Instance()->Term();
  ClMnLogMgr::Instance()->Term();
}

TEST_F(J010Wnd, SettingsAreReadWithTheirLimits) {
  struct Case {
    const char* what;
    int32_t size;
    double width;
    double expect;
  } cases[] = {
      {"other size: defaults", 244, 40.0, 13.3},
      {"too wide", 245, 40.0, 32.0},
      {"too narrow", 245, 1.0, 2.0},
      {"kept", 245, 20.0, 20.0},
  };
  for (const Case& k : cases) {
    UStJ010SETTING s = ClJ010Wnd::DefaultSettings();
    s.nSize = k.size;
    s.aCol[1].dWidth = k.width;
    std::strcpy(s.aCol[1].szName, "x");
    ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "J0100000", &s, sizeof s), 0);
    const UStJ010SETTING r = ClJ010Wnd::ReadSettings();
    EXPECT_EQ(+r.nSize, 245) << k.what;
    EXPECT_DOUBLE_EQ(+r.aCol[1].dWidth, k.expect) << k.what;
    EXPECT_STREQ(r.aCol[1].szName, "氏名") << k.what;
  }
  // A list ratio that makes the list wider than 555 pixels opens it at 555.
  UStJ010SETTING s = ClJ010Wnd::DefaultSettings();
  s.dListRatio = 200;
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "J0100000", &s, sizeof s), 0);
  ClJ010Wnd* w = Open();
  ASSERT_TRUE(w);
  CRect lr;
  w->ViewList()->GetWindowRect(&lr);
  EXPECT_LE(lr.Width(), 557);
  EXPECT_GE(lr.Width(), 500);
  HWND h = w->m_hWnd;
  ASSERT_TRUE(Until([&] { return Idle(w); }));
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

TEST_F(J010Wnd, NoEmployeesOpensNoWindowAndPartTimeFirstListIsQuiet) {
  Exec("delete from SHEDT");
  drv_.AnswerMessageBox(IDOK);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_NE(LastBox().find("社員が一人も登録されていません。"), std::string::npos) << LastBox();
  // Employees, none of them part-time: the part-time screen's first list
  // finds nobody and says nothing; the all-employees screen lists them.
  Exec("insert into SHEDT (SHEDT_ShainID, SHEDT_Name, SHEDT_KinmuType) values (7, 'x', 1)");
  const size_t boxes = drv_.MessageBoxes().size();
  ClJ010Wnd* w = Open(1);
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return w->Proc()->GetListState() == 6; }));
  EXPECT_EQ(w->Proc()->GetShainCount(), 0);
  EXPECT_EQ(drv_.MessageBoxes().size(), boxes) << LastBox();
  EXPECT_EQ(w->ViewList()->GetListCtrl().GetItemCount(), 1) << "the blank row";
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
}

// On a generated company with every combination of 社員区分 and payroll
// type, the part-time menu's opening lists the part-timers of the rule and
// the search for the others everyone else: employees × (opening, others).
TEST_F(J010Wnd, PartTimeOpeningAndSearchListThePeopleTheRuleNames) {
  const wmgen::Made made = wmtest::MakePartTimeCompany(conn_[1]);
  ASSERT_EQ(made.classMixed.size(), 12u);
  ClJ010Wnd* w = Open(1);
  ASSERT_TRUE(w);
  ASSERT_TRUE(Until([&] { return Idle(w); }));
  std::vector<int32_t> listed;
  for (long i = 0; i < w->Proc()->GetShainCount(); ++i) {
    UStJ010LIST row{};
    ASSERT_GE(w->Proc()->GetShainListData(i, &row), 0);
    listed.push_back(row.ShainID);
  }
  HWND h = w->m_hWnd;
  w->SendMessage(WM_CLOSE);
  ASSERT_TRUE(Until([&] { return !::IsWindow(h); }));
  UStJ010COND c{};
  c.DispOrderKind = 2;  // by code
  c.PartManage = 2;
  ClJ010AcsBase acs;
  ClDataAcr acr;
  long rows = 0;
  ASSERT_GE(acs.ListShain(&acr, c, &rows), 0) << wmtest::Detail();
  ClMem block(sizeof(UStJ010LIST));
  block.SetCount(rows);
  ASSERT_GE(acs.FetchRows(&acr, &block, 0, rows), 0);
  std::vector<int32_t> others;
  for (long i = 0; i < rows; ++i) others.push_back(+block.Rec<UStJ010LIST>(i)->ShainID);
  const std::vector<int32_t> all = wmtest::EmployeeIds(conn_[1], false);
  EXPECT_EQ(wmtest::ListedBy(all, {listed, others}), wmtest::RuleTable(made, all, "x.", ".x"));
}

}  // namespace
