// The distribution service this installation ships. The maker's service
// cannot be reached from here, so every member that needs it answers so in
// the result protocol, and the connection test answers false; properties
// are kept as a real component keeps them.
#include <array>

#include "IDistributionService.h"
#include "com/comdef.h"

namespace {
// The result protocol puts a code before the bar and the message after it. The text below is the
// same message without the code, for the exception, so the two must be changed together.
constexpr const char* kLocalUnavailable = "100|電子配信サービスはこの環境では利用できません。";
constexpr const char* kLocalUnavailableText = "電子配信サービスはこの環境では利用できません。";

// A call fails in one of two ways: most members return the result text, while those that call
// Unavailable throw. Neither way writes to the output pointers, so a caller has to look at the
// result before using a list or flag.
class ClLocalDistribution final : public IDistributionService {
 public:
  void Put(Prop prop, const std::string& value) override { props_[static_cast<size_t>(prop)] = value; }
  // A property that was never set reads as an empty string.
  std::string Get(Prop prop) const override { return props_[static_cast<size_t>(prop)]; }
  // The binding's last step says at once that the service cannot be
  // reached, so every Init fails with its text.
  void SetRefreshIniPath(const std::string&) override { Unavailable(); }
  std::string Login() override { return kLocalUnavailable; }
  // Drops the value of an earlier call, so that Get returns an empty argument until the next Put.
  void PreparePageArgument1() override { props_[static_cast<size_t>(Prop::PageArgument1)].clear(); }
  void PreparePageArgument2() override { props_[static_cast<size_t>(Prop::PageArgument2)].clear(); }
  bool IsConnected() override { return false; }

  std::string GetCompanyById(std::string*, std::string*) override { return kLocalUnavailable; }
  std::string GetCompanyList(List<DistCompanyRow>*) override { return kLocalUnavailable; }
  std::string GetUserList(long long, List<DistUserRow>*) override { return kLocalUnavailable; }
  std::string AddCompany() override { return kLocalUnavailable; }
  std::string UpdateCompany() override { return kLocalUnavailable; }
  std::string DeleteCompany() override { return kLocalUnavailable; }
  std::string DeleteUsers() override { return kLocalUnavailable; }
  std::string DeleteCabinets() override { return kLocalUnavailable; }
  // Collecting users has no result to report, so these two steps do nothing and the refusal comes
  // from RegisterUsers.
  void BeginUserBatch() override {}
  void AppendUser() override {}
  std::string RegisterUsers(bool) override { return kLocalUnavailable; }
  std::string UpdateUsers() override { return kLocalUnavailable; }
  std::string MarkUserChanged() override { return kLocalUnavailable; }
  std::string RefreshReservations(long long) override { return kLocalUnavailable; }
  std::string UploadFile() override { return kLocalUnavailable; }
  // Does nothing and does not throw, so it can also be called after a failed transfer.
  void EndProgress() override {}
  std::string GetFileList(const std::string&, List<DistFileRow>*) override { return kLocalUnavailable; }
  std::string DeleteFile(long, const std::string&, long, long long) override { return kLocalUnavailable; }
  std::string GetLastDistributionDates(List<DistDateRow>*) override { return kLocalUnavailable; }
  std::string SendNoticeMail(const std::string&, const std::string&, short, const std::string&) override {
    return kLocalUnavailable;
  }
  std::string UpdateDoneFlag(short) override { return kLocalUnavailable; }
  // Without a result text: a call the service cannot take fails as a call.
  void AddReservation() override { Unavailable(); }
  void AppendReservationMail() override { Unavailable(); }
  std::string GetReservations(List<DistReservationRow>*, long long) override { return kLocalUnavailable; }
  std::string GetReservationMails(List<DistMailRow>*, const std::string&, long) override { return kLocalUnavailable; }
  std::string GetReservationMailResults(List<DistMailRow>*, long) override { return kLocalUnavailable; }
  // Throws although it could return a text, and the two flags keep the caller's values. The return
  // after the throw is never reached.
  std::string CheckEmployeeReservation(long, std::string*, bool*, bool*, long long) override {
    Unavailable();
    return {};
  }
  std::string HasReservationMails(const std::string&, bool*) override {
    Unavailable();
    return {};
  }
  std::string RemoveReservation() override { return kLocalUnavailable; }
  std::string RemoveReservationMail(long, const std::string&) override { return kLocalUnavailable; }
  std::string RemoveReservationList(const std::string&) override { return kLocalUnavailable; }
  std::string GetLockState(long long, long, List<DistLockRow>*) override { return kLocalUnavailable; }
  std::string ReleaseLock(long long, long) override { return kLocalUnavailable; }
  // Throws too, so no local clock time can pass for the server's.
  std::string GetServerTime(std::string*) override {
    Unavailable();
    return {};
  }

 private:
  // The only place that throws. Being noreturn, it tells the compiler that nothing after a call to
  // it runs.
  [[noreturn]] static void Unavailable() { throw _com_error(E_FAIL, kLocalUnavailableText); }
  // One slot for each Prop value, indexed by the enumerator. Count must stay the last one, since
  // it gives the size and is not itself a valid index.
  std::array<std::string, static_cast<size_t>(Prop::Count)> props_;
};
}  // namespace

// Each call makes a new object with empty properties, and the caller owns it.
IDistributionService* NewLocalDistribution() { return new ClLocalDistribution(); }
