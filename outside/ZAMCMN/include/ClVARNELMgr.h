// Client of the cloud storage service. The service cannot be reached from
// this installation, so the manager says so: Init answers 0 with the
// reason as the detail text, nothing is authenticated or sent, and the
// storage has no size.
#pragma once

#include "win/types.h"

class CWnd;

class ClVARNELMgr {
 public:
  static ClVARNELMgr* Inst();
  static ClVARNELMgr* Instance() { return Inst(); }
  static void Release();

  // 0: the service is not available (detail text set); nonzero would be ready.
  long Init(CWnd* parent);
  void SetAuthMode(long mode) { m_lAuthMode = mode; }
  void SetShowAddUser(long show) { m_lShowAddUser = show; }
  // 1 when logged in; never here.
  long Authenticate(long mode);
  // Bytes as text; empty when unknown.
  long GetStorageMaxVol(char* out, int size);
  long GetStorageUseVol(char* out, int size);
  // 0: no file of that name in the storage (nothing is there).
  long CheckSameFile(const char* name, long kind, int* exists);
  long SetFileInfo(const char* name, long kind);
  void SetParent(CWnd* parent) { m_pParent = parent; }
  // 0: not sent.
  long SendTFile(const char* path, long kind);
  void SetProgress(long show, long done, long pos);
  void EndProgress();
  // 0: the terms are not agreed (no service to agree with).
  long ChkVMDBAgreeInfo();
  long ShowVMDBPage(CWnd* parent, long page);
  // The login page's address: empty.
  long GetLoginPage(char* out, int size);

  // The text every refusal hands to the message manager.
  static const char* NotAvailableText();

 private:
  ClVARNELMgr() = default;
  static ClVARNELMgr* pInstance;
  long m_lAuthMode = 0;
  long m_lShowAddUser = 0;
  CWnd* m_pParent = nullptr;
};
