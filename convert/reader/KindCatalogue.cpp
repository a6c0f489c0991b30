// The record kinds of the old-database table reader: one descriptor per
// kind (its slot, label, table and ordering) and the change points from
// which the kind of each table at each older schema version follows. Data
// only, read by the dispatcher, the reader's detail texts and the table
// copy; nothing here changes at run time.
#include "reader/KindCatalogue.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace convreader {

// clang-format off
const KindDesc KindDescTable[kKindCount] = {
    {"KKDKP", 0, "管理DB管理マスター", "KKDKT", ""},
    {"KDBKP", 1, "データベース管理マスター", "KDBKT", "KDBKT_CompanyId"},
    {"KSIFP", 2, "Shiftvane連動マスター", "KSIFT", "KSIFT_CompanyId"},
    {"KKANP", 3, "環境設定マスター", "KKANT", ""},
    {"KRYSP", 4, "利用者マスター", "KRYST", ""},
    {"KRWSP", 5, "利用者ウィンドウ状態", "KRWST", "KRWST_UserId"},
    {"KSYKP", 6, "システム環境マスター", "KSYKT", ""},
    {"KANOP", 7, "暗証番号マスター", "KANOT", "KANOT_KinoNo"},
    {"SDBKP", 8, "個別DB管理マスター", "SDBKT", ""},
    {"BUMNP", 9, "部門マスター", "BUMNT", "BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode"},
    {"BANKP", 10, "銀行マスター", "BANKT", "BANKT_BankCode"},
    {"SITNP", 11, "支店マスター", "SITNT", "SITNT_BankCode, SITNT_ShitenCode"},
    {"AREAP", 12, "市町村マスター", "AREAT", "AREAT_KenCode, AREAT_AreaCode"},
    {"NOWPP", 13, "基準年月日テーブル", "NOWPT", ""},
    {"YAKUP", 14, "役職マスター", "YAKUT", "YAKUT_YakushokuId"},
    {"PCLDP", 15, "給与カレンダー", "PCLDT", "PCLDT_GroupId, PCLDT_CurrentPayYear"},
    {"PCNTP", 16, "給与カウンター", "PCNTT", "PCNTT_GroupId"},
    {"BCLDP", 17, "賞与カレンダー", "BCLDT", "BCLDT_ShoriYear"},
    {"BCNTP", 18, "賞与カウンター", "BCNTT", ""},
    {"NCNTP", 19, "年調カウンター", "NCNTT", ""},
    {"ITEMP", 20, "項目マスター", "ITEMT", "ITEMT_ItemId"},
    {"GITMP", 21, "グループ別項目マスター", "GITMT", "GITMT_GroupId, GITMT_ItemId"},
    {"MLAYP", 22, "給与/賞与明細レイアウトマスター", "MLAYT", "MLAYT_PayBonusType, MLAYT_GroupId, MLAYT_MeisaiName"},
    {"SMDGP", 23, "管理資料ダイアログ保存テーブル", "SMDGT", "SMDGT_CyohhyoCode, SMDGT_PayBonusType"},
    {"SSETP", 24, "仕訳設定テーブル", "SSETT", "SSETT_ShikyuType, SSETT_ItemType, SSETT_EigyoKeitai, SSETT_Gyoushu, SSETT_ItemId"},
    {"BSETP", 25, "仕訳部門テーブル", "BSETT", "BSETT_DaiIchiCode, BSETT_ChuIchiCode, BSETT_ShoIchiCode"},
    {"PRIFP", 26, "明細書保存テーブル", "PRIFT", "PRIFT_Kbn"},
    {"PRI2P", 27, "明細書保存テーブル２", "PRI2T", "PRI2T_Kbn"},
    {"COMPP", 28, "会社マスター", "COMPT", ""},
    {"COM2P", 29, "会社マスター２", "COM2T", ""},
    {"COM3P", 30, "会社マスター３", "COM3T", ""},
    {"COM4P", 31, "会社マスター４", "COM4T", ""},
    {"COM5P", 32, "会社マスター５", "COM5T", ""},
    {"SHEDP", 33, "社員情報", "SHEDT", "SHEDT_ShainId"},
    {"SHE2P", 34, "社員情報２", "SHE2T", "SHE2T_ShainId"},
    {"SSKJP", 35, "社員-支給/控除マスター", "SSKJT", "SSKJT_ShainId, SSKJT_ItemId"},
    {"SHUYP", 36, "社員-扶養情報", "SHUYT", "SHUYT_ShainId, SHUYT_Oiban"},
    {"PHEDP", 37, "給与情報", "PHEDT", "PHEDT_PayYM, PHEDT_ShainId"},
    {"PSKJP", 38, "給与-支給/控除マスター", "PSKJT", "PSKJT_PayYM, PSKJT_ShainId, PSKJT_ItemId"},
    {"PKINP", 39, "給与-勤怠マスター", "PKINT", "PKINT_PayYM, PKINT_ShainId, PKINT_KintaiId"},
    {"PBNKP", 40, "給与-銀行インデックスマスター", "PBNKT", "PBNKT_PayYM, PBNKT_ShainId, PBNKT_FurikomiNo"},
    {"BHEDP", 41, "賞与情報", "BHEDT", "BHEDT_ShoriYearCount, BHEDT_ShainId"},
    {"BSKJP", 42, "賞与-支給/控除マスター", "BSKJT", "BSKJT_ShoriYearCount, BSKJT_ShainId, BSKJT_ItemId"},
    {"BKINP", 43, "賞与-勤怠マスター", "BKINT", "BKINT_ShoriYearCount, BKINT_ShainId, BKINT_KintaiId"},
    {"BBNKP", 44, "賞与-銀行インデックスマスター", "BBNKT", "BBNKT_ShoriYearCount, BBNKT_ShainId, BBNKT_FurikomiNo"},
    {"NDATP", 45, "年調データ", "NDATT", "NDATT_NenchoYY, NDATT_ShainId"},
    {"NDA2P", 46, "年調データ２", "NDA2T", "NDA2T_NenchoYY, NDA2T_ShainId"},
    {"NBNKP", 47, "年調-銀行インデックスマスター", "NBNKT", "NBNKT_NenchoYY, NBNKT_ShainId, NBNKT_FurikomiNo"},
    {"SINFP", 48, "社員表示形式保存テーブル", "SINFT", "SINFT_No"},
    {"SDETP", 49, "社員表示項目保存テーブル", "SDETT", "SDETT_No, SDETT_Eda"},
    {"DLGIP", 50, "ダイアログ保存テーブル", "DLGIT", "DLGIT_KinoNo, DLGIT_Eda"},
    {"KAISP", 51, "計算条件テーブル", "KAIST", "KAIST_TableCode, KAIST_TableNo"},
    {"SKDAP", 52, "算定基礎届データ", "SKDAT", "SKDAT_ShainId"},
    {"GHDAP", 53, "月額変更届データ", "GHDAT", "GHDAT_ShainId"},
    {"KFUYP", 54, "健康保険被扶養者届データ", "KFUYT", "KFUYT_ShainId, KFUYT_Oiban"},
    {"SCDLP", 55, "スケジュールテーブル", "SCDLT", "SCDLT_No"},
    {"TIMEP", 56, "タイムレコーダーテーブル", "TIMET", "TIMET_ShainId"},
    {"TME2P", 57, "タイムレコーダーテーブル２", "TME2T", "TME2T_ShainId"},
    {"KDBK1", 58, "データベース管理マスター", "KDBKT", "KDBKT_CompanyId"},
    {"KKAN1", 59, "環境設定マスター", "KKANT", ""},
    {"KRYS1", 60, "利用者マスター", "KRYST", ""},
    {"KRWS1", 61, "利用者ウィンドウ状態", "KRWST", "KRWST_UserId"},
    {"KSYK1", 62, "システム環境マスター", "KSYKT", ""},
    {"KANO1", 63, "暗証番号マスター", "KANOT", "KANOT_KinoNo"},
    {"SDBK1", 64, "個別DB管理マスター", "SDBKT", ""},
    {"BUMN1", 65, "部門マスター", "BUMNT", "BUMNT_DaiIchiCode, BUMNT_ChuIchiCode, BUMNT_ShoIchiCode"},
    {"NOWD0", 66, "基準年月日テーブル", "NOWDT", ""},
    {"NOWD1", 67, "基準年月日テーブル", "NOWDT", ""},
    {"ITEM1", 68, "就業人事項目マスター", "ITEMT", "ITEMT_ItemID"},
    {"IMDT1", 69, "就業人事項目明細マスター", "IMDTT", "IMDTT_ItemID, IMDTT_SubID"},
    {"HIST1", 70, "履歴マスター", "HISTT", "HISTT_HistoryID"},
    {"HTDT1", 71, "履歴明細マスター", "HTDTT", "HTDTT_HistoryID, HTDTT_SubID"},
    {"SGRP1", 72, "就業グループマスター", "SGRPT", "SGRPT_GroupID"},
    {"SSTD0", 73, "就業基準マスター", "SSTDT", "SSTDT_GroupID, SSTDT_StdID"},
    {"SSTD1", 74, "就業基準マスター", "SSTDT", "SSTDT_GroupID, SSTDT_StdID"},
    {"STDT1", 75, "就業基準時間帯マスター", "STDTT", "STDTT_GroupID, STDTT_StdID, STDTT_StdTimeCode"},
    {"STDF1", 76, "就業基準端数マスター", "STDFT", "STDFT_GroupID, STDFT_StdID, STDFT_FractionCode"},
    {"STDS1", 77, "就業基準集計条件マスター", "STDST", "STDST_GroupID, STDST_StdID, STDST_SumConditionCode"},
    {"GCAL1", 78, "就業カレンダーマスター", "GCALT", "GCALT_GroupID, GCALT_CalYMD"},
    {"SGSW1", 79, "設定基準曜日一括テーブル", "SGSWT", "SGSWT_GroupID, SGSWT_CalYY"},
    {"SGSD1", 80, "設定基準特定日付保存テーブル", "SGSDT", "SGSDT_GroupID, SGSDT_SetDate"},
    {"WKCL1", 81, "業務マスター", "WKCLT", "WKCLT_ClassID"},
    {"WKDT1", 82, "作業マスター", "WKDTT", "WKDTT_DetailID"},
    {"RESN1", 83, "事由マスター", "RESNT", "RESNT_ReasonID"},
    {"COMP1", 84, "会社マスター", "COMPT", ""},
    {"SHED1", 85, "社員-HEAD", "SHEDT", "SHEDT_ShainID"},
    {"SPIC1", 86, "社員-画像テーブル", "SPICT", "SPICT_ShainID, SPICT_HistoryID, SPICT_SubID"},
    {"SSIM1", 87, "社員-履歴項目テーブル", "SSIMT", "SSIMT_ShainID, SSIMT_HistoryID, SSIMT_DispOrder, SSIMT_SubID"},
    {"SKIN1", 88, "社員-勤怠テーブル", "SKINT", "SKINT_ShainID, SKINT_KinYMD"},
    {"SKNT1", 89, "社員-勤怠合計テーブル", "SKNTT", "SKNTT_ShainID, SKNTT_KinYM"},
    {"SREG1", 90, "社員-作業台帳テーブル", "SREGT", ""},
    {"SWCL1", 91, "社員-予定実績テーブル", "SWCLT", "SWCLT_ShainID, SWCLT_WorkYMD, SWCLT_RegID"},
    {"SWOD1", 92, "社員-作業表示順テーブル", "SWODT", "SWODT_ShainID, SWODT_SyoriYM, SWODT_RegID"},
    {"SDUT1", 93, "社員勤務時間マスター", "SDUTT", "SDUTT_ShainID, SDUTT_DutyYMD"},
    {"TRAN1", 94, "転送結果保存テーブル", "TRANT", "TRANT_ShainID"},
    {"CMPR1", 95, "照合マスター", "CMPRT", "CMPRT_Type, CMPRT_ShainID"},
    {"SINF1", 96, "社員表示形式保存テーブル", "SINFT", "SINFT_No"},
    {"SDET1", 97, "社員表示項目保存テーブル", "SDETT", "SDETT_No, SDETT_Eda"},
    {"DLGI1", 98, "ダイアログ保存テーブル", "DLGIT", "DLGIT_KinoNo, DLGIT_Eda"},
    {"KRYSA", 99, "利用者マスター", "KRYST", ""},
    {"KRWSA", 100, "利用者ウィンドウ状態", "KRWST", ""},
    {"KKANA", 101, "環境設定マスター", "KKANT", ""},
    {"KSYKA", 102, "システム環境マスター", "KSYKT", ""},
    {"KMNKA", 103, "メニュー項目マスター", "KMNKT", ""},
    {"KGENA", 104, "元号マスター", "KGENT", ""},
    {"KSDLA", 105, "スケジュール管理設定", "KSDLT", ""},
    {"SDBKA", 106, "個別DB管理マスター", "SDBKT", ""},
    {"BUMNA", 107, "部門マスター", "BUMNT", ""},
    {"BANKA", 108, "銀行マスター", "BANKT", ""},
    {"SITNA", 109, "支店マスター", "SITNT", ""},
    {"AREAA", 110, "市町村マスター", "AREAT", ""},
    {"ITEMA", 111, "項目マスター", "ITEMT", ""},
    {"NOWDA", 112, "基準年月日テーブル", "NOWDT", ""},
    {"SJIMA", 113, "就業人事項目マスター", "SJIMT", ""},
    {"IMDTA", 114, "就業人事項目明細マスター", "IMDTT", ""},
    {"HISTA", 115, "履歴マスター", "HISTT", ""},
    {"HTDTA", 116, "履歴明細マスター", "HTDTT", ""},
    {"WKCLA", 117, "業務マスター", "WKCLT", ""},
    {"WKDTA", 118, "作業マスター", "WKDTT", ""},
    {"RESNA", 119, "事由マスター", "RESNT", ""},
    {"PCLDA", 120, "給与カレンダー", "PCLDT", ""},
    {"PCNTA", 121, "給与カウンター", "PCNTT", ""},
    {"BCLDA", 122, "賞与カレンダー", "BCLDT", ""},
    {"BCNTA", 123, "賞与カウンター", "BCNTT", ""},
    {"NCNTA", 124, "年調カウンター", "NCNTT", ""},
    {"GITMA", 125, "グループ別項目マスター", "GITMT", ""},
    {"SGRPA", 126, "就業グループマスター", "SGRPT", ""},
    {"SSTDA", 127, "就業基準マスター", "SSTDT", ""},
    {"STDTA", 128, "就業基準時間帯マスター", "STDTT", ""},
    {"STDFA", 129, "就業基準端数マスター", "STDFT", ""},
    {"STDSA", 130, "就業基準集計条件マスター", "STDST", ""},
    {"GCALA", 131, "就業カレンダーマスター", "GCALT", ""},
    {"SGSWA", 132, "設定基準曜日一括テーブル", "SGSWT", ""},
    {"SGSDA", 133, "設定基準特定日付保存テーブル", "SGSDT", ""},
    {"MLAYA", 134, "給与/賞与明細レイアウトマスター", "MLAYT", ""},
    {"SMDGA", 135, "管理資料ダイアログ保存テーブル", "SMDGT", ""},
    {"SMD2A", 136, "管理資料ダイアログ保存テーブル", "SMD2T", ""},
    {"SSETA", 137, "仕訳設定テーブル", "SSETT", ""},
    {"BSETA", 138, "仕訳部門テーブル", "BSETT", ""},
    {"PRIFA", 139, "明細書保存テーブル", "PRIFT", ""},
    {"COMPA", 140, "会社マスター", "COMPT", ""},
    {"SHEDA", 141, "社員-HEAD", "SHEDT", ""},
    {"SSKJA", 142, "社員-支給/控除マスター", "SSKJT", ""},
    {"SPICA", 143, "社員-画像テーブル", "SPICT", ""},
    {"SSIMA", 144, "社員-履歴項目テーブル", "SSIMT", ""},
    {"PHEDA", 145, "給与-HEAD", "PHEDT", ""},
    {"PSKJA", 146, "給与-支給/控除マスター", "PSKJT", ""},
    {"PKINA", 147, "給与-勤怠マスター", "PKINT", ""},
    {"PBNKA", 148, "給与-銀行インデックスマスター", "PBNKT", ""},
    {"BHEDA", 149, "賞与-HEAD", "BHEDT", ""},
    {"BSKJA", 150, "賞与-支給/控除マスター", "BSKJT", ""},
    {"BKINA", 151, "賞与-勤怠マスター", "BKINT", ""},
    {"BBNKA", 152, "賞与-銀行インデックスマスター", "BBNKT", ""},
    {"NDATA", 153, "年調データ", "NDATT", ""},
    {"NBNKA", 154, "年調-銀行インデックスマスター", "NBNKT", ""},
    {"SKINA", 155, "社員-勤怠テーブル", "SKINT", ""},
    {"SKNTA", 156, "社員-勤怠合計テーブル", "SKNTT", ""},
    {"SREGA", 157, "社員-作業台帳テーブル", "SREGT", ""},
    {"SWCLA", 158, "社員-予定実績テーブル", "SWCLT", ""},
    {"SWODA", 159, "社員-作業表示順テーブル", "SWODT", ""},
    {"SDUTA", 160, "社員勤務時間マスター", "SDUTT", ""},
    {"TRANA", 161, "転送結果保存テーブル", "TRANT", ""},
    {"CMPRA", 162, "照合マスター", "CMPRT", ""},
    {"SINFA", 163, "社員表示形式保存テーブル", "SINFT", ""},
    {"SDETA", 164, "社員表示項目保存テーブル", "SDETT", ""},
    {"DLGIA", 165, "ダイアログ保存テーブル", "DLGIT", ""},
    {"KAISA", 166, "計算条件テーブル", "KAIST", ""},
    {"SKDAA", 167, "算定基礎届データ", "SKDAT", ""},
    {"GHDAA", 168, "月額変更届データ", "GHDAT", ""},
    {"KFUYA", 169, "健康保険被扶養者届データ", "KFUYT", ""},
    {"SCDLA", 170, "スケジュールテーブル", "SCDLT", ""},
    {"TIMEA", 171, "タイムレコーダーテーブル", "TIMET", ""},
    {"LGDTB", 172, "ログデータ格納テーブル", "LGDT", ""},
    {"BHEDB", 173, "賞与-HEAD", "BHEDT", ""},
    {"COMPB", 174, "会社マスター", "COMPT", ""},
    {"NDATB", 175, "年調データ", "NDATT", ""},
    {"PHEDB", 176, "給与-HEAD", "PHEDT", ""},
    {"PRIFB", 177, "明細書保存テーブル", "PRIFT", ""},
    {"KKANC", 178, "環境設定マスター", "KKANT", ""},
    {"AREAC", 179, "市町村マスター", "AREAT", ""},
    {"ITEMC", 180, "項目マスター", "ITEMT", ""},
    {"COMPC", 181, "会社マスター", "COMPT", ""},
    {"SHEDC", 182, "社員-HEAD", "SHEDT", ""},
    {"PHEDC", 183, "給与-HEAD", "PHEDT", ""},
    {"NDATC", 184, "年調データ", "NDATT", ""},
    {"SKINC", 185, "社員-勤怠テーブル", "SKINT", ""},
    {"SKNTC", 186, "社員-勤怠合計テーブル", "SKNTT", ""},
    {"TIMEC", 187, "タイムレコーダーテーブル", "TIMET", ""},
    {"NHKKC", 188, "年調保険料控除テーブル", "NHKKT", ""},
    {"NTLKC", 189, "年調合計表テーブル", "NTLKT", ""},
    {"NHUYC", 190, "年調扶養控除テーブル", "NHUYT", ""},
    {"SZANC", 191, "社員-残業単価テーブル", "SZANT", ""},
    {"PZANC", 192, "給与-残業時間テーブル", "PZANT", ""},
    {"TMESC", 193, "タイムレコーダ補助テーブル", "TMEST", ""},
    {"KFUYD", 194, "健康保険被扶養者届データ", "KFUYT", ""},
    {"SHEDD", 195, "社員-HEAD", "SHEDT", ""},
    {"NDATD", 196, "年調データ", "NDATT", ""},
    {"HRHSD", 197, "保険料率履歴保存テーブル", "HRHST", ""},
    {"BHEDE", 198, "賞与-HEAD", "BHEDT", ""},
    {"COMPE", 199, "会社マスター", "COMPT", ""},
    {"GHDAE", 200, "月額変更届データ", "GHDAT", ""},
    {"MLAYE", 201, "給与/賞与明細レイアウトマスタ", "MLAYT", ""},
    {"NDATE", 202, "年調データ", "NDATT", ""},
    {"NTLKE", 203, "年調合計表テーブル", "NTLKT", ""},
    {"ODATE", 204, "他データ取り込み形式保存テーブル", "ODATT", ""},
    {"PHEDE", 205, "給与-HEAD", "PHEDT", ""},
    {"PRIFE", 206, "明細書保存テーブル", "PRIFT", ""},
    {"SHEDE", 207, "社員-HEAD", "SHEDT", ""},
    {"SKDAE", 208, "算定基礎届データ", "SKDAT", ""},
    {"MLAYF", 209, "給与/賞与明細レイアウトマスタ", "MLAYT", ""},
    {"PRIFF", 210, "明細書保存テーブル", "PRIFT", ""},
    {"PHEDF", 211, "給与-HEAD", "PHEDT", ""},
    {"BHEDF", 212, "賞与-HEAD", "BHEDT", ""},
    {"NDATF", 213, "年調データ", "NDATT", ""},
    {"SHEDF", 214, "給与-HEAD", "SHEDT", ""},
    {"SKDAF", 215, "算定基礎届データ", "SKDAT", ""},
    {"GHDAF", 216, "月額変更届データ", "GHDAT", ""},
    {"NHKKF", 217, "年調保険料控除テーブル", "NHKKT", ""},
    {"DKKSG", 218, "打刻情報保存テーブル", "DKKST", ""},
    {"NDATG", 219, "年調データ", "NDATT", ""},
    {"NHKKG", 220, "年調保険料控除テーブル", "NHKKT", ""},
    {"SHEDG", 221, "勤怠情報保存テーブル", "SHEDT", ""},
    {"TKING", 222, "社員-HEAD", "TKINT", ""},
    {"COMPH", 223, "会社マスター", "COMPT", ""},
    {"KRYSI", 224, "利用者マスター", "KRYST", ""},
    {"COMPI", 225, "会社マスター", "COMPT", ""},
    {"NHKKI", 226, "年調保険料控除テーブル", "NHKKT", ""},
    {"MNHTI", 227, "マイナンバー履歴マスターテーブル", "MNHTT", ""},
    {"MNLGI", 228, "マイナンバーログテーブル社員-HEAD", "MNLGT", ""},
    {"SHEDJ", 229, "社員-HEAD", "SHEDT", ""},
    {"NDATJ", 230, "年調データ", "NDATT", ""},
    {"NHKKJ", 231, "年調保険料控除テーブル", "NHKKT", ""},
    {"NHUYI", 232, "年調扶養控除テーブル", "NHUYT", ""},
    {"SHEDK", 233, "社員-HEAD", "SHEDT", ""},
    {"NDATK", 234, "年調データ", "NDATT", ""},
    {"NHUYK", 235, "年調扶養控除テーブル", "NHUYT", ""},
    {"KFUYK", 236, "健康保険被扶養者届データ", "KFUYT", ""},
    {"SKDAK", 237, "算定基礎届データ", "SKDAT", ""},
    {"GHDAK", 238, "月額変更届データ", "GHDAT", ""},
    {"NDATL", 239, "年調データ", "NDATT", ""},
    {"NHKKK", 240, "年調保険料控除テーブル", "NHKKT", ""},
    {"KFUYM", 241, "健康保険被扶養者届データ", "KFUYT", ""},
    {"NDATM", 242, "年調データ", "NDATT", ""},
    {"NHKKM", 243, "年調保険料控除テーブル", "NHKKT", ""},
    {"NT11A", 244, "給与所得者の扶養控除等（異動）申告書", "NT11T", ""},
    {"NT12A", 245, "給与所得者の扶養控除等（異動）申告書", "NT12T", ""},
    {"NT21A", 246, "従たる給与についての扶養控除等（異動）申告書", "NT21T", ""},
    {"NT22A", 247, "従たる給与についての扶養控除等（異動）申告書", "NT22T", ""},
    {"NT23A", 248, "従たる給与についての扶養控除等（異動）申告書", "NT23T", ""},
    {"NT31A", 249, "給与所得者の保険料控除 申告書", "NT31T", ""},
    {"NT32A", 250, "給与所得者の保険料控除 申告書", "NT32T", ""},
    {"NT33A", 251, "給与所得者の保険料控除 申告書", "NT33T", ""},
    {"NT34A", 252, "給与所得者の保険料控除 申告書", "NT34T", ""},
    {"NT35A", 253, "給与所得者の保険料控除 申告書", "NT35T", ""},
    {"NT36A", 254, "給与所得者の保険料控除 申告書", "NT36T", ""},
    {"NT41A", 255, "給与所得者の配偶者控除等 申告書", "NT41T", ""},
    {"NT51A", 256, "住宅借入金等特別控除 申告書", "NT51T", ""},
    {"NT61A", 257, "給与所得者の基礎控除 申告書", "NT61T", ""},
    {"NT71A", 258, "所得金額調整控除 申告書", "NT71T", ""},
    {"NT11B", 259, "給与所得者の扶養控除等（異動）申告書", "NT11T", ""},
    {"NT21B", 260, "従たる給与についての扶養控除等（異動）申告書", "NT21T", ""},
    {"NT31B", 261, "給与所得者の保険料控除 申告書", "NT31T", ""},
    {"NT32B", 262, "給与所得者の保険料控除 申告書", "NT32T", ""},
    {"NT33B", 263, "給与所得者の保険料控除 申告書", "NT33T", ""},
    {"NT34B", 264, "給与所得者の保険料控除 申告書", "NT34T", ""},
    {"NT35B", 265, "給与所得者の保険料控除 申告書", "NT35T", ""},
    {"NT41B", 266, "給与所得者の配偶者控除等 申告書", "NT41T", ""},
    {"NT51B", 267, "住宅借入金等特別控除 申告書", "NT51T", ""},
    {"NT61B", 268, "給与所得者の基礎控除 申告書", "NT61T", ""},
    {"NT71B", 269, "所得金額調整控除 申告書", "NT71T", ""},
    {"NDATN", 270, "年調データ", "NDATT", ""},
    {"NHUYL", 271, "年調扶養控除テーブル", "NHUYT", ""},
    {"NT11C", 272, "給与所得者の扶養控除等（異動）申告書", "NT11T", ""},
    {"NT12B", 273, "給与所得者の扶養控除等（異動）申告書", "NT12T", ""},
    {"NT22B", 274, "従たる給与についての扶養控除等（異動） 申告書", "NT22T", ""},
    {"NT36B", 275, "給与所得者の保険料控除 申告書", "NT36T", ""},
    {"NDATO", 276, "年調データ", "NDATT", ""},
    {"NT31C", 277, "給与所得者の保険料控除 申告書", "NT31T", ""},
    {"NT51C", 278, "住宅借入金等特別控除 申告書", "NT51T", ""},
    {"SHEDL", 279, "社員-HEAD", "SHEDT", ""},
    {"NDATQ", 280, "年調データ", "NDATT", ""},
    {"NT41C", 281, "給与所得者の配偶者控除等 申告書", "NT41T", ""},
    {"NT61C", 282, "給与所得者の基礎控除 申告書", "NT61T", ""},
    {"NDATR", 283, "年調データ", "NDATT", ""},
    {"NHUYM", 284, "年調扶養控除テーブル", "NHUYT", ""},
    {"SHEDM", 285, "社員-HEAD", "SHEDT", ""},
    {"NSUMA", 286, "給与支払報告書（総括表）", "NSUMT", ""},
    {"BHEDG", 287, "賞与-HEAD", "BHEDT", ""},
    {"COMPJ", 288, "会社マスター", "COMPT", ""},
    {"HRHSE", 289, "保険料率履歴保存テーブル", "HRHST", ""},
    {"PHEDG", 290, "給与-HEAD", "PHEDT", ""},
    {"SHEDN", 291, "社員-HEAD", "SHEDT", ""},
};

