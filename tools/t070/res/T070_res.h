// Resource ids of the distribution's layout choice dialog.
#pragma once
#define IDD_T070_CHOHYO 9402
#define IDC_T070C_KF210 9403
#define IDC_T070C_KF211 9404
#define IDC_T070C_KF230 9405
#define IDC_T070C_KF231 9406
#define IDC_T070C_KF232 9407
#define IDC_T070C_A4YOKO 9408
#define IDC_T070C_SET 9409
#define IDC_T070C_HELP 9410
#define IDC_T070C_PIC1 9414
#define IDC_T070C_PIC2 9415
#define IDC_T070C_PIC3 9416
#define IDC_T070C_PIC4 9417
#define IDC_T070C_PIC5 9418
#define IDC_T070C_PIC6 9419
#define IDB_T070C_KF210 9420
#define IDB_T070C_KF211 9421
#define IDB_T070C_KF230 9422
#define IDB_T070C_KF231 9423
#define IDB_T070C_KF232 9424
#define IDB_T070C_A4YOKO 9425
#define IDC_T070C_LINK 9426
#define IDC_T070C_HINT 9427
// The processing choice dialog's picture buttons and their pictures.
#define IDC_T070B_DENSHI 9381
#define IDC_T070B_SAISO 9382
#define IDC_T070B_JUNBI 9383
#define IDC_T070B_HAJIMETE 9391
#define IDB_T070B_DENSHI_ON 9385
#define IDB_T070B_DENSHI 9386
#define IDB_T070B_SAISO_ON 9387
#define IDB_T070B_SAISO 9388
#define IDB_T070B_JUNBI_ON 9389
#define IDB_T070B_JUNBI 9390
#define IDB_T070B_HAJIMETE 9392
#define IDB_T070B_HAJIMETE_ON 9393
// The processing choice dialog.
#define IDD_T070_SELECT 9380
#define IDC_T070S_HELP 9384
#define IDC_T070S_ETSURAN 9394
// The reservation setting dialog (its buttons share the layout choice's ids).
#define IDD_T070_YOYAKU 9432
#define IDC_T070Y_DATE 9433
#define IDC_T070Y_KIND 9435
#define IDC_T070Y_HOUR 9436
#define IDC_T070Y_HINT 9437
#define IDC_T070Y_CAL 9441
