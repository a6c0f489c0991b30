// Processing of the calculation-condition tables: the table list, the
// rows of the table shown (as edited and as read, for change detection)
// and the rows read for printing; the conversion between the units held
// here and the units stored; the save of one table's rows in one
// transaction; and the check that no pay-item formula uses a table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "t100/T100Types.h"

class ClT100Access;

class ClT100Proc {
 public:
  ClT100Proc();
  ~ClT100Proc();
  ClT100Proc(const ClT100Proc&) = delete;
  ClT100Proc& operator=(const ClT100Proc&) = delete;

  long ReadTableList(int* count);
  long GetTableInfo(StT100_TABLEINFO* rec, int index);
  int GetTableCount() const { return static_cast<int>(m_tables.size()); }
  StT100_TABLEINFO* GetTable(int index) const;

  long ReadDetailData(int* count, int table);
  int GetDetailCount() const { return static_cast<int>(m_rows.size()); }
  StT100_DETAILDATA* GetDetail(int index) const;
  // Takes a copy of `row` before `index` (at the end when past it).
  long InsertDetail(int index, const StT100_DETAILDATA& row);
  void RemoveDetail(int index);
  void ClearDetail();
  long SaveDetailData(const StT100_TABLEINFO& info);
  int IsDetailChanged() const;

  // The rows shown, in order: -27900 when a start is not below its end,
  // -27901 when a row starts before the previous one ends; a gap asks
  // `gapAccepted` (the 27901 question) and No gives 27901. 0 passes;
  // `row` gets the failing row's index.
  long CheckDetailAll(int* row, const std::function<bool(int row)>& gapAccepted) const;

  long DeleteTable(int table);
  long RenameTable(int table, const char* name);
  long CreateTable(const StT100_TABLEINFO& info);
  long CheckUseTable(int table);

  long ReadPrintDetailData(int* count, int table);
  int GetPrintCount() const { return static_cast<int>(m_print.size()); }
  StT100_DETAILDATA* GetPrint(int index) const;

  // Held units to stored units and back, by the row's kind.
  static void ConvertFromDB(StT100_DETAILDATA* row);
  static void ConvertToDB(StT100_DETAILDATA* row);
  // The n-th comma-separated field of `text` into `out` (size bytes):
  // 0, -1 for an empty text, -2 for a negative n, 1 when there are fewer
  // than n commas.
  static int GetCsvField(const char* text, int n, char* out, int size);

  // The fields of printed page `page` (from 1): the page-th table whose
  // flag is set; the table under the list cursor `cursor` prints its rows
  // as held here, saved or not, another its rows as stored.
  long MakePrintFields(long page, int cursor, const StT100_PRNINFO& prn, long era,
                       std::vector<std::pair<std::string, std::string>>* fields);
  // The page handed to the print manager; a failure becomes its error.
  void SetPrintFormData(long page, int cursor, const StT100_PRNINFO& prn, long era);
  // A start or end as shown and printed, by the table's kind; an amount.
  static std::string ValueText(int kind, CY value);
  static std::string AmountText(CY value);

  ClT100Access* Access() const { return m_access.get(); }

 private:
  long ReadRows(int* count, int table, bool print);
  std::unique_ptr<ClT100Access> m_access;
  std::vector<std::unique_ptr<StT100_TABLEINFO>> m_tables;
  std::vector<std::unique_ptr<StT100_DETAILDATA>> m_rows;
  std::vector<std::unique_ptr<StT100_DETAILDATA>> m_read;
  std::vector<std::unique_ptr<StT100_DETAILDATA>> m_print;
};