namespace {
// From the version named a table is read by the kind beside it, until its
// next point; a table is in the databases of every version from its first.
struct KindCatalogueChangePoint {
  const char* table;
  int32_t version;
  const char* kind;
};
constexpr KindCatalogueChangePoint kKindCatalogueChanges[] = {
    {"KRYST", 40000, "KRYSA"}, {"KRYST", 110100, "KRYSI"}, {"KRWST", 40000, "KRWSA"}, {"KKANT", 40000, "KKANA"},
    {"KKANT", 60000, "KKANC"}, {"KSYKT", 40000, "KSYKA"}, {"KMNKT", 40000, "KMNKA"}, {"KGENT", 40000, "KGENA"},
    {"KSDLT", 40000, "KSDLA"}, {"SDBKT", 40000, "SDBKA"}, {"BUMNT", 40000, "BUMNA"}, {"BANKT", 40000, "BANKA"},
    {"SITNT", 40000, "SITNA"}, {"AREAT", 40000, "AREAA"}, {"AREAT", 60000, "AREAC"}, {"ITEMT", 40000, "ITEMA"},
    {"ITEMT", 60000, "ITEMC"}, {"NOWDT", 40000, "NOWDA"}, {"SJIMT", 40000, "SJIMA"}, {"IMDTT", 40000, "IMDTA"},
    {"HISTT", 40000, "HISTA"}, {"HTDTT", 40000, "HTDTA"}, {"WKCLT", 40000, "WKCLA"}, {"WKDTT", 40000, "WKDTA"},
    {"RESNT", 40000, "RESNA"}, {"PCLDT", 40000, "PCLDA"}, {"PCNTT", 40000, "PCNTA"}, {"BCLDT", 40000, "BCLDA"},
    {"BCNTT", 40000, "BCNTA"}, {"NCNTT", 40000, "NCNTA"}, {"GITMT", 40000, "GITMA"}, {"SGRPT", 40000, "SGRPA"},
    {"SSTDT", 40000, "SSTDA"}, {"STDTT", 40000, "STDTA"}, {"STDFT", 40000, "STDFA"}, {"STDST", 40000, "STDSA"},
    {"GCALT", 40000, "GCALA"}, {"SGSWT", 40000, "SGSWA"}, {"SGSDT", 40000, "SGSDA"}, {"MLAYT", 40000, "MLAYA"},
    {"MLAYT", 80000, "MLAYE"}, {"MLAYT", 90000, "MLAYF"}, {"SMDGT", 40000, "SMDGA"}, {"SMD2T", 40000, "SMD2A"},
    {"SSETT", 40000, "SSETA"}, {"BSETT", 40000, "BSETA"}, {"PRIFT", 40000, "PRIFA"}, {"PRIFT", 50000, "PRIFB"},
    {"PRIFT", 80000, "PRIFE"}, {"PRIFT", 90000, "PRIFF"}, {"COMPT", 40000, "COMPA"}, {"COMPT", 50000, "COMPB"},
    {"COMPT", 60000, "COMPC"}, {"COMPT", 80000, "COMPE"}, {"COMPT", 110000, "COMPH"}, {"COMPT", 110100, "COMPI"},
    {"COMPT", 200100, "COMPJ"}, {"SHEDT", 40000, "SHEDA"}, {"SHEDT", 60000, "SHEDC"}, {"SHEDT", 70000, "SHEDD"},
    {"SHEDT", 80000, "SHEDE"}, {"SHEDT", 90000, "SHEDF"}, {"SHEDT", 100000, "SHEDG"}, {"SHEDT", 130000, "SHEDJ"},
    {"SHEDT", 140000, "SHEDK"}, {"SHEDT", 180100, "SHEDL"}, {"SHEDT", 200000, "SHEDM"}, {"SHEDT", 200100, "SHEDN"},
    {"SSKJT", 40000, "SSKJA"}, {"SPICT", 40000, "SPICA"}, {"SSIMT", 40000, "SSIMA"}, {"PHEDT", 40000, "PHEDA"},
    {"PHEDT", 50000, "PHEDB"}, {"PHEDT", 60000, "PHEDC"}, {"PHEDT", 80000, "PHEDE"}, {"PHEDT", 90000, "PHEDF"},
    {"PHEDT", 200100, "PHEDG"}, {"PSKJT", 40000, "PSKJA"}, {"PKINT", 40000, "PKINA"}, {"PBNKT", 40000, "PBNKA"},
    {"BHEDT", 40000, "BHEDA"}, {"BHEDT", 50000, "BHEDB"}, {"BHEDT", 80000, "BHEDE"}, {"BHEDT", 90000, "BHEDF"},
    {"BHEDT", 200100, "BHEDG"}, {"BSKJT", 40000, "BSKJA"}, {"BKINT", 40000, "BKINA"}, {"BBNKT", 40000, "BBNKA"},
    {"NDATT", 40000, "NDATA"}, {"NDATT", 50000, "NDATB"}, {"NDATT", 60000, "NDATC"}, {"NDATT", 70000, "NDATD"},
    {"NDATT", 80000, "NDATE"}, {"NDATT", 90000, "NDATF"}, {"NDATT", 100000, "NDATG"}, {"NDATT", 130000, "NDATJ"},
    {"NDATT", 140000, "NDATK"}, {"NDATT", 140300, "NDATL"}, {"NDATT", 160000, "NDATM"}, {"NDATT", 170000, "NDATN"},
    {"NDATT", 180000, "NDATO"}, {"NDATT", 190000, "NDATQ"}, {"NDATT", 200000, "NDATR"}, {"NBNKT", 40000, "NBNKA"},
    {"SKINT", 40000, "SKINA"}, {"SKINT", 60000, "SKINC"}, {"SKNTT", 40000, "SKNTA"}, {"SKNTT", 60000, "SKNTC"},
    {"SREGT", 40000, "SREGA"}, {"SWCLT", 40000, "SWCLA"}, {"SWODT", 40000, "SWODA"}, {"SDUTT", 40000, "SDUTA"},
    {"TRANT", 40000, "TRANA"}, {"CMPRT", 40000, "CMPRA"}, {"SINFT", 40000, "SINFA"}, {"SDETT", 40000, "SDETA"},
    {"DLGIT", 40000, "DLGIA"}, {"KAIST", 40000, "KAISA"}, {"SKDAT", 40000, "SKDAA"}, {"SKDAT", 80000, "SKDAE"},
    {"SKDAT", 90000, "SKDAF"}, {"SKDAT", 140200, "SKDAK"}, {"GHDAT", 40000, "GHDAA"}, {"GHDAT", 80000, "GHDAE"},
    {"GHDAT", 90000, "GHDAF"}, {"GHDAT", 140200, "GHDAK"}, {"KFUYT", 40000, "KFUYA"}, {"KFUYT", 70100, "KFUYD"},
    {"KFUYT", 140100, "KFUYK"}, {"KFUYT", 160000, "KFUYM"}, {"SCDLT", 40000, "SCDLA"}, {"TIMET", 40000, "TIMEA"},
    {"TIMET", 60000, "TIMEC"}, {"LGDT", 50000, "LGDTB"}, {"NHKKT", 60000, "NHKKC"}, {"NHKKT", 90000, "NHKKF"},
    {"NHKKT", 100000, "NHKKG"}, {"NHKKT", 110100, "NHKKI"}, {"NHKKT", 130000, "NHKKJ"}, {"NHKKT", 140300, "NHKKK"},
    {"NHKKT", 160000, "NHKKM"}, {"NTLKT", 60000, "NTLKC"}, {"NTLKT", 80000, "NTLKE"}, {"NHUYT", 60000, "NHUYC"},
    {"NHUYT", 120000, "NHUYI"}, {"NHUYT", 140000, "NHUYK"}, {"NHUYT", 170000, "NHUYL"}, {"NHUYT", 200000, "NHUYM"},
    {"SZANT", 60100, "SZANC"}, {"PZANT", 60100, "PZANC"}, {"TMEST", 60100, "TMESC"}, {"HRHST", 70000, "HRHSD"},
    {"HRHST", 200100, "HRHSE"}, {"ODATT", 80000, "ODATE"}, {"DKKST", 100000, "DKKSG"}, {"TKINT", 100000, "TKING"},
    {"MNHTT", 110100, "MNHTI"}, {"MNLGT", 110100, "MNLGI"}, {"NT11T", 160000, "NT11A"}, {"NT11T", 160100, "NT11B"},
    {"NT11T", 170000, "NT11C"}, {"NT12T", 160000, "NT12A"}, {"NT12T", 170000, "NT12B"}, {"NT21T", 160000, "NT21A"},
    {"NT21T", 160100, "NT21B"}, {"NT22T", 160000, "NT22A"}, {"NT22T", 170000, "NT22B"}, {"NT23T", 160000, "NT23A"},
    {"NT31T", 160000, "NT31A"}, {"NT31T", 160100, "NT31B"}, {"NT31T", 180000, "NT31C"}, {"NT32T", 160000, "NT32A"},
    {"NT32T", 160100, "NT32B"}, {"NT33T", 160000, "NT33A"}, {"NT33T", 160100, "NT33B"}, {"NT34T", 160000, "NT34A"},
    {"NT34T", 160100, "NT34B"}, {"NT35T", 160000, "NT35A"}, {"NT35T", 160100, "NT35B"}, {"NT36T", 160000, "NT36A"},
    {"NT36T", 170000, "NT36B"}, {"NT41T", 160000, "NT41A"}, {"NT41T", 160100, "NT41B"}, {"NT41T", 190000, "NT41C"},
    {"NT51T", 160000, "NT51A"}, {"NT51T", 160100, "NT51B"}, {"NT51T", 180000, "NT51C"}, {"NT61T", 160000, "NT61A"},
    {"NT61T", 160100, "NT61B"}, {"NT61T", 190000, "NT61C"}, {"NT71T", 160000, "NT71A"}, {"NT71T", 160100, "NT71B"},
    {"NSUMT", 190000, "NSUMA"},
};
constexpr int32_t kKindCatalogueVersions[] = {
    40000, 40100, 50000, 50100, 60000, 60100, 70000, 70100, 80000, 80100, 90000, 100000, 110000, 110100, 120000,
    130000, 140000, 140100, 140200, 140300, 150000, 160000, 160100, 170000, 180000, 180100, 190000, 200000, 200100};
// clang-format on

std::vector<StCONVVERKIND> BuildKindCatalogueMap() {
  std::vector<StCONVVERKIND> map;
  for (int32_t v : kKindCatalogueVersions) {
    // Tables in the order of their first point.
    for (size_t i = 0; i < std::size(kKindCatalogueChanges); ++i) {
      const KindCatalogueChangePoint& first = kKindCatalogueChanges[i];
      bool seen = false;
      for (size_t j = 0; j < i && !seen; ++j) seen = std::strcmp(kKindCatalogueChanges[j].table, first.table) == 0;
      if (seen || first.version > v) continue;
      const char* kind = first.kind;
      for (size_t j = i + 1; j < std::size(kKindCatalogueChanges); ++j)
        if (std::strcmp(kKindCatalogueChanges[j].table, first.table) == 0 && kKindCatalogueChanges[j].version <= v)
          kind = kKindCatalogueChanges[j].kind;
      StCONVVERKIND r{};
      std::strncpy(r.TableName, first.table, sizeof r.TableName - 1);
      r.SchemaVersion = v;
      std::strncpy(r.KindName, kind, sizeof r.KindName - 1);
      map.push_back(r);
    }
  }
  return map;
}
}  // namespace

