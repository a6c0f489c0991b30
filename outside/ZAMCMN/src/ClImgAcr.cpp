// The picture-store accessor: COM failures become -10100 with the error as
// detail text.
#include "ClImgAcr.h"

#include "ClMsgMgr.h"
#include "ZAMImage.h"
#include "com/comdef.h"

namespace {
// Forwards Open, Read, Write and Close to one IZAMImage object. Each wrapper returns -10007
// without that object and passes a failed HRESULT through Failed, which stores the error text with
// the message manager before -10100 goes back. Counts and sizes reach the caller only when the
// call succeeds.
long Failed(HRESULT hr) {
  ClMsgMgr::Instance()->SetDtlMsg(_com_error(hr, wpcom::TakeErrorText()));
  return -10100;
}
}  // namespace

// A failed creation is not reported here; m_image stays null and the later calls answer -10007.
ClImgAcr::ClImgAcr() {
  if (FAILED(CoCreateInstance(CLSID_ZAMImage, nullptr, CLSCTX_INPROC_SERVER, IZAMImage::iid,
                              reinterpret_cast<void**>(&m_image))))
    m_image = nullptr;
}

ClImgAcr::~ClImgAcr() {
  if (m_image) m_image->Release();
}

long ClImgAcr::Open(IZAMDatabase* db, const char* call, long* size) {
  if (!m_image || !db || !call) return -10007;
  long n = 0;
  HRESULT hr = m_image->Open(db, _bstr_t(call).GetBSTR(), &n);
  if (FAILED(hr)) return Failed(hr);
  if (size) *size = n;
  return 0;
}

// read may be null when the caller does not need the count delivered.
long ClImgAcr::Read(void* buffer, long count, long* read) {
  if (!m_image) return -10007;
  long got = 0;
  HRESULT hr = m_image->Read(buffer, count, &got);
  if (FAILED(hr)) return Failed(hr);
  if (read) *read = got;
  return 0;
}

long ClImgAcr::Write(const void* buffer, long count, long* written) {
  if (!m_image) return -10007;
  long put = 0;
  HRESULT hr = m_image->Write(buffer, count, &put);
  if (FAILED(hr)) return Failed(hr);
  if (written) *written = put;
  return 0;
}

long ClImgAcr::Close() {
  if (!m_image) return -10007;
  HRESULT hr = m_image->Close();
  return FAILED(hr) ? Failed(hr) : 0;
}
