// Resource ids of the business-form collection's dialog.
#pragma once
#define IDD_J050 22262
#define IDC_J050_RUN 22268
#define IDC_J050_CATEGORY 22271
#define IDC_J050_DOCUMENT 22272
#define IDC_J050_HELP 22273
#define IDC_J050_NEW 22315
#define IDC_J050_OPEN 22316
#define IDC_J050_PATH 22317
#define IDC_J050_BROWSE 22318
#define IDC_J050_SAMPLE 22319
