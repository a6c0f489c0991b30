// The main dialog's list of sent applications: the refresh against a
// scripted fake of the portal component (registered in place of the
// stand-in for these tests only), the saved applications on the engine of
// the test run, the rows, their order, the completed toggle and the
// messages where the refresh stops; the dialog itself by keys against its
// reviewed picture.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClGyomuMgr.h"
#include "ClK100MainDlg.h"
#include "ClK100Proc.h"
#include "ClMainapotaruMgr.h"
#include "TblRecords.h"
#include "wlib/convymd.h"
#include "win/commctrl.h"
#include "win/oledate.h"
#include "EAppApi.h"
#include "k100/ClK100AppList.h"
#include "k100/ClK100CnclAppD.h"
#include "k100/ClK100LstAppD.h"
#include "k100/ClK100DocSave.h"
#include "k100/ClK100MsgAppD.h"
#include "ClSaveMgr.h"
#include "ClLogMgr.h"
#include "win/commdlg.h"
#include "k100/res/K100_res.h"
#include "com/comdef.h"
#include "com/object.h"
#include "win/afxwnd.h"
#include "win/codepage.h"
#include "win/commctrl.h"
#include "win/paths.h"
#include "win/wndtest.h"
#include "wm_testopencompany.h"
#include "wm_testwnd.h"

namespace {

namespace fs = std::filesystem;

// One application set as the portal lists it. The texts are CP932 and become BSTRs only when an
// answer is built; the code is the three-digit status, the name its wording.
struct K100MSet {
  std::string number, date, code, name, document;  // document: a notice's text; "-" no notice
};

// What the fake portal answers, and in calls what it was asked, in order. It is global because the
// factory creates the portal object, so a test has no instance to set up; SetUp puts a fresh
// script in for each test.
struct K100MScript {
  std::vector<std::string> calls;
  std::vector<K100MSet> sets;
  std::map<std::string, std::string> refs;  // temp -> arrival ("" not yet, "!" errors)
  bool listErrors = false, appFails = false;
  // The notice's content and its documents: name and Base64 text.
  std::string content;
  // The Base64 text is handed on unchecked, so a test can script a document that does not decode.
  std::vector<std::pair<std::string, std::string>> docs;
} g_k100m;

// Detach gives the string to the caller; without it the temporary would free the BSTR at the end
// of the statement.
BSTR K100MB(const std::string& cp932) { return _bstr_t(cp932.c_str()).Detach(); }
// Takes the length from the BSTR itself and turns a null BSTR, which stands for an empty string,
// into "".
std::string K100MNarrow(BSTR s) { return s ? wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))) : ""; }

// Builds the record array an answer carries. The elements are assigned as they are, so their BSTRs
// and inner arrays are not duplicated: the array takes them over and the source must not free or
// reuse them. That is why each answer makes its strings anew.
template <class T>
SAFEARRAY* K100MArray(const std::vector<T>& v) {
  SAFEARRAY* a = SafeArrayCreateRecordVector(sizeof(T), 0, static_cast<ULONG>(v.size()));
  void* data = nullptr;
  SafeArrayAccessData(a, &data);
  for (size_t i = 0; i < v.size(); ++i) static_cast<T*>(data)[i] = v[i];
  SafeArrayUnaccessData(a);
  return a;
}

// One error of code and text. The tests expect the two joined on one line after a refresh and on
// separate lines after a withdrawal.
SAFEARRAY* K100MError() { return K100MArray(std::vector<PSErrorInfo>{{K100MB("E300"), K100MB("一覧を取得できません")}}); }

