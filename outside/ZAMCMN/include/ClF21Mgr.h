// Data-file start manager of the common library: whether the program was
// started on an export data file ("/F path" on its command line), the
// temporary company made for it, and whether that mode failed.
#pragma once

#include <string>

class ClF21Mgr {
 public:
  static ClF21Mgr* Instance();
  static void Release();
  // Reads the command line of the process; 0.
  long Initiate(int argc = 0, char** argv = nullptr);
  // 2 when started on a data file, else 0.
  long GetStartingMode() const { return m_failed ? 0 : m_mode; }
  void SetF21ModeFailed() { m_failed = true; }
  long GetTempDBNum() const { return m_temp; }
  void SetTempDBNum(long n) { m_temp = n; }
  long GetCurDBNum() const { return m_cur; }
  void SetCurDBNum(long n) { m_cur = n; }
  // The data file's path into a buffer of MAX_PATH; 0, or -10007.
  long GetFilePath(char* path) const;

 private:
  static ClF21Mgr* pInstance;
  long m_mode = 0;
  bool m_failed = false;
  long m_temp = -1, m_cur = -1;
  std::string m_path;
};
