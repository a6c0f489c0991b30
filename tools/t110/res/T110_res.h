// Resource ids of the fee-amount table display.
#pragma once

#define IDD_T110 9104
#define IDC_T110_TABLES 9048
#define IDC_T110_DATES 9051
#define IDC_T110_CLOSE 9027
#define IDC_T110_HELP 9105
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
