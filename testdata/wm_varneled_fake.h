// A scripted distribution service for headless tests: each member answers
// from its own queue (a result text, or a thrown failure), then with its
// default; every call is recorded with the properties it saw.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClVARNELEDMgr.h"
#include "IDistributionService.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "win/paths.h"
#include "wlib/convymd.h"

// The era 令和 from 2019-05-01 for date texts, and the era setting, for
// the life of a test; both put back after.
class ReiwaEras {
 public:
  // Installs a one-entry era list and keeps the era setting found at that moment. The constructor
  // leaves the setting itself alone, so a test that wants another one calls SetGengou and the
  // destructor undoes it.
  ReiwaEras() {
    StKGENINFO eras[1]{};
    // The start date is a day count from 1899-12-30: 2019-01-01 is 43466, and the 120 days of
    // January to April bring it to 43586, 2019-05-01.
    eras[0].GengoNo = 5, eras[0].KaishiDate = 43586;
    std::snprintf(eras[0].GengoName, sizeof eras[0].GengoName, "%s", "令和");
    std::snprintf(eras[0].Ryakugo, sizeof eras[0].Ryakugo, "%s", "R");
    CConvYmd::InstallGengoList(eras, 1);
    ClGyomuMgr::Instance()->GetGengou(&saved_);
  }
  ~ReiwaEras() {
    ClGyomuMgr::Instance()->SetGengou(saved_);
    CConvYmd::ReleaseGengoList();
  }

 private:
  long saved_ = 0;
};

// Nearly all the interface members end in Run, which records the call, picks the answer and may
// throw. Members that give a list copy it out before Run, so the caller's list is filled even when
// the answer is a refusal or a throw. Arguments go into `args` before Run for the same reason: a
// failed call can still be checked.
class FakeDistribution final : public IDistributionService {
 public:
  // One scripted answer: a result text, or a throw of E_FAIL with that
  // description when `fail` is set.
  struct Answer {
    // Holds the result text, or the error's description when `fail` is set.
    std::string text;
    bool fail = false;
  };
  static Answer Throw(const std::string& why) { return {why, true}; }

  // Keyed by the exact member name passed to Run and used up from the front. With "0|" and then
  // Throw("down") queued for "Login", the first call returns "0|", the second throws, and the
  // third falls back to the default "1|".
  std::map<std::string, std::deque<Answer>> script;
  // Members that answer success by default; the rest answer "".
  std::map<std::string, std::string> defaults{
      {"Login", "1|"},          {"IsConnected", "1"},         {"GetCompanyById", "1|"},
      {"SendNoticeMail", "1|"}, {"UpdateDoneFlag", "1|"},     {"GetReservations", "1|"},
      {"GetReservationMails", "1|"}, {"GetReservationMailResults", "1|"}, {"RemoveReservation", "1|"},
      {"RemoveReservationMail", "1|"}, {"RemoveReservationList", "1|"}, {"GetLockState", "1|"},
      {"ReleaseLock", "1|"},
      {"UploadFile", "1|"}, {"GetFileList", "1|"}, {"DeleteFile", "1|"}, {"GetLastDistributionDates", "1|"},
      {"GetCompanyList", "1|"}, {"GetUserList", "1|"}, {"AddCompany", "1|"}, {"UpdateCompany", "1|"},
      {"DeleteCompany", "1|"}, {"DeleteUsers", "1|"}, {"DeleteCabinets", "1|"},
      {"RegisterUsers", "1|"}, {"UpdateUsers", "1|"}};
  // Member names in call order. Run adds the name before it looks at the script, so calls that
  // throw are listed too.
  std::vector<std::string> calls;
  // The current value of each property, indexed by the Prop value; Prop::Count gives the size and
  // is no property itself.
  std::array<std::string, static_cast<size_t>(Prop::Count)> props;
  // The history of Put calls in order, repeats included, where `props` keeps just the latest
  // value. Changes made through `effects` don't appear here.
  std::vector<std::pair<Prop, std::string>> puts;
  std::string refreshIni;
  // Properties the service itself changes when a member succeeds.
  std::map<std::string, std::vector<std::pair<Prop, std::string>>> effects;

