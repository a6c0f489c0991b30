// The bonus-side reads (kwen_sp_R020_*) that both the bonus statements and
// the payslip distribution call: an employee's round (header, payment,
// deduction, attendance and bank rows), standard items, the bonus item
// definitions, the slip layouts, the year's calendar and the print orders;
// and the row copies and one-round deletes the past bonus ledger shares.
#pragma once

// Once per process; later calls do nothing.
void R020RegisterSlipProcedures();
