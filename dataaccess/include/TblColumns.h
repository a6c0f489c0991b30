// Column lists of the tables the accessor reads and writes: the one
// definition from which the records, bind tables, argument texts, schema and
// generic procedures are all made (TblRecords.h, src/TblDef.cpp).
//
// WM_COLS_<CODE>(C) calls C(kind, name, width, key) once per column in column
// order: kind I4 | DATE | CY | STR | BYTES, width in bytes (text widths count
// the NUL), key = position in the key, 0 for a column outside it. The column
// in the database is <CODE>T_<name>.
//
// WM_TABLES(T) calls T(Tt, CODE, Record, selector) per table with the four
// operations: Tt names the members (SearchKkdkInfo), selector 0 is the
// management database and 1 the company database. WM_ALL_TABLES adds the
// tables with inserts only. The employee, pay and year-end tables are in
// TblColumnsEmp.h and TblColumnsYe.h.
#pragma once

#include "TblColumnsEmp.h"
#include "TblColumnsYe.h"

#define WM_TABLES(T) WM_TABLES_SYS(T) WM_TABLES_EMP(T) WM_TABLES_YE(T)
#define WM_ALL_TABLES(T) WM_TABLES(T) WM_INSERT_ONLY_TABLES(T)
// The tables whose record is the plain column list (all but NT11T).
#define WM_FLAT_RECORD_TABLES(T) \
  WM_TABLES_SYS(T) WM_TABLES_EMP(T) WM_TABLES_YE_FLAT(T) WM_INSERT_ONLY_TABLES(T)

#define WM_TABLES_SYS(T) \
  T(Kkdk, KKDK, StKKDKINFO, 0) \
  T(Kdbk, KDBK, StKDBKINFO, 0) \
  T(Kdbx, KDBX, StKDBXINFO, 0) \
  T(Krys, KRYS, StKRYSINFO, 0) \
  T(Kkan, KKAN, StKKANINFO, 0) \
  T(Kgen, KGEN, StKGENINFO, 0) \
  T(Ksyk, KSYK, StKSYKINFO, 0) \
  T(Kmnk, KMNK, StKMNKINFO, 0) \
  T(Krws, KRWS, StKRWSINFO, 0) \
  T(Ksdl, KSDL, StKSDLINFO, 0) \
  T(Sdbk, SDBK, StSDBKINFO, 1) \
  T(Nowd, NOWD, StNOWDINFO, 1) \
  T(Logd, LOGD, StLOGDINFO, 1) \
  T(Kais, KAIS, StKAISINFO, 1) \
  T(Sinf, SINF, StSINFINFO, 1) \
  T(Sdet, SDET, StSDETINFO, 1) \
  T(Dlgi, DLGI, StDLGIINFO, 1) \
  T(Scdl, SCDL, StSCDLTINFO, 1) \
  T(Mlay, MLAY, StMLAYINFO, 1) \
  T(Smdg, SMDG, StSMDGINFO, 1) \
  T(Smd2, SMD2, StSMD2INFO, 1) \
  T(Prif, PRIF, StPRIFINFO, 1) \
  T(Odat, ODAT, StODATINFO, 1) \
  T(Comp, COMP, StCOMPINFO, 1) \
  T(Hrhs, HRHS, StHRHSINFO, 1) \
  T(Sgrp, SGRP, StSGRPINFO, 1) \
  T(Sstd, SSTD, StSSTDINFO, 1) \
  T(Stdt, STDT, StSTDTINFO, 1) \
  T(Stdf, STDF, StSTDFINFO, 1) \
  T(Stds, STDS, StSTDSINFO, 1) \
  T(Gcal, GCAL, StGCALINFO, 1) \
  T(Sgsw, SGSW, StSGSWINFO, 1) \
  T(Sgsd, SGSD, StSGSDINFO, 1) \
  T(Bumn, BUMN, StBUMNINFO, 1) \
  T(Bank, BANK, StBANKINFO, 1) \
  T(Sitn, SITN, StSITNINFO, 1) \
  T(Area, AREA, StAREAINFO, 1) \
  T(Pcnt, PCNT, StPCNTINFO, 1) \
  T(Pcld, PCLD, StPCLDINFO, 1) \
  T(Bcld, BCLD, StBCLDINFO, 1) \
  T(Bcnt, BCNT, StBCNTINFO, 1) \
  T(Ncnt, NCNT, StNCNTINFO, 1) \
  T(Sset, SSET, StSSETTINFO, 1) \
  T(Bset, BSET, StBSETTINFO, 1) \
  T(Item, ITEM, StITEMINFO, 1) \
  T(Gitm, GITM, StGITMINFO, 1) \
  T(Sjim, SJIM, StSJIMINFO, 1) \
  T(Imdt, IMDT, StIMDTINFO, 1) \
  T(Hist, HIST, StHISTINFO, 1) \
  T(Htdt, HTDT, StHTDTINFO, 1)

// KKDKT, settings of the management database, one row: 5 columns, 60 bytes.
#define WM_COLS_KKDK(C) \
  C(I4, No, 4, 1) \
  C(STR, Text1, 15, 0) \
  C(I4, SchemaVersion, 4, 0) \
  C(I4, LastDBNo, 4, 0) \
  C(STR, Text2, 33, 0)

// KDBKT, catalogue of company databases: 8 columns, 237 bytes.
#define WM_COLS_KDBK(C) \
  C(I4, CompanyId, 4, 1) \
  C(STR, Text1, 41, 0) \
  C(STR, Physical_DB_Name, 41, 0) \
  C(STR, Logical_DB_Name, 41, 0) \
  C(STR, Biko, 81, 0) \
  C(I4, RVN_NaibuNo, 4, 0) \
  C(STR, RVN_UserName, 21, 0) \
  C(I4, RVN_Mode, 4, 0)

// KDBXT, files of each company database: 5 columns, 306 bytes.
#define WM_COLS_KDBX(C) \
  C(I4, KDBKT_CompanyId, 4, 1) \
  C(I4, FileType, 4, 2) \
  C(I4, ExtentNo, 4, 3) \
  C(STR, RonriFileName, 33, 0) \
  C(STR, FilePath, 261, 0)

// KRYST, users; insert and update go through a recordset: 7 columns, 110 bytes.
#define WM_COLS_KRYS(C) \
  C(STR, UserId, 21, 1) \
  C(STR, Password, 15, 0) \
  C(STR, FullName, 21, 0) \
  C(STR, Remarks, 41, 0) \
  C(I4, KanrisyaKengen, 4, 0) \
  C(I4, CurrentKaisyaNo, 4, 0) \
  C(I4, MyNumUser, 4, 0)

// KKANT, environment settings, one row: 10 columns, 297 bytes.
#define WM_COLS_KKAN(C) \
  C(I4, Value1, 4, 0) \
  C(I4, Value2, 4, 0) \
  C(I4, Value3, 4, 0) \
  C(I4, Value4, 4, 0) \
  C(STR, Text1, 261, 0) \
  C(I4, Value5, 4, 0) \
  C(I4, Value6, 4, 0) \
  C(I4, Value7, 4, 0) \
  C(I4, Value8, 4, 0) \
  C(I4, Value9, 4, 0)

// KGENT, eras: 4 columns, 22 bytes.
#define WM_COLS_KGEN(C) \
  C(I4, GengoNo, 4, 1) \
  C(DATE, KaishiDate, 8, 0) \
  C(STR, GengoName, 7, 0) \
  C(STR, Ryakugo, 3, 0)

// KSYKT, system environment, one row: 3 columns, 12 bytes.
#define WM_COLS_KSYK(C) \
  C(I4, Value1, 4, 0) \
  C(I4, Value2, 4, 0) \
  C(I4, Value3, 4, 0)

