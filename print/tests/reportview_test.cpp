// The report view on the real print manager: the sheet arithmetic, print
// passes of one-, two- and four-up jobs on the virtual printer (the sheets
// looked at as PNG), and the preview with its toolbar, keys, zoom by click,
// wheel and scrolling, and its print button.
#include "prn_fixture.h"

#include <cstdio>
#include <filesystem>

#include "gdi/printers.h"
#include "print/ReportView.h"
#include "src/ReportLayout.h"
#include "wm_testwnd.h"

namespace prntest {
namespace reportview {

// Checks which pages land on which sheet and how many sheets a job needs. Layout 0 puts one page
// on a sheet, 1 puts two, and 2 and 3 put four. Sheets count from 1, so a sheet starts at first +
// (sheet - 1) * pages per sheet: range 3 to 7 four-up, sheet 2, starts at 3 + 4 = 7 and holds that
// page alone.
TEST(ReportLayout, PagesOfASheet) {
  struct Case {
    int layout;
    long sheet;
    bool range;
    // In the ranged rows highest lies above last, so these rows show that the range's end cuts the
    // sheet and not the report's last page: one-up sheet 6 of range 3 to 7 would be page 8, which
    // exists among 9 pages but gives a count of 0.
    long first, last, highest;
    std::vector<long> pages;
  } cases[] = {
      {0, 1, false, 1, 5, 5, {1}},
      {0, 3, true, 3, 7, 9, {5}},
      {0, 6, true, 3, 7, 9, {}},  // past the range: the slots stay as they are
      {1, 1, false, 1, 3, 3, {1, 2}},
      {1, 2, false, 1, 3, 3, {3}},  // an odd count leaves the second half blank
      {1, 2, true, 2, 5, 9, {4, 5}},
      {2, 1, true, 3, 7, 9, {3, 4, 5, 6}},  // range 3 to 7 four-up: 3-6, then 7
      {2, 2, true, 3, 7, 9, {7}},
      {3, 1, false, 1, 6, 6, {1, 2, 3, 4}},
      {3, 2, false, 1, 6, 6, {5, 6}},
  };
  for (const Case& c : cases) {
    const prn::SheetPages s = prn::PagesOfSheet(c.layout, c.sheet, c.range, c.first, c.last, c.highest);
    // The count must match before the loop below runs, because that loop indexes the expected
    // pages by s.count. The unary plus hands gtest a plain value instead of a reference to the
    // field.
    ASSERT_EQ(+s.count, static_cast<int>(c.pages.size())) << c.layout << " sheet " << c.sheet;
    for (int i = 0; i < s.count; ++i) EXPECT_EQ(s.page[i], c.pages[static_cast<size_t>(i)]);
  }
  // Sheet counts round up: 5 pages two-up need 3 sheets and 9 pages four-up need 3, while 8
  // four-up fill exactly 2.
  const struct {
    int layout;
    long pages, sheets;
  } counts[] = {{0, 7, 7}, {1, 1, 1}, {1, 4, 2}, {1, 5, 3}, {2, 5, 2}, {3, 8, 2}, {3, 9, 3}};
  for (const auto& c : counts) EXPECT_EQ(prn::SheetCount(c.layout, c.pages), c.sheets) << c.layout << " " << c.pages;
}

// Expected values worked out from the viewport table by hand (a script
// outside the code), for odd paper sizes and a margin inside the offset.
TEST(ReportLayout, ViewportOfEverySlot) {
  // Each combination of layout, kind, orientation and slot comes twice, once with margins above
  // the offset at 75 percent and once with margins below it at 133 percent, so negative origins
  // are covered too. Kind 1 scales by p; kinds 0 and 2 expect the same viewports and ignore it.
  // Orientation varies only in the two-up rows: true stacks the halves, false sets them side by
  // side. Layouts 2 and 3 differ in slots 1 and 2, which swap places.
  struct Row {
    int layout, kind;
    bool portrait;
    int slot;
    long mx, my, offX, offY, W, H, p;
    prn::Viewport want;
  } rows[] = {
    {0, 0, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {68, 176, 3507, 2479}},
    {0, 0, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-40, -40, 2479, 3507}},
    {0, 1, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {51, 132, 2630, 1859}},
    {0, 1, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-53, -53, 3297, 4664}},
    {0, 2, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {68, 176, 3507, 2479}},
    {0, 2, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-40, -40, 2479, 3507}},
    {1, 0, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {47, 123, 3507, 1197}},
    {1, 0, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-28, -28, 2479, 1711}},
    {1, 0, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {47, 1362, 3507, 1197}},
    {1, 0, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {-28, 1725, 2479, 1711}},
    {1, 0, false, 0, 118, 236, 50, 60, 3507, 2479, 75, {47, 123, 1718, 2479}},
    {1, 0, false, 0, 10, 20, 50, 60, 2479, 3507, 133, {-28, -28, 1204, 3507}},
    {1, 0, false, 1, 118, 236, 50, 60, 3507, 2479, 75, {1800, 123, 1718, 2479}},
    {1, 0, false, 1, 10, 20, 50, 60, 2479, 3507, 133, {1211, -28, 1204, 3507}},
    {1, 1, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {35, 92, 2630, 898}},
    {1, 1, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-37, -37, 3297, 2276}},
    {1, 1, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {35, 1331, 2630, 898}},
    {1, 1, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {-37, 1716, 3297, 2276}},
    {1, 1, false, 0, 118, 236, 50, 60, 3507, 2479, 75, {35, 92, 1288, 1859}},
    {1, 1, false, 0, 10, 20, 50, 60, 2479, 3507, 133, {-37, -37, 1601, 4664}},
    {1, 1, false, 1, 118, 236, 50, 60, 3507, 2479, 75, {1788, 92, 1288, 1859}},
    {1, 1, false, 1, 10, 20, 50, 60, 2479, 3507, 133, {1202, -37, 1601, 4664}},
    {1, 2, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {47, 123, 3507, 1197}},
    {1, 2, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-28, -28, 2479, 1711}},
    {1, 2, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {47, 1362, 3507, 1197}},
    {1, 2, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {-28, 1725, 2479, 1711}},
    {1, 2, false, 0, 118, 236, 50, 60, 3507, 2479, 75, {47, 123, 1718, 2479}},
    {1, 2, false, 0, 10, 20, 50, 60, 2479, 3507, 133, {-28, -28, 1204, 3507}},
    {1, 2, false, 1, 118, 236, 50, 60, 3507, 2479, 75, {1800, 123, 1718, 2479}},
    {1, 2, false, 1, 10, 20, 50, 60, 2479, 3507, 133, {1211, -28, 1204, 3507}},
    {2, 0, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {34, 88, 1703, 1179}},
    {2, 0, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-20, -20, 1189, 1693}},
    {2, 0, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {1787, 88, 1703, 1179}},
    {2, 0, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {1219, -20, 1189, 1693}},
    {2, 0, true, 2, 118, 236, 50, 60, 3507, 2479, 75, {34, 1327, 1703, 1179}},
    {2, 0, true, 2, 10, 20, 50, 60, 2479, 3507, 133, {-20, 1733, 1189, 1693}},
    {2, 0, true, 3, 118, 236, 50, 60, 3507, 2479, 75, {1787, 1327, 1703, 1179}},
    {2, 0, true, 3, 10, 20, 50, 60, 2479, 3507, 133, {1219, 1733, 1189, 1693}},
    {2, 1, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {25, 66, 1264, 869}},
    {2, 1, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-26, -26, 1597, 2271}},
    {2, 1, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {1778, 66, 1264, 869}},
    {2, 1, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {1213, -26, 1597, 2271}},
    {2, 1, true, 2, 118, 236, 50, 60, 3507, 2479, 75, {25, 1305, 1264, 869}},
    {2, 1, true, 2, 10, 20, 50, 60, 2479, 3507, 133, {-26, 1727, 1597, 2271}},
    {2, 1, true, 3, 118, 236, 50, 60, 3507, 2479, 75, {1778, 1305, 1264, 869}},
    {2, 1, true, 3, 10, 20, 50, 60, 2479, 3507, 133, {1213, 1727, 1597, 2271}},
    {2, 2, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {34, 88, 1703, 1179}},
    {2, 2, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-20, -20, 1189, 1693}},
    {2, 2, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {1787, 88, 1703, 1179}},
    {2, 2, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {1219, -20, 1189, 1693}},
    {2, 2, true, 2, 118, 236, 50, 60, 3507, 2479, 75, {34, 1327, 1703, 1179}},
    {2, 2, true, 2, 10, 20, 50, 60, 2479, 3507, 133, {-20, 1733, 1189, 1693}},
    {2, 2, true, 3, 118, 236, 50, 60, 3507, 2479, 75, {1787, 1327, 1703, 1179}},
    {2, 2, true, 3, 10, 20, 50, 60, 2479, 3507, 133, {1219, 1733, 1189, 1693}},
    {3, 0, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {34, 88, 1703, 1179}},
    {3, 0, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-20, -20, 1189, 1693}},
    {3, 0, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {34, 1327, 1703, 1179}},
    {3, 0, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {-20, 1733, 1189, 1693}},
    {3, 0, true, 2, 118, 236, 50, 60, 3507, 2479, 75, {1787, 88, 1703, 1179}},
    {3, 0, true, 2, 10, 20, 50, 60, 2479, 3507, 133, {1219, -20, 1189, 1693}},
    {3, 0, true, 3, 118, 236, 50, 60, 3507, 2479, 75, {1787, 1327, 1703, 1179}},
    {3, 0, true, 3, 10, 20, 50, 60, 2479, 3507, 133, {1219, 1733, 1189, 1693}},
    {3, 1, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {25, 66, 1264, 869}},
    {3, 1, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-26, -26, 1597, 2271}},
    {3, 1, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {25, 1305, 1264, 869}},
    {3, 1, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {-26, 1727, 1597, 2271}},
    {3, 1, true, 2, 118, 236, 50, 60, 3507, 2479, 75, {1778, 66, 1264, 869}},
    {3, 1, true, 2, 10, 20, 50, 60, 2479, 3507, 133, {1213, -26, 1597, 2271}},
    {3, 1, true, 3, 118, 236, 50, 60, 3507, 2479, 75, {1778, 1305, 1264, 869}},
    {3, 1, true, 3, 10, 20, 50, 60, 2479, 3507, 133, {1213, 1727, 1597, 2271}},
    {3, 2, true, 0, 118, 236, 50, 60, 3507, 2479, 75, {34, 88, 1703, 1179}},
    {3, 2, true, 0, 10, 20, 50, 60, 2479, 3507, 133, {-20, -20, 1189, 1693}},
    {3, 2, true, 1, 118, 236, 50, 60, 3507, 2479, 75, {34, 1327, 1703, 1179}},
    {3, 2, true, 1, 10, 20, 50, 60, 2479, 3507, 133, {-20, 1733, 1189, 1693}},
    {3, 2, true, 2, 118, 236, 50, 60, 3507, 2479, 75, {1787, 88, 1703, 1179}},
    {3, 2, true, 2, 10, 20, 50, 60, 2479, 3507, 133, {1219, -20, 1189, 1693}},
    {3, 2, true, 3, 118, 236, 50, 60, 3507, 2479, 75, {1787, 1327, 1703, 1179}},
    {3, 2, true, 3, 10, 20, 50, 60, 2479, 3507, 133, {1219, 1733, 1189, 1693}},
  };
  // Traced for one-up: x is 118 - 50 = 68, and kind 1 at 75 percent makes it 51 and the width 3507
  // * 0.75 = 2630, fractions dropped. Two-up takes 70 percent of the margin difference, 68 * 0.7 =
  // 47, and the second stacked slot adds half the height: 123 + 1239 = 1362. That half-sheet step
  // is not scaled by p, as 92 + 1239 = 1331 shows for kind 1.
  for (const Row& r : rows) {
    const prn::Viewport v = prn::SlotViewport(r.layout, r.kind, r.portrait, r.slot, r.mx, r.my, r.offX, r.offY, r.W, r.H, r.p);
    EXPECT_EQ(v.x, r.want.x) << r.layout << "/" << r.kind << "/" << r.portrait << "/" << r.slot << "/" << r.p;
    EXPECT_EQ(v.y, r.want.y) << r.layout << "/" << r.kind << "/" << r.portrait << "/" << r.slot << "/" << r.p;
    EXPECT_EQ(v.cx, r.want.cx) << r.layout << "/" << r.kind << "/" << r.portrait << "/" << r.slot << "/" << r.p;
    EXPECT_EQ(+v.cy, +r.want.cy) << r.layout << "/" << r.kind << "/" << r.portrait << "/" << r.slot << "/" << r.p;
  }
}

