// The text export dialog of the screens: the target (file or
// clipboard) and path, delimiter, quote, the columns of the data accessor
// (all, or the checked ones in the user's order) and, when asked, the time
// format. On OK it checks the file and hands the column choice and order
// to the data accessor; it writes nothing itself.
#pragma once

#include <string>

class CWnd;
class ClTextAccessor;

class ClTxtOutDlg {
 public:
  explicit ClTxtOutDlg(CWnd* parent);
  ~ClTxtOutDlg();
  ClTxtOutDlg(const ClTxtOutDlg&) = delete;
  ClTxtOutDlg& operator=(const ClTxtOutDlg&) = delete;

  // Presets: delimiter and quote codes of ClTextAccessor, column choice (0
  // all, 1 the checked ones), target (0 file, else the clipboard) and path.
  void SetDelim(long delimiter) { m_delim = delimiter; }
  void SetQuote(long quote) { m_quote = quote; }
  void SetSelect(long select) { m_select = select; }
  void SetIO(long kind, const char* path);
  void SetTextAccessor(ClTextAccessor* accessor) { m_accessor = accessor; }
  // Key of the dialog's own settings (the time format).
  void SetSaveID(const char* id);
  // Function code of the screen: its title in the caption, its help topic.
  void SetParentID(long id) { m_parentId = id; }
  void SetShowTimePause(int show) { m_showTime = show; }

  // 1 (IDOK) when the user chose to export, 2 (IDCANCEL) otherwise.
  long DoModal();

  // 1: times as "8:30"; 0: as "8.30".
  int GetModeTimePause() const { return m_timeMode; }
  // The path is cut to size - 1 bytes, never inside a character. 0 or -10007.
  long GetIO(long* kind, char* path, long size) const;
  long GetDelim() const { return m_delim; }
  long GetQuote() const { return m_quote; }
  long GetSelect() const { return m_select; }

  // After the export: stores the dialog's own settings under the save id.
  // 0, or ClSaveMgr's code.
  long SendFileAndSaveData(CWnd* owner);
  // The target's name for the operation log: "クリップボード" or the path
  // (cut to size - 1 bytes on a character). Asked once the text was
  // written, it also puts where it went in the main window's status bar.
  const char* OutputLogName(long kind, const char* path, long size);

 private:
  friend class ClTxtOutD;
  CWnd* m_parent;
  ClTextAccessor* m_accessor = nullptr;
  long m_delim = 1, m_quote = 2, m_select = 0, m_kind = 0;
  std::string m_path, m_saveId, m_logName;
  long m_parentId = 0;
  int m_showTime = 0;
  int m_timeMode = 1;
};
