// The distribution service this installation ships. The maker's service
// cannot be reached from here, so every member that needs it answers so in
// the result protocol, and the connection test answers false; properties
// are kept as a real component keeps them.
#include <array>

#include "IDistributionService.h"

namespace {
constexpr const char* kLocalUnavailable = "100|電子配信サービスはこの環境では利用できません。";

class ClLocalDistribution final : public IDistributionService {
 public:
  void Put(Prop prop, const std::string& value) override { props_[static_cast<size_t>(prop)] = value; }
  std::string Get(Prop prop) const override { return props_[static_cast<size_t>(prop)]; }
  void SetRefreshIniPath(const std::string& path) override { refresh_ = path; }
  std::string Login() override { return kLocalUnavailable; }
  void PreparePageArgument1() override { props_[static_cast<size_t>(Prop::PageArgument1)].clear(); }
  void PreparePageArgument2() override { props_[static_cast<size_t>(Prop::PageArgument2)].clear(); }
  bool IsConnected() override { return false; }

 private:
  std::array<std::string, static_cast<size_t>(Prop::Count)> props_;
  std::string refresh_;
};
}  // namespace

IDistributionService* NewLocalDistribution() { return new ClLocalDistribution(); }