// The main window a report frame needs: it keeps the preview flag (5025).
class Main : public CMDIFrameWnd {
 public:
  // The parameters of each 5025 in order of arrival. Opening a preview is expected to add (1, view
  // pointer) and closing it an entry with 0 first, so the length of the list also shows a flag
  // sent twice.
  std::vector<std::pair<WPARAM, LPARAM>> previewFlags;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == 5025) previewFlags.push_back({w, l});
    return CMDIFrameWnd::WindowProc(msg, w, l);
  }
};

// What the replaced dialog returns, and the change it makes to the job first. Both outlive a test,
// so SetUp resets them; otherwise one test's layout would carry over into the next.
int g_choice = kPrnPrint;
std::function<void(ClPrnMgr*)> g_setup;
// Takes the place of the modal print dialog, so DispPrnDlg returns without waiting for input. The
// setup runs before the answer is given, at the point where a user would have altered the
// settings.
int Choose(ClPrnMgr* m, CWnd*, const char*) {
  if (g_setup) g_setup(m);
  return g_choice;
}

// Returns what the command writes to standard output. The exit status is not looked at: a command
// that cannot run gives an empty or partial string, and the caller has to notice that from the
// text.
std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Reads the number after "Pages:" in pdfinfo's output; 6 is the length of that label, and atoi
// skips the padding blanks behind it. A missing label, as with an unreadable file, gives -1, which
// no expected page count equals.
int PdfPages(const std::string& pdf) {
  const std::string info = Shell("pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// A printed sheet as PNG against its reviewed reference in testdata/print.
void ExpectSheet(const std::string& pdf, int sheet, const std::string& name) {
  const std::string base = wmtest::LookPath("print_" + name);
  // The same number for -f and -l picks one sheet, counted from 1. With -singlefile the tool adds
  // no page number to the name, so the result is exactly base + ".png", the path built next.
  Shell("pdftoppm -r 40 -png -singlefile -f " + std::to_string(sheet) + " -l " + std::to_string(sheet) + " '" + pdf +
      "' " + base);
  const std::string out = base + ".png", ref = std::string(WM_TESTDATA) + "/print/" + name + ".png";
  // With the variable starting with 1, the new picture replaces the reference before the
  // comparison, so such a run records references and its comparison is of a picture with its own
  // copy.
  if (const char* u = getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1')
    std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
  wmtest::ExpectImageMatches(out, ref, 0.01, name);
}

// Runs the real report view inside a real main window, where PrnTest alone uses the test view.
// Jobs print into a private folder, and the tests look at the files found there, the messages the
// owner received and the state of the preview windows.
class ReportViewTest : public PrnTest {
 protected:
  void SetUp() override {
    // The base part comes first because it creates root_, under which the print folder is made,
    // and owner_, whose page handler is set below.
    PrnTest::SetUp();
    printDir_ = root_ / "printed";
    std::filesystem::create_directories(printDir_);
    // Sends the virtual printer's output to this test's own folder, which Printed() lists. It has
    // to be set before a job starts, and TearDown takes it out of the environment again.
    setenv("WAGEMONT_PRINT_DIR", printDir_.c_str(), 1);
    g_choice = kPrnPrint;
    g_setup = nullptr;
    ClPrnMgr::SetDialogRunner(&Choose);
    main_ = new Main;
    ASSERT_TRUE(main_->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    App().m_pMainWnd = main_;
    InitReportDLL();
    // Every page is filled with its own number, so a sheet picture shows which pages it holds and
    // where. The count 5 in the form must equal the number of entries in objs.
    owner_->onPage = [](long page) {
      char note[32];
      std::snprintf(note, sizeof note, "%ld", page);
      StOBJINFO objs[] = {{"Title", "", 0, 0, "", 0}, {"Page", "", 0, 0, "", 0}, {"Rows", note, 1, 1, "", 0},
                          {"Rows", note, 2, 2, "", 0}, {"Note", note, 0, 0, "", 0}};
      StFORMINFO form{"", 0, 5, nullptr, objs};
      ClPrnMgr::Instance()->SetFormData(&form);
    };
  }
  void TearDown() override {
    // Not the main window any more first: its end would post WM_QUIT.
    App().m_pMainWnd = nullptr;
    // The window may be gone already, so it is destroyed only if its handle still names a window.
    // The Pump after it works off what the closing left in the queue before the document templates
    // go.
    if (main_ && ::IsWindow(main_->m_hWnd)) main_->DestroyWindow();
    Pump();
    // App() is one static object for the whole test program, so the templates held by its document
    // manager would otherwise still be there in the next test. The list is emptied after the
    // deletes so that it keeps no dangling pointers.
    if (CDocManager* d = App().m_pDocManager) {
      for (CDocTemplate* t : d->m_templates) delete t;
      d->m_templates.clear();
    }
    unsetenv("WAGEMONT_PRINT_DIR");
    PrnTest::TearDown();
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  int Disp() { return M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 1, nullptr); }
  std::vector<std::string> Printed() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(printDir_)) out.push_back(e.path().string());
    // A directory is listed in no fixed order. Sorting by name makes files[0] definite and lets
    // the test of the copies join the text of several documents in the order of their names.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Counts the direct children of the MDI client area, visible or not, so an invisible report
  // frame left behind by a print pass is found too. The owner is created as a popup without a
  // parent and does not count.
  int ReportFrames() {
    int n = 0;
    for (HWND h = ::GetWindow(main_->m_hWndMDIClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) ++n;
    return n;
  }
  HWND Bar() { return ::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_BAR); }
  // Looks the view up afresh at each call and gives null when no preview pane exists. The tests
  // use it both to reach the view and to tell whether the preview is still open, so a pointer kept
  // across a close is not needed.
  CPreviewView* Preview() {
    return dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(main_->m_hWnd, AFX_IDW_PREVIEW_PANE)));
  }
  // A button that does not exist reads as disabled, because IsWindowEnabled gives FALSE for a null
  // handle.
  bool Enabled(UINT id) { return ::IsWindowEnabled(::GetDlgItem(Bar(), static_cast<int>(id))) != FALSE; }
  // Only stores the change; it takes effect when the next Disp() runs Choose, so it must be called
  // before that. The values are captured by copy because the lambda runs after this method has
  // returned. With from left at 0 the job keeps its own range; Layout(3, 3, 7) asks for four-up
  // with pages 3 to 7.
  void Layout(int layout, long from = 0, long to = 0) {
    g_setup = [=](ClPrnMgr* m) {
      StSHOSHIKIINFO& b = m->Shoshiki();
      b.nLayout = static_cast<int16_t>(layout);
      if (from) {
        b.pd.SetFlags(b.pd.Flags() | kPdPageNums);
        b.pd.SetFromPage(static_cast<uint16_t>(from));
        b.pd.SetToPage(static_cast<uint16_t>(to));
      }
    };
  }
  std::filesystem::path printDir_;
  Main* main_ = nullptr;
};

TEST_F(ReportViewTest, PrintPassGoesThroughTheViewAndEnds) {
  owner_->pages = 3;
  ASSERT_EQ(Disp(), kPrnPrint);
  M()->StartPrint();
  Pump();
  EXPECT_EQ(owner_->requested, (std::vector<long>{1, 2, 3}));
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(owner_->ended[0].error, 0u);
  EXPECT_EQ(owner_->ended[0].preview, 0);
  EXPECT_EQ(ReportFrames(), 0) << "the invisible report frame is closed";
  const auto files = Printed();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(PdfPages(files[0]), 3);
  ExpectSheet(files[0], 2, "oneup_page2");
}

// Three copies chosen in 書式設定 → 印刷・ページ, collation off and on, through
// the print dialog's print: nine pages in the order of the copies, the
// uncollated ones in one document, the collated ones one document a copy.
TEST_F(ReportViewTest, ThreeCopiesFromTheFormatDialogPrintNinePagesInOrder) {
  owner_->pages = 3;
  // Takes out the replaced dialog, so that DispPrnDlg opens the real ones and the copies are set
  // through their controls.
  ClPrnMgr::SetDialogRunner(nullptr);
  const struct {
    bool collate;
    size_t files;
    const char* order;
  } cases[] = {{false, 1, "111222333"}, {true, 3, "123123123"}};
  for (const auto& c : cases) {
    // Clears the previous case's output, as the file count and the page order below must come from
    // this case alone.
    for (const std::string& f : Printed()) std::filesystem::remove(f);
    // Disp() blocks in modal loops, so the input is queued beforehand, one step for each idle
    // moment. The order is that of the open dialogs: format dialog, print dialog, copies and
    // Enter, then F12 once for the format dialog and once to print. A step too many or too few
    // would send the later keys to the wrong dialog.
    drv_.OnIdle([&] { drv_.Key(VK_F6); });  // 書式設定
    drv_.OnIdle([&] { drv_.Key(VK_F6); });  // 印刷・ページ
    drv_.OnIdle([&] {
      HWND d = GetActiveWindow();
      ASSERT_TRUE(GetDlgItem(d, IDC_PD_COPIES)) << "no print dialog";
      SetDlgItemText(d, IDC_PD_COPIES, "3");
      CheckDlgButton(d, IDC_PD_COLLATE, c.collate ? BST_CHECKED : BST_UNCHECKED);
      drv_.Key(VK_RETURN);
    });
    drv_.OnIdle([&] { drv_.Key(VK_F12); });  // the format dialog's OK
    drv_.OnIdle([&] { drv_.Key(VK_F12); });  // print
    ASSERT_EQ(Disp(), kPrnPrint) << c.collate;
    M()->StartPrint();
    Pump();
    const auto files = Printed();
    EXPECT_EQ(files.size(), c.files) << c.collate;
    // Each page is numbered "n頁" in its page object.
    std::string seen;
    for (const std::string& f : files) {
      const std::string text = Shell("pdftotext '" + f + "' -");
      // Takes the character before each 頁, which is the whole page number as long as the pages
      // have one digit. The step of 3 is the length of 頁 in UTF-8. Uncollated output gives
      // 111222333 from one file, collated output 123 from each of three.
      for (size_t at = 0; (at = text.find(Utf8("頁"), at)) != std::string::npos; at += 3) seen += text[at - 1];
    }
    EXPECT_EQ(seen, +c.order) << c.collate;
  }
}

TEST_F(ReportViewTest, TwoUpAndFourUpSheets) {
  owner_->pages = 5;
  Layout(1);
  ASSERT_EQ(Disp(), kPrnPrint);
  M()->StartPrint();
  Pump();
  auto files = Printed();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(PdfPages(files[0]), 3) << "five pages two-up";
  const std::string info = Shell("pdfinfo '" + files[0] + "'");
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos);
  double w = 0, h = 0;
  // A blank in the sscanf format matches any run of spaces, so pdfinfo's padding after the colon
  // does not matter. If nothing is read, w and h stay 0 and the next check fails.
  std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h);
  EXPECT_GT(w, h) << "a portrait report two-up prints on landscape sheets";
  ExpectSheet(files[0], 1, "twoup_sheet1");
  ExpectSheet(files[0], 3, "twoup_sheet3");  // the odd page alone
  // The second job starts with an empty folder and an empty request list, so that its single file
  // and its pages are not mixed with those of the first.
  std::filesystem::remove(files[0]);
  owner_->requested.clear();
  owner_->pages = 9;
  Layout(3, 3, 7);
  ASSERT_EQ(Disp(), kPrnPrint);
  M()->StartPrint();
  Pump();
  files = Printed();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(PdfPages(files[0]), 2) << "pages 3 to 6, then 7";
  // Of nine pages only the five in the range are asked for, each once, although they are spread
  // over two sheets.
  EXPECT_EQ(owner_->requested, (std::vector<long>{3, 4, 5, 6, 7}));
  ExpectSheet(files[0], 1, "fourup_sheet1");  // reversed N: 3 4 down the left, 5 6 down the right
  ExpectSheet(files[0], 2, "fourup_sheet2");
}

