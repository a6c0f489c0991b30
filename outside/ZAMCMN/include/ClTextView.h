// A text file shown to the user: by the desktop's viewer when it has one,
// else in the program's own window, a read-only view of the file's text
// that stays until the user closes it.
#pragma once

class CWnd;

class ClTextView {
 public:
  // The shell's open verb on the file; when nothing on the desktop can
  // show it, the program's own view. 1 shown, 0 when the file cannot be
  // read (it is missing, or no window could be made).
  static int Open(CWnd* owner, const char* path);
  // The program's own view of the file, whatever the desktop has.
  static int Show(CWnd* owner, const char* path);
  // Class name of the view's window.
  static const char* const kClass;
};