// KMNKT, menu functions and print entries: 26 columns, 203 bytes. AccessKey
// is the menu's access letter, KeyCode the screen's access code, MaskFilter
// the function's mask filter that the conversion of older data sets by name.
#define WM_COLS_KMNK(C) \
  C(I4, No, 4, 1) \
  C(I4, KinoNo, 4, 2) \
  C(I4, Value1, 4, 0) \
  C(I4, Value2, 4, 0) \
  C(I4, Value3, 4, 0) \
  C(STR, Caption, 101, 0) \
  C(I4, Value4, 4, 0) \
  C(I4, Value5, 4, 0) \
  C(STR, AccessKey, 2, 0) \
  C(I4, Value6, 4, 0) \
  C(I4, Value7, 4, 0) \
  C(I4, Value8, 4, 0) \
  C(I4, Value9, 4, 0) \
  C(I4, Value10, 4, 0) \
  C(I4, MaskFilter, 4, 0) \
  C(I4, Value12, 4, 0) \
  C(I4, Value13, 4, 0) \
  C(I4, Value14, 4, 0) \
  C(I4, Value15, 4, 0) \
  C(I4, Value16, 4, 0) \
  C(I4, Value17, 4, 0) \
  C(I4, Value18, 4, 0) \
  C(I4, Value19, 4, 0) \
  C(STR, KeyCode, 5, 0) \
  C(STR, PrintID, 7, 0) \
  C(I4, Value20, 4, 0)

// KRWST, saved window states: 4 columns, 73 bytes.
#define WM_COLS_KRWS(C) \
  C(STR, UserId, 21, 1) \
  C(I4, FunctionCode, 4, 2) \
  C(BYTES, Placement, 44, 0) \
  C(I4, State, 4, 0)

// KSDLT, calendar-menu colours, one row: 9 columns, 36 bytes.
#define WM_COLS_KSDL(C) \
  C(I4, TextColor, 4, 0) \
  C(I4, BackColor, 4, 0) \
  C(I4, MondayColor, 4, 0) \
  C(I4, TuesdayColor, 4, 0) \
  C(I4, WednesdayColor, 4, 0) \
  C(I4, ThursdayColor, 4, 0) \
  C(I4, FridayColor, 4, 0) \
  C(I4, SaturdayColor, 4, 0) \
  C(I4, SundayColor, 4, 0)

// SDBKT, company-database version, one row: 4 columns, 35 bytes.
#define WM_COLS_SDBK(C) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, Text1, 15, 0) \
  C(I4, SchemaVersion, 4, 0)

// NOWDT, current processing months, one row: 12 columns, 56 bytes.
#define WM_COLS_NOWD(C) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, StandardYM, 4, 0) \
  C(I4, StandardYMYN, 4, 0) \
  C(I4, DonyuYY, 4, 0) \
  C(I4, PRNowYM, 4, 0) \
  C(I4, PRNewYM, 4, 0) \
  C(I4, TCNowYM, 4, 0) \
  C(I4, TCNewYM, 4, 0) \
  C(I4, Value1, 4, 0) \
  C(I4, Value2, 4, 0) \
  C(I4, Value3, 4, 0)

// LOGDT, log table, no key: 7 columns, 219 bytes.
#define WM_COLS_LOGD(C) \
  C(DATE, Date1, 8, 0) \
  C(STR, Text1, 21, 0) \
  C(DATE, Date2, 8, 0) \
  C(DATE, Date3, 8, 0) \
  C(I4, Value1, 4, 0) \
  C(STR, Text2, 41, 0) \
  C(STR, Text3, 129, 0)

// KAIST, calculation conditions: 9 columns, 93 bytes.
#define WM_COLS_KAIS(C) \
  C(I4, TableCode, 4, 1) \
  C(I4, TableNo, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, Text1, 41, 0) \
  C(I4, Value1, 4, 0) \
  C(CY, Amount1, 8, 0) \
  C(CY, Amount2, 8, 0) \
  C(CY, Amount3, 8, 0)

// SINFT, saved employee display formats: 4 columns, 61 bytes.
#define WM_COLS_SINF(C) \
  C(I4, No, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, Text1, 41, 0)

// SDETT, items of the display formats: 6 columns, 32 bytes; Item is the
// display item, by which the conversion deletes.
#define WM_COLS_SDET(C) \
  C(I4, No, 4, 1) \
  C(I4, Eda, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, Value1, 4, 0) \
  C(I4, Item, 4, 0)

// DLGIT, saved dialog inputs: 5 columns, 281 bytes.
#define WM_COLS_DLGI(C) \
  C(I4, KinoNo, 4, 1) \
  C(I4, Eda, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, SaveData, 257, 0)

// SCDLT, calendar-menu schedules: 26 columns, 149 bytes.
#define WM_COLS_SCDL(C) \
  C(I4, No, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, ScheduleName, 41, 0) \
  C(I4, FunctionCode1, 4, 0) \
  C(I4, FunctionCode2, 4, 0) \
  C(I4, FunctionCode3, 4, 0) \
  C(I4, FunctionCode4, 4, 0) \
  C(I4, FunctionCode5, 4, 0) \
  C(I4, FunctionCode6, 4, 0) \
  C(I4, FunctionCode7, 4, 0) \
  C(I4, FunctionCode8, 4, 0) \
  C(I4, FunctionCode9, 4, 0) \
  C(I4, FunctionCode10, 4, 0) \
  C(I4, FunctionCode11, 4, 0) \
  C(I4, FunctionCode12, 4, 0) \
  C(I4, FunctionCode13, 4, 0) \
  C(I4, FunctionCode14, 4, 0) \
  C(I4, FunctionCode15, 4, 0) \
  C(I4, FunctionCode16, 4, 0) \
  C(I4, FunctionCode17, 4, 0) \
  C(I4, FunctionCode18, 4, 0) \
  C(I4, FunctionCode19, 4, 0) \
  C(I4, FunctionCode20, 4, 0) \
  C(I4, UseMode, 4, 0) \
  C(I4, MonthDay, 4, 0)

