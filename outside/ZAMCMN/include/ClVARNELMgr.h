// Client of the cloud storage service and of its attendance service. The
// services cannot be reached from this installation, so the manager says
// so: Init answers 0 with the reason as the detail text, nothing is
// authenticated or sent, the storage has no size and no stamp is fetched.
#pragma once

#include <string>

#include "win/types.h"

class CWnd;
class CStringArray;

// One stored file of the storage service. Lists belong to the manager
// until ClearFileList or the next list call.
struct StVARNELFILEINFO {
  char CompanyName[81];
  int32_t CreateDate;  // yyyymmdd
  int32_t CreateTime;  // hhmmss
  int32_t PayYM;       // yyyymm, personal-number files
  char Remark[257];
  int32_t Kind;  // the kind it is kept under (7 backup data, 8 automatic backups, ...)
  char FileName[260];
};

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

  // What the dialogs call is virtual, so that a test can put a scripted
  // client in place (Install).
  // 0: the service is not available (detail text set); nonzero would be ready.
  virtual long Init(CWnd* parent);
  void SetAuthMode(long mode) { m_lAuthMode = mode; }
  void SetShowAddUser(long show) { m_lShowAddUser = show; }
  // 1 when logged in; never here.
  virtual long Authenticate(long mode);
  // Bytes as text; empty when unknown.
  virtual long GetStorageMaxVol(char* out, int size);
  virtual long GetStorageUseVol(char* out, int size);
  // 0: no file of that name in the storage (nothing is there).
  virtual long CheckSameFile(const char* name, long kind, int* exists);
  virtual long SetFileInfo(const char* name, long kind);
  virtual void SetParent(CWnd* parent) { m_pParent = parent; }
  // 0: not sent.
  virtual long SendTFile(const char* path, long kind);
  void SetProgress(long show, long done, long pos);
  void EndProgress();
  // 0: the terms are not agreed (no service to agree with).
  virtual long ChkVMDBAgreeInfo();
  virtual long ShowVMDBPage(CWnd* parent, long page);
  // The login page's address: empty.
  virtual long GetLoginPage(char* out, int size);
  // The stored files of a kind (-1 all) in an order (1 company name, 2
  // date and time, 3 file name); the personal-number files by 1 company,
  // 2 pay month, 3 creation time. Nonzero with the list; here none.
  virtual long GetFileList(long* count, StVARNELFILEINFO** list, long kind, int all, long order);
  virtual long GetFileListEx_paynumber(long* count, StVARNELFILEINFO** list, long order);
  virtual void SortFileList(StVARNELFILEINFO* list, long order);
  virtual void SortFileList_paynumber(StVARNELFILEINFO* list, long order);
  virtual void ClearFileList();
  // Nonzero when the named files of the kind were deleted.
  virtual long DeleteFile(CStringArray* names, long kind, long deleteType);
  // Nonzero when the file can be fetched; then GetFile downloads it to a
  // local path (0: failed).
  virtual long SetBkHeaderInfo(const StVARNELFILEINFO* file, long kind);
  virtual long GetFile(const char* localPath);

  // Attendance stamps: the linked company's user list and the stamps of a
  // range made ready (nonzero), and one employee's stamp days as a new[]
  // array the caller deletes (nonzero with the days). Here all say 0.
  // The linked company's name and remark (CP932); 0 when not known.
  virtual long GetCompanyDataByID(int company, std::string* name, std::string* remark);
  virtual long CreateInputUserDataList(int company);
  virtual long CreateDakokuDataList(int company, long from, long to);
  virtual long GetDakokuDataList(int company, long shainId, const char* name, long from, long to,
                                 StVARNELDAKOKUINFO** days, long* count);

  // The service's serial key and password into buffers of 20 and 99
  // bytes: 0 with empty texts, as nothing is registered here.
  virtual long GetSerialKey(char key[20]);
  virtual long GetPassword(char password[99]);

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
