// The processing of the salary and bonus tallies, one implementation for
// both: it loads one tally (departments, employees, their header, item and
// year-end rows), builds the four item lists that give the value columns,
// adds up employees into department and grand totals and fills the value
// columns of a row. What the two tallies differ in is a StSyukeiTally.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "SyukeiRecords.h"

class ClDeductionRecordBase;
class ClSyukeiAccess;
class ClTextAccessor;
struct StSyukeiKind;
struct StSyukeiTally;
struct SyukeiSrc;
struct StSMD2INFO;

#pragma pack(push, 1)
struct __attribute__((packed)) StSYUKEIITEMNAME {
  char Code[9];  // item code, or a computed entry's key
  char Name[15];  // centred in 14 bytes
  uint8_t Found;  // 1 when the item master has the code
};
struct __attribute__((packed)) StSYUKEICELL {
  char Code[9];
  int64_t Value;  // currency form: money x 10000, days/counts hundredths x 100, times h x 10000 + m x 100
  uint8_t Kind;   // 0 money, 1 time, 2 days, 4 counts, 5 nothing added
};
struct __attribute__((packed)) StSYUKEISHAIN {
  int32_t ShainCode, BumonId;
  char Name[31];
  double TaishokuYMD;
  char BumonName[35];
  int32_t HedIndex;
  int32_t KinFirst, KinCount, SkuFirst, SkuCount, KojFirst, KojCount;
  int32_t NdatIndex[3];  // the bonus tally keeps one
  uint8_t FirstOfBumon;
};
constexpr int kSyukeiCols = 512;
struct __attribute__((packed)) StSYUKEIROW {
  char Caption[35];
  char Code[11];
  char Name[31];
  double Date;
  int32_t Ninzu;
  char ItemCode[kSyukeiCols][9];
  int64_t Value[kSyukeiCols];
  uint8_t Width[kSyukeiCols];
  uint8_t Decimal[kSyukeiCols];
  int32_t BumonId;
  uint8_t Level;
};
// One employee of the print-detail dialogs' list.
struct __attribute__((packed)) StSYUKEISHAINLIST {
  int32_t ShainCode;
  char Name[31];
};
// One department of the print-detail dialogs' list; Name points into the
// processing object's department group.
struct __attribute__((packed)) StSYUKEIBUMONLIST {
  int32_t BumonCode;
  const char* Name;
  uint8_t LineBits;  // 1 its middle or large total line, 2 its own total line, 8 the grand total
  uint8_t SelBits;   // the lines chosen for print
  uint8_t Level;     // 1 large, 2 middle, 3 small
};
struct __attribute__((packed)) StSYUKEIPRNBUMON {
  int32_t nPrnKbn, nBumonCnt, nPrnCnt;
  StSYUKEIBUMONLIST* pBumonList;  // owned by whoever holds the header: FreeBumonList
  int32_t nHaniFrom, nHaniTo;
};
// One item column: which section it belongs to and whether the grid shows it.
struct __attribute__((packed)) StSYUKEIITEMCOL {
  char Code[9];
  char Name[15];
  int32_t Section;    // 1 attendance, 2 payment, 3 deduction, 4 summary
  int32_t NonZero;    // the grand total is not zero
  int32_t GroupKind;  // 0 unrelated, 1 in the pay group's settings, 2 rows in the period or a fixed total
  int32_t Mark;       // the group's setting is 1, or a fixed total
  int32_t Shown;
};
// One item chosen for printing.
struct __attribute__((packed)) StSYUKEIPRNITEM {
  char Key[9];     // the item's key in its list
  char Name[19];   // its name without leading blanks
  uint8_t Found;
  int32_t Kind;    // value kind; 6 a time
  int32_t Order;   // from 1 among the records of one sorting call
  int32_t Column;  // the value column in a row of the print's selection bits
};
#pragma pack(pop)
static_assert(sizeof(StSYUKEIPRNITEM) == 41);
static_assert(sizeof(StSYUKEISHAINLIST) == 35 && sizeof(StSYUKEIITEMCOL) == 44);
static_assert(sizeof(StSYUKEIITEMNAME) == 25 && sizeof(StSYUKEICELL) == 18 && sizeof(StSYUKEISHAIN) == 123);

