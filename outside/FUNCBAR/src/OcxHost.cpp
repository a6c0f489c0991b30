// Dispatch helpers of the hosted controls, their argument readers, the
// event source and the event table walk of hosts.
#include <OcxHost.h>

#include <com/object.h>
#include <com/olectl.h>
#include <gdi/afxgdi.h>

namespace {

// A font handed over by handle; the handle stays its owner's.
class BorrowedFont final : public wpcom::Object<BorrowedFont, IFont> {
 public:
  explicit BorrowedFont(HFONT f) : font_(f) {}
  HRESULT get_hFont(HFONT* font) override {
    if (!font) return E_POINTER;
    *font = font_;
    return font_ ? S_OK : E_FAIL;
  }

 private:
  HFONT font_;
};

const VARIANT* Arg(const VARIANT* args, int count, int at) {
  return args && at >= 0 && at < count ? &args[at] : nullptr;
}

// The interface held by a VT_UNKNOWN (or by reference) argument.
template <class I>
I* Held(const VARIANT* v) {
  if (!v) return nullptr;
  IUnknown* unk = nullptr;
  if (v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) unk = v->punkVal;
  else if (v->vt == (VT_BYREF | VT_VARIANT) && v->pvarVal) return Held<I>(v->pvarVal);
  if (!unk) return nullptr;
  I* p = nullptr;
  if (FAILED(unk->QueryInterface(I::iid, reinterpret_cast<void**>(&p)))) return nullptr;
  return p;
}

}  // namespace

OcxArg::OcxArg(CFont* font) {
  vt = VT_UNKNOWN;
  punkVal = font ? new BorrowedFont(static_cast<HFONT>(*font)) : nullptr;
}

OcxArg::OcxArg(HWND hwnd) {
  vt = VT_I8;
  llVal = reinterpret_cast<intptr_t>(hwnd);
}

OcxArg::OcxArg(LONG* out) {
  vt = VT_BYREF | VT_I4;
  plVal = out;
}

OcxArg::OcxArg(long* out) {
  vt = VT_BYREF | VT_I8;
  pllVal = out;
}

OcxArg::OcxArg(VARIANT* out) {
  vt = VT_BYREF | VT_VARIANT;
  pvarVal = out;
}

bool OcxArgLong(const VARIANT* args, int count, int at, long* out) {
  const VARIANT* v = Arg(args, count, at);
  return v && wpcom::VariantToLong(*v, out);
}

bool OcxArgText(const VARIANT* args, int count, int at, std::string* out) {
  const VARIANT* v = Arg(args, count, at);
  return v && wpcom::VariantToText(*v, out);
}

bool OcxArgFont(const VARIANT* args, int count, int at, HFONT* out) {
  IFont* f = Held<IFont>(Arg(args, count, at));
  if (!f) return false;
  HFONT h = nullptr;
  bool ok = SUCCEEDED(f->get_hFont(&h)) && h;
  f->Release();
  if (ok) *out = h;
  return ok;
}

bool OcxArgPicture(const VARIANT* args, int count, int at, HBITMAP* out) {
  const VARIANT* v = Arg(args, count, at);
  if (v && (v->vt == VT_EMPTY || ((v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) && !v->punkVal))) {
    *out = nullptr;  // no picture
    return true;
  }
  IPicture* p = Held<IPicture>(v);
  if (!p) return false;
  OLE_HANDLE h = 0;
  SHORT type = PICTYPE_NONE;
  bool ok = SUCCEEDED(p->get_Handle(&h)) && SUCCEEDED(p->get_Type(&type)) &&
            (type == PICTYPE_BITMAP || type == PICTYPE_NONE);
  p->Release();
  if (ok) *out = type == PICTYPE_BITMAP ? reinterpret_cast<HBITMAP>(h) : nullptr;
  return ok;
}

bool OcxArgWindow(const VARIANT* args, int count, int at, HWND* out) {
  const VARIANT* v = Arg(args, count, at);
  if (!v) return false;
  if (v->vt == VT_I8) {
    *out = reinterpret_cast<HWND>(static_cast<intptr_t>(v->llVal));
    return true;
  }
  return false;
}