// The kinds sorted by name, made once: every move and close looks its kind
// up, so a walk through 292 names a row would cost more than the row.
const KindDesc* FindKindDesc(const char* name) {
  if (!name) return nullptr;
  static const std::vector<const KindDesc*> byName = [] {
    std::vector<const KindDesc*> v;
    for (const KindDesc& d : KindDescTable) v.push_back(&d);
    std::stable_sort(v.begin(), v.end(),
                     [](const KindDesc* a, const KindDesc* b) { return std::strcmp(a->KindName, b->KindName) < 0; });
    return v;
  }();
  auto it = std::lower_bound(byName.begin(), byName.end(), name,
                             [](const KindDesc* d, const char* n) { return std::strcmp(d->KindName, n) < 0; });
  return it != byName.end() && std::strcmp((*it)->KindName, name) == 0 ? *it : nullptr;
}

const StCONVVERKIND* ConvVersionKindMap(size_t* count) {
  static const std::vector<StCONVVERKIND> map = BuildKindCatalogueMap();
  if (count) *count = map.size();
  return map.data();
}

const char* KindForVersion(const char* table, int32_t version) {
  size_t n = 0;
  const StCONVVERKIND* map = ConvVersionKindMap(&n);
  if (table)
    for (size_t i = 0; i < n; ++i)
      if (map[i].SchemaVersion == version && std::strcmp(map[i].TableName, table) == 0) return map[i].KindName;
  return "";
}

}  // namespace convreader
