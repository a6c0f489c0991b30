// Column lists of the employee, history, attendance, pay and bonus tables
// of the company database, in the form of TblColumns.h (included from
// there). These records are also handed by address to the calculation
// library and the common managers, so their layouts are frozen: change
// nothing here without changing every peer.
#pragma once

// Supplies table and column lists as macros that emit nothing until a caller passes its own macro
// as T or C, which is then expanded once per row. A column row gives type, name, byte size and key
// position, where 0 means not part of the key; TMES numbers PayYM 2 although two dates precede it.
// Sizes add up without padding: SSKJ is 4+9+4+8+8+4+4+8 = 49 bytes, so resizing or inserting a
// column shifts those after it. MNLG sits in its own list, so expanding WM_TABLES_EMP does not
// reach it. Each row but a list's last needs its trailing backslash.
#define WM_TABLES_EMP(T) \
  T(Shed, SHED, StSHEDINFO, 1) \
  T(Ssim, SSIM, StSSIMINFO, 1) \
  T(Spic, SPIC, StSPICINFO, 1) \
  T(Sskj, SSKJ, StSSKJINFO, 1) \
  T(Szan, SZAN, StSZANINFO, 1) \
  T(Mnht, MNHT, StMNHTINFO, 1) \
  T(Tran, TRAN, StTRANINFO, 1) \
  T(Cmpr, CMPR, StCMPRINFO, 1) \
  T(Phed, PHED, StPHEDINFO, 1) \
  T(Pskj, PSKJ, StPSKJINFO, 1) \
  T(Pkin, PKIN, StPKININFO, 1) \
  T(Pbnk, PBNK, StPBNKINFO, 1) \
  T(Pzan, PZAN, StPZANINFO, 1) \
  T(Bhed, BHED, StBHEDINFO, 1) \
  T(Bskj, BSKJ, StBSKJINFO, 1) \
  T(Bkin, BKIN, StBKININFO, 1) \
  T(Bbnk, BBNK, StBBNKINFO, 1) \
  T(Kfuy, KFUY, StKFUYINFO, 1) \
  T(Skin, SKIN, StSKININFO, 1) \
  T(Dkks, DKKS, StDKKSINFO, 1) \
  T(Resn, RESN, StRESNINFO, 1) \
  T(Sknt, SKNT, StSKNTINFO, 1) \
  T(Time, TIME, StTIMEINFO, 1) \
  T(Tmes, TMES, StTMESINFO, 1) \
  T(Tkin, TKIN, StTKININFO, 1) \
  T(Sdut, SDUT, StSDUTINFO, 1) \
  T(Wkcl, WKCL, StWKCLINFO, 1) \
  T(Wkdt, WKDT, StWKDTINFO, 1) \
  T(Sreg, SREG, StSREGINFO, 1) \
  T(Swcl, SWCL, StSWCLINFO, 1) \
  T(Swod, SWOD, StSWODINFO, 1) \
  T(Skda, SKDA, StSKDAINFO, 1) \
  T(Ghda, GHDA, StGHDAINFO, 1)

// The personal-number log takes inserts only.
#define WM_INSERT_ONLY_TABLES(T) T(Mnlg, MNLG, StMNLGINFO, 1)

