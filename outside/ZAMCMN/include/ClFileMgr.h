// File manager of the common library: the program, documents and temporary
// folders, the product's file paths by kind, and folder helpers. Paths are
// Windows paths (CP932) as the program keeps them.
#pragma once

#include "win/cstring.h"

class ClFileMgr {
 public:
  // Path kinds of GetFilePath.
  enum { kCommonData = 0, kProgram = 1, kMyDocKvr = 2, kStartLog = 3, kLogs = 4 };

  static ClFileMgr* Instance();
  static ClFileMgr* Inst() { return Instance(); }
  static void Release();

  void GetExePath(CString& path) const { path = m_strExePath; }
  static int AddBackSlash(CString& path);
  // 1 with the temporary folder (ending with "\"), 0 when there is none.
  static int GetTempPath(CString& path);
#ifndef GetTempPathA
  static int GetTempPathA(CString& path) { return GetTempPath(path); }
#endif
  // A new, empty temporary file (mode 0600) in the program's private
  // temporary folder (mode 0700); 1 with its Windows path, 0 on failure
  // (detail set). The caller deletes it.
  static int CreateTmpFile(CString& path);
  static int CreateTmpFile(char* path);  // buffer of MAX_PATH + 1
  // A new folder of this run's own in the program's temporary folder
  // (owner-only), as a Windows path ending with a backslash; 0 when it
  // cannot be made.
  static int CreateTmpFolder(CString& path);
  // Start-up: what killed runs left in the program's own temporary folder
  // (report copies, previews, folders of downloads); the number removed.
  static int RemoveLeftTmpFiles();
  // A shell folder by its CSIDL: 5 the documents, 0x2E the common
  // documents; 1 with the folder (ending with "\"), 0 for another id.
  int GetSpecialFolder(int csidl, CString& path) const;
  // 1 when known.
  int GetMyDocumentsPath(CString& path) const;
  // The product's folder in the documents, created when missing; 1, or a
  // negative message id when it cannot be made.
  int GetMyDocKvrPath(CString& path) const;
  int GetCommonDocKvrPath(CString& path) const;
  // The path of a kind above: 1, or -10007 for an unknown kind.
  int GetFilePath(int kind, CString& path) const;
  int GetFilePath(int kind, char* path) const;  // buffer of MAX_PATH
  // The shared program files of the maker's products ("C:\Program
  // Files\Common Files\") and the user's application data folder, each
  // ending with "\"; 1.
  static int GetCommonFilesPath(CString& path);
  static int GetAppDataPath(CString& path);

  // 1 when the folder exists, -10044 when not.
  static int CheckFolderExist(const char* folder);
  static int CheckFileExist(const char* file);
  // Makes the folder and its parents; 1, or -10045 with the detail set.
  static int CreateFolder(const char* folder, int flag);
  // Removes every file and folder inside `folder` (not the folder); 1 or -10032.
  static int RemoveAllInFolder(const char* folder);
  // Copies the files of `from` matching the pattern ("*.csv") into `to`,
  // each readable by its owner only (the copies may carry personal
  // numbers). 1; 0 with the detail set when none matched or one failed.
  static int CopyFolderFile(const char* from, const char* to, const char* pattern, int reserved1, int reserved2);
  // Copies from\name to to\newName, owner-only; 1, or 0 with the detail set.
  static int CopyFolderDifNameFile(const char* from, const char* to, const char* name, const char* newName,
                                   int reserved1, int reserved2);
  // The common documents folder ("C:\Users\Public\Documents\"); 1.
  int GetCommonDocumentsPath(CString& path) const { return GetSpecialFolder(0x2E, path); }
  // Appends a line to a text file (flag 1 also writes the date and time); 1 or -10032.
  static int WriteLog(const char* path, const char* text, int flag);

 protected:
  ClFileMgr();
  virtual ~ClFileMgr() = default;

 private:
  CString m_strExePath;  // first member: inline readers rely on it
  static ClFileMgr* pInstance;
};