// A department group: the department row, then what the load and the
// totals make of it. Members hold employee indexes behind the total-row
// markers -3 (large total), -2 (middle total), -1 (own total).
struct StSYUKEIBUMON {
  int32_t DaiCode, ChuCode, ShoCode, BumonId;
  char Name[31];
  uint8_t Used;
  int64_t SortKey;
  std::vector<int32_t> Members;
  int32_t Ninzu;
  std::vector<StSYUKEICELL> Own, Mid, Dai;  // empty when not made
  uint8_t Flag;  // 1: the own total row is hidden
};

// The print range the print-detail dialogs edit, reset after every tally.
struct StSYUKEIPRNSHAIN {
  int32_t nPrnKbn;     // 0 all, 1 the checked employees, 2 a code range
  int32_t nShainCnt;
  void* hShainList;    // the window's employee list block
  int32_t nPrnCnt;
  uint8_t* pPrnFlag;   // one print mark per employee in tally order, owned by the window
  int32_t nHaniFrom, nHaniTo;
  int32_t nGenzeiTaisyo;
};

// One line of the list forms: 11 payment and 11 deduction columns, with
// the integer digits each prints with (0 a blank column).
struct StSYUKEIPRNLINE {
  char Code[9];
  char Name[31];
  int64_t Shikyu[11], Kojo[11];
  uint8_t ShikyuDigits[11], KojoDigits[11];
};

// The print-detail dialogs' item lists, not printed and printed: the
// list forms' payments and deductions (layout codes), then the four
// sections of the item pages (attendance, payment, deduction, summary).
struct StSYUKEIPRNITEMLIST {
  std::vector<StSYUKEIITEMNAME> shikyuOut, shikyuIn;
  std::string text1;
  std::vector<StSYUKEIITEMNAME> kojoOut, kojoIn;
  std::string text2;
  std::vector<StSYUKEIPRNITEM> out[4], in[4];
};

// The salary tally's print subtitle and its saved dialog inputs.
struct StSYUKEISUBTITLE {
  int32_t nKikanFrom, nKikanTo;
  int32_t nSubTitleFlag;  // 1: printed
  int32_t nZengetsuFlag;  // 1: as the previous month's
  std::string strSubTitle;
  int32_t nReadCnt;
  int32_t nSaveAll;
  int32_t nSave[5];       // saved input 1-5 exists
};

// What every printed page's header carries, as the window gives it.
struct StSyukeiPrnHead {
  const char* compName;  // the bonus tally's header leaves it out when empty
  long gengou;           // 0 era dates, else western
  const char* subTitle;  // salary tally only
  const char* kikan;
  const char* bumon;
  const char* group;
};

// One printed page: field names and texts in order.
using SyukeiPrnFields = std::vector<std::pair<std::string, std::string>>;

class ClSyukeiProc {
 public:
  enum { kKintai = 1, kShikyuKojo = 2, kNencho = 4 };  // item-selection bits (nHyojiKbn)

  explicit ClSyukeiProc(const StSyukeiTally& tally);
  virtual ~ClSyukeiProc();
  ClSyukeiProc(const ClSyukeiProc&) = delete;
  ClSyukeiProc& operator=(const ClSyukeiProc&) = delete;

  long Init();
  ClSyukeiAccess* Access() const { return m_pAccess; }

