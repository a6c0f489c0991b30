// Resource ids of the common library's dialogs.
#pragma once
#define IDD_LOGIN 3100
#define IDC_LOGIN_USER 3101
#define IDC_LOGIN_PASSWORD 3102
#define IDC_LOGIN_NOTE 3103
// The text export dialog.
#define IDD_TXTOUT 3120
#define IDC_TXT_FILE 3121
#define IDC_TXT_CLIP 3122
#define IDC_TXT_PATH 3123
#define IDC_TXT_BROWSE 3124
#define IDC_TXT_COMMA 3125
#define IDC_TXT_TAB 3126
#define IDC_TXT_SPACE 3127
#define IDC_TXT_FIXED 3128
#define IDC_TXT_DQUOTE 3129
#define IDC_TXT_SQUOTE 3130
#define IDC_TXT_NOQUOTE 3131
#define IDC_TXT_ALL 3132
#define IDC_TXT_CHOSEN 3133
#define IDC_TXT_LIST 3134
#define IDC_TXT_UP 3135
#define IDC_TXT_DOWN 3136
#define IDC_TXT_CHECKALL 3137
#define IDC_TXT_UNCHECKALL 3138
#define IDC_TXT_TIMEGROUP 3139
#define IDC_TXT_TIMECOLON 3140
#define IDC_TXT_TIMEDOT 3141
#define IDC_TXT_HELP 3142
// The personal-number password prompt.
#define IDD_MYNUMPASS 3150
#define IDC_MYNUM_PASSWORD 3151
#define IDC_MYNUM_NOTE 3152
