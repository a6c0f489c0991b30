// The calendar menu's document: the colours (KSDLT), the schedules read
// from SCDLT, the button map and what the day list and the button view
// share. Data operations return 0 or the accessor's negative message id.
#pragma once

#include <cstdint>
#include <vector>

#include "TblRecords.h"
#include "win/afxview.h"

class CBrush;
class CFont;
class CWnd;
class CString;
class ClCMenuList;
class ClCMenuView;

struct StCMenu_ALLDATA {
  int32_t number;
};

class ClCMenuDoc : public CDocument {
  DECLARE_DYNCREATE(ClCMenuDoc)
 public:
  ClCMenuDoc();
  ~ClCMenuDoc() override;

  int Initialize();
  int Terminate();

  long GetKSDLTInfo();
  long UpdateKSDLT();
  long GetSCDLTInfo(long* count);
  long GetSCDLTSerchInfoM(long* count, int month);
  long GetSCDLTSerchInfoZ(long* count);
  long GetSCDLTInfoNo(StSCDLTINFO* record, long* count, int number);
  // Insert stamps now as created and updated date, update as updated date.
  long InsertSCDLT(StSCDLTINFO* record);
  long UpdateSCDLT(StSCDLTINFO* record);
  long DeleteSCDLT(int number);
  long CheckSCDLT_No(int number, long* count);
  long CheckSCDLT_mmdd(int number, int monthDay, long* count);
  // The next free number into `numberText` (at least 3 bytes), *found 1.
  long GetDispCode(char* numberText, int* found);
  long GetSCDLTNo(StCMenu_ALLDATA* numbers, long count);

  static int GetNotoName(UINT number, CString* name, int joinLines);
  static int GetNotoMsgno(UINT number, WORD* commandId);
  static int GetNotoRcID(UINT number, UINT* bitmapId);

  const char* LastStatement() const { return m_sql; }

  ClCMenuList* m_pList = nullptr;
  ClCMenuView* m_pView = nullptr;
  CBrush* m_pBackBrush = nullptr;
  int m_companyOpen = 0;
  int32_t m_buttonMap[20] = {};
  int32_t m_colours[9] = {};  // text, background, Monday .. Saturday, Sunday
  std::vector<StSCDLTINFO> m_all, m_month, m_asNeeded;
  int m_selectedNo = 0;
  long m_monthEnd = 0;  // yyyymmdd of the shown month's last day
  void RemakeBackBrush();
  // The panes' look: the clip box in the background colour, the colours
  // and brush of a static control (0 before the brush), and a bold copy of
  // a control's font `factor` times as high, set on it (owned by the caller).
  void FillBack(HDC dc) const;
  LRESULT StaticColours(HDC dc) const;
  static CFont* SetBoldFont(CWnd* control, double factor);

  BOOL OnNewDocument() override;

 private:
  long ReadRows(const char* sql, std::vector<StSCDLTINFO>* into, long* count);
  char m_sql[8192] = {};
};