  // ---- load ----
  // Pay group 0 = all; department 0 = whole company. The row count: the
  // employees kept in employee order, else 0 or employees + department groups.
  long ReadSyukeiData(long group, long bumon, long from, long to, long hyojiJun, long hyojiKbn, long shainKbn,
                      long zeroShainFlag, long* rows);
  long ReadBumonInfo(long bumon, long dai, long chu, long sho, long* count);
  long ReadHedInfo(long from, long to, long shainKbn, long* count);
  long ReadShainInfo(long group, long bumon, long from, long to, long hyojiJun, long shainKbn, long zeroShainFlag,
                     long hedRows, long* count);
  long SetHedIndex(long hedRows);
  long ReadKinInfo(long from, long to, long shainKbn, long* count);
  long ReadSkuInfo(long from, long to, long shainKbn, long* count);
  long ReadKojInfo(long from, long to, long shainKbn, long* count);
  long ReadNdatInfo(long hyojiKbn, long from, long to, long* count);

  // ---- departments and lookups ----
  long SetSelBumon(long bumon);
  long SetShainBumon(StSYUKEISHAIN* shain, long index, long selBumon, long hyojiJun);
  void SetBumonUse(int64_t key, int64_t divisor);
  void DeleteNoUseBumon();
  long GetGengou(long* value);
  long GetKikanYM(long group, long* firstYM, long* nowYM);  // the bonus tally ignores the group
  long GetGroupName(char* text, long group);
  int64_t* GetSoukeiValue(int64_t* out, long col, long hyojiKbn) const;
  long GetItemDecimalType(long col, long hyojiKbn) const;
  void ResetPrnFlag() { m_nPrnKeiFlag = 0; }

  // ---- item lists ----
  long MakeKintaiItem(long from, long to, long* count);
  long MakeShikyuItem(long from, long to, long* count);
  long MakeKojoItem(long from, long to, long hyojiKbn, long* count);
  long MakeSonotaItem(long* count);
  static void CenterMidashi(char* name);

  // ---- values of a row and of total cells ----
  // The sections of one employee's row from slot *slot on; each advances
  // the slot by one per list entry. hed is the employee's header row (null
  // when he has none: the fixed items stay blank); first and count his
  // item rows of the section's kind.
  long SetRowKintai(StSYUKEIROW* row, const void* hed, long first, long count, long* slot);
  long SetRowShikyu(StSYUKEIROW* row, const void* hed, long first, long count, long* slot);
  long SetRowKojo(StSYUKEIROW* row, const void* hed, int64_t withheld, int64_t annual, long hasNdat, long first,
                  long count, long hyojiKbn, long* slot);
  long SetRowSonota(StSYUKEIROW* row, const void* hed, long* slot);
  // The employee's year-end sums (withheld, annual); has = 0 when he has no row.
  long GetShainNdat(long shain, int64_t* withheld, int64_t* annual, long* has) const;
  // Adds every section of one employee into cells (m_nValueCnt of them).
  long AddShainCell(StSYUKEICELL* cells, long hyojiKbn, long ndatFlag, long shain);

  // ---- totals ----
  long MakeBumonKei(long hyojiKbn, long cells);
  long MakeSoukei(long hyojiKbn, long cells);
  // The entry (marker or employee index) at a row of the department order
  // and its group's index, -1 when there is no such row; the Kei form
  // counts the total rows only.
  long GetBumonRow(long row, long* group) const;
  long GetBumonKeiRow(long row, long* group) const;
  void SetBumonKeiRow(StSYUKEIROW* row, long group, long hyojiKbn, long marker) const;
  void FreeBumonData();

  // ---- grid rows ----
  // Orders: 0 employees, 1 departments with their employees, 2 department totals.
  long GetMtrxData(StSYUKEIROW* rows, long first, long count, long hyojiJun, long hyojiKbn);
  long GetRowCount(long hyojiJun) const;
  long GetShainCount(long hyojiJun) const;
  // The grand-total cell of a grid column as text (at least 32 bytes).
  void GetSoukeiStr(char* text, long col, long hyojiKbn, int64_t* value) const;
  // -10007 for a null buffer or a range past the employees.
  long GetShainList(StSYUKEISHAINLIST* out, long first, long count) const;
  long MakeBumonList(StSYUKEIPRNBUMON* list) const;
  static void FreeBumonList(StSYUKEIPRNBUMON* list);

