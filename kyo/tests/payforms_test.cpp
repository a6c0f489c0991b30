// The payslip forms against their printers: every object name any printer
// can emit exists in its form, and a fixture payslip on each form renders
// to PDF through the report-form engine with its texts readable.
#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "ClCmnSupply.h"
#include "FormEng.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "win/codepage.h"
#include "wm_pdfcheck.h"
#include "wm_testenv.h"

namespace payformstest {

using wpcom::Invoke;
using wpcom::VarBstr;

std::string FormPath(const char* form) { return std::string(WM_TESTDATA) + "/../print/pform/" + form + ".crf"; }

// A failed read is only recorded here, since a fatal assertion cannot return from a function with
// a result. The caller stops on the empty set instead.
std::set<std::string> Names(const char* form) {
  std::vector<std::string> names;
  std::string error;
  EXPECT_TRUE(formeng::ListObjectNames(FormPath(form), &names, &error)) << error;
  return {names.begin(), names.end()};
}

// The texts are the same for every page; the parameters vary only the title and name sizes and the
// two kinds, which are what the printers are run over.
StCMNPRINTFIELD Fixture(int titleSize, int nameSize, int bumon, int yaku) {
  StCMNPRINTFIELD c;
  c.strTitle = "令和 7年 1月給与", c.nTitleSize = titleSize, c.strCompany = "株式会社見本商事";
  c.strBumon = "営業部", c.strCode = "(000123)", c.strYaku = "課長", c.strName = "山田　太郎　様";
  c.nNameSize = nameSize, c.strMsg1 = "今月もお疲れさまでした", c.strMsg2 = "", c.strMsg3 = "", c.strMsg4 = "",
  c.strMsg5 = "";
  c.strNengo = "令和", c.strYear = "7", c.strMonth = "1", c.strDay = "24";
  c.nBumonKind = bumon, c.nYakuKind = yaku;
  c.strTaxReduction = "30,000", c.nKodomoMode = 0, c.strKodomoKin = "250";
  return c;
}

// Fills the first slots only, as many as the smaller of n and given, and leaves the others as
// constructed. With 16 slots and 4 given, slots 0 to 3 are set. The given count must not exceed
// the length of either table.
void Pairs(StPRNPAIR* p, int n, const char* const* titles, const char* const* values, int given) {
  for (int i = 0; i < n && i < given; ++i) p[i] = {titles[i], values[i]};
}
const char* const kKinT[] = {"出勤日数", "欠勤日数", "有休日数", "残業時間"};
const char* const kKinV[] = {"20.00", "0.00", "1.00", "12:30"};
// The amounts agree with the totals used below: 250,000 + 20,000 + 12,000 + 38,400 is 320,400, the
// deductions add up to 51,290, and the difference is 269,110. Change them together.
const char* const kPayT[] = {"基本給", "役職手当", "通勤手当", "残業手当"};
const char* const kPayV[] = {"250,000", "20,000", "12,000", "38,400"};
const char* const kKojoT[] = {"健康保険", "厚生年金", "雇用保険", "所得税"};
const char* const kKojoV[] = {"14,850", "27,450", "1,920", "7,070"};

// Every page a printer can make over the variants, each handed to `use`.
void EachPage(const char* form, const std::function<void(const ClSupplyPage&)>& use) {
  const std::string f = form;
  // Eight title sizes, three name sizes and two kinds make 48 combinations, so KF210, KF211 and
  // KF231 give 48 pages each.
  for (int t = 6; t <= 13; ++t)
    for (int n = 1; n <= 3; ++n)
      for (int v = 0; v < 2; ++v) {
        const StCMNPRINTFIELD c = Fixture(t, n, v, v);
        ClSupplyPage pg;
        if (f == "KF210") {
          StKF210PRINTFIELD r;
          r.strRuikeiShikyu = "3,600,000", r.strRuikeiShaho = "480,000", r.strRuikeiTax = "72,000";
          r.strKenpo = "健康保険料(一般保険料)の内訳 [基本保険料:12,000円 特定保険料:2,850円]";
          Pairs(r.Kintai, 16, kKinT, kKinV, 4), Pairs(r.Shikyu, 15, kPayT, kPayV, 4);
          Pairs(r.Kojo, 15, kKojoT, kKojoV, 4);
          r.strShikyuTotal = "320,400", r.strKojoTotal = "51,290", r.strSashihiki = "269,110";
          ClCmnKF210Supply::MakePage(c, r, pg);
        } else if (f == "KF211") {
          StKF211PRINTFIELD r;
          // The running total is set in only one of the two variants, so the form is built both
          // with and without it.
          if (v) r.strRuikeiShikyu = "3,600,000";
          r.strKenpo1 = "健康保険料(一般保険料)の内訳", r.strKenpo2 = "[基本保険料:12,000円 特定保険料:2,850円]";
          Pairs(r.Kintai, 16, kKinT, kKinV, 4), Pairs(r.Shikyu, 15, kPayT, kPayV, 4);
          Pairs(r.Kojo, 15, kKojoT, kKojoV, 4);
          r.Fuuto[0] = {"支給合計", "320,400"};
          r.strShikyuTotal = "320,400", r.strKojoTotal = "51,290", r.strSashihiki = "269,110";
          ClCmnKF211Supply::MakePage(c, r, pg);
        } else if (f == "KF230" || f == "KF232") {
          // The row count is a further variant for these two forms, giving 144 pages each. A fresh
          // page is built for every count so that the objects of one do not pile up in the next.
          for (int rows : {1, 16, 20}) {
            StKF232PRINTFIELD r;
            r.nRowCount = rows;
            Pairs(r.Kintai, 20, kKinT, kKinV, 4), Pairs(r.Shikyu, 22, kPayT, kPayV, 4);
            Pairs(r.Kojo, 22, kKojoT, kKojoV, 4);
            r.Fuuto[0] = {"支給合計", "320,400"};
            r.strShikyuTotal = "320,400", r.strKojoTotal = "51,290", r.strSashihiki = "269,110";
            ClSupplyPage one;
            if (f == "KF230") ClCmnKF230Supply::MakePage(c, r, one);
            else ClCmnKF232Supply::MakePage(c, r, one);
            use(one);
          }
          // These pages have been handed over already; going on to the common call would pass the
          // unused empty page as well.
          continue;
        } else if (f == "KF231") {
          StKF231PRINTFIELD r;
          Pairs(r.Kintai, 14, kKinT, kKinV, 4), Pairs(r.Shikyu, 20, kPayT, kPayV, 4);
          Pairs(r.Kojo, 20, kKojoT, kKojoV, 4);
          r.strShikyuTotal = "320,400", r.strKojoTotal = "51,290", r.strSingle[1] = "269,110";
          ClCmnKF231Supply::MakePage(c, r, pg);
        } else {
          // Sizes are held to a single pair, which leaves two pages, one for each value of nSize.
          // This is also the branch that any form name not listed above falls into.
          if (t != 13 || n != 1) continue;
          StA4YOKOPRINTFIELD r;
          r.nSize = v, r.nGroup6 = 1;
          Pairs(r.G1, 44, kKinT, kKinV, 4), Pairs(r.G2, 60, kPayT, kPayV, 4), Pairs(r.G3, 48, kKojoT, kKojoV, 4);
          r.strG5Head = "累計";
          r.G4[0] = {"差引支給額", "269,110"};
          ClCmnA4YOKOSupply::MakePage(c, r, pg);
        }
        use(pg);
      }
}

// Each name serves twice, as the file name of the form and as the key that picks the printer in
// EachPage, so a new form needs a branch there too.
const char* const kForms[] = {"KF210", "KF211", "KF230", "KF231", "KF232", "A4YOKO"};

TEST(PayForms, EveryEmittedNameExists) {
  for (const char* form : kForms) {
    SCOPED_TRACE(form);
    const std::set<std::string> names = Names(form);
    ASSERT_FALSE(names.empty());
    // A set, because the same missing name would otherwise be reported once for every page that
    // emits it.
    std::set<std::string> missing;
    size_t pages = 0;
    EachPage(form, [&](const ClSupplyPage& pg) {
      ++pages;
      for (const StOBJINFO& o : pg.objs)
        if (!names.count(std::string(o.strName))) missing.insert(std::string(o.strName));
    });
    // Guards against a run that builds no pages and so finds nothing missing.
    EXPECT_GT(pages, 1u);
    // The message is evaluated only when the check fails, so the first element is read only from a
    // set that has one.
    EXPECT_TRUE(missing.empty()) << *missing.begin() << " and " << missing.size() - 1 << " more";
  }
}

class PayFormsPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine's class has to be registered before CoCreateInstance can find it.
    formeng::Register();
    ASSERT_EQ(CoCreateInstance(formeng::CLSID_FormEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&engine_)),
              S_OK);
  }
  void TearDown() override {
    // TearDown runs even when SetUp failed, and the pointer is then still null.
    if (engine_) engine_->Release();
  }
  // The variant is not cleared, so the reference in it passes to the caller, who must release it.
  // Item below works the same way.
  static IDispatch* Get(IDispatch* d, DISPID id) {
    VARIANT v;
    VariantInit(&v);
    Invoke(d, id, DISPATCH_PROPERTYGET, &v, {});
    return v.pdispVal;
  }
  static IDispatch* Item(IDispatch* coll, const CString& name) {
    VARIANT v;
    VariantInit(&v);
    Invoke(coll, formeng::kItem, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &v, {VarBstr(name)});
    return v.pdispVal;
  }
  // Writes one PDF page per built page, bound as the print manager binds.
  void Render(const char* form, const std::vector<ClSupplyPage>& pages, const std::string& pdf) {
    // The calls follow a fixed order: begin the PDF, then for each page open the form, set its
    // parts and texts, output it and end the page, and at last end the PDF.
    Invoke(engine_, formeng::kBeginPdf, DISPATCH_METHOD, nullptr, {wpcom::VarI4(1), VarBstr(pdf.c_str())});
    IDispatch* settings = Get(engine_, formeng::kOutputSettings);
    for (const ClSupplyPage& pg : pages) {
      VARIANT f;
      VariantInit(&f);
      // The form is opened anew for each page, so texts and part states set for one page do not
      // carry over to the next. The variant owns the form until it is cleared at the end of the
      // loop.
      Invoke(engine_, formeng::kOpenForm, DISPATCH_METHOD, &f, {VarBstr(FormPath(form).c_str())});
      Invoke(engine_, formeng::kActivateForm, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarI4(1)});
      IDispatch* parts = Get(f.pdispVal, formeng::kFormParts);
      // Flags switch whole parts of the form on or off by name, any nonzero value meaning on; the
      // texts are set separately through the form's objects.
      for (const StFLAGINFO& fl : pg.flags) {
        IDispatch* p = Item(parts, fl.strName);
        Invoke(p, formeng::kPartEnabled, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarBool(fl.nFlag != 0)});
        p->Release();
      }
      parts->Release();
      IDispatch* objects = Get(f.pdispVal, formeng::kFormObjects);
      for (const StOBJINFO& o : pg.objs) {
        IDispatch* obj = Item(objects, o.strName);
        Invoke(obj, formeng::kObjectText, DISPATCH_PROPERTYPUT, nullptr, {VarBstr(o.strValue)});
        obj->Release();
      }
      objects->Release();
      Invoke(settings, formeng::kOutputForm, DISPATCH_METHOD, nullptr, {wpcom::VarDispatch(f.pdispVal)});
      Invoke(f.pdispVal, formeng::kEndPage, DISPATCH_METHOD, nullptr, {});
      VariantClear(&f);
    }
    settings->Release();
    // The file is read back only after this call has closed the document.
    Invoke(engine_, formeng::kEndPdf, DISPATCH_METHOD, nullptr, {});
  }
  IDispatch* engine_ = nullptr;
};

