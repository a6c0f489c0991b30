// The submission of portal applications through the component interface:
// a scripted fake of the portal component, registered in place of the
// stand-in for these tests only, records what it was handed (the archive's
// bytes among it) and answers as the script says; the waits run on a
// virtual clock. The archive is read back by the test reader of the zip
// format, the saved applications from DLGIT on the engine of the test run.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClK100Proc.h"
#include "ClK100Submit.h"
#include "ClMainapotaruMgr.h"
#include "ClMsgMgr.h"
#include "EAppApi.h"
#include "K100Records.h"
#include "TblRecords.h"
#include "TevarinZip.h"
#include "com/comdef.h"
#include "com/object.h"
#include "win/codepage.h"
#include "win/paths.h"
#include "win/afxwnd.h"
#include "win/wnddrv.h"
#include "win/wndtest.h"
#include "wm_tablerows.h"
#include "wm_testopencompany.h"
#include "wm_zipread.h"

namespace {

namespace fs = std::filesystem;

// What one inquiry of the reference number answers.
struct K100RefAnswer {
  char kind = 'n';  // 'n' not yet, 'a' assigned, 'e' errors, 'f' the inquiry fails
  std::string number;
};

// The class factory creates the fake, so a test has no pointer to it and both sides meet in this
// global. SetUp resets it. A test that runs more than once clears the parts it wants to count
// afresh.
struct K100PortalScript {
  std::vector<std::string> calls;       // method names in order
  std::vector<std::string> archives;    // the bytes of each archive handed over
  std::deque<bool> submits;             // per set sent: accepted (default) or refused
  std::deque<K100RefAnswer> refs;       // per inquiry; "not yet" when done
  int temp = 0;
} g_k100Portal;

// Detach gives up the temporary's ownership. Without it the string would be freed on return,
// leaving the caller a dangling BSTR.
BSTR K100B(const std::string& cp932) { return _bstr_t(cp932.c_str()).Detach(); }
// The length comes from the BSTR itself, and a null one reads as empty text.
std::string K100Narrow(BSTR s) { return s ? wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))) : ""; }

// Builds a vector of one record with lower bound 0. The two strings are stored as they are, not
// copied, so from here on they belong to the record.
SAFEARRAY* K100OneError(const char* code, const char* message) {
  SAFEARRAY* a = SafeArrayCreateRecordVector(sizeof(PSErrorInfo), 0, 1);
  void* data = nullptr;
  // The data pointer is valid only until the matching SafeArrayUnaccessData, so the record is
  // filled in between.
  SafeArrayAccessData(a, &data);
  static_cast<PSErrorInfo*>(data)[0] = {K100B(code), K100B(message)};
  SafeArrayUnaccessData(a);
  return a;
}

