// Resource ids of the saved report images' dialogs.
#pragma once

#define IDD_T040_MAIN 9046
#define IDD_T040_EDIT 9047
#define IDC_T040_TREE 9056
#define IDC_T040_LIST 9060
#define IDC_T040_VIEW 9064
#define IDC_T040_EDITBTN 9068
#define IDC_T040_DELETE 9073
#define IDC_T040_HINT 9274
#define IDC_T040_HELP 9002
#define IDC_T040E_NAME 9069
#define IDC_T040E_USER 9074
#define IDC_T040E_DATE 9076
#define IDC_T040E_SET 9024
#define IDC_T040E_HELP 9003
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