// SHEDT, employee master: 392 columns, 3522 bytes.
#define WM_COLS_SHED(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, BumonID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, GroupID, 4, 0) \
  C(I4, WorkGroupID, 4, 0) \
  C(I4, Fusen, 4, 0) \
  C(STR, Name, 31, 0) \
  C(STR, NameKana, 31, 0) \
  C(I4, Sex, 4, 0) \
  C(I4, Status, 4, 0) \
  C(I4, Blood, 4, 0) \
  C(I4, BasepayType, 4, 0) \
  C(DATE, NyushaYMD, 8, 0) \
  C(DATE, SaiyouYMD, 8, 0) \
  C(I4, SaiyouType, 4, 0) \
  C(I4, NyushaKeiiType, 4, 0) \
  C(STR, NyushaKeii, 41, 0) \
  C(DATE, TaishokuYMD, 8, 0) \
  C(DATE, BirthYMD, 8, 0) \
  C(I4, ShugyoType, 4, 0) \
  C(I4, ZeihyoType, 4, 0) \
  C(I4, IncomeTaxType, 4, 0) \
  C(I4, ShainType, 4, 0) \
  C(STR, Gakureki, 31, 0) \
  C(I4, BonusShikyuYN, 4, 0) \
  C(I4, TaishokuCode, 4, 0) \
  C(STR, TaishokuReson, 81, 0) \
  C(I4, KinmuType, 4, 0) \
  C(I4, KanriType, 4, 0) \
  C(I4, MarryType, 4, 0) \
  C(DATE, MarryYMD, 8, 0) \
  C(STR, MaidenName, 21, 0) \
  C(STR, MaidenNameKana, 21, 0) \
  C(I4, KumiaiType, 4, 0) \
  C(I4, SetaiNushi, 4, 0) \
  C(I4, KokusekiType, 4, 0) \
  C(I4, TenkinYN, 4, 0) \
  C(I4, Syushin, 4, 0) \
  C(STR, SyushinName, 41, 0) \
  C(STR, TempManage, 41, 0) \
  C(STR, Biko, 61, 0) \
  C(STR, Address1, 41, 0) \
  C(STR, Address2, 41, 0) \
  C(STR, Tel1, 14, 0) \
  C(STR, Tel2, 14, 0) \
  C(STR, Zipcode, 9, 0) \
  C(STR, MailAddress, 129, 0) \
  C(STR, InTel, 14, 0) \
  C(STR, OutTel, 14, 0) \
  C(STR, PortableTel, 14, 0) \
  C(STR, MailAddress1, 129, 0) \
  C(STR, MailAddress2, 129, 0) \
  C(STR, MailAddress3, 129, 0) \
  C(I4, ResidentTaxGlobalAreaCode, 4, 0) \
  C(I4, ResidentTaxLocalAreaCode, 4, 0) \
  C(I4, HowtoTaxFlag, 4, 0) \
  C(CY, ResidentTax6, 8, 0) \
  C(CY, ResidentTax7, 8, 0) \
  C(CY, ResidentTax8, 8, 0) \
  C(CY, ResidentTax9, 8, 0) \
  C(CY, ResidentTax10, 8, 0) \
  C(CY, ResidentTax11, 8, 0) \
  C(CY, ResidentTax12, 8, 0) \
  C(CY, ResidentTax1, 8, 0) \
  C(CY, ResidentTax2, 8, 0) \
  C(CY, ResidentTax3, 8, 0) \
  C(CY, ResidentTax4, 8, 0) \
  C(CY, ResidentTax5, 8, 0) \
  C(I4, SokatsuhyoGlobalAreaCode, 4, 0) \
  C(I4, SokatsuhyoLocalAreaCode, 4, 0) \
  C(CY, BasepayKin, 8, 0) \
  C(CY, BasebonusKin, 8, 0) \
  C(I4, TsukinType, 4, 0) \
  C(I4, ShiharaiStarttsuki, 4, 0) \
  C(I4, TsukinKikan, 4, 0) \
  C(CY, TsukinhiKin, 8, 0) \
  C(CY, TaxFreeLimit, 8, 0) \
  C(I4, SanteiUnderDayYN, 4, 0) \
  C(CY, SanteiDummyMoney1, 8, 0) \
  C(I4, SanteiUnderDay, 4, 0) \
  C(CY, SanteiDummyMoney2, 8, 0) \
  C(I4, OverworkKeisanType, 4, 0) \
  C(CY, UsualOverworkTanka, 8, 0) \
  C(CY, NightOverworkTanka, 8, 0) \
  C(CY, HolidayOverworkTanka, 8, 0) \
  C(CY, HolidayNightOverworkTanka, 8, 0) \
  C(CY, LegalOverworkTanka, 8, 0) \
  C(CY, LegalHolidayUsualOverworkTanka, 8, 0) \
  C(CY, LegalHolidayNightOverworkTanka, 8, 0) \
  C(I4, SikyugengakuKeisanType, 4, 0) \
  C(CY, AbsenceKojoTanka, 8, 0) \
  C(CY, ChisoKojoTanka, 8, 0) \
  C(I4, PayHasuAdjustType, 4, 0) \
  C(I4, PaySanteiType, 4, 0) \
  C(CY, PayGenkinKin, 8, 0) \
  C(I4, PayGenkinKinRate, 4, 0) \
  C(I4, PayGenkinShikyuHoho, 4, 0) \
  C(I4, PayGenkinJyuni, 4, 0) \
  C(I4, PayFurikomiJyuni1, 4, 0) \
  C(CY, PayFurikomiKin1, 8, 0) \
  C(I4, PayFurikomiKinRate1, 4, 0) \
  C(I4, PayFurikomiHoho1, 4, 0) \
  C(I4, PayFurikomiMotoBankNo1, 4, 0) \
  C(I4, PayFurikomiSakiBankCode1, 4, 0) \
  C(I4, PayFurikomiSakiShitenCode1, 4, 0) \
  C(I4, PayFurikomiSakiKind1, 4, 0) \
  C(I4, PayFurikomiSakiKozaNo1, 4, 0) \
  C(STR, PayFurikomiSakiMeiginin1, 31, 0) \
  C(STR, PayFurikomiSakiMeigiKana1, 31, 0) \
  C(I4, PayFurikomiJyuni2, 4, 0) \
  C(CY, PayFurikomiKin2, 8, 0) \
  C(I4, PayFurikomiKinRate2, 4, 0) \
  C(I4, PayFurikomiHoho2, 4, 0) \
  C(I4, PayFurikomiMotoBankNo2, 4, 0) \
  C(I4, PayFurikomiSakiBankCode2, 4, 0) \
  C(I4, PayFurikomiSakiShitenCode2, 4, 0) \
  C(I4, PayFurikomiSakiKind2, 4, 0) \
  C(I4, PayFurikomiSakiKozaNo2, 4, 0) \
  C(STR, PayFurikomiSakiMeiginin2, 31, 0) \
  C(STR, PayFurikomiSakiMeigiKana2, 31, 0) \
  C(I4, PayFurikomiJyuni3, 4, 0) \
  C(CY, PayFurikomiKin3, 8, 0) \
  C(I4, PayFurikomiKinRate3, 4, 0) \
  C(I4, PayFurikomiHoho3, 4, 0) \
  C(I4, PayFurikomiMotoBankNo3, 4, 0) \
  C(I4, PayFurikomiSakiBankCode3, 4, 0) \
  C(I4, PayFurikomiSakiShitenCode3, 4, 0) \
  C(I4, PayFurikomiSakiKind3, 4, 0) \
  C(I4, PayFurikomiSakiKozaNo3, 4, 0) \
  C(STR, PayFurikomiSakiMeiginin3, 31, 0) \
  C(STR, PayFurikomiSakiMeigiKana3, 31, 0) \
  C(I4, BonusShikyuHoho, 4, 0) \
  C(I4, BonusSanteiType, 4, 0) \
  C(CY, BonusGenkinKin, 8, 0) \
  C(I4, BonusGenkinKinRate, 4, 0) \
  C(I4, BonusGenkinShikyuHoho, 4, 0) \
  C(I4, BonusGenkinJyuni, 4, 0) \
  C(I4, BonusFurikomiJyuni1, 4, 0) \
  C(CY, BonusFurikomiKin1, 8, 0) \
  C(I4, BonusFurikomiKinRate1, 4, 0) \
  C(I4, BonusFurikomiHoho1, 4, 0) \
  C(I4, BonusFurikomiMotoBankNo1, 4, 0) \
  C(I4, BonusFurikomiSakiBankCode1, 4, 0) \
  C(I4, BonusFurikomiSakiShitenCode1, 4, 0) \
  C(I4, BonusFurikomiSakiKind1, 4, 0) \
  C(I4, BonusFurikomiSakiKozaNo1, 4, 0) \
  C(STR, BonusFurikomiSakiMeiginin1, 31, 0) \
  C(STR, BonusFurikomiSakiMeigiKana1, 31, 0) \
  C(I4, BonusFurikomiJyuni2, 4, 0) \
  C(CY, BonusFurikomiKin2, 8, 0) \
  C(I4, BonusFurikomiKinRate2, 4, 0) \
  C(I4, BonusFurikomiHoho2, 4, 0) \
  C(I4, BonusFurikomiMotoBankNo2, 4, 0) \
  C(I4, BonusFurikomiSakiBankCode2, 4, 0) \
  C(I4, BonusFurikomiSakiShitenCode2, 4, 0) \
  C(I4, BonusFurikomiSakiKind2, 4, 0) \
  C(I4, BonusFurikomiSakiKozaNo2, 4, 0) \
  C(STR, BonusFurikomiSakiMeiginin2, 31, 0) \
  C(STR, BonusFurikomiSakiMeigiKana2, 31, 0) \
  C(I4, BonusFurikomiJyuni3, 4, 0) \
  C(CY, BonusFurikomiKin3, 8, 0) \
  C(I4, BonusFurikomiKinRate3, 4, 0) \
  C(I4, BonusFurikomiHoho3, 4, 0) \
  C(I4, BonusFurikomiMotoBankNo3, 4, 0) \
  C(I4, BonusFurikomiSakiBankCode3, 4, 0) \
  C(I4, BonusFurikomiSakiShitenCode3, 4, 0) \
  C(I4, BonusFurikomiSakiKind3, 4, 0) \
  C(I4, BonusFurikomiSakiKozaNo3, 4, 0) \
  C(STR, BonusFurikomiSakiMeiginin3, 31, 0) \
  C(STR, BonusFurikomiSakiMeigiKana3, 31, 0) \
  C(I4, KenpoType, 4, 0) \
  C(I4, KenpoNo, 4, 0) \
  C(I4, KenpoClass, 4, 0) \
  C(CY, KenpoHHG, 8, 0) \
  C(DATE, KenpoShikakuGetYMD, 8, 0) \
  C(DATE, KenpoShikakuLostYMD, 8, 0) \
  C(I4, KenpoShubetsuType, 4, 0) \
  C(I4, KenpoSanteikisoKaiteiYM, 4, 0) \
  C(I4, KenpoSanteikisoNewClass, 4, 0) \
  C(CY, KenpoSanteikisoNewHHG, 8, 0) \
  C(I4, KenpoSanteikisoSanteiKikanStart, 4, 0) \
  C(I4, KenpoSanteikisoSanteiKikanEnd, 4, 0) \
  C(I4, KenpoGeppenKaiteiYM, 4, 0) \
  C(I4, KenpoGeppenNewClass, 4, 0) \
  C(CY, KenpoGeppenNewHHG, 8, 0) \
  C(I4, KenpoGeppenSanteiKikanStart, 4, 0) \
  C(I4, KenpoGeppenSanteiKikanEnd, 4, 0) \
  C(I4, KaigoType, 4, 0) \
  C(I4, KaigoClass, 4, 0) \
  C(CY, KaigoHHG, 8, 0) \
  C(DATE, KaigoShikakuGetYMD, 8, 0) \
  C(DATE, KaigoShikakuLostYMD, 8, 0) \
  C(I4, KaigoSanteikisoKaiteiYM, 4, 0) \
  C(I4, KaigoSanteikisoNewClass, 4, 0) \
  C(CY, KaigoSanteikisoNewHHG, 8, 0) \
  C(I4, KaigoSanteikisoSanteiKikanStart, 4, 0) \
  C(I4, KaigoSanteikisoSanteiKikanEnd, 4, 0) \
  C(I4, KaigoGeppenKaiteiYM, 4, 0) \
  C(I4, KaigoGeppenNewClass, 4, 0) \
  C(CY, KaigoGeppenNewHHG, 8, 0) \
  C(I4, KaigoGeppenSanteiKikanStart, 4, 0) \
  C(I4, KaigoGeppenSanteiKikanEnd, 4, 0) \
  C(I4, KoseiType, 4, 0) \
  C(STR, KoseiKisonenkinNo1, 5, 0) \
  C(STR, KoseiKisonenkinNo2, 7, 0) \
  C(I4, KoseiSeiriNo, 4, 0) \
  C(I4, KoseiClass, 4, 0) \
  C(CY, KoseiHHG, 8, 0) \
  C(DATE, KoseiShikakuGetYMD, 8, 0) \
  C(DATE, KoseiShikakuLostYMD, 8, 0) \
  C(I4, KoseiSanteikisoKaiteiYM, 4, 0) \
  C(I4, KoseiSanteikisoNewClass, 4, 0) \
  C(CY, KoseiSanteikisoHHG, 8, 0) \
  C(I4, KoseiSanteikisoSanteiKikanStart, 4, 0) \
  C(I4, KoseiSanteikisoSanteiKikanEnd, 4, 0) \
  C(I4, KoseiGeppenKaiteiYM, 4, 0) \
  C(I4, KoseiGeppenNewClass, 4, 0) \
  C(CY, KoseiGeppenNewHHG, 8, 0) \
  C(I4, KoseiGeppenSanteiKikanStart, 4, 0) \
  C(I4, KoseiGeppenSanteiKikanEnd, 4, 0) \
  C(I4, KikinType, 4, 0) \
  C(STR, KikinNo, 11, 0) \
  C(I4, KikinClass, 4, 0) \
  C(CY, KikinHHG, 8, 0) \
  C(DATE, KikinShikakuGetYMD, 8, 0) \
  C(DATE, KikinShikakuLostYMD, 8, 0) \
  C(I4, KikinSanteikisoKaiteiYM, 4, 0) \
  C(I4, KikinSanteikisoNewClass, 4, 0) \
  C(CY, KikinSanteikisoNewHHG, 8, 0) \
  C(I4, KikinSanteikisoSanteiKikanStart, 4, 0) \
  C(I4, KikinSanteikisoSanteiKikanEnd, 4, 0) \
  C(I4, KikinGeppenKaiteiYM, 4, 0) \
  C(I4, KikinGeppenNewClass, 4, 0) \
  C(CY, KikinGeppenNewHHG, 8, 0) \
  C(I4, KikinGeppenSanteiKikanStart, 4, 0) \
  C(I4, KikinGeppenSanteiKikanEnd, 4, 0) \
  C(I4, KoyoType, 4, 0) \
  C(DATE, KoyoShikakuGetYMD, 8, 0) \
  C(DATE, KoyoShikakuLostYMD, 8, 0) \
  C(STR, KoyoNo1, 5, 0) \
  C(STR, KoyoNo2, 7, 0) \
  C(STR, KoyoNo3, 2, 0) \
  C(I4, TanjikanType, 4, 0) \
  C(I4, RosaiType, 4, 0) \
  C(I4, PrevPaidHolidayGiveCount, 4, 0) \
  C(I4, PrevPaidHolidayShokaCount, 4, 0) \
  C(I4, CurrentPaidHolidayGiveCount, 4, 0) \
  C(I4, CurrentPaidHolidayShokaCount, 4, 0) \
  C(I4, CurrentPaidHolidayZanCount, 4, 0) \
  C(I4, MaxPaidHoliday, 4, 0) \
  C(DATE, PaidHolidayUpdateYMD, 8, 0) \
  C(I4, OttoYN, 4, 0) \
  C(I4, MiseinenYN, 4, 0) \
  C(I4, ShiboTaishokuYN, 4, 0) \
  C(I4, SaigaishaYN, 4, 0) \
  C(I4, GaikokujinYN, 4, 0) \
  C(I4, HonninKubunRonenshaYN, 4, 0) \
  C(I4, HonninKubunKafuYN, 4, 0) \
  C(I4, HonninKubunKinroGakuseiYN, 4, 0) \
  C(I4, HonninKubunShogaiIppanYN, 4, 0) \
  C(I4, HaiguushaYN, 4, 0) \
  C(I4, HaiguushaType, 4, 0) \
  C(I4, FuyoIppanCount, 4, 0) \
  C(I4, FuyoTokuteiCount, 4, 0) \
  C(I4, FuyoDokyoRoshinCount, 4, 0) \
  C(I4, FuyoNotDokyoRosinCount, 4, 0) \
  C(I4, DokyoTokushoIppanCount, 4, 0) \
  C(I4, DokyoTokushoTokuteiCount, 4, 0) \
  C(I4, DokyoTokushoDokyoRosinCount, 4, 0) \
  C(I4, DokyoTokushoNotDokyoRosinCount, 4, 0) \
  C(I4, ShogaiIppanCount, 4, 0) \
  C(I4, ShogaiTokubetsuCount, 4, 0) \
  C(I4, IncomeTaxTenyuryoku, 4, 0) \
  C(I4, TsukinTenyuryoku, 4, 0) \
  C(I4, NightDutyShikyuTani, 4, 0) \
  C(CY, NightDutyKinTotal, 8, 0) \
  C(I4, MealShikyuTani, 4, 0) \
  C(CY, MealKinTotal, 8, 0) \
  C(I4, KenpoTenyuryoku, 4, 0) \
  C(I4, KaigoTenyuryoku, 4, 0) \
  C(I4, KoseiTenyuryoku, 4, 0) \
  C(I4, KikinTenyuryoku, 4, 0) \
  C(I4, KoyoTenyuryoku, 4, 0) \
  C(I4, NenchoType, 4, 0) \
  C(I4, NenchoPayType, 4, 0) \
  C(I4, ShugyoTimeDay, 4, 0) \
  C(I4, PaidHolidayStdTime, 4, 0) \
  C(I4, ShugyoNissuWeek, 4, 0) \
  C(I4, PrevPaidHolidayTimeShoka, 4, 0) \
  C(I4, CurrentPaidHolidayTimeShoka, 4, 0) \
  C(I4, CurrentPaidHolidayTimeZan, 4, 0) \
  C(I4, DokyoTokushoNenshoCount, 4, 0) \
  C(I4, FuyoChangeFlag, 4, 0) \
  C(I4, FuyoSeinenCount, 4, 0) \
  C(I4, FuyoNotSeinenCount, 4, 0) \
  C(I4, NenshoCount, 4, 0) \
  C(STR, ShikakuGetBiko, 41, 0) \
  C(STR, ShikakuLostBiko, 41, 0) \
  C(STR, HifuyoshaBiko1, 41, 0) \
  C(STR, HifuyoshaBiko2, 41, 0) \
  C(I4, FuyoTenyuryoku, 4, 0) \
  C(I4, NenchoType2, 4, 0) \
  C(I4, NenchoType3, 4, 0) \
  C(I4, NenchoType4, 4, 0) \
  C(I4, NenchoType5, 4, 0) \
  C(I4, HouseType, 4, 0) \
  C(I4, HouseType2, 4, 0) \
  C(I4, HouseType3, 4, 0) \
  C(I4, HouseType4, 4, 0) \
  C(I4, HouseType5, 4, 0) \
  C(I4, HutuuChyousyu, 4, 0) \
  C(I4, WorkatManyCompany, 4, 0) \
  C(CY, KenpoKinShain, 8, 0) \
  C(CY, KenpoKinCompany, 8, 0) \
  C(CY, KaigoKinShain, 8, 0) \
  C(CY, KaigoKinCompany, 8, 0) \
  C(CY, KoseiKinShain, 8, 0) \
  C(CY, KoseiKinCompany, 8, 0) \
  C(CY, KikinKinShain, 8, 0) \
  C(CY, KikinKinCompany, 8, 0) \
  C(CY, HealthBaseKinShain, 8, 0) \
  C(CY, HealthBaseKinCompany, 8, 0) \
  C(CY, HealthSpecKinShain, 8, 0) \
  C(CY, HealthSpecKinCompany, 8, 0) \
  C(CY, HealthAdjustKinShain, 8, 0) \
  C(CY, HealthAdjustKinCompany, 8, 0) \
  C(I4, HaiguushaShogaisha, 4, 0) \
  C(I4, HaiguushaKojoType, 4, 0) \
  C(I4, PayRangeMode, 4, 0) \
  C(I4, PayRange, 4, 0) \
  C(I4, HaiguushaRangeMode, 4, 0) \
  C(I4, HaiguushaRange, 4, 0) \
  C(I4, TaxReductionCount, 4, 0) \
  C(CY, PayDeductionPreTaxKin1, 8, 0) \
  C(CY, PayTaxReductionKin1, 8, 0) \
  C(I4, PayOrderRecord1, 4, 0) \
  C(CY, PayDeductionPreTaxKin2, 8, 0) \
  C(CY, PayTaxReductionKin2, 8, 0) \
  C(I4, PayOrderRecord2, 4, 0) \
  C(CY, PayDeductionPreTaxKin3, 8, 0) \
  C(CY, PayTaxReductionKin3, 8, 0) \
  C(I4, PayOrderRecord3, 4, 0) \
  C(CY, PayDeductionPreTaxKin4, 8, 0) \
  C(CY, PayTaxReductionKin4, 8, 0) \
  C(I4, PayOrderRecord4, 4, 0) \
  C(CY, PayDeductionPreTaxKin5, 8, 0) \
  C(CY, PayTaxReductionKin5, 8, 0) \
  C(I4, PayOrderRecord5, 4, 0) \
  C(CY, PayDeductionPreTaxKin6, 8, 0) \
  C(CY, PayTaxReductionKin6, 8, 0) \
  C(I4, PayOrderRecord6, 4, 0) \
  C(CY, PayDeductionPreTaxKin7, 8, 0) \
  C(CY, PayTaxReductionKin7, 8, 0) \
  C(I4, PayOrderRecord7, 4, 0) \
  C(CY, PayDeductionPreTaxKin8, 8, 0) \
  C(CY, PayTaxReductionKin8, 8, 0) \
  C(I4, PayOrderRecord8, 4, 0) \
  C(CY, PayDeductionPreTaxKin9, 8, 0) \
  C(CY, PayTaxReductionKin9, 8, 0) \
  C(I4, PayOrderRecord9, 4, 0) \
  C(CY, PayDeductionPreTaxKin10, 8, 0) \
  C(CY, PayTaxReductionKin10, 8, 0) \
  C(I4, PayOrderRecord10, 4, 0) \
  C(CY, PayDeductionPreTaxKin11, 8, 0) \
  C(CY, PayTaxReductionKin11, 8, 0) \
  C(I4, PayOrderRecord11, 4, 0) \
  C(CY, PayDeductionPreTaxKin12, 8, 0) \
  C(CY, PayTaxReductionKin12, 8, 0) \
  C(I4, PayOrderRecord12, 4, 0) \
  C(CY, BonusDeductionPreTaxKin1, 8, 0) \
  C(CY, BonusTaxReductionKin1, 8, 0) \
  C(I4, BonusOrderRecord1, 4, 0) \
  C(CY, BonusDeductionPreTaxKin2, 8, 0) \
  C(CY, BonusTaxReductionKin2, 8, 0) \
  C(I4, BonusOrderRecord2, 4, 0) \
  C(CY, BonusDeductionPreTaxKin3, 8, 0) \
  C(CY, BonusTaxReductionKin3, 8, 0) \
  C(I4, BonusOrderRecord3, 4, 0) \
  C(CY, BonusDeductionPreTaxKin4, 8, 0) \
  C(CY, BonusTaxReductionKin4, 8, 0) \
  C(I4, BonusOrderRecord4, 4, 0) \
  C(CY, BonusDeductionPreTaxKin5, 8, 0) \
  C(CY, BonusTaxReductionKin5, 8, 0) \
  C(I4, BonusOrderRecord5, 4, 0) \
  C(I4, FuyoTokuteiShinzokuCount1, 4, 0) \
  C(I4, FuyoTokuteiShinzokuCount2, 4, 0) \
  C(CY, KodomoShienKinShain, 8, 0) \
  C(CY, KodomoShienKinCompany, 8, 0) \
  C(CY, TaxFreeLimitParking, 8, 0)

