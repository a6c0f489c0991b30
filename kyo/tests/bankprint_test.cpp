// Transfer requests and lists: page counts and page contents as the fillers
// hand them over, every object name found in its form, and both forms
// filled through the report-form engine into a PDF that is read back.
#include <map>
#include <regex>
#include <set>

#include "FormEng.h"
#include "wm_formpdf.h"
#include "bank_fixture.h"
#include "com/comdef.h"
#include "com/dispatch.h"
#include "gdi/afxgdi.h"
#include "print/PrnInfo.h"

namespace {

using banktest::BankDb;
using banktest::Transfer;
using Obj = std::map<std::string, std::string>;  // name -> value (CP932)

// Keeps the pages instead of handing them to a print job.
class PagesKept : public ClBankPayProc {
 public:
  std::vector<Obj> pages;
  void HandPage(StFORMINFO* f) override {
    Obj o;
    for (int32_t i = 0; i < f->nObjCount && !f->pObj[i].strName.IsEmpty(); ++i)
      o[f->pObj[i].strName.GetString()] = f->pObj[i].strValue.GetString();
    pages.push_back(o);
  }
};

std::string Form(const char* name) { return wmtest::FormFile(name); }

bool Has(const Obj& o, const char* name) { return o.count(name) > 0; }

class BankPrint : public BankDb {
 protected:
  StBPAYPRNDATA Options(PagesKept& p) {
    StBPAYPRNDATA o{};
    o.FurikomiYMD = 20240425;
    o.Moto = Moto(p);
    return o;
  }
  // Every page of the request, print pages 1 .. 3n.
  std::vector<Obj> Requests(PagesKept& p, const StBPAYPRNDATA& o) {
    long first = -1;
    long n = p.GetMaxPage(&o, 0, 1, &first);
    p.pages.clear();
    for (long page = 1; page <= 3 * n; ++page) p.SetKF212FormData(page, &o, first, n);
    return p.pages;
  }
  std::vector<Obj> List(PagesKept& p, const StBPAYPRNDATA& o) {
    long n = p.GetMaxPage(&o, 1, 1, nullptr);
    p.pages.clear();
    for (long page = 1; page <= n; ++page) p.SetNormalFormData(1, page, &o, 0, "令和6年4月分", 1, "本社");
    return p.pages;
  }
};

TEST_F(BankPrint, RequestPagesOfFifteenEachPrintedThrice) {
  AddMany(31);
  PagesKept p;
  Load(p);
  StBPAYPRNDATA o = Options(p);
  std::vector<Obj> pages = Requests(p, o);
  ASSERT_EQ(pages.size(), 9u);
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const Obj& pg = pages[i];
    EXPECT_EQ(pg.at("CurPage"), std::string(1, char('1' + i / 3)));
    EXPECT_EQ(pg.at("MaxPage"), "3");
    EXPECT_EQ(pg.at("S0101"), i / 3 < 2 ? "15" : "1");
    EXPECT_EQ(Has(pg, "S0201"), i / 3 == 2);  // group totals on the last page only
    EXPECT_EQ(Has(pg, "D0201"), i / 3 < 2);
  }
  EXPECT_EQ(pages[0].at("Year"), "6");
  EXPECT_EQ(pages[0].at("Month"), "4");
  EXPECT_EQ(pages[8].at("S0201"), "31");
  EXPECT_EQ(pages[8].at("S0202"), "4,650,000");
  EXPECT_EQ(pages[0].at("D0105"), "7654321");
  EXPECT_EQ(pages[0].at("D0103"), "○");
  EXPECT_EQ(pages[0].at("D010A"), "○");  // transfer kind 2
  EXPECT_EQ(pages[0].at("Tel"), "03-1234-5678");
  // The request bank: both names start in one column, the longer ends at 30.
  EXPECT_EQ(pages[0].at("BankName").size(), 30u);
  EXPECT_EQ(pages[0].at("ShitenName").substr(0, 18), std::string(18, ' '));

