// Resource ids of the shared business library's dialogs.
#pragma once
// The dependant-change list.
#define IDD_BKYO_ZEITAI22MSG 10148
#define IDC_BKYO_MSG_ICON 10206
#define IDC_BKYO_MSG_TEXT 10204
#define IDC_BKYO_MSG_CAPTION 10584
#define IDC_BKYO_MSG_LIST 10582
#define IDC_BKYO_MSG_PRINT 10583
#define IDC_BKYO_MSG_YES 10585
#define IDC_BKYO_MSG_HELP 9