// MLAYT, pay and bonus statement layouts: 115 columns, 1023 bytes.
#define WM_COLS_MLAY(C) \
  C(I4, PayBonusType, 4, 1) \
  C(I4, GroupId, 4, 2) \
  C(STR, MeisaiName, 9, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpDateYMD, 8, 0) \
  C(STR, Kintai1, 9, 0) \
  C(STR, Kintai2, 9, 0) \
  C(STR, Kintai3, 9, 0) \
  C(STR, Kintai4, 9, 0) \
  C(STR, Kintai5, 9, 0) \
  C(STR, Kintai6, 9, 0) \
  C(STR, Kintai7, 9, 0) \
  C(STR, Kintai8, 9, 0) \
  C(STR, Kintai9, 9, 0) \
  C(STR, Kintai10, 9, 0) \
  C(STR, Kintai11, 9, 0) \
  C(STR, Kintai12, 9, 0) \
  C(STR, Kintai13, 9, 0) \
  C(STR, Kintai14, 9, 0) \
  C(STR, Kintai15, 9, 0) \
  C(STR, Kintai16, 9, 0) \
  C(STR, Kintai17, 9, 0) \
  C(STR, Kintai18, 9, 0) \
  C(STR, Kintai19, 9, 0) \
  C(STR, Kintai20, 9, 0) \
  C(STR, Kintai21, 9, 0) \
  C(STR, Kintai22, 9, 0) \
  C(STR, Kintai23, 9, 0) \
  C(STR, Kintai24, 9, 0) \
  C(STR, Kintai25, 9, 0) \
  C(STR, Kintai26, 9, 0) \
  C(STR, Kintai27, 9, 0) \
  C(STR, Kintai28, 9, 0) \
  C(STR, Kintai29, 9, 0) \
  C(STR, Kintai30, 9, 0) \
  C(STR, Shikyu1, 9, 0) \
  C(STR, Shikyu2, 9, 0) \
  C(STR, Shikyu3, 9, 0) \
  C(STR, Shikyu4, 9, 0) \
  C(STR, Shikyu5, 9, 0) \
  C(STR, Shikyu6, 9, 0) \
  C(STR, Shikyu7, 9, 0) \
  C(STR, Shikyu8, 9, 0) \
  C(STR, Shikyu9, 9, 0) \
  C(STR, Shikyu10, 9, 0) \
  C(STR, Shikyu11, 9, 0) \
  C(STR, Shikyu12, 9, 0) \
  C(STR, Shikyu13, 9, 0) \
  C(STR, Shikyu14, 9, 0) \
  C(STR, Shikyu15, 9, 0) \
  C(STR, Shikyu16, 9, 0) \
  C(STR, Shikyu17, 9, 0) \
  C(STR, Shikyu18, 9, 0) \
  C(STR, Shikyu19, 9, 0) \
  C(STR, Shikyu20, 9, 0) \
  C(STR, Shikyu21, 9, 0) \
  C(STR, Shikyu22, 9, 0) \
  C(STR, Shikyu23, 9, 0) \
  C(STR, Shikyu24, 9, 0) \
  C(STR, Shikyu25, 9, 0) \
  C(STR, Shikyu26, 9, 0) \
  C(STR, Shikyu27, 9, 0) \
  C(STR, Shikyu28, 9, 0) \
  C(STR, Shikyu29, 9, 0) \
  C(STR, Shikyu30, 9, 0) \
  C(STR, Kojo1, 9, 0) \
  C(STR, Kojo2, 9, 0) \
  C(STR, Kojo3, 9, 0) \
  C(STR, Kojo4, 9, 0) \
  C(STR, Kojo5, 9, 0) \
  C(STR, Kojo6, 9, 0) \
  C(STR, Kojo7, 9, 0) \
  C(STR, Kojo8, 9, 0) \
  C(STR, Kojo9, 9, 0) \
  C(STR, Kojo10, 9, 0) \
  C(STR, Kojo11, 9, 0) \
  C(STR, Kojo12, 9, 0) \
  C(STR, Kojo13, 9, 0) \
  C(STR, Kojo14, 9, 0) \
  C(STR, Kojo15, 9, 0) \
  C(STR, Kojo16, 9, 0) \
  C(STR, Kojo17, 9, 0) \
  C(STR, Kojo18, 9, 0) \
  C(STR, Kojo19, 9, 0) \
  C(STR, Kojo20, 9, 0) \
  C(STR, Kojo21, 9, 0) \
  C(STR, Kojo22, 9, 0) \
  C(STR, Kojo23, 9, 0) \
  C(STR, Kojo24, 9, 0) \
  C(STR, Kojo25, 9, 0) \
  C(STR, Kojo26, 9, 0) \
  C(STR, Kojo27, 9, 0) \
  C(STR, Kojo28, 9, 0) \
  C(STR, Kojo29, 9, 0) \
  C(STR, Kojo30, 9, 0) \
  C(STR, Sonota1_1, 9, 0) \
  C(STR, Sonota1_2, 9, 0) \
  C(STR, Sonota1_3, 9, 0) \
  C(STR, Sonota1_4, 9, 0) \
  C(STR, Sonota1_5, 9, 0) \
  C(STR, Sonota2_1, 9, 0) \
  C(STR, Sonota2_2, 9, 0) \
  C(STR, Sonota2_3, 9, 0) \
  C(STR, Sonota2_4, 9, 0) \
  C(STR, Sonota2_5, 9, 0) \
  C(STR, Sonota3_1, 9, 0) \
  C(STR, Sonota3_2, 9, 0) \
  C(STR, Sonota3_3, 9, 0) \
  C(STR, Sonota3_4, 9, 0) \
  C(STR, Sonota3_5, 9, 0) \
  C(STR, Sonota4_1, 9, 0) \
  C(STR, Sonota4_2, 9, 0) \
  C(STR, Sonota4_3, 9, 0) \
  C(STR, Sonota4_4, 9, 0) \
  C(STR, Sonota4_5, 9, 0)

