// CCheck: checks of what the user typed (number ranges, blanks, CP932 byte
// classes, characters refused in file names, output files and folders).
// CGetDriveType: the class of a drive letter.
#pragma once

#include <win/types.h>

class CString;

class CCheck {
 public:
  CCheck() {}
  ~CCheck() {}

  // Not empty, a whole number (lenient parse) and within the range.
  int DataCheck(const char* text, LONG minimum, LONG maximum);
  int DataCheck(const char* text, short minimum, short maximum);
  // Not empty, a number read with 3 decimals, within the range.
  int DataCheck(const char* text, double minimum, double maximum);
  int DataCheck(const char* text, float minimum, float maximum);
  int DataCheck(const CString& text, LONG minimum, LONG maximum);
  int DataCheck(const CString& text, short minimum, short maximum);
  int DataCheck(const CString& text, double minimum, double maximum);
  int DataCheck(const CString& text, float minimum, float maximum);

  // 1 for an empty text or half-width blanks only.
  int CheckSpace(const char* text);
  int CheckSpace(const CString& text);
  // mode 0: 1 when the byte is a lead byte; mode 1: 0 when it is a trail
  // byte; other modes: 1.
  int CheckLetter(const char* text, LONG position, LONG mode);
  int CheckLetter(const CString& text, LONG position, LONG mode);
  // 1 when no character is refused in a file name, else 0 and the byte
  // position of the first refused one. Mode 1 also refuses a leading ".".
  int CheckFileStr(const char* text, int mode, LONG* position);
  int CheckFileStr(const CString& text, int mode, LONG* position);

  // Output file: 0 (exists set to 1 when the file is there) or a negative
  // message id. The floppy flag and drive type may be null.
  int CheckFileName(const char* path, int* exists, int* floppy, unsigned* driveType);
  int CheckFileName(const CString& path, int* exists, int* floppy, unsigned* driveType);
  // Output folder: 0 (writable receives the write test) or a negative id.
  int CheckFolderName(const char* folder, int* writable, int* floppy, unsigned* driveType);
  int CheckFolderName(const CString& folder, int* writable, int* floppy, unsigned* driveType);
  // A real write test in the folder of a file about to be written.
  int CheckWriteAccess(const char* path);
  int CheckWriteAccess(const CString& path);

 private:
  int FileCheck(const char* path, bool nameRequired, int* exists, int* floppy, unsigned* driveType,
                bool folderCodes);
  int FolderWriteTest(const char* folder);
};

class CGetDriveType {
 public:
  // 1 removable, 2 fixed, 3 network, 4 anything else.
  short GetDriveTypeA(short letter);
  short GetDriveTypeA(const char* text);
  short GetDriveTypeA(const CString& text);
  short GetCurrentDriveType();
};