// The scripted portal. Its portal methods return S_OK even when they report trouble, which goes
// through Errors, ErrorCount and ret, so the callers are tested on those fields and not on the
// HRESULT. The four IDispatch methods are not implemented, so the object answers only calls
// through the interface itself.
class K100MPortal final : public wpcom::Object<K100MPortal, IEAppApi> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT Init(BSTR) override { return S_OK; }
  HRESULT GetProvider(BSTR, BSTR, BSTR, PSAuthProviderInfo*, BSTR*, LONG* ret) override { return Ok("provider", ret); }
  HRESULT GetAuthUser(BSTR, BSTR, BSTR, PSCertAuthUserInfo*, BSTR*, LONG* ret) override { return Ok("cert", ret); }
  HRESULT GetGbizIdAuthUser(PSGbizIdAuthUserInfo*, BSTR*, LONG* ret) override { return Ok("gbiz", ret); }
  HRESULT SubmitApplicationSet(BSTR, BSTR, BSTR, BSTR, BSTR, PSSubmitApplicationSetInfo*, BSTR*, LONG* ret) override {
    return Ok("submit", ret);
  }
  HRESULT SubmitPreviousApp(BSTR, BSTR, BSTR, BSTR, BSTR, PSSubmitPreviousAppInfo*, BSTR*, LONG* ret) override {
    return Ok("previous", ret);
  }
  HRESULT GetReferenceNumber(BSTR temp, PSReferenceNumberInfo* r, BSTR*, LONG* ret) override {
    const std::string t = K100MNarrow(temp);
    g_k100m.calls.push_back("reference " + t);
    *ret = 0;
    // Looks before indexing, as operator[] would add an empty entry to the script. An unknown
    // number is thus the same as one scripted "": not accepted, no errors, still waiting.
    const std::string a = g_k100m.refs.count(t) ? g_k100m.refs[t] : "";
    // The inquiry for this one number reports errors while ret stays 0.
    if (a == "!") r->Errors = K100MError(), r->ErrorCount = 1;
    else if (!a.empty()) r->Accepted = VARIANT_TRUE, r->ReferenceNum = K100MB(a);
    return S_OK;
  }
  HRESULT ListAppSets(BSTR, BSTR, BSTR, BSTR, BSTR, PSListAppSetsInfo* r, BSTR*, LONG* ret) override {
    g_k100m.calls.push_back("list");
    *ret = 0;
    // ret stays 0 and the scripted sets are still sent along, so the errors alone must stop the
    // refresh.
    if (g_k100m.listErrors) r->Errors = K100MError(), r->ErrorCount = 1;
    std::vector<PSAppSetInfo> sets;
    for (const K100MSet& s : g_k100m.sets) {
      PSAppSetInfo p{};
      p.SetDateTime = K100MB(s.date);
      p.ReferenceNum = K100MB(s.number);
      p.Statuses = K100MArray(std::vector<PSStatusInfo>{{K100MB(s.code), K100MB(s.name)}});
      p.StatusCount = 1;
      sets.push_back(p);
    }
    // With no sets the array pointer is left as the caller passed it and only the count says 0.
    if (!sets.empty()) r->AppSets = K100MArray(sets);
    r->AppSetCount = static_cast<LONG>(sets.size());
    return S_OK;
  }
  HRESULT ListApp(BSTR number, PSListAppInfo* r, BSTR*, LONG* ret) override {
    const std::string n = K100MNarrow(number);
    g_k100m.calls.push_back("listapp " + n);
    // Unlike the list, a failing application read also sets ret, to 2.
    if (g_k100m.appFails) {
      r->Errors = K100MError(), r->ErrorCount = 1;
      *ret = 2;
      return S_OK;
    }
    *ret = 0;
    PSAppInfo a{};
    // A number that is not scripted, or one whose document is "-", still gets one application, but
    // with no notices.
    for (const K100MSet& s : g_k100m.sets)
      if (s.number == n && s.document != "-") {
        // The first notice names no document and the second one does, so a reader that looked only
        // at the first would find nothing.
        a.Notices = K100MArray(std::vector<PSNoticeInfo>{{K100MB("M1"), K100MB("1"), VARIANT_FALSE, K100MB(""),
                                                          K100MB(""), K100MB(""), K100MB(""), K100MB("")},
                                                         {K100MB("M2"), K100MB("1"), VARIANT_FALSE, K100MB(""),
                                                          K100MB(""), K100MB(s.document), K100MB(""), K100MB("")}});
        a.NoticeCount = 2;
      }
    r->Apps = K100MArray(std::vector<PSAppInfo>{a});
    r->AppCount = 1;
    return S_OK;
  }
  // The answer is the same whatever id is asked for; only the content and the document names come
  // from the script.
  HRESULT MessageApp(BSTR id, PSMessageAppInfo* r, BSTR*, LONG* ret) override {
    g_k100m.calls.push_back("message " + K100MNarrow(id));
    *ret = 0;
    r->Subject = K100MB("決定通知書の送付について");
    r->Content = K100MB(g_k100m.content);
    r->ReferenceNum = K100MB("2024000000000009");
    r->ArrivalNum = K100MB("A2024000000000009");
    r->UpdatedAt = K100MB("2024-05-02T09:30:00");
    r->DocId = K100MB("DOC1");
    std::vector<BSTR> names;
    for (const auto& d : g_k100m.docs) names.push_back(K100MB(d.first));
    if (!names.empty()) r->DocNames = K100MArray(names);
    r->DocNameCount = static_cast<LONG>(names.size());
    return S_OK;
  }
  HRESULT DocumentApp(BSTR id, PSDocumentAppInfo* r, BSTR*, LONG* ret) override {
    g_k100m.calls.push_back("document " + K100MNarrow(id));
    *ret = 0;
    std::vector<PSDocumentInfo> docs;
    // All scripted documents come in one answer, in script order; the saving test relies on it
    // when the second of three is bad.
    for (const auto& d : g_k100m.docs) {
      PSDocumentInfo p{};
      p.FileName = K100MB(d.first);
      p.FileData = K100MB(d.second);
      docs.push_back(p);
    }
    if (!docs.empty()) r->Docs = K100MArray(docs);
    r->DocCount = static_cast<LONG>(docs.size());
    return S_OK;
  }
  HRESULT CancelAppSet(BSTR, BSTR number, BSTR procedure, BSTR reason, PSCancelAppSetInfo* r, BSTR*,
                       LONG* ret) override {
    // The parts are joined by single spaces, so an empty reason leaves a space at the end of the
    // entry.
    g_k100m.calls.push_back("cancel " + K100MNarrow(number) + " " + K100MNarrow(procedure) + " " + K100MNarrow(reason));
    *ret = 0;
    // The commas make one statement of the three assignments, so all of them hang on the
    // condition.
    if (g_k100m.appFails) r->Errors = K100MError(), r->ErrorCount = 1, *ret = 2;
    return S_OK;
  }
  HRESULT CorrectPreviousAppSet(BSTR, BSTR, BSTR, BSTR, PSCorrectPreviousAppSetInfo*, BSTR*, LONG* ret) override {
    return Ok("correctprevious", ret);
  }
  HRESULT CorrectAppSet(BSTR, BSTR, BSTR, BSTR, PSCorrectAppSetInfo*, BSTR*, LONG* ret) override {
    return Ok("correct", ret);
  }

 private:
  // For the calls without a scripted answer: notes the name and reports success, leaving the
  // result structure untouched.
  HRESULT Ok(const char* name, LONG* ret) {
    g_k100m.calls.push_back(name);
    *ret = 0;
    return S_OK;
  }
};

// Filled by the message box hook in SetUp, a lambda that captures nothing and so cannot reach the
// fixture. Tests that read the boxes of a WmTestDriver do not use this list.
std::vector<std::string> g_k100mBoxes;

