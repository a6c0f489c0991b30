// Resource ids of the common library's dialogs.
#pragma once
#define IDD_LOGIN 3100
#define IDC_LOGIN_USER 3101
#define IDC_LOGIN_PASSWORD 3102
#define IDC_LOGIN_NOTE 3103
