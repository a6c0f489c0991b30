// _CSysUser: the program's users (KRYST), the environment row (KKANT) and
// the system environment row (KSYKT) of the management database. Changes
// check first that the stored row still equals the caller's earlier copy.
//
// Passwords: the table keeps a salted hash, never the clear text. A record
// read from here carries that stored form in its password field; a record
// written with any other text there has that text hashed as its new
// password. CheckPassword tells whether a typed password matches.
#pragma once

#include "_CUtyProgress.h"

class _CSysMngDB;
class StKRYST;
struct StKRYSINFO;
struct StKKANINFO;
struct StKSYKINFO;
struct IZAMDatabase;
struct IZAMRecordset;

class _CSysUser {
 public:
  _CSysUser();
  // A copy owns its own current user and environment cache and starts
  // without an enumeration (sharing them would free them twice).
  _CSysUser(const _CSysUser& other);
  _CSysUser& operator=(const _CSysUser& other);
  virtual ~_CSysUser();

  void AttachMngDB(_CSysMngDB* mng);

  // Enumeration in user-id order.
  long Ready();
  long MoveFirst(StKRYSINFO* user);
  long MoveNext(StKRYSINFO* user);
  long Move(long count, StKRYSINFO* user);
  long Add(StKRYSINFO* user);
  long Edit(long count, StKRYSINFO* oldUser, StKRYSINFO* newUser);
  void Finish();

  long Insert(StKRYSINFO* user);
  long Update(StKRYSINFO* oldUser, StKRYSINFO* newUser);
  long Delete(StKRYSINFO* user);
  long Remove(const char* userId);

  long SetSelectedNo(BSTR userId, long companyNo);
  long GetSelectedNo(BSTR userId, long* companyNo);
  long ResetAllUserCurrentDatabase(long companyNo);
  long GetSystemManagerId(BSTR* userId);
  void SetCurUser(BSTR userId);
  void GetCurUser(BSTR* userId);

  long Load();
  long Save();
  void GetUserEnv(StKKANINFO* env);
  long SetUserEnv(StKKANINFO* env);
  long GetSystemKankyo(StKSYKINFO* sys);
  long SetSystemKankyo(StKSYKINFO* sys);

  // 1 when the typed password matches the user's stored one, else 0.
  static int CheckPassword(const StKRYSINFO* user, const char* typed);
  // The row to store for a record: every column, the password in its
  // stored (hashed) form. False when the password field holds no
  // terminated text. Every writer of KRYST goes through here.
  static bool MakeStoredRow(const StKRYSINFO& in, StKRYSINFO* row);

  long Advise(_ICoreEvents* sink, int flags, long start, long end) {
    return m_progress.Advise(sink, flags, start, end);
  }
  long Unadvise(long cookie) {
    m_progress.Unadvise(cookie);
    return 0;
  }

 private:
  long SaveUserKankyo();
  long LoadUsrEnv();

  _CSysMngDB* m_mng = nullptr;
  IZAMDatabase* m_db = nullptr;
  IZAMRecordset* m_rsEnum = nullptr;
  BSTR m_curUser = nullptr;
  StKKANINFO* m_env = nullptr;
  StKRYST* m_cur = nullptr;
  _CUtyProgress m_progress;
};
