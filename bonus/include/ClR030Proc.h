// The processor behind list-form bonus entry (screen 4030): the round, the
// staff index of every employee, a window of at most 100 employee records
// that follows the grid, the current record (the employee selected), the
// grid's column model and value cells, the one-employee calculation by the
// calculation library and the save of one employee in one transaction.
// Results: 0, or a negative message id; nothing is shown here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClPaySumProc.h"
#include "ClR030Access.h"
#include "StR020HKNDATA.h"
#include "StR030SHAINREC.h"
#include "TblRecords.h"
#include "win/types.h"

class ClShouyo;
class ClR020Proc;
class ClTextAccessor;
struct StPBPRNSTATE;
struct StCMNPRINTFIELD;
struct ClSupplyPage;

class ClR030Proc : public ClPaySumProc {
 public:
  static constexpr long kWindow = 100;
  static constexpr long kColumns = 256;

  ClR030Proc();
  ~ClR030Proc() override;
  ClR030Proc(const ClR030Proc&) = delete;
  ClR030Proc& operator=(const ClR030Proc&) = delete;

  // ---- round and staff index
  long Init();
  long InitData();
  // The round of the counter and its calendar: -17206 without a round.
  long ReadBonusCount();
  // The staff list from the search's rows, each starting with an int32
  // employee number.
  long MakeShainList(const void* const* rows, long count);
  long FindPrintStaff(HGLOBAL* list3, long* count3, HGLOBAL* list4, long* count4);
  long GetShainCount() const { return m_lStaffCount; }
  HGLOBAL GetShainListHandle() const { return m_hStaffIdx; }
  long GetShainID(long row) const;
  const char* GetShainName(long row) const;
  long GetShainBasepayType(long row) const { return StaffRow(row).BasepayType & 0xff; }
  long GetShainShugyoType(long row) const { return StaffRow(row).ShugyoType & 0xff; }
  long GetShainZeihyoType(long row) const { return StaffRow(row).ZeihyoType & 0xff; }
  long GetShainNenchoMark(long row) const { return StaffRow(row).Nencho; }
  long GetShainKenpoType(long row) const { return StaffRow(row).KenpoType; }
  long GetKintaiSysItemCount() const { return 0; }
  long GetShikyuSysItemCount() const { return 1; }
  long GetKoujyoSysItemCount() const { return m_lKoujyoSysCount + 3; }
  long GetKintaiFreeItemCount() const { return m_lKintaiFreeCount; }
  long GetShikyuFreeItemCount() const { return m_lShikyuFreeCount; }
  long GetKoujyoFreeItemCount() const { return m_lKoujyoFreeCount; }
  long GetLockFreeItemCount() const { return m_lLockFree[0] + m_lLockFree[1] + m_lLockFree[2]; }
  void SetSortType(long byBumon) { m_lByBumon = byBumon; }
  // The employees of the list sorted again (0 by code, 1 by department).
  long SortStaffIdx(long sortType);
  long GetYearCount() const { return m_lYearCount; }
  long GetShoriJokyo() const { return m_lRoundState; }
  long GetGengoHyoji() const { return m_lGengoHyoji; }
  long GetSumiYearCount() const { return m_lSumiYC; }
  DATE GetShikyuYMD() const { return m_dtShikyuYMD; }
  void GetBonusName(char* name, DATE* payDate) const;
  void GetPayDateText(char* out) const;
  long IsRoundInProcess();
  BOOL IsTotalReturns() const;
  long GetLaterBonusCount(long* count);
  long CheckPrevBonusData(long* has);
  long HasFutureBhed(long shainID);
  long DeleteFuture(long row);
  long CheckLaterPayHasuu(long row);
  long FindDeleteStaff(HGLOBAL* out, long* count);
  long DeleteYearCountShain(long shainID);
  long CheckShainInfo(long* count);
  long CheckOldShoyoData(long* count);
  StCOMPINFO* GetCompInfoPtr() { return &m_compInfo; }

