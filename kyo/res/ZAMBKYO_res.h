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
// The spouse-deduction class from two income ranges.
#define IDD_BKYO_HAIGUKOJO 10443
#define IDC_HK_EMP_KYUYO 10444
#define IDC_HK_EMP_GOKEI 10446
#define IDC_HK_EMP_LIST 10447
#define IDC_HK_SP_KYUYO 10448
#define IDC_HK_SP_LIST 10449
#define IDC_HK_OK 10450
#define IDC_HK_HELP 10451
#define IDC_HK_HINT1 10452
#define IDC_HK_HINT2 10453
#define IDC_HK_SP_GOKEI 10454
#define IDC_HK_SP_TEXT 10471
#define IDC_HK_SP_CELL 10472
#define IDC_HK_SP_FRAME 10487
#define IDC_HK_HINT3 10500
#define IDC_HK_EMP_TEXT 10501
#define IDC_HK_EMP_CELL 10502
#define IDC_HK_EMP_FRAME 10517