TEST_F(ReportViewTest, PreviewCoversTheMainWindowAndClosesBack) {
  owner_->pages = 3;
  g_choice = kPrnPreview;
  ASSERT_EQ(Disp(), kPrnPreview);
  M()->StartPreview();
  Pump();
  ASSERT_TRUE(Preview());
  ::UpdateWindow(Preview()->m_hWnd);
  ASSERT_TRUE(Bar());
  ASSERT_TRUE(Preview());
  ASSERT_EQ(main_->previewFlags.size(), 1u);
  EXPECT_EQ(main_->previewFlags[0].first, 1u);
  EXPECT_EQ(main_->previewFlags[0].second, reinterpret_cast<LPARAM>(Preview()));
  EXPECT_FALSE(::IsWindowVisible(main_->m_hWndMDIClient));
  // The preview shows one page and has asked for that one alone; later pages are pulled when they
  // are to be shown. A print pass, by contrast, asks for its whole range.
  EXPECT_EQ(owner_->requested, (std::vector<long>{1}));
  EXPECT_FALSE(Enabled(AFX_ID_PREVIEW_PREV));
  EXPECT_TRUE(Enabled(AFX_ID_PREVIEW_NEXT));
  EXPECT_FALSE(Enabled(AFX_ID_PREVIEW_ZOOMOUT));
  EXPECT_TRUE(Enabled(AFX_ID_PREVIEW_ZOOMIN));
  // The button names what a press would do, not the present state: with one page shown it offers
  // two.
  EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(Bar(), AFX_ID_PREVIEW_NUMPAGE)), "2ページ(&T)");
  wmtest::ExpectSnapshot(Bar(), "print", "preview_bar", 0.01);
  // Alt+N twice reaches the last page; then next is disabled and does nothing.
  drv_.Key('N', false, false, true);
  drv_.Key('N', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetCurrentPage(), 3u);
  EXPECT_FALSE(Enabled(AFX_ID_PREVIEW_NEXT));
  drv_.Key('N', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetCurrentPage(), 3u);
  drv_.Key('V', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetCurrentPage(), 2u);
  // Alt+T shows two sheets; the button then offers one (Alt+O).
  drv_.Key('T', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetPages(), 2u);
  EXPECT_EQ(WmTestDriver::Text(::GetDlgItem(Bar(), AFX_ID_PREVIEW_NUMPAGE)), "1ページ(&O)");
  drv_.Key('O', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetPages(), 1u);
  // Alt+I zooms in twice, Alt+O back out.
  drv_.Key('I', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_MIDDLE));
  drv_.Key('I', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_IN));
  EXPECT_FALSE(Enabled(AFX_ID_PREVIEW_ZOOMIN));
  // The page button carries the T mnemonic again after the return to one page, so Alt+O now
  // reaches zoom out. Two presses go from the closest zoom through the middle one back to the
  // whole page.
  drv_.Key('O', false, false, true);
  drv_.Key('O', false, false, true);
  Pump();
  EXPECT_EQ(Preview()->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_OUT));
  wmtest::ExpectSnapshot(main_->m_hWnd, "print", "preview_page2", 0.02);
  // Alt+C closes: the main window comes back and the owner is asked to reopen.
  drv_.Key('C', false, false, true);
  Pump();
  EXPECT_FALSE(Bar());
  EXPECT_FALSE(Preview());
  EXPECT_TRUE(::IsWindowVisible(main_->m_hWndMDIClient));
  ASSERT_EQ(main_->previewFlags.size(), 2u);
  EXPECT_EQ(main_->previewFlags[1].first, 0u);
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(owner_->ended[0].preview, 1);
  EXPECT_EQ(ReportFrames(), 0);
}

