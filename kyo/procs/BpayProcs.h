// The company-database procedures of the payslip layer (kwen_sp_BPAY_*).
#pragma once

// Once per process; later calls do nothing.
void BpayRegisterProcedures();
