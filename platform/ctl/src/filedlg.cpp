// The open and save-as file dialogs (GetOpenFileName, GetSaveFileName and
// the framework's CFileDialog): a modal dialog of our own over Windows paths
// and the drive map, with the current folder, a list of its folders and of
// the files that match the chosen filter, the name edit, the filter and
// drive lists. The checks of the OFN_ flags run before the dialog closes.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ctlint.h"
#include "win/afxdlgs.h"
#include "win/files.h"
#include "win/paths.h"

namespace ctl {

// Shared with the folder browser.
std::string JoinPath(const std::string& dir, const std::string& name);
bool IsFolder(const std::string& winPath);
size_t LastSeparator(const std::string& s);
std::vector<std::string> DriveRoots();
INT_PTR ModalTemplateRun(DWORD style, HWND owner, DLGPROC proc, LPARAM init);
void SizeAndCentre(HWND dlg, int cw, int ch);

// The last error of a common dialog (file or print).
DWORD g_error = 0;

namespace {

// Entries keep the order of the types combo, so the combo's selection index is also the index into
// FileDlg::filters.
struct Filter {
  std::string text;
  std::vector<std::string> patterns;
};

// State of one running dialog. It lives on the stack of Run, and the dialog procedure reaches it
// through DWLP_USER.
struct FileDlg {
  // The caller's structure. Accept writes the chosen path and its offsets back here.
  OPENFILENAME* ofn;
  bool save;
  std::string title;
  std::string dir;      // current folder, "C:\a" or "C:\"
  // While set, it overrides the selected filter; choosing an entry in the types list clears it.
  std::string pattern;  // a pattern typed into the name edit, else empty
  std::vector<Filter> filters;
};

// An all-blank string gives npos for both ends, so that case returns before the length b - a + 1
// is worked out.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Splits at semicolons and drops blank pieces: "*.cpp; *.h;" gives "*.cpp" and "*.h".
std::vector<std::string> SplitPatterns(const std::string& s) {
  std::vector<std::string> out;
  size_t at = 0;
  // The test is <= because a trailing semicolon leaves at equal to the size. substr still accepts
  // that position and yields an empty piece.
  while (at <= s.size()) {
    size_t semi = s.find(';', at);
    std::string p = Trim(s.substr(at, semi == std::string::npos ? std::string::npos : semi - at));
    if (!p.empty()) out.push_back(p);
    if (semi == std::string::npos) break;
    at = semi + 1;
  }
  return out;
}

// Pairs of NUL-terminated texts, ended by an empty one.
std::vector<Filter> ParseFilters(LPCSTR f) {
  // For "Text\0*.txt\0\0" this yields one filter, and f then rests on the closing NUL. A null
  // pointer gives an empty list.
  std::vector<Filter> out;
  while (f && *f) {
    Filter x;
    x.text = f;
    f += strlen(f) + 1;
    // A text with no pattern behind it ends the list and is dropped. Stepping on from here would
    // run past the terminator.
    if (!*f) break;
    x.patterns = SplitPatterns(f);
    f += strlen(f) + 1;
    out.push_back(x);
  }
  return out;
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Picks the patterns in order of priority: those typed by the user, then those of the selected
// filter, then "*.*". The result is a reference, either to a static or into d.filters, and the
// next call with a typed pattern overwrites the static one, so use it at once as Fill does.
const std::vector<std::string>& Patterns(const FileDlg& d, HWND dlg) {
  static const std::vector<std::string> all{"*.*"};
  static std::vector<std::string> typed;
  if (!d.pattern.empty()) {
    typed = SplitPatterns(d.pattern);
    return typed;
  }
  // With no filters the combo has no selection and returns -1, which falls through to "*.*".
  int sel = static_cast<int>(SendDlgItemMessage(dlg, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0));
  if (sel >= 0 && sel < static_cast<int>(d.filters.size()) && !d.filters[static_cast<size_t>(sel)].patterns.empty())
    return d.filters[static_cast<size_t>(sel)].patterns;
  return all;
}

// One matching pattern is enough, and an empty list matches nothing. "*.*" is tested by itself so
// that it also takes names without a dot, such as "Makefile".
bool Matches(const std::vector<std::string>& pats, const std::string& name) {
  for (auto& p : pats)
    if (p == "*.*" || p == "*" || wp::WildcardMatch(p.c_str(), name.c_str())) return true;
  return false;
}

// Stored as the item data of each list entry. The brackets in the text cannot serve for this,
// since a file may itself be named "[a]".
enum Kind : LPARAM { kFile = 0, kFolder = 1, kParent = 2 };

// Rebuilds the list from d.dir and the patterns in force. It reads the filter from the types
// combo, so that combo must be filled and selected before the first call.
void Fill(HWND dlg, FileDlg& d) {
  SetDlgItemText(dlg, IDC_FILE_FOLDER, d.dir.c_str());
  HWND list = GetDlgItem(dlg, IDC_FILE_LIST);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> folders, files;
  WIN32_FIND_DATA fd;
  HANDLE f = FindFirstFile(JoinPath(d.dir, "*").c_str(), &fd);
  // A folder that cannot be enumerated leaves the list without entries, apart from "[..]" below a
  // root.
  if (f != INVALID_HANDLE_VALUE) {
    const auto& pats = Patterns(d, dlg);
    do {
      std::string n = fd.cFileName;
      // The dot entries are skipped because the way up is added separately as "[..]".
      if (n == "." || n == ".." || (fd.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) continue;
      // Folders bypass the patterns; otherwise a filter such as "*.txt" would hide the way to
      // deeper folders.
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(n);
      else if (Matches(pats, n)) files.push_back(n);
    } while (FindNextFile(f, &fd));
    FindClose(f);
  }
  // The list box is made without LBS_SORT, so entries stay in the order added: parent, folders,
  // files, with the last two groups sorted regardless of case.
  auto byName = [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  auto add = [&](const std::string& text, LPARAM kind) {
    auto i = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), kind);
  };
  // A root such as "C:\" has three characters and no parent; "C:\a" has four and gets the entry.
  if (d.dir.size() > 3) add("[..]", kParent);
  for (auto& n : folders) add("[" + n + "]", kFolder);
  for (auto& n : files) add(n, kFile);
  // The drive list follows the folder.
  HWND drives = GetDlgItem(dlg, IDC_FILE_DRIVES);
  // The combo holds entries like "C:", so the first two characters of the folder find the drive.
  // Selecting by message sends no CBN_SELCHANGE, so this does not lead back into Navigate.
  std::string drive = d.dir.substr(0, 2);
  SendMessage(drives, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(drive.c_str()));
}

// Resolves and checks the target before touching any state. On false, d.dir and the list are as
// they were, which lets callers try one folder after another.
bool Navigate(HWND dlg, FileDlg& d, const std::string& to) {
  std::string full;
  if (!wp::FullWinPath(to.c_str(), &full) || !IsFolder(full)) return false;
  if (full.size() > 3 && full.back() == '\\') full.pop_back();
  d.dir = full;
  Fill(dlg, d);
  return true;
}

// The name of a list item without its folder brackets.
std::string ItemName(HWND list, int i, LPARAM* kind) {
  // An invalid index such as -1 returns an empty name and leaves *kind untouched, so callers set
  // it to kFile beforehand.
  int n = static_cast<int>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
  if (n < 0) return std::string();
  // LB_GETTEXT also writes the closing NUL, hence one byte more than the length; the resize below
  // removes it again.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(n));
  *kind = SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
  // "[src]" has five characters, so three are taken from index 1, giving "src".
  if (*kind != kFile && s.size() >= 2) s = s.substr(1, s.size() - 2);
  return s;
}

// True only when the folder was actually changed. A file entry, or a folder that cannot be
// entered, gives false.
bool OpenListItem(HWND dlg, FileDlg& d, int i) {
  LPARAM kind = kFile;
  std::string n = ItemName(GetDlgItem(dlg, IDC_FILE_LIST), i, &kind);
  if (kind == kParent) return Navigate(dlg, d, JoinPath(d.dir, ".."));
  if (kind == kFolder) return Navigate(dlg, d, JoinPath(d.dir, n));
  return false;
}

void Say(HWND dlg, const FileDlg& d, const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION) {
  MessageBox(dlg, text.c_str(), d.title.c_str(), type);
}

// The name typed (or chosen) is checked against the flags; true when the
// dialog may close with it.
bool Accept(HWND dlg, FileDlg& d) {
  HWND list = GetDlgItem(dlg, IDC_FILE_LIST);
  // Enter in the list arrives as IDOK. With a folder selected it opens that folder instead of
  // accepting the name; a file entry falls through to the name edit, which LBN_SELCHANGE has
  // already filled.
  if (GetFocus() == list) {
    int i = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (i >= 0 && OpenListItem(dlg, d, i)) return false;
  }
  std::string name = Trim(TextOf(GetDlgItem(dlg, IDC_FILE_NAME)));
  if (name.empty()) return false;
  if (HasWildcard(name)) {  // a pattern filters the list
    d.pattern = name;
    Fill(dlg, d);
    return false;
  }
  // The wildcards * and ? are not listed here because a name holding them has already returned
  // above.
  if (name.find_first_of("<>\"|") != std::string::npos) {
    Say(dlg, d, name + "\r\nファイル名が正しくありません。");
    return false;
  }
  // A name with a drive letter or a leading backslash is resolved as it stands. Others are taken
  // relative to the folder shown, not to the process's current directory: "a.txt" in "C:\docs"
  // becomes "C:\docs\a.txt".
  bool absolute = name.size() >= 2 && (name[1] == ':' || name[0] == '\\');
  std::string full;
  if (!wp::FullWinPath((absolute ? name : JoinPath(d.dir, name)).c_str(), &full)) {
    Say(dlg, d, name + "\r\nファイル名が正しくありません。");
    return false;
  }
  // This comes before the default extension is added, so typing "docs" opens the folder "docs"
  // rather than naming "docs.txt".
  if (IsFolder(full)) {  // a folder name opens the folder
    Navigate(dlg, d, full);
    SetDlgItemText(dlg, IDC_FILE_NAME, "");
    return false;
  }
  // For "C:\a.txt" the separator is at 2, and three characters are kept so that the folder is the
  // root "C:\". For "C:\x\a.txt" it is at 4 and the folder is "C:\x".
  size_t sep = LastSeparator(full);
  std::string folder = full.substr(0, sep == 2 ? 3 : sep), file = full.substr(sep + 1);
  // Only the file part is searched for a dot, so one in a folder name does not suppress the
  // extension. "notes" with the default "txt" becomes "notes.txt".
  if (file.find('.') == std::string::npos && d.ofn->lpstrDefExt && *d.ofn->lpstrDefExt) {
    std::string withExt = full + "." + d.ofn->lpstrDefExt;
    // An open dialog takes the name as typed when that file exists.
    if (d.save || GetFileAttributes(full.c_str()) == INVALID_FILE_ATTRIBUTES) full = withExt;
  }
  DWORD flags = d.ofn->Flags;
  // OFN_FILEMUSTEXIST counts for the open dialog only, and there it implies the folder check too.
  // The folder is tested first so that a wrong path gets its own message.
  bool fileMust = !d.save && (flags & OFN_FILEMUSTEXIST);
  if (((flags & OFN_PATHMUSTEXIST) || fileMust) && !IsFolder(folder)) {
    Say(dlg, d, full + "\r\nパスが存在しません。\r\nパスが正しいかどうかを確認してください。");
    return false;
  }
  // Asked after the extension is settled, so the existence and overwrite checks concern the name
  // that will be returned.
  DWORD attrs = GetFileAttributes(full.c_str());
  bool exists = attrs != INVALID_FILE_ATTRIBUTES;
  if (fileMust && !exists) {
    Say(dlg, d, full + "\r\nファイルが見つかりません。\r\nファイル名を確認して再実行してください。");
    return false;
  }
  if (d.save && exists && (flags & OFN_OVERWRITEPROMPT) &&
      MessageBox(dlg, (full + " は既に存在します。\r\n上書きしますか?").c_str(), d.title.c_str(),
                 MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return false;

  OPENFILENAME& o = *d.ofn;
  // The path needs room for its NUL: 20 characters need a buffer of 21. If it does not fit, the
  // required size goes into the first two bytes of the buffer, capped at 65535, and the dialog
  // ends with IDABORT. Run then returns FALSE, and g_error tells this apart from a cancel.
  // Returning false keeps the caller from ending the dialog with IDOK.
  if (!o.lpstrFile || o.nMaxFile < full.size() + 1) {
    g_error = FNERR_BUFFERTOOSMALL;
    if (o.lpstrFile && o.nMaxFile >= 2) {
      WORD need = static_cast<WORD>(std::min<size_t>(full.size() + 1, 0xFFFF));
      memcpy(o.lpstrFile, &need, 2);
    }
    EndDialog(dlg, IDABORT);
    return false;
  }
  memcpy(o.lpstrFile, full.c_str(), full.size() + 1);
  sep = LastSeparator(full);
  // For "C:\docs\a.txt" the separator is at 7, so the file offset is 8; the dot is at 9, so the
  // extension offset is 10. Without a dot after the separator, the extension offset points at the
  // closing NUL and reads as an empty string.
  o.nFileOffset = static_cast<WORD>(sep + 1);
  size_t dot = full.rfind('.');
  o.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > sep ? dot + 1 : full.size());
  if (o.lpstrFileTitle && o.nMaxFileTitle) {
    std::string t = full.substr(sep + 1);
    // A title that is too long is cut to leave room for the NUL; this does not make the dialog
    // fail.
    size_t n = std::min<size_t>(t.size(), o.nMaxFileTitle - 1);
    memcpy(o.lpstrFileTitle, t.data(), n);
    o.lpstrFileTitle[n] = 0;
  }
  int sel = static_cast<int>(SendDlgItemMessage(dlg, IDC_FILE_TYPES, CB_GETCURSEL, 0, 0));
  // nFilterIndex counts from 1, the combo from 0. With no selection the caller's value stays.
  if (sel >= 0) o.nFilterIndex = static_cast<DWORD>(sel + 1);
  // Changes the directory of the whole process unless the caller set OFN_NOCHANGEDIR.
  if (!(flags & OFN_NOCHANGEDIR)) SetCurrentDirectory(full.substr(0, sep == 2 ? 3 : sep).c_str());
  return true;
}


// Creates the controls, then chooses the starting folder. The filter and drive combos are filled
// first because Navigate calls Fill, which reads the one and selects in the other.
void FiledlgBuild(HWND dlg, FileDlg& d) {
  SetWindowText(dlg, d.title.c_str());
  // L, E and B are the left edges of the labels, the edit and combos, and the buttons; EW is the
  // width of the edit and combos.
  const int L = 10, E = 120, EW = 200, B = 330;
  Make(dlg, "STATIC", "ファイル名(&N):", SS_LEFT, L, 244, 105, 16, 0xFFFF);
  Make(dlg, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, E, 240, EW, 22, IDC_FILE_NAME, WS_EX_CLIENTEDGE);
  Make(dlg, "STATIC", "ファイルの種類(&T):", SS_LEFT, L, 272, 105, 16, 0xFFFF);
  HWND types = Make(dlg, "COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, E, 268, EW, 160, IDC_FILE_TYPES);
  Make(dlg, "STATIC", "ドライブ(&V):", SS_LEFT, L, 300, 105, 16, 0xFFFF);
  HWND drives = Make(dlg, "COMBOBOX", "", WS_TABSTOP | CBS_DROPDOWNLIST, E, 296, EW, 160, IDC_FILE_DRIVES);
  Make(dlg, "STATIC", "フォルダー:", SS_LEFT, L, 10, 70, 16, 0xFFFF);
  // SS_NOPREFIX shows an & in a folder name as it is instead of underlining the next letter.
  Make(dlg, "STATIC", "", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, 80, 10, 330, 16, IDC_FILE_FOLDER);
  Make(dlg, "LISTBOX", "", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, L, 32, 400, 198,
       IDC_FILE_LIST, WS_EX_CLIENTEDGE);
  Make(dlg, "BUTTON", d.save ? "保存(&S)" : "開く(&O)", WS_TABSTOP | BS_DEFPUSHBUTTON, B, 239, 80, 24, IDOK);
  Make(dlg, "BUTTON", "キャンセル", WS_TABSTOP, B, 267, 80, 24, IDCANCEL);
  for (auto& f : d.filters) SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.text.c_str()));
  // The caller's index counts from 1; zero or a value past the end selects the first filter.
  int idx = static_cast<int>(d.ofn->nFilterIndex) - 1;
  if (idx < 0 || idx >= static_cast<int>(d.filters.size())) idx = 0;
  SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(idx), 0);
  for (auto& r : DriveRoots()) SendMessage(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.substr(0, 2).c_str()));

