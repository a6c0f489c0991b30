// The processor behind ledger-form bonus entry (screen 4020): the round's
// employees, one employee's master and bonus records, the calculation by
// the calculation library's bonus calculator, and the save of one employee
// in one transaction. The window owns one (of the derived ClR025Proc) and
// calls it for everything that touches data. Results: 0, or a negative
// message id; nothing is shown here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClBonusSlipCells.h"
#include "ClPaySumProc.h"
#include "ClR020Access.h"
#include "StR020HKNDATA.h"
#include "StoredBonus.h"
#include "TblRecords.h"
#include "win/types.h"

class ClShouyo;
class ClTextAccessor;
struct ClSupplyPage;
struct StCMNPRINTFIELD;
struct StPBPRNSTATE;
struct StPRNPAIR;
class CString;
namespace r020text {
struct Column;
}

#pragma pack(push, 1)
// One entry cell of the ledger grid (owned by the window).
struct __attribute__((packed)) StR020ITEMCELL {
  char Code[9];
  char Name[13];
  CY Amount;
  CY Lower;
  CY Upper;
  int32_t TimeItem;  // an attendance value written as hours.minutes
  int32_t Editable;  // the edit mask: the pay forms (1, 2, 4, 8) whose value may be edited
};
#pragma pack(pop)

class ClR020Proc : public ClPaySumProc {
 public:
  ClR020Proc();
  ~ClR020Proc() override;
  ClR020Proc(const ClR020Proc&) = delete;
  ClR020Proc& operator=(const ClR020Proc&) = delete;

  // Round.
  long Init();
  long InitData();
  long ReadCompInfo();
  long ReadBonusCount();
  long ReadItemInfo();
  void SetSortType(long type) { m_lSortType = type; }
  long ReadStaffIdx(long sortType);
  long MarkNenchoStaff(long count);
  long SortStaffIdx(long sortType);
  long MakeStaffIdx(const long* ids, long count);
  long GetDeleteStaffIdx(HGLOBAL* out, long* count);
  // The five statement layouts (KF210, KF211, KF230, KF231, KF232) and the
  // statement form setting.
  long ReadMeisaiLayouts(long form);
  const StMLAYINFO& GetMeisaiLayout(int i) const { return m_layouts[i >= 0 && i < 5 ? i : 0]; }
  long GetMeisaiForm() const { return m_lMeisaiForm; }
  // The two print lists (blocks stay the processor's).
  long GetPrintStaffIdx(HGLOBAL* list1, long* count1, HGLOBAL* list2, long* count2);
  long GetPayDate(long yearCount, DATE* out);
  BOOL IsTotalReturns() const;
  long DeleteStaffBonus(long shainID);

  // One employee.
  long SelectShain(long index, long* changed, long option);
  long ReadShainData(long yearCount, long shainID, long nencho, long* changed, long noCreate);
  // The per-employee step: calculation unless locked, the fixed tax
  // reduction, the shown health premium and the three sections' cells.
  long CalcShain(long flag, StR020ITEMCELL* kintai, StR020ITEMCELL* shikyu, StR020ITEMCELL* koujyo, long* counts,
                 long* changed);
  // The calculation itself; `second` 1 is the fixed-reduction pass, which
  // calculates in mode 1 and so keeps the premium and the reduced tax.
  long CalcStaff(long second);
  long SaveShain(long lock, long mode);
  long DeleteFutureData(long shainID);
  long CheckFutureData();
  void SetKintaiData(const StR020ITEMCELL* cells);
  void SetShikyuData(const StR020ITEMCELL* cells);
  void SetKoujyoData(const StR020ITEMCELL* cells);
  long SetKintaiCells(StR020ITEMCELL* cells, long* count);
  long SetShikyuCells(StR020ITEMCELL* cells, long* count);
  long SetKoujyoCells(StR020ITEMCELL* cells, long* count);
  void SetShedToBhed();
  void SetShikyuFromMaster();
  void SetKoujyoFromMaster();
  long ResetPrevHasu();
  void SetPrevHasu(CY amount);
  long GetPrevHasuKin(CY* inOut, long shainID, long fromHeader);
  long CheckLaterPhedHasuu(DATE after, long shainID, long* found);
  BOOL CheckLaterPayHasu(long index);
  long CalcFixedTaxReduction(long mode, CY* preTax, CY* reduction, long useJisitu);
  long UpdateShedTaxReduction(long mode);
  void SetDispKenpo();
  void SetTextOut(long on) { m_bTextOut = on; }
  // The round's bonus data as text: the heading, the column titles (the
  // names of the line accessor's columns) and one line per employee with a
  // stored header, to the clipboard or the file `path`; each employee's
  // values of `columns` go where the line accessor's table puts them, and
  // the two messages when the accessor ends with them.
  long WriteTextData(ClTextAccessor* head, ClTextAccessor* heading, ClTextAccessor* data, BOOL clipboard,
                     const char* path, long bumon, const std::vector<r020text::Column>& columns);
  // The premiums of the current employee into and out of the override
  // record (flags and pay month are only read).
  void GetHknData(StR020HKNDATA* out) const;
  void SetHknData(const StR020HKNDATA* in);

