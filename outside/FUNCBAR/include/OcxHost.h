// What the hosted controls share (the bars and the grid): property and
// method calls by dispatch id with VARIANT arguments, and events fired to
// the parent window, which finds the handler in its event-sink table.
// Arguments are numbers, CP932 texts, outputs (by reference), fonts and
// pictures (IFont, IPicture) and window handles.
#pragma once

#include <com/variant.h>
#include <win/afxwnd.h>

#include <deque>
#include <string>
#include <vector>

#ifndef WM_DISPID_DEFINED
#define WM_DISPID_DEFINED
using DISPID = LONG;
#endif
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

// Sent to the parent: wParam the control id, lParam an OCX_EVENT*.
#define WM_OCXEVENT 0x7F00
// Sent to a control whose members live behind its window: lParam an
// OCX_INVOKE*; the result is the HRESULT.
#define WM_OCXINVOKE 0x7F01

class CFont;

// One argument or output. Numbers are VT_I4 (colours VT_UI4), texts VT_BSTR
// from CP932, outputs VT_BYREF, fonts and pictures VT_UNKNOWN, window
// handles VT_I8.
class OcxArg : public _variant_t {
 public:
  using _variant_t::_variant_t;
  OcxArg() = default;
  OcxArg(const _variant_t& v) : _variant_t(v) {}
  OcxArg(const VARIANT& v) : _variant_t(v) {}
  // A font handed over by its handle: the callee copies what it needs.
  OcxArg(CFont* font);
  OcxArg(HWND hwnd);
  // Outputs the callee writes through.
  OcxArg(LONG* out);
  OcxArg(long* out);
  OcxArg(VARIANT* out);
};

// Readers of arguments: false when the argument is missing or of no fitting
// kind.
bool OcxArgLong(const VARIANT* args, int count, int at, long* out);
bool OcxArgText(const VARIANT* args, int count, int at, std::string* out);
bool OcxArgFont(const VARIANT* args, int count, int at, HFONT* out);
bool OcxArgPicture(const VARIANT* args, int count, int at, HBITMAP* out);
bool OcxArgWindow(const VARIANT* args, int count, int at, HWND* out);
// A result (may be null).
void OcxSetResult(VARIANT* result, long value);
void OcxSetResult(VARIANT* result, const char* cp932);

struct OCX_EVENT {
  DISPID dispid;
  const VARIANT* args;
  int count;
  // Argument i as a number (0 when missing) or as CP932 text.
  long Long(int i) const;
  std::string Text(int i) const;
};

struct OCX_INVOKE {
  DISPID id;
  WORD flags;
  VARIANT* args;
  int count;
  VARIANT* result;
};

// One entry of a host's event-sink table; the table ends with id 0.
struct OCX_EVENTSINK_ENTRY {
  UINT ctrlId;
  DISPID dispid;
  void (*fn)(CWnd* host, const OCX_EVENT& e);
};

// Finds and runs the host's entry for an event; true when one ran.
bool OcxDispatchEvent(CWnd* host, const OCX_EVENTSINK_ENTRY* table, UINT ctrlId, const OCX_EVENT& e);

// Fires a control's events to its parent, synchronously; an event raised
// while a handler of this control runs waits until that handler returns,
// so a handler that acts on the control never re-enters itself.
class OcxEventSource {
 public:
  void Fire(HWND control, DISPID id, const VARIANT* args, int count);
  bool Busy() const { return m_busy; }

 private:
  struct Pending {
    DISPID id;
    std::vector<_variant_t> args;
  };
  void Send(HWND control, DISPID id, const VARIANT* args, int count);
  bool m_busy = false;
  std::deque<Pending> m_queue;
};

class ClOcxWnd : public CWnd {
 public:
  // Property put and get, and methods; unknown ids give DISP_E_MEMBERNOTFOUND.
  virtual HRESULT Invoke(DISPID id, WORD flags, VARIANT* args, int count, VARIANT* result) = 0;
  long GetProperty(DISPID id);
  long GetProperty(DISPID id, OcxArg index);
  long GetProperty(DISPID id, OcxArg i, OcxArg j);
  std::string GetTextProperty(DISPID id, OcxArg i, OcxArg j);
  HRESULT SetProperty(DISPID id, OcxArg value);
  HRESULT SetProperty(DISPID id, OcxArg index, OcxArg value);
  HRESULT SetProperty(DISPID id, OcxArg i, OcxArg j, OcxArg value);
  // A method with its arguments; the result as a number.
  template <class... A>
  long InvokeMethod(DISPID id, A... a) {
    OcxArg args[] = {OcxArg(a)..., OcxArg()};
    _variant_t r;
    Invoke(id, DISPATCH_METHOD, args, static_cast<int>(sizeof...(A)), &r);
    long v = 0;
    wpcom::VariantToLong(r, &v);
    return v;
  }
  // The same, returning the HRESULT.
  template <class... A>
  HRESULT CallMethod(DISPID id, A... a) {
    OcxArg args[] = {OcxArg(a)..., OcxArg()};
    return Invoke(id, DISPATCH_METHOD, args, static_cast<int>(sizeof...(A)), nullptr);
  }

 protected:
  // Sends the event to the parent window.
  void FireEvent(DISPID id, const VARIANT* args, int count) { m_events.Fire(m_hWnd, id, args, count); }
  void FireEvent(DISPID id, std::initializer_list<OcxArg> args);

 private:
  OcxEventSource m_events;
};