  // ---- text export ----
  // Writes display order `jun` to the file `path` (kind 0) or the
  // clipboard: the title line, the heading line, one line per grid row and
  // the grand-total line. titles are the window's column titles; a time
  // column is one the data layout points into its time area. 0, or a
  // negative id with the target aborted (an earlier file stays).
  long OutText(ClTextAccessor* title, ClTextAccessor* head, ClTextAccessor* body, long kind, const char* path,
               long rows, long items, long jun, long hyojiKbn, char* const* titles, const std::string* kikan,
               const std::string* bumon, const std::string* group);

  // ---- print ----
  enum { kPrnItemRows = 47, kPrnCols = 5 };
  // The four print-item lists of kinds 0 and 3 from the item lists, the
  // saved exclusions (all items shown) or the shown columns.
  long ReadPrnItem(long hyojiKbn, long allItem);
  void ClearPrnItem();
  // The dialog's eight lists (the fixed totals left out); a failing
  // section ends the filling.
  void SetPrnItemList(long hyojiKbn, long allItem, StSYUKEIPRNITEMLIST* lists);
  // The exclusions of the dialog's lists written in one transaction:
  // rows for the items not printed, none for those printed.
  long SavePrnItem(const StSYUKEIPRNITEMLIST* lists);
  static void FreePrnItemList(StSYUKEIPRNITEMLIST* lists);
  // The default subtitle of a period (yyyymm); the year display mode for the month texts.
  static void MakeSubTitle(StSYUKEISUBTITLE* sub, long from, long to, long gengou);
  // The saved inputs of function 8020, branches 1-5.
  static long ReadSubTitle(StSYUKEISUBTITLE* sub);
  static long WriteSubTitle(StSYUKEISUBTITLE* sub);
  const std::vector<StSYUKEIPRNITEM>& PrnItems(int list) const { return m_arPrn[list]; }
  // The print items of the shown sections, in column order; the summary
  // items follow attendance-only selections when withSonota is 1.
  void GetPrnItemList(long withSonota, long hyojiKbn, std::vector<const StSYUKEIPRNITEM*>* out) const;
  // Value kind of entry i of list 0-3 (attendance, payment, deduction, summary).
  long GetPrnValueKind(int list, long i, long hyojiKbn) const;
  void SetPrnHeader(SyukeiPrnFields* fields, const StSyukeiPrnHead& head, long hyojiJun, long ninzu) const;
  static long GetItemPageCnt(long n) { return (n + 46) / 47; }
  static long GetColPageCnt(long n) { return (n + 5) / 5; }
  static long GetPrn1PageCnt(long n) { return (n + 20) / 20; }
  static long GetPrn2PageCnt(long n) { return (n + 30) / 30; }
  static long GetPrn1TopPos(long page) { return (page - 1) * 20; }
  static long GetPrn2TopPos(long page) { return (page - 1) * 30; }
  long GetBumonPageCnt(long kind) const;
  long GetItemTopPos(long page) const { return m_nPrnItemPage > 0 ? ((page - 1) % m_nPrnItemPage) * 47 : 0; }
  long GetColTopPos(long page, long hyojiJun, long* cols, bool* last) const;
  long GetBumonColTopPos(long page, long* cols, bool* last) const;
  long GetPrnMaxPage(long kind, const StSYUKEIPRNSHAIN* shain, long hyojiKbn, long hyojiJun, long rows,
                     const StSYUKEIPRNBUMON* bumon = nullptr, long arrange = 0);
  // ---- the item grid (kind 3) ----
  // One cell of the grid: the print item shown (from 1; 0 none), its name
  // or a section heading, the value text and the two field names.
  struct PrnCell {
    int32_t item;
    const char* name;
    char value[15];
    char nameField[6], valueField[6];
  };
  long PrnCellPage() const { return m_nPrnCellPage; }
  // Where the grid's items go, by section item counts (attendance, payment,
  // deduction, summary parts 1 and 2): put(section, index, page, col, row)
  // per item and per heading (index -1) within `pages` (-1: no limit); the
  // number of cell pages used, or -10007 for an unknown arrangement.
  static long GridLayout(long arrange, const long counts[5], long pages,
                         const std::function<void(int, long, long, int, int)>& put);
  const std::vector<PrnCell>& PrnCells() const { return m_pPrnCell; }
  const std::vector<uint32_t>& PrnRowSet() const { return m_pPrnRowSet; }
  // The tables of the grid (0 or a negative id).
  long MakeItemListCell(long hyojiKbn, long arrange);
  long MakeItemListEntry(const StSYUKEIPRNSHAIN* shain, const StSYUKEIPRNBUMON* bumon, long hyojiJun);
  long BuildPrnPage3(long page, const StSYUKEIPRNSHAIN* shain, const StSYUKEIPRNBUMON* bumon, long arrange,
                     const StSyukeiPrnHead& head, long hyojiJun, long hyojiKbn, SyukeiPrnFields* fields);
  void MakePrnPage3(long page, const StSYUKEIPRNSHAIN* shain, const StSYUKEIPRNBUMON* bumon, long arrange,
                    const StSyukeiPrnHead& head, long hyojiJun, long hyojiKbn);
  // Page `page` (from 1) of kind 0 into fields: 0, or the id the print
  // manager is to report (no page then).
  long BuildPrnPage0(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows, long items,
                     long hyojiJun, long hyojiKbn, SyukeiPrnFields* fields);
  // Builds the page and hands it to the print manager, or its error.
  void MakePrnPage0(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows, long items,
                    long hyojiJun, long hyojiKbn);
  // The capacity of a kind's field list.
  long PrnCapacity(long kind) const;
  // ---- the tax-reduction record (kind 4) ----
  // The employees marked in the range (with its target-only option, those
  // the master gives persons of the reduction); their number. An employee
  // whose master cannot be read is left out.
  long MakeGenzeiShainList(const StSYUKEIPRNSHAIN* shain);
  const std::vector<int32_t>& GenzeiShain() const { return m_vecGenzeiShain; }
  // The record's builder of the current print job (null before its page count).
  ClDeductionRecordBase* GenzeiBuilder() const { return m_pGenzei; }
  long BuildPrnPage4(long page, long gengou, SyukeiPrnFields* fields);
  void MakePrnPage4(long page, long gengou);
  // ---- list forms (kinds 1 and 2) ----
  static constexpr int64_t kPrnOver = 1000000000000000LL;  // over range: prints as asterisks
  // The saved layout and the kind-1 headings made from it.
  long ReadPrnLayout();
  const StK020SYUKEILAYOUT& Layout() const { return m_Layout; }
  void MakeListTitle();
  // The list dialog's payment (7) and deduction (8) lists from the layout.
  void SetShikyuLayoutList(StSYUKEIPRNITEMLIST* lists) const;
  void SetKojoLayoutList(StSYUKEIPRNITEMLIST* lists) const;
  // The dialog's printed payments and deductions as the saved layout.
  long WritePrnLayout(const StSYUKEIPRNITEMLIST* lists);
  const char* ShikyuTitle(int i) const { return m_szPrnShikyuTitle[i]; }
  const char* KojoTitle(int i) const { return m_szPrnKojoTitle[i]; }
  long FindShikyuItem(const char* code) const;
  long FindKojoItem(const char* code) const;
  long FindSonotaItem(const char* code) const;
  void GetShikyuName(char* out, const char* code) const;
  void GetKojoName(char* out, const char* code) const;
  void GetSonotaName(char* out, const char* code) const;
  static int IsOverValue(int64_t v) { return v > kPrnOver ? 1 : 0; }
  long SumShikyuValue(int64_t* sum, const StSYUKEIROW* row) const;
  long SumKojoValue(int64_t* sum, const StSYUKEIROW* row) const;
  void MakeListLine1(const StSYUKEIROW* row);
  void MakeListLine2(const StSYUKEIROW* row);
  const StSYUKEIPRNLINE& Line(int kind) const { return kind == 2 ? m_PrnLine2 : m_PrnLine1; }
  void AddListKei(long kind2);
  // The column totals over every employee, or the marked ones; a row that
  // cannot be built ends them with its error.
  long MakeListKei(long hyojiKbn, long kind2);
  long MakeListKeiSel(const StSYUKEIPRNSHAIN* shain, long hyojiKbn, long kind2);
  const int64_t* ShikyuKei() const { return m_nPrnShikyuKei; }
  const int64_t* KojoKei() const { return m_nPrnKojoKei; }
  long BuildPrnPage1(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows, long hyojiJun,
                     long hyojiKbn, SyukeiPrnFields* fields);
  long BuildPrnPage2(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long hyojiKbn,
                     SyukeiPrnFields* fields);
  void MakePrnPage1(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long rows, long hyojiJun,
                    long hyojiKbn);
  void MakePrnPage2(long page, const StSYUKEIPRNSHAIN* shain, const StSyukeiPrnHead& head, long hyojiKbn);

