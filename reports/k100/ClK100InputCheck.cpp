// The applicant pages' checks. A combo or date left at its blank entry
// (0 in the record) counts as empty.
#include "ClK100InputCheck.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "ClFileMgr.h"
#include "ClK100Proc.h"
#include "ClMsgMgr.h"
#include "K100Records.h"
#include "plib/cmncheck.h"
#include "win/afxwnd.h"
#include "win/mbcs.h"

namespace {

// Checks each applicant page over a record and stops at the first failing test, so the order of
// the tests decides which message the user sees. A failure travels as a small result holding the
// message id, the control to focus and either a limit or a label; a result whose id stays 0 means
// the page passed. Show turns such a result into a message and moves the focus. Lengths are
// counted, and telephone texts cut, by whole CP932 characters instead of bytes.
StK100CheckResult K100IFail(long id, unsigned focus, long limit = 0, const char* label = "") {
  StK100CheckResult r;
  r.id = id, r.focus = focus, r.limit = limit, r.label = label;
  return r;
}

// The sum lets one limit cover several fields: with a limit of 25, a family name of 13 characters
// and a given name of 13 fail together although each alone would pass.
long K100IChars(std::initializer_list<const char*> texts) {
  long n = 0;
  for (const char* t : texts) n += ClK100InputCheck::Chars(t);
  return n;
}

struct K100IRequired {
  unsigned control;
  const char* text;
  const char* label;
};

// A null text counts as empty too. The hit is copied into a static because the caller's braced
// list is gone once the call's expression ends, while the caller still reads the control and
// label. The next call overwrites it, so use the result at once.
const K100IRequired* K100IFirstEmpty(std::initializer_list<K100IRequired> list) {
  static K100IRequired found;
  for (const K100IRequired& r : list)
    if (!r.text || !*r.text) return &(found = r);
  return nullptr;
}

}  // namespace

namespace {

// The characters of a CP932 text, each as its bytes.
std::vector<std::string> K100ICharsOf(const std::string& s) {
  std::vector<std::string> v;
  for (size_t i = 0; i < s.size();) {
    const size_t n = static_cast<size_t>(wp::CharBytes(s.data() + i, s.size() - i));
    v.push_back(s.substr(i, n));
    i += n;
  }
  return v;
}

// Takes the characters from `from` up to but not including `to`. Both ends may lie past the last
// character, which gives a shorter or empty text.
std::string K100IJoin(const std::vector<std::string>& c, size_t from, size_t to) {
  std::string s;
  for (size_t i = from; i < to && i < c.size(); ++i) s += c[i];
  return s;
}

}  // namespace

// Every path writes all three parts, so nothing of their old content remains. "03-1234-5678" and
// "0312345678" both give 03, 1234 and 5678, and so does "03-12345678", whose rest of 8 characters
// is cut after 4.
void ClK100InputCheck::SplitTelephone(const std::string& text, std::string* p1, std::string* p2, std::string* p3) {
  const std::vector<std::string> c = K100ICharsOf(text);
  // The character count stands for "no hyphen found". Hyphens after the second are not looked for,
  // so they stay inside the third part.
  size_t first = c.size(), second = c.size();
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i] == "-") {
      if (first == c.size()) first = i;
      else if (second == c.size()) second = i;
    }
  if (first == c.size()) {
    // Up to three characters are too short to cut and stay whole in the first part. Four
    // characters such as "1234" give 12, 34 and an empty third part.
    if (c.size() <= 3) *p1 = text, p2->clear(), p3->clear();
    else *p1 = K100IJoin(c, 0, 2), *p2 = K100IJoin(c, 2, 6), *p3 = K100IJoin(c, 6, c.size());
    return;
  }
  *p1 = K100IJoin(c, 0, first);
  if (second != c.size()) {
    *p2 = K100IJoin(c, first + 1, second);
    *p3 = K100IJoin(c, second + 1, c.size());
  } else if (c.size() - first - 1 <= 4) {
    *p2 = K100IJoin(c, first + 1, c.size());
    p3->clear();
  } else {
    *p2 = K100IJoin(c, first + 1, first + 5);
    *p3 = K100IJoin(c, first + 5, c.size());
  }
}