// SMDGT, saved report dialog settings: 244 columns, 2184 bytes.
#define WM_COLS_SMDG(C) \
  C(I4, CyohhyoCode, 4, 1) \
  C(I4, PayBonusType, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, Text1, 9, 0) \
  C(STR, Text2, 9, 0) \
  C(STR, Text3, 9, 0) \
  C(STR, Text4, 9, 0) \
  C(STR, Text5, 9, 0) \
  C(STR, Text6, 9, 0) \
  C(STR, Text7, 9, 0) \
  C(STR, Text8, 9, 0) \
  C(STR, Text9, 9, 0) \
  C(STR, Text10, 9, 0) \
  C(STR, Text11, 9, 0) \
  C(STR, Text12, 9, 0) \
  C(STR, Text13, 9, 0) \
  C(STR, Text14, 9, 0) \
  C(STR, Text15, 9, 0) \
  C(STR, Text16, 9, 0) \
  C(STR, Text17, 9, 0) \
  C(STR, Text18, 9, 0) \
  C(STR, Text19, 9, 0) \
  C(STR, Text20, 9, 0) \
  C(STR, Text21, 9, 0) \
  C(STR, Text22, 9, 0) \
  C(STR, Text23, 9, 0) \
  C(STR, Text24, 9, 0) \
  C(STR, Text25, 9, 0) \
  C(STR, Text26, 9, 0) \
  C(STR, Text27, 9, 0) \
  C(STR, Text28, 9, 0) \
  C(STR, Text29, 9, 0) \
  C(STR, Text30, 9, 0) \
  C(STR, Text31, 9, 0) \
  C(STR, Text32, 9, 0) \
  C(STR, Text33, 9, 0) \
  C(STR, Text34, 9, 0) \
  C(STR, Text35, 9, 0) \
  C(STR, Text36, 9, 0) \
  C(STR, Text37, 9, 0) \
  C(STR, Text38, 9, 0) \
  C(STR, Text39, 9, 0) \
  C(STR, Text40, 9, 0) \
  C(STR, Text41, 9, 0) \
  C(STR, Text42, 9, 0) \
  C(STR, Text43, 9, 0) \
  C(STR, Text44, 9, 0) \
  C(STR, Text45, 9, 0) \
  C(STR, Text46, 9, 0) \
  C(STR, Text47, 9, 0) \
  C(STR, Text48, 9, 0) \
  C(STR, Text49, 9, 0) \
  C(STR, Text50, 9, 0) \
  C(STR, Text51, 9, 0) \
  C(STR, Text52, 9, 0) \
  C(STR, Text53, 9, 0) \
  C(STR, Text54, 9, 0) \
  C(STR, Text55, 9, 0) \
  C(STR, Text56, 9, 0) \
  C(STR, Text57, 9, 0) \
  C(STR, Text58, 9, 0) \
  C(STR, Text59, 9, 0) \
  C(STR, Text60, 9, 0) \
  C(STR, Text61, 9, 0) \
  C(STR, Text62, 9, 0) \
  C(STR, Text63, 9, 0) \
  C(STR, Text64, 9, 0) \
  C(STR, Text65, 9, 0) \
  C(STR, Text66, 9, 0) \
  C(STR, Text67, 9, 0) \
  C(STR, Text68, 9, 0) \
  C(STR, Text69, 9, 0) \
  C(STR, Text70, 9, 0) \
  C(STR, Text71, 9, 0) \
  C(STR, Text72, 9, 0) \
  C(STR, Text73, 9, 0) \
  C(STR, Text74, 9, 0) \
  C(STR, Text75, 9, 0) \
  C(STR, Text76, 9, 0) \
  C(STR, Text77, 9, 0) \
  C(STR, Text78, 9, 0) \
  C(STR, Text79, 9, 0) \
  C(STR, Text80, 9, 0) \
  C(STR, Text81, 9, 0) \
  C(STR, Text82, 9, 0) \
  C(STR, Text83, 9, 0) \
  C(STR, Text84, 9, 0) \
  C(STR, Text85, 9, 0) \
  C(STR, Text86, 9, 0) \
  C(STR, Text87, 9, 0) \
  C(STR, Text88, 9, 0) \
  C(STR, Text89, 9, 0) \
  C(STR, Text90, 9, 0) \
  C(STR, Text91, 9, 0) \
  C(STR, Text92, 9, 0) \
  C(STR, Text93, 9, 0) \
  C(STR, Text94, 9, 0) \
  C(STR, Text95, 9, 0) \
  C(STR, Text96, 9, 0) \
  C(STR, Text97, 9, 0) \
  C(STR, Text98, 9, 0) \
  C(STR, Text99, 9, 0) \
  C(STR, Text100, 9, 0) \
  C(STR, Text101, 9, 0) \
  C(STR, Text102, 9, 0) \
  C(STR, Text103, 9, 0) \
  C(STR, Text104, 9, 0) \
  C(STR, Text105, 9, 0) \
  C(STR, Text106, 9, 0) \
  C(STR, Text107, 9, 0) \
  C(STR, Text108, 9, 0) \
  C(STR, Text109, 9, 0) \
  C(STR, Text110, 9, 0) \
  C(STR, Text111, 9, 0) \
  C(STR, Text112, 9, 0) \
  C(STR, Text113, 9, 0) \
  C(STR, Text114, 9, 0) \
  C(STR, Text115, 9, 0) \
  C(STR, Text116, 9, 0) \
  C(STR, Text117, 9, 0) \
  C(STR, Text118, 9, 0) \
  C(STR, Text119, 9, 0) \
  C(STR, Text120, 9, 0) \
  C(STR, Text121, 9, 0) \
  C(STR, Text122, 9, 0) \
  C(STR, Text123, 9, 0) \
  C(STR, Text124, 9, 0) \
  C(STR, Text125, 9, 0) \
  C(STR, Text126, 9, 0) \
  C(STR, Text127, 9, 0) \
  C(STR, Text128, 9, 0) \
  C(STR, Text129, 9, 0) \
  C(STR, Text130, 9, 0) \
  C(STR, Text131, 9, 0) \
  C(STR, Text132, 9, 0) \
  C(STR, Text133, 9, 0) \
  C(STR, Text134, 9, 0) \
  C(STR, Text135, 9, 0) \
  C(STR, Text136, 9, 0) \
  C(STR, Text137, 9, 0) \
  C(STR, Text138, 9, 0) \
  C(STR, Text139, 9, 0) \
  C(STR, Text140, 9, 0) \
  C(STR, Text141, 9, 0) \
  C(STR, Text142, 9, 0) \
  C(STR, Text143, 9, 0) \
  C(STR, Text144, 9, 0) \
  C(STR, Text145, 9, 0) \
  C(STR, Text146, 9, 0) \
  C(STR, Text147, 9, 0) \
  C(STR, Text148, 9, 0) \
  C(STR, Text149, 9, 0) \
  C(STR, Text150, 9, 0) \
  C(STR, Text151, 9, 0) \
  C(STR, Text152, 9, 0) \
  C(STR, Text153, 9, 0) \
  C(STR, Text154, 9, 0) \
  C(STR, Text155, 9, 0) \
  C(STR, Text156, 9, 0) \
  C(STR, Text157, 9, 0) \
  C(STR, Text158, 9, 0) \
  C(STR, Text159, 9, 0) \
  C(STR, Text160, 9, 0) \
  C(STR, Text161, 9, 0) \
  C(STR, Text162, 9, 0) \
  C(STR, Text163, 9, 0) \
  C(STR, Text164, 9, 0) \
  C(STR, Text165, 9, 0) \
  C(STR, Text166, 9, 0) \
  C(STR, Text167, 9, 0) \
  C(STR, Text168, 9, 0) \
  C(STR, Text169, 9, 0) \
  C(STR, Text170, 9, 0) \
  C(STR, Text171, 9, 0) \
  C(STR, Text172, 9, 0) \
  C(STR, Text173, 9, 0) \
  C(STR, Text174, 9, 0) \
  C(STR, Text175, 9, 0) \
  C(STR, Text176, 9, 0) \
  C(STR, Text177, 9, 0) \
  C(STR, Text178, 9, 0) \
  C(STR, Text179, 9, 0) \
  C(STR, Text180, 9, 0) \
  C(STR, Text181, 9, 0) \
  C(STR, Text182, 9, 0) \
  C(STR, Text183, 9, 0) \
  C(STR, Text184, 9, 0) \
  C(STR, Text185, 9, 0) \
  C(STR, Text186, 9, 0) \
  C(STR, Text187, 9, 0) \
  C(STR, Text188, 9, 0) \
  C(STR, Text189, 9, 0) \
  C(STR, Text190, 9, 0) \
  C(STR, Text191, 9, 0) \
  C(STR, Text192, 9, 0) \
  C(STR, Text193, 9, 0) \
  C(STR, Text194, 9, 0) \
  C(STR, Text195, 9, 0) \
  C(STR, Text196, 9, 0) \
  C(STR, Text197, 9, 0) \
  C(STR, Text198, 9, 0) \
  C(STR, Text199, 9, 0) \
  C(STR, Text200, 9, 0) \
  C(STR, Text201, 9, 0) \
  C(STR, Text202, 9, 0) \
  C(STR, Text203, 9, 0) \
  C(STR, Text204, 9, 0) \
  C(STR, Text205, 9, 0) \
  C(STR, Text206, 9, 0) \
  C(STR, Text207, 9, 0) \
  C(STR, Text208, 9, 0) \
  C(STR, Text209, 9, 0) \
  C(STR, Text210, 9, 0) \
  C(STR, Text211, 9, 0) \
  C(STR, Text212, 9, 0) \
  C(STR, Text213, 9, 0) \
  C(STR, Text214, 9, 0) \
  C(STR, Text215, 9, 0) \
  C(STR, Text216, 9, 0) \
  C(STR, Text217, 9, 0) \
  C(STR, Text218, 9, 0) \
  C(STR, Text219, 9, 0) \
  C(STR, Text220, 9, 0) \
  C(STR, Text221, 9, 0) \
  C(STR, Text222, 9, 0) \
  C(STR, Text223, 9, 0) \
  C(STR, Text224, 9, 0) \
  C(STR, Text225, 9, 0) \
  C(STR, Text226, 9, 0) \
  C(STR, Text227, 9, 0) \
  C(STR, Text228, 9, 0) \
  C(STR, Text229, 9, 0) \
  C(STR, Text230, 9, 0) \
  C(STR, Text231, 9, 0) \
  C(STR, Text232, 9, 0) \
  C(STR, Text233, 9, 0) \
  C(STR, Text234, 9, 0) \
  C(STR, Text235, 9, 0) \
  C(STR, Text236, 9, 0) \
  C(STR, Text237, 9, 0) \
  C(STR, Text238, 9, 0) \
  C(STR, Text239, 9, 0) \
  C(STR, Text240, 9, 0)

// SMD2T, saved item lists of the detail printing: 7 columns, 41 bytes.
#define WM_COLS_SMD2(C) \
  C(I4, Value1, 4, 1) \
  C(I4, Value2, 4, 2) \
  C(I4, Value3, 4, 0) \
  C(DATE, Date1, 8, 0) \
  C(DATE, Date2, 8, 0) \
  C(STR, Text1, 9, 3) \
  C(I4, Value4, 4, 4)

// PRIFT, print settings of statements: 25 columns, 233 bytes.
#define WM_COLS_PRIF(C) \
  C(I4, Kbn, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, Title, 41, 0) \
  C(STR, Keisho, 7, 0) \
  C(I4, ShainPrintYN, 4, 0) \
  C(I4, BumonPrintYN, 4, 0) \
  C(I4, KingakuPrintYN, 4, 0) \
  C(I4, SikyugakuPrintYN, 4, 0) \
  C(I4, HasuPrintYN, 4, 0) \
  C(I4, NenchougakuPrintYN, 4, 0) \
  C(I4, SikyuYMDPrintYN, 4, 0) \
  C(DATE, SikyuYMD, 8, 0) \
  C(STR, Msg1, 31, 0) \
  C(STR, Msg2, 31, 0) \
  C(STR, Msg3, 31, 0) \
  C(I4, FuutoShukeiPrintYN, 4, 0) \
  C(I4, ZengetsuPrintYN, 4, 0) \
  C(I4, HasuUchiwakePrintYN, 4, 0) \
  C(I4, TotalZeroPrintYN, 4, 0) \
  C(I4, RuikeiPrintYN, 4, 0) \
  C(I4, KenpoUchiwakePrintYN, 4, 0) \
  C(I4, YakuPrintYN, 4, 0) \
  C(I4, TwoSheetPrintYN, 4, 0) \
  C(I4, CopyMarkPrintYN, 4, 0)

// ODATT, saved import formats: 6 columns, 7070 bytes.
#define WM_COLS_ODAT(C) \
  C(DATE, DataCreateYMD, 8, 1) \
  C(I4, PayBonusType, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, FormName, 41, 0) \
  C(STR, FormData, 7001, 0)