  // A cell's print text (empty for width 0; hours and minutes for a time item).
  static std::string PrnCellText(int64_t value, uint8_t width, uint8_t decimals, int32_t kind);
  void GetPrnSoukeiStr(char* text, long col, long hyojiKbn) const;

  // ---- item columns ----
  // Rebuilds the four item lists; total their sum, over the cut bits.
  long ReadItemName(long from, long to, long hyojiKbn, long* total, long* over);
  const char* GetItemName(long n, long hyojiKbn) const;
  long GetItemCount(long hyojiKbn) const;
  // The column records of the full selection and whether the grid shows
  // each; count -1 until done.
  long MakeItemCol(long group, long bumon, long from, long to, long hyojiJun, long allItem, long zeroItem, long* count);
  long GetItemCol(StSYUKEIITEMCOL* out, long n) const;  // -10007 out of range
  long FindItemCol(StSYUKEIITEMCOL* out, const char* code) const;  // -1 when no column has it
  long ItemColCnt() const { return m_nItemColCnt; }
  long SetItemColInfo(StSYUKEIITEMCOL* col, long n) const;
  const char* GetItemKey(long n, long hyojiKbn) const;
  void GetSoukeiCode(char* text, long n, long hyojiKbn) const;

  // ---- levels and small lookups ----
  uint8_t GetRowLevel(const StSYUKEIBUMON* group, long entry) const;
  static int IsBumonKeiRow(uint8_t level) { return level >= 1 && level <= 4; }
  static int IsChokuzokuKeiRow(uint8_t level) { return level == 5 || level == 6; }
  long GetKintaiKind(long col) const;
  // The kind of grand-total cell n; -10008 before the totals, -10007 out of range.
  long GetSoukeiKind(long n) const;
  static uint8_t GetItemDigits(uint8_t kind, uint8_t which);
  // Rows by index: the in-memory copy first, else the access's result set.
  long GetHedData(long index, void* out) const;
  long GetKinData(long index, StK020PKININFO* out) const;
  long GetSkuData(long index, StK020PSKUINFO* out) const;
  long GetKojData(long index, StK020PSKUINFO* out) const;
  long GetNdatData(unsigned long index, void* out) const;

