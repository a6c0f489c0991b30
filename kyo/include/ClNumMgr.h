// Personal-number store of the common library. The numbers of a company
// are kept apart from its database, one store file per company in the
// data root, each number sealed with a secret key (libsodium secretbox)
// that lives in an owner-only key file beside the stores; a table row
// refers to its number by GUID only. Numbers never reach a log, a
// message or a detail text. Every deletion is written to the
// personal-number log (ClMnLogMgr) with the GUID, the employee and the
// member it was of, never the number.
#pragma once

#include <map>
#include <string>

#include "win/types.h"

class CWnd;

// A stored number to leave the store, with whose it is for its log record.
struct MyNumDrop {
  std::string guid;
  long shainId = 0;
  std::string employee, member;  // names; the member's empty for the employee's own
};

class ClNumMgr {
 public:
  // The key of a number's row in the company database (MNHTT): display
  // order 0 for the employee's own number, the family number for a
  // member's; a row in force ends on kOpenEnd.
  enum : long { kOwnNumber = 0, kOpenEnd = 99991231 };

  static ClNumMgr* Instance();
  static ClNumMgr* Inst() { return Instance(); }
  static void Release();
  // Ends the session: the numbers are locked again and the password kept
  // for them is wiped.
  long Term();

  // The session's unlock state: 1 when the personal numbers of the open
  // company may be read, 0 otherwise.
  long GetAuthFlg() const { return m_auth; }
  void SetAuthFlg(long flag) { m_auth = flag == 1 ? 1 : 0; }
  // The password the session was unlocked with. It is kept sealed with a
  // key of this process only and is never logged; GetPass copies it into a
  // buffer of kPassSize bytes (empty when none is kept).
  enum { kPassSize = 31 };
  long GetPass(char* password) const;
  long SetPass(const char* password);
  // Readies the open company's numbers for GetMyNum: the store is read
  // once and kept sealed until the session ends or a number changes. 0;
  // -10290 when the session is not unlocked; the store's error when it
  // cannot be read.
  long ReadMyNumber(long reserved);

  // 1 when the open company's store holds at least one number, 0 when it
  // holds none; a negative message id when it cannot be read.
  long SearchDat();
  // The current user's personal-number role (KRYST MyNumUser: 0 none,
  // 1 handles numbers behind the password). 0, or a negative message id.
  long CheckMyNumUser(int* role, void* reserved);
  // Asks the current user's password; 0 when it matches, -1 cancelled.
  // A wrong password is said so and asked again.
  long DispPassDlg(CWnd* owner, int kind, int reserved);
  // Removes the number stored under guid (none stored: 0) and logs it
  // with whose it was: employee code and name, the family member's name
  // (empty for the employee's own).
  long DeleteMyNum(const char* guid, long shainId, const char* employee, const char* member);
  long DeleteMyNum(const MyNumDrop& n) {
    return DeleteMyNum(n.guid.c_str(), n.shainId, n.employee.c_str(), n.member.c_str());
  }
  // The number under guid into a buffer of 15 bytes, empty when none.
  long GetMyNum(const char* guid, char* number);
  // Stores a new number (12 or 13 digits) and gives its GUID in a buffer
  // of 39 bytes. 0, -10007 for a malformed number.
  long SetMyNum(const char* number, char* guid);

 private:
  ClNumMgr() = default;
  ~ClNumMgr();
  static ClNumMgr* pInstance;
  long m_auth = 0;
  std::string m_sealedPass;  // nonce | sealed, empty when none
  std::string m_loadedFile;  // the store ReadMyNumber kept, empty when none
  std::map<std::string, std::string>* m_loaded = nullptr;
};