// SSIMT, personnel history entries, one row per sub-item: 21 columns, 270 bytes.
#define WM_COLS_SSIM(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, HistoryID, 4, 2) \
  C(I4, SubID, 4, 3) \
  C(I4, DiscreteNo, 4, 4) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, DispOrder, 4, 5) \
  C(I4, ValueKind, 4, 0) \
  C(I4, ItemAttr2, 4, 0) \
  C(I4, ItemAttr3, 4, 0) \
  C(I4, CodeValue1, 4, 0) \
  C(I4, CodeValue2, 4, 0) \
  C(STR, TextValue1, 81, 0) \
  C(STR, TextValue2, 81, 0) \
  C(DATE, DateValue1, 8, 0) \
  C(DATE, DateValue2, 8, 0) \
  C(I4, NumValue, 4, 0) \
  C(CY, AmountValue1, 8, 0) \
  C(CY, AmountValue2, 8, 0)

// SPICT, pictures of history entries: 14 columns, 680 bytes.
#define WM_COLS_SPIC(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, HistoryID, 4, 2) \
  C(I4, SubID, 4, 3) \
  C(I4, DiscreteNo, 4, 0) \
  C(I4, Order, 4, 4) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpDateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, ImageMode, 4, 0) \
  C(STR, ImagePath, 261, 0) \
  C(STR, ImageName, 41, 0) \
  C(STR, ImageBiko, 61, 0) \
  C(STR, ImageURL, 261, 0)

