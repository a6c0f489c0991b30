// An in-process server as the COM tests load it: one class behind the
// exported DllGetClassObject, written with the interface headers only (it
// calls nothing of the program that loads it).
#include <atomic>
#include <new>

#include "com/object.h"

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

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                             void** ppv) {
  return wpcom::ServeClassObject<ServerThing>(CLSID_WmTestServerThing, clsid, riid, ppv);
}
