// The report-form engine through dispatch, as the print manager calls it:
// a fixture form with every element kind drawn to PNG (compared with its
// reviewed reference) and to PDF (read back with pdftotext and pdfinfo),
// faults raised with the names they concern, bad forms refused by line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <fstream>
#include <string>

#include "FormEng.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "gdi/gdi.h"
#include "win/codepage.h"
#include "wm_testenv.h"

namespace {

using formeng::CLSID_FormEngine;
using wpcom::Invoke;
using wpcom::VarBool;
using wpcom::VarBstr;
using wpcom::VarI2;
using wpcom::VarI4;

const std::string kFixture = std::string(WM_TESTDATA) + "/formeng/fixture.crf";

// Owns one reference to a COM object. The constructor takes over the reference the VARIANT carries
// without an AddRef, and the destructor releases it. Copying is deleted because two copies would
// release the same reference twice.
struct Dispatch {
  IDispatch* p = nullptr;
  Dispatch() = default;
  explicit Dispatch(VARIANT v) {
    EXPECT_EQ(v.vt, VT_DISPATCH);
    p = v.pdispVal;
  }
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;
  ~Dispatch() {
    if (p) p->Release();
  }
  // The result comes back as a raw VARIANT that nobody clears here, so a caller that gets an
  // object must wrap it in a Dispatch to have it released. A fault in the member leaves as a
  // _com_error exception, which Raised turns into text.
  VARIANT Call(DISPID id, WORD flags, std::initializer_list<VARIANT> args = {}) {
    VARIANT r;
    VariantInit(&r);
    Invoke(p, id, flags, &r, args);
    return r;
  }
  // A value that cannot be read as a number fails the test but does not stop it.
  LONG Long(DISPID id) {
    VARIANT r = Call(id, DISPATCH_PROPERTYGET);
    long v = 0;
    EXPECT_TRUE(wpcom::VariantToLong(r, &v));
    return static_cast<LONG>(v);
  }
  void Put(DISPID id, VARIANT v) { Invoke(p, id, DISPATCH_PROPERTYPUT, nullptr, {v}); }
  // An item of a collection by name.
  VARIANT Item(const char* name) { return Call(formeng::kItem, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {VarBstr(name)}); }
};

class FormEngTest : public ::testing::Test {
 protected:
  // The class must be registered before CoCreateInstance can find it by its CLSID. A failed ASSERT
  // here makes gtest skip the test body, so no test runs with a null engine.
  void SetUp() override {
    root_ = wmtest::PrivateDataRoot("formeng");
    formeng::Register();
    ASSERT_EQ(CoCreateInstance(CLSID_FormEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&engine_.p)),
              S_OK);
  }
  // Opens and activates a form; the form object goes to *form.
  void Open(const std::string& file, Dispatch* form) {
    VARIANT v = engine_.Call(formeng::kOpenForm, DISPATCH_METHOD, {VarBstr(file.c_str())});
    ASSERT_EQ(v.vt, VT_DISPATCH);
    // The pointer is overwritten without a Release, so callers pass an empty Dispatch. The test's
    // loop over pages therefore declares a new one for each page.
    form->p = v.pdispVal;
    engine_.Put(formeng::kActivateForm, VarI4(1));
  }
  // The fixture filled the way the print manager fills a page.
  void Fill(Dispatch& form) {
    Dispatch objects(form.Call(formeng::kFormObjects, DISPATCH_PROPERTYGET));
    // Each looked-up object is wrapped for the length of one call, so its reference is gone before
    // the next text is set.
    auto text = [&](const char* name, const char* value) {
      Dispatch o(objects.Item(name));
      o.Put(formeng::kObjectText, VarBstr(value));
    };
    text("Title", "支給控除一覧表");
    text("CompanyName", "株式会社ワゲモント");
    text("Date", "令和 8年12月17日");
    text("Page", "1,234頁");
    Dispatch rows(objects.Item("Rows"));
    EXPECT_EQ(rows.Long(formeng::kObjectType), formeng::kCells);
    const char* cells[4][4] = {{"社員", "基本給", "手当", "支給合計"},
                               {"000101", "250,000", "12,000", "262,000"},
                               {"000102", "310,500", "0", "310,500"},
                               {"合計", "560,500", "12,000", "572,500"}};
    // Cells are addressed from 1, row first, while the array counts from 0: cells[1][3],
    // "262,000", goes to row 2, column 4. The call bypasses Put because that helper passes a
    // single value and a cell needs two indexes as well.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        Invoke(rows.p, formeng::kIndexedText, DISPATCH_PROPERTYPUT, nullptr, {VarI4(r + 1), VarI4(c + 1), VarBstr(cells[r][c])});
    Dispatch logo(objects.Item("Logo"));
    // For the picture object the text property holds the path of the image file to draw.
    logo.Put(formeng::kObjectText, VarBstr((std::string(WM_TESTDATA) + "/gdi/quad.png").c_str()));
    Dispatch parts(form.Call(formeng::kFormParts, DISPATCH_PROPERTYGET));
    Dispatch hidden(parts.Item("Hidden"));
    EXPECT_EQ(hidden.Long(formeng::kPartEnabled), 0);
  }

