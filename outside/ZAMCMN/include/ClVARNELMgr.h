// Client of the cloud storage service and of its attendance service. The
// services cannot be reached from this installation, so the manager says
// so: Init answers 0 with the reason as the detail text, nothing is
// authenticated or sent, the storage has no size and no stamp is fetched.
#pragma once

#include <string>

#include "win/types.h"

class CWnd;

// One day of an employee's cloud stamps: yyyymmdd and four times in the
// attendance unit, -1 when that stamp is missing.
struct StVARNELDAKOKUINFO {
  int32_t DakokuYMD;
  int32_t GoTime;
  int32_t OutTime;
  int32_t InTime;
  int32_t LeaveTime;
};

class ClVARNELMgr {
 public:
  static ClVARNELMgr* Inst();
  static ClVARNELMgr* Instance() { return Inst(); }
  static void Release();
  // Tests put a scripted manager in place; it is deleted by Release.
  static void Install(ClVARNELMgr* manager);
  virtual ~ClVARNELMgr() = default;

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

  // Attendance stamps: the linked company's user list and the stamps of a
  // range made ready (nonzero), and one employee's stamp days as a new[]
  // array the caller deletes (nonzero with the days). Here all say 0.
  // The linked company's name and remark (CP932); 0 when not known.
  virtual long GetCompanyDataByID(int company, std::string* name, std::string* remark);
  virtual long CreateInputUserDataList(int company);
  virtual long CreateDakokuDataList(int company, long from, long to);
  virtual long GetDakokuDataList(int company, long shainId, const char* name, long from, long to,
                                 StVARNELDAKOKUINFO** days, long* count);

  // The text every refusal hands to the message manager.
  static const char* NotAvailableText();
  static const char* AttendanceNotAvailableText();

 protected:
  ClVARNELMgr() = default;

 private:
  static ClVARNELMgr* pInstance;
  long m_lAuthMode = 0;
  long m_lShowAddUser = 0;
  CWnd* m_pParent = nullptr;
};