void OcxSetResult(VARIANT* result, long value) {
  if (!result) return;
  VariantClear(result);
  result->vt = VT_I4;
  result->lVal = static_cast<LONG>(value);
}

void OcxSetResult(VARIANT* result, const char* cp932) {
  if (!result) return;
  _variant_t v(cp932);
  VariantClear(result);
  *result = v.Detach();
}

long OCX_EVENT::Long(int i) const {
  long v = 0;
  OcxArgLong(args, count, i, &v);
  return v;
}

std::string OCX_EVENT::Text(int i) const {
  std::string s;
  OcxArgText(args, count, i, &s);
  return s;
}

bool OcxDispatchEvent(CWnd* host, const OCX_EVENTSINK_ENTRY* table, UINT ctrlId, const OCX_EVENT& e) {
  for (const OCX_EVENTSINK_ENTRY* p = table; p && p->ctrlId; ++p)
    if (p->ctrlId == ctrlId && p->dispid == e.dispid) {
      p->fn(host, e);
      return true;
    }
  return false;
}

void OcxEventSource::Send(HWND control, DISPID id, const VARIANT* args, int count) {
  HWND parent = control ? ::GetParent(control) : nullptr;
  if (!parent) return;
  OCX_EVENT e{id, args, count};
  ::SendMessage(parent, WM_OCXEVENT, static_cast<WPARAM>(::GetDlgCtrlID(control)), reinterpret_cast<LPARAM>(&e));
}

void OcxEventSource::Fire(HWND control, DISPID id, const VARIANT* args, int count) {
  if (m_busy) {
    Pending p{id, {}};
    for (int i = 0; i < count; ++i) p.args.emplace_back(args[i]);
    m_queue.push_back(std::move(p));
    return;
  }
  m_busy = true;
  Send(control, id, args, count);
  while (!m_queue.empty() && ::IsWindow(control)) {
    Pending p = std::move(m_queue.front());
    m_queue.pop_front();
    Send(control, p.id, p.args.data(), static_cast<int>(p.args.size()));
  }
  m_queue.clear();
  m_busy = false;
}

long ClOcxWnd::GetProperty(DISPID id) {
  _variant_t r;
  Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &r);
  long v = 0;
  wpcom::VariantToLong(r, &v);
  return v;
}

long ClOcxWnd::GetProperty(DISPID id, OcxArg index) {
  _variant_t r;
  Invoke(id, DISPATCH_PROPERTYGET, &index, 1, &r);
  long v = 0;
  wpcom::VariantToLong(r, &v);
  return v;
}

long ClOcxWnd::GetProperty(DISPID id, OcxArg i, OcxArg j) {
  OcxArg a[2] = {std::move(i), std::move(j)};
  _variant_t r;
  Invoke(id, DISPATCH_PROPERTYGET, a, 2, &r);
  long v = 0;
  wpcom::VariantToLong(r, &v);
  return v;
}

std::string ClOcxWnd::GetTextProperty(DISPID id, OcxArg i, OcxArg j) {
  OcxArg a[2] = {std::move(i), std::move(j)};
  _variant_t r;
  if (FAILED(Invoke(id, DISPATCH_PROPERTYGET, a, 2, &r))) return {};
  std::string s;
  wpcom::VariantToText(r, &s);
  return s;
}

HRESULT ClOcxWnd::SetProperty(DISPID id, OcxArg value) { return Invoke(id, DISPATCH_PROPERTYPUT, &value, 1, nullptr); }

HRESULT ClOcxWnd::SetProperty(DISPID id, OcxArg index, OcxArg value) {
  OcxArg a[2] = {std::move(index), std::move(value)};
  return Invoke(id, DISPATCH_PROPERTYPUT, a, 2, nullptr);
}

HRESULT ClOcxWnd::SetProperty(DISPID id, OcxArg i, OcxArg j, OcxArg value) {
  // Moved, not copied: a text argument is not allocated twice.
  OcxArg a[3] = {std::move(i), std::move(j), std::move(value)};
  return Invoke(id, DISPATCH_PROPERTYPUT, a, 3, nullptr);
}

void ClOcxWnd::FireEvent(DISPID id, std::initializer_list<OcxArg> args) {
  std::vector<VARIANT> v(args.begin(), args.end());
  FireEvent(id, v.data(), static_cast<int>(v.size()));
}
