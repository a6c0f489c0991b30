// The IC-card signature module: signs a text with the private key of the
// card through the PKCS #11 library of the card's client software (its
// path read from that software's settings, "default.dat" of the common
// files' "e-gov_app\load_path\"), and gives the card's user certificate.
// The PIN is kept only until the next signature: wiped after each Sign and
// on Release, never logged.
#pragma once

#include <cstddef>
#include <vector>

#include "win/types.h"

class ClICCardSignMgr {
 public:
  static ClICCardSignMgr* Instance();
  static void Release();

  // 0 authentication key ("pathAuth="), 1 signature key ("pathSign=").
  // Loads the library on the first call and shows a failure; 0 or the
  // failure's message id.
  long SetMode(long mode);
  void SetPin(const char* pin);
  // The PKCS #1 v1.5 signature of the SHA-256 digest of `data` (its bytes
  // without the terminator) into `signature`. 0 or a negative message id.
  long Sign(const char* data, std::vector<unsigned char>* signature);
  // The certificate labelled "USERCERT" found by the last Sign; `cert` is
  // left as it was when none was found.
  void GetCert(std::vector<unsigned char>* cert) const;

 private:
  ClICCardSignMgr() = default;
  ~ClICCardSignMgr();
  long LoadModule();
  long Open();
  long Close();
  long Cleanup();
  long Fail(unsigned long rv);
  void WipePin();

  long m_mode = 2;
  std::vector<unsigned char> m_cert;
  char m_pin[20] = {};
  HMODULE m_lib = nullptr;
  void* m_fn = nullptr;  // CK_FUNCTION_LIST*
  unsigned long m_session = 0;
  int m_initialised = 0, m_sessionOpen = 0, m_loggedIn = 0, m_certFound = 0;
  static ClICCardSignMgr* pInstance;
};
