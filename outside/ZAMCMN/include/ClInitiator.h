// Initiator and terminator of the common library: the first and second
// start-up steps of the program (data root, session, look) and the last
// step at exit (managers released).
#pragma once

class ClSplash;

class ClInitiator {
 public:
  static ClInitiator* Instance();
  static ClInitiator* Inst() { return Instance(); }
  static void Release();

  enum { kGoOn = 0, kNoDataStep = 14, kCancelled = 10600 };

  void AttachSplashWindow(ClSplash** splash) { m_splash = splash; }
  // First step: prepares the data root and the session's environment. 0 go
  // on; a negative message id when the data root cannot be made (shown).
  long Execute1(int show, int reserved);
  // Second step: the look manager's fonts. 0, or -10000.
  long Execute2(int show);
  // No personal-number notice is due here: 0.
  long ShowNotifyKojinBangoOutOfDate() { return 0; }

 protected:
  ClInitiator() = default;
  virtual ~ClInitiator() = default;

 private:
  static ClInitiator* pInstance;
  ClSplash** m_splash = nullptr;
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