// COMPT, company master, one row: 186 columns, 2254 bytes.
#define WM_COLS_COMP(C) \
  C(I4, CompanyID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, CompanyName, 41, 0) \
  C(STR, CompanyNameKana, 41, 0) \
  C(STR, CompanyZipCode, 9, 0) \
  C(STR, CompanyAddress1, 41, 0) \
  C(STR, CompanyAddress2, 41, 0) \
  C(STR, CompanyTel, 14, 0) \
  C(STR, CompanyFax, 14, 0) \
  C(STR, Biko, 81, 0) \
  C(I4, JigyonushiStatusCode, 4, 0) \
  C(STR, JigyonushiStatusName, 21, 0) \
  C(STR, JigyonushiName, 31, 0) \
  C(I4, Gyoushu, 4, 0) \
  C(I4, GengoHyoji, 4, 0) \
  C(I4, NotationMode, 4, 0) \
  C(I4, EigyoKeitai, 4, 0) \
  C(I4, PaySystem, 4, 0) \
  C(STR, AccorvaDataFolder, 257, 0) \
  C(STR, UserDiscriminationNo, 17, 0) \
  C(I4, FurikomimotoBankCode1, 4, 0) \
  C(I4, FurikomimotoShitenCode1, 4, 0) \
  C(I4, FurikomimotoKamokuCode1, 4, 0) \
  C(I4, FurikomimotoFurikomiKind1, 4, 0) \
  C(I4, FurikomimotoKozaNo1, 4, 0) \
  C(STR, CompanyFdCode1, 11, 0) \
  C(STR, FurikomimotoMeiginin1, 31, 0) \
  C(STR, FurikomimotoMeigiKana1, 31, 0) \
  C(I4, FurikomimotoBankCode2, 4, 0) \
  C(I4, FurikomimotoShitenCode2, 4, 0) \
  C(I4, FurikomimotoKamokuCode2, 4, 0) \
  C(I4, FurikomimotoFurikomiKind2, 4, 0) \
  C(I4, FurikomimotoKozaNo2, 4, 0) \
  C(STR, CompanyFdCode2, 11, 0) \
  C(STR, FurikomimotoMeiginin2, 31, 0) \
  C(STR, FurikomimotoMeigiKana2, 31, 0) \
  C(I4, FurikomimotoBankCode3, 4, 0) \
  C(I4, FurikomimotoShitenCode3, 4, 0) \
  C(I4, FurikomimotoKamokuCode3, 4, 0) \
  C(I4, FurikomimotoFurikomiKind3, 4, 0) \
  C(I4, FurikomimotoKozaNo3, 4, 0) \
  C(STR, CompanyFdCode3, 11, 0) \
  C(STR, FurikomimotoMeiginin3, 31, 0) \
  C(STR, FurikomimotoMeigiKana3, 31, 0) \
  C(I4, FurikomimotoBankCode4, 4, 0) \
  C(I4, FurikomimotoShitenCode4, 4, 0) \
  C(I4, FurikomimotoKamokuCode4, 4, 0) \
  C(I4, FurikomimotoFurikomiKind4, 4, 0) \
  C(I4, FurikomimotoKozaNo4, 4, 0) \
  C(STR, CompanyFdCode4, 11, 0) \
  C(STR, FurikomimotoMeiginin4, 31, 0) \
  C(STR, FurikomimotoMeigiKana4, 31, 0) \
  C(I4, FurikomimotoBankCode5, 4, 0) \
  C(I4, FurikomimotoShitenCode5, 4, 0) \
  C(I4, FurikomimotoKamokuCode5, 4, 0) \
  C(I4, FurikomimotoFurikomiKind5, 4, 0) \
  C(I4, FurikomimotoKozaNo5, 4, 0) \
  C(STR, CompanyFdCode5, 11, 0) \
  C(STR, FurikomimotoMeiginin5, 31, 0) \
  C(STR, FurikomimotoMeigiKana5, 31, 0) \
  C(I4, ShugyoNissu, 4, 0) \
  C(I4, ShugyoTimeDay, 4, 0) \
  C(I4, ShugyoTimeMonth, 4, 0) \
  C(I4, ShokyuTsuki, 4, 0) \
  C(I4, IncomeTaxKeisanHoho, 4, 0) \
  C(I4, PayYMKijun, 4, 0) \
  C(I4, NenchoType, 4, 0) \
  C(I4, NenchoPayType, 4, 0) \
  C(I4, HaiguushaTokubetuKojoType, 4, 0) \
  C(STR, GensenOfficeNo, 11, 0) \
  C(STR, GensenRefNo, 21, 0) \
  C(I4, ShikyuKinHasu, 4, 0) \
  C(I4, ShikyuGengakuKinHasu, 4, 0) \
  C(I4, KojoKinHasu, 4, 0) \
  C(I4, SeihoHasuAdjust, 4, 0) \
  C(I4, SonpoHasuAdjust, 4, 0) \
  C(I4, KenpoHasuu, 4, 0) \
  C(I4, KaigoHasuu, 4, 0) \
  C(I4, NenkinHasuu, 4, 0) \
  C(I4, KikinHasuu, 4, 0) \
  C(I4, KoyouHasuu, 4, 0) \
  C(I4, HasuAdjustType, 4, 0) \
  C(CY, HasuKin, 8, 0) \
  C(I4, KyushokuSikyukinRate, 4, 0) \
  C(I4, ShahoChoshuHoho, 4, 0) \
  C(I4, TotalReturnsFlag, 4, 0) \
  C(STR, KenpoSeiriKigo1, 7, 0) \
  C(STR, KenpoSeiriKigo2, 9, 0) \
  C(STR, KenpoCompanyNo, 11, 0) \
  C(I4, KenpoPayFutanRateShain, 4, 0) \
  C(I4, KenpoPayFutanRateCompany, 4, 0) \
  C(I4, KenpoBonusFutanRateShain, 4, 0) \
  C(I4, KenpoBonusFutanRateCompany, 4, 0) \
  C(I4, KaigoPayFutanRateShain, 4, 0) \
  C(I4, KaigoPayFutanRateCompany, 4, 0) \
  C(I4, KaigoBonusFutanRateShain, 4, 0) \
  C(I4, KaigoBonusFutanRateCompany, 4, 0) \
  C(STR, KoseiSeiriKigo1, 7, 0) \
  C(STR, KoseiSeiriKigo2, 9, 0) \
  C(STR, KoseiCompanyNo, 11, 0) \
  C(I4, KoseiPayFutanRateShain, 4, 0) \
  C(I4, KoseiPayFutanRateCompany, 4, 0) \
  C(I4, KoseiBonusFutanRateShain, 4, 0) \
  C(I4, KoseiBonusFutanRateCompany, 4, 0) \
  C(STR, KikinNo, 13, 0) \
  C(STR, KikinCompanyNo, 11, 0) \
  C(I4, KikinMaleFutanRateShain, 4, 0) \
  C(I4, KikinMaleFutanRateCompany, 4, 0) \
  C(I4, KikinFemaleFutanRateShain, 4, 0) \
  C(I4, KikinFemaleFutanRateCompany, 4, 0) \
  C(I4, KikinBonusMaleFutanRateShain, 4, 0) \
  C(I4, KikinBonusMaleFutanRateCompany, 4, 0) \
  C(I4, KikinBonusFemaleFutanRateShain, 4, 0) \
  C(I4, KikinBonusFemaleFutanRateCompany, 4, 0) \
  C(I4, KoyoType, 4, 0) \
  C(I4, KoyoKeisanType, 4, 0) \
  C(I4, KoyoFutanRateShain, 4, 0) \
  C(I4, KoyoFutanrateCompany, 4, 0) \
  C(STR, KoyoCompanyNo1, 5, 0) \
  C(STR, KoyoCompanyNo2, 7, 0) \
  C(STR, KoyoCompanyNo3, 2, 0) \
  C(I4, RodoKinTsukinhiAnbun, 4, 0) \
  C(STR, RodoNoFuken, 3, 0) \
  C(STR, RodoNoShoshou, 2, 0) \
  C(STR, RodoNoShokatsu, 3, 0) \
  C(STR, RodoNoKikanNo, 7, 0) \
  C(STR, RodoNoEdaNo, 4, 0) \
  C(I4, RosaiFutanRate, 4, 0) \
  C(I4, JidoTeateKyoshutsuKinRate, 4, 0) \
  C(I4, GeneralKyoshutsuKinRate, 4, 0) \
  C(I4, StaffDispMode, 4, 0) \
  C(I4, ZangyozeroShitei, 4, 0) \
  C(I4, UpperLimitType, 4, 0) \
  C(I4, UpperLimitCount, 4, 0) \
  C(STR, LabourConsultantCode, 11, 0) \
  C(STR, LabourConsultantInput1, 81, 0) \
  C(STR, LabourConsultantInput2, 81, 0) \
  C(I4, SpecType, 4, 0) \
  C(I4, PaySpecRateShain, 4, 0) \
  C(I4, PaySpecRateCompany, 4, 0) \
  C(I4, PayBaseRateShain, 4, 0) \
  C(I4, PayBaseRateCompany, 4, 0) \
  C(I4, PayAdjustRateShain, 4, 0) \
  C(I4, PayAdjustRateCompany, 4, 0) \
  C(I4, BonusSpecRateShain, 4, 0) \
  C(I4, BonusSpecRateCompany, 4, 0) \
  C(I4, BonusBaseRateShain, 4, 0) \
  C(I4, BonusBaseRateCompany, 4, 0) \
  C(I4, BonusAdjustRateShain, 4, 0) \
  C(I4, BonusAdjustRateCompany, 4, 0) \
  C(STR, JigyonushiNameKana, 31, 0) \
  C(STR, KeiriName, 31, 0) \
  C(STR, JimuName, 31, 0) \
  C(STR, JimuBelongName, 31, 0) \
  C(STR, JimuExtNumber, 11, 0) \
  C(STR, JigyoKind, 31, 0) \
  C(STR, ZeimusyoName, 21, 0) \
  C(STR, ZeirishiName, 31, 0) \
  C(STR, AccOfficeName, 51, 0) \
  C(STR, AccOfficeTel, 14, 0) \
  C(STR, SokatsuPayKind, 15, 0) \
  C(STR, SokatsuPayDay, 15, 0) \
  C(STR, CompanyAddressKana1, 41, 0) \
  C(STR, CompanyAddressKana2, 41, 0) \
  C(I4, LaborStandardLawFlag, 4, 0) \
  C(I4, SubstitutionHolidayTimeYN, 4, 0) \
  C(I4, PaidHolidayTimeYN, 4, 0) \
  C(I4, PaidHolidayTimeUpperLimitCount, 4, 0) \
  C(STR, JimuNameKana, 31, 0) \
  C(STR, ZeirishiNo, 11, 0) \
  C(I4, EtaxOutput, 4, 0) \
  C(I4, EtaxType, 4, 0) \
  C(DATE, EtaxOutputDatetimeGensen, 8, 0) \
  C(DATE, EtaxOutputDatetimeHoutei, 8, 0) \
  C(I4, EltaxOutput, 4, 0) \
  C(STR, EltaxUserId, 12, 0) \
  C(DATE, EltaxOutputDatetimeSokatu, 8, 0) \
  C(I4, DocRetention, 4, 0) \
  C(I4, KodomoShienHasuu, 4, 0) \
  C(I4, KodomoShienPayFutanRateShain, 4, 0) \
  C(I4, KodomoShienPayFutanRateCompany, 4, 0) \
  C(I4, KodomoShienBonusFutanRateShain, 4, 0) \
  C(I4, KodomoShienBonusFutanRateCompany, 4, 0)

