// The applicant pages' checks over the work record: each case spoils one
// field of a record that passes and names the failure the clerk sees
// first (message, focus and the message's argument).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "K100Records.h"
#include "StPSRecords.h"
#include "k100/ClK100AppDetail.h"
#include "k100/ClK100Attach.h"
#include "k100/ClK100DocSave.h"
#include "k100/ClK100InputCheck.h"
#include "win/paths.h"

namespace {

// Binding the array by reference makes N its real size, so no length has to be passed. snprintf
// cuts a longer text at N - 1 bytes, not characters, without saying so; a value meant to break a
// length limit must therefore fit its field whole.
template <size_t N>
void K100CSet(char (&dst)[N], const char* s) {
  std::snprintf(dst, N, "%s", s);
}

// Sets just the fields page 1 asks for and leaves the rest as the record's own initialisers have
// them, so there is no attorney, certificate or attachment. The "passes" case holds this record to
// a clean result; the other cases mean something only while that one succeeds.
StK100SHINSEIINFO K100CPage1() {
  StK100SHINSEIINFO r;
  K100CSet(r.officeNumber, "12345");
  K100CSet(r.mediaSerial, "001");
  K100CSet(r.postal, "100-0001");
  K100CSet(r.prefecture, "東京都");
  K100CSet(r.city, "千代田区");
  K100CSet(r.street, "千代田1-1");
  K100CSet(r.officeName, "テスト商事");
  K100CSet(r.ownerFamily, "山田");
  K100CSet(r.ownerGiven, "太郎");
  K100CSet(r.submitYear, "2024");
  // April has 30 days, so the "31 April" case gets an impossible date by changing the day alone.
  K100CSet(r.submitMonth, "04");
  K100CSet(r.submitDay, "01");
  return r;
}

// The record of a company, not an individual: corporate is 1, so number, trade name, reading and
// legal form are filled too. targetKind is left alone, and the cases for a health insurance union
// set it themselves.
StK100SHINSEIINFO K100CPage2() {
  StK100SHINSEIINFO r;
  r.corporate = 1;
  K100CSet(r.corporateNumber, "1234567890123");
  K100CSet(r.tradeName, "テスト商事");
  K100CSet(r.tradeReading, "テストショウジ");
  r.legalForm = 1;
  // The list turns both arrays into plain pointers, which K100CSet cannot take because it needs
  // the array's size; hence strcpy, which needs eight bytes in each field. The code has no hyphen
  // here, while page 1's has one, so both forms are seen to pass.
  for (auto* p : {r.compPostal, r.repPostal}) std::strcpy(p, "1000001");
  K100CSet(r.compCity, "千代田区");
  K100CSet(r.compStreet, "千代田1-1");
  K100CSet(r.compTel1, "03"), K100CSet(r.compTel2, "1234"), K100CSet(r.compTel3, "5678");
  K100CSet(r.repFamily, "山田"), K100CSet(r.repGiven, "太郎");
  K100CSet(r.repFamilyKana, "ヤマダ"), K100CSet(r.repGivenKana, "タロウ");
  K100CSet(r.repCity, "千代田区"), K100CSet(r.repStreet, "千代田1-1");
  K100CSet(r.repTel1, "03"), K100CSet(r.repTel2, "1234"), K100CSet(r.repTel3, "5678");
  K100CSet(r.repMail, "rep@example.jp");
  K100CSet(r.appFamily, "鈴木"), K100CSet(r.appGiven, "花子");
  // A birth date is the number yyyymmdd. 0 in either of these two fields counts as not entered, as
  // the cases "no birth date" and "blank sex" show.
  r.appBirth = 19800101, r.appSex = 2;
  K100CSet(r.appCity, "千代田区"), K100CSet(r.appStreet, "千代田1-1");
  K100CSet(r.appMail, "app@example.jp");
  K100CSet(r.appTel1, "03"), K100CSet(r.appTel2, "1234"), K100CSet(r.appTel3, "5678");
  return r;
}

// One row of a table: how to spoil the good record and the four values the check must then return.
// spoil is a std::function because some rows capture the certificate's path; those hold a
// reference, so the path must live as long as the table.
struct K100CCase {
  const char* what;
  std::function<void(StK100SHINSEIINFO&)> spoil;
  long id;
  unsigned focus;
  long limit;
  const char* label;
};

// Compares all four values with EXPECT, so a wrong id does not hide a wrong focus and the
// following cases still run. The trace puts the case's name on each failure, which the shared line
// number alone would not tell.
void K100CExpect(const K100CCase& c, const StK100CheckResult& got) {
  SCOPED_TRACE(c.what);
  EXPECT_EQ(+got.id, +c.id);
  EXPECT_EQ(got.focus, c.focus);
  EXPECT_EQ(got.limit, c.limit);
  EXPECT_EQ(got.label, c.label);
}

// Runs each spoiled copy of the page 1 record through Page1. Where a case breaks two fields, the
// expected focus shows which is looked at first: without office number and day, 9298 of the office
// number is answered and not 9315 of the day.
TEST(K100Checks, PageOneFirstFailingField) {
  // The process number in the name keeps test programs running side by side from deleting each
  // other's file. The record gets the Windows form of the path, while the file itself is made at
  // the host path.
  const std::string cert = std::string("C:\\k100check_") + std::to_string(::getpid()) + ".pdf";
  const std::filesystem::path host = wp::ToHostPath(cert);
  std::filesystem::create_directories(host.parent_path());
  // The file has to exist, since a certificate path without a file gives -25713. The unnamed
  // stream closes at the end of the statement, so the text is written before the first case runs.
  std::ofstream(host) << "%PDF";
  // Limits are tested from both sides, and family and given name count together: 20 wide
  // characters and 20 letters make 40 and pass for the attorney, one letter more fails with limit
  // 40. A certificate goes with eight attachments but not with nine. A missing day is answered at
  // 9315, a date that does not exist at 9313.
  const K100CCase cases[] = {
      {"passes", [](auto&) {}, 0, 0, 0, ""},
      {"postal of hyphens", [](auto& r) { K100CSet(r.postal, "--"); }, -25714, 9300, 0, ""},
      {"postal with a letter", [](auto& r) { K100CSet(r.postal, "100-000a"); }, -25714, 9300, 0, ""},
      // A double-byte character counts once.
      {"owner 25 characters", [](auto& r) { K100CSet(r.ownerFamily, "山山山山山山山山山山山山"), K100CSet(r.ownerGiven, "太太太太太太太太太太太太太"); }, 0, 0, 0, ""},
      {"owner 26 characters", [](auto& r) { K100CSet(r.ownerFamily, "山山山山山山山山山山山山山"), K100CSet(r.ownerGiven, "太太太太太太太太太太太太太"); }, -25716, 9308, 25, ""},
      {"attorney 41 characters", [](auto& r) { K100CSet(r.attorneyFamily, "代代代代代代代代代代代代代代代代代代代代"), K100CSet(r.attorneyGiven, std::string(21, 'a').c_str()); }, -25716, 9321, 40, ""},
      {"attorney 40 characters", [](auto& r) { K100CSet(r.attorneyFamily, "代代代代代代代代代代代代代代代代代代代代"), K100CSet(r.attorneyGiven, std::string(20, 'a').c_str()); }, 0, 0, 0, ""},
      // 3 + 10 + 10 + 28 characters
      {"address 51 characters", [](auto& r) { K100CSet(r.city, "千代田区千代田区千代"); K100CSet(r.street, "一二三四五六七八九十"); K100CSet(r.addressRest, std::string(28, 'a').c_str()); }, -25726, 9301, 50, ""},
      {"address 50 characters", [](auto& r) { K100CSet(r.city, "千代田区千代田区千代"); K100CSet(r.street, "一二三四五六七八九十"); K100CSet(r.addressRest, std::string(27, 'a').c_str()); }, 0, 0, 0, ""},
      {"attorney without certificate", [](auto& r) { r.attorneyFlag = 1; }, -25712, 9322, 0, ""},
      {"certificate missing", [](auto& r) { r.attorneyFlag = 1, K100CSet(r.certificatePath, "C:\\nowhere\\x.pdf"); }, -25713, 9322, 0, ""},
      {"certificate with nine attachments", [&](auto& r) { r.attorneyFlag = 1, K100CSet(r.certificatePath, cert.c_str()), r.attachments.resize(9); }, -25710, 9316, 0, ""},
      {"certificate with eight attachments", [&](auto& r) { r.attorneyFlag = 1, K100CSet(r.certificatePath, cert.c_str()), r.attachments.resize(8); }, 0, 0, 0, ""},
      {"no office number", [](auto& r) { r.officeNumber[0] = 0, r.submitDay[0] = 0; }, -25754, 9298, 0, "事業所番号"},
      {"no owner given name", [](auto& r) { r.ownerGiven[0] = 0; }, -25754, 9309, 0, "事業所情報-事業主氏名-名"},
      {"no day", [](auto& r) { r.submitDay[0] = 0; }, -25754, 9315, 0, "提出日-日"},
      {"31 April", [](auto& r) { K100CSet(r.submitDay, "31"); }, -25717, 9313, 0, ""},
  };
  for (const K100CCase& c : cases) {
    // A new record for each case; otherwise the damage of one case would carry over into the next.
    StK100SHINSEIINFO r = K100CPage1();
    c.spoil(r);
    K100CExpect(c, ClK100InputCheck::Page1(r));
  }
  // The file may go only after the loop, because the cases with eight and nine attachments still
  // need it.
  std::filesystem::remove(host);
}

// The same method for page 2. "no company city" also clears the last telephone part and still
// expects the city, so the company's fields are checked before the applicant's telephone.
TEST(K100Checks, PageTwoFirstFailingField) {
  // Near pairs hold the conditions apart. A missing corporate number gives -25719, one of 12
  // digits -25764 with 13 as the argument. An individual may leave number, trade name and legal
  // form empty. Legal form 61 asks for a name in otherLegalForm. The applicant's address may have
  // 128 characters: 3 + 10 + 40 + 75 pass, and one more fails.
  const K100CCase cases[] = {
      {"passes", [](auto&) {}, 0, 0, 0, ""},
      {"12-digit corporate number", [](auto& r) { K100CSet(r.corporateNumber, "123456789012"); }, -25764, 9347, 13, ""},
      {"no corporate number", [](auto& r) { r.corporateNumber[0] = 0; }, -25719, 9347, 0, ""},
      {"an individual needs none", [](auto& r) { r.corporate = 0, r.corporateNumber[0] = 0, r.tradeName[0] = 0, r.legalForm = 0; }, 0, 0, 0, ""},
      {"no trade name", [](auto& r) { r.tradeName[0] = 0; }, -25720, 9348, 0, ""},
      {"no reading", [](auto& r) { r.tradeReading[0] = 0; }, -25721, 9349, 0, ""},
      {"no legal form", [](auto& r) { r.legalForm = 0; }, -25722, 9350, 0, ""},
      {"other legal form unnamed", [](auto& r) { r.legalForm = 61; }, -25723, 9351, 0, ""},
      {"other legal form named", [](auto& r) { r.legalForm = 61, K100CSet(r.otherLegalForm, "特定目的会社"); }, 0, 0, 0, ""},
      {"company postal", [](auto& r) { K100CSet(r.compPostal, "-"); }, -25714, 9354, 0, ""},
      {"representative postal", [](auto& r) { K100CSet(r.repPostal, "1O0"); }, -25714, 9366, 0, ""},
      {"representative 26 characters", [](auto& r) { K100CSet(r.repFamily, "山山山山山山山山山山山山山"), K100CSet(r.repGiven, "太太太太太太太太太太太太太"); }, -25716, 9362, 25, ""},
      {"applicant 26 characters", [](auto& r) { K100CSet(r.appFamily, "鈴鈴鈴鈴鈴鈴鈴鈴鈴鈴鈴鈴鈴"), K100CSet(r.appGiven, "花花花花花花花花花花花花花"); }, -25716, 9376, 25, ""},
      // 3 + 10 + 40 + 76 characters
      {"applicant address 129 characters", [](auto& r) { K100CSet(r.appPrefecture, "東京都"); K100CSet(r.appCity, "千代田区千代田区千代"); K100CSet(r.appStreet, "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"); K100CSet(r.appRest, std::string(76, 'a').c_str()); }, -25726, 9380, 128, ""},
      {"applicant address 128 characters", [](auto& r) { K100CSet(r.appPrefecture, "東京都"); K100CSet(r.appCity, "千代田区千代田区千代"); K100CSet(r.appStreet, "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"); K100CSet(r.appRest, std::string(75, 'a').c_str()); }, 0, 0, 0, ""},
      {"a union not chosen (the filter matched none)", [](auto& r) { r.targetKind = 1; }, -25754, 9346, 0, "提出先-健康保険組合名"},
      {"a union chosen", [](auto& r) { r.targetKind = 1, K100CSet(r.unionCode, "06130001"); }, 0, 0, 0, ""},
      {"no company city", [](auto& r) { r.compCity[0] = 0, r.appTel3[0] = 0; }, -25754, 9356, 0, "会社情報-市区町村"},
      {"no birth date", [](auto& r) { r.appBirth = 0; }, -25754, 9378, 0, "電子申請の申請担当者情報-生年月日"},
      {"blank sex", [](auto& r) { r.appSex = 0; }, -25754, 9379, 0, "電子申請の申請担当者情報-性別"},
      {"last telephone part", [](auto& r) { r.appTel3[0] = 0; }, -25754, 9387, 0, "電子申請の申請担当者情報-連絡先電話番号-加入者番号"},
  };
  for (const K100CCase& c : cases) {
    StK100SHINSEIINFO r = K100CPage2();
    c.spoil(r);
    K100CExpect(c, ClK100InputCheck::Page2(r));
  }
}

// The company telephone of the company record split for page 1.
TEST(K100Checks, CompanyTelephoneSplit) {
  // Without hyphens the text is cut after two and after four more characters, so 0312 gives 03 and
  // 12, but 110 stays whole. With hyphens the first two cut and the third part keeps any later
  // one, as in 4567-9. With a single hyphen, what exceeds four characters moves on: 12345678
  // becomes 1234 and 5678. Full-width digits are counted as characters, not bytes.
  const struct {
    const char* text;
    const char *p1, *p2, *p3;
  } cases[] = {{"", "", "", ""},          {"110", "110", "", ""},
               {"0312345678", "03", "1234", "5678"}, {"0312", "03", "12", ""},
               {"03-1234-5678", "03", "1234", "5678"}, {"045-123-4567-9", "045", "123", "4567-9"},
               {"03-1234", "03", "1234", ""}, {"03-12345678", "03", "1234", "5678"},
               {"０３-１２３４５", "０３", "１２３４", "５"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The outputs start as "x", so an expected empty part proves that SplitTelephone clears it and
    // does not just leave it alone.
    std::string a = "x", b = "x", d = "x";
    ClK100InputCheck::SplitTelephone(c.text, &a, &b, &d);
    EXPECT_EQ(a, c.p1);
    EXPECT_EQ(b, c.p2);
    EXPECT_EQ(d, c.p3);
  }
}

}  // namespace

namespace {

// Limits of one file by destination, of the name and of the total; the
// total follows add, rename, delete and a certificate chosen again.
TEST(K100Attachments, LimitsAndTotal) {
  StK100SHINSEIINFO pension, union_;
  union_.targetKind = 1;
  // For the pension office one file may have 3 MiB: 3 x 1048576 = 3145728 bytes pass, one byte
  // more gives -25711.
  EXPECT_EQ(ClK100Attach::CheckAttachment(pension, "C:\\a.pdf", 3145728, 0).id, 0);
  EXPECT_EQ(ClK100Attach::CheckAttachment(pension, "C:\\a.pdf", 3145729, 0).id, -25711);
  EXPECT_EQ(ClK100Attach::CheckAttachment(pension, "C:\\a.pdf", 4000000, 0).id, -25711);
  // 4000000 bytes lie between the two limits, so the same file is refused above and accepted here;
  // targetKind alone makes the difference. The union's limit is 4.5 MiB, 4718592 bytes.
  EXPECT_EQ(ClK100Attach::CheckAttachment(union_, "C:\\a.pdf", 4000000, 0).id, 0);
  EXPECT_EQ(ClK100Attach::CheckAttachment(union_, "C:\\a.pdf", 4718593, 0).id, -25711);

  // 45 characters of a name pass, 46 do not; a double-byte one counts once.
  const std::string name45 = std::string(41, 'n') + ".pdf", name46 = std::string(42, 'n') + ".pdf";
  // 41 wide characters and ".pdf" make 45 characters but far more bytes, so this name passes only
  // if characters are counted.
  std::string wide45;
  for (int i = 0; i < 41; ++i) wide45 += "書";
  wide45 += ".pdf";
  // The whole path has 50 characters and still passes: the limit is for the part after the last
  // backslash.
  EXPECT_EQ(ClK100Attach::CheckAttachment(pension, "C:\\d\\" + name45, 1, 0).id, 0);
  const StK100CheckResult longName = ClK100Attach::CheckAttachment(pension, "C:\\d\\" + name46, 1, 0);
  EXPECT_EQ(+longName.id, -25727);
  EXPECT_EQ(longName.limit, 45);
  EXPECT_EQ(ClK100Attach::CheckAttachment(pension, "C:\\書類\\" + wide45, 1, 0).id, 0);
  EXPECT_EQ(ClK100Attach::CheckCertificate(pension, "C:\\" + name46, 1).id, -25727);

  // Four of 4.5 MiB and one of 2 MiB fill 20 MiB exactly.
  for (int i = 0; i < 4; ++i) {
    // ASSERT, because the totals and indexes below are right only if all four files went in. They
    // become entries 0 to 3.
    ASSERT_EQ(ClK100Attach::CheckAttachment(union_, "C:\\a.pdf", 4718592, 0).id, 0);
    ASSERT_EQ(ClK100Attach::Add(&union_, "C:\\a" + std::to_string(i) + ".pdf", "書類" + std::to_string(i), 4718592), 0);
  }
  // 4 x 4718592 = 18874368, and 2097152 more give 20971520, which is exactly 20 MiB: reaching the
  // total is allowed, passing it is not. The file becomes entry 4.
  EXPECT_EQ(ClK100Attach::CheckAttachment(union_, "C:\\b.pdf", 2097152, 0).id, 0);
  ASSERT_EQ(ClK100Attach::Add(&union_, "C:\\b.pdf", "書類b", 2097152), 0);
  EXPECT_EQ(ClK100Attach::Total(union_, 0), 20971520);
  EXPECT_EQ(ClK100Attach::CheckAttachment(union_, "C:\\c.pdf", 1, 0).id, -25715);
  EXPECT_EQ(ClK100Attach::CheckCertificate(union_, "C:\\cert.pdf", 1).id, -25715);

  // The same name twice is refused, for an add and for a rename of another entry.
  EXPECT_EQ(ClK100Attach::Add(&union_, "C:\\c.pdf", "書類b", 1), -25755);
  // Entry 4 already has this name, so entry 0 may not take it. The next line gives entry 4 its own
  // name, which is accepted: an entry is not compared with itself.
  EXPECT_EQ(ClK100Attach::Rename(&union_, 0, "書類b"), -25755);
  EXPECT_EQ(ClK100Attach::Rename(&union_, 4, "書類b"), 0) << "its own name";
  ASSERT_EQ(ClK100Attach::Rename(&union_, 0, "資格証明"), 0);
  EXPECT_STREQ(union_.attachments[0].name, "資格証明");
  EXPECT_EQ(ClK100Attach::Total(union_, 0), 20971520) << "a rename changes no size";

  // Deleting gives back that entry's size; a certificate chosen again
  // replaces the earlier one in the total.
  ClK100Attach::Remove(&union_, 1);
  // 16252928 bytes remain, which leaves room for exactly 4718592.
  EXPECT_EQ(ClK100Attach::Total(union_, 0), 20971520 - 4718592);
  EXPECT_EQ(ClK100Attach::CheckCertificate(union_, "C:\\cert.pdf", 4718592).id, 0);
  // One byte too many for the total. The size is also past the 4.5 MiB that an attachment may
  // have, yet the answer for a certificate is the total's code.
  EXPECT_EQ(ClK100Attach::CheckCertificate(union_, "C:\\cert.pdf", 4718593).id, -25715);
  // The second argument is the certificate's size, which the attachment list does not contain and
  // the caller has to supply.
  EXPECT_EQ(ClK100Attach::Total(union_, 1000), 20971520 - 4718592 + 1000);
  EXPECT_EQ(ClK100Attach::CheckAttachment(union_, "C:\\d.pdf", 4718592, 1000).id, -25715);
  // 16252928 + 1000 + 4717592 = 20971520 just fits, while the full 4718592 of the line before is
  // 1000 bytes too many.
  EXPECT_EQ(ClK100Attach::CheckAttachment(union_, "C:\\d.pdf", 4718592 - 1000, 1000).id, 0);
}

}  // namespace

namespace {

// The status detail: texts of the withdrawal states, the re-application
// rule and the action buttons by status.
TEST(K100Detail, StatusTextsButtonsAndReapplication) {
  // For these four codes the text passed in is ignored and a fixed one shown, even where it says
  // something else, as for 013. Other codes show the text they came with.
  EXPECT_EQ(ClK100AppDetail::StatusText("006", "x"), "取下済み");
  EXPECT_EQ(ClK100AppDetail::StatusText("010", "x"), "取下済み");
  EXPECT_EQ(ClK100AppDetail::StatusText("013", "審査終了"), "取下処理中");
  EXPECT_EQ(ClK100AppDetail::StatusText("014", "x"), "取下処理中");
  EXPECT_EQ(ClK100AppDetail::StatusText("002", "審査中"), "審査中");
  // Eleven full-width letters become ten: at two bytes each in the double-byte code page, ten fill
  // the 20 bytes, and no character is cut in half.
  EXPECT_EQ(ClK100AppDetail::StatusText("002", "ａｂｃｄｅｆｇｈｉｊｋ"), "ａｂｃｄｅｆｇｈｉｊ") << "20 bytes";

  StPSAppInfo reapply, waiting;
  std::strcpy(reapply.StatusCode, "004");
  std::strcpy(waiting.StatusCode, "002");
  waiting.Cancelable = 1;
  waiting.NoticeCount = 2;
  EXPECT_TRUE(ClK100AppDetail::ReapplyAllowed(0, nullptr));
  EXPECT_TRUE(ClK100AppDetail::ReapplyAllowed(0, &reapply));
  EXPECT_FALSE(ClK100AppDetail::ReapplyAllowed(0, &waiting));
  EXPECT_FALSE(ClK100AppDetail::ReapplyAllowed(1, nullptr)) << "never for a union";
  EXPECT_FALSE(ClK100AppDetail::ReapplyAllowed(1, &reapply));

  // Without an application record, status 2 allows withdrawal and re-application but offers no
  // notices; with waiting, its Cancelable and NoticeCount switch on the first two. -999 switches
  // everything off. -998 offers no re-application although ReapplyAllowed would permit it for a
  // null record, so Buttons looks at the status as well.
  const struct {
    long status, target;
    const StPSAppInfo* app;
    bool withdraw, notices, reapply;
  } cases[] = {{-999, 0, nullptr, false, false, false}, {-998, 0, nullptr, true, true, false},
               {2, 0, &waiting, true, true, false},      {4, 0, &reapply, false, false, true},
               {4, 1, &reapply, false, false, false},    {2, 0, nullptr, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const StK100DetailButtons b = ClK100AppDetail::Buttons(c.status, c.target, c.app);
    EXPECT_EQ(b.withdraw, c.withdraw);
    EXPECT_EQ(b.notices, c.notices);
    EXPECT_EQ(b.reapply, c.reapply);
  }

  std::strcpy(waiting.ArrivalNum, "2024000000000008");
  std::strcpy(waiting.ProcedureCode, "950A010700002000");
  waiting.CancelReasonAllowed = 1;
  const StK100CancelApp sent = ClK100AppDetail::CancelRecord(2, 0, "資格取得届", "2024000000000008", &waiting);
  EXPECT_EQ(sent.arrival, "2024000000000008");
  EXPECT_EQ(sent.procedureCode, "950A010700002000");
  EXPECT_EQ(sent.reasonAllowed, 1);
  // The same application record is passed as above, but with status -998 nothing is taken from it:
  // the given number is kept as number, and arrival, procedure code and reason flag stay empty.
  const StK100CancelApp local = ClK100AppDetail::CancelRecord(-998, 0, "資格取得届", "TMP1", &waiting);
  EXPECT_EQ(local.number, "TMP1");
  EXPECT_EQ(local.arrival, "");
  EXPECT_EQ(local.procedureCode, "");
  EXPECT_EQ(local.reasonAllowed, 0);
  // Without an application record even the number and the status passed in are dropped; only the
  // destination, here the union's text for target 1, is still filled.
  const StK100CancelApp none = ClK100AppDetail::CancelRecord(2, 1, "資格取得届", "2024000000000008", nullptr);
  EXPECT_EQ(none.destination, "健康保険組合（組合管掌）");
  EXPECT_EQ(none.number, "");
  EXPECT_EQ(+none.status, 0);
}

}  // namespace

namespace {

// A document's name never leads out of the chosen folder.
TEST(K100DocSave, DocumentFileNames) {
  // The name is what follows the last slash or backslash, whichever comes later, so d/e\f.pdf
  // gives f.pdf. If nothing, "." or ".." is left, the result is -10017. 表 is among the names
  // because its second byte in code page 932 is that of a backslash, so a search by single bytes
  // would cut the name inside the character.
  const struct {
    const char* name;
    long result;
    const char* file;
  } cases[] = {{"通知書.pdf", 0, "通知書.pdf"}, {"../x.pdf", 0, "x.pdf"},   {"a\\b.pdf", 0, "b.pdf"},
               {"d/e\\f.pdf", 0, "f.pdf"},      {"表.pdf", 0, "表.pdf"},     {"", -10017, ""},
               {".", -10017, ""},               {"..", -10017, ""},          {"x/..", -10017, ""},
               {"x\\", -10017, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each name, so a refused one must leave it empty and no earlier result can show
    // through.
    std::string file;
    EXPECT_EQ(ClK100DocSave::DocumentFileName(c.name, &file), c.result);
    EXPECT_EQ(file, c.file);
  }
}

}  // namespace