  // ---- columns and cells
  void SetColumnCount(long n) { m_lColumnCount = n < 0 ? 0 : n > kColumns ? kColumns : n; }
  long GetColumnCount() const { return m_lColumnCount; }
  StR030COLUMN* GetColumnTable() { return m_pColumns; }
  const char* GetColumnTitle(long i) const { return i >= 0 && i < kColumns ? m_szColumnNames[i] : ""; }
  // The column of an item code; -1 when none has it.
  long FindColumn(const char* code) const;
  // The 28 column families in grid order: how many columns one has, and
  // its n-th column (title of 31 bytes).
  static constexpr int kFamilies = 28;
  long GetFamilyCount(int family) const;
  void GetFamilyColumn(int family, long n, char* title, StR030COLUMN* desc) const;
  // Every family in order into the descriptors and titles; the number of
  // columns (also set as the count), or -17202 past the grid's room.
  long BuildColumns();
  static void TrimColumnTitle(char* title);
  long ReadGitmtWithType(long groupID, long type, long b, long c);
  long FindGitmItem(const char* code, StGITMINFO* out) const;

  // ---- record window
  void ClearStaffWindow();
  long LoadStaffRow(long row);
  long MoveStaffWindow(long row);
  long GetWindowFirst() const { return m_lFirst; }
  long GetWindowLast() const { return m_lLast; }
  long IsWindowLoaded() const { return m_lLoaded; }
  // The record of slot 0-99 (tests and the export).
  StR030SHAINREC* GetSlot(long slot) { return slot >= 0 && slot < kWindow ? &m_recs[slot] : nullptr; }
  StR030SHAINREC* GetCurrent() { return &m_cur; }
  long GetRowHeader(long row, long* shainID, char* name, long* payForm, char* bumon) const;
  long CountKenpoTypeStaff() const;
  long MergeKenpoTypes();
  const char* GetBhedMessage(long which) const;
  const char* GetBhedMessage2() const { return GetBhedMessage(1); }
  void SetBhedMessage1(const char* text) { SetBhedMessage(0, text); }
  void SetBhedMessage2(const char* text) { SetBhedMessage(1, text); }
  // A failing load of the next move, once (tests of the window's recovery).
  void FailNextLoad(long code) { m_lFailLoad = code; }

  // ---- the current employee
  long SelectShain(long row, long* unsaved, long mode);
  long IsShainRead(long row);
  long IsShainData(long row) { return IsShainRead(row); }
  long IsShainLocked(long row);
  long GetShainLock(long row);
  StR030CELL* GetItemValues(long row);
  long RecalcShain(long row, long flag);
  long ReloadShain(long row);
  long ClearLockFreeItems(long row);
  long SaveShain(long lock, long mode);
  long GetCurShainID() const { return m_lShainID; }
  const char* GetCurShainName() const { return m_szShainName; }
  long GetCurIndex() const { return m_lCurIndex; }
  long GetTenyuryokuMode() const { return m_cur.Mode; }
  long GetCurNenchoMark() const { return m_cur.Nencho; }
  void AdjustTenyuryokuMode(StR030SHAINREC& rec);
  void SetTenyuryokuMode(StR030SHAINREC& rec);
  void AdjustCurTenyuryokuMode() { AdjustTenyuryokuMode(m_cur); }
  void SetCurTenyuryokuMode() { SetTenyuryokuMode(m_cur); }
  void SetKintaiToBkin();
  void SetShikyuToBskj();
  void SetKoujyoToBskj();
  void SetBhedFromShed(StR030SHAINREC* rec);
  void CalcShikyuBskj();
  void CalcKoujyoBskj();
  long ReadPrevHasuu();
  void GetHasuuInfo(long* setting, CY* amount) const;
  void SetHasuuInfo(CY amount);
  void GetHokenInfo(StR020HKNDATA* out) const;
  void SetHokenInfo(const StR020HKNDATA* in);
  void GetBhedHasuu(CY* prev, CY* current) const;
  long GetCompHasuAdjustType() const { return m_compInfo.HasuAdjustType; }
  long GetShainHasuAdjustType() const;
  CY GetDispKenpoKin() const { return m_cyDispKenpo; }
  CY GetKodomoShienKinShain() const;
  void SetKodomoShienKinShain(CY amount);
  long IsKodomoShienTerm() const;
  StBHEDINFO GetCurBhed() const;
  StSHEDINFO GetCurShed() const;
  // The fixed tax reduction of the current employee: 0 when it applies to
  // this bonus (CheckReduction), the amount of this bonus in the master, an
  // amount taken only when it is not above what is left of the reduction,
  // the tax before the reduction shown; the later bonuses' reductions
  // forgotten once their data were deleted.
  long CheckReduction() const;
  CY GetBonusTaxReductionKin() const;
  void SetBonusTaxReductionKin(CY amount);
  long TakeBonusTaxReductionKin(CY amount);
  CY GetBonusDeductionPreTaxKin() const;
  long ClearFixedTaxReductionAfter(long shainID);
  // Opening: the spouse-disability flags of the staff, the year-end
  // declaration rows of a year.
  long UpdateHaiguushaShogaisha();
  long GetNt11Count(long nenchoYear, long* count);

