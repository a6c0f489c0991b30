// The application object: the start-up steps in their order with the
// start-up log, the single-instance mark, and the exit in its order.
#pragma once

#include <cstdio>
#include <string>

#include "win/afxwnd.h"

class ClSplash;
class ClBackground;

// The start-up log: appended line by line, opened and closed by each writer.
class ClStartLog {
 public:
  // Opens the log of path kind 3 for appending; false when it cannot.
  bool Open();
  void Close();
  bool IsOpen() const { return m_file != nullptr; }
  void Write(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // "NG :<step>\nMSG:\n<text>\n" and "DTL:\n<detail>\n" when one is kept.
  void WriteNG(const char* step, long msgId, bool withDetail);
  static std::string Path();  // the Windows path

 private:
  FILE* m_file = nullptr;
};

class ClZAMApp : public CWinApp {
 public:
  ClZAMApp();
  ~ClZAMApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  static int TrimStartLog(const char* path);
  int CheckInstanceMark();
  int CreateInstanceMark();
  void ReleaseInstanceMark();
  int StartRefresh(int close, int* code, HWND parent, int* cancelled);
  int ShowRefreshNotice(HWND parent);
  int NeedsTaxReductionNotice();
  int NeedsSupportLevyNotice();
  void PumpOneMessage();

  int IsNormalStart() const { return m_normalStart; }
  int IsStarted() const { return m_started; }
  ClBackground* GetBackground() const { return m_background; }

 protected:
  DECLARE_MESSAGE_MAP()

 public:
  afx_msg void OnAppAbout();

 private:
  void Fail(long msgId, const char* step, int option, bool killSplash);
  void KillSplash();
  HANDLE m_markMapping = nullptr;
  HANDLE m_markMutex = nullptr;
  void* m_markAcl = nullptr;
  int m_logSwitch = 1;
  int m_normalStart = 0;
  ClSplash* m_splash = nullptr;
  ClBackground* m_background = nullptr;
  int m_started = 0;
  ClStartLog m_log;
};
