// The wage ledger's tally: the column set of a period (up to 12 months
// and 10 bonus payments), the item list in four groups, and one
// employee's table of every item by column with a total column.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "K050Records.h"

class ClK050Access;
class CConvYmd;
class ClTextAccessor;
struct ClK050PrnItemList;
struct StK050PRNITEM;
struct StK050PRNSELECT;
struct K050PrintState;

#pragma pack(push, 1)
struct __attribute__((packed)) StK050ITEM {
  char Code[9];   // item code, or the summary item's own word
  char Name[19];  // centred in 14 bytes; "*" first when the master lacks it
  char Found;
  int32_t Kind;   // 4-6 attendance, 1-3 payments and deductions, 0 summary
};

// A row of the window's item list.
struct __attribute__((packed)) StK050LISTROW {
  char Code[9];
  char Name[15];
  int32_t Kind;
  int32_t Group;     // 1 attendance, 2 payment, 3 deduction, 4 other
  int32_t HasValue;  // some listed employee has a nonzero total
  int32_t Usage;     // 0 unused, 1 of the pay group's items, 2 used in the period
  int32_t Bonus;     // used in bonuses
  int32_t Show;
};
#pragma pack(pop)

constexpr int kK050MaxItems = 512;
constexpr int kK050Columns = 23;  // 12 months, 10 bonuses, the total
constexpr int kK050Total = 22;

struct StK050COLUMN {
  char Heading[24];  // the longest heading with its NUL
  char Codes[kK050MaxItems][9];
  int64_t Values[kK050MaxItems];   // ten-thousandths; times as hours.minutes
  uint8_t IntDigits[kK050MaxItems];  // 0: no value
  uint8_t DecDigits[kK050MaxItems];
};
struct StK050TABLE {
  StK050COLUMN Col[kK050Columns];
};

class ClK050Proc {
 public:
  ClK050Proc();
  ~ClK050Proc();
  ClK050Proc(const ClK050Proc&) = delete;
  ClK050Proc& operator=(const ClK050Proc&) = delete;

  long Init();
  long ReadData(long mode, const StK050SYUKEIINFO* cond, long* count);
  long MakeItemList(long, long, long start, long end, long* count, long* truncated);
  long GetSyainData(StK050TABLE* table, long shain, long* used);
  long FindItem(const char* code, long kind) const;
  long GetItemCount() const { return static_cast<long>(m_items.size()); }
  const StK050ITEM* GetItem(long index) const;
  // The line of employee row n (cleared first).
  long GetSyainInfo(StK050SYAINLINE* line, long row);
  long GetSyainID(char* name, long* code, long row);
  long GetSyoyoFlag(long* flag) const;
  long MakeListRows(const StK050SYUKEIINFO* cond, long shainCount, long itemCount);
  long GetListRow(StK050LISTROW* row, long index) const;
  long FindListRow(StK050LISTROW* row, const char* code) const;

  // The column set.
  bool ColumnUsed(int slot) const { return m_used[slot]; }
  int32_t ColumnKey(int slot) const { return m_key[slot]; }
  int32_t ColumnMonth(int slot) const { return m_month[slot]; }
  long UsedColumns() const { return m_usedCount; }

  // hours.minutes total plus minutes x 100, carried at 60 minutes.
  static int64_t AddTime(int64_t total, int64_t minutes100);
  static int64_t ToHourMinute(int64_t minutes100);

  ClK050Access* Access() { return m_acc.get(); }
  // The company row the last tally read (its name heads every page).
  const StK050KAISYAINFO& Kaisya() const { return m_kaisya; }

