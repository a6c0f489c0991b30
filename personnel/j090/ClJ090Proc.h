// The employee analysis tables' data and processing object: one run loads
// the employees, department or position nodes and the source rows of the
// conditions, sums them per period, titles the columns, builds the grand
// and group totals and hands out analysis rows to the grid, the print
// pages and the text export.
#pragma once

#include <string>
#include <vector>

#include "J090Records.h"

class ClJ090Access;
class ClTextAccessor;

class ClJ090Proc {
 public:
  ClJ090Proc();
  ~ClJ090Proc();
  ClJ090Proc(const ClJ090Proc&) = delete;
  ClJ090Proc& operator=(const ClJ090Proc&) = delete;

  long Init();
  ClJ090Access* GetAccess() const { return m_acr; }

  // Model accessors.
  const StJ090SHAIN* GetShainArray() const { return m_shain.data(); }
  long GetShainList(StJ090PRNSHAIN* entries, long start, long count) const;
  const char* GetColumnTitle(long i) const;
  const char* GetColumnTitleLong(long i) const;
  void GetTotalAmountText(char* buf, long i) const;
  void GetTotalTimeText(char* buf, long i) const;
  static void ConvAmountText(char* buf, CY amount);
  static void ConvTimeText(char* buf, unsigned long hours, unsigned long minutes);
  // The time text of a value in minutes x 100.
  static void TimeText(char* buf, uint32_t value) { ConvTimeText(buf, value / 6000, value / 100 % 60); }
  static const char* GetFusenText(long state);
  // "%s人" of a count with comma grouping; a text without blanks at its ends.
  static std::string PeopleText(long n);
  static std::string Trim(const char* s);
  long GetGengou(long* out) const;
  void GetBumonCondName(char* buf) const;
  void GetYakuCondName(char* buf) const;
  long GetColumnCount() const { return m_n; }
  long GetBonusColumnCount() const { return m_nb; }
  const std::vector<StJ090TOTAL>& GetGrandTotal() const { return m_grand; }

  // Loading.
  long ReadData(const StJ090COND& c, long* count);
  long SetBumonCond(long id);
  long SetYakuCond(long id);
  long ReadBumon(long id, long dai, long chu, long sho, long* count);
  long ReadYaku(long id, long* count);
  long ReadShain(const StJ090COND& c, long* count);
  long ReadSsim(long from, long to, long* count);
  long ReadSknt(long from, long to, long* count);
  long ReadPhed(long from, long to, long* count);
  long ReadBhed(long from, long to, long* count);
  long ReadBcld(long from, long to, long* count);
  long ReadCompany();
  long AssignBumon(StJ090SHAIN* row, long index, long dept, int indent);
  long AssignYaku(StJ090SHAIN* row, long index, long post);
  void MarkParentBumon(int64_t key, int64_t unit);
  void RemoveUnusedBumon();
  void RemoveUnusedYaku();
  long GetBumonCount() const { return static_cast<long>(m_bumon.size()); }
  long GetYakuCount() const { return static_cast<long>(m_yaku.size()); }
  const StJ090BUMON* GetBumon(long i) const { return m_bumon[static_cast<size_t>(i)]; }
  const StJ090YAKU* GetYaku(long i) const { return m_yaku[static_cast<size_t>(i)]; }

  // Sums (years for the yearly routines, yyyymm for the monthly ones).
  void SumSsimYear(long from, long to);
  void SumSsimMonth(long from, long to);
  void SumSkntYear(long from, long to);
  void SumSkntMonth(long from, long to);
  void SumPayYear(long from, long to);
  void SumPayMonth(long from, long to);
  void SumOverTimeYear(long from, long to);
  void SumOverTimeMonth(long from, long to);
  void SumOverPayYear(long from, long to);
  void SumOverPayMonth(long from, long to);
  void SumBonusYear(long from, long to);
  void SumBonusMonth(long from, long to);
  void SetBonusDate();
  // The sums a table of the conditions runs.
  void Sum(const StJ090COND& c);
  long IsBonusColumn(long k) const;
  long MakeColumnTitle(const StJ090COND& c, long era, long* count);
  long MakeGrandTotal(long n);