  std::filesystem::path root_;
  // As a fixture member the engine outlives the locals of the test body, so forms and collections
  // are released before it.
  Dispatch engine_;
};

// The paper is given in hundredths of a millimetre, 14800 x 21000 for A5's 148 x 210 mm. Width and
// length stay those of the upright sheet although the form is landscape; orientation 2 alone tells
// of the turn.
TEST_F(FormEngTest, FormAnswersPaperAndOrientation) {
  Dispatch form;
  Open(kFixture, &form);
  EXPECT_EQ(form.Long(formeng::kOrientation), 2);
  EXPECT_EQ(form.Long(formeng::kPaperWidth), 14800);
  EXPECT_EQ(form.Long(formeng::kPaperLength), 21000);
  std::vector<std::string> names;
  std::string err;
  // This reads the form file directly, without the engine. The count and both end names are fixed
  // here, so adding or moving objects in the fixture means changing these expectations too.
  ASSERT_TRUE(formeng::ListObjectNames(kFixture, &names, &err)) << err;
  EXPECT_EQ(names.size(), 17u);
  EXPECT_EQ(names.front(), "Band");
  EXPECT_EQ(names.back(), "Secret");
}

TEST_F(FormEngTest, FilledFixtureDrawsAsReviewed) {
  Dispatch form;
  Open(kFixture, &form);
  Fill(form);
  // A5 landscape at 96 dpi: 794 x 559 pixels.
  HDC dc = wp::CreateCanvasDC(794, 559);
  // The lambda is called on the spot to build the argument: the DC handle travels as a 64-bit
  // integer, wide enough for a pointer, and the engine draws into that canvas.
  Invoke(engine_.p, formeng::kDrawPage, DISPATCH_METHOD, nullptr, {[&] {
           VARIANT v;
           VariantInit(&v);
           v.vt = VT_I8;
           v.llVal = reinterpret_cast<intptr_t>(dc);
           return v;
         }()});
  const std::string out = wmtest::LookPath("formeng_fixture.png");
  ASSERT_TRUE(wp::SaveDCPng(dc, out.c_str()));
  DeleteDC(dc);
  const std::string ref = std::string(WM_TESTDATA) + "/formeng/fixture.png";
  // With the variable starting with "1" the new drawing replaces the reference before both are
  // loaded, so that run compares the picture with itself. The result must then be looked at by eye
  // before it is kept.
  if (const char* u = getenv("WAGEMONT_UPDATE_REFS"); u && *u == '1') std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
  HBITMAP a = wp::LoadImageFile(out.c_str()), b = wp::LoadImageFile(ref.c_str());
  ASSERT_TRUE(a && b) << "missing reference " << ref;
  // GetPixel reads from a DC, so each bitmap is selected into a memory DC of its own.
  HDC da = CreateCompatibleDC(nullptr), db = CreateCompatibleDC(nullptr);
  SelectObject(da, a);
  SelectObject(db, b);
  long differ = 0;
  for (int y = 0; y < 559; ++y)
    for (int x = 0; x < 794; ++x) {
      const COLORREF p = GetPixel(da, x, y), q = GetPixel(db, x, y);
      // The addition binds tighter than the comparison, so each pixel adds 1 or 0: channel
      // differences of 20, 20 and 20 sum to 60 and do not count, 21, 20 and 20 do. Slight shifts
      // in edge smoothing are thus ignored.
      differ += std::abs(int(GetRValue(p)) - GetRValue(q)) + std::abs(int(GetGValue(p)) - GetGValue(q)) +
                    std::abs(int(GetBValue(p)) - GetBValue(q)) > 60;
    }
  // The DCs go first, because a bitmap still selected into a DC cannot be deleted.
  DeleteDC(da);
  DeleteDC(db);
  DeleteObject(a);
  DeleteObject(b);
  // Half a percent of the 443,846 pixels may differ, which is 2,219 after integer division.
  EXPECT_LE(differ, 794 * 559 / 200) << "see " << out;
}