// HRHST, insurance-rate history: 27 columns, 116 bytes.
#define WM_COLS_HRHS(C) \
  C(I4, HokenYM, 4, 1) \
  C(I4, GroupID, 4, 2) \
  C(I4, PayBonusType, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, KenpoFutanRateShain, 4, 0) \
  C(I4, KenpoFutanRateCompany, 4, 0) \
  C(I4, KaigoFutanRateShain, 4, 0) \
  C(I4, KaigoFutanRateCompany, 4, 0) \
  C(I4, KoseiFutanRateShain, 4, 0) \
  C(I4, KoseiFutanRateCompany, 4, 0) \
  C(I4, KikinFutanRateShain, 4, 0) \
  C(I4, KikinFutanRateCompany, 4, 0) \
  C(I4, JidoTeateKyoshutsuKinRate, 4, 0) \
  C(I4, SpecRateShain, 4, 0) \
  C(I4, SpecRateCompany, 4, 0) \
  C(I4, BaseRateShain, 4, 0) \
  C(I4, BaseRateCompany, 4, 0) \
  C(I4, AdjustRateShain, 4, 0) \
  C(I4, AdjustRateCompany, 4, 0) \
  C(I4, KoyoFutanRateShain, 4, 0) \
  C(I4, KoyoFutanRateCompany, 4, 0) \
  C(I4, KoyoFutanRate, 4, 0) \
  C(I4, RosaiFutanRate, 4, 0) \
  C(I4, GeneralKyoshutsuKinRate, 4, 0) \
  C(I4, KodomoShienFutanRateShain, 4, 0) \
  C(I4, KodomoShienFutanRateCompany, 4, 0)

// SGRPT, work groups: 9 columns, 79 bytes.
#define WM_COLS_SGRP(C) \
  C(I4, GroupID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, GroupName, 31, 0) \
  C(I4, WorkCloseDay, 4, 0) \
  C(I4, DayChangeTime, 4, 0) \
  C(I4, GroupValue, 4, 0)

// SSTDT, work standards: 15 columns, 151 bytes.
#define WM_COLS_SSTD(C) \
  C(I4, GroupID, 4, 1) \
  C(I4, StdID, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, StdName, 21, 0) \
  C(I4, DispColor, 4, 0) \
  C(I4, WorkManage, 4, 0) \
  C(I4, BreakManage, 4, 0) \
  C(I4, TimeUnit, 4, 0) \
  C(I4, Unit, 4, 0) \
  C(I4, FractionYN, 4, 0) \
  C(STR, StdShortName, 5, 0) \
  C(STR, StdComment, 61, 0)

// STDTT, time bands of a standard: 10 columns, 56 bytes.
#define WM_COLS_STDT(C) \
  C(I4, GroupID, 4, 1) \
  C(I4, StdID, 4, 2) \
  C(I4, StdTimeCode, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, StartTime, 4, 0) \
  C(I4, EndTime, 4, 0) \
  C(I4, TimeSetting, 4, 0)

// STDFT, rounding settings of a standard: 9 columns, 52 bytes.
#define WM_COLS_STDF(C) \
  C(I4, GroupID, 4, 1) \
  C(I4, StdID, 4, 2) \
  C(I4, FractionCode, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, FractionValue1, 4, 0) \
  C(I4, FractionValue2, 4, 0)

// STDST, tally conditions of a standard: 9 columns, 52 bytes.
#define WM_COLS_STDS(C) \
  C(I4, GroupID, 4, 1) \
  C(I4, StdID, 4, 2) \
  C(I4, SumConditionCode, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, SumValue1, 4, 0) \
  C(I4, SumValue2, 4, 0)

// GCALT, work calendar: 11 columns, 155 bytes.
#define WM_COLS_GCAL(C) \
  C(I4, GroupID, 4, 1) \
  C(DATE, CalYMD, 8, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, WeekDay, 4, 0) \
  C(I4, StdID, 4, 0) \
  C(STR, StdName, 21, 0) \
  C(STR, CalMemo1, 41, 0) \
  C(STR, CalMemo2, 41, 0)

// SGSWT, weekday standards per year: 13 columns, 68 bytes.
#define WM_COLS_SGSW(C) \
  C(I4, GroupID, 4, 1) \
  C(I4, CalYY, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, WeekStd1, 4, 0) \
  C(I4, WeekStd2, 4, 0) \
  C(I4, WeekStd3, 4, 0) \
  C(I4, WeekStd4, 4, 0) \
  C(I4, WeekStd5, 4, 0) \
  C(I4, WeekStd6, 4, 0) \
  C(I4, WeekStd7, 4, 0)

// SGSDT, standards of particular dates: 8 columns, 69 bytes.
#define WM_COLS_SGSD(C) \
  C(I4, GroupID, 4, 1) \
  C(DATE, SetDate, 8, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, DateName, 21, 0) \
  C(I4, StdID, 4, 0)

// BUMNT, departments: 10 columns, 100 bytes.
#define WM_COLS_BUMN(C) \
  C(I4, DaiIchiCode, 4, 1) \
  C(I4, ChuIchiCode, 4, 2) \
  C(I4, ShoIchiCode, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, DeptCode, 4, 0) \
  C(STR, DeptName, 21, 0) \
  C(STR, DeptPrintName, 31, 0)

// BANKT, banks: 7 columns, 98 bytes.
#define WM_COLS_BANK(C) \
  C(I4, BankCode, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, BankName, 31, 0) \
  C(STR, BankNameKana, 31, 0)