TEST_F(ReportViewTest, ClickZoomWheelAndScroll) {
  owner_->pages = 3;
  g_choice = kPrnPreview;
  ASSERT_EQ(Disp(), kPrnPreview);
  M()->StartPreview();
  Pump();
  CPreviewView* v = Preview();
  ASSERT_TRUE(v);
  // Beside the page nothing happens; on it the zoom cycles out, middle, in, out.
  RECT page = v->SheetRect(0);
  POINT beside{2, 2};
  ::ClientToScreen(v->m_hWnd, &beside);
  drv_.Click(beside);
  Pump();
  EXPECT_EQ(v->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_OUT));
  for (UINT want : {CPreviewView::ZOOM_MIDDLE, CPreviewView::ZOOM_IN, CPreviewView::ZOOM_OUT}) {
    // The sheet's rectangle changes with each zoom step, so it is read again. The click goes to
    // the middle of the part inside the window, because an enlarged sheet's own centre can lie
    // outside it.
    page = v->SheetRect(0);
    RECT cr, seen;
    v->GetClientRect(&cr);
    ::IntersectRect(&seen, &page, &cr);
    POINT at{(seen.left + seen.right) / 2, (seen.top + seen.bottom) / 2};
    ::ClientToScreen(v->m_hWnd, &at);
    drv_.Advance(1000);  // not a double click
    drv_.Click(at);
    Pump();
    EXPECT_EQ(v->GetZoomState(), want);
  }
  EXPECT_FALSE(Enabled(AFX_ID_PREVIEW_ZOOMOUT));
  // Zoomed out the wheel pages: a fine notch (60) is still one line.
  drv_.Wheel(v->m_hWnd, -60);
  Pump();
  EXPECT_EQ(v->GetCurrentPage(), 2u);
  drv_.Wheel(v->m_hWnd, 240);  // two notches up: to page 1, then nothing above it
  Pump();
  EXPECT_EQ(v->GetCurrentPage(), 1u);
  // A line up at the top of the range is ignored.
  v->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(v->GetCurrentPage(), 1u);
  // Zoomed in the wheel scrolls the page, and past its bottom turns to the next.
  v->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  // Two commands are needed, since each zoom in moves one step: out to middle, then middle to in.
  v->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  ASSERT_EQ(v->GetZoomState(), static_cast<UINT>(CPreviewView::ZOOM_IN));
  const int before = ::GetScrollPos(v->m_hWnd, SB_VERT);
  drv_.Wheel(v->m_hWnd, -120);
  Pump();
  EXPECT_GT(::GetScrollPos(v->m_hWnd, SB_VERT), before);
  // The number of notches to the bottom depends on the page and window sizes, so the loop turns
  // the wheel until the page changes. The limit of 60 makes a view that does not turn fail at the
  // check below instead of looping forever.
  for (int i = 0; i < 60 && v->GetCurrentPage() == 1; ++i) {
    drv_.Wheel(v->m_hWnd, -120);
    Pump();
  }
  EXPECT_EQ(v->GetCurrentPage(), 2u);
  // The next page starts at its top and does not take over the scroll position of the page before.
  EXPECT_EQ(::GetScrollPos(v->m_hWnd, SB_VERT), 0);
  v->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  Pump();
}

