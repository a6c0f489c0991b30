// Resource ids of the main program.
#pragma once
#define IDR_MAINFRAME 128
#define IDS_IDLE 57345
#define IDS_KANA 59142
#define IDS_CAPS 59137
#define IDS_NUM 59138
#define IDS_SCRL 59139
#define ID_APP_EXIT_CMD 57665
#define ID_EDIT_COPY_CMD 57634
#define ID_EDIT_CUT_CMD 57635
#define ID_EDIT_PASTE_CMD 57637
#define ID_EDIT_UNDO_CMD 57643
#define ID_DATA_SELECT 32780
#define ID_DATA_NEW 32779
#define ID_APP_ABOUT_CMD 32987
#define IDD_NEWDATA 4100
#define IDC_NEWDATA_NAME 4101
#define IDC_NEWDATA_YM 4102
#define IDC_NEWDATA_DAY 4103
// The data choice at start and the exit notice, with the backup and
// restore file dialogs of the data commands.
#define IDD_CREATESEL 423
#define IDC_CREATESEL_HELP 424
#define IDC_CREATESEL_HINT 425
#define IDC_CREATESEL_IMPORT 427
#define IDC_CREATESEL_RESTORE 428
#define IDD_ENDSELECT 402
#define IDC_END_TEXT 401
#define IDC_END_NOSHOW 403
#define IDC_END_OK 404
#define IDC_END_CLOUD 1014
#define IDC_END_HINT 1015
#define IDC_END_LINKPIC 1016
#define IDC_END_USELABEL 1021
#define IDC_END_USE 1022
#define IDC_END_LOGIN 1023
#define IDC_END_ICON 2360
#define IDC_END_NOTE 405
#define IDD_BACKUPFILE 4110
#define IDD_RESTOREFILE 4111
#define IDC_FILE_PATH 4112
#define IDD_EXPORTFILE 4113
#define IDD_IMPORTFILE 4114