  // The first folder that exists: the path in the file buffer, the initial
  // folder, the current folder.
  std::string given = d.ofn->lpstrFile ? d.ofn->lpstrFile : "";
  std::string name = given;
  size_t sep = LastSeparator(given);
  std::vector<std::string> tries;
  if (sep != std::string::npos) {
    // "C:\docs\a.txt" gives the folder "C:\docs" and the name "a.txt"; "C:\a.txt" keeps the
    // backslash and gives "C:\".
    tries.push_back(given.substr(0, sep == 2 && given[1] == ':' ? 3 : sep));
    name = given.substr(sep + 1);
  }
  if (d.ofn->lpstrInitialDir && *d.ofn->lpstrInitialDir) tries.push_back(d.ofn->lpstrInitialDir);
  char cur[MAX_PATH] = {0};
  GetCurrentDirectory(sizeof cur, cur);
  tries.push_back(cur);
  tries.push_back("C:\\");
  for (auto& t : tries)
    if (Navigate(dlg, d, t)) break;
  // A pattern passed in the file buffer acts as if typed. The list is filled again because
  // Navigate filled it before the pattern was set.
  if (HasWildcard(name)) {
    d.pattern = name;
    Fill(dlg, d);
  }
  SetDlgItemText(dlg, IDC_FILE_NAME, name.c_str());
  // Selects the whole name so that typing replaces it.
  SendDlgItemMessage(dlg, IDC_FILE_NAME, EM_SETSEL, 0, -1);
  SizeAndCentre(dlg, 420, 330);
}

INT_PTR CALLBACK FiledlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, hence the check under WM_COMMAND. It is
  // stored before the controls are built, so notifications sent during the build already find it.
  auto* d = reinterpret_cast<FileDlg*>(GetWindowLongPtr(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dlg, DWLP_USER, lParam);
      FiledlgBuild(dlg, *reinterpret_cast<FileDlg*>(lParam));
      return TRUE;
    case WM_COMMAND: {
      if (!d) return FALSE;
      int id = LOWORD(wParam), code = HIWORD(wParam);
      HWND list = GetDlgItem(dlg, IDC_FILE_LIST);
      if (id == IDOK) {
        // False means that the dialog stays open or that Accept has already ended it with IDABORT.
        if (Accept(dlg, *d)) EndDialog(dlg, IDOK);
      } else if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
      } else if (id == IDC_FILE_LIST && code == LBN_SELCHANGE) {
        LPARAM kind = kFile;
        std::string n = ItemName(list, static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)), &kind);
        // Selecting a folder leaves the name edit alone, so a typed name survives browsing.
        if (kind == kFile) SetDlgItemText(dlg, IDC_FILE_NAME, n.c_str());
      } else if (id == IDC_FILE_LIST && code == LBN_DBLCLK) {
        int i = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
        LPARAM kind = kFile;
        ItemName(list, i, &kind);
        // For a file, the first click of the pair has already put its name into the edit, which is
        // where Accept reads it.
        if (kind != kFile) OpenListItem(dlg, *d, i);
        else if (Accept(dlg, *d)) EndDialog(dlg, IDOK);
      } else if (id == IDC_FILE_TYPES && code == CBN_SELCHANGE) {
        // Without this the typed pattern would go on overriding the newly chosen filter.
        d->pattern.clear();
        Fill(dlg, *d);
      } else if (id == IDC_FILE_DRIVES && code == CBN_SELCHANGE) {
        int i = static_cast<int>(SendDlgItemMessage(dlg, IDC_FILE_DRIVES, CB_GETCURSEL, 0, 0));
        char drive[8] = {0};
        if (i >= 0) SendDlgItemMessage(dlg, IDC_FILE_DRIVES, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(drive));
        // If the drive cannot be opened, Fill selects the current folder's drive again, so the
        // combo does not show a drive the list does not belong to.
        if (!Navigate(dlg, *d, std::string(drive) + "\\")) Fill(dlg, *d);
      }
      return TRUE;
    }
  }
  return FALSE;
}

