// Photos and pictures: every read (from the database) or import (from a
// file) is a request served by a worker of its own; the window takes the
// request out at the worker's end message (1058, 1), joins the worker and
// applies the image when it is still the one wanted.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "ClImage.h"
#include "ClImgAcr.h"
#include "ClJ010Access.h"
#include "ClJ010Proc.h"
#include "_CDataMgr.h"
#include "win/paths.h"
#include "wlib/check.h"

namespace {
constexpr long kBlock = 65536;
}  // namespace

long ClJ010PrcBase::StartPicThread(char kind) {
  auto* image = new (std::nothrow) ClImage;
  if (!image) return -10000;
  auto thread = std::make_shared<ClJ010Thread>();
  ClJ010Thread* self = thread.get();
  ClLockAcr lk(m_lockImage);
  if (!thread->Start([this, self, kind] { ImageWorkerBody(self, kind); })) {
    delete image;
    return -10000;
  }
  UStJ010PIC q;
  q.thread = thread;
  q.dwThreadId = thread->Id();
  q.pImage = image;
  q.stRow = m_stImageWork;
  q.cKind = kind;
  m_lstImageQueue.push_back(std::move(q));
  m_pImageWork = image;
  m_dwImageThreadId = thread->Id();
  return 0;
}

long ClJ010PrcBase::StartImageRead() { return StartPicThread('D'); }
long ClJ010PrcBase::StartImageImport() { return StartPicThread('F'); }

// The worker's request is found by its id; the image it fills is touched by
// no one else until the end message.
void ClJ010PrcBase::ImageWorkerBody(ClJ010Thread* self, char kind) {
  const uint32_t id = self->Id();
  UStJ010PIC q = GetPicRequest(id, 0);
  if (!q.pImage) {
    PostToWnd(WM_J010_SHOWMSG, WPARAM(-10007), 0);
    return;
  }
  PostToWnd(1058, 0, LPARAM(id));
  if (kind == 'D') {
    q.bytes.clear();
    long r = ReadImageData(&q);
    if (r < 0)
      PostToWnd(WM_J010_SHOWMSG, WPARAM(r), 0);
    else if (!q.bytes.empty() && !q.bCancelled)
      q.pImage->Create(q.bytes.data(), q.bytes.size());
  } else {
    q.pImage->LoadFromFile(q.stRow.r.ImagePath);
  }
  PostToWnd(1058, 1, LPARAM(id));
}

UStJ010PIC ClJ010PrcBase::GetPicRequest(uint32_t threadId, int remove) {
  ClLockAcr lk(m_lockImage);
  for (auto it = m_lstImageQueue.begin(); it != m_lstImageQueue.end(); ++it)
    if (it->dwThreadId == threadId) {
      UStJ010PIC q = *it;
      if (remove) m_lstImageQueue.erase(it);
      return q;
    }
  return UStJ010PIC();
}

UStJ010PIC ClJ010PrcBase::FindPicRequest(long shain) {
  ClLockAcr lk(m_lockImage);
  for (const UStJ010PIC& q : m_lstImageQueue)
    if (q.stRow.r.ShainID == shain) return q;
  return UStJ010PIC();
}

long ClJ010PrcBase::GetPicQueueCount() {
  ClLockAcr lk(m_lockImage);
  return long(m_lstImageQueue.size());
}

void ClJ010PrcBase::AbortImageRead(long shain) {
  UStJ010PIC q = FindPicRequest(shain);
  if (!q.thread) return;
  m_nImageAbortShain = int32_t(shain);
  q.thread->Join();
  m_nImageAbortShain = 0;
}

long ClJ010PrcBase::ReadImageData(UStJ010PIC* q) {
  ClLockAcr lk(m_lockData);
  ClJ010ImgAcs acs;
  if (!acs.IsReady()) return -10000;
  if (q->bCancelled) return 0;
  const StSPICINFO& r = q->stRow.r;
  long size = 0;
  long res = acs.Open(_CDataMgr::Instance()->GetConnection(1), r.ShainID, r.HistoryID, r.SubID, r.Order, &size);
  if (res < 0) return res;
  if (size > long(ClImage::kMaxBytes)) {
    acs.Close();
    return -10032;
  }
  q->bytes.assign(size_t(size > 0 ? size : 0), 0);
  for (long p = 0; p < size; p += kBlock) {
    if (m_nImageAbortShain.load() == r.ShainID) {
      q->bCancelled = 1;
      return acs.Close();
    }
    long got = 0;
    res = acs.Read(q->bytes.data() + p, std::min(kBlock, size - p), &got);
    if (res < 0) {
      acs.Close();
      return res;
    }
  }
  return acs.Close();
}