TEST_F(ReportViewTest, PrintFromThePreviewUsesItsPages) {
  owner_->pages = 2;
  g_choice = kPrnPreview;
  ASSERT_EQ(Disp(), kPrnPreview);
  M()->StartPreview();
  Pump();
  ASSERT_TRUE(Preview());
  ::UpdateWindow(Preview()->m_hWnd);
  Preview()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  ::UpdateWindow(Preview()->m_hWnd);
  Pump();
  // Both pages have now been shown and so handed over by the owner. This is what the print below
  // relies on when it asks for none of them again.
  EXPECT_EQ(owner_->requested, (std::vector<long>{1, 2}));
  drv_.Key('P', false, false, true);
  Pump();
  EXPECT_FALSE(Preview());
  EXPECT_EQ(owner_->requested, (std::vector<long>{1, 2})) << "no page is asked twice";
  const auto files = Printed();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(PdfPages(files[0]), 2);
  // Only the print pass ends the job: one 1127, after the print.
  ASSERT_EQ(owner_->ended.size(), 1u);
  EXPECT_EQ(owner_->ended[0].preview, 0);
  EXPECT_EQ(ReportFrames(), 0);
}

// The bonus windows clear the report id once the dialog returned, as
// their protocol says; the preview's automatic paper still reads the
// report the dialog was shown for, ten times running through the reopen.
TEST_F(ReportViewTest, APreviewReadsItsReportAfterTheOwnerClearedTheId) {
  owner_->pages = 2;
  g_choice = kPrnPreview;
  for (int run = 1; run <= 10; ++run) {
    SCOPED_TRACE(run);
    // The id is set anew in each run and cleared once the dialog has returned, so the preview
    // starts with an empty id while the job still belongs to Z000.
    M()->SetProgId("Z000");
    ASSERT_EQ(Disp(), kPrnPreview);
    M()->SetProgId("");
    // Precondition of the test: without automatic paper the preview would have no need to read the
    // report, and the run would pass without testing anything.
    ASSERT_TRUE(M()->Shoshiki().bAutoPaper);
    M()->StartPreview();
    Pump();
    ASSERT_TRUE(Preview()) << Utf8(ClMsgMgr::Instance()->GetDtlMsg());
    drv_.Key('C', false, false, true);
    Pump();
    // One end message a run. From the second run on, the dialog follows a preview that ended
    // without error, which is the case in which a job is reopened instead of prepared again.
    ASSERT_EQ(owner_->ended.size(), static_cast<size_t>(run));
    EXPECT_EQ(owner_->ended.back().error, 0u);
    EXPECT_EQ(owner_->ended.back().preview, 1);
  }
}