  conn_[1]->Execute("DELETE FROM TFURI");
  AddMany(15);
  Load(p);
  pages = Requests(p, o);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(Has(pages[0], "S0102") && Has(pages[0], "S0202"));
  // An account without transfers has no pages.
  o.Moto.KozaNo = 1;
  EXPECT_EQ(p.GetMaxPage(&o, 0, 1, nullptr), 0);
}

// Names by length: the font pair of a line, the client name, the payee.
TEST_F(BankPrint, ObjectsChosenByLength) {
  EXPECT_EQ(ClBankPayProc::JudgeFont(std::string(14, 'A').c_str(), ""), 1);
  EXPECT_EQ(ClBankPayProc::JudgeFont("", std::string(15, 'A').c_str()), 2);
  EXPECT_EQ(ClBankPayProc::JudgeFont(std::string(22, 'A').c_str(), "A"), 2);
  EXPECT_EQ(ClBankPayProc::JudgeFont(std::string(23, 'A').c_str(), "A"), 3);
  Bank(11, "あいうえおかきくけこさしすせそ", "ｱ");  // 30 bytes
  Branch(11, 1, "一", "ｲ");
  Bank(12, "あいうえおかき", "ｱ");  // 14 bytes
  Branch(12, 1, "あいうえおかきく", "ｲ");  // 16 bytes
  const struct {
    long bank;
    std::string client, name;
    const char *bankObj, *clientObj, *nameObj;
  } cases[] = {
      {11, std::string(24, 'A'), std::string(18, 'B'), "D0112", "BigName", "D0107"},
      {12, std::string(25, 'A'), std::string(19, 'B'), "D0110", "SmallName", "D0109"},
      {5, "A", "B", "D0101", "BigName", "D0107"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bankObj);
    conn_[1]->Execute("DELETE FROM TFURI");
    Transfer t;
    t.sakiBank = c.bank, t.sakiShiten = c.bank == 5 ? 10 : 1;
    t.clientName = c.client, t.name = c.name;
    Add(t);
    PagesKept p;
    Load(p);
    std::vector<Obj> pages = Requests(p, Options(p));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Has(pages[0], c.bankObj));
    EXPECT_TRUE(Has(pages[0], c.clientObj));
    EXPECT_TRUE(Has(pages[0], c.nameObj));
  }
}

TEST_F(BankPrint, ListPagesOfEighteenLinesWithTheTotalOnTheLast) {
  for (int transfers : {15, 16}) {  // 17 and 18 display rows
    SCOPED_TRACE(transfers);
    conn_[1]->Execute("DELETE FROM TFURI");
    AddMany(transfers);
    PagesKept p;
    Load(p);
    std::vector<Obj> pages = List(p, Options(p));
    ASSERT_EQ(pages.size(), transfers == 15 ? 1u : 2u);
    const Obj& last = pages.back();
    EXPECT_EQ(last.at("D1804"), "＜合計＞");
    EXPECT_EQ(Has(last, "D0101"), transfers == 15);
    EXPECT_EQ(last.at("D1812"), transfers == 15 ? "2,250,000" : "2,400,000");
    EXPECT_EQ(pages[0].at("D0111"), "＜振込元＞");
    EXPECT_FALSE(Has(pages[0], "D0112"));
    EXPECT_EQ(pages[0].at("GroupName"), "支給グループ：本社");
    EXPECT_EQ(pages[0].at("Shikyubi"), "振込指定日：令和 6年 4月25日");
  }
}

