// What the hosted bar controls share: property and method calls by
// dispatch id, and events fired to the parent window, which finds the
// handler in its event-sink table. Arguments are the few kinds the bars
// take: numbers, texts, fonts and window handles.
#pragma once

#include <win/afxwnd.h>

#ifndef WM_DISPID_DEFINED
#define WM_DISPID_DEFINED
using DISPID = LONG;
#endif
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4

// Sent to the parent: wParam the control id, lParam an OCX_EVENT*.
#define WM_OCXEVENT 0x7F00

struct OcxArg {
  enum Kind { kLong, kText, kFont, kWindow } kind = kLong;
  long l = 0;
  const char* text = nullptr;
  CFont* font = nullptr;
  HWND hwnd = nullptr;
  OcxArg(long v) : l(v) {}
  OcxArg(int v) : l(v) {}
  OcxArg(unsigned long v) : l(static_cast<long>(v)) {}
  OcxArg(const char* s) : kind(kText), text(s) {}
  OcxArg(CFont* f) : kind(kFont), font(f) {}
  OcxArg(HWND h) : kind(kWindow), hwnd(h) {}
};

struct OCX_EVENT {
  DISPID dispid;
  const long* args;
  int count;
};

// One entry of a host's event-sink table; the table ends with id 0.
struct OCX_EVENTSINK_ENTRY {
  UINT ctrlId;
  DISPID dispid;
  void (*fn)(CWnd* host, const OCX_EVENT& e);
};

// Finds and runs the host's entry for an event; true when one ran.
bool OcxDispatchEvent(CWnd* host, const OCX_EVENTSINK_ENTRY* table, UINT ctrlId, const OCX_EVENT& e);

class ClOcxWnd : public CWnd {
 public:
  // Property put and get, and methods; unknown ids give DISP_E_MEMBERNOTFOUND.
  virtual HRESULT Invoke(DISPID id, WORD flags, const OcxArg* args, int count, long* result) = 0;
  long GetProperty(DISPID id, long index);
  void SetProperty(DISPID id, OcxArg value);
  void SetProperty(DISPID id, long index, OcxArg value);
  long InvokeMethod(DISPID id);
  long InvokeMethod(DISPID id, OcxArg a);
  long InvokeMethod(DISPID id, OcxArg a, OcxArg b);

 protected:
  // Sends the event to the parent window.
  void FireEvent(DISPID id, const long* args, int count);
};
