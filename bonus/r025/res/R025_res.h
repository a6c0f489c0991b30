// Resource ids of the ledger window's company message dialog.
#pragma once

#define IDD_R025_MSG 4185
#define IDC_R025MSG_1 4186
#define IDC_R025MSG_2 4187
#define IDC_R025MSG_3 4188
#define IDC_R025MSG_SET 4189
#define IDC_R025MSG_HELP 9
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
