// Reference counting, interface lookup and the factory of our own COM
// objects that hand out one interface: class X final : public
// wpcom::Object<X, IX>, registered as wpcom::RegisterFactory(CLSID_X,
// wpcom::Create<X>).
#pragma once

#include <atomic>
#include <new>

#include "com/com.h"

namespace wpcom {

// T implements I; a new object holds one reference, the last Release
// deletes it as a T.
template <class T, class I>
class Object : public I {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == I::iid) {
      *ppv = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    ULONG r = --refs_;
    if (r == 0) delete static_cast<T*>(this);
    return r;
  }

 protected:
  Object() = default;
  ~Object() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

// A factory: a new T asked for the interface riid. Out of memory is a
// failure code, never an exception across the component boundary.
template <class T>
HRESULT Create(REFIID riid, void** ppv) {
  T* o = new (std::nothrow) T;
  if (!o) {
    if (ppv) *ppv = nullptr;
    return E_OUTOFMEMORY;
  }
  HRESULT hr = o->QueryInterface(riid, ppv);
  o->Release();
  return hr;
}

// The class object of an in-process server's class T: one static object
// whose count does not matter, making a new T each time it is asked.
template <class T>
class ClassFactory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (!(riid == IID_IUnknown || riid == IID_IClassFactory)) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return Create<T>(riid, ppv);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

// The body of DllGetClassObject for a server of the one class `served`.
template <class T>
HRESULT ServeClassObject(REFCLSID served, REFCLSID clsid, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!(clsid == served)) return CLASS_E_CLASSNOTAVAILABLE;
  static ClassFactory<T> factory;
  return factory.QueryInterface(riid, ppv);
}

}  // namespace wpcom