// SSKJT, standing pay items per employee: 8 columns, 49 bytes.
#define WM_COLS_SSKJ(C) \
  C(I4, ShainId, 4, 1) \
  C(STR, ItemId, 9, 2) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, ItemSetting1, 4, 0) \
  C(I4, ItemSetting2, 4, 0) \
  C(CY, Amount, 8, 0)

// SZANT, overtime unit prices; plain statements: 8 columns, 57 bytes.
#define WM_COLS_SZAN(C) \
  C(I4, ShainID, 4, 1) \
  C(STR, ItemID, 9, 2) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(CY, OverworkTanka1, 8, 0) \
  C(CY, OverworkTanka2, 8, 0) \
  C(CY, OverworkTanka3, 8, 0)

// MNHTT, personal-number history: 17 columns, 309 bytes.
#define WM_COLS_MNHT(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, DispOrder, 4, 2) \
  C(I4, PeriodEnd, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, GUID, 39, 0) \
  C(I4, InputOrNot, 4, 0) \
  C(I4, Purpose, 4, 0) \
  C(I4, Situation, 4, 0) \
  C(I4, CheckYMD, 4, 0) \
  C(STR, Checker, 31, 0) \
  C(I4, CheckObj, 4, 0) \
  C(STR, Biko, 101, 0) \
  C(STR, Reserve1, 41, 0) \
  C(STR, Reserve2, 41, 0) \
  C(I4, Reserve3, 4, 0) \
  C(I4, Reserve4, 4, 0)

// TRANT, time-card transfer results: 9 columns, 129 bytes.
#define WM_COLS_TRAN(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, TimeCardMonthYMD, 8, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, TransferYMD, 8, 0) \
  C(I4, TargetPayYM, 4, 0) \
  C(I4, ResultType, 4, 0) \
  C(I4, UpdateMode, 4, 0) \
  C(STR, ResultMessage, 81, 0)

// CMPRT, time-recorder matching master: 8 columns, 62 bytes.
#define WM_COLS_CMPR(C) \
  C(I4, Type, 4, 1) \
  C(I4, ShainID, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, MatchCode1, 11, 0) \
  C(STR, MatchCode2, 11, 0)

// PHEDT, pay header: 122 columns, 918 bytes.
#define WM_COLS_PHED(C) \
  C(I4, PayYM, 4, 1) \
  C(I4, ShainID, 4, 2) \
  C(I4, GroupID, 4, 0) \
  C(I4, BumonID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, PayStartYMD, 8, 0) \
  C(DATE, PayEndYMD, 8, 0) \
  C(I4, SimePayYM, 4, 0) \
  C(I4, PayPayYM, 4, 0) \
  C(I4, BasepayType, 4, 0) \
  C(I4, ShugyoType, 4, 0) \
  C(I4, ShainType, 4, 0) \
  C(CY, BasepayTankaKin, 8, 0) \
  C(CY, BasepayKin, 8, 0) \
  C(CY, UsualOverworkKin, 8, 0) \
  C(CY, NightOverworkKin, 8, 0) \
  C(CY, HolidayOverworkKin, 8, 0) \
  C(CY, HolidayNightOverworkKin, 8, 0) \
  C(CY, LegalHolidayOverworkKin, 8, 0) \
  C(CY, LegalHolidayNightOverworkKin, 8, 0) \
  C(CY, LegalOverworkKin, 8, 0) \
  C(CY, OverworkTotal, 8, 0) \
  C(CY, MealKinTaxation, 8, 0) \
  C(CY, MealKinTaxFree, 8, 0) \
  C(CY, NightDutyTaxation, 8, 0) \
  C(CY, NightDutyTaxFree, 8, 0) \
  C(CY, TsukinhiKinTaxation, 8, 0) \
  C(CY, TsukinhiKinTaxFree, 8, 0) \
  C(CY, UpdownKinTaxation, 8, 0) \
  C(CY, UpdownKinTaxFree, 8, 0) \
  C(CY, SokyuKinTaxation, 8, 0) \
  C(CY, SokyuKinTaxFree, 8, 0) \
  C(CY, KekinKoujyo, 8, 0) \
  C(CY, TisouKoujyo, 8, 0) \
  C(CY, ItemShikyuKinTotal, 8, 0) \
  C(CY, ShakaihokenTaishouMoney, 8, 0) \
  C(CY, ShakaihokenTaishouGenbutsu, 8, 0) \
  C(CY, KoteiChinginTotal, 8, 0) \
  C(CY, RoudouhokenTaishouTotal, 8, 0) \
  C(CY, KoyohokenTaishouTotal, 8, 0) \
  C(CY, GenbutsuTotal, 8, 0) \
  C(CY, ShikyuKinTaxationTotal, 8, 0) \
  C(CY, ShikyuKinTaxFreeTotal, 8, 0) \
  C(CY, ShikyuKinTotal, 8, 0) \
  C(CY, KenpoKinShain, 8, 0) \
  C(CY, KaigoKinShain, 8, 0) \
  C(CY, KoseiKinShain, 8, 0) \
  C(CY, KikinKinShain, 8, 0) \
  C(CY, KoyoKinShain, 8, 0) \
  C(CY, ShahoShokiboShain, 8, 0) \
  C(CY, ShakaihokenTotalShain, 8, 0) \
  C(CY, KenpoKinCompany, 8, 0) \
  C(CY, KaigoKinCompany, 8, 0) \
  C(CY, KoseiKinCompany, 8, 0) \
  C(CY, KikinKinCompany, 8, 0) \
  C(CY, KoyoKinCompany, 8, 0) \
  C(CY, ShahoShokiboCompany, 8, 0) \
  C(CY, ShakaihokenTotalCompany, 8, 0) \
  C(CY, TaxTaishou, 8, 0) \
  C(CY, IncomeTaxKeisan, 8, 0) \
  C(CY, IncomeTaxJisitu, 8, 0) \
  C(I4, KenCode, 4, 0) \
  C(I4, AreaCode, 4, 0) \
  C(CY, ResidentTax, 8, 0) \
  C(CY, ItemKojoTotalKin, 8, 0) \
  C(CY, KojoTotalKin, 8, 0) \
  C(CY, PrevHasuKin, 8, 0) \
  C(CY, CurrentHasuKin, 8, 0) \
  C(CY, NenchoGaku, 8, 0) \
  C(CY, SonotaKinTotal, 8, 0) \
  C(CY, KojogoShikyuKin, 8, 0) \
  C(CY, JitsuShikyuKin, 8, 0) \
  C(CY, PayGenkinKin, 8, 0) \
  C(CY, FurikomiTotalKin, 8, 0) \
  C(CY, FurikomiKin1, 8, 0) \
  C(CY, FurikomiKin2, 8, 0) \
  C(CY, FurikomiKin3, 8, 0) \
  C(I4, ShugyodayCount, 4, 0) \
  C(I4, WorkdayCount, 4, 0) \
  C(I4, AbsencedayCount, 4, 0) \
  C(I4, PaidHolidayCount, 4, 0) \
  C(I4, SpecialHolidayCount, 4, 0) \
  C(I4, WorkHolidayCount, 4, 0) \
  C(I4, WorkLegalHolidayCount, 4, 0) \
  C(I4, ExtraHolidayCount, 4, 0) \
  C(I4, ChisoCount, 4, 0) \
  C(I4, NightDutyCount, 4, 0) \
  C(I4, MealCount, 4, 0) \
  C(I4, WorkTime, 4, 0) \
  C(I4, ChisoTime, 4, 0) \
  C(I4, OverworkTime, 4, 0) \
  C(I4, NightOverworkTime, 4, 0) \
  C(I4, HolidayOverworkTime, 4, 0) \
  C(I4, HolidayNightOverworkTime, 4, 0) \
  C(I4, LegalHolidayOverworkTime, 4, 0) \
  C(I4, LegalHolidayNightOverworkTime, 4, 0) \
  C(I4, LegalOverworkTime, 4, 0) \
  C(I4, FuyoCount, 4, 0) \
  C(I4, YukyuZanCount, 4, 0) \
  C(CY, KenpoHHG, 8, 0) \
  C(CY, KaigoHHG, 8, 0) \
  C(CY, KoseiHHG, 8, 0) \
  C(CY, KikinHHG, 8, 0) \
  C(I4, KoyoType, 4, 0) \
  C(I4, PayLock, 4, 0) \
  C(I4, TenyuryokuMode, 4, 0) \
  C(I4, TeigakuType, 4, 0) \
  C(I4, OverworkType, 4, 0) \
  C(I4, PrevHasuType, 4, 0) \
  C(STR, Message, 61, 0) \
  C(CY, HealthSpecKinShain, 8, 0) \
  C(CY, HealthSpecKinCompany, 8, 0) \
  C(CY, HealthBaseKinShain, 8, 0) \
  C(CY, HealthBaseKinCompany, 8, 0) \
  C(CY, HealthAdjustKinShain, 8, 0) \
  C(CY, HealthAdjustKinCompany, 8, 0) \
  C(I4, YukyuZanTime, 4, 0) \
  C(I4, SubstitutionHolidayTime, 4, 0) \
  C(STR, Message2, 61, 0) \
  C(CY, KodomoShienKinShain, 8, 0) \
  C(CY, KodomoShienKinCompany, 8, 0)