// Null and empty text both give 0, as the pointer is tested before it is read.
long ClK100InputCheck::Chars(const char* text) {
  long n = 0;
  for (const char* p = text; p && *p; p += wp::CharBytes(p)) ++n;
  return n;
}

// Form and length tests come before the empty-field list, so a postal code that CheckData refuses
// is reported even when an earlier control is blank.
StK100CheckResult ClK100InputCheck::Page1(const StK100SHINSEIINFO& r) {
  if (ClCmnCheck::CheckData(r.postal) != 0) return K100IFail(-25714, 9300);
  if (K100IChars({r.ownerFamily, r.ownerGiven}) > 25) return K100IFail(-25716, 9308, 25);
  if (K100IChars({r.attorneyFamily, r.attorneyGiven}) > 40) return K100IFail(-25716, 9321, 40);
  // The prefecture taken from page 1's combo ends in a full-width space, which counts as one of
  // the 50 characters.
  if (K100IChars({r.prefecture, r.city, r.street, r.addressRest}) > 50) return K100IFail(-25726, 9301, 50);
  // The certificate matters only with an attorney. In that case eight attachments still pass and a
  // ninth fails.
  if (r.attorneyFlag == 1) {
    if (!*r.certificatePath) return K100IFail(-25712, 9322);
    if (ClFileMgr::CheckFileExist(r.certificatePath) != 1) return K100IFail(-25713, 9322);
    if (r.attachments.size() >= 9) return K100IFail(-25710, 9316);
  }
  // The list order is the reporting order, and each label fills the %s of the one shared message.
  if (const K100IRequired* e = K100IFirstEmpty({{9298, r.officeNumber, "事業所番号"},
                                                {9299, r.mediaSerial, "媒体通番"},
                                                {9300, r.postal, "事業所情報-郵便番号"},
                                                {9302, r.city, "事業所情報-市区町村"},
                                                {9303, r.street, "事業所情報-番地以下"},
                                                {9307, r.officeName, "事業所情報-事業所名"},
                                                {9308, r.ownerFamily, "事業所情報-事業主氏名-氏"},
                                                {9309, r.ownerGiven, "事業所情報-事業主氏名-名"},
                                                {9313, r.submitYear, "提出日-年"},
                                                {9314, r.submitMonth, "提出日-月"},
                                                {9315, r.submitDay, "提出日-日"}}))
    return K100IFail(-25754, e->control, 0, e->label);
  char date[32];
  // The parts are known to be filled in here, so this tests whether they form a date together. A
  // failure puts the focus on the year, whichever part is wrong.
  std::snprintf(date, sizeof date, "%s/%s/%s", r.submitYear, r.submitMonth, r.submitDay);
  long d = 0;
  if (!ClK100Proc::TextToDate(date, &d)) return K100IFail(-25717, 9313);
  return {};
}

