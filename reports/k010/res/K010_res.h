// Control ids of the payment slip's conditions dialog.
#pragma once

#define IDD_K010_SHU 8145
#define IDC_K010S_START 8013
#define IDC_K010S_HELP 8014
#define IDC_K010S_IPPAN 8015
#define IDC_K010S_TOKUREI 8016
#define IDC_K010S_KIKAN 8017
#define IDC_K010S_GROUP 8019
#define IDC_K010S_BUMON 8021
#define IDC_K010S_HINT 9149
