// The search add-on: the maker's search box in "Findwell.dll" of the
// program folder, started, shown, hidden and ended on demand, with the
// user's choice of showing it kept as saved value kind 1 "ZAM00001".
#pragma once

#include <functional>
#include <string>

#include "win/types.h"

// The four entries of the add-on; a missing one is null.
struct StFindwellApi {
  int (*start)(const char* product, const char* system, const char* product2, HWND main, const char* folder);
  int (*show)(const char* product);
  int (*hide)(const char* product);
  int (*end)(const char* product);
};

// Told when the add-on is not installed.
constexpr long kSearchAbsent = -10066;

class CFWLforKvr {
 public:
  static CFWLforKvr* Instance();
  virtual ~CFWLforKvr();

  int Start();                 // 0 started or not wanted, -1 failure
  int End();                   // 0 when "EndFWLBox" ran, -1 otherwise
  int Show(bool remember);     // 0 or -1
  int Hide(bool remember);     // 0 or -1
  // Shows it when hidden, hides it when shown: 0, or -1 when the add-on is
  // not installed (nothing changes then and the caller says so).
  int Toggle();
  int IsShown() const;         // the setting while loaded, else 0
  int Load();                  // 0 or -1
  int Free();                  // 0 or -1
  bool Loaded() const { return m_loaded; }
  bool Installed();            // loaded, or its library can be found

  // The setting: 1 shown (also when it cannot be read).
  static int Setting();
  static void StoreSetting(int value);

  // Finds and binds the add-on library at a host path; false when it is
  // not there. Programs here load no add-on libraries, so by default the
  // add-on is absent.
  using Loader = std::function<bool(const std::string& path, StFindwellApi* api)>;
  static void SetLoader(Loader loader);

 private:
  CFWLforKvr() = default;
  bool m_loaded = false;
  StFindwellApi m_api{};
};
