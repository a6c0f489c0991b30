// Start-up of a program with a display or without one: the --snapshot
// option, the no-display message, and the headless picture of the main
// window.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "gdi/window.h"
#include "win/wnddrv.h"
#include "win/afxwnd.h"
#include "x11/presenter.h"

namespace wp {

// Sorts out the command line before the rest of the program reads it, then chooses how to start.
// StartDisplay removes the snapshot options from argv and tries the X display only when neither
// help, a usage error nor a snapshot has settled the mode. For a snapshot it just hands back the
// file name. SnapshotMainWindow takes such a name, lets pending messages run, finds a visible
// window and has it drawn.
std::string NoDisplayMessage(const std::string& reason) {
  return "wagemont: no X display to show the program on (" + reason +
         "). Start it on a desktop, or run it with --snapshot FILE.png to draw the main window into a file.";
}

std::string UsageText() {
  return "usage: wagemont [--snapshot FILE.png] [/F DATAFILE]\n"
         "  (no option)          show the program on the X display of $DISPLAY\n"
         "  --snapshot FILE.png  start without a display and draw the main window into FILE.png\n"
         "  /F DATAFILE          start on a data file\n"
         "  --help               print this text\n"
         "The data root is $WAGEMONT_HOME (by default ~/.local/share/wagemont).\n";
}

// Kept arguments are moved down over the removed ones: "p --snapshot a.png /F d" becomes "p /F d"
// with *argc 3. Help returns at once, before *argc is updated and ahead of any error already
// noted.
DisplayMode StartDisplay(int* argc, char** argv, std::string* snapshotFile) {
  int out = 1;
  bool snapshot = false;
  std::string file, wrong;
  for (int i = 1; argc && i < *argc; ++i) {
    const char* a = argv[i];
    if (strcmp(a, "--help") == 0 || strcmp(a, "-h") == 0) {
      fputs(UsageText().c_str(), stdout);
      return DisplayMode::Help;
    }
    if (strcmp(a, "--snapshot") == 0) {
      snapshot = true;
      // A following word that starts with '-' is not taken as the file name, so "--snapshot
      // --help" still prints the help.
      if (i + 1 < *argc && argv[i + 1][0] != '-') file = argv[++i];
      if (file.empty()) wrong = "--snapshot needs the name of the PNG file to write.";
      continue;
    }
    if (strncmp(a, "--snapshot=", 11) == 0) {
      snapshot = true;
      file = a + 11;
      if (file.empty()) wrong = "--snapshot needs the name of the PNG file to write.";
      continue;
    }
    // Only a double dash makes an unknown option; /F and its value pass through to the program.
    if (strncmp(a, "--", 2) == 0 && wrong.empty()) wrong = std::string("unknown option ") + a + ".";
    argv[out++] = argv[i];
  }
  if (argc) {
    *argc = out;
    // Keeps the C rule that argv[argc] is null.
    argv[out] = nullptr;
  }
  if (!wrong.empty()) {
    fprintf(stderr, "wagemont: %s\n%s", wrong.c_str(), UsageText().c_str());
    return DisplayMode::Usage;
  }
  if (snapshot) {
    if (snapshotFile) *snapshotFile = file;
    return DisplayMode::Snapshot;
  }
  std::string why;
  if (X11Open(nullptr, &why)) return DisplayMode::Shown;
  fprintf(stderr, "%s\n", NoDisplayMessage(why).c_str());
  return DisplayMode::NoDisplay;
}

bool SnapshotMainWindow(const char* path) {
  if (!path || !*path) return false;
  WmPumpUntilIdle();
  HWND main = nullptr;
  if (CWnd* w = AfxGetMainWnd()) main = w->GetSafeHwnd();
  if (!main || !IsWindowVisible(main)) {
    main = nullptr;
    // With no visible main window, the thread's first visible window is taken; returning FALSE
    // ends the search.
    EnumThreadWindows(WmCurrentThreadId(), [](HWND h, LPARAM lp) {
      if (!IsWindowVisible(h)) return TRUE;
      *reinterpret_cast<HWND*>(lp) = h;
      return FALSE;
    }, reinterpret_cast<LPARAM>(&main));
  }
  if (!main) {
    fprintf(stderr, "wagemont: --snapshot: the program shows no window to draw.\n");
    return false;
  }
  // A name from the command line is relative to the working folder.
  std::string file = path;
  if (file[0] != '/') {
    char cwd[4096];
    // If getcwd fails, the relative name is used as given.
    if (getcwd(cwd, sizeof cwd)) file = std::string(cwd) + "/" + file;
  }
  if (!SnapshotWindow(main, file.c_str())) {
    fprintf(stderr, "wagemont: --snapshot: the picture could not be written to %s.\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace wp