  // ---- printing (ClK050Layout.cpp, ClK050Print.cpp) ----
  using Fields = std::vector<std::pair<std::string, std::string>>;
  using Parts = std::vector<std::pair<std::string, int>>;
  // The simple form's two layouts (1 salary, 2 bonus) and the saved print
  // selections of kinds 1, 2 and 9: 0 or the first error.
  long ReadLayout();
  const StK050LAYOUTINFO& Layout(long number) const;
  // The names of the layout slots from the item list (empty when absent).
  const std::string& LayoutName(long number, int block, int slot) const;
  // The dialog lists: pairs 1-5 (layouts), 6-8, 9-11 and 12 (selections).
  void SetLayoutSikyu(ClK050PrnItemList* lists);
  void SetLayoutKoujyo(ClK050PrnItemList* lists);
  void SetLayoutKintai(ClK050PrnItemList* lists);
  void SetLayoutSyoyoSikyu(ClK050PrnItemList* lists);
  void SetLayoutSyoyoKoujyo(ClK050PrnItemList* lists);
  void SetPrnListKyuyo(ClK050PrnItemList* lists);
  void SetPrnListSyoyo(ClK050PrnItemList* lists);
  void SetPrnListSonota(ClK050PrnItemList* lists);
  static void ClearPrnList(ClK050PrnItemList* lists);
  // The dialog's lists stored: both layouts (lists 1, 3, 5 and 7, 9) and
  // the seven selection pairs (lists 10-23) in one transaction (a failure
  // leaves everything as it was); 0, -10007 for a list over 30 slots, or the error.
  long UpdateLayout(const ClK050PrnItemList* lists);
  // One pair's selection rows: the excluded deleted, the printed inserted
  // where missing; -10007 for a kind other than 1, 2 and 9.
  long UpdateSmd2(const std::vector<StK050PRNITEM>& excluded, const std::vector<StK050PRNITEM>& printed, long kind,
                  long group);
  // The item-list ledger's rows (item indexes) from the printed lists: 0 or -10007.
  long MakePrintRows(ClK050PrnItemList* lists, const StK050PRNINFO* settings, std::vector<long>* rows);
  // The simple form's layouts checked before output: 0, -25304 when a
  // summary item and one of its source items are both in one block, or a
  // look-up's error.
  long CheckGroupItems();
  // Whether a value of item `item` prints in column `col` (the social-insurance rule).
  bool IsPrintCell(const StK050COLUMN& col, long item) const;
  long GetPageCount(long kind, long n, long used, const StK050PRNINFO* settings, const StK050PRNSELECT* range);
  long PagesPerEmployee() const;
  // The pages: as fields (0 or -10450 with the detail set), or handed to the print manager.
  long BuildFormDataList(long page, const StK050PRNINFO* settings, ClK050PrnItemList* lists, long gengou,
                         const StK050PRNSELECT* range, Fields* fields);
  long BuildFormDataDaicho(long page, const StK050PRNINFO* settings, long gengou, const StK050PRNSELECT* range,
                           Parts* parts, Fields* fields);
  long BuildFormDataGenzei(long page, long gengou, Fields* fields);
  void SetFormDataList(long page, const StK050PRNINFO* settings, ClK050PrnItemList* lists, long gengou,
                       const StK050SYUKEIINFO* cond, const StK050PRNSELECT* range);
  void SetFormDataDaicho(long page, const StK050PRNINFO* settings, long gengou, const StK050SYUKEIINFO* cond,
                         const StK050PRNSELECT* range);
  void SetFormDataGenzei(long page, const StK050PRNSELECT* range, long gengou);
  // The employees of the tax-reduction record from the print range.
  long MakeGenzeiList(const StK050PRNINFO* settings, long n, const StK050PRNSELECT* range);
  // One value cell as printed ("" for none); total: the total column's digits.
  std::string CellText(const StK050COLUMN& col, long item, bool total) const;

  // ---- text export (ClK050Text.cpp) ----
  // Header, column names, one record per employee and column: 0 or the id.
  long OutputText(ClTextAccessor* head, ClTextAccessor* names, ClTextAccessor* body, long clipboard, const char* path,
                  long n, long m, long gengou, const std::vector<std::string>& itemNames, const std::string& kikan,
                  const std::string& bumon, const std::string& group);

  // The window's era converter; nonzero seireki: Western years.
  void SetConv(CConvYmd* conv, long seireki) { m_conv = conv, m_seireki = seireki; }
  // The n-th used column (22: the total) with its heading of style 0-3.
  long GetColumnData(const StK050TABLE* table, const char* code, StK050COLUMN* out, long n, long style);
  std::string FormatNen(long year, long month, long flag);
  std::string FormatNengetsu(long ym, long flag);
  std::string FormatNen2(long year, long month);
  // kind 0 the display name, 1 the print name; 1 and empty when unknown.
  long GetBumonName(long kind, long bumon, std::string* out);
  long GetGroupName(long group, std::string* out);
  // Style 1 the period, 2 the department, 3 the pay group, 0 all three.
  long GetJokenText(long style, const StK050SYUKEIINFO* cond, std::string* out);
  // A year's bonus dates: dates[0] the year of its row (0 when none), 1-5 yyyymmdd.
  long GetSyoyoDates(long year, int32_t dates[6]);

 private:
  long MakeColumns();
  long AddBlock(int group, const std::vector<std::string>& codes, long kind, bool variable, bool bonus, long* room,
                long* truncated, const char* nowFamily);
  long Names(bool bonus, const char* family, long from, long to, long kind, std::vector<std::string>* out);
  void Push(const char* code, const char* name, bool found, long kind);
  void Add(StK050TABLE* t, int col, long idx, int64_t v, int i, int d, bool time, int64_t raw, int totalDigits);
  long AddFixed(StK050TABLE* t, int col, const char* code, int64_t v, int i, int d);
  void AddRows(StK050TABLE* t, int col, long period, const std::vector<StK050YEARKIN>& kin,
               const std::vector<StK050YEARSKJ>& skj);

  std::string Conv(long ymd, short code);

  K050PrintState& Print();

  std::unique_ptr<ClK050Access> m_acc;
  std::unique_ptr<K050PrintState> m_print;
  CConvYmd* m_conv = nullptr;
  long m_seireki = 0;
  StK050SYUKEIINFO m_cond{};
  StK050KAISYAINFO m_kaisya{};
  int32_t m_codes[3] = {};
  bool m_data = false, m_bonus = false;
  long m_shainCount = 0;
  bool m_used[kK050Columns] = {};
  int32_t m_key[22] = {}, m_month[22] = {};
  long m_usedCount = 0;
  std::vector<StK050ITEM> m_items;
  std::unordered_map<std::string, std::vector<long>> m_index;  // code -> indices in list order
  long m_first = 0, m_last = 0;  // bonus keys of the period
  std::vector<StK050LISTROW> m_rows;
  std::vector<int> m_groupOf;  // group (1-4) of each item
  int m_group = 0;             // the group being built
};
