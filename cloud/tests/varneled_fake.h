// A scripted distribution service for headless tests: each member answers
// from its own queue (a result text, or a thrown failure), then with its
// default; every call is recorded with the properties it saw.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "IDistributionService.h"
#include "com/comdef.h"

class FakeDistribution final : public IDistributionService {
 public:
  // One scripted answer: a result text, or a throw of E_FAIL with that
  // description when `fail` is set.
  struct Answer {
    std::string text;
    bool fail = false;
  };
  static Answer Throw(const std::string& why) { return {why, true}; }

  std::map<std::string, std::deque<Answer>> script;
  std::map<std::string, std::string> defaults{{"Login", "1|"}, {"IsConnected", "1"}};
  std::vector<std::string> calls;
  std::array<std::string, static_cast<size_t>(Prop::Count)> props;
  std::vector<std::pair<Prop, std::string>> puts;
  std::string refreshIni;
  // Properties the service itself changes when a member succeeds.
  std::map<std::string, std::vector<std::pair<Prop, std::string>>> effects;

  void Put(Prop p, const std::string& v) override {
    props[static_cast<size_t>(p)] = v;
    puts.emplace_back(p, v);
  }
  std::string Get(Prop p) const override { return props[static_cast<size_t>(p)]; }
  void SetRefreshIniPath(const std::string& path) override {
    Run("SetRefreshIniPath");
    refreshIni = path;
  }
  std::string Login() override { return Run("Login"); }
  void PreparePageArgument1() override { Run("PreparePageArgument1"); }
  void PreparePageArgument2() override { Run("PreparePageArgument2"); }
  bool IsConnected() override { return Run("IsConnected") == "1"; }

 private:
  std::string Run(const std::string& member) {
    calls.push_back(member);
    auto& q = script[member];
    Answer a{defaults.count(member) ? defaults[member] : std::string()};
    if (!q.empty()) {
      a = q.front();
      q.pop_front();
    }
    if (a.fail) throw _com_error(E_FAIL, a.text);
    for (auto& [p, v] : effects[member]) props[static_cast<size_t>(p)] = v;
    return a.text;
  }
};
