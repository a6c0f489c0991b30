// The employee-picture reader and writer over the image component.
#include "ClShainImage.h"

#include <cstdio>
#include <new>

#include "ClGlobalArray.h"
#include "ClMsgMgr.h"
#include "ZAMImage.h"
#include "com/comdef.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {
// Moves one employee picture between the database and a byte array through a COM image component.
// Open selects the picture with a stored procedure call and reports its size, Read or Write then
// transfers the bytes, and Close ends the access. A failed component call leaves its message in
// ClMsgMgr and returns kDbError, while a bad array range or a failed creation throws bad_alloc.
constexpr long kDbError = -10100;

long Failed(HRESULT hr) {
  ClMsgMgr::Instance()->SetDtlMsg(_com_error(hr, wpcom::TakeErrorText()));
  return kDbError;
}

// The array's bytes from element first on, checked against count bytes.
unsigned char* Span(ClGlobalArray* array, long first, long count) {
  if (!array || first < 0 || count < 0) throw std::bad_alloc();
  const long long size = array->GetElementSize();
  const long long have = size * array->GetSize();
  // first counts elements but count is in bytes. With 10 elements of 4 bytes and first 3, 12 bytes
  // are passed over and count may be at most 28.
  if (first * size > have || count > have - first * size) throw std::bad_alloc();
  return static_cast<unsigned char*>(array->Lock()) + first * size;
}

// Gives the lock of Span back however the call ends.
struct Unlock {
  ClGlobalArray* a;
  ~Unlock() { GlobalUnlock(a->GetHandle()); }
};
}  // namespace

ClShainImage::ClShainImage() {
  HRESULT hr = CoCreateInstance(CLSID_ZAMImage, nullptr, CLSCTX_INPROC_SERVER, IZAMImage::iid,
                                reinterpret_cast<void**>(&m_image));
  if (FAILED(hr) || !m_image) {
    m_image = nullptr;
    ClMsgMgr::Instance()->SetDtlMsg(FAILED(hr) ? hr : E_NOINTERFACE);
    // Throwing here lets the other methods use m_image without a null test.
    throw std::bad_alloc();
  }
}

ClShainImage::~ClShainImage() {
  if (m_image) m_image->Release();
}

long ClShainImage::Open(IZAMDatabase* db, long shainId, long historyId, long subId, long order, long* size) {
  char call[128];
  std::snprintf(call, sizeof call, "{call %s(%d,%d,%d,%d)}", "kqel_sp_J010_SELECT_IMAGE", static_cast<int>(shainId),
                static_cast<int>(historyId), static_cast<int>(subId), static_cast<int>(order));
  long n = 0;
  HRESULT hr = m_image->Open(db, _bstr_t(call).GetBSTR(), &n);
  if (FAILED(hr)) return Failed(hr);
  if (size) *size = n;
  return 0;
}

long ClShainImage::Read(ClGlobalArray* array, long first, long count) {
  unsigned char* to = Span(array, first, count);
  // Built only after Span has returned: a Span that throws on its checks has taken no lock to give
  // back.
  Unlock unlock{array};
  long got = 0;
  HRESULT hr = m_image->Read(to, count, &got);
  if (FAILED(hr)) return Failed(hr);
  // Fewer bytes than the picture was said to hold would leave zeros behind.
  if (got != count) {
    ClMsgMgr::Instance()->SetDtlMsg("画像データが途中で終わっています。");
    return kDbError;
  }
  return 0;
}

long ClShainImage::Write(ClGlobalArray* array, long count) {
  unsigned char* from = Span(array, 0, count);
  Unlock unlock{array};
  long put = 0;
  HRESULT hr = m_image->Write(from, count, &put);
  if (FAILED(hr)) return Failed(hr);
  return 0;
}

long ClShainImage::Close() {
  HRESULT hr = m_image->Close();
  if (FAILED(hr)) return Failed(hr);
  return 0;
}