// SITNT, bank branches: 8 columns, 102 bytes.
#define WM_COLS_SITN(C) \
  C(I4, BankCode, 4, 1) \
  C(I4, ShitenCode, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, BranchName, 31, 0) \
  C(STR, BranchNameKana, 31, 0)

// AREAT, municipalities: 14 columns, 197 bytes.
#define WM_COLS_AREA(C) \
  C(I4, KenCode, 4, 1) \
  C(I4, AreaCode, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, JichitaiCode, 7, 0) \
  C(STR, ShiteiBango, 6, 0) \
  C(STR, KenName, 9, 0) \
  C(STR, ShityosonName, 21, 0) \
  C(STR, PayBankName, 31, 0) \
  C(STR, PayBankAddress1, 31, 0) \
  C(STR, PayBankAddress2, 31, 0) \
  C(STR, SpecialLevyNo, 21, 0)

// PCNTT, pay counters: 18 columns, 131 bytes.
#define WM_COLS_PCNT(C) \
  C(I4, GroupId, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, GroupName, 31, 0) \
  C(I4, SelectFlag, 4, 0) \
  C(I4, ExtraFlag, 4, 0) \
  C(DATE, ExtraDate1, 8, 0) \
  C(DATE, ExtraDate2, 8, 0) \
  C(I4, CurrentPayYM, 4, 0) \
  C(DATE, CurrentCloseDate, 8, 0) \
  C(DATE, CurrentPayDate, 8, 0) \
  C(I4, CurrentCloseYM, 4, 0) \
  C(I4, CurrentPayDateYM, 4, 0) \
  C(I4, NextMonthPayFlag, 4, 0) \
  C(I4, CloseDay, 4, 0) \
  C(I4, PayDay, 4, 0)

// PCLDT, pay calendars: 76 columns, 408 bytes.
#define WM_COLS_PCLD(C) \
  C(I4, GroupId, 4, 1) \
  C(I4, CurrentPayYear, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, CloseDate1, 8, 0) \
  C(DATE, CloseDate2, 8, 0) \
  C(DATE, CloseDate3, 8, 0) \
  C(DATE, CloseDate4, 8, 0) \
  C(DATE, CloseDate5, 8, 0) \
  C(DATE, CloseDate6, 8, 0) \
  C(DATE, CloseDate7, 8, 0) \
  C(DATE, CloseDate8, 8, 0) \
  C(DATE, CloseDate9, 8, 0) \
  C(DATE, CloseDate10, 8, 0) \
  C(DATE, CloseDate11, 8, 0) \
  C(DATE, CloseDate12, 8, 0) \
  C(DATE, PayDate1, 8, 0) \
  C(DATE, PayDate2, 8, 0) \
  C(DATE, PayDate3, 8, 0) \
  C(DATE, PayDate4, 8, 0) \
  C(DATE, PayDate5, 8, 0) \
  C(DATE, PayDate6, 8, 0) \
  C(DATE, PayDate7, 8, 0) \
  C(DATE, PayDate8, 8, 0) \
  C(DATE, PayDate9, 8, 0) \
  C(DATE, PayDate10, 8, 0) \
  C(DATE, PayDate11, 8, 0) \
  C(DATE, PayDate12, 8, 0) \
  C(I4, WorkDays1, 4, 0) \
  C(I4, WorkDays2, 4, 0) \
  C(I4, WorkDays3, 4, 0) \
  C(I4, WorkDays4, 4, 0) \
  C(I4, WorkDays5, 4, 0) \
  C(I4, WorkDays6, 4, 0) \
  C(I4, WorkDays7, 4, 0) \
  C(I4, WorkDays8, 4, 0) \
  C(I4, WorkDays9, 4, 0) \
  C(I4, WorkDays10, 4, 0) \
  C(I4, WorkDays11, 4, 0) \
  C(I4, WorkDays12, 4, 0) \
  C(I4, WorkTime1, 4, 0) \
  C(I4, WorkTime2, 4, 0) \
  C(I4, WorkTime3, 4, 0) \
  C(I4, WorkTime4, 4, 0) \
  C(I4, WorkTime5, 4, 0) \
  C(I4, WorkTime6, 4, 0) \
  C(I4, WorkTime7, 4, 0) \
  C(I4, WorkTime8, 4, 0) \
  C(I4, WorkTime9, 4, 0) \
  C(I4, WorkTime10, 4, 0) \
  C(I4, WorkTime11, 4, 0) \
  C(I4, WorkTime12, 4, 0) \
  C(I4, CloseYM1, 4, 0) \
  C(I4, CloseYM2, 4, 0) \
  C(I4, CloseYM3, 4, 0) \
  C(I4, CloseYM4, 4, 0) \
  C(I4, CloseYM5, 4, 0) \
  C(I4, CloseYM6, 4, 0) \
  C(I4, CloseYM7, 4, 0) \
  C(I4, CloseYM8, 4, 0) \
  C(I4, CloseYM9, 4, 0) \
  C(I4, CloseYM10, 4, 0) \
  C(I4, CloseYM11, 4, 0) \
  C(I4, CloseYM12, 4, 0) \
  C(I4, PayDateYM1, 4, 0) \
  C(I4, PayDateYM2, 4, 0) \
  C(I4, PayDateYM3, 4, 0) \
  C(I4, PayDateYM4, 4, 0) \
  C(I4, PayDateYM5, 4, 0) \
  C(I4, PayDateYM6, 4, 0) \
  C(I4, PayDateYM7, 4, 0) \
  C(I4, PayDateYM8, 4, 0) \
  C(I4, PayDateYM9, 4, 0) \
  C(I4, PayDateYM10, 4, 0) \
  C(I4, PayDateYM11, 4, 0) \
  C(I4, PayDateYM12, 4, 0)

// BCLDT, bonus calendars: 18 columns, 285 bytes.
#define WM_COLS_BCLD(C) \
  C(I4, ShoriYear, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, BonusName1, 41, 0) \
  C(DATE, BonusDate1, 8, 0) \
  C(I4, BonusSetting1, 4, 0) \
  C(STR, BonusName2, 41, 0) \
  C(DATE, BonusDate2, 8, 0) \
  C(I4, BonusSetting2, 4, 0) \
  C(STR, BonusName3, 41, 0) \
  C(DATE, BonusDate3, 8, 0) \
  C(I4, BonusSetting3, 4, 0) \
  C(STR, BonusName4, 41, 0) \
  C(DATE, BonusDate4, 8, 0) \
  C(I4, BonusSetting4, 4, 0) \
  C(STR, BonusName5, 41, 0) \
  C(DATE, BonusDate5, 8, 0) \
  C(I4, BonusSetting5, 4, 0)

// BCNTT, bonus counter, one row: 4 columns, 24 bytes.
#define WM_COLS_BCNT(C) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, BonusCountSub, 4, 0) \
  C(I4, CurrentBonusCount, 4, 0)

// NCNTT, year-end adjustment counter, one row: 3 columns, 20 bytes.
#define WM_COLS_NCNT(C) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, CurrentAdjustYear, 4, 0)

// SSETT, journal settings: 47 columns, 417 bytes.
#define WM_COLS_SSET(C) \
  C(I4, ShikyuType, 4, 1) \
  C(I4, ItemType, 4, 2) \
  C(I4, EigyoKeitai, 4, 3) \
  C(I4, Gyoushu, 4, 4) \
  C(STR, ItemId, 9, 5) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, Entry1Code1, 4, 0) \
  C(I4, Entry1Code2, 4, 0) \
  C(I4, Entry1Code3, 4, 0) \
  C(I4, Entry1Code4, 4, 0) \
  C(STR, Entry1Text, 31, 0) \
  C(I4, Entry2Code1, 4, 0) \
  C(I4, Entry2Code2, 4, 0) \
  C(I4, Entry2Code3, 4, 0) \
  C(I4, Entry2Code4, 4, 0) \
  C(STR, Entry2Text, 31, 0) \
  C(I4, Entry3Code1, 4, 0) \
  C(I4, Entry3Code2, 4, 0) \
  C(I4, Entry3Code3, 4, 0) \
  C(I4, Entry3Code4, 4, 0) \
  C(STR, Entry3Text, 31, 0) \
  C(I4, Entry4Code1, 4, 0) \
  C(I4, Entry4Code2, 4, 0) \
  C(I4, Entry4Code3, 4, 0) \
  C(I4, Entry4Code4, 4, 0) \
  C(STR, Entry4Text, 31, 0) \
  C(I4, Entry5Code1, 4, 0) \
  C(I4, Entry5Code2, 4, 0) \
  C(I4, Entry5Code3, 4, 0) \
  C(I4, Entry5Code4, 4, 0) \
  C(STR, Entry5Text, 31, 0) \
  C(I4, Entry6Code1, 4, 0) \
  C(I4, Entry6Code2, 4, 0) \
  C(I4, Entry6Code3, 4, 0) \
  C(I4, Entry6Code4, 4, 0) \
  C(STR, Entry6Text, 31, 0) \
  C(I4, Entry7Code1, 4, 0) \
  C(I4, Entry7Code2, 4, 0) \
  C(I4, Entry7Code3, 4, 0) \
  C(I4, Entry7Code4, 4, 0) \
  C(STR, Entry7Text, 31, 0) \
  C(I4, Entry8Code1, 4, 0) \
  C(I4, Entry8Code2, 4, 0) \
  C(I4, Entry8Code3, 4, 0) \
  C(I4, Entry8Code4, 4, 0) \
  C(STR, Entry8Text, 31, 0)