// The IDispatch methods all answer E_NOTIMPL, so the portal can be driven only through the
// interface's own methods. Each of those, except Init, logs its call.
class K100FakePortal final : public wpcom::Object<K100FakePortal, IEAppApi> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT Init(BSTR) override { return S_OK; }
  HRESULT GetProvider(BSTR, BSTR, BSTR, PSAuthProviderInfo*, BSTR*, LONG* ret) override { return Ok("provider", ret); }
  HRESULT GetAuthUser(BSTR, BSTR, BSTR, PSCertAuthUserInfo*, BSTR*, LONG* ret) override { return Ok("cert", ret); }
  HRESULT GetGbizIdAuthUser(PSGbizIdAuthUserInfo*, BSTR*, LONG* ret) override { return Ok("gbiz", ret); }
  HRESULT SubmitApplicationSet(BSTR, BSTR, BSTR archive, BSTR, BSTR, PSSubmitApplicationSetInfo* r, BSTR*,
                               LONG* ret) override {
    return Sent("submit", archive, r, ret);
  }
  HRESULT SubmitPreviousApp(BSTR, BSTR, BSTR, BSTR, BSTR, PSSubmitPreviousAppInfo*, BSTR*, LONG* ret) override {
    return Ok("previous", ret);
  }
  // Takes one scripted answer per inquiry. The HRESULT is S_OK in each case and the outcome lies
  // in ret and the record: 'f' sets ret to 2, while 'e' leaves it 0 and fills in the errors, which
  // is how an inquiry succeeds and still reports a failed application.
  HRESULT GetReferenceNumber(BSTR temp, PSReferenceNumberInfo* r, BSTR*, LONG* ret) override {
    // The provisional number is logged with the call, so a test can see which application was
    // asked about.
    g_k100Portal.calls.push_back("reference " + K100Narrow(temp));
    K100RefAnswer a;
    // An empty script leaves the default 'n', so a test may list fewer answers than there are
    // inquiries.
    if (!g_k100Portal.refs.empty()) a = g_k100Portal.refs.front(), g_k100Portal.refs.pop_front();
    *ret = a.kind == 'f' ? 2 : 0;
    if (a.kind == 'a') r->Accepted = VARIANT_TRUE, r->ReferenceNum = K100B(a.number);
    if (a.kind == 'e') {
      r->Errors = K100OneError("E100", "添付書類が読めません");
      r->ErrorCount = 1;
      SAFEARRAY* f = SafeArrayCreateRecordVector(sizeof(PSFormErrorInfo), 0, 1);
      void* data = nullptr;
      SafeArrayAccessData(f, &data);
      // The first member names the form field, then come the error code and the message. F04 is
      // what the caller must turn into the label shown in brackets after the message.
      static_cast<PSFormErrorInfo*>(data)[0] = {K100B("F04"), K100B("E200"), K100B("媒体通番が違います")};
      SafeArrayUnaccessData(f);
      r->FormErrors = f;
      r->FormErrorCount = 1;
    }
    if (a.kind == 'f') r->Errors = K100OneError("E900", "照会できません"), r->ErrorCount = 1;
    return S_OK;
  }
  HRESULT ListAppSets(BSTR, BSTR, BSTR, BSTR, BSTR, PSListAppSetsInfo*, BSTR*, LONG* ret) override {
    return Ok("list", ret);
  }
  HRESULT ListApp(BSTR, PSListAppInfo*, BSTR*, LONG* ret) override { return Ok("listapp", ret); }
  HRESULT MessageApp(BSTR, PSMessageAppInfo*, BSTR*, LONG* ret) override { return Ok("message", ret); }
  HRESULT DocumentApp(BSTR, PSDocumentAppInfo*, BSTR*, LONG* ret) override { return Ok("document", ret); }
  HRESULT CancelAppSet(BSTR, BSTR, BSTR, BSTR, PSCancelAppSetInfo*, BSTR*, LONG* ret) override {
    return Ok("cancel", ret);
  }
  HRESULT CorrectPreviousAppSet(BSTR, BSTR, BSTR, BSTR, PSCorrectPreviousAppSetInfo*, BSTR*, LONG* ret) override {
    return Ok("correctprevious", ret);
  }
  HRESULT CorrectAppSet(BSTR, BSTR, BSTR archive, BSTR, PSCorrectAppSetInfo* r, BSTR*, LONG* ret) override {
    return Sent("correct", archive, r, ret);
  }

 private:
  // Logs the call and reports success, leaving the caller's result record untouched.
  HRESULT Ok(const char* name, LONG* ret) {
    g_k100Portal.calls.push_back(name);
    *ret = 0;
    return S_OK;
  }
  // A template because the submission and the correction have different result records, which
  // share the members used here: Errors, ErrorCount and TempoReferNum.
  template <class R>
  HRESULT Sent(const char* name, BSTR archive, R* r, LONG* ret) {
    g_k100Portal.calls.push_back(name);
    // The archive has to be read during the call, since the run folder must be gone when the run
    // ends.
    std::ifstream in(wp::ToHostPath(K100Narrow(archive)), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    g_k100Portal.archives.push_back(s.str());
    bool accept = true;
    // Each set sent takes one entry. With none left it is accepted.
    if (!g_k100Portal.submits.empty()) accept = g_k100Portal.submits.front(), g_k100Portal.submits.pop_front();
    if (!accept) {
      r->Errors = K100OneError("E010", "申請データに誤りがあります");
      r->ErrorCount = 1;
      *ret = 2;
      return S_OK;
    }
    char temp[32];
    // The counter moves only for accepted sets. If the second of three is refused, the third gets
    // the number ending in 2. The text is 20 characters long, 3 letters and 17 digits.
    std::snprintf(temp, sizeof temp, "TMP%017d", ++g_k100Portal.temp);
    r->TempoReferNum = K100B(temp);
    *ret = 0;
    return S_OK;
  }
};