// A text wider than its box: with fit it takes the box's lines, smaller
// where they are not enough, and stays inside, leaving its neighbour's box
// blank; without fit it runs into it.
TEST_F(FormEngTest, AFittedTextStaysInItsBox) {
  const std::string file = (root_ / "fit.crf").string();
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_TRUE(f);
    // Both boxes start 10 mm from the left, are 30 mm wide and 8 mm high, and use the same size;
    // the second lies 20 mm lower. The word "fit" is the sole difference in how they are set, so
    // it accounts for the different results.
    std::fputs("crf 1\npaper A5 landscape\npart Body\n"
               "  text Fitted 10 10 30 8 size 10 fit\n"
               "  text Plain 10 30 30 8 size 10\nend\n",
               f);
    // Closing writes out the buffered text, which must be on disk before Open reads the form.
    std::fclose(f);
  }
  Dispatch form;
  Open(file, &form);
  Dispatch objects(form.Call(formeng::kFormObjects, DISPATCH_PROPERTYGET));
  for (const char* name : {"Fitted", "Plain"}) {
    Dispatch o(objects.Item(name));
    o.Put(formeng::kObjectText, VarBstr("東京都千代田区丸の内一丁目一番一号　丸の内ビル二十階"));
  }
  // A5 landscape at 96 dpi: 794 x 559 pixels, 3.78 pixels a millimetre.
  HDC dc = wp::CreateCanvasDC(794, 559);
  Invoke(engine_.p, formeng::kDrawPage, DISPATCH_METHOD, nullptr, {[&] {
           VARIANT v;
           VariantInit(&v);
           v.vt = VT_I8;
           v.llVal = reinterpret_cast<intptr_t>(dc);
           return v;
         }()});
  wp::SaveDCPng(dc, wmtest::LookPath("formeng_fit.png").c_str());
  // Counts dark pixels, those with red below 160, in a rectangle given in millimetres. Edges are
  // cut down to whole pixels and the far edge is left out: 10 to 40 mm covers columns 37 to 150.
  auto ink = [&](double x0, double y0, double x1, double y1) {
    long n = 0;
    for (int y = static_cast<int>(y0 * 3.78); y < static_cast<int>(y1 * 3.78); ++y)
      for (int x = static_cast<int>(x0 * 3.78); x < static_cast<int>(x1 * 3.78); ++x)
        n += GetRValue(GetPixel(dc, x, y)) < 160;
    return n;
  };
  EXPECT_GT(ink(10, 10, 40, 18), 100) << "the fitted text is drawn";
  // The box ends at 40 mm, and the extra half millimetre keeps a smoothed glyph edge from
  // counting. The strip reaches 2 mm above and below the box, so text spilling over at a slant of
  // lines is caught too.
  EXPECT_EQ(ink(40.5, 8, 120, 20), 0) << "nothing right of the fitted box";
  EXPECT_GT(ink(40.5, 28, 120, 40), 100) << "the plain text runs on, as its form asks";
  DeleteDC(dc);
}