  // Exclusion marks of the list forms: 1 for an aggregate item (ITEMT_ItemKind 3).
  void MakeExcludeFlag();
  const uint8_t* ShikyuExclude() const { return m_pShikyuExclude.empty() ? nullptr : m_pShikyuExclude.data(); }
  const uint8_t* KojoExclude() const { return m_pKojoExclude.empty() ? nullptr : m_pKojoExclude.data(); }
  static void TrimLeftCopy(char* out, const char* text);
  // Splits an item list by the saved layout codes (9 bytes each): the
  // entries found in the master printed in layout order, the rest not.
  static void SplitLayoutItem(const StSYUKEIITEMNAME* items, long count, const char (*codes)[9], long codeCount,
                              std::vector<StSYUKEIITEMNAME>* notPrinted, std::vector<StSYUKEIITEMNAME>* printed);

  // Hours.minutes arithmetic (times as hours x 10000 + minutes x 100).
  static int64_t ConvMinToHmLong(int32_t t);
  static int64_t ConvHmToMin(int64_t hm);
  static int64_t ConvMinToHm(int64_t m);
  static int64_t AddMinToHm(int64_t hm, int32_t t);
  static int64_t AddMin64ToHm(int64_t hm, int64_t t);

  // ---- what a load keeps ----
  const std::vector<StSYUKEIBUMON*>& Bumon() const { return m_arBumon; }
  long BumonCnt() const { return m_nBumonCnt; }
  long ShainCnt() const { return m_nShainCnt; }
  const StSYUKEISHAIN* Shain(long i) const;
  const StSYUKEIITEMNAME* KintaiItem() const { return m_pKintaiItem.data(); }
  const StSYUKEIITEMNAME* ShikyuItem() const { return m_pShikyuItem.data(); }
  const StSYUKEIITEMNAME* KojoItem() const { return m_pKojoItem.data(); }
  const StSYUKEIITEMNAME* SonotaItem() const { return m_pSonotaItem.data(); }
  long KintaiCnt() const { return m_nKintaiCnt; }
  long ShikyuCnt() const { return m_nShikyuCnt; }
  long KojoCnt() const { return m_nKojoCnt; }
  long SonotaCnt() const { return m_nSonotaCnt; }
  long ValueCnt() const { return m_nValueCnt; }
  const StSYUKEICELL* SoukeiCell() const { return m_pSoukeiCell.empty() ? nullptr : m_pSoukeiCell.data(); }
  long ItemOverFlag() const { return m_nItemOverFlag; }
  void ClearItemOver() { m_nItemOverFlag = 0, m_nRowsItemCnt = 0; }
  void ClearRowsItemCnt() { m_nRowsItemCnt = 0; }
  const char* SelBumonName() const { return m_szSelBumonName; }
  long SelBumon(int level) const { return level == 0 ? m_nSelBumonDai : level == 1 ? m_nSelBumonChu : m_nSelBumonSho; }

