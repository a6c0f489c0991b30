// The layout steps of the bands 11.00.00 and 11.01.00: the e-filing
// defaults and the document retention of the company row, the
// personal-number handling history and its selection lists. Rows are added
// only where missing, so a company made by this version, or a second run,
// gains no twin.
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClDataConvertProc.h"
#include "ClGyomuMgr.h"
#include "ClTblAcr.h"
#include "db/sqltext.h"
#include "db/zamdb.h"
#include "upgrade/UpgradeRows.h"
#include "win/oledate.h"

long ClDataConvertProc::ConvLayoutV110000() {
  const long r = ConvCompV110000();
  return r < 0 ? r : 0;
}

// The e-filing defaults, and the tax office's name from the tax-office
// list where the list holds the stored office number. An office the list
// lacks is kept as stored, name and number: the filing screens take any
// office of Japan typed, and the list holds few of them.
long ClDataConvertProc::ConvCompV110000() {
  if (long r = convupg::Sql("update COMPT set COMPT_EtaxOutput = 1, COMPT_EtaxType = 0, "
                            "COMPT_EtaxOutputDatetimeGensen = NULL, COMPT_EtaxOutputDatetimeHoutei = NULL, "
                            "COMPT_EltaxOutput = 1, COMPT_EltaxUserId = '', COMPT_EltaxOutputDatetimeSokatu = NULL");
      r < 0)
    return r;
  std::vector<std::string> stored;
  {
    ClDataAcr acr;
    ZAMBINDINFO bind[] = {{0, DBTYPE_STR, 11}};
    long n = 0;
    if (long r = acr.CreateRecordset(
            1, "select distinct COMPT_GensenOfficeNo from COMPT where COMPT_GensenOfficeNo <> ''", bind, 1, sizeof bind, &n);
        r < 0)
      return r;
    for (long i = 0; i < n; ++i) {
      char no[12] = {};
      if (long r = acr.GetCacheData(11, no, i); r < 0) return r;
      stored.emplace_back(no);
    }
  }
  if (stored.empty()) return 0;
  std::vector<StZEIMUSYODATA> offices;
  ClGyomuMgr::GetZeimusyo(&offices);
  for (const std::string& no : stored)
    for (const StZEIMUSYODATA& o : offices)
      if (no == o.OfficeNo) {
        if (long r = convupg::Sql("update COMPT set COMPT_ZeimusyoName = " + wpdb::SqlLiteral(o.OfficeName) +
                                  " where COMPT_GensenOfficeNo = " + wpdb::SqlLiteral(o.OfficeNo));
            r < 0)
          return r;
        break;
      }
  return 0;
}

long ClDataConvertProc::ConvLayoutV110100(int merge) {
  if (long r = ConvCompV110100(); r < 0) return r;
  if (long r = AddMnhtV110100(); r < 0) return r;
  if (long r = ConvNhkkV110100(); r < 0) return r;
  if (merge != 0) return 0;
  if (long r = AddSjimV110100(); r < 0) return r;
  const long r = AddImdtV110100();
  return r < 0 ? r : 0;
}

long ClDataConvertProc::ConvCompV110100() { return convupg::Sql("update COMPT set COMPT_DocRetention = 7"); }

// One open handling period per employee (order 0) and one per family
// entry that has a personal number (history 1030, sub-item 15). The first
// missing row is written by the table accessor and the others are copies
// of it made by two statements, in the same order.
long ClDataConvertProc::AddMnhtV110100() {
  std::vector<int32_t> open;
  if (long r = convupg::IntPairs("select MNHTT_ShainID, MNHTT_DispOrder from MNHTT where MNHTT_PeriodEnd = 99991231",
                                 &open);
      r < 0)
    return r;
  std::set<std::pair<int32_t, int32_t>> there;
  for (size_t i = 0; i + 1 < open.size(); i += 2) there.emplace(open[i], open[i + 1]);
  std::vector<int32_t> rows;
  if (long r = convupg::IntPairs("select SHEDT_ShainID, 0 from SHEDT order by SHEDT_ShainID", &rows); r < 0) return r;
  auto firstMissing = [&]() -> const int32_t* {
    for (size_t i = 0; i + 1 < rows.size(); i += 2)
      if (!there.count({rows[i], rows[i + 1]})) return &rows[i];
    return nullptr;
  };
  const int32_t* first = firstMissing();
  if (!first) {
    // By the employees' keys, not through every history row.
    if (long r = convupg::IntPairs("select SSIMT_ShainID, SSIMT_DispOrder from SSIMT where SSIMT_ShainID in (select "
                                   "SHEDT_ShainID from SHEDT) and SSIMT_HistoryID = 1030 and SSIMT_SubID = 15 "
                                   "order by SSIMT_ShainID, SSIMT_DispOrder",
                                   &rows);
        r < 0)
      return r;
    first = firstMissing();
  }
  if (!first) return 0;
  StMNHTINFO rec{};
  rec.ShainID = first[0];
  rec.DispOrder = first[1];
  rec.PeriodEnd = 99991231;
  rec.CreateYMD = rec.UpdateYMD = COleDateTime::GetCurrentTime().m_dt;
  if (long w = ClTblAcr::Instance()->InsertMnhtInfo(&rec, 0); w < 0) return w;
  return convupg::Proc("kwen_sp_CNV_AddMnhtV110100", {rec.ShainID, rec.DispOrder});
}

long ClDataConvertProc::ConvNhkkV110100() { return convupg::Sql("update NHKKT set NHKKT_BirthYMD = NULL"); }

long ClDataConvertProc::AddSjimV110100() {
  const std::pair<int32_t, const char*> codes[] = {
      {1023, "利用目的"}, {1024, "収集状況"}, {1025, "身元確認書類"}, {1026, "番号確認書類"}};
  for (const auto& [item, name] : codes)
    if (long r = convupg::AddCode(item, name); r < 0) return r;
  return 0;
}

long ClDataConvertProc::AddImdtV110100() {
  struct Entry {
    int32_t item;
    const char* names[16];
  };
  static const Entry lists[] = {
      {1023,
       {"源泉徴収票作成事務", "健康保険・厚生年金保険関係届出事務", "雇用保険関係届出事務",
        "源泉徴収票作成・社会保険関係届出事務"}},
      {1024, {"未収集", "収集済", "提出拒否", "不要"}},
      {1025,
       {"個人番号カード", "運転免許証", "運転経歴証明書", "パスポート", "身体障害者手帳", "精神障害者保健福祉手帳",
        "療育手帳", "在留カード", "特別永住者証明書", "被保険者証", "年金手帳", "児童手当扶養手当証書",
        "特別児童扶養手当証書", "学生証(写真あり)", "学生証(写真なし)"}},
      {1026, {"個人番号カード", "通知カード", "住民票写し"}},
  };
  for (const Entry& e : lists)
    for (int32_t sub = 1; sub <= 16 && e.names[sub - 1]; ++sub)
      if (long r = convupg::AddListEntry(e.item, sub, sub, e.names[sub - 1]); r < 0) return r;
  return 0;
}
