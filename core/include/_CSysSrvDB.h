// _CSysSrvDB: one company database (the prefix of the instance object and
// a three-digit number): open and close, creation from the model files,
// drop, attach, detach, extra files, user mode, and the deletion of all
// data or of past years.
#pragma once

#include <cstdint>

#include "_CSysDB.h"
#include "_CUtyProgress.h"

class CString;
class ClScaleDlg;
class _CSysMngDB;
struct StEXPHEAD;
struct _SDBINFO;
struct _SDBXTINFO;
struct IZAMDatabase;
struct IZAMRecordset;

class _CSysSrvDB {
 public:
  _CSysSrvDB();
  _CSysSrvDB(const _CSysSrvDB&) = default;
  _CSysSrvDB& operator=(const _CSysSrvDB&) = default;
  ~_CSysSrvDB();

  long Open(_CSysMngDB* mng, long number);
  long Close(int leaveFirst);
  long CreateDB(_CSysMngDB* mng, long, _SDBINFO* info, const char* modelFolder, const char* server,
                const char* login, const char* password, int doIt, long kind);
  long DropDB(_CSysMngDB* mng, long, _SDBINFO* info);
  long AttachDatabase(_CSysMngDB* mng, CString name, CString first, CString second);
  long DetachDatabase(_CSysMngDB* mng, CString name);
  long AddDBFile(_CSysMngDB* mng, _SDBXTINFO* row);
  long DeleteDBFile(_CSysMngDB* mng, _SDBXTINFO* row);
  long ChangeUserMode(_CSysMngDB* mng, const char* name, _CSysDB::EnumSQLUsrMode mode, int* changed);
  long DeletePastData(long year, long resetBonusCount);
  long DeleteAllTableData(long versionLimit);
  long CreateTables();
  long DropTables();
  long LoadInitialValue(char set);
  // The company-data export file (_CSrvDBImpExp.h): the engine's result
  // unchanged; -10210 (export) or -10209 when the database is not open or
  // no recordset can be made.
  long Export(long value, const char* path, const char* comment, ClScaleDlg* dialog);
  // `mode` 1 leaves rows of an earlier data version at the file's version
  // (the caller runs the layout pass); without it they are brought up to
  // this build. `mode` 2 leaves the personal-number rows out.
  long Import(long mode, const char* path, ClScaleDlg* dialog);
  long GetExpHeaderInfo(const char* path, StEXPHEAD* header);
  // On a file the caller holds open (a CFile*); no database needed.
  long SetExpHeaderInfo(void* file, char* comment);
  long ReadExpHeaderInfo(void* file, StEXPHEAD* header);
  // The system's error codes of the last export: creating, writing the file.
  long GetExpOpenError() const { return m_expOpenError; }
  long GetExpWriteError() const { return m_expWriteError; }
  long Advise(_ICoreEvents* sink, int flags, long start, long end) {
    m_progress.Advise(sink, flags, start, end);
    return reinterpret_cast<long>(sink);
  }
  long Unadvise(long cookie) {
    m_progress.Unadvise(cookie);
    return 0;
  }
  void GetDataObject(IZAMDatabase** db) const { *db = m_db; }
  IZAMDatabase* GetDB() const { return m_db; }
  void GetMngDB(_CSysMngDB** mng) const { *mng = m_mng; }
  long Number() const { return m_no; }
  const char* Name() const { return m_name; }

 private:
  long ServerConnection(_CSysMngDB* mng, long code);

  IZAMDatabase* m_db = nullptr;
  IZAMRecordset* m_rs = nullptr;
  _CSysMngDB* m_mng = nullptr;
  char m_name[36] = {};
  long m_no = 0;
  _CUtyProgress m_progress;
  long m_expOpenError = 0;
  long m_expWriteError = 0;
};
