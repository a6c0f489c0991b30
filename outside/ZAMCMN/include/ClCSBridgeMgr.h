// Cloud bridge of the common library: error and message reports handed on
// fire-and-forget. There is no cloud service here, so reports are queued in
// the data root's logs ("cloudbridge.log") for a sender to pick up.
#pragma once

#include <string>

#include "win/types.h"

class CString;
class _com_error;

class ClCSBridgeMgr {
 public:
  static ClCSBridgeMgr* Instance();
  static void Release();

  void SendExceptionToCloud(long code, const CString& text);
  void SendExceptionToCloud(const _com_error& e, long line, const CString& source);
  void SendMessageToCloud(long msgId, int kind, const CString& text1, const CString& text2);
  // 1 when the portal endpoint of the program folder's
  // DenshiShinseiInfo.ini ([API] ADDRESS) accepts a TCP connection within
  // a short time, 0 when not (no network, no such host, nothing listening).
  long IsNetworkAvailable();
  // The portal's address: [API] ADDRESS of the program folder's
  // DenshiShinseiInfo.ini, read afresh at each call.
  static std::string PortalAddress();
  // Writes the address's default into the settings when the key is missing
  // (the start does it, so a new installation has the setting to change);
  // a value already there is kept. 0, or -10015 when the file cannot be
  // written.
  static long WritePortalDefaults();
  // The other agencies' addresses are kept beside the portal's, in the
  // same file: [section] key, written with `value` when the key is
  // missing (a value already there is kept); 0, or -10015 when the file
  // cannot be written.
  static long WriteAgencyDefault(const char* section, const char* key, const char* value);
  // Such a setting as it stands, its default written first when missing;
  // `fallback` also for an empty value.
  static std::string AgencySetting(const char* section, const char* key, const char* fallback);
  // Names no real host: the portal client is told where the portal is,
  // and the stand-in reaches nothing.
  static constexpr const char* kDefaultPortalAddress = "https://portal.invalid/";
  // Readies the queue; 1 when its folder is there.
  long Init();
  // An operation-log record for the cloud log, queued as the reports are.
  void QueueSousaLog(long code, const char* field1, const char* field2, const char* field3, const char* text);

 private:
  ClCSBridgeMgr() = default;
  void Queue(const char* kind, long code, const char* text1, const char* text2);
  static ClCSBridgeMgr* pInstance;
};