  // Statements. The page builder of owner message 1126: form 0 and 1 the
  // KF210/KF211 stock, 2 and 4 KF230/KF232, 3 KF231, any other the plain
  // A4 list. A page's failure goes to the print manager (SetErrCode) and
  // is returned too. MakePrintPage builds the same page into `out`
  // instead of handing it over.
  long SetPrintPageData(long page, long form, StPBPRNSTATE* state);
  long SetA4PageData(long page, StPBPRNSTATE* state);
  long SetKF210PageData(long page, long layout, StPBPRNSTATE* state);
  long SetKF230PageData(long page, long layout, StPBPRNSTATE* state);
  long SetKF231PageData(long page, long layout, StPBPRNSTATE* state);
  long MakePrintPage(long page, long form, StPBPRNSTATE* state, ClSupplyPage* out);
  // The employee of print page `pageNo` (counted from 1 over the chosen
  // list's selected rows) read into the print blocks; EndPrintShain frees them.
  long SetPrintShain(long pageNo, StPBPRNSTATE* cond, long* shainID, char* shainName, char* bumonName);
  void EndPrintShain();
  // The name and value texts (64 bytes each) of one statement place from
  // the print blocks; layoutFlag 1 is the A4 list, 0 a form stock.
  void GetPrintKintai(char* name, char* value, const char* code, long zeroOption, long layoutFlag) const;
  void GetPrintShikyu(char* name, char* value, const char* code, long zeroOption, long layoutFlag, long* marked) const;
  void GetPrintKoujyo(char* name, char* value, const char* code, long zeroOption, long layoutFlag, long* marked) const;
  void GetPrintSum(char* name, char* value, long kind, long zeroOption, long fractionOff, long yearEndOff,
                   long breakdownOff, long listLayout) const;
  void GetPrintStan(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutFlag) const;
  void GetPrintEtc(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutType,
                   long layoutFlag);
  void GetPrintTaxReductionKin(CY* out, const StSHEDINFO* master) const;
  static long GetTitleSize(long form, const char* title);
  // The shared bonus slip rules over this page's print blocks.
  ClBonusSlipCells PrintCells() const;

  // Checks the window runs. ok 0 when the round before an open round has
  // no bonus header (opening asks first); the count of dated rounds newer
  // than the counter's current round (0: the round in process); the
  // spouse-disability flag set from the family list; the year-end
  // declaration rows of a year; the later rounds' fixed tax reduction
  // cleared; the tax before reduction shown for the current employee.
  long CheckPrevBonusData(long* ok);
  long GetLaterBonusCount(long* count);
  long UpdateHaiguushaShogaisha();
  long GetNt11Count(long nenchoYear, long* count);
  long ClearFixedTaxReductionAfter(long shainID);
  CY GetBonusDeductionPreTaxKin() const;
  // The current employee's reduction and tax before reduction of this
  // round in the master block, and the child-support contribution in the
  // header block (the window's edits; saved with the employee).
  CY GetBonusTaxReductionKin() const;
  void SetBonusTaxReductionKin(CY amount);
  void SetBonusDeductionPreTaxKin(CY amount);
  long IsKodomoShienTerm() const;
  CY GetKodomoShienKinShain() const;
  void SetKodomoShienKinShain(CY amount);

