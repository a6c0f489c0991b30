// The distribution service as the manager drives it: named properties that
// stay set until the method that uses them runs, methods that answer a
// result text "code|message", and list methods that fill typed records.
// A failed call throws _com_error. Texts are CP932.
#pragma once

#include <string>

class IDistributionService {
 public:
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

  // Numbers and flags pass as their decimal text.
  virtual void Put(Prop prop, const std::string& value) = 0;
  virtual std::string Get(Prop prop) const = 0;

  virtual void SetRefreshIniPath(const std::string& path) = 0;
  virtual std::string Login() = 0;
  virtual void PreparePageArgument1() = 0;
  virtual void PreparePageArgument2() = 0;
  virtual bool IsConnected() = 0;
};

// The service this installation ships: every member that needs the maker's
// service answers that it is not available here.
IDistributionService* NewLocalDistribution();