// PSKJT, pay items: 18 columns, 98 bytes.
#define WM_COLS_PSKJ(C) \
  C(I4, PayYM, 4, 1) \
  C(I4, ShainId, 4, 2) \
  C(STR, ItemId, 9, 3) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, ItemName, 13, 0) \
  C(I4, ItemType, 4, 0) \
  C(I4, ItemKind, 4, 0) \
  C(I4, FixedYN, 4, 0) \
  C(I4, TaxationYN, 4, 0) \
  C(I4, OverworkBaseYN, 4, 0) \
  C(I4, AbsenceBaseYN, 4, 0) \
  C(I4, StandardPayYN, 4, 0) \
  C(I4, LabourInsuranceYN, 4, 0) \
  C(I4, InKindYN, 4, 0) \
  C(I4, MutualAidYN, 4, 0) \
  C(CY, Amount, 8, 0)

// PKINT, pay attendance values: 10 columns, 62 bytes.
#define WM_COLS_PKIN(C) \
  C(I4, PayYM, 4, 1) \
  C(I4, ShainId, 4, 2) \
  C(STR, KintaiId, 9, 3) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, ItemKind, 4, 0) \
  C(I4, DayKind, 4, 0) \
  C(STR, ItemName, 13, 0) \
  C(I4, TimeCount, 4, 0)

// PBNKT, pay bank transfers: 19 columns, 199 bytes.
#define WM_COLS_PBNK(C) \
  C(I4, PayYM, 4, 1) \
  C(I4, ShainId, 4, 2) \
  C(I4, FurikomiNo, 4, 3) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, SourceCode1, 4, 0) \
  C(I4, SourceCode2, 4, 0) \
  C(I4, SourceCode3, 4, 0) \
  C(I4, SourceCode4, 4, 0) \
  C(STR, SourceText, 11, 0) \
  C(STR, SourceName, 31, 0) \
  C(STR, SourceNameKana, 31, 0) \
  C(I4, DestBankCode, 4, 0) \
  C(I4, DestBranchCode, 4, 0) \
  C(I4, DestAccountKind, 4, 0) \
  C(I4, DestAccountNo, 4, 0) \
  C(STR, DestName, 31, 0) \
  C(STR, DestNameKana, 31, 0)

// PZANT, overtime breakdown; plain statements, amounts in whole yen in the record: 52 columns, 296 bytes.
#define WM_COLS_PZAN(C) \
  C(I4, PayYM, 4, 1) \
  C(I4, ShainID, 4, 2) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, ZanKinInputMode, 4, 0) \
  C(I4, UsualOverworkTime1, 4, 0) \
  C(CY, UsualOverworkKin1, 8, 0) \
  C(I4, UsualOverworkTime2, 4, 0) \
  C(CY, UsualOverworkKin2, 8, 0) \
  C(I4, UsualOverworkTime3, 4, 0) \
  C(CY, UsualOverworkKin3, 8, 0) \
  C(I4, UsualOverworkTotalTime, 4, 0) \
  C(CY, UsualOverworkTotalKin, 8, 0) \
  C(I4, NightOverworkTime1, 4, 0) \
  C(CY, NightOverworkKin1, 8, 0) \
  C(I4, NightOverworkTime2, 4, 0) \
  C(CY, NightOverworkKin2, 8, 0) \
  C(I4, NightOverworkTime3, 4, 0) \
  C(CY, NightOverworkKin3, 8, 0) \
  C(I4, NightOverworkTotalTime, 4, 0) \
  C(CY, NightOverworkTotalKin, 8, 0) \
  C(I4, HolidayOverworkTime1, 4, 0) \
  C(CY, HolidayOverworkKin1, 8, 0) \
  C(I4, HolidayOverworkTime2, 4, 0) \
  C(CY, HolidayOverworkKin2, 8, 0) \
  C(I4, HolidayOverworkTime3, 4, 0) \
  C(CY, HolidayOverworkKin3, 8, 0) \
  C(I4, HolidayOverworkTotalTime, 4, 0) \
  C(CY, HolidayOverworkTotalKin, 8, 0) \
  C(I4, HolidayNightOverworkTime1, 4, 0) \
  C(CY, HolidayNightOverworkKin1, 8, 0) \
  C(I4, HolidayNightOverworkTime2, 4, 0) \
  C(CY, HolidayNightOverworkKin2, 8, 0) \
  C(I4, HolidayNightOverworkTime3, 4, 0) \
  C(CY, HolidayNightOverworkKin3, 8, 0) \
  C(I4, HolidayNightOverworkTotalTime, 4, 0) \
  C(CY, HolidayNightOverworkTotalKin, 8, 0) \
  C(I4, LegalOverworkTime1, 4, 0) \
  C(CY, LegalOverworkKin1, 8, 0) \
  C(I4, LegalOverworkTime2, 4, 0) \
  C(CY, LegalOverworkKin2, 8, 0) \
  C(I4, LegalOverworkTime3, 4, 0) \
  C(CY, LegalOverworkKin3, 8, 0) \
  C(I4, LegalOverworkTotalTime, 4, 0) \
  C(CY, LegalOverworkTotalKin, 8, 0) \
  C(I4, SubstitutionYN, 4, 0) \
  C(I4, SubstitutionDay, 4, 0) \
  C(I4, SubstitutionZanTime, 4, 0) \
  C(I4, AcquisitionDay1, 4, 0) \
  C(I4, AcquisitionDay2, 4, 0) \
  C(I4, SubstitutionCarryOver, 4, 0)

