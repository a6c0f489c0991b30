// Resource ids of the duty schedule's views and dialogs.
#pragma once
#define IDD_D040_HEADER 23361
#define IDC_D040_PREV 23323
#define IDC_D040_MONTH 23326
#define IDC_D040_NEXT 23325
#define IDC_D040_CODE 23332
#define IDC_D040_NAME 23334
#define IDC_D040_SET 23327
#define IDC_D040_CLEAR 23328
#define IDC_D040_ORDERLABEL 23329
#define IDC_D040_ORDER 23330
#define IDC_D040_BUMON 23336
#define IDC_D040_GROUP 23338
#define IDD_D040_GRID 23284
#define IDC_D040_GRID 23285