// Returns what the command writes to standard output; its exit status is ignored. If the tool
// cannot be run the string is empty, and the checks that look for text in it fail.
std::string Shell(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

TEST_F(FormEngTest, PdfHoldsTheTextAndThePaper) {
  const std::string pdf = (root_ / "out.pdf").string();
  engine_.Call(formeng::kBeginPdf, DISPATCH_METHOD, {VarI4(1), VarBstr(pdf.c_str())});
  Dispatch settings(engine_.Call(formeng::kOutputSettings, DISPATCH_PROPERTYGET));
  for (int page = 0; page < 2; ++page) {
    Dispatch form;
    // Each page opens the fixture anew, and its form is released at the end of the round while the
    // settings object serves both pages.
    Open(kFixture, &form);
    Fill(form);
    form.Put(formeng::kLeftMargin, VarI4(500));
    form.Put(formeng::kTopMargin, VarI4(-200));
    settings.Put(formeng::kZoom, VarI2(100));
    VARIANT f = wpcom::VarDispatch(form.p);
    Invoke(settings.p, formeng::kOutputForm, DISPATCH_METHOD, nullptr, {f});
    settings.Put(formeng::kOutputOrientation, VarI4(2));
    form.Call(formeng::kEndPage, DISPATCH_METHOD);
    form.Call(formeng::kClearPage, DISPATCH_METHOD);
  }
  // The document is closed before any tool reads it, and its two pages must match the two rounds
  // of the loop.
  engine_.Call(formeng::kEndPdf, DISPATCH_METHOD);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  // A5 landscape: 210 x 148 mm is 595.3 x 419.5 points.
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +595\\.[0-9]+ x 419\\.[0-9]+ pts"))) << info;
  const std::string text = Shell("pdftotext -layout '" + pdf + "' -");
  // Fill sets the first four texts, but not the last, which has to come from the form itself.
  // Finding them also proves that the extraction worked, without which the absence checked below
  // would mean nothing.
  for (const char* s : {"支給控除一覧表", "株式会社ワゲモント", "1,234頁", "310,500", "既定の文字"})
    EXPECT_NE(text.find(wp::Cp932ToUtf8(s)), std::string::npos) << wp::Cp932ToUtf8(s) << "\n" << text;
  EXPECT_EQ(text.find(wp::Cp932ToUtf8("表示されない")), std::string::npos);
}

// What the exception names, UTF-8.
std::string Raised(const std::function<void()>& f) {
  // Without an exception the function returns "no error", which contains none of the expected
  // phrases, so a missing fault fails the caller's check. Exceptions of other types pass through.
  try {
    f();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_EXCEPTION);
    return wp::Cp932ToUtf8(e.Description());
  }
  return "no error";
}