 protected:
  long Gengou() const { return m_nGengou; }
  const StSyukeiTally& m_tally;

 private:
  struct Cache {
    std::vector<char> rows;
    long count = 0;  // rows kept in memory
  };
  long MakeList(int which, long from, long to, long hyojiKbn, long* count);
  long AppendFixed(int which, const SyukeiSrc* src, int k, long* n);
  long AppendRows(int which, int kind, long from, long to, long reserve, long* n);
  long ReadRows(int which, long from, long to, long shainKbn, long* count);
  long KeepRows(Cache* c, int slot, long n, long size, long limit);
  long CacheRead(const Cache& c, int slot, long index, void* out, long size) const;
  struct Emp;
  long Values(const Emp& e, int section, StSYUKEIROW* row, long* slot, StSYUKEICELL* cells) const;
  long EmpOf(long shain, long hyojiKbn, std::vector<char>* hed, Emp* e) const;
  long FindRow(long row, bool totalsOnly, long* group) const;
  long SumBumonCell(const std::vector<int16_t>& runs, long marker);
  long MakeLevel(bool middle);
  long EmployeeRow(StSYUKEIROW* row, long shain, long hyojiJun, long hyojiKbn) const;
  // The list entry of column n over the lists the bits show, null past the end.
  const StSYUKEIITEMNAME* ItemAt(long n, long hyojiKbn, int* section) const;