// Fixture for the list and its dialogs: a test company, the fake portal, one known era, automatic
// answers to message boxes and a local address for the portal. Most of this is set for the whole
// process, so what SetUp installs TearDown has to take back.
class K100MainList : public ::testing::Test {
 protected:
  void SetUp() override {
    static CWinApp* app = new CWinApp("K100MainList");
    (void)app;
    company_.Open("wm-k100main", true);
    if (IsSkipped() || HasFatalFailure()) return;
    ::GetDesktopWindow();
    ASSERT_EQ(proc_.Init(), 0);
    // Saves authentication method 0. Without this row the status detail refuses to open, as the
    // test on usable methods shows.
    ASSERT_EQ(ClGyomuMgr::Instance()->UpdateDlgit(ClK100Proc::kAuth, 1, 0, "0", 1), 0);
    g_k100m = K100MScript{};
    g_k100mBoxes.clear();
    // From here on, creating the portal component gives the fake. This must come before a test
    // makes the first portal call.
    wpcom::RegisterFactory(CLSID_EAppApi, wpcom::Create<K100MPortal>);
    // The only era known to the tests starts on 2019-05-01, so the portal's dates in 2024 fall in
    // its year 6.
    StKGENINFO reiwa{};
    reiwa.GengoNo = 5;
    DATE start = 0;
    wp::PartsToDate(2019, 5, 1, 0, 0, 0, &start);
    reiwa.KaishiDate = start;
    std::strcpy(reiwa.GengoName, "令和");
    std::strcpy(reiwa.Ryakugo, "R");
    CConvYmd::InstallGengoList(&reiwa, 1);
    WmSetMessageBoxHook(
        [](HWND, LPCSTR text, LPCSTR, UINT type, void*) {
          g_k100mBoxes.push_back(text);
          // The low four bits of the type hold the set of buttons; the mask removes icon and
          // default button flags that would spoil the comparison. Questions get Yes, all other
          // boxes OK.
          return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
        },
        nullptr);
    // Something has to listen at the configured address. No connection is ever accepted here: the
    // system completes the handshake from the backlog, so connecting succeeds, but a request sent
    // there would get no reply.
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0, so the system picks a free one and parallel runs do not collide;
    // getsockname below reads back which it was.
    ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener_, 64), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    char exe[MAX_PATH] = {};
    ClEnvMgr::Instance()->GetExePath(exe);
    const fs::path ini = wp::ToHostPath(std::string(exe) + "DenshiShinseiInfo.ini");
    fs::create_directories(ini.parent_path());
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before a test can read it. ntohs is needed because the port is kept in network byte order.
    std::ofstream(ini, std::ios::binary) << "[API]\r\nADDRESS=http://127.0.0.1:" << ntohs(a.sin_port) << "/\r\n";
  }
  void TearDown() override {
    // TearDown runs even when SetUp was skipped or failed early; the socket may then never have
    // been opened.
    if (listener_ >= 0) ::close(listener_);
    WmSetMessageBoxHook(nullptr, nullptr);
    // Some tests initialise this manager and some do not; releasing it here lets the next test
    // start without it.
    ClMainapotaruMgr::Instance()->Release();
    // Registers the usual classes again, which takes the fake out of use for the tests that
    // follow.
    eappapi::RegisterClasses();
    CConvYmd::InstallGengoList(nullptr, 0);
  }
  // One application: its employees' rows, accepted under `arrival` (empty:
  // left provisional under `temp`).
  void Sent(const char* temp, const char* arrival, long target, long procedure, std::vector<StK100SaveEmp> emps,
            std::vector<std::string> dependants = {}) {
    StK100SaveApp app;
    app.targetKind = target, app.procedure = procedure, app.destination = "千代田年金事務所";
    // Follows the way of a real application: saved under its provisional number first, then
    // settled to the arrival number if there is one. A failing ASSERT ends only this helper and
    // the test goes on.
    ASSERT_EQ(proc_.SaveSubmittedApps(app, emps, temp, dependants), 0);
    if (*arrival) ASSERT_EQ(proc_.SettleProvisionalApps(temp, 1, arrival), 0);
  }
  long Refresh(bool ok = true) {
    // The callback replaces the choice of an authentication method: it counts how often it is
    // asked and answers method 0 without a corporate number. With ok false it acts as if the user
    // had cancelled.
    return list_.Refresh(nullptr, &proc_, [&, ok](long* type, std::string* corp) {
      ++auths_;
      *type = 0;
      corp->clear();
      return ok ? IDOK : IDCANCEL;
    });
  }
  // Each row as "line 1 | line 2", columns joined by tabs.
  std::vector<std::string> Rows() const {
    std::vector<std::string> v;
    for (long r = 0; r < list_.Count(); ++r) {
      std::string s;
      for (int l = 0; l < 2; ++l) {
        const auto t = list_.LineTexts(r, l);
        for (size_t i = 0; i < t.size(); ++i) s += (i ? "\t" : (l ? " | " : "")) + t[i];
      }
      v.push_back(s);
    }
    return v;
  }
  std::string LastBox() const { return g_k100mBoxes.empty() ? "" : g_k100mBoxes.back(); }
  wmtest::OpenCompany company_;
  ClK100Proc proc_;
  ClK100AppList list_;
  int listener_ = -1, auths_ = 0;
};

