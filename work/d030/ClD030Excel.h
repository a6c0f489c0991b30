// The input-sheet workbook of the plan-and-result screen: one worksheet
// held in memory, written as .xlsx with libxlsxwriter and read back from
// .xlsx with minizip and libxml2. No spreadsheet program is driven, so
// CheckInstalled, StartExcel and EndExcel always succeed. Rows and
// columns are 1-based; texts are CP932 in memory, UTF-8 in the file.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

class ClD030Excel {
 public:
  ClD030Excel() = default;
  virtual ~ClD030Excel();
  ClD030Excel(const ClD030Excel&) = delete;
  ClD030Excel& operator=(const ClD030Excel&) = delete;

  int CheckInstalled() const { return 1; }
  int StartExcel() { return 1; }
  int EndExcel() { return 1; }

  // An empty workbook for a sheet built in code (output).
  int NewBook();
  // Reads the first worksheet of an .xlsx file; 1, or 0 for an empty
  // path, a file that is no workbook or a sheet that cannot be read.
  int OpenBook(const char* path);
  // Sheet 1 only. A sheet read from a file must be unprotected or
  // protected with this password (legacy hash or SHA-512/SHA-256 with
  // salt and spin count); 1 when ready, 0 otherwise.
  int SelectSheet(short n, const char* name, const char* password);

  // 0 when the sheet was not prepared.
  int SetCellText(short sheet, long row, long col, const char* text);
  int SetCellLong(short sheet, long row, long col, long value);
  // Minutes x 100 as a number of days shown "[h]:mm" (24:00 = 1.0).
  int SetCellTime(short sheet, long row, long col, long value);

  // The cell's value as text (numbers without trailing zeros); -1 for a
  // value the file does not hold.
  int GetCellText(short sheet, long row, long col, char* text, size_t size);
  // A whole number (0 when the cell holds none); -1 for a value the file
  // does not hold.
  int GetCellLong(short sheet, long row, long col, long* value);
  // "" for an empty cell; "24:00" for one day; else "%02ld:%02ld" of the
  // time of day rounded to the second, from a number of days or from a
  // text such as "8:30". -1 (text "") for a value that is no time from
  // 0:00 to 24:00 or that the file does not hold; 0 when the sheet was not
  // prepared.
  int GetCellTime(short sheet, long row, long col, char* text, size_t size);

  // Writes the sheet to the target (a Windows path) through a temporary
  // file beside it, protected with the password when one is given: the
  // day cells J8:AN167 unlocked, the rest locked. 0, or -1 on failure.
  int SaveBook(const char* target, const char* password);
  void CloseBook();
  // True when the opened book's cells name shared strings and the book has
  // no readable shared-string part.
  bool Damaged() const { return m_damaged; }

  // The password that protects the sheets: the setting "SheetPassword"
  // of the module's key in the owner-only registry store, its default
  // when the setting is absent.
  static std::string SheetPassword();
  static const char* const kDefaultPassword;

  // The legacy sheet-protection hash of a password (as in the file's
  // "password" attribute).
  static unsigned LegacyHash(const std::string& password);

 private:
  struct Cell {
    // 1 number, 2 text, 3 time (a number of days), 4 other, 5 a value the
    // file does not hold (a formula without its last value, a shared
    // string that is not there)
    int kind = 0;
    double number = 0;
    std::string text;  // CP932
  };
  struct Protection {
    bool on = false;
    std::string legacy, algorithm, hash, salt;
    long spin = 0;
  };
  bool Ready(short sheet) const { return m_open && m_selected && sheet == 1; }
  const Cell* Find(long row, long col) const;
  // False when the sheet is not prepared; else the cell (null when empty).
  bool Read(short sheet, long row, long col, const Cell** cell) const;
  bool CheckPassword(const char* password) const;

  bool m_open = false, m_selected = false, m_fromFile = false, m_damaged = false;
  std::string m_name = "Sheet1";
  std::map<std::pair<long, long>, Cell> m_cells;
  Protection m_protection;
};