  // Accessors.
  long GetLock() const { return m_lLock; }
  long GetInputMode() const { return m_lTenyuryokuMode; }
  long GetNenchoKakutei() const { return m_lNencho; }
  long GetStaffCount() const { return m_lStaffCount; }
  long GetNenchoCount() const { return m_lNenchoCount; }
  HGLOBAL GetStaffIdxHandle() const { return m_hStaffIdx; }
  long GetKintaiRows() const { return 10; }
  long GetShikyuRows() const { return 13; }
  long GetKoujyoRows() const { return 20; }
  long GetKintaiSysCount() const { return 0; }
  long GetShikyuSysCount() const { return 1; }
  long GetKoujyoSysCount() const { return 9; }
  long GetShainID() const { return m_lShainID; }
  const char* GetShainName() const { return m_szShainName; }
  long GetYearCount() const { return m_lYearCount; }
  long GetSumiYearCount() const { return m_lSumiYC; }
  long GetRoundStatus() const { return m_lBonusStatus; }
  long GetGengoHyoji() const { return m_lGengoHyoji; }
  const char* GetBonusName() const { return m_szBonusName; }
  DATE GetShikyuYMD() const { return m_dtShikyuYMD; }
  BOOL IsRoundOpen() const { return m_lBonusStatus == 0; }
  long ExistBhed() const;
  // The status picture of an employee-list row: 3130 year-end adjustment
  // confirmed, else 406 the round's header locked, else 405 stored, else 0.
  UINT StatusPicture(const StR020STAFFIDX& s);
  CY GetPrevHasu() const { return m_cyPrevHasuKin; }
  CY GetDispKenpo() const { return m_cyDispKenpoKin; }
  // Copies of the current employee's records (tests and statements).
  StBHEDINFO GetBhed() const;
  StSHEDINFO GetShed() const;
  long GetBShikyuCount() const { return m_lBShikyuCount; }
  long GetBKoujyoCount() const { return m_lBKoujyoCount; }
  long GetBkinCount() const { return m_lBkinCount; }
  std::vector<StBSKJINFO> GetBShikyuRows() const;
  std::vector<StBSKJINFO> GetBKoujyoRows() const;
  std::vector<StBKININFO> GetBkinRows() const;
  std::vector<StBBNKINFO> GetBbnkRows() const;
  std::vector<StR020STAFFIDX> GetStaffRows() const;
  ClR020Access& Access() { return m_access; }
  // The company record read at initialisation (the ledger window reads its
  // settings and writes its display mode into it).
  StCOMPINFO* GetCompInfoPtr() { return &m_compInfo; }
  // Item definitions: kind 0 attendance, 1 payment, 2 deduction; free 0
  // the system items, 1 the free ones. The block stays the processor's.
  HGLOBAL GetItemBlock(int kind, int free, long* count) const {
    HGLOBAL h[3][2] = {{m_hKintaiSys, m_hKintaiFree}, {m_hShikyuSys, m_hShikyuFree}, {m_hKoujyoSys, m_hKoujyoFree}};
    const long n[3][2] = {{m_lKintaiSysCount, m_lKintaiFreeCount}, {m_lShikyuSysCount, m_lShikyuFreeCount},
                          {m_lKoujyoSysCount, m_lKoujyoFreeCount}};
    const bool ok = kind >= 0 && kind < 3 && free >= 0 && free < 2;
    if (count) *count = ok ? n[kind][free] : 0;
    return ok ? h[kind][free] : nullptr;
  }
  // The current employee's header and master blocks (the processor's).
  HGLOBAL GetBhedHandle() const { return m_hBhed; }
  HGLOBAL GetShedHandle() const { return m_hShed; }
  ClShouyo& Calculator() { return *m_pShouyo; }

 private:
  // The list form prints its own print blocks through these page builders.
  friend class ClR030Proc;
  void FreeShainData();
  long ReadBhed(long yearCount, long shainID, long* count);
  long ReadBbnk(long yearCount, long shainID);
  long MakeBskj(bool payment, long yearCount, long shainID, long* changed);
  long MakeBkin(long yearCount, long shainID, long* changed);
  void InitBhedInfo(long yearCount, long shainID, long nencho, CY prevKazei);
  long UpdateBhedFromShed();
  long ReadYearCountShikyuYMD(long yearCount, DATE* out);
  void AdjustInputMode();
  void MakeBankRows();
  long SaveOrgData();
  bool IsChangedData() const;
  long SaveSteps(long lock, long mode);
  CY GetStandingKin(HGLOBAL list, long count, const char* code) const;