BOOL Run(LPOPENFILENAME ofn, bool save) {
  // Cleared on each run, so that CommDlgExtendedError returns 0 after a plain cancel.
  g_error = 0;
  // A structure that ends just before pvReserved is accepted, since the dialog uses no member from
  // there on.
  if (!ofn || ofn->lStructSize < offsetof(OPENFILENAME, pvReserved)) {
    g_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  FileDlg d{ofn, save, ofn->lpstrTitle && *ofn->lpstrTitle ? ofn->lpstrTitle : save ? "名前を付けて保存" : "開く", "", "",
            ParseFilters(ofn->lpstrFilter)};
  // Returns only once the dialog has closed, so passing the address of the local d is valid
  // throughout.
  INT_PTR r = ModalTemplateRun(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, ofn->hwndOwner, FiledlgProc, reinterpret_cast<LPARAM>(&d));
  return r == IDOK ? TRUE : FALSE;
}

}  // namespace

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

bool IsFolder(const std::string& winPath) {
  DWORD a = GetFileAttributes(winPath.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The last backslash that is not the trail byte of a double-byte character.
size_t LastSeparator(const std::string& s) {
  // Stays npos when there is no separator. Callers treat index 2 as the backslash of a drive root.
  size_t last = std::string::npos;
  for (size_t i = 0; i < s.size(); i = NextChar(s, i))
    if (s[i] == '\\') last = i;
  return last;
}

// Lists the letters that the drive map gives a folder, from A to Z, each in the form "C:\".
std::vector<std::string> DriveRoots() {
  std::vector<std::string> out;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (!wp::DriveFolder(c).empty()) out.push_back(std::string(1, c) + ":\\");
  return out;
}

// Sizes the dialog to its client area and centres it on its owner.
void SizeAndCentre(HWND dlg, int cw, int ch) {
  // Starts from the wanted client size; AdjustWindowRectEx grows it by the caption and borders of
  // the dialog's own styles.
  RECT wr{0, 0, cw, ch};
  AdjustWindowRectEx(&wr, static_cast<DWORD>(GetWindowLong(dlg, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(dlg, GWL_EXSTYLE)));
  int w = wr.right - wr.left, h = wr.bottom - wr.top;
  // The screen is the fallback when there is no owner or it is hidden.
  RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND owner = GetWindow(dlg, GW_OWNER);
  if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &over);
  // A dialog wider than its owner could start off screen: owner left 100 and width 200 with a
  // dialog 430 wide gives 100 - 115 = -15, raised to 0.
  int x = std::max(0, over.left + (over.right - over.left - w) / 2);
  int y = std::max(0, over.top + (over.bottom - over.top - h) / 2);
  SetWindowPos(dlg, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Runs a dialog from an empty template; the procedure builds its controls.
HWND Make(HWND dlg, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id, DWORD ex) {
  // For a child window the menu parameter carries the control id, which GetDlgItem looks up later.
  HWND c = CreateWindowEx(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dlg,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont(9)), FALSE);
  return c;
}

INT_PTR ModalTemplateRun(DWORD style, HWND owner, DLGPROC proc, LPARAM init) {
  // The three zero words must directly follow the template header: no menu, the standard dialog
  // class and an empty title. The control count is zero as well.
  struct {
    DLGTEMPLATE t;
    WORD menu, cls, title;
  } tmpl{};
  tmpl.t.style = style;
  // A provisional size in dialog units; the file dialog sets its real size in pixels through
  // SizeAndCentre during WM_INITDIALOG.
  tmpl.t.cx = 280;
  tmpl.t.cy = 210;
  return DialogBoxIndirectParam(nullptr, &tmpl.t, owner, proc, init);
}

}  // namespace ctl

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return ctl::Run(ofn, false); }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return ctl::Run(ofn, true); }
DWORD CommDlgExtendedError() { return ctl::g_error; }

