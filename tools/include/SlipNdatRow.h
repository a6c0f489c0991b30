// One row of the year-end list of the withholding slips: the year-end
// data of an employee (NDATT) with the employee master's name, dates and
// position (SHEDT). One column list makes the record, its binding and the
// procedures' select list. The columns the slips do not read yet are 0.
#pragma once

#include <cstdint>

#include "win/types.h"

// C(type, field, bytes, select expression)
#define WM_SLIP_NDAT_COLUMNS(C)                                                   \
  C(I4, Year, 4, "NDATT_NenchoYY")                                                \
  C(I4, ShainID, 4, "NDATT_ShainID")                                              \
  C(CY, PayTotal, 8, "NDATT_TotalPayTotal")                                       \
  C(CY, ShahoKin, 8, "NDATT_TotalShahoKin")                                       \
  C(CY, IncomeTax, 8, "NDATT_TotalncomeTax")                                      \
  C(I4, ShinkokuYN, 4, "NDATT_ShinkokushoTeishutsuYN")                            \
  C(CY, SeihoOld, 8, "NDATT_SeihoKin")                                            \
  C(CY, SeihoNew, 8, "NDATT_NewSeihoKin")                                         \
  C(CY, KaigoIryo, 8, "NDATT_KaigoIryoKin")                                       \
  C(CY, NenkinOld, 8, "NDATT_KojinNenkinKin")                                     \
  C(CY, NenkinNew, 8, "NDATT_NewKojinNenkinKin")                                  \
  C(CY, ChokiSonpo, 8, "NDATT_ChokiSonpo")                                        \
  C(CY, SinkokuShaho, 8, "NDATT_SinkokuShahoKin")                                 \
  C(CY, ShokiboKyosai, 8, "NDATT_ShokiboKyosaiKin")                               \
  C(CY, HaiguushaIncome, 8, "NDATT_HaiguushaIncomeKin")                           \
  C(I4, Adjusted, 4, "CASE WHEN NDATT_NenchoType = 1 THEN 1 ELSE 0 END")           \
  C(CY, KojogoKin, 8, "NDATT_PayIncomeKojogoKin")                                 \
  C(CY, SeihoKojo, 8, "NDATT_SeihoKoJoKin")                                       \
  C(CY, SonpoKojo, 8, "NDATT_SonpoKojoKin")                                       \
  C(CY, HouseKojo, 8, "NDATT_HouseKojoKin")                                       \
  C(CY, HaiguushaTokubetsu, 8, "NDATT_HaiguushaTokubetuKojoKin")                  \
  C(CY, KojoTotal, 8, "NDATT_IncomeKojoKinTotal")                                 \
  C(CY, HouseKojo2, 8, "NDATT_HouseLoanKojoKanoKin")                              \
  C(CY, YearTax, 8, "NDATT_NenchoYearTaxKin")                                     \
  C(STR, Name, 31, "SHEDT_Name")                                                  \
  C(STR, NameKana, 31, "SHEDT_NameKana")                                          \
  /* the widow kind: the master's sex (1 a man, 2 a woman) when the  */          \
  /* year-end data has a widow's or single parent's status            */          \
  C(I4, Kafu, 4, "CASE WHEN COALESCE(NDATT_HonninKubunKafuYN, 0) <> 0 THEN COALESCE(SHEDT_Sex, 0) ELSE 0 END") \
  C(I4, Status, 4, "SHEDT_Status")                                                \
  C(DATE, NyushaYMD, 8, "SHEDT_NyushaYMD")                                        \
  C(DATE, TaishokuYMD, 8, "SHEDT_TaishokuYMD")                                    \
  C(DATE, BirthYMD, 8, "SHEDT_BirthYMD")                                          \
  C(I4, ZeihyoType, 4, "NDATT_ZeihyoType")                                        \
  /* the officer kind: the master's employee class, 1-3 an officer */            \
  C(I4, YakuinType, 4, "COALESCE(SHEDT_ShainType, 0)")                            \
  C(I4, MiseinenYN, 4, "NDATT_MiseinenYN")                                        \
  C(I4, ShiboTaishokuYN, 4, "NDATT_ShiboTaishokuYN")                              \
  C(I4, SaigaishaYN, 4, "NDATT_SaigaishaYN")                                      \
  C(I4, GaikokujinYN, 4, "NDATT_GaikokujinYN")                                    \
  /* the widow sub-kind: 1 寡婦 (a man: 寡夫, from 2020 ひとり親), */            \
  /* 2 特別の寡婦 (from 2020 ひとり親), as the dependants dialog sets it */           \
  C(I4, KafuSub, 4, "COALESCE(NDATT_HonninKubunKafuYN, 0)")                       \
  C(I4, KinroGakuseiYN, 4, "NDATT_HonninKubunKinroGakuseiYN")                     \
  C(I4, ShogaiKind, 4, "NDATT_HonninKubunShogaiIppanYN")                          \
  C(I4, HaiguushaType, 4, "NDATT_HaiguushaType")                                  \
  C(I4, FuyoIppan, 4, "NDATT_FuyoIppanCount")                                     \
  C(I4, FuyoTokutei, 4, "NDATT_FuyoTokuteiCount")                                 \
  C(I4, FuyoDokyoRoshin, 4, "NDATT_FuyoDokyoRoshinCount")                         \
  C(I4, FuyoRojinOther, 4, "NDATT_FuyoNotDokyoRosinCount")                        \
  C(I4, TokushoIppan, 4, "NDATT_DokyoTokushoIppanCount")                          \
  C(I4, TokushoTokutei, 4, "NDATT_DokyoTokushoTokuteiCount")                      \
  C(I4, TokushoDokyoRoshin, 4, "NDATT_DokyoTokushoDokyoRosinCount")               \
  C(I4, TokushoRojinOther, 4, "NDATT_DokyoTokushoNotDokyoRosinCount")             \
  C(I4, TokushoNensho, 4, "NDATT_DokyoTokushoNenshoCount")                        \
  C(I4, DokyoTokusho, 4, "NDATT_ShogaiTokubetsuCount")                            \
  C(I4, ShogaiIppan, 4, "NDATT_ShogaiIppanCount")                                 \
  C(CY, KokuminNenkin, 8, "NDATT_KokuminNenkinHoken")                             \
  C(I4, Nensho, 4, "NDATT_NenshoCount")                                           \
  C(STR, KindText, 21, "NDATT_NenchoPayKind")                                     \
  C(CY, ChoseiKojogoKin, 8, "NDATT_PayIncomeChoseiKojogoKin")

#pragma pack(push, 1)
struct __attribute__((packed)) StSLIPNDATROW {
#define WM_SLIP_NDAT_FIELD_I4(f, n) int32_t f;
#define WM_SLIP_NDAT_FIELD_CY(f, n) int64_t f;
#define WM_SLIP_NDAT_FIELD_DATE(f, n) double f;
#define WM_SLIP_NDAT_FIELD_STR(f, n) char f[n];
#define WM_SLIP_NDAT_FIELD(t, f, n, sql) WM_SLIP_NDAT_FIELD_##t(f, n)
  WM_SLIP_NDAT_COLUMNS(WM_SLIP_NDAT_FIELD)
#undef WM_SLIP_NDAT_FIELD
#undef WM_SLIP_NDAT_FIELD_I4
#undef WM_SLIP_NDAT_FIELD_CY
#undef WM_SLIP_NDAT_FIELD_DATE
#undef WM_SLIP_NDAT_FIELD_STR
  // The rest of the list's 76 columns, read by nothing yet.
  int32_t Spare[20];
};
#pragma pack(pop)
static_assert(sizeof(StSLIPNDATROW) > 0, "the list row");
// The number of the list's columns.
constexpr int kSlipNdatColumns = 76;
