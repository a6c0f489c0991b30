// Environment manager: the product's names, symbol and version, the server
// and user of this session, and the program and data folders. Text goes
// into caller buffers (CP932).
#pragma once

#include <string>

#include "DataVersions.h"
#include "win/types.h"

class ClEnvMgr {
 public:
  static ClEnvMgr* Instance();
  static ClEnvMgr* Inst() { return Instance(); }
  static void Release();

  // Buffers of at least 64 bytes (the product symbol: 10, the version: 50).
  long GetSystemName(char* name) const;       // "Wagemont"
  long GetSystemShortName(char* name) const;  // "Wagemont"
  long GetProductSymbol(char* symbol) const;  // "KVR"
  long GetVersion(char* version) const;       // 0 and "25.0.0"
  long GetExePath(char* path) const;          // program folder, ends with "\"
  long GetDataPath(char* path) const;         // database files folder, ends with "\"
  long GetSQLServer(char* server) const;
  long GetUser(char* user) const;
  // The password of the program's own instance login (sa): the setting it
  // starts the instance with, read at each call and never kept. At least
  // 129 bytes.
  long GetPassWord(char* password) const;
  long GetSerial(char* serial) const;
  // The labour-standards-law mode: the open company's
  // COMPT_LaborStandardLawFlag (0 when none is open), unless set.
  long GetLaborStdLawMode() const;
  long GetMngSchemaVersion() const { return kMngSchema; }
  long GetSrvSchemaVersion() const { return kSrvSchema; }

  // Set by the initiator when the session logs in.
  void SetSQLServer(const char* server) { m_server = server ? server : ""; }
  void SetUser(const char* user) { m_user = user ? user : ""; }
  // A fixed mode for every company; -1 answers the company's again.
  void SetLaborStdLawMode(long mode) { m_laborMode = mode; }

  // The data versions of this build's layouts (DataVersions.h): the export
  // file's readers pick their layouts by the company one.
  static constexpr long kMngSchema = dacr::kMngDataVersion;
  static constexpr long kSrvSchema = dacr::kCompanyDataVersion;

 protected:
  // Made, it is the operation logs' source of the session's user
  // (ClOpLog::SetUserSource); released, the logs name $USER again.
  ClEnvMgr();
  virtual ~ClEnvMgr();

 private:
  static ClEnvMgr* pInstance;
  std::string m_server, m_user;
  long m_laborMode = -1;
};