// ---- the framework's file dialog -----------------------------------------------------------
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                         CWnd* pParentWnd, DWORD, BOOL)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_pOwner(pParentWnd) {
  m_szFileName[0] = 0;
  m_szFileTitle[0] = 0;
  if (lpszFileName) {
    strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
    // strncpy writes no NUL when the source fills the space, so the last byte is set here.
    m_szFileName[sizeof m_szFileName - 1] = 0;
  }
  if (lpszDefExt) m_defExt = lpszDefExt;
  // "text|pattern|...||": every '|' that is not a trail byte becomes a NUL.
  if (lpszFilter) {
    m_filter = lpszFilter;
    for (size_t i = 0; i < m_filter.size(); i = ctl::NextChar(m_filter, i))
      if (m_filter[i] == '|') m_filter[i] = '\0';
    // Together with the string's own terminator this gives the double NUL ParseFilters stops at,
    // even if the text lacks the final "||": "Text|*.txt" becomes "Text\0*.txt\0\0".
    m_filter.push_back('\0');
  }
  m_ofn.lStructSize = sizeof m_ofn;
  // The structure points into this object's own buffers and strings, so it is valid only while the
  // object lives and those strings stay unchanged. The filter pointer is taken after the last
  // push_back, which may move the text.
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
  m_ofn.lpstrDefExt = lpszDefExt ? m_defExt.c_str() : nullptr;
  m_ofn.lpstrFilter = lpszFilter ? m_filter.c_str() : nullptr;
  m_ofn.nFilterIndex = 1;
}
CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  // Without a parent the main window becomes the owner, so that it is disabled while the dialog is
  // open.
  CWnd* owner = m_pOwner ? m_pOwner : AfxGetMainWnd();
  m_ofn.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
  BOOL ok = m_bOpenFileDialog ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
  return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : ""); }