// Accepted sets with and without notices, a completed one, a union's
// dependant change, a set of another program (no saved rows), one
// provisional application promoted by the refresh, one still waiting and
// one whose inquiry reports errors.
TEST_F(K100MainList, RefreshJoinsThePortalsSetsWithTheSavedApplications) {
  Sent("TMP00000000000000001", "2024000000000001", 0, 0, {{17, "山田太郎"}, {18, "鈴木一郎"}});
  Sent("TMP00000000000000002", "2024000000000002", 0, 1, {{19, "佐藤花子"}});
  Sent("TMP00000000000000003", "2024000000000003", 1, 5, {{20, "田中実"}}, {"田中和子、田中健"});
  Sent("TMP00000000000000004", "", 0, 2, {{21, "高橋修"}});
  Sent("TMP00000000000000005", "", 0, 3, {{22, "伊藤誠"}});
  Sent("TMP00000000000000006", "", 0, 4, {{23, "渡辺茂"}});
  // Number 4 has arrived and number 6 reports errors. Number 5 is not mentioned, so the fake
  // leaves it waiting.
  g_k100m.refs = {{"TMP00000000000000004", "2024000000000004"}, {"TMP00000000000000006", "!"}};
  // The dates are deliberately out of order, so the sorted rows cannot come from the portal's
  // sequence. The set of 2099 has no saved rows and must appear neither in the list nor in the
  // counts.
  g_k100m.sets = {{"2024000000000001", "2024-05-01T10:15:00", "004", "審査中", "通知書"},
                  {"2024000000000002", "2024-04-01T09:00:00", "003", "手続完了", "-"},
                  {"2024000000000003", "2024-05-02T08:30:00", "002", "審査中", "-"},
                  {"2099000000000009", "2024-05-03T08:30:00", "002", "審査中", "-"},
                  {"2024000000000004", "2024-03-01T12:00:00", "001", "到達", "-"}};
  ASSERT_EQ(Refresh(), 0) << LastBox();
  EXPECT_EQ(auths_, 1);
  // Promoted: the accepted rows carry the arrival number, the provisional row went.
  EXPECT_EQ(proc_.CountSavedApps("2024000000000004"), 1);
  EXPECT_EQ(proc_.CountSavedApps("TMP00000000000000004"), 0);
  // Open are the accepted 1 and 3, the promoted 4 and the provisional 5 and 6; number 2 is the
  // completed one.
  EXPECT_EQ(list_.OpenCount(), 5);
  EXPECT_EQ(list_.CompletedCount(), 1);
  ASSERT_EQ(list_.Count(), 5) << "the completed application waits for the toggle";
  // Newest first: the two provisional applications were saved today.
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  auto names = [&] {
    std::vector<std::string> v;
    for (long r = 0; r < list_.Count(); ++r) v.push_back(list_.Row(r)->employeeName);
    return v;
  };
  // Newest first: the provisional two (saved today, in either order), then by the portal's dates.
  std::vector<std::string> order = names();
  ASSERT_EQ(order.size(), 5u);
  // The two provisional rows have no fixed order between them, so they are put into one order
  // before comparing. The rows from index 2 on are not affected.
  if (order[0] == "渡辺茂") std::swap(order[0], order[1]);
  EXPECT_EQ(order, (std::vector<std::string>{"伊藤誠", "渡辺茂", "田中実", "山田太郎", "高橋修"}));
  // Compares only the last six characters: the time of "2024-05-02T08:30:00" with its seconds
  // dropped.
  EXPECT_EQ(std::string(list_.Row(2)->sendDate).substr(std::strlen(list_.Row(2)->sendDate) - 6), " 08:30");
  // Finds a row by part of its text and returns it without the date, because the provisional rows
  // carry today's date and would differ from day to day. Tabs become slashes to keep the expected
  // texts readable. A row that is not there gives a marker and not an empty string.
  auto find = [&](const std::string& part) {
    for (const std::string& s : Rows())
      if (s.find(part) != std::string::npos) {
        std::string t = s.substr(s.find('\t') + 1);  // less the date
        std::replace(t.begin(), t.end(), '\t', '/');
        return t;
      }
    return std::string("<missing " + part + ">");
  };
  // Status 4 shows its own text; the provisional ones have no number, the
  // one with errors shows a notice; a union's dependant change names them.
  EXPECT_EQ(find("伊藤誠"), "被保険者報酬月額変更届／７０歳以上被用者月額変更届/送信待ち/ | /000022/伊藤誠（他0名）//");
  EXPECT_EQ(find("渡辺茂"), "被保険者賞与支払届／７０歳以上被用者賞与支払届/要再申請/あり | /000023/渡辺茂（他0名）//");
  // Two employees were saved for this one, hence one other. The last column says that a document
  // was named in a notice.
  EXPECT_EQ(find("山田太郎"), "被保険者資格取得届／７０歳以上被用者該当届/要再申請/あり | "
                              "2024000000000001/000017/山田太郎（他1名）//あり");
  EXPECT_EQ(find("田中実"), "被扶養者（異動）届/審査中/ | 2024000000000003/000020/田中実（田中和子、田中健）//");
  EXPECT_EQ(find("高橋修"),
            "被保険者報酬月額算定基礎届／７０歳以上被用者算定基礎届/到達/ | 2024000000000004/000021/高橋修（他0名）//");
  EXPECT_STREQ(list_.Row(3)->document, "通知書") << "the first notice that names a document";
  // rfind from position 0 asks whether the text starts with the marker, that is, whether the
  // completed row is hidden.
  EXPECT_EQ(find("佐藤花子").rfind("<missing", 0), 0u);

  list_.ShowCompleted(true, &proc_);
  ASSERT_EQ(list_.Count(), 6);
  // Its date, 2024-04-01, lies between 2024-05-01 at index 3 and 2024-03-01 at index 5.
  EXPECT_EQ(names()[4], "佐藤花子") << "between the two by its date";
  EXPECT_EQ(find("佐藤花子"),
            "被保険者資格喪失届／７０歳以上被用者不該当届/手続完了/ | 2024000000000002/000019/佐藤花子（他0名）//");
  list_.ShowCompleted(false, &proc_);
  EXPECT_EQ(list_.Count(), 5);
  // Switching back gives the very same rows, the two provisional ones in the same order as before
  // too.
  EXPECT_EQ(Rows(), rows);
}

// Where the refresh stops, with what it says; the list stays as it was.
TEST_F(K100MainList, RefreshStopsWithItsMessage) {
  EXPECT_EQ(Refresh(), -25757);
  EXPECT_EQ(auths_, 0) << "nothing was ever sent: no authentication";
  EXPECT_NE(LastBox().find("申請状況一覧に表示される情報はありません。"), std::string::npos);

  Sent("TMP00000000000000001", "2024000000000001", 0, 0, {{17, "山田太郎"}});
  EXPECT_EQ(Refresh(false), 1);
  EXPECT_TRUE(g_k100m.calls.empty()) << "cancelled before the portal was asked";

  // There is a saved application now, but the portal lists no sets, so nothing can be joined. The
  // code for this is positive, unlike those of the other stops.
  EXPECT_EQ(Refresh(), 25610);
  EXPECT_NE(LastBox().find("表示可能な申請がありません。"), std::string::npos);

  // A refresh that succeeds, to have a row in the list which the failures below must leave alone.
  g_k100m.sets = {{"2024000000000001", "2024-05-01T10:15:00", "002", "審査中", "-"}};
  ASSERT_EQ(Refresh(), 0);
  ASSERT_EQ(list_.Count(), 1);

  g_k100m.listErrors = true;
  EXPECT_EQ(Refresh(), -25735);
  EXPECT_NE(LastBox().find("更新の受付に失敗しました。"), std::string::npos) << LastBox();
  EXPECT_NE(LastBox().find("E300一覧を取得できません"), std::string::npos) << LastBox();
  EXPECT_EQ(list_.Count(), 1) << "the previous list stays";

  // An application read that fails shows the portal's lines the same way.
  g_k100m.listErrors = false;
  g_k100m.appFails = true;
  // The error text expected next is the same as before; without clearing, the old box could
  // satisfy the check.
  g_k100mBoxes.clear();
  EXPECT_EQ(Refresh(), -25735);
  EXPECT_NE(LastBox().find("E300一覧を取得できません"), std::string::npos) << LastBox();
  EXPECT_EQ(list_.Count(), 1);
}

