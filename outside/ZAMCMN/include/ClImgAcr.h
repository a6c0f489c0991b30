// Picture-store accessor of the common library over the image component:
// opens the picture a call names on a connection, reads it on from where
// the last read ended, or writes a new one that replaces the stored one at
// Close. 0 or a negative message id (detail with the message manager).
#pragma once

struct IZAMDatabase;
struct IZAMImage;

class ClImgAcr {
 public:
  ClImgAcr();
  ~ClImgAcr();
  ClImgAcr(const ClImgAcr&) = delete;
  ClImgAcr& operator=(const ClImgAcr&) = delete;
  bool IsReady() const { return m_image != nullptr; }
  long Open(IZAMDatabase* db, const char* call, long* size);
  long Read(void* buffer, long count, long* read);
  long Write(const void* buffer, long count, long* written);
  long Close();

 private:
  IZAMImage* m_image = nullptr;
};