  void Put(Prop p, const std::string& v) override {
    props[static_cast<size_t>(p)] = v;
    puts.emplace_back(p, v);
  }
  std::string Get(Prop p) const override { return props[static_cast<size_t>(p)]; }
  // The path is stored after Run, so a scripted throw leaves the earlier one in place. The
  // answer's text is dropped, as the member returns nothing.
  void SetRefreshIniPath(const std::string& path) override {
    Run("SetRefreshIniPath");
    refreshIni = path;
  }
  std::string Login() override { return Run("Login"); }

  // What the list and look-up members give.
  List<DistReservationRow> reservations;
  // Serves both GetReservationMails and GetReservationMailResults.
  List<DistMailRow> mails;
  List<DistLockRow> locks;
  std::string companyName, companyText2, serverTime;
  struct Reserved {
    std::string name;
    bool first = true, reserved = false;
  };
  // Keyed by employee code. A code missing here is answered with an empty name and both flags
  // false, which is not what a default Reserved holds: its `first` is true.
  std::map<long, Reserved> employees;
  bool hasMails = false;
  // The arguments of each member's last call, as text.
  std::map<std::string, std::string> args;
  // Each notice mail's employee and password flag ("id,flag").
  std::vector<std::string> noticeMails;

  // May hold no list at all, which is a different state from an empty list. With `keepsFiles` set,
  // the first accepted upload creates it.
  List<DistFileRow> files;
  // Uploads add to `files` and deletions take from it, as a cabinet does.
  bool keepsFiles = false;
  List<DistDateRow> dates;
  // The bytes of each file the service took, as they were at the upload.
  std::vector<std::string> uploads;
  std::string UploadFile() override {
    // The member takes no arguments, so the properties it depends on are recorded instead, before
    // Run can change them through `effects`.
    args["UploadFile"] = Get(Prop::LocalFilePath) + "," + Get(Prop::EmployeeId) + "," + Get(Prop::ReservationKey);
    const std::string answer = Run("UploadFile");
    // rfind with position 0 is a prefix test: "1|" and "1|abc" pass, "0|1|" and "10|" don't.
    if (answer.rfind("1|", 0) == 0 && keepsFiles) {
      // The cabinet keeps what it took, beside a file of the same name.
      const std::string path = Get(Prop::LocalFilePath);
      DistFileRow row;
      // Keeps what follows the last backslash. Without one, find_last_of gives npos, adding 1
      // wraps to 0, and the whole path is the name.
      row.fileName = path.substr(path.find_last_of('\\') + 1);
      row.employeeCode = std::atol(Get(Prop::EmployeeId).c_str());
      if (!files) files.emplace();
      files->push_back(row);
    }
    // Bodies are kept for each accepted upload, whether or not `keepsFiles` is set. A file that
    // can't be opened still adds an empty body, so `uploads` has one entry per accepted upload.
    if (answer.rfind("1|", 0) == 0) {
      std::string body;
      if (FILE* f = std::fopen(wp::ToHostPath(Get(Prop::LocalFilePath)).c_str(), "rb")) {
        char buf[4096];
        // Appends by the count read, so zero bytes in a binary file survive.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) body.append(buf, n);
        std::fclose(f);
      }
      uploads.push_back(body);
    }
    return answer;
  }
  void EndProgress() override { Run("EndProgress"); }
  std::string GetFileList(const std::string& period, List<DistFileRow>* out) override {
    args["GetFileList"] = period;
    *out = files;
    return Run("GetFileList");
  }
  // The kind and the company are recorded but play no part in the match, which goes by file name
  // and employee code.
  std::string DeleteFile(long kind, const std::string& name, long code, long long company) override {
    args["DeleteFile"] = std::to_string(kind) + "," + name + "," + std::to_string(code) + "," + std::to_string(company);
    const std::string answer = Run("DeleteFile");
    if (answer.rfind("1|", 0) == 0 && keepsFiles && files)
      for (auto it = files->begin(); it != files->end(); ++it)
        if (it->fileName == name && it->employeeCode == code) {
          // Erasing invalidates the iterator, so the loop must end here. Where two uploads left
          // two equal rows, one deletion takes just the first.
          files->erase(it);
          break;
        }
    return answer;
  }
  std::string GetLastDistributionDates(List<DistDateRow>* out) override {
    *out = dates;
    return Run("GetLastDistributionDates");
  }
  List<DistCompanyRow> companies;
  List<DistUserRow> users;
  std::string GetCompanyList(List<DistCompanyRow>* out) override {
    *out = companies;
    return Run("GetCompanyList");
  }
  // The company is recorded but doesn't filter: the same `users` come back for any company.
  std::string GetUserList(long long company, List<DistUserRow>* out) override {
    args["GetUserList"] = std::to_string(company);
    *out = users;
    return Run("GetUserList");
  }
  std::string AddCompany() override { return Run("AddCompany"); }
  std::string UpdateCompany() override { return Run("UpdateCompany"); }
  std::string DeleteCompany() override { return Run("DeleteCompany"); }
  std::string DeleteUsers() override { return Run("DeleteUsers"); }
  std::string DeleteCabinets() override { return Run("DeleteCabinets"); }
  // Each appended user: the user properties as they were at AppendUser.
  std::vector<std::map<Prop, std::string>> batch;
  // Employee ids in the order of the MarkUserChanged calls, added before Run and so including
  // calls that throw.
  std::vector<long> marked;
  // Clears after Run, so a scripted throw leaves the previous batch as it was.
  void BeginUserBatch() override {
    Run("BeginUserBatch");
    batch.clear();
  }
  // Takes the snapshot after Run: a throw adds no user, and properties changed by this member's
  // `effects` show in the copy.
  void AppendUser() override {
    Run("AppendUser");
    std::map<Prop, std::string> u;
    // Only the properties named here reach `batch`; a test that checks another one needs it added
    // to this list.
    for (Prop p : {Prop::EmployeeId, Prop::UserName, Prop::UserGroupId, Prop::UserGroupName, Prop::UserMailAddress1,
                   Prop::UserMailAddress2, Prop::UserMailAddress, Prop::UserEnabled, Prop::UserState,
                   Prop::UserStaffValue, Prop::UserRetireDate, Prop::UserSex, Prop::UserMailNo})
      u[p] = Get(p);
    batch.push_back(u);
  }
  std::string RegisterUsers(bool flag) override {
    args["RegisterUsers"] = flag ? "1" : "0";
    return Run("RegisterUsers");
  }
  std::string UpdateUsers() override { return Run("UpdateUsers"); }
  std::string MarkUserChanged() override {
    marked.push_back(std::atol(Get(Prop::EmployeeId).c_str()));
    return Run("MarkUserChanged");
  }
  std::string RefreshReservations(long long company) override {
    args["RefreshReservations"] = std::to_string(company);
    return Run("RefreshReservations");
  }
  std::string GetCompanyById(std::string* name, std::string* text2) override {
    *name = companyName, *text2 = companyText2;
    return Run("GetCompanyById");
  }
  std::string SendNoticeMail(const std::string& base, const std::string& period, short pw,
                             const std::string& ym) override {
    args["SendNoticeMail"] = base + "," + period + "," + std::to_string(pw) + "," + ym;
    // `args` keeps the last mail alone, so each one is also added here, before Run, and a mail
    // that fails counts as attempted. Employee 12 with pw 1 gives "12,1".
    noticeMails.push_back(Get(Prop::EmployeeId) + "," + std::to_string(pw));
    return Run("SendNoticeMail");
  }
  std::string UpdateDoneFlag(short flag) override {
    args["UpdateDoneFlag"] = std::to_string(flag);
    return Run("UpdateDoneFlag");
  }
  void AddReservation() override { Run("AddReservation"); }
  void AppendReservationMail() override { Run("AppendReservationMail"); }
  std::string GetReservations(List<DistReservationRow>* out, long long filter) override {
    args["GetReservations"] = std::to_string(filter);
    *out = reservations;
    return Run("GetReservations");
  }
  std::string GetReservationMails(List<DistMailRow>* out, const std::string& key, long number) override {
    args["GetReservationMails"] = key + "," + std::to_string(number);
    *out = mails;
    return Run("GetReservationMails");
  }
  std::string GetReservationMailResults(List<DistMailRow>* out, long state) override {
    args["GetReservationMailResults"] = std::to_string(state);
    *out = mails;
    return Run("GetReservationMailResults");
  }
  // The outputs are set after Run, so a scripted throw leaves the caller's variables untouched,
  // unlike in the list members.
  std::string CheckEmployeeReservation(long code, std::string* name, bool* first, bool* reserved,
                                       long long company) override {
    args["CheckEmployeeReservation"] = std::to_string(code) + "," + std::to_string(company);
    const std::string r = Run("CheckEmployeeReservation");
    // Testing count first keeps operator[] from adding an entry for an unknown code.
    const Reserved e = employees.count(code) ? employees[code] : Reserved{"", false, false};
    *name = e.name, *first = e.first, *reserved = e.reserved;
    return r;
  }
  std::string HasReservationMails(const std::string& key, bool* found) override {
    args["HasReservationMails"] = key;
    const std::string r = Run("HasReservationMails");
    *found = hasMails;
    return r;
  }
  std::string RemoveReservation() override { return Run("RemoveReservation"); }
  std::string RemoveReservationMail(long code, const std::string& key) override {
    args["RemoveReservationMail"] = std::to_string(code) + "," + key;
    return Run("RemoveReservationMail");
  }
  std::string RemoveReservationList(const std::string& key) override {
    args["RemoveReservationList"] = key;
    return Run("RemoveReservationList");
  }
  std::string GetLockState(long long company, long kind, List<DistLockRow>* out) override {
    args["GetLockState"] = std::to_string(company) + "," + std::to_string(kind);
    *out = locks;
    return Run("GetLockState");
  }
  std::string ReleaseLock(long long company, long kind) override {
    args["ReleaseLock"] = std::to_string(company) + "," + std::to_string(kind);
    return Run("ReleaseLock");
  }
  std::string GetServerTime(std::string* text) override {
    *text = serverTime;
    return Run("GetServerTime");
  }
  void PreparePageArgument1() override { Run("PreparePageArgument1"); }
  void PreparePageArgument2() override { Run("PreparePageArgument2"); }
  // Compares with the bare "1", not the "1|" prefix other members answer with, so a script for
  // this member must queue "1" to mean connected. A scripted throw comes out as an exception, not
  // as false.
  bool IsConnected() override { return Run("IsConnected") == "1"; }

