// Stand-in of the e-application API component. Nothing here reaches the
// government portal (no exchange with it is published), so every portal
// operation checks its arguments, sends nothing and answers result code 2
// (a refusal that asks for no new login) with one error saying so.
#include "EAppApi.h"

#include <fstream>
#include <new>
#include <string>

#include "com/comdef.h"
#include "com/object.h"
#include "win/codepage.h"
#include "win/paths.h"

namespace {

constexpr LONG kRetRefused = 2;
constexpr const char* kUnavailableText = "この環境からはマイナポータルの電子申請サービスに接続できません。";

HRESULT Refuse(HRESULT hr, const std::string& why) {
  wpcom::SetErrorText(why);
  wpcom::SetErrorSource("EAppApi");
  return hr;
}

std::string Narrow(BSTR s) { return s ? wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))) : std::string(); }

bool ReadableFile(BSTR winPath) {
  const std::string path = Narrow(winPath);
  if (path.empty()) return false;
  std::ifstream in(wp::ToHostPath(path), std::ios::binary);
  return in.good();
}

// One error element {code, message}; false when memory ran out.
bool FillUnavailable(SAFEARRAY*& errors, LONG& count) {
  SAFEARRAY* a = SafeArrayCreateRecordVector(sizeof(PSErrorInfo), 0, 1);
  if (!a) return false;
  void* data = nullptr;
  SafeArrayAccessData(a, &data);
  auto* e = static_cast<PSErrorInfo*>(data);
  e->Code = _bstr_t(eappapi::kUnavailableCode).Detach();
  e->Message = _bstr_t(kUnavailableText).Detach();
  SafeArrayUnaccessData(a);
  errors = a;
  count = 1;
  return true;
}

class Component final : public wpcom::Object<Component, IEAppApi> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT Init(BSTR id) override {
    if (SysStringLen(id) == 0) return Refuse(E_INVALIDARG, "識別子がありません。");
    id_ = Narrow(id);
    return S_OK;
  }
  HRESULT GetProvider(BSTR method, BSTR corporateNumber, BSTR address, PSAuthProviderInfo* rec, BSTR* out,
                      LONG* ret) override {
    const std::string m = Narrow(method);
    if (m != "01" && m != "02") return Refuse(E_INVALIDARG, "認証方式が正しくありません。");
    if (SysStringLen(corporateNumber) != 13) return Refuse(E_INVALIDARG, "法人番号は13桁です。");
    if (SysStringLen(address) == 0) return Refuse(E_INVALIDARG, "接続先がありません。");
    return Answer(rec, out, ret);
  }
  HRESULT GetAuthUser(BSTR, BSTR, BSTR certificatePath, PSCertAuthUserInfo* rec, BSTR* out, LONG* ret) override {
    if (!ReadableFile(certificatePath)) return Refuse(E_INVALIDARG, "電子証明書のファイルを読めません。");
    return Answer(rec, out, ret);
  }
  HRESULT GetGbizIdAuthUser(PSGbizIdAuthUserInfo* rec, BSTR* out, LONG* ret) override {
    return Answer(rec, out, ret);
  }
  HRESULT SubmitApplicationSet(BSTR, BSTR, BSTR archive, BSTR, BSTR, PSSubmitApplicationSetInfo* rec, BSTR* out,
                               LONG* ret) override {
    if (!ReadableFile(archive)) return Refuse(E_INVALIDARG, "申請データのファイルを読めません。");
    return Answer(rec, out, ret);
  }
  HRESULT SubmitPreviousApp(BSTR, BSTR, BSTR, BSTR, BSTR, PSSubmitPreviousAppInfo* rec, BSTR* out,
                            LONG* ret) override {
    return Answer(rec, out, ret);
  }
  HRESULT GetReferenceNumber(BSTR tempo, PSReferenceNumberInfo* rec, BSTR* out, LONG* ret) override {
    if (SysStringLen(tempo) == 0) return Refuse(E_INVALIDARG, "仮受付番号がありません。");
    return Answer(rec, out, ret);
  }
  HRESULT ListAppSets(BSTR, BSTR, BSTR, BSTR, BSTR, PSListAppSetsInfo* rec, BSTR* out, LONG* ret) override {
    return Answer(rec, out, ret);
  }
  HRESULT ListApp(BSTR referenceNum, PSListAppInfo* rec, BSTR* out, LONG* ret) override {
    if (SysStringLen(referenceNum) == 0) return Refuse(E_INVALIDARG, "受付番号がありません。");
    return Answer(rec, out, ret);
  }
  HRESULT MessageApp(BSTR msgId, PSMessageAppInfo* rec, BSTR* out, LONG* ret) override {
    if (SysStringLen(msgId) == 0) return Refuse(E_INVALIDARG, "通知の識別子がありません。");
    return Answer(rec, out, ret);
  }
  HRESULT DocumentApp(BSTR docId, PSDocumentAppInfo* rec, BSTR* out, LONG* ret) override {
    if (SysStringLen(docId) == 0) return Refuse(E_INVALIDARG, "公文書の識別子がありません。");
    return Answer(rec, out, ret);
  }
  HRESULT CancelAppSet(BSTR, BSTR referenceNum, BSTR procedureCode, BSTR, PSCancelAppSetInfo* rec, BSTR* out,
                       LONG* ret) override {
    if (SysStringLen(referenceNum) == 0 || SysStringLen(procedureCode) == 0)
      return Refuse(E_INVALIDARG, "取下げる申請の受付番号と手続コードが必要です。");
    return Answer(rec, out, ret);
  }
  HRESULT CorrectPreviousAppSet(BSTR, BSTR, BSTR, BSTR, PSCorrectPreviousAppSetInfo* rec, BSTR* out,
                                LONG* ret) override {
    return Answer(rec, out, ret);
  }
  HRESULT CorrectAppSet(BSTR, BSTR, BSTR archive, BSTR, PSCorrectAppSetInfo* rec, BSTR* out, LONG* ret) override {
    if (!ReadableFile(archive)) return Refuse(E_INVALIDARG, "補正データのファイルを読めません。");
    return Answer(rec, out, ret);
  }

 private:
  template <class Rec>
  HRESULT Answer(Rec* rec, BSTR* out, LONG* ret) {
    if (!rec || !out || !ret) return Refuse(E_POINTER, "結果の受け取り先がありません。");
    if (id_.empty()) return Refuse(E_UNEXPECTED, "初期化されていません。");
    if (rec->Errors) return Refuse(E_INVALIDARG, "結果の受け取り先が空ではありません。");
    if (!FillUnavailable(rec->Errors, rec->ErrorCount)) return E_OUTOFMEMORY;
    *ret = kRetRefused;
    return S_OK;
  }

  std::string id_;
};

}  // namespace

namespace eappapi {
bool RegisterClasses() { return wpcom::RegisterFactory(CLSID_EAppApi, wpcom::Create<Component>); }
}  // namespace eappapi