// BHEDT, bonus header: 67 columns, 586 bytes.
#define WM_COLS_BHED(C) \
  C(I4, ShoriYearCount, 4, 1) \
  C(I4, ShainID, 4, 2) \
  C(I4, BumonID, 4, 0) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, ShugyoType, 4, 0) \
  C(I4, ShainType, 4, 0) \
  C(CY, BonusKin, 8, 0) \
  C(CY, ItemShikyuKinTotal, 8, 0) \
  C(CY, RoudouhokenTaishouTotal, 8, 0) \
  C(CY, TokubetuHokenTaishou, 8, 0) \
  C(CY, KenpoStandardBonusKin, 8, 0) \
  C(CY, KoseiStandardBonusKin, 8, 0) \
  C(CY, GenbutsuTotal, 8, 0) \
  C(CY, ShikyuKinTaxationTotal, 8, 0) \
  C(CY, ShikyuKinTaxFreeTotal, 8, 0) \
  C(CY, ShikyuKinTotal, 8, 0) \
  C(CY, KenpoKinShain, 8, 0) \
  C(CY, KaigoKinShain, 8, 0) \
  C(CY, KoseiKinShain, 8, 0) \
  C(CY, KikinKinShain, 8, 0) \
  C(CY, KoyoKinShain, 8, 0) \
  C(CY, ShahoShokiboShain, 8, 0) \
  C(CY, ShakaihokenTotalShain, 8, 0) \
  C(CY, KenpoKinCompany, 8, 0) \
  C(CY, KaigoKinCompany, 8, 0) \
  C(CY, KoseiKinCompany, 8, 0) \
  C(CY, KikinKinCompany, 8, 0) \
  C(CY, KoyoKinCompany, 8, 0) \
  C(CY, ShahoShokiboCompany, 8, 0) \
  C(CY, ShakaihokenTotalCompany, 8, 0) \
  C(CY, ItemKojoTotalKin, 8, 0) \
  C(CY, TaxTaishou, 8, 0) \
  C(CY, IncomeTaxKeisan, 8, 0) \
  C(CY, IncomeTaxJisitu, 8, 0) \
  C(CY, KojoTotalKin, 8, 0) \
  C(CY, PrevHasuKin, 8, 0) \
  C(CY, CurrentHasuKin, 8, 0) \
  C(CY, NenchoGaku, 8, 0) \
  C(CY, SonotaKinTotal, 8, 0) \
  C(I4, FuyoCount, 4, 0) \
  C(I4, TaxRate, 4, 0) \
  C(CY, PrevPaidTaxTaishou, 8, 0) \
  C(CY, KojogoShikyuKin, 8, 0) \
  C(CY, JitsuShikyuKin, 8, 0) \
  C(CY, PayGenkinKin, 8, 0) \
  C(CY, FurikomiTotalKin, 8, 0) \
  C(CY, FurikomiKin1, 8, 0) \
  C(CY, FurikomiKin2, 8, 0) \
  C(CY, FurikomiKin3, 8, 0) \
  C(I4, KenpoType, 4, 0) \
  C(I4, KoseiType, 4, 0) \
  C(I4, KoyoType, 4, 0) \
  C(I4, Lock, 4, 0) \
  C(I4, TenyuryokuMode, 4, 0) \
  C(I4, PrevHasuType, 4, 0) \
  C(STR, Message, 61, 0) \
  C(CY, HealthSpecKinShain, 8, 0) \
  C(CY, HealthSpecKinCompany, 8, 0) \
  C(CY, HealthBaseKinShain, 8, 0) \
  C(CY, HealthBaseKinCompany, 8, 0) \
  C(CY, HealthAdjustKinShain, 8, 0) \
  C(CY, HealthAdjustKinCompany, 8, 0) \
  C(STR, Message2, 61, 0) \
  C(CY, KodomoShienKinShain, 8, 0) \
  C(CY, KodomoShienKinCompany, 8, 0)

// BSKJT, bonus items: 15 columns, 86 bytes.
#define WM_COLS_BSKJ(C) \
  C(I4, ShoriYearCount, 4, 1) \
  C(I4, ShainId, 4, 2) \
  C(STR, ItemId, 9, 3) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(STR, ItemName, 13, 0) \
  C(I4, ItemType, 4, 0) \
  C(I4, ItemKind, 4, 0) \
  C(I4, TaxationYN, 4, 0) \
  C(I4, SpecialInsuranceYN, 4, 0) \
  C(I4, LabourInsuranceYN, 4, 0) \
  C(I4, InKindYN, 4, 0) \
  C(I4, MutualAidYN, 4, 0) \
  C(CY, Amount, 8, 0)

// BKINT, bonus attendance values: 10 columns, 62 bytes.
#define WM_COLS_BKIN(C) \
  C(I4, ShoriYearCount, 4, 1) \
  C(I4, ShainId, 4, 2) \
  C(STR, KintaiId, 9, 3) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, ItemKind, 4, 0) \
  C(I4, DayKind, 4, 0) \
  C(STR, ItemName, 13, 0) \
  C(I4, TimeCount, 4, 0)

// BBNKT, bonus bank transfers: 19 columns, 199 bytes.
#define WM_COLS_BBNK(C) \
  C(I4, ShoriYearCount, 4, 1) \
  C(I4, ShainId, 4, 2) \
  C(I4, FurikomiNo, 4, 3) \
  C(I4, GroupID, 4, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, SourceCode1, 4, 0) \
  C(I4, SourceCode2, 4, 0) \
  C(I4, SourceCode3, 4, 0) \
  C(I4, SourceCode4, 4, 0) \
  C(STR, SourceText, 11, 0) \
  C(STR, SourceName, 31, 0) \
  C(STR, SourceNameKana, 31, 0) \
  C(I4, DestBankCode, 4, 0) \
  C(I4, DestBranchCode, 4, 0) \
  C(I4, DestAccountKind, 4, 0) \
  C(I4, DestAccountNo, 4, 0) \
  C(STR, DestName, 31, 0) \
  C(STR, DestNameKana, 31, 0)

// KFUYT, dependants; insert and update are plain statements: 52 columns, 761 bytes.
#define WM_COLS_KFUY(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, Oiban, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpDateYMD, 8, 0) \
  C(I4, PrintYN, 4, 0) \
  C(STR, HifuyoshaName, 31, 0) \
  C(STR, HifuyoshaNameKana, 31, 0) \
  C(DATE, BirthYMD1, 8, 0) \
  C(I4, Sex, 4, 0) \
  C(STR, Relation, 21, 0) \
  C(DATE, HifuyoStartYMD, 8, 0) \
  C(DATE, HifuyoLostYMD, 8, 0) \
  C(STR, Syokugyo, 31, 0) \
  C(CY, IncomeColumn, 8, 0) \
  C(STR, FuyoGetLostReson, 21, 0) \
  C(STR, Biko, 81, 0) \
  C(STR, KisonenkinNo1, 5, 0) \
  C(STR, KisonenkinNo2, 7, 0) \
  C(STR, TecyoKigoNo1, 5, 0) \
  C(STR, TecyoKigoNo2, 7, 0) \
  C(I4, HifuyogetReason, 4, 0) \
  C(I4, HifuyolostReason, 4, 0) \
  C(DATE, BirthYMD2, 8, 0) \
  C(STR, Zipcode, 9, 0) \
  C(STR, Address, 61, 0) \
  C(STR, AddressKana, 61, 0) \
  C(DATE, NameUpdateYMD, 8, 0) \
  C(I4, ForeignerKBN, 4, 0) \
  C(STR, HifuyoshaRyakuName, 31, 0) \
  C(STR, HifuyoshaRyakuNameKana, 31, 0) \
  C(I4, Syubetsu, 4, 0) \
  C(I4, RelationID, 4, 0) \
  C(I4, SyokugyoID, 4, 0) \
  C(I4, Kaijojiyu, 4, 0) \
  C(I4, DoukyoKubun, 4, 0) \
  C(I4, Apply, 4, 0) \
  C(I4, TelType, 4, 0) \
  C(STR, TelNum, 14, 0) \
  C(I4, AreaCode, 4, 0) \
  C(DATE, HihokenshaYMD, 8, 0) \
  C(I4, HihokenshaCheck, 4, 0) \
  C(CY, Nensyu, 8, 0) \
  C(STR, Gaikokuseki, 21, 0) \
  C(STR, FuyoGetLostReson2, 21, 0) \
  C(STR, Address2, 41, 0) \
  C(DATE, KaigaiTokureiStartYMD, 8, 0) \
  C(DATE, KaigaiTokureiLostYMD, 8, 0) \
  C(I4, KaigaiTokureiGetReason1, 4, 0) \
  C(I4, KaigaiTokureiLostReason1, 4, 0) \
  C(STR, KaigaiTokureiGetReason2, 21, 0) \
  C(STR, KaigaiTokureiLostReason2, 21, 0) \
  C(STR, RelationDetail, 21, 0)

// SKINT, daily attendance: 24 columns, 140 bytes.
#define WM_COLS_SKIN(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, KinYMD, 8, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, StdID, 4, 0) \
  C(STR, StdName, 21, 0) \
  C(I4, ReasonID, 4, 0) \
  C(STR, ReasonName, 11, 0) \
  C(I4, GotoTime, 4, 0) \
  C(I4, LeaveTime, 4, 0) \
  C(I4, WorkTime, 4, 0) \
  C(I4, LateTime, 4, 0) \
  C(I4, LeaveBeforeTime, 4, 0) \
  C(I4, EarlyOverworkTime, 4, 0) \
  C(I4, LegalOverworkTime, 4, 0) \
  C(I4, UsualOverworkTime, 4, 0) \
  C(I4, NightOverworkTime, 4, 0) \
  C(I4, DutyOutTime, 4, 0) \
  C(I4, OverworkOutTime, 4, 0) \
  C(I4, PaidHolidayTime, 4, 0) \
  C(I4, SubstitutionHolidayTime, 4, 0) \
  C(I4, InputType, 4, 0)

