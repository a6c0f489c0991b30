// Initiator and terminator of the common library: the first and second
// start-up steps of the program (data root, session, look) and the last
// step at exit (managers released).
#pragma once

class ClScaleDlg;
class ClSplash;
class _CSysDB;
class _CSysMngDB;
class _CSysSrvDB;
class _CSysUser;
struct StEXPSURVEY;

class ClInitiator {
 public:
  static ClInitiator* Instance();
  static ClInitiator* Inst() { return Instance(); }
  static void Release();

  enum { kGoOn = 0, kNoDataStep = 14, kCancelled = 10600 };

  void AttachSplashWindow(ClSplash** splash) { m_splash = splash; }
  // First step: prepares the data root and the session's environment, then
  // connects: the instance, the management database (made on first use),
  // the user's login against the user table (a dialog when a password or
  // another user must be chosen), the user's company database, and the
  // table accessor. 0 go on; 10600 the user cancelled the login; a
  // negative message id when a step failed (shown when `show`).
  long Execute1(int show, int reserved);
  // Opens company `number` (-1 closes the open one) and makes it the
  // user's current company; 0 or a negative message id.
  long ChangeCompany(long number);
  // The same without the user's saved choice: a step that visits other
  // companies and puts the user's back (_CDataMgr::OpenSrvDB).
  long OpenCompany(long number);
  // Number of catalogued company databases, or a negative message id.
  long GetCompanyCount() const;
  // Creates a company database with its first pay group and calendars, and
  // opens it: name, first pay month (yyyymm), pay day (1 to 31; 31 is the
  // month end). 0 with the new number, or a negative message id.
  long CreateCompany(const char* name, long firstYM, long payDay, long* number);
  // A full backup of the open company into the file `path` (made anew).
  // 0 or a negative message id.
  long BackupCompany(const char* path);
  // A company made from the newest full backup set of a file: restored
  // into a database of a new number, entered in the catalogue under the
  // company name it holds, then opened. 0 with its number, or a negative
  // message id; a failure leaves no company behind and the open company
  // open.
  // `overwrite`, a catalogued company's number, puts the backup in place
  // of that company instead: a safety copy of it is kept until the restore
  // has succeeded and is put back on any failure.
  long RestoreCompany(const char* path, long* number, long overwrite = 0);
  // What the newest set of a backup file is a copy of, read before anything
  // is written: the catalogued company it was taken from (`number` 0 when
  // none is there), that company's name, and when the set was made (an
  // OLE date). 0 or a negative message id.
  struct BackupOf {
    long number = 0;
    char name[41] = {};
    double made = 0;
  };
  long InspectBackup(const char* path, BackupOf* of);
  // The open company written to the company-data export file `path`
  // (made anew, whole or not at all), the progress on `dialog` when given.
  // 0 or a negative message id (-10210 with the engine's detail).
  long ExportCompany(const char* path, const char* comment, ClScaleDlg* dialog);
  // A company made from an export file: a new database of the next number
  // filled from the file, entered in the catalogue under the company name
  // it holds, then opened. 0 with its number, or a negative message id; a
  // failure leaves no company behind and the open company open.
  // A file of data version 40000 to below 200100 keeps its rows at that
  // version for the layout pass the program registers, run on the new
  // company (the data manager's current one while it runs) with the
  // file's version; its failure takes the company away again.
  // The personal numbers are not in the file: a company made from it has
  // no number rows. The file is read through first (InspectExport): one
  // refused there makes nothing.
  long ImportCompany(const char* path, ClScaleDlg* dialog, long* number);
  // What an export file holds, read through before anything is made: 0, or
  // -10209 with the reason as detail (no such file, empty, no export file,
  // too short, cut, damaged, the disk's read error); -11714 for a file of
  // a newer version.
  long InspectExport(const char* path, StEXPSURVEY* survey);
  using ImportLayoutPass = long (*)(long sourceVersion);
  static void SetImportLayoutPass(ImportLayoutPass pass);
  _CSysUser* GetUser() const { return m_user; }
  // The program's start on an older installation's data (the program
  // registers the conversion): `recover` runs once the instance is open,
  // before the management database is looked for (1: it removed what a
  // conversion killed mid-way had made, and 32007 is shown; negative: the
  // start ends with that message); `convert` runs where the management
  // database is missing: 0 the converted data is there to log in to, 1 or
  // 3 a first start as without it, 2 the start ends as cancelled, negative
  // the start ends with that message.
  struct FirstStartHook {
    long (*recover)(_CSysDB* sys) = nullptr;
    long (*convert)() = nullptr;
  };
  static void SetFirstStartHook(const FirstStartHook& hook);
  // For tests: the password dialog is replaced by this answer (user id,
  // password; false = cancelled).
  using LoginPrompt = bool (*)(char* user, char* password, void* ctx);
  static void SetLoginPrompt(LoginPrompt prompt, void* ctx);
  // Second step: the look manager's fonts. 0, or -10000.
  long Execute2(int show);
  // No personal-number notice is due here: 0.
  long ShowNotifyKojinBangoOutOfDate() { return 0; }

 protected:
  ClInitiator() = default;
  virtual ~ClInitiator();

 private:
  long Connect(int show);
  long RestoreOver(const char* path, long position, long differential, long target, long* number);
  // The safety copy of company `number` restored over it and removed;
  // 0 or a negative message id.
  long PutBackSafetyCopy(long number);
  void PutBackSafetyCopies();
  long Login();
  void Disconnect();
  static ClInitiator* pInstance;
  ClSplash** m_splash = nullptr;
  _CSysDB* m_sys = nullptr;
  _CSysMngDB* m_mng = nullptr;
  _CSysSrvDB* m_srv = nullptr;
  _CSysUser* m_user = nullptr;
  friend class ClTerminator;
};

class ClTerminator {
 public:
  static ClTerminator* Instance();
  static ClTerminator* Inst() { return Instance(); }
  static void Release();
  // Releases the common managers the program does not release itself.
  long Execute();

 protected:
  ClTerminator() = default;
  virtual ~ClTerminator() = default;

 private:
  static ClTerminator* pInstance;
};
