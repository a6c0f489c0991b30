// Login manager of the common library: who is logged in and which company
// database is open in this session. The initiator sets both.
#pragma once

class _CLoginMgr {
 public:
  static _CLoginMgr* Instance();
  static void Release();

  // 0 with the open company's number, -1 when none is open.
  long GetCurrentData(long* companyNo) const;
  // The user id into a buffer of at least 21 bytes; 0, or -10007.
  long GetCurrentUser(char* user) const;
  void SetCurrentData(long companyNo) { m_company = companyNo > 0 ? companyNo : -1; }
  void SetCurrentUser(const char* user);

 private:
  _CLoginMgr() = default;
  static _CLoginMgr* pInstance;
  long m_company = -1;
  char m_user[21] = {};
};