  // Group totals and rows.
  long MakeBumonTotal(long n);
  long MakeYakuTotal(long n);
  long AddShainToTotal(StJ090TOTAL* cells, long e) const;
  long MakeBumonSelTotal(const StJ090PRNSEL* sel, long n);
  long MakeYakuSelTotal(const StJ090PRNSEL* sel, long n);
  long GetRowCount(long order) const;
  long GetShainCount(long order) const;
  long GetSelRowCount(const StJ090PRNSEL* sel, long order) const;
  long CalcMaxPage(const StJ090COND& c, long rows);
  long GetRows(StJ090ROW* rows, long start, long count, long n, const StJ090COND& c, int print);
  long FindBumonEntry(long row, long* node) const;
  long FindYakuEntry(long row, long* node) const;
  static uint8_t GetBumonRowKind(const StJ090BUMON* node, long entry);
  static uint8_t GetYakuRowKind(const StJ090YAKU* node, long entry);
  void SetBumonGroupRow(StJ090ROW* row, long node, int print, long entry) const;
  void SetYakuGroupRow(StJ090ROW* row, long node, int print, long entry) const;
  static int IsGroupTotalKind(uint8_t kind);
  static int IsDirectSubtotalKind(uint8_t kind);
  static int IsEmployeeKind(uint8_t kind);
  void FreeBumonList();
  void FreeYakuList();
  void FreeBumonPrnTotals();
  void FreeYakuPrnTotals();

  // Print pages: the single-line form (38 lines) and the two-line form (19
  // rows); titles are the window's print titles (fixed columns first).
  void SetPrnFormData(long page, const StJ090PRNSEL* sel, const char* company, long era, long n,
                      const StJ090COND& c, char* const* titles, const std::string* texts, int send);
  void SetPrnFormData2(long page, const StJ090PRNSEL* sel, const char* company, long era, long n,
                       const StJ090COND& c, char* const* titles, const std::string* texts, int send);
  long GetMaxPage() const { return m_pages; }
  // The object names and texts of the last built page (for the callers'
  // checks; what went to the print manager when sent).
  const std::vector<std::pair<std::string, std::string>>& LastPage() const { return m_lastPage; }

  // Text export (the header, title and data layouts; destination 1 the
  // clipboard, 0 a file). titles: the window's grid headers, fixed first.
  long OutTextShain(ClTextAccessor* head, ClTextAccessor* title, ClTextAccessor* data, long dest, const char* path,
                    long rows, long n, const StJ090COND& c, char* const* titles, const std::string* texts,
                    long timeMode);
  long OutTextGroup(ClTextAccessor* head, ClTextAccessor* title, ClTextAccessor* data, long dest, const char* path,
                    long rows, long n, const StJ090COND& c, char* const* titles, const std::string* texts,
                    long timeMode);

 private:
  struct Obj;
  void CopyAmountRow(const StJ090SHAIN* e, StJ090ROW* row) const;
  void CopyAmountRowMonth(const StJ090SHAIN* e, StJ090ROW* row) const;
  void CopyTimeRow(const StJ090SHAIN* e, StJ090ROW* row) const;
  void SumGroupTotal(const std::vector<int16_t>& sizes, int which, bool sel);
  long MakeTotals(const StJ090PRNSEL* sel, long n);
  long ColumnOf(long y, long m, long y1, long m1) const;
  long PrintPage(long page, const StJ090PRNSEL* sel, const char* company, long era, long n, const StJ090COND& c,
                 char* const* titles, const std::string* texts, int send, bool two);
  long OutText(bool group, ClTextAccessor* head, ClTextAccessor* title, ClTextAccessor* data, long dest,
               const char* path, long rows, long n, const StJ090COND& c, char* const* titles,
               const std::string* texts, long timeMode);

  ClJ090Access* m_acr = nullptr;
  char m_title[23][41] = {};
  char m_titleLong[23][41] = {};
  std::vector<StJ090BUMON> m_bumonBlock;
  std::vector<StJ090YAKU> m_yakuBlock;
  std::vector<StJ090BUMON*> m_bumon;
  std::vector<StJ090YAKU*> m_yaku;
  std::vector<StJ090SHAIN> m_shain;
  std::vector<StJ090SSIM> m_ssim;
  std::vector<StJ090SKNT> m_sknt;
  std::vector<StJ090PHED> m_phed;
  std::vector<StJ090BHED> m_bhed;
  std::vector<StJ090BCLD> m_bcld;
  std::vector<StJ090TOTAL> m_grand;
  // Row number -> (node, entry) of the grouped orders, made when the
  // markers are in place; empty until then.
  void MakeRowMap(long order);
  std::vector<std::pair<int32_t, int32_t>> m_rowMap;
  long m_rowMapOrder = -1;
  long m_n = 0, m_nb = 0;
  int32_t m_dai = 0, m_chu = 0, m_sho = 0;
  char m_bumonCond[31] = {};
  char m_yakuCond[41] = {};
  long m_pages = 0;
  // Print state between the pages of one job.
  long m_nextRow = 0, m_printed = 0;
  std::vector<StJ090TOTAL> m_prnTotal;
  std::vector<StJ090ROW> m_carry;
  std::vector<std::pair<std::string, std::string>> m_lastPage;
};
