// Data access of the calculation-condition tables: the seven procedure
// calls, formatted into the object's buffer. The table list, the shown
// rows, the printed rows and the formulas each keep their rows in a holder
// of their own until the next read of that kind.
#pragma once

#include "win/types.h"

class ClDataAcr;
struct StT100_TABLEINFO;
struct StT100_DETAILDATA;

class ClT100Access {
 public:
  ClT100Access();
  ~ClT100Access();
  ClT100Access(const ClT100Access&) = delete;
  ClT100Access& operator=(const ClT100Access&) = delete;

  long GetTableData(int* rows);
  long GetTableInfo(StT100_TABLEINFO* rec, int index);
  long GetDetailTableData(int* rows, int table);
  long GetDetailData(StT100_DETAILDATA* rec, int index);
  long GetPrnDetailTableData(int* rows, int table);
  long GetPrnDetailData(StT100_DETAILDATA* rec, int index);
  long DeleteTableData(int table, int row, int flag);
  long UpdateTableName(int table, const char* name);
  long InsertTable(const StT100_TABLEINFO* info);
  // `row` holds database units: plain integers in its currency fields.
  long InsertTableData(const StT100_DETAILDATA* row, const StT100_TABLEINFO* info);
  long GetGITMTFormula(int* rows);
  long GetFormula(char* text, int index);
  void FreeRecordsets();

  // The text of the last call sent.
  const char* LastSQL() const { return m_szSQL; }

 private:
  long Open(ClDataAcr** holder, long hint, int* rows, const void* bind, unsigned long columns);
  long Fetch(ClDataAcr* holder, long size, char* rec, int index);
  long Write(int flag);
  ClDataAcr* m_pList = nullptr;
  ClDataAcr* m_pDetail = nullptr;
  ClDataAcr* m_pPrint = nullptr;
  ClDataAcr* m_pFormula = nullptr;
  char m_szSQL[256];
};
