// One bonus slip on a form stock (KF210, KF211, KF230, KF231, KF232),
// filled once for the bonus statement print and the electronic
// distribution: the layout's cells by the shared bonus cell rules, the
// employee's items with an amount placed into the layout's empty cells,
// the totals and transfers, the year-to-date totals and the
// health-insurance breakdown. The page head and the printing stay the
// caller's.
#pragma once

#include "ClCmnSupply.h"

class ClBonusSlipCells;
class ClPaySumProc;
struct StCOMPINFO;
struct StMLAYINFO;
struct StPAYSUMPAY;
struct StPBPRNSTATE;

// The record of the page's stock is filled: kf210 for stock 0, kf211 for
// 1, kf232 for 2 (its KF230 part) and 4, kf231 for 3.
struct StBonusSlipRecords {
  StKF210PRINTFIELD kf210;
  StKF211PRINTFIELD kf211;
  StKF232PRINTFIELD kf232;
  StKF231PRINTFIELD kf231;
};

// `layout` is the stock's as loaded (the breakdown adjusts a copy through
// `base`, in its bonus mode). With `placeUnlisted` an item with an amount
// the layout leaves out takes its first empty cell: the statement print
// always, the past ledgers and the distribution only on a layout the
// company stored (without one their item blocks stay empty). `ytd` the
// employee's year-to-date totals.
// 0, or the error of an aggregated item's settings (nothing to print).
long MakeBonusSlipRecords(const ClBonusSlipCells& cells, ClPaySumProc& base, StCOMPINFO& comp,
                          const StMLAYINFO& layout, bool placeUnlisted, long stock, const StPBPRNSTATE& st, const StPAYSUMPAY& ytd,
                          StBonusSlipRecords* out);
