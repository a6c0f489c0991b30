// Views, documents and templates, static splitters, property sheets and
// dialog data exchange, on resources compiled at run time into a module of
// their own and driven through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/afxview.h"
#include "win/wndrc.h"
#include "win/wndtest.h"

namespace {

// Compiles the script below into a module once per run, then tests sheets, dialog data exchange
// and the document/view classes on it. Sheet tests queue their steps with drv.OnIdle before
// calling DoModal, which blocks; the steps then run in turn inside the modal loop, each seeing the
// effect of the input the one before it sent. Pages write to g_events and view panes to
// g_viewEvents, and the tests compare these logs to check call order, so a log must be cleared
// before the calls it is to record.
const char* const kRc = R"(
#define IDD_PAGE1 500
#define IDD_PAGE2 501
#define IDD_FORM 502
#define IDR_DOC 510
IDD_PAGE1 DIALOGEX 0, 0, 120, 60
STYLE DS_SETFONT | WS_CHILD | WS_CAPTION
CAPTION "Page one"
FONT 9, "MS Shell Dlg", 400, 0, 1
BEGIN
  EDITTEXT 600, 5, 5, 60, 12
  AUTOCHECKBOX "x", 601, 5, 20, 40, 10
END
IDD_PAGE2 DIALOGEX 0, 0, 150, 80
STYLE DS_SETFONT | WS_CHILD | WS_CAPTION
CAPTION "Page two"
FONT 9, "MS Shell Dlg"
BEGIN
  EDITTEXT 610, 5, 5, 60, 12
END
IDD_FORM DIALOGEX 0, 0, 100, 40
STYLE DS_SETFONT | WS_CHILD
FONT 9, "MS Shell Dlg"
BEGIN
  EDITTEXT 620, 5, 5, 60, 12
  AUTORADIOBUTTON "a", 621, 5, 20, 20, 10, WS_GROUP | WS_TABSTOP
  AUTORADIOBUTTON "b", 622, 30, 20, 20, 10
  AUTORADIOBUTTON "c", 623, 55, 20, 20, 10
  COMBOBOX 624, 5, 30, 60, 40, CBS_DROPDOWNLIST
END
503 DIALOGEX 0, 0, 100, 40
STYLE DS_SETFONT | WS_POPUP
FONT 9, "MS Shell Dlg"
BEGIN
  EDITTEXT 620, 5, 5, 60, 12
  AUTORADIOBUTTON "a", 621, 5, 20, 20, 10, WS_GROUP | WS_TABSTOP
  AUTORADIOBUTTON "b", 622, 30, 20, 20, 10
  AUTORADIOBUTTON "c", 623, 55, 20, 20, 10
  COMBOBOX 624, 5, 30, 60, 40, CBS_DROPDOWNLIST
  PUSHBUTTON "ok", IDOK, 70, 20, 20, 10, WS_GROUP
END
STRINGTABLE
BEGIN
  IDR_DOC "\nTestDocString\nTestDoc"
END
)";

// The static's initializer runs on the first call only, so later callers share one handle. A
// script that does not compile fails the test that happened to call first, with the compiler's
// message.
HINSTANCE Module() {
  static HINSTANCE m = [] {
    WmRcResult r;
    WmRcOptions o;
    bool ok = WmCompileRc(kRc, o, r);
    EXPECT_TRUE(ok) << r.error;
    return WmRegisterModuleCopy("WMVIEWTEST", r.resources);
  }();
  return m;
}