// DKKST, clock stamps: 8 columns, 40 bytes.
#define WM_COLS_DKKS(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, DakokuYMD, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, GoTime, 4, 0) \
  C(I4, OutTime, 4, 0) \
  C(I4, InTime, 4, 0) \
  C(I4, LeaveTime, 4, 0)

// RESNT, attendance reasons: 9 columns, 60 bytes.
#define WM_COLS_RESN(C) \
  C(I4, ReasonID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, ReasonName, 11, 0) \
  C(STR, ReasonShortName, 5, 0) \
  C(I4, TallyKind, 4, 0) \
  C(I4, ReasonExtra, 4, 0)

// SKNTT, monthly attendance totals: 46 columns, 208 bytes.
#define WM_COLS_SKNT(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, KinYM, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(DATE, SumStartYMD, 8, 0) \
  C(DATE, SumEndYMD, 8, 0) \
  C(I4, InputType, 4, 0) \
  C(I4, TotalInputType, 4, 0) \
  C(I4, ShugyodayCount, 4, 0) \
  C(I4, WorkdayCount, 4, 0) \
  C(I4, AbsencedayCount, 4, 0) \
  C(I4, PaidHolidayCount, 4, 0) \
  C(I4, SpecialHolidayCount, 4, 0) \
  C(I4, WorkHolidayCount, 4, 0) \
  C(I4, WorkLegalHolidayCount, 4, 0) \
  C(I4, ExtraHolidayCount, 4, 0) \
  C(I4, ReserveDay1, 4, 0) \
  C(I4, ReserveDay2, 4, 0) \
  C(I4, ReserveDay3, 4, 0) \
  C(I4, LateCount, 4, 0) \
  C(I4, EarlyCount, 4, 0) \
  C(I4, MealCount, 4, 0) \
  C(I4, NightDutyCount, 4, 0) \
  C(I4, ReserveCount1, 4, 0) \
  C(I4, ReserveCount2, 4, 0) \
  C(I4, ReserveCount3, 4, 0) \
  C(I4, WorkTime, 4, 0) \
  C(I4, LateTime, 4, 0) \
  C(I4, EarlyTime, 4, 0) \
  C(I4, EarlyOverworkTime, 4, 0) \
  C(I4, OverworkTime, 4, 0) \
  C(I4, NightOverworkTime, 4, 0) \
  C(I4, HolidayOverworkTime, 4, 0) \
  C(I4, HolidayNightOverworkTime, 4, 0) \
  C(I4, LegalHolidayOverworkTime, 4, 0) \
  C(I4, LegalHolidayNightOverworkTime, 4, 0) \
  C(I4, LegalOverworkTime, 4, 0) \
  C(I4, DutyOutTime, 4, 0) \
  C(I4, OverworkOutTime, 4, 0) \
  C(I4, ReserveTime1, 4, 0) \
  C(I4, ReserveTime2, 4, 0) \
  C(I4, ReserveTime3, 4, 0) \
  C(I4, PaidHolidayTime, 4, 0) \
  C(I4, SubstitutionHolidayTime, 4, 0)

// TIMET, attendance handed to payroll: 25 columns, 108 bytes.
#define WM_COLS_TIME(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, PayYM, 4, 0) \
  C(I4, ShugyodayCount, 4, 0) \
  C(I4, WorkdayCount, 4, 0) \
  C(I4, AbsencedayCount, 4, 0) \
  C(I4, PaidHolidayCount, 4, 0) \
  C(I4, SpecialHolidayCount, 4, 0) \
  C(I4, WorkHolidayCount, 4, 0) \
  C(I4, ExtraHolidayCount, 4, 0) \
  C(I4, WorkLegalHolidayCount, 4, 0) \
  C(I4, ChisoCount, 4, 0) \
  C(I4, WorkTime, 4, 0) \
  C(I4, ChisoTime, 4, 0) \
  C(I4, EarlyOverworkTime, 4, 0) \
  C(I4, OverworkTime, 4, 0) \
  C(I4, NightOverworkTime, 4, 0) \
  C(I4, HolidayOverworkTime, 4, 0) \
  C(I4, HolidayNightOverworkTime, 4, 0) \
  C(I4, LegalHolidayOverworkTime, 4, 0) \
  C(I4, LegalHolidayNightOverworkTime, 4, 0) \
  C(I4, LegalOverworkTime, 4, 0) \
  C(I4, PaidHolidayTime, 4, 0) \
  C(I4, SubstitutionHolidayTime, 4, 0)

// TMEST, monthly overtime summary; plain statements: 14 columns, 64 bytes.
#define WM_COLS_TMES(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, PayYM, 4, 2) \
  C(I4, Between45and60, 4, 0) \
  C(I4, Over60, 4, 0) \
  C(I4, OverWorkTotalTimeA, 4, 0) \
  C(I4, OverWorkTotalTimeB, 4, 0) \
  C(I4, WorkTotalTime, 4, 0) \
  C(I4, SubstitutionLastMonth, 4, 0) \
  C(I4, SubstitutionMonthBeforeLast, 4, 0) \
  C(I4, Reserve1, 4, 0) \
  C(I4, Reserve2, 4, 0) \
  C(I4, Reserve3, 4, 0)

// TKINT, attendance item values: 8 columns, 54 bytes.
#define WM_COLS_TKIN(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, PayYM, 4, 2) \
  C(STR, KintaiID, 9, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, ItemKind, 4, 0) \
  C(STR, KintaiName, 13, 0) \
  C(I4, TimeCount, 4, 0)

// SDUTT, duty schedule: 106 columns, 461 bytes.
#define WM_COLS_SDUT(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, DutyYMD, 8, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, StdID, 4, 0) \
  C(STR, StdName, 21, 0) \
  C(I4, StartTime, 4, 0) \
  C(I4, EndTime, 4, 0) \
  C(I4, DutyCell1, 4, 0) \
  C(I4, DutyCell2, 4, 0) \
  C(I4, DutyCell3, 4, 0) \
  C(I4, DutyCell4, 4, 0) \
  C(I4, DutyCell5, 4, 0) \
  C(I4, DutyCell6, 4, 0) \
  C(I4, DutyCell7, 4, 0) \
  C(I4, DutyCell8, 4, 0) \
  C(I4, DutyCell9, 4, 0) \
  C(I4, DutyCell10, 4, 0) \
  C(I4, DutyCell11, 4, 0) \
  C(I4, DutyCell12, 4, 0) \
  C(I4, DutyCell13, 4, 0) \
  C(I4, DutyCell14, 4, 0) \
  C(I4, DutyCell15, 4, 0) \
  C(I4, DutyCell16, 4, 0) \
  C(I4, DutyCell17, 4, 0) \
  C(I4, DutyCell18, 4, 0) \
  C(I4, DutyCell19, 4, 0) \
  C(I4, DutyCell20, 4, 0) \
  C(I4, DutyCell21, 4, 0) \
  C(I4, DutyCell22, 4, 0) \
  C(I4, DutyCell23, 4, 0) \
  C(I4, DutyCell24, 4, 0) \
  C(I4, DutyCell25, 4, 0) \
  C(I4, DutyCell26, 4, 0) \
  C(I4, DutyCell27, 4, 0) \
  C(I4, DutyCell28, 4, 0) \
  C(I4, DutyCell29, 4, 0) \
  C(I4, DutyCell30, 4, 0) \
  C(I4, DutyCell31, 4, 0) \
  C(I4, DutyCell32, 4, 0) \
  C(I4, DutyCell33, 4, 0) \
  C(I4, DutyCell34, 4, 0) \
  C(I4, DutyCell35, 4, 0) \
  C(I4, DutyCell36, 4, 0) \
  C(I4, DutyCell37, 4, 0) \
  C(I4, DutyCell38, 4, 0) \
  C(I4, DutyCell39, 4, 0) \
  C(I4, DutyCell40, 4, 0) \
  C(I4, DutyCell41, 4, 0) \
  C(I4, DutyCell42, 4, 0) \
  C(I4, DutyCell43, 4, 0) \
  C(I4, DutyCell44, 4, 0) \
  C(I4, DutyCell45, 4, 0) \
  C(I4, DutyCell46, 4, 0) \
  C(I4, DutyCell47, 4, 0) \
  C(I4, DutyCell48, 4, 0) \
  C(I4, DutyCell49, 4, 0) \
  C(I4, DutyCell50, 4, 0) \
  C(I4, DutyCell51, 4, 0) \
  C(I4, DutyCell52, 4, 0) \
  C(I4, DutyCell53, 4, 0) \
  C(I4, DutyCell54, 4, 0) \
  C(I4, DutyCell55, 4, 0) \
  C(I4, DutyCell56, 4, 0) \
  C(I4, DutyCell57, 4, 0) \
  C(I4, DutyCell58, 4, 0) \
  C(I4, DutyCell59, 4, 0) \
  C(I4, DutyCell60, 4, 0) \
  C(I4, DutyCell61, 4, 0) \
  C(I4, DutyCell62, 4, 0) \
  C(I4, DutyCell63, 4, 0) \
  C(I4, DutyCell64, 4, 0) \
  C(I4, DutyCell65, 4, 0) \
  C(I4, DutyCell66, 4, 0) \
  C(I4, DutyCell67, 4, 0) \
  C(I4, DutyCell68, 4, 0) \
  C(I4, DutyCell69, 4, 0) \
  C(I4, DutyCell70, 4, 0) \
  C(I4, DutyCell71, 4, 0) \
  C(I4, DutyCell72, 4, 0) \
  C(I4, DutyCell73, 4, 0) \
  C(I4, DutyCell74, 4, 0) \
  C(I4, DutyCell75, 4, 0) \
  C(I4, DutyCell76, 4, 0) \
  C(I4, DutyCell77, 4, 0) \
  C(I4, DutyCell78, 4, 0) \
  C(I4, DutyCell79, 4, 0) \
  C(I4, DutyCell80, 4, 0) \
  C(I4, DutyCell81, 4, 0) \
  C(I4, DutyCell82, 4, 0) \
  C(I4, DutyCell83, 4, 0) \
  C(I4, DutyCell84, 4, 0) \
  C(I4, DutyCell85, 4, 0) \
  C(I4, DutyCell86, 4, 0) \
  C(I4, DutyCell87, 4, 0) \
  C(I4, DutyCell88, 4, 0) \
  C(I4, DutyCell89, 4, 0) \
  C(I4, DutyCell90, 4, 0) \
  C(I4, DutyCell91, 4, 0) \
  C(I4, DutyCell92, 4, 0) \
  C(I4, DutyCell93, 4, 0) \
  C(I4, DutyCell94, 4, 0) \
  C(I4, DutyCell95, 4, 0) \
  C(I4, DutyCell96, 4, 0)