TEST_F(BankPrint, ReceivingBankListsStartEachBankOnAPage) {
  AddMany(18, 5);
  AddMany(2, 7);
  PagesKept p;
  Load(p);
  ASSERT_EQ(p.CreateRecordsetSaki(Query()), 0);
  StBPAYPRNDATA o = Options(p);
  long n = p.GetMaxPageSaki(&o, 1, 1, nullptr);
  ASSERT_EQ(n, 3);
  for (long page = 1; page <= n; ++page) p.SetNormalFormDataSaki(1, page, &o, 1, "令和6年4月分", 1, "本社");
  ASSERT_EQ(p.pages.size(), 3u);
  // Bank 5 fills page 1; its subtotal stands alone on page 2; bank 7 on page 3.
  EXPECT_TRUE(Has(p.pages[0], "D1801"));
  EXPECT_EQ(p.pages[1].at("D0104"), "＜小計＞");
  EXPECT_FALSE(Has(p.pages[1], "D0201"));
  EXPECT_STREQ(p.pages[2].at("D0101").c_str(), "0007");
  EXPECT_EQ(p.pages[2].at("D0304"), "＜小計＞");
  EXPECT_EQ(p.GetMaxPageSaki(&o, 0, 1, nullptr), 3);  // requests: 15, 3, 2
  // A page outside the list is refused through the print manager.
  p.pages.clear();
  p.SetNormalFormDataSaki(1, 4, &o, 1, "x", 1, nullptr);
  EXPECT_TRUE(p.pages.empty());
}

// What the fillers name exists in the forms, and both forms filled with
// real pages come out as a PDF with the data in it.
TEST_F(BankPrint, FormsHoldEveryNameAndPrintToPdf) {
  AddMany(16);
  Transfer t;
  t.shain = 99, t.sakiBank = 7, t.sakiShiten = 1, t.sakiKamoku = 2, t.name = std::string(19, 'N');
  Add(t);
  PagesKept p;
  Load(p);
  ASSERT_EQ(p.CreateRecordsetSaki(Query()), 0);
  StBPAYPRNDATA o = Options(p);
  std::vector<Obj> req = Requests(p, o);
  p.pages.clear();
  for (long page = 1; page <= 3 * p.GetMaxPageSaki(&o, 0, 1, nullptr); ++page) p.SetKF212FormDataSaki(page, &o, 0, 1);
  req.insert(req.end(), p.pages.begin(), p.pages.end());
  std::vector<Obj> list = List(p, o);
  p.pages.clear();
  for (long page = 1; page <= p.GetMaxPageSaki(&o, 1, 1, nullptr); ++page)
    p.SetNormalFormDataSaki(1, page, &o, 0, "令和6年4月分", 1, "本社");
  list.insert(list.end(), p.pages.begin(), p.pages.end());
  for (const auto& [form, pages] : {std::pair{"KF212", &req}, std::pair{"BPAYLIST", &list}}) {
    std::vector<std::string> names;
    std::string err;
    ASSERT_TRUE(formeng::ListObjectNames(Form(form), &names, &err)) << err;
    std::set<std::string> have(names.begin(), names.end());
    for (const Obj& pg : *pages)
      for (const auto& kv : pg) EXPECT_TRUE(have.count(kv.first)) << form << " lacks " << kv.first;
  }

  const std::string pdf = (root_ / "bank.pdf").string();
  // The first request page, the list's pages (the print manager writes the title).
  std::vector<std::pair<std::string, wmtest::FormPage>> out = {{Form("KF212"), {req[0].begin(), req[0].end()}}};
  for (Obj pg : list) {
    pg["Title"] = "賞与銀行振込一覧表";
    out.push_back({Form("BPAYLIST"), {pg.begin(), pg.end()}});
  }
  ASSERT_TRUE(wmtest::WriteFormPdf(pdf, out));
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string text = wmtest::PdfText(pdf);
  for (const char* s : {"ﾔﾏﾀﾞ ﾀﾛｳ", "7654321", "150,000", "＜振込元＞", "＜小計＞", "＜合計＞", "0007", "賞与銀行振込一覧表"})
    EXPECT_NE(text.find(wpcom::Cp932ToUtf8(s)), std::string::npos) << wpcom::Cp932ToUtf8(s) << "\n" << text;
  if (const char* keep = getenv("WM_KEEP_PDF")) std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
