// Splash window of the common library: a borderless window with the
// system's name, shown while the program starts. It lives on the user-
// interface thread here, so it exists as soon as it is constructed.
#pragma once

class CWnd;

class ClSplash {
 public:
  // Resource id of the picture (unused: the name is drawn), the system
  // name, time-out in ms after which it closes itself, flags, and the
  // owner's pointer, which is cleared when the splash goes.
  ClSplash(unsigned int bitmapId, const char* systemName, unsigned int timeoutMs, int flags, ClSplash** self);
  ~ClSplash();
  // Closes the window and deletes the object.
  void Kill();
  CWnd* m_pMainWnd = nullptr;

 private:
  ClSplash** m_self;
};
