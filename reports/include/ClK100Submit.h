// The submission of one portal application ("申請する" of the applicant
// page 2): the package (the filled forms, the CSV files with the
// application CSV rewritten, the attachments) is packed by the zip
// component and sent through the portal client as a new set or a
// correction; the reference number is asked for, and the application kept
// in the saved applications. A dependant change to a union is sent file by
// file. The package is built in a private temporary folder (owner-only),
// emptied at the start and removed with the archive on every way out.
// Messages go through ClMsgMgr; the result says how page 2 ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "K100Records.h"

class CWnd;
class ClK100Proc;
struct ITevarinZip;
struct StPSReferenceNumberInfo;

// What page 2 hands over.
struct StK100SubmitJob {
  StK100SHINSEIINFO* rec = nullptr;
  const std::vector<StK100CSVROW>* rows = nullptr;
  std::string csvFolder;   // ends in "NENKIN\" or "KENPO\"
  std::string baseFolder;  // the page's base folder; the logs go beside it
  StK100TEISHUTSUSAKI dest;
  std::string officeText;  // the receiving office as the messages name it
};

class ClK100Submit {
 public:
  enum : int { kStay = 0 };  // page 2 stays open; otherwise IDOK or IDCANCEL
  // Every wait goes through the waiter (milliseconds); the default keeps
  // the windows painting while it waits.
  using Waiter = std::function<void(unsigned)>;
  // The waiter of the windows: the time passes with the messages delivered.
  static void DefaultWait(unsigned ms);
  // The receiving office as the messages name it: a pension office with
  // its prefecture ("東京都、千代田年金事務所"), a union by its name.
  static std::string OfficeText(long targetKind, const char* prefecture, const char* name);
  // Page 2's check and save of its fields; non-zero stops (its message was
  // shown).
  using CheckAndSave = std::function<long()>;
  // The authentication method (dialog 9441): IDOK with the type (0 gBizID)
  // and the corporate number, anything else stops.
  using ChooseAuth = std::function<int(long* type, std::string* corporate)>;

  // The clerk's choice through dialog 9441, over `owner`.
  static ChooseAuth AuthDialog(CWnd* owner);

  ClK100Submit(CWnd* owner, ClK100Proc* proc);
  ~ClK100Submit();
  ClK100Submit(const ClK100Submit&) = delete;
  ClK100Submit& operator=(const ClK100Submit&) = delete;

  void SetWaiter(Waiter waiter) { m_wait = std::move(waiter); }
  int OnSubmit(const StK100SubmitJob& job, const CheckAndSave& check, const ChooseAuth& choose);

  // The private folder of the last run (empty before a run); it is gone
  // when OnSubmit returns.
  const std::string& LastRunFolder() const { return m_runWin; }

 private:
  enum Inquiry { kAssigned, kErrors, kFailed, kTimedOut };
  int SubmitOne(long permission, long type);
  int SubmitEach(long permission, long type);
  long Pack(bool empty, std::string* archive);
  Inquiry Poll(const char* temp, StPSReferenceNumberInfo* ref);
  std::string ReferenceDetail(const StPSReferenceNumberInfo& ref);
  void KeepArchiveCopy(const std::string& logFolder);
  void SaveEnteredSerial(const char* serial);
  std::string AttorneyLine() const;
  std::string LogBase() const;
  long ShowError(long id);

  CWnd* m_owner;
  ClK100Proc* m_proc;
  ITevarinZip* m_zip = nullptr;
  Waiter m_wait;
  const StK100SubmitJob* m_job = nullptr;
  std::string m_runWin, m_work, m_attach, m_stamp;
};