// A zip component that cannot write its archive.
class K100BrokenZip final : public wpcom::Object<K100BrokenZip, ITevarinZip> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // The call itself succeeds and only the out flag tells of the failure, so a caller that looked
  // at the HRESULT alone would go on without an archive.
  HRESULT Zip(BSTR, BSTR, VARIANT_BOOL* done) override {
    *done = VARIANT_FALSE;
    return S_OK;
  }
};

// The message box hook is a lambda without captures and gets no context pointer, so the texts are
// gathered in a global.
std::vector<std::string> g_k100Boxes;

class K100Submit : public ::testing::Test {
 protected:
  void SetUp() override {
    company_.Open("wm-k100sub", true);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(proc_.Init(), 0);
    // Leaves a single COMPT row, so the company name read is the test's own whatever the opened
    // company held.
    company_.Srv()->Execute("DELETE FROM COMPT");
    company_.Row("COMPT", {{"CompanyName", "'テスト商事'"}});
    // The value "0" selects gBizID: the calls show "gbiz", and the seventh field of the saved
    // lines is 0.
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(ClK100Proc::kAuth, 1, 0, "0", 1), 0);
    g_k100Portal = K100PortalScript{};
    g_k100Boxes.clear();
    wpcom::RegisterFactory(CLSID_EAppApi, wpcom::Create<K100FakePortal>);
    // Answers each box at once, so no run waits for a user. The low four bits of the type hold the
    // button set: 0x24, Yes/No with a question icon, gives 4, which is MB_YESNO.
    WmSetMessageBoxHook(
        [](HWND, LPCSTR text, LPCSTR, UINT type, void*) {
          g_k100Boxes.push_back(text);
          return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
        },
        nullptr);
    // The portal endpoint answers: a listener on the loopback.
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one. It is read back below for the settings
    // file.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // Nothing accepts the connections. The system completes them into the backlog, which is enough
    // for a check that the endpoint can be reached.
    ASSERT_EQ(::listen(listener_, 64), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    char exe[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetExePath(exe);
    exe_ = exe;
    // Writes the port and the path under the program folder, so it must come after both are known.
    Settings("0");
    for (const char* form : {"UnityInputForm.xml", "UnityAttachmentInputForm.xml"})
      Copy(std::string(WM_TESTDATA) + "/portal/" + form, exe_ + "RTF\\" + form);
    rec_.procedure = 0, rec_.targetKind = 0;
    // The serial to send equals the one already in the CSV, so the file should arrive in the
    // archive with the same bytes.
    std::snprintf(rec_.mediaSerial, sizeof rec_.mediaSerial, "005");
    std::snprintf(rec_.csvMediaSerial, sizeof rec_.csvMediaSerial, "005");
    std::snprintf(rec_.csvCreated, sizeof rec_.csvCreated, "20240401");
    std::snprintf(rec_.postal, sizeof rec_.postal, "123-4567");
    StK100CSVROW row;
    row.code = 17;
    std::snprintf(row.name, sizeof row.name, "山田太郎");
    rows_.push_back(row);
    std::snprintf(job_.dest.name, sizeof job_.dest.name, "千代田年金事務所");
    // The job holds only pointers to the fixture's record and rows, so tests can change those
    // after SetUp and the run sees the change.
    job_.rec = &rec_, job_.rows = &rows_;
    job_.baseFolder = "C:\\Apps\\テスト商事\\取得\\";
    job_.officeText = "東京都、千代田年金事務所";
    job_.csvFolder = "C:\\Apps\\テスト商事\\取得\\out\\NENKIN\\";
    // The first line carries the serial and creation date given in the record above, and the last
    // one the employee code 17, padded to six digits.
    Put(job_.csvFolder + "SHFD0006.csv", "a,b,c,005,20240401\r\nh1\r\nh2\r\n01,ab,1234,56789\r\nh4\r\n000017,x\r\n");
    Put("C:\\Docs\\資格証明.pdf", "%PDF-1.4 attachment");
    StK100TENPUINFO t;
    std::snprintf(t.name, sizeof t.name, "資格証明");
    std::snprintf(t.fileName, sizeof t.fileName, "資格証明.pdf");
    std::snprintf(t.path, sizeof t.path, "C:\\Docs\\資格証明.pdf");
    rec_.attachments.push_back(t);
  }
  void TearDown() override {
    // The listener is still -1 when SetUp stopped early, and TearDown runs even then.
    if (listener_ >= 0) ::close(listener_);
    WmSetMessageBoxHook(nullptr, nullptr);
    // The manager, the factories and the hook belong to the whole process. They are put back here
    // so that a later test does not meet the fakes, even if this one stopped halfway.
    ClMainapotaruMgr::Instance()->Release();
    eappapi::RegisterClasses();
    tzip::RegisterClasses();
  }
  // Without network the address names port 1 on the loopback, where no listener is expected, so
  // the connection is refused at once.
  void Settings(const char* checkZip, bool network = true) {
    Put(exe_ + "DenshiShinseiInfo.ini", std::string("[API]\r\nADDRESS=http://127.0.0.1:") +
                                            std::to_string(network ? port_ : 1) + "/\r\n[LOG]\r\nCHECKZIPFILES=" +
                                            checkZip + "\r\n");
  }
  static void Put(const std::string& win, const std::string& bytes) {
    const fs::path p = wp::ToHostPath(win);
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read straight away.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static void Copy(const std::string& host, const std::string& win) {
    std::ifstream in(host, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    Put(win, s.str());
  }
  // Runs one submission with the waits recorded instead of slept and the method answered as type 0
  // without a corporate number.
  int Run(ClK100Submit& s) {
    s.SetWaiter([this](unsigned ms) { waits_.push_back(ms); });
    const int r = s.OnSubmit(
        job_, [] { return 0L; },
        [](long* type, std::string* corp) {
          *type = 0;
          corp->clear();
          return IDOK;
        });
    // The folder name is empty when the run stopped before making one. Otherwise the folder must
    // be gone, whether the run succeeded or failed.
    if (!s.LastRunFolder().empty()) EXPECT_FALSE(fs::exists(wp::ToHostPath(s.LastRunFolder()))) << "run folder left";
    return r;
  }
  // Each run gets a new ClK100Submit but the same ClK100Proc and database, so the rows of earlier
  // runs remain.
  int Run() {
    ClK100Submit s(nullptr, &proc_);
    return Run(s);
  }
  std::vector<std::string> Lines(long func) {
    std::vector<std::string> v;
    for (const StDLGIINFO& r : wmtest::TableRows<StDLGIINFO>(
             company_.Srv(), "DLGI", " WHERE DLGIT_KinoNo = " + std::to_string(func) + " ORDER BY DLGIT_Eda"))
      v.push_back(r.SaveData);
    return v;
  }
  // The boxes of all runs since the last clear are searched, so a check that a text was not shown
  // covers those runs too.
  bool Shown(const std::string& part) const {
    for (const std::string& b : g_k100Boxes)
      if (b.find(part) != std::string::npos) return true;
    return false;
  }
  // rfind from position 0 matches only at the start, and each match adds 1. The logged entries
  // also hold the provisional number, so comparing the whole text would not do.
  long Inquiries() const {
    long n = 0;
    for (const std::string& c : g_k100Portal.calls) n += c.rfind("reference", 0) == 0;
    return n;
  }
  wmtest::OpenCompany company_;
  ClK100Proc proc_;
  StK100SHINSEIINFO rec_;
  std::vector<StK100CSVROW> rows_;
  StK100SubmitJob job_;
  std::vector<unsigned> waits_;
  std::string exe_;
  int listener_ = -1, port_ = 0;
};

// A new set whose reference number comes at the third inquiry: two waits
// of 5 s, the number shown, the rows promoted, page 2 closed; the archive
// holds the filled forms, the rewritten CSV and the renamed attachment.
// The receiving office in the messages: a pension office carries the
// prefecture chosen with it, a union its name alone.
TEST(K100SubmitOffice, APensionOfficeCarriesItsPrefecture) {
  EXPECT_EQ(ClK100Submit::OfficeText(0, "東京都", "千代田年金事務所"), "東京都、千代田年金事務所");
  EXPECT_EQ(ClK100Submit::OfficeText(1, "東京都", "関東ＩＴソフトウェア健康保険組合"), "関東ＩＴソフトウェア健康保険組合");
  // With no prefecture the separator is left out as well.
  EXPECT_EQ(ClK100Submit::OfficeText(0, "", "千代田年金事務所"), "千代田年金事務所");
}

TEST_F(K100Submit, NewSetAssignedAtTheThirdInquiry) {
  g_k100Portal.refs = {{'n', ""}, {'n', ""}, {'a', "2024000000000123"}};
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(waits_, (std::vector<unsigned>{5000, 5000}));
  // The method is settled before the set is sent, and all three inquiries use the provisional
  // number from the submission.
  EXPECT_EQ(g_k100Portal.calls, (std::vector<std::string>{"provider", "gbiz", "submit",
                                                          "reference TMP00000000000000001",
                                                          "reference TMP00000000000000001",
                                                          "reference TMP00000000000000001"}));
  EXPECT_TRUE(Shown("受付番号：2024000000000123"));
  EXPECT_EQ(Lines(ClK100Proc::kAccepted),
            (std::vector<std::string>{"2024000000000123,17,山田太郎,0,0,千代田年金事務所,0,-1,-1"}));
  EXPECT_TRUE(Lines(ClK100Proc::kProvisional).empty());
  EXPECT_EQ(Lines(6702).size(), 9u) << "the applicant data is kept";

  ASSERT_EQ(g_k100Portal.archives.size(), 1u);
  const auto zip = wmtest::ReadZip(g_k100Portal.archives[0]);
  std::vector<std::string> names;
  // The whole list is compared, so an additional entry in the archive fails the test just as a
  // missing one does.
  for (const auto& [n, e] : zip) names.push_back(n);
  EXPECT_EQ(names, (std::vector<std::string>{"Attachments/SHFD0006.csv", "Attachments/shutoku_attach_001.pdf",
                                             "UnityAttachmentInputForm.xml", "UnityInputForm.xml"}));
  EXPECT_EQ(zip.at("Attachments/shutoku_attach_001.pdf").data, "%PDF-1.4 attachment");
  EXPECT_EQ(zip.at("Attachments/SHFD0006.csv").data,
            "a,b,c,005,20240401\r\nh1\r\nh2\r\n01,ab,1234,56789\r\nh4\r\n000017,x\r\n");
  // The forms are UTF-8, while the expected texts here are CP932, so the form is converted before
  // the search.
  const std::string form = wp::Utf8ToCp932(zip.at("UnityInputForm.xml").data);
  // The postal code 123-4567 goes into the form without its hyphen.
  EXPECT_NE(form.find("<Value><![CDATA[1234567]]></Value>"), std::string::npos) << form;
  EXPECT_NE(form.find("<Value><![CDATA[千代田年金事務所]]></Value>"), std::string::npos);
  const std::string att = wp::Utf8ToCp932(zip.at("UnityAttachmentInputForm.xml").data);
  EXPECT_NE(att.find("<FileName>shutoku_attach_001.pdf</FileName>"), std::string::npos) << att;
  EXPECT_NE(att.find("<FileName>SHFD0006.csv</FileName>"), std::string::npos);
}

TEST_F(K100Submit, CorrectionSendsTheCorrectionCall) {
  rec_.mode = 1;
  // Must be set before the run, which puts it into the forms. The new number 2024000000000124 must
  // not replace it afterwards.
  proc_.SetReferenceNumber("2024000000000111");  // from the status detail
  g_k100Portal.refs = {{'a', "2024000000000124"}};
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(std::count(g_k100Portal.calls.begin(), g_k100Portal.calls.end(), "correct"), 1);
  EXPECT_EQ(std::count(g_k100Portal.calls.begin(), g_k100Portal.calls.end(), "submit"), 0);
  EXPECT_EQ(proc_.GetReferenceNumber(), "2024000000000111") << "the receipt number of the application corrected";
  // Every form of the package sent names it.
  ASSERT_EQ(g_k100Portal.archives.size(), 1u);
  const auto zip = wmtest::ReadZip(g_k100Portal.archives[0]);
  for (const char* form : {"UnityInputForm.xml", "UnityAttachmentInputForm.xml"})
    EXPECT_NE(zip.at(form).data.find("<AppNum>2024000000000111</AppNum>"), std::string::npos) << form;
}

// No number after 8 inquiries and 7 waits, or an inquiry that fails: sent
// all the same, so the provisional rows stay for the refresh and page 2
// stays open.
TEST_F(K100Submit, NoNumberKeepsTheProvisionalRows) {
  // The second pass starts from empty logs but not from an empty database, so its rows add to
  // those of the first.
  for (char kind : {'n', 'f'}) {
    SCOPED_TRACE(kind);
    g_k100Portal.calls.clear();
    g_k100Boxes.clear();
    waits_.clear();
    // One entry is enough for both kinds: after the first 'n' the fake goes on answering "not
    // yet", and 'f' ends the inquiries at once.
    g_k100Portal.refs = {{kind, ""}};
    EXPECT_EQ(Run(), ClK100Submit::kStay);
    EXPECT_EQ(Inquiries(), kind == 'n' ? 8 : 1);
    // Waits fall only between inquiries, so 8 inquiries make 7 waits and a single one makes none.
    EXPECT_EQ(waits_.size(), kind == 'n' ? 7u : 0u);
    EXPECT_TRUE(Shown("電子申請を行いました。"));
    EXPECT_FALSE(Shown("受付番号："));
  }
  // Two runs with one employee each. The rows in the accepted function are there as well, still
  // without a number.
  EXPECT_EQ(Lines(ClK100Proc::kProvisional).size(), 2u);
  EXPECT_EQ(Lines(ClK100Proc::kAccepted).size(), 2u);
}

// Errors from an inquiry that succeeded: the rows go, the errors are
// shown by section with the form's label, page 2 stays open.
TEST_F(K100Submit, ReportedErrorsAbandonTheRows) {
  g_k100Portal.refs = {{'e', ""}};
  EXPECT_EQ(Run(), ClK100Submit::kStay);
  EXPECT_TRUE(Lines(ClK100Proc::kProvisional).empty());
  EXPECT_TRUE(Lines(ClK100Proc::kAccepted).empty());
  EXPECT_TRUE(Shown("申請の受付に失敗しました。"));
  EXPECT_TRUE(Shown("■一般エラー\r\n　E100：添付書類が読めません \r\n"));
  // The label in brackets belongs to F04, the field the fake named in its form error.
  EXPECT_TRUE(Shown("■統一入力フォームエラー\r\n　E200：媒体通番が違います(事業所情報-媒体通番) \r\n"));
}

TEST_F(K100Submit, RefusedSetNoNetworkAndZipFailureLeaveNothing) {
  g_k100Portal.submits = {false};
  EXPECT_EQ(Run(), ClK100Submit::kStay);
  EXPECT_TRUE(Shown("　E010：申請データに誤りがあります \r\n"));
  EXPECT_TRUE(Lines(ClK100Proc::kAccepted).empty());

  // The refused set of the first run was logged as a submission and would spoil the count below.
  g_k100Portal.calls.clear();
  wpcom::RegisterFactory(CLSID_TevarinZip, wpcom::Create<K100BrokenZip>);
  EXPECT_EQ(Run(), ClK100Submit::kStay);
  EXPECT_TRUE(Shown("application_zip.zipファイル作成に失敗しました。"));
  EXPECT_EQ(std::count(g_k100Portal.calls.begin(), g_k100Portal.calls.end(), "submit"), 0);
  // The working zip component is put back so that the next run can fail only for want of a
  // network.
  tzip::RegisterClasses();

  Settings("0", false);
  g_k100Portal.calls.clear();
  EXPECT_EQ(Run(), ClK100Submit::kStay);
  EXPECT_TRUE(Shown("本機能はインターネットへの接続が必要です。"));
  // Not even the provider is asked, so the connection is checked before the first portal call.
  EXPECT_TRUE(g_k100Portal.calls.empty());
}

TEST_F(K100Submit, CheckZipFilesKeepsAnOwnerOnlyCopy) {
  const fs::path logs = wp::ToHostPath("C:\\Apps\\テスト商事\\Logs");
  g_k100Portal.refs = {{'a', "1"}};
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_FALSE(fs::exists(logs));
  Settings("1");
  g_k100Portal.refs = {{'a', "2"}};
  EXPECT_EQ(Run(), IDCANCEL);
  std::vector<fs::path> copies;
  // The copy lies in subfolders of Logs, so the search is recursive, and directories are left out
  // of the count.
  for (const auto& e : fs::recursive_directory_iterator(logs))
    if (e.is_regular_file()) copies.push_back(e.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].filename(), "application_zip.zip");
  EXPECT_EQ(copies[0].parent_path().filename(), "SHFD0006");
  // Owner read and write only. The mask drops the special mode bits, so just the nine permission
  // bits are compared.
  EXPECT_EQ(fs::status(copies[0]).permissions() & fs::perms::all, fs::perms(0600));
}

// The method chosen in dialog 9441 by keys: gBizID, kept in 6701.
TEST_F(K100Submit, TheClerkChoosesTheMethodInTheDialog) {
  // MFC expects one application object per process, so it is created once and kept.
  static CWinApp* app = new CWinApp("K100Submit");
  (void)app;
  ::GetDesktopWindow();
  WmTestDriver drv;
  // The answers are used in order: Yes to the question before sending, then OK to the box with the
  // number.
  drv.AnswerMessageBox(IDYES);
  drv.AnswerMessageBox(IDOK);
  // Runs once the dialog waits for input. F12 accepts the method as the dialog offers it.
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    EXPECT_EQ(WmTestDriver::Text(w), "認証方法選択");
    drv.Key(VK_F12);
  });
  g_k100Portal.refs = {{'a', "2024000000000777"}};
  ClK100Submit s(nullptr, &proc_);
  s.SetWaiter([](unsigned) {});
  EXPECT_EQ(s.OnSubmit(job_, [] { return 0L; }, ClK100Submit::AuthDialog(nullptr)), IDCANCEL);
  // No step left over means that the dialog did open and took the key.
  EXPECT_EQ(drv.PendingSteps(), 0u);
  ASSERT_EQ(drv.MessageBoxes().size(), 2u);
  EXPECT_NE(drv.MessageBoxes()[1].text.find("受付番号：2024000000000777"), std::string::npos);
  StDLGIINFO d{};
  long n = 0;
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(ClK100Proc::kAuth, 1, &d, &n), 0);
  EXPECT_STREQ(d.SaveData, "0");
}