// The dialog by keys: the seven procedures, F8 without application data,
// F6 before a refresh, F5 listing, the completed toggle; its pictures.
TEST_F(K100MainList, DialogListsByKeys) {
  // Leaves one company with a fixed name in the table, so the pictures do not depend on what the
  // test company holds.
  company_.Srv()->Execute("DELETE FROM COMPT");
  company_.Row("COMPT", {{"CompanyName", "'テスト商事'"}});
  Sent("TMP00000000000000001", "2024000000000001", 0, 0, {{17, "山田太郎"}});
  Sent("TMP00000000000000002", "2024000000000002", 0, 1, {{19, "佐藤花子"}});
  g_k100m.sets = {{"2024000000000001", "2024-05-01T10:15:00", "002", "審査中", "-"},
                  {"2024000000000002", "2024-04-01T09:00:00", "003", "手続完了", "-"}};
  WmTestDriver drv;
  // The second round uses a new dialog object on the same data and finds out whether the first
  // left anything behind. The pictures are taken only once.
  for (int round = 0; round < 2; ++round) {
    ClK100MainDlg d(nullptr);
    // Answers for the authentication dialog, so F5 goes straight on to the refresh and no step is
    // needed for it.
    d.SetChooseAuth([](long* type, std::string* corp) {
      *type = 0;
      corp->clear();
      return IDOK;
    });
    // The steps run in this order inside DoModal below, one each time the dialog is idle. They
    // capture locals by reference, so all of them must have run before the round ends.
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "電子申告・申請");
      HWND tree = GetDlgItem(w, IDC_K100M_TREE);
      EXPECT_EQ(WmTestDriver::Focus(), tree);
      EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 9);
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100M_COMPLETED)));
      if (round == 0) wmtest::ExpectSnapshot(w, "k100", "main_empty", 0.01);
      drv.Key(VK_F6);
    });
    drv.OnIdle([&] {
      EXPECT_NE(drv.MessageBoxes().back().text.find("表示対象となる申請が選択されていません。"), std::string::npos);
      drv.Key(VK_F8);
    });
    drv.OnIdle([&] {
      EXPECT_NE(drv.MessageBoxes().back().text.find("指定された申請データのフォルダーまたはファイルが存在しません。"),
                std::string::npos)
          << drv.MessageBoxes().back().text;
      drv.Key(VK_F5);
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100M_COUNTS)), "完了 1 件、未完了 1 件");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100M_HINT)), "");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100M_COMPLETED)));
      // The toggle is usable only after a refresh; this click brings in the completed application,
      // so the list goes from one row to two.
      drv.Click(GetDlgItem(w, IDC_K100M_COMPLETED));
    });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(d.List().Count(), 2);
      if (round == 0) wmtest::ExpectSnapshot(w, "k100", "main_listed", 0.01);
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    // A step still waiting would mean that the dialog closed too early and that some checks never
    // ran.
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
}

// The withdrawal: one needing re-application is abandoned here without a
// portal call; an accepted one sends procedure, number and reason; a
// reason not all double-byte is refused; a refusal shows the portal's lines.
TEST_F(K100MainList, WithdrawalLocalOrAtThePortal) {
  ASSERT_EQ(ClMainapotaruMgr::Instance()->Init(nullptr), 1) << "the refresh of the main dialog did it";
  Sent("TMP00000000000000007", "", 0, 0, {{17, "山田太郎"}});
  Sent("TMP00000000000000008", "2024000000000008", 0, 0, {{18, "鈴木一郎"}});
  StK100CancelApp local;
  // Status -998 marks an application that needs to be sent again. It has only its provisional
  // number, and the withdrawal simply drops its saved rows.
  local.number = "TMP00000000000000007", local.status = -998;
  {
    ClK100CnclAppD d(nullptr, &proc_, local);
    EXPECT_EQ(d.Withdraw(""), 0);
  }
  EXPECT_EQ(proc_.CountSavedApps("TMP00000000000000007"), 0);
  EXPECT_TRUE(g_k100m.calls.empty()) << "the portal is not asked";
  EXPECT_NE(LastBox().find("申請の取り下げ受付が完了しました。"), std::string::npos);

  StK100CancelApp sent;
  sent.number = "2024000000000008", sent.arrival = "2024000000000008", sent.procedureCode = "950A010700002000";
  sent.status = 2, sent.reasonAllowed = 1;
  ClK100CnclAppD d(nullptr, &proc_, sent);
  // The half-width "abc" is enough for the refusal, and it comes before the portal is called, as
  // the empty call list shows.
  EXPECT_EQ(d.Withdraw("誤りabc"), -25742);
  EXPECT_NE(LastBox().find("全て全角文字で入力してください。"), std::string::npos);
  EXPECT_TRUE(g_k100m.calls.empty());
  EXPECT_EQ(d.Withdraw("記載誤りのため"), 0);
  EXPECT_EQ(g_k100m.calls, (std::vector<std::string>{"cancel 2024000000000008 950A010700002000 記載誤りのため"}));
  EXPECT_EQ(proc_.CountSavedApps("2024000000000008"), 1) << "the rows stay until the portal says";
  g_k100m.appFails = true;
  // An empty reason passes the check on full-width text and goes to the portal, so the refusal
  // here is the portal's own.
  EXPECT_EQ(d.Withdraw(""), -25741);
  EXPECT_NE(LastBox().find("E300\r\n一覧を取得できません"), std::string::npos) << LastBox();
}

