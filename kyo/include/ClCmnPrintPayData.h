// Pay statement print data: the month's data blocks of the salary module
// turned into the texts of one KF210 or KF211 statement per employee, and
// the two item searches that give a layout slot its title and value.
#pragma once

#include <cstdint>

#include "ClCmnSupply.h"
#include "ClPaySumProc.h"
#include "StPBPRNSTATE.h"
#include "TblRecords.h"
#include "win/types.h"
#include "wlib/conv.h"

// One employee of the print loop.
struct StCMNSTAFFINDEX {
  int32_t lShainID;
  int32_t lBumonID;
  char szName[31];
};

class ClCmnPaySub {
 public:
  virtual ~ClCmnPaySub() {}
  // 1 when the header was ever calculated (its creation date is set).
  int GetPhedUpdateFlag(StPHEDINFO* head);
};

class ClCmnPrintSub {
 public:
  virtual ~ClCmnPrintSub() {}
  // Item-name tables: entries of kNameEntry bytes, code at 0, name at 41.
  static constexpr size_t kNameEntry = 675;
  // Title and value (buffers of at least 64 bytes) of an attendance slot.
  void SearchPkinItem(HGLOBAL* names, unsigned long nameCount, StPHEDINFO* head, StPKININFO* values,
                      unsigned long valueCount, StPZANINFO* overtime, char* title, char* value, const char* code,
                      long zeroMode, int keepTitle);
  // ... of a payment slot; marked = 1 when a printed item is of kind 3.
  void SearchPskuItem(HGLOBAL* names, unsigned long nameCount, StPHEDINFO* head, StPSKJINFO* amounts,
                      unsigned long amountCount, char* title, char* value, const char* code, long zeroMode,
                      int keepTitle, int* marked);
  // ... of a deduction slot: the header's statutory deductions (13001 health
  // insurance to 13007 resident tax), the employee's deduction rows, and
  // the totals SUM_K1-SUM_K3; marked as for payments.
  void SearchPkojItem(HGLOBAL* names, unsigned long nameCount, StPHEDINFO* head, StPSKJINFO* amounts,
                      unsigned long amountCount, char* title, char* value, const char* code, long zeroMode,
                      int keepTitle, int* marked);

  ClCmnPaySub& PaySub() { return m_PaySub; }
  CConv& Conv() { return m_Conv; }

 protected:
  ClCmnPaySub m_PaySub;
  CConv m_Conv;
};

class ClCmnPrintPayData : public ClCmnPrintSub {
 public:
  // kind 0 KF210, 1 KF211; any other kind prints nothing.
  ClCmnPrintPayData(long kind, StCOMPINFO* company);
  ~ClCmnPrintPayData() override;

  void SetPayData(HGLOBAL* kintaiNames, unsigned long kintaiCount, HGLOBAL* shikyuNames, unsigned long shikyuCount,
                  HGLOBAL* kojoNames, unsigned long kojoCount, HGLOBAL* head, HGLOBAL* block1,
                  unsigned long count1, HGLOBAL* block2, unsigned long count2, HGLOBAL* block3,
                  unsigned long count3, HGLOBAL* block4, unsigned long count4, HGLOBAL* overtime);
  long SetPrintData(long kind, StCMNSTAFFINDEX* staff, StCMNPRNSTATE* state, StPAYSUMPAY* sums, int noBreakdown,
                    StMLAYINFO* layout);
  static long GetPrnTitleFontSize(long kind, const char* title);
  // The texts SetPrintData prints, in the KF211 record (KF210 takes the
  // same texts with the two breakdown lines joined); false when nothing
  // is to be printed (another kind, a missing block).
  bool MakeStatement(long kind, StCMNSTAFFINDEX* staff, StCMNPRNSTATE* state, StPAYSUMPAY* sums, int noBreakdown,
                     StMLAYINFO* layout, StCMNPRINTFIELD& cmn, StKF211PRINTFIELD& rec);

 private:
  void PrintUnlockMemory();

  long m_lKind;
  StCOMPINFO* m_pComp;
  ClPaySumProc m_Sum;
  HGLOBAL m_hNames[3] = {};
  unsigned long m_ulNames[3] = {};
  HGLOBAL m_hHead = nullptr;
  HGLOBAL m_hBlock[4] = {};
  unsigned long m_ulBlock[4] = {};
  HGLOBAL m_hOvertime = nullptr;
  bool m_bLocked[6] = {};
};