TEST_F(ReportViewTest, AFailedPageEndsThePreviewWithItsError) {
  owner_->pages = 3;
  g_choice = kPrnPreview;
  ASSERT_EQ(Disp(), kPrnPreview);
  // Keeps the usual page handler for the pages that succeed. It is copied because the assignment
  // below replaces owner_->onPage, and the lambda needs the old one after that.
  auto fill = owner_->onPage;
  owner_->onPage = [fill](long page) {
    // Page 2 reports the error and hands over no page. Page 1 is filled as usual, so the preview
    // opens first and fails only when the next page is turned to.
    if (page == 2) ClPrnMgr::Instance()->SetErrCode(-10450);
    else fill(page);
  };
  M()->StartPreview();
  Pump();
  ASSERT_TRUE(Preview());
  ::UpdateWindow(Preview()->m_hWnd);
  Preview()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  ::UpdateWindow(Preview()->m_hWnd);
  Pump();
  EXPECT_FALSE(Preview()) << "58112 posted to the main window closes the preview";
  ASSERT_EQ(owner_->ended.size(), 1u);
  // The code travels in the unsigned WPARAM. Going through int32_t takes the low 32 bits as a
  // signed number, so 0xFFFFD72E reads as -10450 whether or not the upper half was sign-extended.
  EXPECT_EQ(static_cast<long>(static_cast<int32_t>(owner_->ended[0].error)), -10450);
}

}  // namespace reportview
}  // namespace prntest