CString CFileDialog::GetFileName() const {
  // The offset is zero until a dialog has been accepted, so before that the name is empty, while
  // GetPathName already returns the initial name.
  if (!m_ofn.lpstrFile || !m_ofn.nFileOffset) return CString();
  return CString(m_ofn.lpstrFile + m_ofn.nFileOffset);
}
CString CFileDialog::GetFileExt() const {
  if (!m_ofn.lpstrFile || !m_ofn.nFileExtension) return CString();
  return CString(m_ofn.lpstrFile + m_ofn.nFileExtension);
}
CString CFileDialog::GetFileTitle() const {
  std::string n = GetFileName().GetString();
  // Removes only the last extension: "a.tar.gz" gives "a.tar".
  size_t dot = n.rfind('.');
  return CString((dot == std::string::npos ? n : n.substr(0, dot)).c_str());
}
CString CFileDialog::GetFolderPath() const {
  if (!m_ofn.lpstrFile || !m_ofn.nFileOffset) return CString();
  // Leaves out the separator before the name: offset 8 in "C:\docs\a.txt" gives "C:\docs". For
  // "C:\a.txt" that leaves "C:", which would mean the drive's current folder, so the backslash is
  // put back.
  std::string p(m_ofn.lpstrFile, m_ofn.nFileOffset - 1);
  if (p.size() == 2 && p[1] == ':') p += '\\';
  return CString(p.c_str());
}