TEST_F(FormEngTest, FaultsNameWhatIsWrong) {
  Dispatch form;
  Open(kFixture, &form);
  Dispatch objects(form.Call(formeng::kFormObjects, DISPATCH_PROPERTYGET));
  Dispatch parts(form.Call(formeng::kFormParts, DISPATCH_PROPERTYGET));
  EXPECT_NE(Raised([&] { objects.Item("Nowhere"); }).find("object \"Nowhere\" is not in"), std::string::npos);
  EXPECT_NE(Raised([&] { parts.Item("Body"); }).find("part \"Body\""), std::string::npos);
  Dispatch rows(objects.Item("Rows"));
  EXPECT_NE(Raised([&] {
              // Row 5 is one past the four rows that Fill writes.
              Invoke(rows.p, formeng::kIndexedText, DISPATCH_PROPERTYPUT, nullptr, {VarI4(5), VarI4(1), VarBstr("x")});
            }).find("no cell (5, 1)"),
            std::string::npos);
  EXPECT_NE(Raised([&] { rows.Put(formeng::kObjectText, VarBstr("x")); }).find("by cell"), std::string::npos);
  Dispatch band(objects.Item("Band"));
  // Pattern 14 is just above the highest allowed value, and 13, set next, is the highest itself,
  // so both sides of the limit are tried.
  EXPECT_NE(Raised([&] { band.Put(formeng::kObjectFillPattern, VarI4(14)); }).find("14"), std::string::npos);
  band.Put(formeng::kObjectFillPattern, VarI4(13));
  EXPECT_EQ(band.Long(formeng::kObjectFillPattern), 13);
  // Clearing the page undoes what was set on its objects: the pattern returns from 13 to 4. The
  // object fetched earlier stays usable and shows the restored value.
  form.Call(formeng::kClearPage, DISPATCH_METHOD);
  EXPECT_EQ(band.Long(formeng::kObjectFillPattern), 4);
  EXPECT_NE(Raised([&] { engine_.Call(formeng::kEndPdf, DISPATCH_METHOD); }).find("without BeginPdf"), std::string::npos);
  const std::string missing = (root_ / "none.crf").string();
  EXPECT_NE(Raised([&] { engine_.Call(formeng::kOpenForm, DISPATCH_METHOD, {VarBstr(missing.c_str())}); })
                .find("cannot be opened"),
            std::string::npos);
  // Unknown ids are not exceptions but "no such member".
  try {
    // Raised cannot serve here, since it expects DISP_E_EXCEPTION. ADD_FAILURE is reached when the
    // call throws nothing.
    engine_.Call(99, DISPATCH_METHOD);
    ADD_FAILURE();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_MEMBERNOTFOUND);
  }
}

TEST_F(FormEngTest, BadFormsAreRefusedWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "line 0: empty form"},
      {"crf 2\n", "line 1: the first statement must be \"crf 1\""},
      {"crf 1\npaper A6 portrait\n", "line 2: unknown paper \"A6\""},
      {"crf 1\npaper A4 sideways\n", "line 2: orientation must be"},
      {"crf 1\npaper A4 portrait\ntext T 1 1 1 1\n", "line 3: \"text\" outside a part"},
      {"crf 1\npaper A4 portrait\npart P\n  text T 1 1 x 1\nend\n", "line 4: \"x\" is not a length"},
      {"crf 1\npaper A4 portrait\npart P\n  text T 1 1 1 1\n  box T 1 1 1 1\nend\n", "line 5: object \"T\" appears twice"},
      {"crf 1\npaper A4 portrait\npart P\n  box B 1 1 1 1 fill 14\nend\n", "line 4: fill must be 0 to 13"},
      {"crf 1\npaper A4 portrait\npart P\n  box B 1 1 1 1 face \"x\"\nend\n", "line 4: \"face\" does not belong to \"box\""},
      {"crf 1\npaper A4 portrait\npart P\n  text T 1 1 1 1 value \"open\nend\n", "line 4: unterminated text"},
      {"crf 1\npaper A4 portrait\npart P\n  cells C 1 1 1 1 cols 0\nend\n", "line 4: \"cols\" must be 1 to 200"},
      {"crf 1\npaper A4 portrait\npart P\n  text T 1 1 1 1\n", "line 4: part \"P\" has no \"end\""},
      {"crf 1\npart P\nend\n", "line 3: no \"paper\" statement"},
      {"crf 1\npaper A4 portrait\nframe\n", "line 3: unknown statement \"frame\""},
  };
  for (const auto& c : cases) {
    const std::string file = (root_ / "bad.crf").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is parsed. Truncating clears the previous case from the shared file.
    std::ofstream(file, std::ios::trunc) << c.text;
    std::string err;
    EXPECT_FALSE(formeng::ListObjectNames(file, nullptr, &err)) << c.text;
    EXPECT_NE(err.find(c.error), std::string::npos) << err;
    // The engine refuses the same way, and the caller gets the line.
    EXPECT_NE(Raised([&] { engine_.Call(formeng::kOpenForm, DISPATCH_METHOD, {VarBstr(file.c_str())}); }).find(c.error),
              std::string::npos);
  }
}

}  // namespace
