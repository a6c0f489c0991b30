// The payslip print settings a statement screen owns: what the settings
// dialog edits and the print kind's PRIFT row keeps. Every ...PrintYN flag
// is 0 = print, 1 = leave out.
#pragma once

#include <cstdint>

#include "win/cstring.h"
#include "win/types.h"

struct StPBPRNSTATE {
  CString strMsg1, strMsg2, strMsg3;
  CString strTitle;
  CString strKeisho;  // honorific
  int32_t nShainPrintYN = 0;
  int32_t nBumonPrintYN = 0;
  int32_t nKingakuPrintYN = 0;  // zero items: 0 print, 2 title only, 3 neither
  int32_t nHasuPrintYN = 0;
  int32_t nNenchougakuPrintYN = 0;
  int32_t nSikyuYMDPrintYN = 0;
  int32_t nFuutoShukeiPrintYN = 0;
  DATE dSikyuYMD = 0;
  int32_t nHaniKind = 0;  // 0 all, 1 selected, 2 code range
  int32_t nCountA = 0;
  HGLOBAL hListA = nullptr;  // employee records, code (int32) first, name from byte 8
  int32_t nSelCount = 0;
  BYTE* pFlagA = nullptr;
  int32_t nSikyugakuPrintYN = 0;  // 0 list A, 1 list B (zero-pay employees left out)
  int32_t nCountB = 0;
  HGLOBAL hListB = nullptr;
  BYTE* pFlagB = nullptr;
  int32_t nHaniFrom = 0, nHaniTo = 0;
  int32_t nZengetsuPrintYN = 0;
  int32_t nHasuUchiwakePrintYN = 0;
  int32_t nTotalZeroPrintYN = 0;
  int32_t nRuikeiPrintYN = 0;
  int32_t nKenpoUchiwakePrintYN = 0;
  int32_t nYakuPrintYN = 0;
  int32_t nNameSize = 0;  // 0 large, 1 medium, 2 small
  int32_t nCopyMarkPrintYN = 0;  // passed through
  int32_t nKbn = 0;              // PRIFT print kind
};

// The payslip print data reads the same settings.
using StCMNPRNSTATE = StPBPRNSTATE;

// The list of the settings' selector (0 list A, 1 list B) and the position
// in it of the ordinal-th (from 1) chosen entry; -1 when there is none.
long PbPrnChosenEntry(const StPBPRNSTATE& settings, long ordinal, HGLOBAL* list);
