// ClLKBforKvr: the binding of the backup-password library "Lockbin.dll" of
// the program folder, loaded on demand, its entry points found by name at
// each call. Each forwarder returns the entry's result, or -1 when the
// library is not loaded or lacks the entry. The password text is passed
// on in memory only: never logged, shown or stored here.
#pragma once

#include "win/types.h"

class ClLKBforKvr {
 public:
  ClLKBforKvr();
  virtual ~ClLKBforKvr();
  ClLKBforKvr(const ClLKBforKvr&) = delete;
  ClLKBforKvr& operator=(const ClLKBforKvr&) = delete;

  // 0 loaded (or already), -1 not.
  int Load();
  // 0 freed, -1 nothing loaded.
  int Free();
  int DispPasswordDlg(int32_t a, int32_t b);
  int Encode(int32_t a, int32_t b, int32_t c);
  // A refused file (-1 from the library) leaves the reason as the next
  // message's detail text; so does a library that is not there or lacks
  // the entry, which is no protected file.
  int Decode(HWND parent, const char* password, const char* exportFile);
  int GetPassword(int32_t a, int32_t b);

 private:
  HMODULE m_module = nullptr;
};

// Test seam: the library's file name in the program folder ("Lockbin.dll"),
// so a test can make it missing.
namespace lkbhook {
extern const char* Library;
}
