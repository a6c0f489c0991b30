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
// The read-status dialog (its type label shares the screen's id).
#define IDD_T070_ETSURAN 9395
#define IDC_T070E_AUTH 9396
#define IDC_T070E_MAIL 9397
#define IDC_T070E_TYPE 9398
#define IDC_T070E_PERIOD 9399
#define IDC_T070E_SHOWREAD 9400
#define IDC_T070E_GRID 9401
#define IDC_T070E_GROUP 9402
// The reservation setting dialog (its buttons share the layout choice's ids).
#define IDD_T070_YOYAKU 9432
#define IDC_T070Y_DATE 9433
#define IDC_T070Y_KIND 9435
#define IDC_T070Y_HOUR 9436
#define IDC_T070Y_HINT 9437
#define IDC_T070Y_CAL 9441
// The distribution screen.
#define IDD_T070_WND 9349
#define IDC_T070W_KIND 9350
#define IDC_T070W_DETAIL 9351
#define IDC_T070W_HINT2 9352
#define IDC_T070W_PERIOD 9353
#define IDC_T070W_HINT1 9354
#define IDC_T070W_GRID 9355
#define IDC_T070W_PASSWORD 9356
#define IDC_T070W_SEND 9357
#define IDC_T070W_ALL 9358
#define IDC_T070W_NONE 9359
#define IDC_T070W_GROUP 9360
#define IDC_T070W_MANAGE 9361
#define IDC_T070W_HELP 9362
#define IDB_T070W_CHECKED 9363
#define IDC_T070W_PERIOD_L 9364
#define IDB_T070W_UNCHECKED 9365
#define IDC_T070W_HINT3 9376
#define IDC_T070W_COMPANY 9377
#define IDC_T070W_LINKED 9378
#define IDC_T070W_CLOSE 9379
#define IDC_T070W_LAYOUT 9411
#define IDC_T070W_CHOOSE 9412
#define IDC_T070W_PREVIEW 9413
#define IDC_T070W_RESERVATIONS 9431
// Why the grid lists nobody (empty while it lists someone).
#define IDC_T070W_EMPTY 9445
// The distribution method dialog (its OK shares the layout choice's id).
#define IDD_T070_METHOD 9438
#define IDC_T070M_RESERVE 9439
#define IDC_T070M_NOW 9440
// The reservation list (its help shares the layout choice's id).
#define IDD_T070_YLIST 9428
#define IDC_T070L_CANCEL 9429
#define IDC_T070L_GRID 9430
#define IDC_T070L_FILTER 9442
#define IDC_T070L_DETAIL 9443
// The destination company dialog (its banner picture is a bitmap).
#define IDB_T071_BANNER 9366
#define IDD_T071_DLG 9367
#define IDC_T071_LIST 9368
#define IDC_T071_USERS 9369
#define IDC_T071_UPDATE 9370
#define IDC_T071_REGISTER 9371
#define IDC_T071_DELETE 9372
#define IDC_T071_END 9373
#define IDC_T071_HELP 9374
#define IDC_T071_BANNER 9375
