// The SQLServer object over the embedded instance.
#include "SQLDMO.h"

#include <atomic>
#include <string>

#include "com/comdef.h"

namespace {

std::atomic<long> g_status{1};

class Server final : public IWSQLDMOServer {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IWSQLDMOServer::iid) {
      *ppv = static_cast<IWSQLDMOServer*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG r = --refs_;
    if (r == 0) delete this;
    return r;
  }
  HRESULT put_Name(BSTR) override { return S_OK; }
  HRESULT get_Status(long* status) override {
    if (!status) return E_POINTER;
    *status = g_status.load();
    return S_OK;
  }
  HRESULT Start(VARIANT_BOOL, BSTR, BSTR, BSTR) override { return g_status == 3 ? Refuse() : S_OK; }
  HRESULT Continue() override { return g_status == 2 ? Refuse() : S_OK; }
  // The embedded instance lives with the program.
  HRESULT Stop() override { return Refuse(); }
  HRESULT Pause() override { return Refuse(); }

 private:
  static HRESULT Refuse() {
    wpcom::SetErrorText("The embedded instance cannot change its service state.");
    return E_FAIL;
  }
  std::atomic<ULONG> refs_{1};
};

HRESULT Make(REFIID riid, void** ppv) {
  auto* s = new Server;
  HRESULT hr = s->QueryInterface(riid, ppv);
  s->Release();
  return hr;
}

}  // namespace

namespace sqldmo {
bool RegisterClasses() { return wpcom::RegisterFactory(CLSID_SQLDMOServer, Make); }
void SetStatus(long status) { g_status = status; }
}  // namespace sqldmo