// A dependant change to a union goes file by file.
class K100SubmitEach : public K100Submit {
 protected:
  void SetUp() override {
    K100Submit::SetUp();
    // The base SetUp returns early on a skip or failure, and that does not stop this one.
    if (IsSkipped() || HasFatalFailure()) return;
    rec_.procedure = 5, rec_.targetKind = 1;
    // Starting at 998 makes three files pass the end of the range. The CSV files below carry 997,
    // so each must be rewritten before it is sent.
    std::snprintf(rec_.mediaSerial, sizeof rec_.mediaSerial, "998");
    std::snprintf(rec_.csvMediaSerial, sizeof rec_.csvMediaSerial, "997");
    job_.csvFolder = "C:\\Apps\\テスト商事\\異動\\out\\KENPO\\";
    std::snprintf(job_.dest.name, sizeof job_.dest.name, "中央健保");
    rows_.clear();
    for (int i = 1; i <= 3; ++i) {
      StK100CSVROW row;
      row.code = i;
      std::snprintf(row.name, sizeof row.name, "社員%d", i);
      // The dependant's record stays without a name. The names 家族1 to 家族3 exist only in the files,
      // so the saved lines must take them from there.
      row.dependants.resize(1);
      rows_.push_back(row);
      std::vector<std::string> f(120);
      // Index 9 holds the employee's name and index 72 the dependant's. The other 118 fields stay
      // empty.
      f[9] = row.name, f[72] = "家族" + std::to_string(i);
      std::string line;
      for (size_t k = 0; k < f.size(); ++k) line += (k ? "," : "") + f[k];
      char name[64];
      // The name carries the employee code in six digits, for example KPFD0006_000001_001.csv,
      // which ties a file to its row.
      std::snprintf(name, sizeof name, "KPFD0006_%06d_001.csv", i);
      Put(job_.csvFolder + name, "12,997,20240401\r\nh\r\nh\r\nh\r\nh\r\n" + line + "\r\n");
    }
  }
};