// The selection is kept as a window property one higher than its index, because a null property
// means "not set". Selecting index 0 stores 1 and reads back as 0; a window never told a selection
// reads 0 - 1 = -1.
LRESULT StandInProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // A tab control that keeps its selection, as far as the sheet asks.
  if (m == 0x130C) return SetProp(h, "sel", reinterpret_cast<HANDLE>(w + 1)) ? 0 : -1;
  if (m == 0x130B) return reinterpret_cast<LRESULT>(GetProp(h, "sel")) - 1;
  if (m == 0x1307) return static_cast<LRESULT>(w);
  return DefWindowProc(h, m, w, l);
}
void EnsureStandIns() {
  for (const char* name : {"SysTabControl32", "SysListView32"}) {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, name, &wc)) continue;
    wc.lpfnWndProc = StandInProc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
}

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object is static so that it outlives the fixture; later tests find it
    // through AfxGetApp and make no second one.
    if (!AfxGetApp()) {
      static CWinApp app("WmViewTest");
    }
    EnsureStandIns();
    Module();
  }
  // Built with the fixture, before SetUp runs, so the templates and strings are looked up in the
  // test module for the whole test.
  AFX_MANAGE_RESOURCES m_res{Module()};
  WmTestDriver drv;
};

// ---- property sheets --------------------------------------------------------------------------------
std::vector<std::string> g_events;

// A page that logs its notifications with its tag and can refuse two of them. The tag also picks
// the controls: "1" exchanges 600 and 601 of template 500, any other tag exchanges 610 of template
// 501, so tag and template id must be given as a matching pair. Each entry is logged before the
// refusal is decided, so refused calls show up in g_events too.
class Page : public CPropertyPage {
 public:
  Page(UINT id, const char* tag) : CPropertyPage(id), m_tag(tag) {}
  std::string m_tag;
  bool refuseLeave = false, refuseApply = false;
  CString text;
  int check = 0;
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, m_tag == "1" ? 600 : 610, text);
    if (m_tag == "1") DDX_Check(pDX, 601, check);
  }
  BOOL OnInitDialog() override {
    g_events.push_back("init" + m_tag);
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    g_events.push_back("set" + m_tag);
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    g_events.push_back("kill" + m_tag);
    // A refusal short-circuits, so the base class's OnKillActive does not run for a page that
    // stays.
    return !refuseLeave && CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    g_events.push_back("apply" + m_tag);
    return !refuseApply;
  }
  void OnReset() override { g_events.push_back("reset" + m_tag); }
};