  // ---- records and calculation
  long CalcBonusData(StR030SHAINREC& rec, long second);
  long CalcShainData(StR030SHAINREC& rec);
  long SetItemCells(StR030SHAINREC& rec);
  long ClearItemCells(StR030SHAINREC& rec);
  long CalcRecord(StR030SHAINREC& rec, long request);
  long CalcRecords(long first, long count);
  long ReadShainData(long yearCount, long first, long count, long row0);
  void ClearRecords(long first, long count);
  long MoveRecords(long target, long source, long count);
  long CopyRecord(StR030SHAINREC& target, const StR030SHAINREC& source);
  void MakeBbnkList(StR030SHAINREC& rec);
  void SetDispKenpoKin(const StR030SHAINREC& rec);
  void SetTextOut(long on) { m_bTextOut = on; }

  // ---- statements and text
  // The header, column-title and data rows of every stored employee, to
  // the file `path` or the clipboard; the accessors' field tables say
  // where each value goes (the data's time slots after its fields).
  long OutputText(ClTextAccessor* head, ClTextAccessor* titles, ClTextAccessor* data, long toClipboard,
                  const char* path, const long* bumonID);
  // Whether a column is exported for the company (the health-insurance
  // breakdown only where the company uses it).
  bool IsExportColumn(long column) const;
  // The five statement layouts (KF210 ... KF232) and the form kind.
  long ReadMeisaiLayout(long kind);
  long GetMeisaiKind() const { return m_lMeisaiKind; }
  // The page of the chosen employee `page` on the form of `kind` (0-4 the
  // stocks, any other the A4 list), handed to the print manager; its
  // failure goes to the print manager too. MakePrintPage builds it into
  // `out` instead.
  long PrintShain(long page, long kind, StPBPRNSTATE* state);
  long MakePrintPage(long page, long kind, StPBPRNSTATE* state, ClSupplyPage* out);
  long SetPrintShain(long page, StPBPRNSTATE* state, long* shainID, char* name, char* bumon);
  void EndPrintShain();
  // The texts (64 bytes each) of one statement place from the print blocks.
  void GetPrintKintai(char* name, char* value, const char* code, long zeroOption, long layoutFlag);
  void GetPrintShikyu(char* name, char* value, const char* code, long zeroOption, long layoutFlag, long* marked);
  void GetPrintKoujyo(char* name, char* value, const char* code, long zeroOption, long layoutFlag, long* marked);
  void GetPrintSum(char* name, char* value, long kind, long zeroOption, long fractionOff, long yearEndOff,
                   long breakdownOff, long listLayout);
  void GetPrintEtc(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutType,
                   long layoutFlag);

  ClR030Access& Access() { return m_access; }
  ClShouyo& Calculator() { return *m_pShouyo; }

