// Binding a page into the report form, read back from the engine's own
// objects while the owner answers 1126: visibility, the stop at the first
// empty name, the objects the format block governs, cells, fill patterns
// and the faults.
#include <regex>

#include "FormEng.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "prn_fixture.h"
#include "win/clock.h"
#include "win/profile.h"

namespace prntest {
namespace {

int Print(ClPrnMgr*, CWnd*, const char*) { return kPrnPrint; }

// What the engine holds for an object of the page being bound.
struct Seen {
  std::string text;  // UTF-8
  bool visible;
  long fill;
};
Seen Look(const char* name, long row = 0, long col = 0) {
  IDispatch* objects = ClPrnMgr::Instance()->FormObjects();
  VARIANT o;
  VariantInit(&o);
  wpcom::Invoke(objects, formeng::kItem, DISPATCH_METHOD, &o, {wpcom::VarBstr(name)});
  VARIANT t, v, f;
  VariantInit(&t);
  VariantInit(&v);
  VariantInit(&f);
  if (row) wpcom::Invoke(o.pdispVal, formeng::kIndexedText, DISPATCH_PROPERTYGET, &t, {wpcom::VarI4(row), wpcom::VarI4(col)});
  else wpcom::Invoke(o.pdispVal, formeng::kObjectText, DISPATCH_PROPERTYGET, &t, {});
  wpcom::Invoke(o.pdispVal, formeng::kObjectVisible, DISPATCH_PROPERTYGET, &v, {});
  wpcom::Invoke(o.pdispVal, formeng::kObjectFillPattern, DISPATCH_PROPERTYGET, &f, {});
  std::string text;
  wpcom::VariantToText(t, &text);
  long fill = -1;
  wpcom::VariantToLong(f, &fill);
  Seen s{Utf8(text.c_str()), v.boolVal != 0, fill};
  VariantClear(&t);
  VariantClear(&o);
  return s;
}

class FormDataTest : public PrnTest {
 protected:
  void SetUp() override {
    PrnTest::SetUp();
    ClPrnMgr::SetDialogRunner(&Print);
    ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), kPrnPrint);
  }
  ClPrnMgr* M() { return ClPrnMgr::Instance(); }
  // Binds the entries as page `page` and runs `check` while the page is
  // still filled.
  void Bind(long page, std::vector<StOBJINFO> objs, const std::function<void()>& check, int count = -1) {
    owner_->onPage = [&](long) {
      StFORMINFO f{"", 0, count < 0 ? static_cast<int32_t>(objs.size()) : count, nullptr, objs.data()};
      M()->SetFormData(&f);
      bindErr_ = M()->GetErrCode();
      if (bindErr_ == 0) check();
    };
    RECT frame{};
    M()->GetPageMeta(page, &frame);
  }
  long bindErr_ = 0;
};

TEST_F(FormDataTest, VisibleAndTheStopAtTheFirstEmptyName) {
  Bind(1,
       {{"Note", "見えない", 0, 0, "Visible", 0},
        {"CompanyName", "株式会社", 0, 0, "Visible", 1},
        {"Title", "", 0, 0, "Visible", 2},
        {"", "", 0, 0, "", 0},
        {"Date", "0", 0, 0, "", 0}},
       [] {
         const Seen note = Look("Note");
         EXPECT_FALSE(note.visible);
         EXPECT_EQ(note.text, "");  // hidden, its text not set
         const Seen company = Look("CompanyName");
         EXPECT_TRUE(company.visible);
         EXPECT_EQ(company.text, "");
         const Seen title = Look("Title");
         EXPECT_TRUE(title.visible);
         EXPECT_EQ(title.text, Utf8("帳票見本"));  // the format block's title
         EXPECT_EQ(Look("Date").text, "");         // after the empty name: untouched
       },
       10);
}

TEST_F(FormDataTest, PageNumbersFollowTheFirstPageAndGroupThousands) {
  M()->Shoshiki().nFirstPage = 5;
  Bind(3, {{"Page", "", 0, 0, "", 0}}, [] { EXPECT_EQ(Look("Page").text, Utf8("7頁")); });
  M()->Shoshiki().nFirstPage = 1;
  Bind(1234, {{"Page", "", 0, 0, "", 0}}, [] {
    EXPECT_EQ(Look("Page").text, Utf8("1,234頁"));
    EXPECT_TRUE(Look("Page").visible);
  });
  M()->Shoshiki().bPageNo = 0;
  M()->Shoshiki().bCompanyName = 0;
  Bind(2, {{"Page", "", 0, 0, "", 0}, {"CompanyName", "株式会社", 0, 0, "", 0}}, [] {
    EXPECT_FALSE(Look("Page").visible);
    EXPECT_FALSE(Look("CompanyName").visible);
    EXPECT_EQ(Look("CompanyName").text, Utf8("株式会社"));
  });
}