// The withdrawal dialog by keys, opened twice.
TEST_F(K100MainList, WithdrawalDialogByKeys) {
  ASSERT_EQ(ClMainapotaruMgr::Instance()->Init(nullptr), 1) << "the refresh of the main dialog did it";
  StK100CancelApp sent;
  sent.destination = "千代田年金事務所", sent.procedureName = ClK100Proc::GetProcedureName(0);
  sent.number = "2024000000000008", sent.arrival = "2024000000000008", sent.procedureCode = "950A010700002000";
  sent.status = 2, sent.reasonAllowed = 1;
  WmTestDriver drv;
  for (int round = 0; round < 2; ++round) {
    // Two boxes come up in each round: the question before sending gets Yes, the closing message
    // OK. Both answers are queued before the dialog runs.
    drv.AnswerMessageBox(IDYES);
    drv.AnswerMessageBox(IDOK);
    ClK100CnclAppD d(nullptr, &proc_, sent);
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-取下申請");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100C_NUMBER)), "2024000000000008");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100C_REASON)));
      if (round == 0) wmtest::ExpectSnapshot(w, "k100", "cnclapp", 0.01);
      drv.Key(VK_F12);
    });
    EXPECT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }
  // Both rounds together must have sent exactly one withdrawal each; the space at the end is the
  // empty reason.
  EXPECT_EQ(std::count(g_k100m.calls.begin(), g_k100m.calls.end(), "cancel 2024000000000008 950A010700002000 "), 2);
}

// The status detail 9401: an application still waiting shows no numbers
// and allows nothing; one needing re-application shows its rejection
// notice from the saved rows and goes on into the withdrawal; an accepted
// one shows the portal's notices. From the main dialog F6 opens it on the
// chosen row; each is opened, closed and opened again.
TEST_F(K100MainList, DetailByKeys) {
  ASSERT_EQ(ClMainapotaruMgr::Instance()->Init(nullptr), 1);
  Sent("TMP00000000000000007", "", 0, 0, {{17, "山田太郎"}});
  Sent("TMP00000000000000008", "", 0, 1, {{18, "鈴木一郎"}});
  Sent("TMP00000000000000009", "2024000000000009", 0, 0, {{19, "佐藤花子"}});
  g_k100m.sets = {{"2024000000000009", "2024-05-01T10:15:00", "002", "審査中", "通知書"}};
  WmTestDriver drv;
  // The status picks the case: -999 is still waiting, -998 needs to be sent again, 2 is under
  // examination at the portal. No destination is set here.
  auto input = [](long status, const char* number) {
    StK100DetailInput in;
    in.status = status, in.number = number, in.procedure = 0, in.procedureName = ClK100Proc::GetProcedureName(0);
    in.sendDate = "R.06/05/01 10:15";
    return in;
  };
  for (int round = 0; round < 2; ++round) {
    {
      ClK100LstAppD d(nullptr, input(-999, "TMP00000000000000007"));
      drv.OnIdle([&] {
        HWND w = GetActiveWindow();
        EXPECT_EQ(WmTestDriver::Text(w), "申請-申請状況詳細");
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100L_STATUS)), "送信待ち");
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100L_NUMBER)), "");
        // The input has no destination, so this text was read from the saved rows.
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100L_DEST)), "千代田年金事務所");
        for (int id : {IDC_K100L_WITHDRAW, IDC_K100L_REAPPLY, IDC_K100L_NOTICE})
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, id))) << id;
        EXPECT_EQ(d.NoticeRows(), 0);
        drv.Key(VK_ESCAPE);
      });
      EXPECT_EQ(d.DoModal(), IDCANCEL);
    }
    {
      ClK100LstAppD d(nullptr, input(-998, "TMP00000000000000008"));
      drv.OnIdle([&] {
        HWND w = GetActiveWindow();
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100L_STATUS)), "要再申請");
        EXPECT_EQ(d.NoticeRows(), 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100L_WITHDRAW)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100L_REAPPLY)));
        // F4 opens the withdrawal as a second modal dialog above the detail. The next step
        // therefore acts on the withdrawal, and a further Escape is needed to close the detail
        // itself.
        drv.Key(VK_F4);
      });
      drv.OnIdle([&] {
        HWND w = GetActiveWindow();
        EXPECT_EQ(WmTestDriver::Text(w), "申請-取下申請");
        // It was never accepted, so there is no arrival number to show.
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100C_ARRIVAL)), "");
        drv.Key(VK_ESCAPE);
      });
      drv.OnIdle([&] { drv.Key(VK_ESCAPE); });
      EXPECT_EQ(d.DoModal(), IDCANCEL);
    }
    {
      // Cleared in each round, as the check below compares the whole list of calls.
      g_k100m.calls.clear();
      ClK100LstAppD d(nullptr, input(2, "2024000000000009"));
      drv.OnIdle([&] {
        HWND w = GetActiveWindow();
        EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100L_NUMBER)), "2024000000000009");
        EXPECT_EQ(d.NoticeRows(), 2) << "the portal's two notices";
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100L_NOTICE)));
        if (round == 0) wmtest::ExpectSnapshot(w, "k100", "lstapp", 0.01);
        drv.Key(VK_ESCAPE);
      });
      EXPECT_EQ(d.DoModal(), IDCANCEL);
      // Opening and closing the detail reads the application once and asks the portal for nothing
      // else.
      EXPECT_EQ(g_k100m.calls, (std::vector<std::string>{"listapp 2024000000000009"}));
    }
    EXPECT_EQ(drv.PendingSteps(), 0u);
  }

  // From the main dialog: F5, then F6 and yes on the chosen row.
  ClK100MainDlg m(nullptr);
  m.SetChooseAuth([](long* type, std::string* corp) {
    *type = 0;
    corp->clear();
    return IDOK;
  });
  drv.OnIdle([&] { drv.Key(VK_F5); });
  drv.OnIdle([&] {
    EXPECT_GT(m.List().Count(), 0);
    // Queued only now, after the refresh, so that no earlier box can use up this Yes. It must come
    // before F6, which raises the question.
    drv.AnswerMessageBox(IDYES);
    drv.Key(VK_F6);
  });
  drv.OnIdle([&] {
    EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "申請-申請状況詳細");
    drv.Key(VK_ESCAPE);
  });
  // Closing the detail makes the main dialog the active window again, with its list still open.
  drv.OnIdle([&] {
    EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "電子申告・申請");
    drv.Key(VK_F12);
  });
  EXPECT_EQ(m.DoModal(), IDOK);
  EXPECT_EQ(drv.PendingSteps(), 0u);
}

