// The distribution service as the manager drives it: named properties that
// stay set until the method that uses them runs, methods that answer a
// result text "code|message", and list methods that fill typed records.
// A failed call throws _com_error. Texts are CP932.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The service's list elements, as typed rows.
struct DistReservationRow {
  long number = 0;
  std::string key, text2;
  long state = 0;
};
struct DistMailRow {
  long number = 0;
  std::string text;
  long employeeCode = 0;
  long value = 0;
};
struct DistCompanyRow {
  long companyId = 0;
  std::string name, remarks;
  long value = 0;
  std::string date;  // the service's date text, empty when none
};
struct DistUserRow {
  long recordNo = 0;
  std::string pdfPassword;
  long shainId = 0;
  std::string name;
  long value1 = 0;
  bool haishin = false;
  std::string mail1, mail2, mail;
  long mailNo = 0, state = 0, value2 = 0;
  std::string text;
};
struct DistFileRow {
  std::string fileName;
  long employeeCode = 0;
  long number = 0;
  long periodValue = 0;
  bool noMail = false, read = false;
  std::string reservationKey;
};
struct DistDateRow {
  long companyId = 0;
  long date = 0;  // yyyymmdd
};
struct DistLockRow {
  long number = 0;
  std::string text1, text2;
  long freeFlag = 0;
};

class IDistributionService {
 public:
  // A list method leaves its list empty (no array) or fills it.
  template <class Row>
  using List = std::optional<std::vector<Row>>;

  // The properties in their interface order.
  enum class Prop {
    WindowHandle, AccountId, DataPath, Version, AuthMode, ProductSymbol, ApplicationCode, Credential,
    LocalFilePath, FileName, UploadCompanyName, UploadDate, UploadTime, FileKeywords, ProgressTo,
    ProgressFrom, ProgressMode, CompanyName, CompanyRemarks, ProcessingYearMonth, CompanyId,
    DistributionKind, UserEnabled, UserMailNo, UserState, UserMailAddress1, UserMailAddress2,
    UserMailAddress, UserStaffValue, UserRetireDate, UserSex, UserBasepayType, UserZeihyoType,
    UserShainType, PageArgument2, EmployeeId, UserName, UserGroupId, UploadOption, PeriodValue,
    ReservationKey, ReservationDateTime, ReservationState, UserGroupName, PageArgument1,
    Count
  };

  virtual ~IDistributionService() = default;

  // Numbers pass as their decimal text, flags as "1" or "0".
  virtual void Put(Prop prop, const std::string& value) = 0;
  virtual std::string Get(Prop prop) const = 0;

  virtual void SetRefreshIniPath(const std::string& path) = 0;
  virtual std::string Login() = 0;
  virtual void PreparePageArgument1() = 0;
  virtual void PreparePageArgument2() = 0;
  virtual bool IsConnected() = 0;

  // Companies and distribution users.
  virtual std::string GetCompanyById(std::string* name, std::string* text2) = 0;
  virtual std::string GetCompanyList(List<DistCompanyRow>* out) = 0;
  virtual std::string GetUserList(long long companyId, List<DistUserRow>* out) = 0;
  virtual std::string AddCompany() = 0;
  virtual std::string UpdateCompany() = 0;
  virtual std::string DeleteCompany() = 0;
  virtual std::string DeleteUsers() = 0;
  virtual std::string DeleteCabinets() = 0;
  // A batch of users: begun, appended one by one (the user properties as
  // set), then registered or updated as a whole.
  virtual void BeginUserBatch() = 0;
  virtual void AppendUser() = 0;
  virtual std::string RegisterUsers(bool flag) = 0;
  virtual std::string UpdateUsers() = 0;
  virtual std::string MarkUserChanged() = 0;
  virtual std::string RefreshReservations(long long companyId) = 0;

  // File cabinets and the service's upload progress.
  virtual std::string UploadFile() = 0;
  virtual void EndProgress() = 0;
  virtual std::string GetFileList(const std::string& period, List<DistFileRow>* out) = 0;
  virtual std::string DeleteFile(long kind, const std::string& fileName, long employeeCode, long long companyId) = 0;
  virtual std::string GetLastDistributionDates(List<DistDateRow>* out) = 0;

  // Mails, reservations, the update lock and the service clock.
  virtual std::string SendNoticeMail(const std::string& baseUrl, const std::string& period, short passwordFlag,
                                     const std::string& payYm) = 0;
  virtual std::string UpdateDoneFlag(short flag) = 0;
  virtual void AddReservation() = 0;
  virtual void AppendReservationMail() = 0;
  virtual std::string GetReservations(List<DistReservationRow>* out, long long stateFilter) = 0;
  virtual std::string GetReservationMails(List<DistMailRow>* out, const std::string& key, long number) = 0;
  virtual std::string GetReservationMailResults(List<DistMailRow>* out, long state) = 0;
  virtual std::string CheckEmployeeReservation(long employeeCode, std::string* name, bool* first, bool* reserved,
                                               long long companyId) = 0;
  virtual std::string HasReservationMails(const std::string& key, bool* found) = 0;
  virtual std::string RemoveReservation() = 0;
  virtual std::string RemoveReservationMail(long employeeCode, const std::string& key) = 0;
  virtual std::string RemoveReservationList(const std::string& key) = 0;
  virtual std::string GetLockState(long long companyId, long kind, List<DistLockRow>* out) = 0;
  virtual std::string ReleaseLock(long long companyId, long kind) = 0;
  virtual std::string GetServerTime(std::string* text) = 0;
};

// The service this installation ships: every member that needs the maker's
// service answers that it is not available here.
IDistributionService* NewLocalDistribution();