// WKCLT, businesses: 8 columns, 65 bytes.
#define WM_COLS_WKCL(C) \
  C(I4, ClassID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, ClassName, 21, 0) \
  C(I4, ClassOrder, 4, 0) \
  C(I4, ClassHideYN, 4, 0)

// WKDTT, works: 8 columns, 65 bytes.
#define WM_COLS_WKDT(C) \
  C(I4, DetailID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(STR, DetailName, 21, 0) \
  C(I4, DetailOrder, 4, 0) \
  C(I4, DetailHideYN, 4, 0)

// SREGT, per-employee ledger entries: 10 columns, 56 bytes.
#define WM_COLS_SREG(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, RegID, 4, 2) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, RegValue, 4, 0) \
  C(I4, RegOrder, 4, 0) \
  C(I4, ClassID, 4, 0) \
  C(I4, DetailID, 4, 0)

// SWCLT, planned and actual hours: 11 columns, 98 bytes.
#define WM_COLS_SWCL(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, WorkYMD, 8, 2) \
  C(I4, RegID, 4, 3) \
  C(STR, ClassName, 21, 0) \
  C(STR, DetailName, 21, 0) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(DATE, AppliedStartYMD, 8, 0) \
  C(DATE, AppliedEndYMD, 8, 0) \
  C(I4, PlanTime, 4, 0) \
  C(I4, ResultTime, 4, 0)

// SWODT, ledger order per month: 7 columns, 36 bytes.
#define WM_COLS_SWOD(C) \
  C(I4, ShainID, 4, 1) \
  C(I4, SyoriYM, 4, 2) \
  C(I4, RegID, 4, 3) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpdateYMD, 8, 0) \
  C(I4, DispOrder, 4, 0) \
  C(I4, DispValue, 4, 0)

// SKDAT, standard-remuneration basis data: 37 columns, 237 bytes.
#define WM_COLS_SKDA(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpDateYMD, 8, 0) \
  C(I4, KenpoSanteikisoSanteiKikanStart, 4, 0) \
  C(I4, SanteiKisoDayCount1, 4, 0) \
  C(CY, ShakaihokenTaishouMoney1, 8, 0) \
  C(CY, ShakaihokenTaishouReal1, 8, 0) \
  C(I4, SanteiKisoDayCount2, 4, 0) \
  C(CY, ShakaihokenTaishouMoney2, 8, 0) \
  C(CY, ShakaihokenTaishouReal2, 8, 0) \
  C(I4, SanteiKisoDayCount3, 4, 0) \
  C(CY, ShakaihokenTaishouMoney3, 8, 0) \
  C(CY, ShakaihokenTaishouReal3, 8, 0) \
  C(CY, SokyuKin, 8, 0) \
  C(CY, ShokyuSa, 8, 0) \
  C(I4, ShoukyuYM, 4, 0) \
  C(CY, SyuuseiAvg, 8, 0) \
  C(CY, KenpoJyuuzen, 8, 0) \
  C(CY, KouseiJyuuzen, 8, 0) \
  C(I4, KaiteiYN, 4, 0) \
  C(I4, UpdateYN, 4, 0) \
  C(STR, Biko, 41, 0) \
  C(I4, UpdownMonth, 4, 0) \
  C(I4, Updown, 4, 0) \
  C(I4, SokyuMonth, 4, 0) \
  C(I4, Biko70Hiyosha, 4, 0) \
  C(I4, Biko70Hiyosha5, 4, 0) \
  C(I4, Biko70Hiyosha6, 4, 0) \
  C(I4, Biko2ijou, 4, 0) \
  C(I4, BikoGeppen, 4, 0) \
  C(I4, BikoChuto, 4, 0) \
  C(I4, BikoKyushoku, 4, 0) \
  C(I4, BikoTanjikan, 4, 0) \
  C(I4, BikoPart, 4, 0) \
  C(I4, BikoNenkan, 4, 0) \
  C(I4, BikoSonota, 4, 0) \
  C(I4, JuzenKaiteiYM, 4, 0)

// GHDAT, monthly-amount change data: 33 columns, 248 bytes.
#define WM_COLS_GHDA(C) \
  C(I4, ShainID, 4, 1) \
  C(DATE, CreateYMD, 8, 0) \
  C(DATE, UpDateYMD, 8, 0) \
  C(I4, KenpoSanteikisoSanteiKikanStart, 4, 0) \
  C(I4, SanteiKisoDayCount1, 4, 0) \
  C(CY, ShakaihokenTaishouMoney1, 8, 0) \
  C(CY, ShakaihokenTaishouReal1, 8, 0) \
  C(I4, SanteiKisoDayCount2, 4, 0) \
  C(CY, ShakaihokenTaishouMoney2, 8, 0) \
  C(CY, ShakaihokenTaishouReal2, 8, 0) \
  C(I4, SanteiKisoDayCount3, 4, 0) \
  C(CY, ShakaihokenTaishouMoney3, 8, 0) \
  C(CY, ShakaihokenTaishouReal3, 8, 0) \
  C(CY, SokyuKin, 8, 0) \
  C(CY, ShokyuSa, 8, 0) \
  C(I4, ShoukyuYM, 4, 0) \
  C(CY, SyuuseiAvg, 8, 0) \
  C(CY, KenpoJyuuzen, 8, 0) \
  C(CY, KouseiJyuuzen, 8, 0) \
  C(I4, KaiteiYN, 4, 0) \
  C(I4, UpdateYN, 4, 0) \
  C(STR, Biko, 41, 0) \
  C(I4, UpdownMonth, 4, 0) \
  C(I4, Updown, 4, 0) \
  C(I4, SokyuMonth, 4, 0) \
  C(I4, Biko70Hiyosha, 4, 0) \
  C(I4, Biko2ijou, 4, 0) \
  C(I4, BikoTanjikan, 4, 0) \
  C(I4, BikoReason, 4, 0) \
  C(STR, BikoReasonText, 31, 0) \
  C(I4, BikoKenpoOnlyChange, 4, 0) \
  C(I4, BikoSonota, 4, 0) \
  C(I4, JuzenKaiteiYM, 4, 0)

// MNLGT, personal-number log, insert only, no key: 10 columns, 629 bytes.
#define WM_COLS_MNLG(C) \
  C(I4, DATT_No, 4, 0) \
  C(I4, RecordDay, 4, 0) \
  C(I4, RecordTime, 4, 0) \
  C(I4, RecordValue, 4, 0) \
  C(STR, UserID, 21, 0) \
  C(STR, FunctionNo, 6, 0) \
  C(STR, FunctionName, 41, 0) \
  C(STR, Operation, 33, 0) \
  C(STR, Contents1, 256, 0) \
  C(STR, Contents2, 256, 0)