  // The page's fields, or its error, to the print manager.
  void HandPrnPage(long kind, long result, const SyukeiPrnFields& fields) const;
  long ListRow(StSYUKEIROW* row, long at, long hyojiJun, long hyojiKbn);
  long ReadSmd2Rows(std::vector<StSMD2INFO>* rows);
  long MakePrnItems(int list, long mode, long hyojiKbn, long allItem, const std::vector<StSMD2INFO>& rows,
                    std::vector<StSYUKEIPRNITEM>* notPrinted, std::vector<StSYUKEIPRNITEM>* printed);
  // The print total over the marked employees (one mark per employee).
  long SumPrnSoukei(const uint8_t* marks, long count, long hyojiKbn);
  void TotalText(const std::vector<StSYUKEICELL>& cells, char* text, long col, long hyojiKbn, int64_t* value) const;

  ClSyukeiAccess* m_pAccess = nullptr;
  std::vector<StSYUKEIPRNITEM> m_arPrn[4];  // attendance, payment, deduction, summary
  std::vector<StSYUKEICELL> m_pPrnSoukeiCell;
  long m_nPrnItemPage = 0, m_nPrnColPage = 0;
  long m_nPrnCellPage = 0, m_nPrnRowSetCnt = 0;
  std::vector<PrnCell> m_pPrnCell;
  std::vector<uint32_t> m_pPrnRowSet;
  std::vector<int32_t> m_vecGenzeiShain;
  ClDeductionRecordBase* m_pGenzei = nullptr;
  // The five sections of the grid's items (attendance, payment, deduction, summary parts 1 and 2).
  void GridSections(long hyojiKbn, long counts[5]) const;

  StK020SYUKEILAYOUT m_Layout{};
  char m_szPrnShikyuTitle[11][31] = {}, m_szPrnKojoTitle[11][31] = {};
  StSYUKEIPRNLINE m_PrnLine1{}, m_PrnLine2{};
  int64_t m_nPrnShikyuKei[11] = {}, m_nPrnKojoKei[11] = {};
  long m_nGengou = 0;
  std::vector<StSYUKEIBUMON*> m_arBumon;
  std::vector<StSYUKEIBUMON> m_pBumonData;
  std::vector<StSYUKEISHAIN> m_pShainData;
  std::vector<StSYUKEIITEMNAME> m_pKintaiItem, m_pShikyuItem, m_pKojoItem, m_pSonotaItem;
  std::vector<const SyukeiSrc*> m_src[3];  // the value source of each entry of the first three lists
  std::vector<StSYUKEICELL> m_pSoukeiCell;
  long m_nBumonCnt = 0, m_nShainCnt = 0;
  long m_nKintaiCnt = 0, m_nKintaiRowCnt[3] = {};
  long m_nShikyuCnt = 0, m_nShikyuRowCnt[3] = {};
  long m_nKojoCnt = 0, m_nKojoRowCnt[3] = {};
  long m_nSonotaCnt = 0;
  long m_nValueCnt = 0;
  long m_nNowYM = 0, m_nNowYM2 = 0;
  long m_nSelBumonDai = 0, m_nSelBumonChu = 0, m_nSelBumonSho = 0;
  char m_szSelBumonName[31] = {};
  long m_nPrnKeiFlag = 0;
  long m_nItemOverFlag = 0;
  long m_nRowsItemCnt = 0;
  Cache m_hed, m_kin, m_sku, m_koj, m_ndat;
  std::vector<uint8_t> m_pShikyuExclude, m_pKojoExclude;
  std::vector<StSYUKEIITEMCOL> m_pItemCol;
  long m_nItemColCnt = 0;
};