// The corporate fields are tested only when corporate is 1, and the free text for the legal form
// only when the form is 61.
StK100CheckResult ClK100InputCheck::Page2(const StK100SHINSEIINFO& r) {
  if (r.corporate == 1) {
    if (!*r.corporateNumber) return K100IFail(-25719, 9347);
    if (std::strlen(r.corporateNumber) != 13) return K100IFail(-25764, 9347, 13);
    if (!*r.tradeName) return K100IFail(-25720, 9348);
    if (!*r.tradeReading) return K100IFail(-25721, 9349);
    if (r.legalForm == 0) return K100IFail(-25722, 9350);
    if (r.legalForm == 61 && !*r.otherLegalForm) return K100IFail(-25723, 9351);
  }
  if (ClCmnCheck::CheckData(r.compPostal) != 0) return K100IFail(-25714, 9354);
  if (ClCmnCheck::CheckData(r.repPostal) != 0) return K100IFail(-25714, 9366);
  if (K100IChars({r.repFamily, r.repGiven}) > 25) return K100IFail(-25716, 9362, 25);
  if (K100IChars({r.repFamilyKana, r.repGivenKana}) > 60) return K100IFail(-25716, 9362, 60);
  if (K100IChars({r.appFamily, r.appGiven}) > 25) return K100IFail(-25716, 9376, 25);
  if (K100IChars({r.appPrefecture, r.appCity, r.appStreet, r.appRest}) > 128) return K100IFail(-25726, 9380, 128);
  // This field is required for one destination kind only, so it is tested outside the list below
  // but gives the same message id.
  if (r.targetKind == 1 && !*r.unionCode) return K100IFail(-25754, 9346, 0, "提出先-健康保険組合名");
  // Birth date and sex are numbers with 0 for blank. Turning them into "1" or an empty text lets
  // the list test them like the other fields.
  const char* birth = r.appBirth ? "1" : "";
  const char* sex = r.appSex ? "1" : "";
  if (const K100IRequired* e = K100IFirstEmpty({{9354, r.compPostal, "会社情報-郵便番号"},
                                                {9356, r.compCity, "会社情報-市区町村"},
                                                {9357, r.compStreet, "会社情報-番地以下"},
                                                {9359, r.compTel1, "会社情報-電話番号-市外局番"},
                                                {9360, r.compTel2, "会社情報-電話番号-市内局番"},
                                                {9361, r.compTel3, "会社情報-電話番号-加入者番号"},
                                                {9362, r.repFamily, "代表者-氏名-氏"},
                                                {9363, r.repGiven, "代表者-氏名-名"},
                                                {9364, r.repFamilyKana, "代表者-フリガナ-氏"},
                                                {9365, r.repGivenKana, "代表者-フリガナ-名"},
                                                {9366, r.repPostal, "代表者-郵便番号"},
                                                {9368, r.repCity, "代表者-市区町村"},
                                                {9369, r.repStreet, "代表者-番地以下"},
                                                {9371, r.repTel1, "代表者-電話番号-市外局番"},
                                                {9372, r.repTel2, "代表者-電話番号-市内局番"},
                                                {9373, r.repTel3, "代表者-電話番号-加入者番号"},
                                                {9374, r.repMail, "代表者-メールアドレス"},
                                                {9376, r.appFamily, "電子申請の申請担当者情報-氏名-氏"},
                                                {9377, r.appGiven, "電子申請の申請担当者情報-氏名-名"},
                                                {9378, birth, "電子申請の申請担当者情報-生年月日"},
                                                {9379, sex, "電子申請の申請担当者情報-性別"},
                                                {9381, r.appCity, "電子申請の申請担当者情報-市区町村"},
                                                {9382, r.appStreet, "電子申請の申請担当者情報-番地以下"},
                                                {9384, r.appMail, "電子申請の申請担当者情報-連絡先メールアドレス"},
                                                {9385, r.appTel1, "電子申請の申請担当者情報-連絡先電話番号-市外局番"},
                                                {9386, r.appTel2, "電子申請の申請担当者情報-連絡先電話番号-市内局番"},
                                                {9387, r.appTel3, "電子申請の申請担当者情報-連絡先電話番号-加入者番号"}}))
    return K100IFail(-25754, e->control, 0, e->label);
  return {};
}

// A passed result shows nothing and returns 0, so callers need not test it first.
long ClK100InputCheck::Show(CWnd* owner, const StK100CheckResult& r) {
  if (r.id == 0) return 0;
  ClMsgMgr* m = ClMsgMgr::Instance();
  // The argument must match the message's placeholder, text for a label and int for a limit. A
  // label wins if both are set.
  if (!r.label.empty()) m->DispErrMsg(owner, r.id, 0, nullptr, r.label.c_str());
  else if (r.limit) m->DispErrMsg(owner, r.id, 0, nullptr, static_cast<int>(r.limit));
  else m->DispErrMsg(owner, r.id, 0, "");
  // The focus moves after the message is closed, and only if the owner has a window.
  if (owner && owner->GetSafeHwnd())
    if (CWnd* w = owner->GetDlgItem(static_cast<int>(r.focus))) w->SetFocus();
  return r.id;
}
