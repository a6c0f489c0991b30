// Dispatch helpers of the hosted bars and the event table walk of hosts.
#include <OcxHost.h>

#ifndef DISP_E_MEMBERNOTFOUND
#define DISP_E_MEMBERNOTFOUND WM_HR(0x80020003)
#endif

bool OcxDispatchEvent(CWnd* host, const OCX_EVENTSINK_ENTRY* table, UINT ctrlId, const OCX_EVENT& e) {
  for (const OCX_EVENTSINK_ENTRY* p = table; p && p->ctrlId; ++p)
    if (p->ctrlId == ctrlId && p->dispid == e.dispid) {
      p->fn(host, e);
      return true;
    }
  return false;
}

long ClOcxWnd::GetProperty(DISPID id, long index) {
  OcxArg a(index);
  long r = 0;
  Invoke(id, DISPATCH_PROPERTYGET, &a, 1, &r);
  return r;
}

void ClOcxWnd::SetProperty(DISPID id, OcxArg value) { Invoke(id, DISPATCH_PROPERTYPUT, &value, 1, nullptr); }

void ClOcxWnd::SetProperty(DISPID id, long index, OcxArg value) {
  OcxArg a[2] = {OcxArg(index), value};
  Invoke(id, DISPATCH_PROPERTYPUT, a, 2, nullptr);
}

long ClOcxWnd::InvokeMethod(DISPID id) {
  long r = 0;
  Invoke(id, DISPATCH_METHOD, nullptr, 0, &r);
  return r;
}

long ClOcxWnd::InvokeMethod(DISPID id, OcxArg a) {
  long r = 0;
  Invoke(id, DISPATCH_METHOD, &a, 1, &r);
  return r;
}

long ClOcxWnd::InvokeMethod(DISPID id, OcxArg a, OcxArg b) {
  OcxArg args[2] = {a, b};
  long r = 0;
  Invoke(id, DISPATCH_METHOD, args, 2, &r);
  return r;
}

void ClOcxWnd::FireEvent(DISPID id, const long* args, int count) {
  HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  OCX_EVENT e{id, args, count};
  ::SendMessage(parent, WM_OCXEVENT, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&e));
}