 private:
  // The order is record, choose, throw, apply effects, return. A member with neither a queued
  // answer nor a default gives "".
  std::string Run(const std::string& member) {
    calls.push_back(member);
    auto& q = script[member];
    Answer a{defaults.count(member) ? defaults[member] : std::string()};
    if (!q.empty()) {
      // Copied before pop_front, which destroys the queued element.
      a = q.front();
      q.pop_front();
    }
    // Thrown before the effects are applied, so a failing call changes no property.
    if (a.fail) throw _com_error(E_FAIL, a.text);
    // Applied after any answer that isn't a throw, whatever its text. Writing to `props` directly
    // keeps `puts` to what the caller itself put.
    for (auto& [p, v] : effects[member]) props[static_cast<size_t>(p)] = v;
    return a.text;
  }
};

// Hands the manager's next Init the fake it made; a fake never bound is
// deleted here.
class FakeDistributionSlot {
 public:
  FakeDistributionSlot() = default;
  // The slot owns a raw pointer and the factory captures its address, so a copy would delete the
  // same fake twice.
  FakeDistributionSlot(const FakeDistributionSlot&) = delete;
  FakeDistributionSlot& operator=(const FakeDistributionSlot&) = delete;
  ~FakeDistributionSlot() { Drop(); }
  // The slot owns the fake until the factory is called; from then on whoever received it does. The
  // returned pointer is for scripting and must not be deleted by the test. The slot has to outlive
  // any use of the factory, which refers back to it.
  FakeDistribution* Use() {
    // A fake from an earlier Use that nobody took is deleted here, and pointers to it end with it.
    Drop();
    fake_ = new FakeDistribution();
    ClVARNELEDMgr::SetServiceFactory([this]() -> IDistributionService* {
      IDistributionService* f = fake_;
      // Clearing the pointer hands over ownership, so Drop won't delete the fake as well. A second
      // call of the factory without a new Use gives nullptr.
      fake_ = nullptr;
      return f;
    });
    return fake_;
  }
  // Does nothing for a fake already handed over. The factory stays installed and gives nullptr
  // until the next Use.
  void Drop() {
    delete fake_;
    fake_ = nullptr;
  }

 private:
  FakeDistribution* fake_ = nullptr;
};
