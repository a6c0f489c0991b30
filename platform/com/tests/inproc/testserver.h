// The class the COM tests' in-process server library serves.
#pragma once

#include "com/com.h"

inline constexpr CLSID CLSID_WmTestServerThing = wpcom::MakeGuid("{5E3C0A17-6B2D-4F19-9A44-0C1D2E3F4A5B}");

struct IWmServerThing : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{5E3C0A18-6B2D-4F19-9A44-0C1D2E3F4A5B}");
  virtual int Value() = 0;
  // Objects of the library still alive.
  virtual int Live() = 0;

 protected:
  ~IWmServerThing() = default;
};
