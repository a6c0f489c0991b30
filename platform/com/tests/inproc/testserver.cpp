// An in-process server as the COM tests load it: one class behind the
// exported DllGetClassObject, written with the interface headers only (it
// calls nothing of the program that loads it).
#include <atomic>
#include <new>

#include "testserver.h"

namespace {
std::atomic<int> g_serverLive{0};

class ServerThing final : public IWmServerThing {
 public:
  ServerThing() { ++g_serverLive; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!(riid == IID_IUnknown || riid == IWmServerThing::iid)) return E_NOINTERFACE;
    *ppv = static_cast<IWmServerThing*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
  }
  int Value() override { return 7; }
  int Live() override { return g_serverLive.load(); }

 private:
  ~ServerThing() { --g_serverLive; }
  std::atomic<ULONG> refs_{1};
};

class ServerFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!(riid == IID_IUnknown || riid == IID_IClassFactory)) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  // One static class object: its count does not matter.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* t = new (std::nothrow) ServerThing;
    if (!t) return E_OUTOFMEMORY;
    const HRESULT hr = t->QueryInterface(riid, ppv);
    t->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};
ServerFactory g_serverFactory;
}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                             void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!(clsid == CLSID_WmTestServerThing)) return CLASS_E_CLASSNOTAVAILABLE;
  return g_serverFactory.QueryInterface(riid, ppv);
}
