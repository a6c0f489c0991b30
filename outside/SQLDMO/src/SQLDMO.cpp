// The SQLServer object over the embedded instance.
#include "SQLDMO.h"

#include <atomic>
#include <string>

#include "com/comdef.h"
#include "com/object.h"

namespace {

// Answers service queries from one process-wide status instead of asking a real service: SetStatus
// writes it, get_Status copies it out, and Start and Continue test it to choose between success
// and refusal.
std::atomic<long> g_status{1};

class Server final : public wpcom::Object<Server, IWSQLDMOServer> {
 public:
  HRESULT put_Name(BSTR) override { return S_OK; }
  HRESULT get_Status(long* status) override {
    if (!status) return E_POINTER;
    *status = g_status.load();
    return S_OK;
  }
  // Start is refused only at status 3 and Continue only at status 2; at other values they succeed
  // and leave g_status unchanged.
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
};

}  // namespace

namespace sqldmo {
bool RegisterClasses() { return wpcom::RegisterFactory(CLSID_SQLDMOServer, wpcom::Create<Server>); }
void SetStatus(long status) { g_status = status; }
}  // namespace sqldmo