long ClJ010PrcBase::ApplyPicRequest(UStJ010PIC* q) {
  if (q->thread) q->thread->Join();
  if (q->dwThreadId != m_dwImageThreadId || q->stRow.r.ShainID != m_stShed.ShainID) {
    delete q->pImage;
    q->pImage = nullptr;
    return 0;
  }
  if (q->pImage == m_pImageWork) m_pImageWork = nullptr;
  if (q->stRow.r.ImageMode == 0) {
    delete m_pImage;
    m_pImage = nullptr;
    m_stImage = q->stRow;
    if (q->pImage && q->pImage->IsValid()) {
      m_pImage = q->pImage;
      m_bImageChanged = q->cKind == 'F' ? 1 : 0;
    } else {
      delete q->pImage;
    }
    q->pImage = nullptr;
    return 1;
  }
  if (q->stRow.r.ImageMode == 1) {
    delete m_pPicImage;
    m_pPicImage = nullptr;
    if (q->pImage && q->pImage->IsValid())
      m_pPicImage = q->pImage;
    else
      delete q->pImage;
    q->pImage = nullptr;
    return 0;
  }
  delete q->pImage;
  q->pImage = nullptr;
  return 0;
}

long ClJ010PrcBase::IsCurrentPhotoRequest(const UStJ010PIC& q) const {
  return q.dwThreadId == m_dwImageThreadId && q.stRow.r.ShainID == m_stShed.ShainID && q.stRow.r.ImageMode == 0 ? 1
                                                                                                                  : 0;
}

long ClJ010PrcBase::CheckImageFile(StJ010SPIC row) {
  m_stImageWork = row;
  int exists = 1;
  CCheck check;
  long r = check.CheckFileName(row.r.ImagePath, &exists, nullptr, nullptr);
  if (r < 0) return r;
  if (!exists) return 1;
  std::string path = row.r.ImagePath;
  size_t dot = path.rfind('.');
  size_t sep = path.find_last_of("\\/");
  std::string ext = dot == std::string::npos || (sep != std::string::npos && dot < sep) ? "" : path.substr(dot);
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  bool image = false;
  for (const char* e : {".BMP", ".DIB", ".JPG", ".JPEG", ".JPE", ".JFIF"}) image = image || ext == e;
  if (!image) return 2;
  // A file over what a picture may hold is refused here, before it is
  // taken: the save reads it again and would fail on it every time.
  std::error_code ec;
  const auto size = std::filesystem::file_size(wp::ToHostPath(row.r.ImagePath), ec);
  return !ec && size > ClImage::kMaxBytes ? 3 : 0;
}

void ClJ010PrcBase::SetImage(ClImage* image) {
  delete m_pImage;
  m_pImage = image;
  m_bImageChanged = 1;
}

// Writes a picture's bytes as carried by the request, inside the save's
// transaction (the image store runs on the same company connection); no
// bytes clear the stored picture.
long ClJ010PrcBase::WriteImageBlob(const StSPICINFO& r, const std::vector<uint8_t>& bytes, bool clear) {
  if (clear || bytes.empty()) return m_pAccess->ClearImage(r.ShainID, r.HistoryID, r.SubID, r.Order);
  ClJ010ImgAcs acs;
  if (!acs.IsReady()) return -10000;
  long size = 0;
  long res = acs.Open(_CDataMgr::Instance()->GetConnection(1), r.ShainID, r.HistoryID, r.SubID, r.Order, &size);
  if (res < 0) return res;
  long put = 0;
  res = acs.Write(bytes.data(), long(bytes.size()), &put);
  long c = acs.Close();
  return res < 0 ? res : c;
}
