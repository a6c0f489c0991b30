// The bonus slip's cell rules, shared by the bonus statement print and the
// electronic distribution: each reads one employee's bonus blocks (header,
// rows, bank rows, master, standard items) that its caller keeps, and
// writes a cell's name and value texts (64 bytes each).
#pragma once

#include "win/types.h"

class ClPaySumProc;
struct StCOMPINFO;
struct StPBPRNSTATE;

class ClBonusSlipCells {
 public:
  // The caller's blocks (any may be null) and their row counts; the item
  // definitions of the payment and deduction system items; the company
  // and the summary (with its key) of the year-to-date cells.
  HGLOBAL hHead = nullptr, hShikyu = nullptr, hKoujyo = nullptr, hKintai = nullptr, hBank = nullptr,
          hMaster = nullptr, hStan = nullptr, hShikyuSys = nullptr, hKoujyoSys = nullptr;
  long nShikyu = 0, nKoujyo = 0, nKintai = 0, nBank = 0, nStan = 0;
  const StCOMPINFO* comp = nullptr;
  ClPaySumProc* sums = nullptr;
  long sumKey = 0;
  // The bonus's pay date (yyyymmdd): its premiums' rates are those in force
  // on it; 0 leaves the rate cells empty.
  int32_t payDate = 0;

  // layoutFlag 1 is the plain list, 0 a form stock; `marked` is set for a
  // row of an aggregated item.
  void Kintai(char* name, char* value, const char* code, long zeroOption, long layoutFlag) const;
  void Shikyu(char* name, char* value, const char* code, long zeroOption, long layoutFlag, long* marked) const;
  void Koujyo(char* name, char* value, const char* code, long zeroOption, long layoutFlag, long* marked) const;
  // Total row 0-9 (fractions, year-end adjustment, net and actual payment,
  // transfers 1-3, cash, payment in kind).
  void Sum(char* name, char* value, long kind, long zeroOption, long fractionOff, long yearEndOff, long breakdownOff,
           long listLayout) const;
  // A standard item of the employee; the extra cells (layoutType the form
  // stock's index 0-4).
  void Stan(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutFlag) const;
  void Etc(const StPBPRNSTATE* cond, char* name, char* value, const char* code, long layoutType,
           long layoutFlag) const;
};