TEST_F(PayFormsPdf, FixturePayslipOnEveryForm) {
  for (const char* form : kForms) {
    SCOPED_TRACE(form);
    // One page of each part variant: the first title and name sizes.
    std::vector<ClSupplyPage> pages;
    // EachPage still runs through every variant, and this keeps the first few. For KF230 and KF232
    // these are the row counts 1, 16 and 20 at the smallest sizes, for A4YOKO both values of
    // nSize, and for the others a single page.
    EachPage(form, [&](const ClSupplyPage& pg) {
      if (pages.size() < (std::string(form) == "KF230" || std::string(form) == "KF232" ? 3u : 1u) ||
          (std::string(form) == "A4YOKO" && pages.size() < 2))
        pages.push_back(pg);
    });
    // Left for a person to look at, as the snapshots are.
    const std::string pdf = wmtest::LookPath(std::string("payforms_") + form + ".pdf");
    // A failing engine call arrives as a COM exception. It is turned into a test failure carrying
    // the engine's own description, converted from CP932 for the output.
    try {
      Render(form, pages, pdf);
    } catch (const _com_error& e) {
      FAIL() << wp::Cp932ToUtf8(std::string(e.Description()));
    }
    ASSERT_EQ(wmpdf::Pages(pdf), static_cast<int>(pages.size()));
    const wmpdf::Output text = wmpdf::Text(pdf);
    // The unary plus hands the macro a plain value instead of a reference to the member.
    ASSERT_EQ(+text.status, 0);
    // The first five texts come from the fixture. The last two are in none of its strings, so they
    // must come from the printer or the form itself. The extracted text is UTF-8, hence the
    // conversion before each search.
    for (const char* s : {"株式会社見本商事", "基本給", "250,000", "所得税", "7,070", "定額減税", "子育て支援金"})
      EXPECT_NE(text.text.find(wp::Cp932ToUtf8(s)), std::string::npos) << wp::Cp932ToUtf8(s);
  }
}

}  // namespace payformstest
