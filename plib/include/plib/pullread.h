// Pull-down rows built from one master read: the state every pull-down
// combo shares (CPullBase), and the fill and read-back of its rows by list
// kind (CPullRead). The list kind chooses the read, the row layout, the
// column the code is read back from and the width of the name handed back.
#pragma once

#include <win/types.h>

class CComboBox;
class CWnd;
class CString;
class ClGeneric;
struct HBRUSH__;

// Option flags of a fill.
#define PULL_ZENSHA 0x01    // first row "全社"
#define PULL_SHITEINASHI 0x02  // first row "指定なし"
#define PULL_EMPTY 0x04     // first row empty
#define PULL_MISETTEI 0x08  // first row "未設定"
#define PULL_NEWROW 0x10    // last row "<新規追加>", code -1
#define PULL_CODEFIRST 0x20  // kinds 0 and 1: code before the name
#define PULL_NAMEFIRST 0x40  // kind 32: name before the code
#define PULL_FIRSTROW (PULL_ZENSHA | PULL_SHITEINASHI | PULL_EMPTY | PULL_MISETTEI)

class CPullBase {
 public:
  CPullBase();
  ~CPullBase();
  CPullBase(const CPullBase&) = delete;
  CPullBase& operator=(const CPullBase&) = delete;

  short m_nItemHeight = -1;   // row height once measured
  short m_nListKind = -1;     // kind of the last fill
  short m_nListPlaced = 0;    // 1 once the open list was sized for this opening
  CWnd* m_pCombo = nullptr;   // the combo that holds the rows
  unsigned short m_wPullFlags = 0;
  short m_nSelOverride = -1;  // row read instead of the current selection
  HBRUSH__* m_hBrush = nullptr;
  COLORREF m_crText = 0;
  COLORREF m_crBack = 0xFFFFFF;
};

class CPullRead : public CPullBase {
 public:
  CPullRead() = default;
  ~CPullRead() = default;

  // Empties the combo and fills it from the master read of the kind;
  // *selection gets the row that shows the matched code (unchanged when no
  // record matches). 0, -10007 (a null argument, nothing changed) or -10100
  // (read failed; the combo keeps only the first row). A _com_error from
  // the read is reported and raised again.
  long MakeListBoxData(void* reader, short kind, unsigned long code1, unsigned long code2, unsigned short flags,
                       long* selection, CComboBox* combo);

  // The code of the selected row: -1 for the add-new row (or no selection
  // with the add-new row), 0 for the first row or no selection.
  long ReadCurCode();
  // Selects the row that shows the code (-1: the add-new row).
  void SelectCode(unsigned long code);
  // Copies the name part of the selected row into the zero-filled buffer;
  // -1 or 0 as ReadCurCode without copying, 0 after copying, or the failed
  // short-name lookup of kind 5 with option 1.
  long ReadCurText(CWnd* combo, ClGeneric* reader, char* buffer, int length, int option);

  unsigned long m_ulCode1 = 0;  // code 1 of the last fill (kind 32: the item kind)
  unsigned long m_ulCode2 = 0;
  long m_lSelIndex = -1;  // row of the current code found by the last fill

 protected:
  // Width of the open list in characters for the kind (NT column).
  int ListWidthChars() const;
  // 1 when the open list of this kind is the short one (kind 32, item 34).
  bool ShortList() const;

 private:
  // Row, or the override, that the read-back works on; -2 when the
  // read-back ends with `*result` (no selection, the add-new row).
  int ReadBackRow(CWnd* combo, long* result);
  long CodeOfText(const CString& row) const;
};