// BSETT, journal departments: 8 columns, 67 bytes.
#define WM_COLS_BSET(C) \
  C(I4, DaiIchiCode, 4, 1) \
  C(I4, ChuIchiCode, 4, 2) \
  C(I4, ShoIchiCode, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, JournalDeptCode1, 4, 0) \
  C(I4, JournalDeptCode2, 4, 0) \
  C(STR, JournalDeptName, 31, 0)

// ITEMT, pay items: 52 columns, 238 bytes.
#define WM_COLS_ITEM(C) \
  C(STR, ItemID, 9, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, ItemName, 13, 0) \
  C(I4, ItemType, 4, 0) \
  C(I4, PayBonusType, 4, 0) \
  C(I4, SysFreeType, 4, 0) \
  C(I4, ItemKind, 4, 0) \
  C(I4, DayKind, 4, 0) \
  C(I4, KoteiHendoYN, 4, 0) \
  C(I4, TaxationYN, 4, 0) \
  C(I4, KijunnaiOverWorkYN, 4, 0) \
  C(I4, KijunnaiAbsenceYN, 4, 0) \
  C(I4, HyojunHoshuYN, 4, 0) \
  C(I4, TokubetsuHokenTaishouYN, 4, 0) \
  C(I4, RohoYN, 4, 0) \
  C(I4, GenbutsuYN, 4, 0) \
  C(I4, ShahoShokiboYN, 4, 0) \
  C(I4, SysBasepayGKeisan, 4, 0) \
  C(I4, SysBasepayGHasuShori, 4, 0) \
  C(I4, SysBasepayNGKeisan, 4, 0) \
  C(I4, SysBasepayNGHasuShori, 4, 0) \
  C(I4, SysBasepayNKeisan, 4, 0) \
  C(I4, SysBasepayNHasuShori, 4, 0) \
  C(I4, SysBasepayJKeisan, 4, 0) \
  C(I4, SysBasepayJHasuShori, 4, 0) \
  C(I4, UsualOverWorkExtraRate, 4, 0) \
  C(I4, UsualOverWorkHasuShori, 4, 0) \
  C(I4, NightOverWorkExtraRate, 4, 0) \
  C(I4, NightOverWorkHasuShori, 4, 0) \
  C(I4, HolidayOverWorkExtraRate, 4, 0) \
  C(I4, HolidayOverWorkHasuShori, 4, 0) \
  C(I4, HolidayNightOverWorkExtraRate, 4, 0) \
  C(I4, HolidayNightOverWorkHasuShori, 4, 0) \
  C(I4, LegalHolidayOverWorkExtraRate, 4, 0) \
  C(I4, LegalHolidayOverWorkHasuShori, 4, 0) \
  C(I4, LegalHolidayNightOverWorkExtraRate, 4, 0) \
  C(I4, LegalHolidayNightOverWorkHasuShori, 4, 0) \
  C(I4, LegalOverWorkExtraRate, 4, 0) \
  C(I4, LegalOverWorkHasuShori, 4, 0) \
  C(I4, AbsenceKojoExtraRate, 4, 0) \
  C(I4, AbsenceKojoHasuShori, 4, 0) \
  C(I4, ChisoKojoExtraRate, 4, 0) \
  C(I4, ChisoKojoHasuShori, 4, 0) \
  C(I4, TsukinKeisan, 4, 0) \
  C(I4, TsukinHasuShori, 4, 0) \
  C(I4, RoukiUsualOverWorkExtraRate1, 4, 0) \
  C(I4, RoukiUsualOverWorkExtraRate2, 4, 0) \
  C(I4, RoukiUsualOverWorkExtraRate3, 4, 0) \
  C(I4, RoukiUsualOverWorkHasuShori, 4, 0)

// GITMT, items per group: 29 columns, 490 bytes.
#define WM_COLS_GITM(C) \
  C(I4, GroupId, 4, 1) \
  C(STR, ItemId, 9, 2) \
  C(I4, ItemOrder, 4, 3) \
  C(I4, GroupItemFlag, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, Formula, 257, 0) \
  C(STR, FormulaItem1, 9, 0) \
  C(STR, FormulaItem2, 9, 0) \
  C(STR, FormulaItem3, 9, 0) \
  C(STR, FormulaItem4, 9, 0) \
  C(STR, FormulaItem5, 9, 0) \
  C(STR, FormulaItem6, 9, 0) \
  C(STR, FormulaItem7, 9, 0) \
  C(STR, FormulaItem8, 9, 0) \
  C(STR, FormulaItem9, 9, 0) \
  C(STR, FormulaItem10, 9, 0) \
  C(STR, FormulaItem11, 9, 0) \
  C(STR, FormulaItem12, 9, 0) \
  C(STR, FormulaItem13, 9, 0) \
  C(STR, FormulaItem14, 9, 0) \
  C(STR, FormulaItem15, 9, 0) \
  C(STR, FormulaItem16, 9, 0) \
  C(STR, FormulaItem17, 9, 0) \
  C(STR, FormulaItem18, 9, 0) \
  C(STR, FormulaItem19, 9, 0) \
  C(STR, FormulaItem20, 9, 0)

// SJIMT, personnel items: 7 columns, 61 bytes.
#define WM_COLS_SJIM(C) \
  C(I4, ItemID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, ItemName, 21, 0) \
  C(I4, ItemSetting, 4, 0)

// IMDTT, item details: 19 columns, 353 bytes.
#define WM_COLS_IMDT(C) \
  C(I4, ItemID, 4, 1) \
  C(I4, SubID, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, DispOrder, 4, 0) \
  C(STR, DetailName, 41, 0) \
  C(STR, DetailText1, 41, 0) \
  C(STR, DetailText2, 41, 0) \
  C(STR, DetailText3, 41, 0) \
  C(STR, DetailText4, 31, 0) \
  C(DATE, DetailDate1, 8, 0) \
  C(DATE, DetailDate2, 8, 0) \
  C(I4, DetailValue1, 4, 0) \
  C(I4, DetailValue2, 4, 0) \
  C(CY, DetailAmount, 8, 0) \
  C(STR, DetailText5, 41, 0) \
  C(STR, DetailText6, 41, 0)

// HISTT, history items: 10 columns, 110 bytes.
#define WM_COLS_HIST(C) \
  C(I4, HistoryID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, DispOrder, 4, 0) \
  C(STR, HistoryName, 31, 0) \
  C(STR, HistoryNote, 31, 0) \
  C(I4, HideFlag, 4, 0) \
  C(I4, HistorySetting, 4, 0)

// HTDTT, history-item fields: 15 columns, 147 bytes.
#define WM_COLS_HTDT(C) \
  C(I4, HistoryID, 4, 1) \
  C(I4, SubID, 4, 2) \
  C(I4, DiscreteNo, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, FieldText1, 21, 0) \
  C(STR, Name, 31, 0) \
  C(STR, FieldText2, 31, 0) \
  C(I4, FieldValue1, 4, 0) \
  C(I4, FieldValue2, 4, 0) \
  C(I4, FieldValue3, 4, 0) \
  C(I4, FieldValue4, 4, 0) \
  C(I4, ChoiceItemID, 4, 0)
