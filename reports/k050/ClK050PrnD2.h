// Dialog 9470 詳細設定 of the wage ledger's tax-reduction record: only the
// employees the reduction applies to, and which employees are printed
// (all listed, a code range or those checked). The tallies' record dialog
// made with the ledger's template and messages.
#pragma once

#include "common/ClSyukeiPrnD.h"

class ClK050PrnD2 : public ClSyukeiPrnD3 {
 public:
  ClK050PrnD2(CWnd* parent, StSYUKEIPRNSHAIN* shain) : ClSyukeiPrnD3(parent, kLedger, shain) {}
};
