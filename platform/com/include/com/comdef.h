// Compiler-support classes of COM: _com_error (what the call wrappers
// raise), _bstr_t and the smart pointer _com_ptr_t.
#pragma once

#include <string>
#include <utility>

#include "com/com.h"

// Error raised by a failing call wrapper: the HRESULT and, when the object
// gave one, its description (CP932).
class _com_error {
 public:
  explicit _com_error(HRESULT hr, std::string description = {}, std::string source = {})
      : hr_(hr), desc_(std::move(description)), source_(std::move(source)) {}
  HRESULT Error() const { return hr_; }
  // Description from the failing object, CP932; empty when it gave none.
  const char* Description() const { return desc_.c_str(); }
  // Name of the failing object, CP932; empty when it gave none.
  const char* Source() const { return source_.c_str(); }
  // The system's text for the HRESULT; for a code it has no text for,
  // "IDispatch error #n" (n counted from 0x80040200) or "Unknown error 0x...".
  const char* ErrorMessage() const;

 private:
  HRESULT hr_;
  std::string desc_;
  std::string source_;
  mutable std::string msg_;
};

// Raises _com_error for hr with the description the failing object left
// for this thread (see wpcom::SetErrorText), clearing it.
[[noreturn]] void _com_issue_error(HRESULT hr);

namespace wpcom {
// An object keeps the description of its last failure here (CP932) before
// returning a failing HRESULT; the wrapper takes it into the _com_error.
void SetErrorText(std::string text);
std::string TakeErrorText();
// The failing object's name that goes with it (CP932).
void SetErrorSource(std::string source);
std::string TakeErrorSource();
}  // namespace wpcom

// Owning BSTR wrapper; converts from and to CP932.
class _bstr_t {
 public:
  _bstr_t() = default;
  _bstr_t(const char* cp932);
  _bstr_t(const OLECHAR* s) : b_(s ? SysAllocString(s) : nullptr) {}
  _bstr_t(BSTR s, bool copy) : b_(copy ? (s ? SysAllocString(s) : nullptr) : s) {}
  _bstr_t(const _bstr_t& o) : b_(o.b_ ? SysAllocStringLen(o.b_, SysStringLen(o.b_)) : nullptr) {}
  _bstr_t(_bstr_t&& o) noexcept : b_(std::exchange(o.b_, nullptr)) {}
  _bstr_t& operator=(_bstr_t o) {
    std::swap(b_, o.b_);
    narrow_.clear();
    return *this;
  }
  ~_bstr_t() { SysFreeString(b_); }
  operator const OLECHAR*() const { return b_; }
  operator const char*() const;
  BSTR GetBSTR() const { return b_; }
  BSTR Detach() { return std::exchange(b_, nullptr); }
  UINT length() const { return SysStringLen(b_); }

 private:
  BSTR b_ = nullptr;
  mutable std::string narrow_;
};

// Smart pointer holding one reference. T names its interface id as T::iid.
template <class T>
class _com_ptr_t {
 public:
  _com_ptr_t() = default;
  _com_ptr_t(std::nullptr_t) {}
  // Takes a new reference to p.
  _com_ptr_t(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  _com_ptr_t(T* p, bool add_ref) : p_(p) {
    if (p_ && add_ref) p_->AddRef();
  }
  _com_ptr_t(const _com_ptr_t& o) : _com_ptr_t(o.p_) {}
  _com_ptr_t(_com_ptr_t&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  _com_ptr_t& operator=(_com_ptr_t o) {
    std::swap(p_, o.p_);
    return *this;
  }
  _com_ptr_t& operator=(T* p) { return *this = _com_ptr_t(p); }
  ~_com_ptr_t() {
    if (p_) p_->Release();
  }
  HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD ctx = CLSCTX_ALL) {
    Release();
    return CoCreateInstance(clsid, outer, ctx, T::iid, reinterpret_cast<void**>(&p_));
  }
  void Release() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  void Attach(T* p) {
    Release();
    p_ = p;
  }
  T* Detach() { return std::exchange(p_, nullptr); }
  T* GetInterfacePtr() const { return p_; }
  T** operator&() {
    Release();
    return &p_;
  }
  T* operator->() const {
    if (!p_) _com_issue_error(E_POINTER);
    return p_;
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};