TEST_F(K100SubmitEach, AllThreeAssigned) {
  g_k100Portal.refs = {{'a', "R1"}, {'a', "R2"}, {'a', "R3"}};
  // A run file by file ends with IDOK, where a single set that got its number ends with IDCANCEL.
  EXPECT_EQ(Run(), IDOK);
  EXPECT_TRUE(Shown("ファイルが複数存在するため、複数の申請が行われます。"));
  EXPECT_TRUE(Shown("被扶養者（異動）届\r\n\r\n受付番号は以下の通りです。\r\nR1\r\nR2\r\nR3\r\n\r\n"));
  EXPECT_FALSE(Shown("電子申請に失敗した申請があります。"));
  EXPECT_EQ(Lines(ClK100Proc::kAccepted),
            (std::vector<std::string>{"R1,1,社員1,1,5,中央健保,0,-1,-1,家族1", "R2,2,社員2,1,5,中央健保,0,-1,-1,家族2",
                                      "R3,3,社員3,1,5,中央健保,0,-1,-1,家族3"}));
  // Each file's serial: 998, 999, then 1.
  ASSERT_EQ(g_k100Portal.archives.size(), 3u);
  // The serial has three digits, so after 999 it starts again at 001 and not at 000. The six
  // characters compared are "12," and the serial.
  const char* serials[] = {"998", "999", "001"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(wmtest::ReadZip(g_k100Portal.archives[i]).at("Attachments/KPFD0006.csv").data.substr(0, 6),
              std::string("12,") + serials[i]);
  // The serial the last file used is kept.
  EXPECT_STREQ(rec_.mediaSerial, "001");
  StDLGIINFO d{};
  long n = 0;
  // The last serial is also stored in the database, in row 6 of function 6099, besides the record
  // in memory.
  ASSERT_EQ(ClGyomuMgr::Instance()->GetDlgitInfo(6099, 6, &d, &n), 0);
  EXPECT_STREQ(d.SaveData, "001");
}

TEST_F(K100SubmitEach, SecondRefusedIsListed) {
  g_k100Portal.submits = {true, false, true};
  // A refused set has no provisional number to ask about, so two answers serve three files and R3
  // goes to the third.
  g_k100Portal.refs = {{'a', "R1"}, {'a', "R3"}};
  EXPECT_EQ(Run(), IDOK);
  EXPECT_TRUE(Shown("受付番号は以下の通りです。\r\nR1\r\nR3\r\n\r\n"));
  EXPECT_TRUE(Shown("電子申請に失敗した申請があります。"));
  EXPECT_TRUE(Shown("社員名 : 社員2、被扶養者 : 家族2\r\n"));
  EXPECT_FALSE(Shown("社員名 : 社員3"));
}

TEST_F(K100SubmitEach, SecondPendingIsSentNotFailed) {
  // One answer for the first file, eight "not yet" for the second, which uses up its inquiries,
  // and one for the third.
  g_k100Portal.refs = {{'a', "R1"}, {'n', ""}, {'n', ""}, {'n', ""}, {'n', ""},
                       {'n', ""},   {'n', ""}, {'n', ""}, {'n', ""}, {'a', "R3"}};
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(waits_.size(), 7u);
  EXPECT_TRUE(Shown("受付番号は以下の通りです。\r\nR1\r\nR3\r\n\r\n"));
  EXPECT_FALSE(Shown("電子申請に失敗した申請があります。"));
  // Only the second file's provisional row is left, and the application counts as sent, so it is
  // not listed as failed.
  EXPECT_EQ(Lines(ClK100Proc::kProvisional), (std::vector<std::string>{"TMP00000000000000002,2,社員2,1,5,中央健保,0,-1,-1,家族2"}));
}

// Errors for the second file: its rows go, the errors are shown, and the
// run still reports what was received and lists the second and third.
TEST_F(K100SubmitEach, SecondWithErrorsStillReports) {
  g_k100Portal.refs = {{'a', "R1"}, {'e', ""}};
  EXPECT_EQ(Run(), IDOK);
  EXPECT_TRUE(Shown("申請の受付に失敗しました。"));
  EXPECT_TRUE(Shown("受付番号は以下の通りです。\r\nR1\r\n\r\n"));
  EXPECT_TRUE(Shown("社員名 : 社員2、被扶養者 : 家族2\r\n社員名 : 社員3、被扶養者 : 家族3\r\n"));
  // The run stops after the second file's errors. The third is not sent, yet it is listed as
  // failed, so the clerk sees that it is still to be done.
  EXPECT_EQ(std::count(g_k100Portal.calls.begin(), g_k100Portal.calls.end(), "submit"), 2);
  EXPECT_EQ(Lines(ClK100Proc::kAccepted), (std::vector<std::string>{"R1,1,社員1,1,5,中央健保,0,-1,-1,家族1"}));
  EXPECT_TRUE(Lines(ClK100Proc::kProvisional).empty());
}

}  // namespace