 private:
  // The ledger form's page builders, lent this processor's print blocks
  // and round for one call and given nothing to keep.
  ClR020Proc& LendStatement();
  void TakeBackStatement();
  long BuildPage(long page, long kind, StPBPRNSTATE* state, ClSupplyPage* out);
  static void FreeBlock(HGLOBAL& h);
  StR030STAFFIDX StaffRow(long row) const;
  void SetStaffKenpo(long row, long type);
  // The record of a row: the current one for -1 and the current index,
  // else the window's (brought in); null when it cannot be had.
  StR030SHAINREC* RecordOf(long row);
  void FreeRecord(StR030SHAINREC& rec);
  long AllocRecord(StR030SHAINREC& target, const StR030SHAINREC& source);
  void CopyRecordData(StR030SHAINREC& target, const StR030SHAINREC& source);
  long SaveSnapshot(const StR030SHAINREC& rec);
  bool IsChangedFromSnapshot(const StR030SHAINREC& rec) const;
  void RefreshShedChanges(long first, long count);
  long CalcRowSums(long yearCount, long first, long count);
  long ReadCompInfo();
  long ReadItemInfo();
  long ReadStaffIdx();
  long MarkNenchoStaff();
  long ReadLockFreeItem();
  void InitBhedInfo(long yearCount, StR030SHAINREC& rec, CY prevKazei);
  long GetPrevHasuKin(StR030SHAINREC& rec, long fromHeader);
  long MakeItemRows(StR030SHAINREC& rec);
  long SaveSteps(StR030SHAINREC& rec, long lock, long mode, DATE now);
  static std::shared_ptr<const bonusrule::StoredBonus> StoredOf(const StR030SHAINREC& rec);
  void SetBhedMessage(long which, const char* text);
  // Cells.
  void EditMaskRule(const StR030SHAINREC& rec, long kind, StR030CELL& cell) const;
  void SetKintaiItems(StR030SHAINREC& rec);
  void SetShikyuItems(StR030SHAINREC& rec);
  void SetKoujyoItems(StR030SHAINREC& rec);
  void SetSummaryItems(StR030SHAINREC& rec);
  void ResetCells(StR030SHAINREC& rec);
  void SetSysCell(StR030SHAINREC& rec, const StBHEDINFO& h, const char* code);
  void GetSysValue(StBHEDINFO& h, const char* code, const StR030CELL& cell) const;

  long m_lLatestBonusYC = 0;
  HGLOBAL m_hStaffIdx = nullptr;
  HGLOBAL m_hKintaiSys = nullptr, m_hKintaiFree = nullptr, m_hShikyuSys = nullptr, m_hShikyuFree = nullptr,
          m_hKoujyoSys = nullptr, m_hKoujyoFree = nullptr;
  HGLOBAL m_hPrint3 = nullptr, m_hPrint4 = nullptr;
  long m_lKintaiSysCount = 0, m_lShikyuSysCount = 1, m_lKoujyoSysCount = 6, m_lKintaiFreeCount = 0,
       m_lShikyuFreeCount = 0, m_lKoujyoFreeCount = 0;
  StR030SHAINREC m_recs[kWindow] = {};
  StR030SHAINREC m_cur = {};
  long m_lCurIndex = -1;
  ClR030Access m_access;
  StCOMPINFO m_compInfo{};
  StBCNTINFO m_bcntInfo{};
  ClShouyo* m_pShouyo;
  long m_lStaffCount = 0, m_lNenchoCount = 0, m_lSumiYC = 0, m_lYearCount = 0;
  DATE m_dtShikyuYMD = 0;
  long m_lRoundState = 0, m_lGengoHyoji = 0, m_lGroupID = 0, m_lShainID = 0;
  char m_szShainName[256] = {};
  CY m_cyHasu{}, m_cyDispKenpo{};
  std::string m_sCalcDtl;  // the message of the last failed calculation
  long m_bTextOut = 0, m_lByBumon = 0;
  HGLOBAL m_hPrnBhed = nullptr, m_hPrnShikyu = nullptr, m_hPrnKoujyo = nullptr, m_hPrnBkin = nullptr,
          m_hPrnBbnk = nullptr, m_hPrnShed = nullptr, m_hPrnStan = nullptr;
  long m_lPrnBkinCount = 0, m_lPrnShikyuCount = 0, m_lPrnKoujyoCount = 0, m_lPrnBbnkCount = 0, m_lPrnStanCount = 0;
  HGLOBAL m_hLockFree[3] = {};
  long m_lLockFree[3] = {};
  long m_lFirst = 0, m_lLast = 0, m_lLoaded = 0;
  StR030COLUMN* m_pColumns = nullptr;
  long m_lColumnCount = 0;
  char m_szBonusName[41] = {};
  HGLOBAL m_hOrgBhed = nullptr, m_hOrgBShikyu = nullptr, m_hOrgBKoujyo = nullptr;
  long m_lOrgShikyu = 0, m_lOrgKoujyo = 0;
  char m_szColumnNames[kColumns][31] = {};
  HGLOBAL m_hGitm[4] = {};
  long m_lGitm[4] = {};
  ClPaySumProc m_sumPrint;
  long m_lFailLoad = 0;
  std::unique_ptr<ClR020Proc> m_pStatement;
  StMLAYINFO m_layouts[5] = {};
  long m_lMeisaiKind = -1;
};
