// Resource ids of the about box.
#pragma once
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_NAME 411
#define IDC_ABOUT_VERLABEL 452
#define IDC_ABOUT_VERSION 409
#define IDC_ABOUT_BUILD 410
#define IDC_ABOUT_SP 453
#define IDC_ABOUT_DATE 407
#define IDC_ABOUT_NOTICE 400
#define IDC_ABOUT_LINK 465
