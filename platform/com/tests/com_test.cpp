#include <gtest/gtest.h>

#include <vector>

#include "com/comdef.h"
#include "com/dispatch.h"
#include "com/object.h"
#include "com/textconv.h"

namespace {
struct IThing : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{11111111-2222-3333-4444-555555555555}");
  virtual int Value() = 0;
};
int g_live = 0;
struct Thing final : wpcom::Object<Thing, IThing> {
  Thing() { ++g_live; }
  ~Thing() { --g_live; }
  int Value() override { return 42; }
};
constexpr CLSID kClsid = wpcom::MakeGuid("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
HRESULT MakeThing(REFIID riid, void** ppv) { return wpcom::Create<Thing>(riid, ppv); }
}  // namespace

TEST(Com, CreatesByClassIdAndCountsReferences) {
  wpcom::RegisterFactory(kClsid, MakeThing);
  {
    _com_ptr_t<IThing> p;
    ASSERT_EQ(p.CreateInstance(kClsid), S_OK);
    EXPECT_EQ(p->Value(), 42);
    _com_ptr_t<IThing> q = p;
    EXPECT_EQ(g_live, 1);
  }
  EXPECT_EQ(g_live, 0);
  _com_ptr_t<IThing> none;
  EXPECT_EQ(none.CreateInstance(wpcom::MakeGuid("{00000000-0000-0000-0000-000000000001}")), REGDB_E_CLASSNOTREG);
  EXPECT_THROW(none->Value(), _com_error);
}

TEST(Com, ObjectHandsOutOnlyItsInterfaces) {
  IUnknown* unk = nullptr;
  ASSERT_EQ(wpcom::Create<Thing>(IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
  ASSERT_NE(unk, nullptr);
  EXPECT_EQ(g_live, 1);
  IThing* thing = nullptr;
  ASSERT_EQ(unk->QueryInterface(IThing::iid, reinterpret_cast<void**>(&thing)), S_OK);
  EXPECT_EQ(static_cast<IUnknown*>(thing), unk);
  EXPECT_EQ(thing->Value(), 42);
  void* other = &other;
  EXPECT_EQ(unk->QueryInterface(wpcom::MakeGuid("{00000000-0000-0000-0000-000000000002}"), &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(unk->QueryInterface(IThing::iid, nullptr), E_POINTER);
  EXPECT_EQ(thing->AddRef(), 3u);
  EXPECT_EQ(thing->Release(), 2u);
  EXPECT_EQ(thing->Release(), 1u);
  EXPECT_EQ(g_live, 1);
  EXPECT_EQ(unk->Release(), 0u);
  EXPECT_EQ(g_live, 0);
  // A refused interface still frees the new object.
  EXPECT_EQ(wpcom::Create<Thing>(wpcom::MakeGuid("{00000000-0000-0000-0000-000000000002}"), &other), E_NOINTERFACE);
  EXPECT_EQ(g_live, 0);
}

TEST(Com, BstrAndTextRoundTrip) {
  const char* jp = "社員表";  // 表 has trail byte 0x5C in CP932
  _bstr_t b(jp);
  EXPECT_EQ(b.length(), 3u);
  EXPECT_STREQ(static_cast<const char*>(b), jp);
  EXPECT_EQ(wpcom::Utf8ToCp932(wpcom::Cp932ToUtf8(jp)), jp);
  BSTR raw = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(SysStringLen(raw), 4u);
  SysFreeString(raw);
}

TEST(Com, ErrorCarriesDescription) {
  wpcom::SetErrorText("boom");
  try {
    _com_issue_error(E_FAIL);
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
    EXPECT_STREQ(e.Description(), "boom");
  }
  EXPECT_TRUE(wpcom::TakeErrorText().empty());
}

// A callee that records what Invoke hands it.
struct Recorder final : IDispatch {
  std::vector<VARTYPE> kinds;
  std::vector<LONG> values;
  UINT named = 0;
  DISPID namedId = 0;
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* r, EXCEPINFO* ex, UINT*) override {
    kinds.clear();
    values.clear();
    for (UINT i = 0; i < p->cArgs; ++i) {
      kinds.push_back(p->rgvarg[i].vt);
      long v = -1;
      wpcom::VariantToLong(p->rgvarg[i], &v);
      values.push_back(static_cast<LONG>(v));
    }
    named = p->cNamedArgs;
    namedId = named ? p->rgdispidNamedArgs[0] : 0;
    if (id == 9) return wpcom::RaiseException(ex, "test", "表が見つかりません");
    if (r) *r = wpcom::VarI4(42);
    return S_OK;
  }
};

TEST(Com, InvokePassesArgumentsLastFirstAndRaisesTheDescription) {
  Recorder rec;
  VARIANT r;
  VariantInit(&r);
  wpcom::Invoke(&rec, 1, DISPATCH_METHOD, &r, {wpcom::VarI4(1), wpcom::VarI2(2), wpcom::VarBool(true), wpcom::VarBstr("x")});
  EXPECT_EQ(rec.kinds, (std::vector<VARTYPE>{VT_BSTR, VT_BOOL, VT_I2, VT_I4}));
  EXPECT_EQ(rec.values, (std::vector<LONG>{-1, -1, 2, 1}));
  EXPECT_EQ(rec.named, 0u);
  EXPECT_EQ(r.lVal, 42);
  wpcom::Invoke(&rec, 2, DISPATCH_PROPERTYPUT, nullptr, {wpcom::VarI4(7)});
  EXPECT_EQ(rec.named, 1u);
  EXPECT_EQ(rec.namedId, DISPID_PROPERTYPUT);
  try {
    wpcom::Invoke(&rec, 9, DISPATCH_METHOD, &r, {});
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_EXCEPTION);
    EXPECT_STREQ(e.Description(), "表が見つかりません");
  }
}