// The status detail asks the portal only with a saved method it can use:
// none saved, or one that is neither of the two, says -25758 and ends.
TEST_F(K100MainList, DetailNeedsAUsableAuthenticationMethod) {
  ASSERT_EQ(ClMainapotaruMgr::Instance()->Init(nullptr), 1);
  Sent("TMP00000000000000009", "2024000000000009", 0, 0, {{19, "佐藤花子"}});
  StK100DetailInput in;
  in.status = 2, in.number = "2024000000000009", in.procedure = 0, in.procedureName = ClK100Proc::GetProcedureName(0);
  const struct {
    const char* saved;  // nullptr: no row
    bool opens;
  } cases[] = {{nullptr, false}, {"7", false}, {"1", true}, {"0", true}};
  WmTestDriver drv;
  for (const auto& c : cases) {
    ClGyomuMgr* g = ClGyomuMgr::Instance();
    // SetUp has already saved method "0", so the case without a row has to delete it.
    if (c.saved) ASSERT_EQ(g->UpdateDlgit(ClK100Proc::kAuth, 1, 0, c.saved, 1), 0);
    else ASSERT_EQ(g->DeleteDlgitInfo(ClK100Proc::kAuth, 1, 1), 0);
    g_k100m.calls.clear();
    // The driver keeps the boxes of all the cases, so each case is measured against the number
    // there was before it.
    const size_t before = drv.MessageBoxes().size();
    ClK100LstAppD d(nullptr, in);
    // A dialog that refuses to open runs no steps. A step queued for it would stay behind and be
    // taken by the next case.
    if (c.opens)
      drv.OnIdle([&] {
        EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "申請-申請状況詳細");
        drv.Key(VK_ESCAPE);
      });
    // The result is IDCANCEL whether the dialog was closed by Escape or never opened; the boxes
    // and the calls below tell the two apart.
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(drv.PendingSteps(), 0u);
    const std::string why = c.saved ? c.saved : "none";
    const auto& boxes = drv.MessageBoxes();
    if (c.opens) {
      EXPECT_EQ(boxes.size(), before) << why << ": " << boxes.back().text;
      EXPECT_EQ(g_k100m.calls, (std::vector<std::string>{"listapp 2024000000000009"})) << why;
    } else {
      // An ASSERT, because the next line reads the last box and needs one to be there.
      ASSERT_EQ(boxes.size(), before + 1) << why;
      EXPECT_NE(boxes.back().text.find("認証方法の取得に失敗しました。"), std::string::npos) << why << ": " << boxes.back().text;
      EXPECT_TRUE(g_k100m.calls.empty()) << why << ": the portal was asked";
    }
  }
}

