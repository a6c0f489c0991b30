// Operation logs of the common library. Detail values of the next record
// are pushed with SetArray; InsertLogData then writes one record (function
// code, event, kind) with them and clears them. ClLogMgr writes the
// operation log, ClMnLogMgr the second log of screens that show personal
// numbers. Records are lines of text in the data root's logs folder.
#pragma once

#include <string>
#include <vector>

#include "win/types.h"

class CString;

// The operation-log record sent to the cloud log.
#pragma pack(push, 1)
struct __attribute__((packed)) StLOGDATAINFO {
  int32_t code;
  char field1[6];
  char field2[41];
  char field3[33];
  char text[511];
};
#pragma pack(pop)
static_assert(sizeof(StLOGDATAINFO) == 595);

class ClOpLog {
 public:
  long Init();
  long Term();
  long RestartLog();
  void SetArray(long value);
  void SetArray(const char* text);
  void SetArray(const CString& text);
  // 0 written, -10032 the log file could not be written, -10007 not open.
  // With hold 1 the record is kept instead, for InsertLogData(1) to write
  // with the others kept, or RemoveCache to drop.
  long InsertLogData(long code, long event, long kind, long hold, long reserved2);
  long InsertLogData(long flush);
  void RemoveCache() {
    m_details.clear();
    m_held.clear();
  }
  // Host path of the log file.
  std::string LogPath() const;
  // Who the records name: the session's login user, from the source the
  // environment manager registers (it sits above this library); $USER
  // while none is registered. The source fills a buffer of 64 bytes.
  using UserSource = long (*)(char* user);
  static void SetUserSource(UserSource source);

 protected:
  explicit ClOpLog(const char* fileName) : m_file(fileName) {}
  virtual ~ClOpLog() = default;
  // Extra fields a log adds after the kind.
  virtual std::string Extra() const { return std::string(); }

 private:
  static UserSource s_userSource;
  const char* m_file;
  bool m_open = false;
  std::vector<std::string> m_details;
  std::vector<std::string> m_held;
};

class ClLogMgr : public ClOpLog {
 public:
  static ClLogMgr* Instance();
  static ClLogMgr* Inst() { return Instance(); }
  static void Release();

  // Source of the command being run (0 menu, 3 direct menu, ...); the
  // records written meanwhile carry it.
  void SetAiMenuMode(long mode) { m_aiMode = mode; }
  void SetDXMenuMode(long mode) { m_dxMode = mode; }
  long GetDXMenuMode() const { return m_dxMode; }
  void SetNaviMenuID(long id) { m_naviId = id; }
  // The program's own version number as the operation log records it.
  static constexpr long kSysVer = 2500;
  long GetSysVer() const;
  long GetNaviMenuID() const { return m_naviId; }
  // Queued for the cloud log beside the bridge's reports (no service here).
  void SendSousaLogToCloud(StLOGDATAINFO record);
  // Opens the operation log for reading (function 9070).
  long ShowLog();

 protected:
  ClLogMgr() : ClOpLog("operation.log") {}
  std::string Extra() const override;

 private:
  static ClLogMgr* pInstance;
  long m_aiMode = 0, m_dxMode = 0, m_naviId = 0;
};

class ClMnLogMgr : public ClOpLog {
 public:
  static ClMnLogMgr* Instance();
  static ClMnLogMgr* Inst() { return Instance(); }
  static bool Exists() { return pInstance != nullptr; }
  static void Release();
  long InsertMnLogData(long code, long event, long kind, long r1, long r2) {
    return InsertLogData(code, event, kind, r1, r2);
  }

 protected:
  ClMnLogMgr() : ClOpLog("mnoperation.log") {}

 private:
  static ClMnLogMgr* pInstance;
};