// Walks one modal sheet through opening, a refused and a granted page change, Apply, Ctrl+Tab and
// Return, then checks the whole event log at once.
TEST_F(ViewTest, SheetButtonsTabControlAndPageLifecycle) {
  g_events.clear();
  CPropertySheet sheet("Settings");
  Page p1(500, "1"), p2(501, "2");
  sheet.AddPage(&p1);
  sheet.AddPage(&p2);
  EXPECT_EQ(sheet.GetPageCount(), 2);
  EXPECT_EQ(sheet.GetActivePage(), &p1);
  HWND tab = nullptr;
  drv.OnIdle([&] {
    // The handle is read inside the step because the sheet has no window until DoModal creates it.
    HWND h = sheet.m_hWnd;
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP}) EXPECT_TRUE(GetDlgItem(h, id)) << id;
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDHELP)));         // no page asks for help
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, ID_APPLY_NOW)));  // nothing changed yet
    tab = reinterpret_cast<HWND>(SendMessage(h, PSM_GETTABCONTROL, 0, 0));
    EXPECT_EQ(tab, GetDlgItem(h, AFX_IDC_TAB_CONTROL));
    char cls[32];
    GetClassName(tab, cls, sizeof cls);
    EXPECT_STREQ(cls, "SysTabControl32");
    EXPECT_EQ(WmTestDriver::Focus(), GetDlgItem(p1.m_hWnd, 600));  // focus starts in the page
    EXPECT_FALSE(p2.m_hWnd);                                       // made when first shown
    // The keys go to the focused edit 600; the text is checked in p1.text after the sheet has
    // closed.
    drv.Type("abc");
  });
  drv.OnIdle([&] {
    HWND h = sheet.m_hWnd;
    // A page that refuses to leave keeps its place.
    p1.refuseLeave = true;
    // The refused change logs a first "kill1", the granted one below a second; both are in the
    // expected list.
    EXPECT_FALSE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    p1.refuseLeave = false;
    EXPECT_TRUE(sheet.SetActivePage(&p2));
    EXPECT_EQ(sheet.GetActivePage(), &p2);
    EXPECT_TRUE(p2.m_hWnd && IsWindowVisible(p2.m_hWnd));
    EXPECT_FALSE(IsWindowVisible(p1.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(h, PSM_GETCURRENTPAGEHWND, 0, 0)), p2.m_hWnd);
    EXPECT_TRUE(IsChild(h, p2.m_hWnd));
    // The page sits inside the tab control, below its head.
    RECT pr, tr;
    GetWindowRect(p2.m_hWnd, &pr);
    GetWindowRect(tab, &tr);
    EXPECT_GT(pr.top, tr.top);
    EXPECT_LE(pr.bottom, tr.bottom);
    // Marks the page as changed, which is what enables the Apply button for the click that
    // follows.
    p2.SetModified();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, ID_APPLY_NOW)));
    drv.Click(GetDlgItem(h, ID_APPLY_NOW));
  });
  drv.OnIdle([&] {
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW)));
    drv.Key(VK_TAB, false, true);  // Ctrl+Tab: the next page, wrapping
  });
  drv.OnIdle([&] {
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    drv.Key(VK_RETURN);
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(std::string(p1.text.GetString()), "abc");
  // "init" appears once for each page, since its window is made at the first showing and then
  // kept: when Ctrl+Tab wraps from index 1 back to 0, page one logs only "set1". Apply and OK each
  // ask just the active page with "kill", then run "apply" on both pages in page order.
  const std::vector<std::string> want = {"init1", "set1", "kill1", "kill1", "init2", "set2",
                                         // Apply: the active page agrees, then every made page applies.
                                         "kill2", "apply1", "apply2", "kill2", "set1",
                                         // OK
                                         "kill1", "apply1", "apply2"};
  EXPECT_EQ(g_events, want);
  EXPECT_FALSE(sheet.m_hWnd);
  EXPECT_FALSE(p1.m_hWnd);
}

// The sheet opens on its second page, so page one has no window until SetActivePage(0) makes it.
// With both pages made, OK reaches apply on each of them and Cancel resets each of them.
TEST_F(ViewTest, SheetOkStopsAtARefusingPageAndCancelResetsMadePages) {
  g_events.clear();
  CPropertySheet sheet("Settings", nullptr, 1);
  Page p1(500, "1"), p2(501, "2");
  sheet.AddPage(&p1);
  sheet.AddPage(&p2);
  drv.OnIdle([&] {
    EXPECT_EQ(sheet.GetActiveIndex(), 1);  // the select page
    EXPECT_FALSE(p1.m_hWnd);
    sheet.SetActivePage(0);
    // The refusing page is not the active one: OK is pressed on page 0, which agrees, and page 1
    // then refuses. The sheet must stay open and bring page 1 forward.
    p2.refuseApply = true;
    sheet.PressButton(PSBTN_OK);
  });
  drv.OnIdle([&] {
    EXPECT_TRUE(sheet.m_hWnd);             // still open
    EXPECT_EQ(sheet.GetActiveIndex(), 1);  // on the page that refused
    drv.Key(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // Only the tail of the log is compared: the resets come last and in page order.
  EXPECT_EQ(g_events.back(), "reset2");
  EXPECT_EQ(g_events[g_events.size() - 2], "reset1");
}

// Create returns with the sheet and its first page made and needs no modal loop, so the test
// drives the sheet directly.
TEST_F(ViewTest, ModelessSheetAndMissingTemplate) {
  CPropertySheet sheet("Modeless");
  Page p1(500, "1");
  sheet.AddPage(&p1);
  ASSERT_TRUE(sheet.Create());
  EXPECT_TRUE(sheet.IsWindowVisible());
  EXPECT_TRUE(p1.m_hWnd);
  sheet.PressButton(PSBTN_CANCEL);
  // The sheet is expected to be gone only once the queued messages have been handled.
  drv.Pump();
  EXPECT_FALSE(sheet.m_hWnd);

  CPropertySheet broken("Broken");
  // The script has no template 999. DoModal reports this as -1, distinct from IDOK and IDCANCEL,
  // and does the same for a sheet without pages.
  Page missing(999, "x");
  broken.AddPage(&missing);
  EXPECT_EQ(broken.DoModal(), -1);
  CPropertySheet empty("Empty");
  EXPECT_EQ(empty.DoModal(), -1);
}

// ---- DDX ----------------------------------------------------------------------------------------------
class DdxDialog : public CDialog {
 public:
  // Uses the popup template 503, which has the same controls as the child template 502 used by the
  // form view.
  DdxDialog() : CDialog(503) {}
  // The radio value counts from 0 within the group that starts at 621, so 2 means button 623; a
  // combo value of -1 means no selection.
  int number = 7, radio = 2, combo = -1;
  CString text = "init";
  bool asNumber = true;
  // Control 620 is exchanged first, as a number or as a text of at most 5 characters. The order
  // matters to the tests: when 620 fails, the radio and combo members must stay as they were.
  void DoDataExchange(CDataExchange* pDX) override {
    if (asNumber)
      DDX_Text(pDX, 620, number);
    else {
      DDX_Text(pDX, 620, text);
      // Has to follow the DDX_Text of the same control directly, since a failed check puts the
      // focus on the control exchanged last.
      DDV_MaxChars(pDX, text, 5);
    }
    DDX_Radio(pDX, 621, radio);
    DDX_CBIndex(pDX, 624, combo);
  }
};

TEST_F(ViewTest, DataExchangeBothWaysAndFailures) {
  DdxDialog d;
  ASSERT_TRUE(d.Create(503));
  d.ShowWindow(SW_SHOW);
  // FALSE copies members to controls, TRUE copies controls to members.
  ASSERT_TRUE(d.UpdateData(FALSE));
  EXPECT_EQ(WmTestDriver::Text(d.GetDlgItem(620)->m_hWnd), "7");
  EXPECT_EQ(WmTestDriver::Check(d.GetDlgItem(623)->m_hWnd), 1);
  EXPECT_EQ(WmTestDriver::Check(d.GetDlgItem(621)->m_hWnd), 0);
  // The blanks around the number are accepted; the value read is -42.
  d.SetDlgItemText(620, " -42 ");
  d.CheckRadioButton(621, 623, 621);
  EXPECT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(d.number, -42);
  EXPECT_EQ(d.radio, 0);
  // A text that is no number fails the exchange, keeps the member and puts
  // the focus on the control; what comes after it is not taken.
  d.radio = 5;
  // The inputs are a number with a letter after it, an empty text and a value beyond a 32-bit int
  // (at most 2147483647). Button 621 is checked, so a radio exchange that ran after the failure
  // would turn the 5 into 0.
  for (const char* bad : {"12x", "", "99999999999"}) {
    d.SetDlgItemText(620, bad);
    EXPECT_FALSE(d.UpdateData(TRUE)) << bad;
    EXPECT_EQ(d.number, -42);
    EXPECT_EQ(d.radio, 5);
    EXPECT_EQ(WmTestDriver::Focus(), d.GetDlgItem(620)->m_hWnd);
  }
  d.asNumber = false;
  // Six characters against a limit of 5 fail the check; the three of "abc" below pass.
  d.SetDlgItemText(620, "abcdef");
  EXPECT_FALSE(d.UpdateData(TRUE));
  d.SetDlgItemText(620, "abc");
  EXPECT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(std::string(d.text.GetString()), "abc");
  d.DestroyWindow();
}

// DDX_Control runs on every exchange but may attach the control only the first time; the second
// exchange must find edit attached and leave it alone.
TEST_F(ViewTest, DdxControlSubclassesOnce) {
  class Dlg : public CDialog {
   public:
    Dlg() : CDialog(503) {}
    CWnd edit;
    int exchanges = 0;
    void DoDataExchange(CDataExchange* pDX) override {
      ++exchanges;
      DDX_Control(pDX, 620, edit);
    }
  } d;
  // Create already runs one exchange, so edit is attached here without an UpdateData call, and the
  // explicit call below makes the count 2.
  ASSERT_TRUE(d.Create(503));
  EXPECT_EQ(d.edit.m_hWnd, d.GetDlgItem(620)->m_hWnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(d.edit.m_hWnd), &d.edit);
  EXPECT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(d.exchanges, 2);
  d.DestroyWindow();
  EXPECT_FALSE(d.edit.m_hWnd);
}

// ---- documents, templates, views and the splitter --------------------------------------------------
std::vector<std::string> g_viewEvents;

// Counts its live instances, so a document that is not deleted shows as a nonzero alive. With
// failNew set, OnNewDocument refuses without running the base class. Both members are static
// because the template, not the test, creates the documents.
class TestDoc : public CDocument {
  DECLARE_DYNCREATE(TestDoc)
 public:
  static int alive;
  static bool failNew;
  TestDoc() { ++alive; }
  ~TestDoc() override { --alive; }
  BOOL OnNewDocument() override { return !failNew && CDocument::OnNewDocument(); }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
int TestDoc::alive = 0;
bool TestDoc::failNew = false;

// A form pane on template 502 that logs what reaches it. OnActivateView and OnUpdate replace the
// base versions and only log; the hint goes into the entry, so hint 9 gives "form-update9".
class FormPane : public CFormView {
  DECLARE_DYNCREATE(FormPane)
 public:
  FormPane() : CFormView(502) {}
  CString text = "form";
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 620, text); }
  void OnInitialUpdate() override {
    g_viewEvents.push_back("form-init");
    // The base call is needed for the form to show its member: the test later expects "form" in
    // control 620.
    CFormView::OnInitialUpdate();
  }
  void OnActivateView(BOOL on, CView*, CView*) override { g_viewEvents.push_back(on ? "form-on" : "form-off"); }
  void OnUpdate(CView*, LPARAM hint, CObject*) override { g_viewEvents.push_back("form-update" + std::to_string(hint)); }
};
IMPLEMENT_DYNCREATE(FormPane, CFormView)

class ListPane : public CListView {
  DECLARE_DYNCREATE(ListPane)
 public:
  void OnInitialUpdate() override { g_viewEvents.push_back("list-init"); }
  void OnActivateView(BOOL on, CView*, CView*) override { g_viewEvents.push_back(on ? "list-on" : "list-off"); }
  void OnUpdate(CView*, LPARAM hint, CObject*) override { g_viewEvents.push_back("list-update" + std::to_string(hint)); }
};
IMPLEMENT_DYNCREATE(ListPane, CListView)

class SplitFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(SplitFrame)
 public:
  CSplitterWnd split;
  // The splitter has to exist before its panes, and the pane before it can be made active. Passing
  // ctx on ties both views to the document being opened. Any failure returns FALSE, so the frame
  // is not created half filled.
  BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* ctx) override {
    if (!split.CreateStatic(this, 1, 2)) return FALSE;
    if (!split.CreateView(0, 0, RUNTIME_CLASS(ListPane), CSize(100, 200), ctx)) return FALSE;
    if (!split.CreateView(0, 1, RUNTIME_CLASS(FormPane), CSize(150, 200), ctx)) return FALSE;
    SetActiveView(split.GetPane(0, 0));
    return TRUE;
  }
};
IMPLEMENT_DYNCREATE(SplitFrame, CMDIChildWnd)

class ViewDocTest : public ViewTest {
 protected:
  void SetUp() override {
    // Must come first: it makes sure there is an application, whose main window is set below.
    ViewTest::SetUp();
    g_viewEvents.clear();
    main = new CMDIFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    // Other tests' applications may be the thread's; both see the frame.
    AfxGetApp()->m_pMainWnd = main;
    AfxGetThread()->m_pMainWnd = main;
  }
  void TearDown() override {
    // The pointers are cleared before the window goes, so that neither the application nor the
    // thread still names a destroyed frame. MFC also posts a quit message when a thread's main
    // window is destroyed, which would reach the next test's loop.
    AfxGetApp()->m_pMainWnd = nullptr;
    AfxGetThread()->m_pMainWnd = nullptr;
    if (IsWindow(main->m_hWnd)) main->DestroyWindow();
  }
  CMDIFrameWnd* main = nullptr;
};

// Opens a new document through a template, checks the frame, splitter and views it built, then
// tries layout, dragging, activation and updates, and closes it all through the frame.
TEST_F(ViewDocTest, TemplateOpensDocumentFrameSplitterAndViews) {
  auto* tmpl = new CMultiDocTemplate(510, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(SplitFrame), RUNTIME_CLASS(ListPane));
  AfxGetApp()->AddDocTemplate(tmpl);
  // Found by its document name, as the menus look templates up.
  CDocTemplate* found = nullptr;
  // The loop has no early exit, so the last match wins, which matters when another test has added
  // a template with the same string.
  for (POSITION pos = AfxGetApp()->GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* t = AfxGetApp()->GetNextDocTemplate(pos);
    CString name;
    if (t->GetDocString(name, CDocTemplate::docName) && name == "TestDocString") found = t;
  }
  ASSERT_EQ(found, tmpl);
  CString s;
  // The resource string starts with a line break, so its first field is present but empty and the
  // call succeeds. The string has only three fields; regFileTypeName lies beyond them and fails.
  EXPECT_TRUE(tmpl->GetDocString(s, CDocTemplate::windowTitle));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_FALSE(tmpl->GetDocString(s, CDocTemplate::regFileTypeName));

  CDocument* doc = tmpl->OpenDocumentFile(nullptr, TRUE);
  ASSERT_TRUE(doc);
  EXPECT_EQ(TestDoc::alive, 1);
  EXPECT_EQ(std::string(doc->GetTitle().GetString()), "TestDoc1");
  std::vector<CView*> views;
  // GetNextView moves pos on and sets it to null after the last view. The views come in the order
  // OnCreateClient made them: list, then form.
  for (POSITION pos = doc->GetFirstViewPosition(); pos;) views.push_back(doc->GetNextView(pos));
  ASSERT_EQ(views.size(), 2u);
  auto* list = dynamic_cast<ListPane*>(views[0]);
  auto* form = dynamic_cast<FormPane*>(views[1]);
  ASSERT_TRUE(list && form);
  EXPECT_EQ(list->GetDocument(), doc);
  CMDIChildWnd* child = main->MDIGetActive();
  ASSERT_TRUE(child);
  auto* frame = dynamic_cast<SplitFrame*>(child);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->GetActiveView(), list);
  EXPECT_EQ(form->GetParentFrame(), frame);
  // Initial update reached both views; the form showed its member.
  EXPECT_NE(std::find(g_viewEvents.begin(), g_viewEvents.end(), "list-init"), g_viewEvents.end());
  EXPECT_NE(std::find(g_viewEvents.begin(), g_viewEvents.end(), "form-init"), g_viewEvents.end());
  EXPECT_EQ(WmTestDriver::Text(form->GetDlgItem(620)->m_hWnd), "form");
  EXPECT_EQ(list->GetDlgCtrlID(), frame->split.IdFromRowCol(0, 0));
  // Pane ids count columns up from AFX_IDW_PANE_FIRST, so row 0, column 1 is the first id plus 1.
  EXPECT_EQ(form->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);

  // Splitter layout: column 0 at its ideal width, column 1 the rest.
  CSplitterWnd& sp = frame->split;
  RECT cr;
  sp.GetClientRect(&cr);
  int cur, min;
  sp.GetColumnInfo(0, cur, min);
  EXPECT_EQ(cur, 100);
  RECT lr, fr;
  list->GetWindowRect(&lr);
  form->GetWindowRect(&fr);
  EXPECT_EQ(lr.right - lr.left, 100);
  // The two panes lie 7 pixels apart; the bar that is dragged below sits in this gap.
  EXPECT_EQ(fr.left - lr.right, 7);
  sp.SetColumnInfo(0, 60, 80);  // below its minimum: the column collapses
  // SetColumnInfo only stores the sizes; the panes move when the layout is recalculated.
  sp.RecalcLayout();
  EXPECT_FALSE(list->IsWindowVisible());
  sp.SetColumnInfo(0, 120, 10);
  sp.RecalcLayout();
  EXPECT_TRUE(list->IsWindowVisible());
  list->GetWindowRect(&lr);
  EXPECT_EQ(lr.right - lr.left, 120);
  // Dragging the bar moves it.
  POINT bar{120 + 2 + 3, 50};
  // The point has x = 125, past the 120 pixels of column 0 and inside the 7-pixel gap, while (10,
  // 10) lies within the first pane.
  EXPECT_EQ(sp.HitTest(bar), CSplitterWnd::vSplitterBar1);
  EXPECT_EQ(sp.HitTest(CPoint(10, 10)), CSplitterWnd::noHit);
  // Press, move and release shift the bar by 30 pixels, so the column's width goes from 120 to
  // 150.
  sp.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
  sp.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x + 30, bar.y));
  sp.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x + 30, bar.y));
  sp.GetColumnInfo(0, cur, min);
  EXPECT_EQ(cur, 150);

  // Activation between panes and updates from the document.
  g_viewEvents.clear();
  sp.SetActivePane(0, 1);
  EXPECT_EQ(frame->GetActiveView(), form);
  int row = -1, col = -1;
  EXPECT_EQ(sp.GetActivePane(&row, &col), form);
  EXPECT_EQ(col, 1);
  // The view passed as sender is left out, so only the form logs an update. The log also shows
  // that the old pane is deactivated before the new one is activated.
  doc->UpdateAllViews(list, 9);
  EXPECT_EQ(g_viewEvents, (std::vector<std::string>{"list-off", "form-on", "form-update9"}));

  // Closing the frame closes the document with it.
  frame->DestroyWindow();
  // The counts are checked after the queue has run. The test never deletes the document; alive
  // falls to 0 because the document goes when its last view does.
  drv.Pump();
  EXPECT_EQ(TestDoc::alive, 0);
  EXPECT_FALSE(main->MDIGetActive());
}

// A document that refuses to start must be taken back completely: no live document, none listed in
// the template and no MDI child left.
TEST_F(ViewDocTest, FailedNewDocumentLeavesNothing) {
  auto* tmpl = new CMultiDocTemplate(510, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(SplitFrame), RUNTIME_CLASS(ListPane));
  AfxGetApp()->AddDocTemplate(tmpl);
  TestDoc::failNew = true;
  EXPECT_FALSE(tmpl->OpenDocumentFile(nullptr));
  // Reset at once because the flag is static and would make other tests' documents fail. The check
  // above is an EXPECT, so this line is reached even when it fails.
  TestDoc::failNew = false;
  drv.Pump();
  EXPECT_EQ(TestDoc::alive, 0);
  EXPECT_FALSE(tmpl->GetFirstDocPosition());
  EXPECT_FALSE(main->MDIGetActive());
}

}  // namespace