// A notice with three documents from the status detail: its texts (the
// content cut at 512 bytes, a whole character), the list, 一括取得
// through the save dialog writing the documents byte for byte under their
// own names into the chosen folder ("../x.pdf" and "a\\b.pdf" too) and
// keeping the folder; the second document failing to decode stops the
// rest, the first stays and the kept folder does not change. A notice
// without documents shows one empty row and no download.
TEST_F(K100MainList, NoticeSavesItsDocuments) {
  ASSERT_EQ(ClMainapotaruMgr::Instance()->Init(nullptr), 1);
  Sent("TMP00000000000000009", "2024000000000009", 0, 0, {{19, "佐藤花子"}});
  g_k100m.sets = {{"2024000000000009", "2024-05-01T10:15:00", "002", "審査中", "通知書"}};
  // Byte 512 would be the first half of 決, so a cut by bytes alone would leave half a character at
  // the end.
  g_k100m.content = std::string(511, 'a') + "決定";  // 515 bytes: the cut leaves 511
  // The names test that only the part after the last slash or backslash is kept. The first text
  // has a line break inside, which decoding must skip; the second holds a zero byte and 0xFF, so
  // the saving must not treat it as a string.
  g_k100m.docs = {{"../x.pdf", "JVBERi0x\r\nLjQK"}, {"a\\b.pdf", "AAEC/w=="}, {"通知書.xml", "PD94bWw+"}};
  char none[261] = {};
  // Empties the folder kept under this key, so the folder found at the end can only come from the
  // saving below.
  ClSaveMgr::Instance()->SetSaveData(2, "K1000005", none, sizeof none);
  const fs::path out = fs::path(wp::ToHostPath("C:\\公文書\\"));
  // Files left by an earlier run would satisfy the checks even if nothing were saved.
  fs::remove_all(out);
  fs::create_directories(out);
  StK100DetailInput in;
  in.status = 2, in.number = "2024000000000009", in.procedure = 0, in.procedureName = ClK100Proc::GetProcedureName(0);
  WmTestDriver drv;
  auto read = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  // In the second round the files are already in the folder and saving must still end with the
  // same message.
  for (int round = 0; round < 2; ++round) {
    ClK100LstAppD d(nullptr, in);
    drv.OnIdle([&] { drv.Key(VK_F8); });
    drv.OnIdle([&] {
      HWND w = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(w), "申請-メッセージ確認");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100G_SUBJECT)), "決定通知書の送付について");
      EXPECT_EQ(WmTestDriver::Text(GetDlgItem(w, IDC_K100G_CONTENT)), std::string(511, 'a')) << "cut at a whole character";
      EXPECT_EQ(SendDlgItemMessage(w, IDC_K100G_DOCS, LVM_GETITEMCOUNT, 0, 0), 3);
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w, IDC_K100G_DOWNLOAD)));
      if (round == 0) wmtest::ExpectSnapshot(w, "k100", "msgapp", 0.01);
      drv.Click(GetDlgItem(w, IDC_K100G_DOWNLOAD));
    });
    drv.OnIdle([&] {
      HWND f = GetActiveWindow();
      EXPECT_EQ(WmTestDriver::Text(f), "名前をつけて保存");
      // Only the folder of this path is used. The typed file name must not turn up, which is
      // checked after the dialog has closed.
      SetDlgItemText(f, IDC_FILE_NAME, "C:\\公文書\\typed.xml");
      SetFocus(GetDlgItem(f, IDC_FILE_NAME));
      drv.Key(VK_RETURN);
    });
    drv.OnIdle([&] {
      EXPECT_NE(drv.MessageBoxes().back().text.find("公文書を保存しました。"), std::string::npos)
          << drv.MessageBoxes().back().text;
      // Closes the notice; the step after it closes the status detail underneath.
      drv.Key(VK_ESCAPE);
    });
    drv.OnIdle([&] { drv.Key(VK_ESCAPE); });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(drv.PendingSteps(), 0u);
    EXPECT_EQ(read(out / "x.pdf"), "%PDF-1.4\n");
    // The length is given because the text starts with a zero byte, where a plain C string would
    // already end.
    EXPECT_EQ(read(out / "b.pdf"), std::string("\x00\x01\x02\xff", 4));
    // The document's name is CP932 in the program but UTF-8 in the host's file system.
    EXPECT_TRUE(fs::exists(out / wp::Cp932ToUtf8("通知書.xml")));
    EXPECT_FALSE(fs::exists(out / "typed.xml")) << "every document keeps its own name";
  }
  char kept[261] = {};
  ASSERT_EQ(ClSaveMgr::Instance()->GetSaveData(2, "K1000005", kept, sizeof kept), 0);
  EXPECT_STREQ(kept, "C:\\公文書\\");

  // The second of three fails to decode.
  fs::remove_all(out);
  fs::create_directories(out);
  // A folder different from the kept one; with the same folder a wrongly changed setting would not
  // show.
  const fs::path other = fs::path(wp::ToHostPath("C:\\別\\"));
  fs::create_directories(other);
  g_k100m.docs = {{"1.pdf", "QQ=="}, {"2.pdf", "!!!not base64!!!"}, {"3.pdf", "Qw=="}};
  {
    ClK100DocSave saver("C:\\別");
    // The documents are written one by one, so 1.pdf is complete before 2.pdf fails, and 3.pdf is
    // never reached.
    EXPECT_EQ(saver.SaveDocuments("DOC1"), -10017);
  }
  EXPECT_EQ(read(other / "1.pdf"), "A");
  EXPECT_FALSE(fs::exists(other / "3.pdf"));
  // The buffer already holds the expected folder; without clearing it, a read that did nothing
  // would still pass.
  std::memset(kept, 0, sizeof kept);
  ClSaveMgr::Instance()->GetSaveData(2, "K1000005", kept, sizeof kept);
  EXPECT_STREQ(kept, "C:\\公文書\\") << "unchanged by a saver's failure";

  // No documents: one empty row, no download.
  g_k100m.docs.clear();
  StPSMessageAppInfo empty;
  StK100NoticeInput ni;
  ni.status = 2, ni.number = "2024000000000009";
  ClK100MsgAppD m(nullptr, ni, &empty);
  drv.OnIdle([&] {
    HWND w = GetActiveWindow();
    // The empty row counts as an item, so the number of rows does not tell whether there are
    // documents; the disabled button does.
    EXPECT_EQ(SendDlgItemMessage(w, IDC_K100G_DOCS, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w, IDC_K100G_DOWNLOAD)));
    drv.Key(VK_ESCAPE);
  });
  EXPECT_EQ(m.DoModal(), IDCANCEL);
  fs::remove_all(out);
  fs::remove_all(other);
  // Empties the kept folder again, as the directory it names has just been removed.
  ClSaveMgr::Instance()->SetSaveData(2, "K1000005", none, sizeof none);
}

// What the filing selection's portal button runs: the dialog between its
// start and end records, in both operation logs.
TEST_F(K100MainList, RunWritesStartAndEndInBothLogs) {
  ClLogMgr* log = ClLogMgr::Instance();
  ClMnLogMgr* mn = ClMnLogMgr::Instance();
  ASSERT_EQ(log->Init(), 0);
  ASSERT_EQ(mn->Init(), 0);
  // Removes older records, so the lines counted below come from this run alone. The error code
  // form does not throw when there is no file yet.
  std::error_code ec;
  fs::remove(log->LogPath(), ec);
  fs::remove(mn->LogPath(), ec);
  auto lines = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> v;
    for (std::string l; std::getline(in, l);)
      if (l.find("\t8100\t") != std::string::npos) v.push_back(l.find("\t10100\t") != std::string::npos ? "start" : l.find("\t10200\t") != std::string::npos ? "end" : "other");
    return v;
  };
  WmTestDriver drv;
  std::vector<std::string> during;
  drv.OnIdle([&] {
    EXPECT_EQ(WmTestDriver::Text(GetActiveWindow()), "電子申告・申請");
    // Read while the dialog is open: it proves that the start record is written before the dialog
    // and not together with the end record afterwards.
    during = lines(log->LogPath());
    drv.Key(VK_F12);
  });
  // Run makes the main dialog itself and returns only after F12, so both end records must exist by
  // the next line.
  EXPECT_EQ(ClK100MainDlg::Run(nullptr), IDOK);
  EXPECT_EQ(during, (std::vector<std::string>{"start"}));
  EXPECT_EQ(lines(log->LogPath()), (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(lines(mn->LogPath()), (std::vector<std::string>{"start", "end"}));
  // Both logs were initialised by this test alone, so it also has to shut them down.
  log->Term();
  ClMnLogMgr::Release();
}

}  // namespace