TEST_F(FormDataTest, DateModesEraAndWestern) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string md = std::to_string(now.wMonth) + Utf8("月");
  const struct {
    int mode;
    const char* value;
    const char* pattern;  // UTF-8
    bool visible;
  } cases[] = {
      {0, "0", "^$", false},
      {1, "0", "^(令和|平成) ?[0-9元]+年 ?[0-9]+月 ?[0-9]+日$", true},
      {1, "1", "^[0-9]{4}年 ?[0-9]+月 ?[0-9]+日$", true},
      {2, "1", "^[0-9]{4}年 ?[0-9]+月 ?[0-9]+日 [ 0-9]{2}:[0-9]{2}$", true},
  };
  for (const auto& c : cases) {
    M()->Shoshiki().nDateMode = static_cast<int16_t>(c.mode);
    Bind(1, {{"Date", c.value, 0, 0, "", 0}}, [&] {
      const Seen d = Look("Date");
      EXPECT_EQ(d.visible, c.visible) << c.mode;
      EXPECT_TRUE(std::regex_search(d.text, std::regex(c.pattern))) << c.mode << " " << c.value << ": " << d.text;
      if (c.visible) {
        EXPECT_NE(d.text.find(md), std::string::npos) << d.text;
      }
    });
  }
}

TEST_F(FormDataTest, CellsAndFillPatternsWithThePdfMapAppliedOnce) {
  Bind(1, {{"Rows", "310,500", 2, 3, "", 0}, {"Mark", "", 0, 0, "FillPattern", 8}, {"Note", "x", 0, 0, "FillPattern", 14}},
       [] {
         EXPECT_EQ(Look("Rows", 2, 3).text, "310,500");
         EXPECT_EQ(Look("Mark").fill, 8);
       });
  EXPECT_EQ(bindErr_, 0) << "a box with a fill pattern refused its entry";
  M()->SetPdfOutput(1);
  for (const auto& [given, want] :
       std::vector<std::pair<int, int>>{{8, 10}, {9, 11}, {10, 12}, {11, 13}, {3, 3}, {12, 12}}) {
    Bind(1, {{"Mark", "", 0, 0, "FillPattern", given}}, [want = want] { EXPECT_EQ(Look("Mark").fill, want); });
    EXPECT_EQ(bindErr_, 0) << given;
  }
  M()->SetPdfOutput(0);
}

TEST_F(FormDataTest, FaultsOfTheBinding) {
  // An object the form lacks: -10450, its name in the detail.
  owner_->onPage = [&](long) {
    StOBJINFO o[1] = {{"Kingaku", "1", 0, 0, "", 0}};
    StFORMINFO f{"", 0, 1, nullptr, o};
    M()->SetFormData(&f);
  };
  RECT frame{};
  EXPECT_EQ(M()->GetPageMeta(1, &frame), nullptr);
  EXPECT_EQ(M()->GetErrCode(), -10450);
  EXPECT_NE(Utf8(ClMsgMgr::Instance()->GetDtlMsg()).find("Kingaku"), std::string::npos);
  M()->SetErrCode(0);
  // A form path of 260 characters: -10015 before the engine is asked.
  WritePrivateProfileString("Z000", "FORM0", std::string(240, 'F').c_str(), ClPrnMgr::FormDeckPath());
  M()->ClearJob();
  ASSERT_EQ(M()->DispPrnDlg(owner_, const_cast<char*>("Z000"), 0, nullptr), kPrnPrint);
  EXPECT_EQ(M()->GetPageMeta(1, &frame), nullptr);
  EXPECT_EQ(M()->GetErrCode(), -10015);
  EXPECT_EQ(Utf8(ClMsgMgr::Instance()->GetDtlMsg()), Utf8("対象となるフォームファイルのパスがファイル名として長すぎます。"));
}

}  // namespace
}  // namespace prntest
