// The premium summary's processing: the tally conditions' defaults, the
// bonus rounds of the period, the tally, the fourteen summary lines by the
// rates of the conditions (final premium of the period, estimate of the
// next year), the recomputation after an estimated base is typed, the
// texts of a line and the printed page. Amounts are truncated toward zero:
// bases to thousands of yen, premiums to whole yen.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "L020Records.h"
#include "common/LabourPage.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

class ClL020Access;
struct StCOMPINFO;

// A rate with no source (none stored, none of the company's, none
// published for its business): the clerk types it, the lines never take it.
inline constexpr int32_t kL020NoRate = -1;
// The conditions dialog's notice of the rates without a value, by name.
inline constexpr long kL020NoRateMsg = 23110;

// One line's texts: the label, base, rate, insured persons' part,
// employer's part and premium (the grid), or base to premium (the print).
using L020Texts = char[6][41];

using StL020PAGE = LabourPage;

class ClL020Proc {
 public:
  ClL020Proc();
  ~ClL020Proc();
  ClL020Proc(const ClL020Proc&) = delete;
  ClL020Proc& operator=(const ClL020Proc&) = delete;

  long CreateAccess();
  long CalcPremium(int separate, int* basesEqual, const StL020JOKENINFO* cond, int keepEstimates);
  void SetRowBase(CY value, int line);
  CY GetRowBase(int line) const;
  void SaveRowBase(int line);
  void RecalcRow(int line, int separate, int basesEqual);

  long InitJoken(StL020JOKENINFO* cond, int keepPeriod);
  // The workers' accident rate proposed for a date (yyyymmdd): the
  // company's own (COMPT_RosaiFutanRate), else the published rate of the
  // business type that starts COMPT_JigyoKind ("94 その他の各種事業"),
  // else kL020NoRate. Both the final and the estimated premium take it.
  // 0, or the tables' negative result when they hold no rate of the type
  // for the date (`rate` then unchanged).
  static long AccidentRateOf(const StCOMPINFO& comp, long date, int32_t* rate);
  // The message naming the first rate of the conditions that has no value
  // (kL020NoRate): -23102 accident, -23103 employment, -23104 general
  // contribution; 0 when every rate has one.
  static long MissingRate(const StL020JOKENINFO& cond);
  long GetBonusRange(const StL020JOKENINFO* cond, int* first, int* last);
  long ReadBaseSum(const StL020JOKENINFO* cond);

  long GetRowText(L020Texts texts, int line, int separate, int basesEqual, int forPrint);
  // The page of report L020; 0 or a negative message id.
  long MakePage(const StL020JOKENINFO& cond, int ippan, int separate, int basesEqual, StL020PAGE* page);
  // Hands the page to the print manager; errors go to its SetErrCode.
  void SetFormData(const StL020JOKENINFO& cond, int ippan, int separate, int basesEqual);

  const StL020ROWINFO& Line(int line) const { return m_lines[line]; }
  long GetCount() const { return m_count; }
  ClL020Access* GetAccess() const { return m_access.get(); }

 private:
  std::unique_ptr<ClL020Access> m_access;
  StL020ROWINFO m_lines[kL020Lines] = {};
  long m_count = 0;
  CConv m_conv;
  CConvYmd m_ymd;
  CY m_saved{};
};

// The summary line labels, by line.
extern const char* const kL020Labels[kL020Lines];
