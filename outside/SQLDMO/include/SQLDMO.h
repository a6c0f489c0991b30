// SQL-DMO SQLServer object, as far as the database core uses it: service
// status and control of the embedded instance. The embedded instance runs
// whenever the program does, so Status answers 1 (running) and it cannot
// be stopped or paused.
#pragma once

#include "com/com.h"

struct IWSQLDMOServer : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{10020205-E260-11CF-AE68-00AA004A34D5}");
  virtual HRESULT put_Name(BSTR name) = 0;
  // 0 unknown, 1 running, 2 paused, 3 stopped, 4 starting, 5 stopping,
  // 6 continuing, 7 pausing.
  virtual HRESULT get_Status(long* status) = 0;
  virtual HRESULT Start(VARIANT_BOOL startMode, BSTR server, BSTR login, BSTR password) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Continue() = 0;

 protected:
  ~IWSQLDMOServer() = default;
};

inline constexpr CLSID CLSID_SQLDMOServer = wpcom::MakeGuid("{10020200-E260-11CF-AE68-00AA004A34D5}");

namespace sqldmo {
bool RegisterClasses();
inline const bool kClassesRegistered = RegisterClasses();
// Tests: the status every object reports from now on (1 restores).
void SetStatus(long status);
}  // namespace sqldmo
