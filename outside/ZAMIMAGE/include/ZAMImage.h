// ZAMIMAGE: the image component. Opens the picture that a call text names
// on a company connection, then reads it piece by piece (each read goes on
// where the previous one ended) or writes a new one piece by piece. A new
// picture replaces the stored one only at Close, whole, and only when every
// write succeeded. Failures are HRESULTs with the description left for the
// wrapper (wpcom::SetErrorText).
#pragma once

#include "com/com.h"

struct IZAMDatabase;

struct IZAMImage : IUnknown {
  static constexpr IID iid = wpcom::MakeGuid("{4FC19DBF-5DD8-4D8C-8E5D-D08D24EBC831}");
  // Runs `call` (a picture procedure such as kqel_sp_J010_SELECT_IMAGE) on
  // `db`; fails when it names no picture row. `size` receives the bytes
  // stored, 0 for a row without a picture.
  virtual HRESULT Open(IZAMDatabase* db, BSTR call, long* size) = 0;
  // Copies up to `count` bytes from the read position; `read` receives the
  // number copied (less than asked only at the end of the picture).
  virtual HRESULT Read(void* buffer, long count, long* read) = 0;
  // Adds `count` bytes to the new picture. After a failed write the open
  // picture takes no more writes and Close keeps the stored one.
  virtual HRESULT Write(const void* buffer, long count, long* written) = 0;
  // Stores the new picture when one was written, then ends the access.
  // Fails when the new picture could not be stored (the old one stays).
  virtual HRESULT Close() = 0;

 protected:
  ~IZAMImage() = default;
};

inline constexpr CLSID CLSID_ZAMImage = wpcom::MakeGuid("{FF5FBA58-F14F-4157-8CCC-53EC7440F367}");

namespace zamimage {
// Enters the class in the factory table and the picture procedures in the
// database component (kqel_sp_J010_SELECT_IMAGE, kqel_sp_J010_CLEAR_IMAGE
// and the component's own); safe to call more than once.
bool RegisterClasses();
inline const bool kClassesRegistered = RegisterClasses();
}  // namespace zamimage