  HGLOBAL m_hStaffIdx = nullptr;
  HGLOBAL m_hShikyuSys = nullptr, m_hShikyuFree = nullptr, m_hKoujyoSys = nullptr, m_hKoujyoFree = nullptr,
          m_hKintaiSys = nullptr, m_hKintaiFree = nullptr;
  long m_lShikyuSysCount = 1, m_lShikyuFreeCount = 0, m_lKoujyoSysCount = 6, m_lKoujyoFreeCount = 0,
       m_lKintaiSysCount = 0, m_lKintaiFreeCount = 0;
  HGLOBAL m_hShed = nullptr, m_hSsku = nullptr, m_hSkoj = nullptr, m_hStan = nullptr, m_hBhed = nullptr,
          m_hBShikyu = nullptr, m_hBKoujyo = nullptr, m_hBkin = nullptr, m_hBbnk = nullptr;
  long m_lSskuCount = 0, m_lSkojCount = 0, m_lStanCount = 0, m_lBShikyuCount = 0, m_lBKoujyoCount = 0,
       m_lBkinCount = 0;
  StCOMPINFO m_compInfo{};
  ClR020Access m_access;
  StBCNTINFO m_bcntInfo{};
  ClShouyo* m_pShouyo;
  long m_lStaffCount = 0, m_lNenchoCount = 0, m_lSumiYC = 0, m_lYearCount = 0;
  DATE m_dtShikyuYMD = 0;
  long m_lBonusStatus = 0, m_lGengoHyoji = 0, m_lGroupID = 0, m_lShainID = 0, m_lBasepayType = 0;
  char m_szShainName[256] = {};
  long m_lLock = 0, m_lTenyuryokuMode = 0, m_lNencho = 0;
  // The last calculation's result and message: an employee whose
  // calculation failed is not saved.
  long m_lCalcResult = 0;
  std::string m_sCalcDtl;
  // The tax before the fixed reduction the last calculation worked out,
  // recorded by the next save; -1 for none.
  int64_t m_llReductionPreTax = -1;
  CY m_cyPrevHasuKin{}, m_cyDispKenpoKin{};
  long m_bTextOut = 0, m_lPrevHasuType = 0, m_lSortType = 0;
  long m_bBhedExists = 0;
  // The header as read or last saved: the save writes only over this row.
  StBHEDINFO m_readBhed{};
  // The employee's bonus as stored: what a save leaves alone.
  bonusrule::StoredBonus m_stored;
  char m_szBonusName[41] = {};
  HGLOBAL m_hOrgBhed = nullptr, m_hOrgBShikyu = nullptr, m_hOrgBKoujyo = nullptr;
  HGLOBAL m_hPrint1 = nullptr, m_hPrint2 = nullptr;
  long m_lPrint1 = 0, m_lPrint2 = 0;
  StMLAYINFO m_layouts[5] = {};
  long m_lMeisaiForm = -1;
  ClPaySumProc m_sumPrint;

  // Statements: the page's own copies of one employee's records.
  long BuildPage(long page, long form, StPBPRNSTATE* state, ClSupplyPage* out);
  long BuildA4(StPBPRNSTATE* state, long shainID, const char* bumon, const char* name, ClSupplyPage* out);
  // A form stock's page (0-4): the head here, the rest the bonus slip fill
  // the distribution uses too.
  long BuildStock(long form, StPBPRNSTATE* state, long shainID, const char* bumon, const char* name,
                  ClSupplyPage* out);
  void SetCmnPrintField(StCMNPRINTFIELD* cmn, const StPBPRNSTATE* state, long form, long shainID,
                        const char* bumon, const char* name, long flag);
  // The item codes of the printed employee's attendance, payment and
  // deduction rows, appended in row order.
  void PrnRowCodes(std::vector<std::string>* kin, std::vector<std::string>* pay, std::vector<std::string>* ded) const;
  void PrnOther(const StPBPRNSTATE* state, char* name, char* value, const char* code, long layoutType,
                long layoutFlag);
  HGLOBAL m_hPrnBhed = nullptr, m_hPrnShikyu = nullptr, m_hPrnKoujyo = nullptr, m_hPrnBkin = nullptr,
          m_hPrnBbnk = nullptr, m_hPrnShed = nullptr, m_hPrnStan = nullptr;
  long m_lPrnStanCount = 0, m_lPrnBkinCount = 0, m_lPrnShikyuCount = 0, m_lPrnKoujyoCount = 0, m_lPrnBbnkCount = 0;
};
