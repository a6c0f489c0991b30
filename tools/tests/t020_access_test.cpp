// The journal export's data access on a company made from the model: the
// call texts, the payments and source rows of a seeded company, the
// settings' loading and defaults, the descriptions of merged lines, the
// default settings written into SSETT in one transaction, and a whole
// journal written from the company.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClSaveMgr.h"
#include <cstring>
#include "TblRecords.h"
#include "com/textconv.h"
#include "db/procs.h"
#include "t020/ClT020Access.h"
#include "t020/ClT020Proc.h"
#include "t020/ClT020Siwake.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "tests/t020_checker.h"
#include "wm_testopencompany.h"
#include "wmgen.h"

namespace {

DATE T020AccessDay(int y, int m, int d) {
  DATE v = 0;
  wp::PartsToDate(y, m, d, 0, 0, 0, &v);
  return v;
}

long T020Count(IZAMDatabase* db, const char* sql) {
  ClDataAcr acr;
  ZAMBINDINFO b{0, DBTYPE_I4, 4};
  long rows = 0;
  if (acr.CreateRecordset(1, sql, &b, 1, 8, &rows) < 0 || rows < 1) return -1;
  int32_t n = 0;
  acr.GetRecordData(4, reinterpret_cast<char*>(&n), 1);
  (void)db;
  return n;
}

// A settings row of one item: every class posts `kari`/`kashi`, described as `text`.
std::map<std::string, std::string> T020Ssett(int shikyu, int type, const char* item, int kari, int kashi, const char* text,
                                         int eigyo = 0, int gyoushu = 0) {
  std::map<std::string, std::string> v{{"ShikyuType", std::to_string(shikyu)},
                                       {"ItemType", std::to_string(type)},
                                       {"EigyoKeitai", std::to_string(eigyo)},
                                       {"Gyoushu", std::to_string(gyoushu)},
                                       {"ItemId", std::string("'") + item + "'"}};
  for (int c = 1; c <= 8; ++c) {
    const std::string e = "Entry" + std::to_string(c);
    v[e + "Code1"] = std::to_string(kari);
    v[e + "Code3"] = std::to_string(kashi);
    v[e + "Text"] = std::string("'") + text + "'";
  }
  return v;
}

class T020Company : public ::testing::Test {
 protected:
  void SetUp() override {
    co_.Open("t020acc", true);
    if (IsSkipped() || HasFatalFailure()) return;
    Exec("DELETE FROM COMPT");
    co_.Row("COMPT", {{"EigyoKeitai", "0"}, {"Gyoushu", "0"}, {"HasuAdjustType", "1"}});
  }
  void TearDown() override { co_.Close(); }
  void Exec(const char* sql) { co_.Srv()->Execute(sql); }
  // Two employees of different classes and departments, a pay month, a
  // bonus round and a standalone adjustment.
  void Seed() {
    co_.Row("SHEDT", {{"ShainID", "1"}, {"ShainType", "4"}, {"BumonID", "10"}, {"GroupID", "1"}});
    co_.Row("SHEDT", {{"ShainID", "2"}, {"ShainType", "6"}, {"BumonID", "20"}, {"GroupID", "1"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "1"}, {"DeptCode", "10"}, {"DeptName", "'営業部'"}});
    co_.Row("BUMNT", {{"DaiIchiCode", "2"}, {"DeptCode", "20"}, {"DeptName", "'製造部'"}});
    co_.Row("BSETT", {{"DaiIchiCode", "1"}, {"JournalDeptCode1", "10"}, {"JournalDeptCode2", "300"},
                      {"JournalDeptName", "'営業'"}});
    co_.Row("SSETT", T020Ssett(1, 2, "12001", 8220, 3150, "基本給"));
    co_.Row("SSETT", T020Ssett(1, 2, "12101", 8220, 3150, "役職手当"));
    co_.Row("SSETT", T020Ssett(1, 3, "13006", 3150, 3190, "所得税"));
    co_.Row("SSETT", T020Ssett(1, 9, "91002", 3150, 1540, "端数"));
    co_.Row("SSETT", T020Ssett(2, 2, "22001", 8230, 3150, "賞与"));
    co_.Row("SSETT", T020Ssett(3, 9, "93001", 3190, 1110, "年調還付"));
    co_.Row("PCNTT", {{"GroupId", "1"}, {"GroupName", "'本社'"}});
    co_.Row("PCLDT", {{"GroupId", "1"}, {"CurrentPayYear", "2025"}, {"PayDate1", "'2025-01-24 00:00:00'"}});
    // The fixed items in the header's columns, the others in item rows.
    co_.Row("PHEDT", {{"PayYM", "202501"}, {"ShainID", "1"}, {"GroupID", "1"}, {"BumonID", "10"}, {"BasepayKin", "300000"},
                      {"IncomeTaxJisitu", "8000"}, {"PrevHasuKin", "300"}});
    co_.Row("PHEDT", {{"PayYM", "202501"}, {"ShainID", "2"}, {"GroupID", "1"}, {"BumonID", "20"}, {"BasepayKin", "250000"}});
    co_.Row("PSKJT", {{"PayYM", "202501"}, {"ShainId", "1"}, {"ItemId", "'12101'"}, {"GroupID", "1"}, {"ItemType", "2"},
                      {"Amount", "20000"}});
    co_.Row("PSKJT", {{"PayYM", "202501"}, {"ShainId", "2"}, {"ItemId", "'13101'"}, {"GroupID", "1"}, {"ItemType", "3"},
                      {"Amount", "0"}});
    co_.Row("BCLDT", {{"ShoriYear", "2025"}, {"BonusName1", "'夏季賞与'"}, {"BonusDate1", "'2025-07-10 00:00:00'"}});
    co_.Row("BHEDT", {{"ShoriYearCount", "202501"}, {"ShainID", "1"}, {"BumonID", "10"}, {"BonusKin", "500000"}});
    co_.Row("NDATT", {{"NenchoYY", "2025"}, {"ShainID", "2"}, {"NenchoKin", "12000"},
                      {"NenchoYMD", "'2026-01-20 00:00:00'"}});
  }

  wmtest::OpenCompany co_;
};

TEST_F(T020Company, CallTexts) {
  ClT020Access a;
  StT020TAISHOUINFO* t = nullptr;
  StT020SSETTINFO* s = nullptr;
  StT020SIWAKEINFO* w = nullptr;
  StT020BUMONINFO* b = nullptr;
  StBSETTINFO* bs = nullptr;
  int* codes = nullptr;
  char text[31];
  StT020SSETTINFO row{};
  row.ShikyuType = 1, row.ItemType = 2, row.EigyoKeitai = 0, row.Gyoushu = 1;
  T020Copy(row.ItemCode, "12001");
  T020Copy(row.ItemId, "12000");
  row.Code[0][0] = 8220;
  row.Code[7][3] = 5;
  T020Copy(row.Text[0], "O'Brien");
  StT020BUMONINFO bm{1, 2, 3, 10, "営業", 300, "営'業"};
  StBSETTINFO bset{};
  bset.DaiIchiCode = 1, bset.CreateYMD = T020AccessDay(2024, 4, 1), bset.JournalDeptCode1 = 10, bset.JournalDeptCode2 = 300;
  const DATE time = T020AccessDay(2025, 1, 24) + 0.5;
  auto codeList = [] {
    std::string s = ", 8220";
    for (int i = 1; i < 31; ++i) s += ", 0";
    return s + ", 5, 'O''Brien', '', '', '', '', '', '', ''";
  }();
  struct Case {
    std::function<void()> call;
    std::string text;
  } cases[] = {
      {[&] { a.GetTaishou(202501, 202402, &t); }, "{call kwen_sp_T020_GetTaishou('2025/01/01','2024/02/29')}"},
      {[&] { a.GetTaishou(0, 202412, &t); }, "{call kwen_sp_T020_GetTaishou('','2024/12/31')}"},
      {[&] { a.UpdateCompt("C:\\a'b\\"); }, "{call kwen_sp_T020_UpdateCompt('C:\\a''b\\')}"},
      {[&] { a.GetSsett(0, &s, 1, 0); }, "{call kwen_sp_T020_GetSystemSsett('1','0')}"},
      {[&] { a.GetSsett(1, &s, 0, 1); }, "{call kwen_sp_T020_GetFreeSsett('0','1')}"},
      {[&] { a.GetFreeMasterSsett(&s, 1, 1); }, "{call kwen_sp_T020_GetFreeMasterSsett('1','1')}"},
      {[&] { a.UpdateSsett(&row, time); },
       "{call kwen_sp_T020_UpdateSSETT( 1, 2, 0, 1, '12001', '2025-01-24 12:00:00'" + codeList + ")}"},
      {[&] { a.DeleteAllSsett(); }, "{call kwen_sp_T020_DeleteAllSSETT}"},
      {[&] { a.DeleteAllBsett(); }, "{call kwen_sp_T020_DeleteAllBSETT}"},
      {[&] { a.GetBumon(&b); }, "{call kwen_sp_T020_GetBumon}"},
      {[&] { a.UpdateBsett(&bm, time); },
       "{call kwen_sp_T020_UpdateBSETT( 1, 2, 3, '2025-01-24 12:00:00', 10, 300, '営''業')}"},
      {[&] { a.SsettCount(); }, "{call kwen_sp_T020_SSETTCount}"},
      {[&] { a.SupplyBsett(); }, "{call kwen_sp_T020_SupplyBSETT}"},
      {[&] { a.GetSiwakePay(&w, 202501, 1, 1); }, "{call kwen_sp_T020_GetSiwakePay1Ex(202501, 1)}"},
      {[&] { a.GetSiwakePay(&w, 202501, 1, 0); }, "{call kwen_sp_T020_GetSiwakePay2Ex(202501, 1)}"},
      {[&] { a.GetSiwakeBonus(&w, 202501, 1); }, "{call kwen_sp_T020_GetSiwakeBouns1(202501)}"},
      {[&] { a.GetSiwakeBonus(&w, 202501, 0); }, "{call kwen_sp_T020_GetSiwakeBouns2(202501)}"},
      {[&] { a.GetSiwakeAjust(&w, "2026-01-20 00:00:00", 1); },
       "{call kwen_sp_T020_GetSiwakeAjust1('2026-01-20 00:00:00')}"},
      {[&] { a.GetSiwakeAjust(&w, "2026-01-20 00:00:00", 0); },
       "{call kwen_sp_T020_GetSiwakeAjust2('2026-01-20 00:00:00')}"},
      {[&] { a.GetTekiyo(4, 1, 0, 0, 8220, 0, 3150, 0, text); },
       "{call kwen_sp_T020_GetTekiyo(4, 1, 0, 0, 8220, 0, 3150, 0)}"},
      {[&] { a.GetNotExistFreeSsett(&codes, 0, 1); }, "{call kwen_sp_T020_GetNotExistFreeSSETT('0','1')}"},
      {[&] { a.GetNotExistFreeItem(&codes); }, "{call kwen_sp_T020_GetNotExistFreeITEMT}"},
      {[&] { a.GetAllBsett(&bs); }, "{call kwen_sp_T020_GetAllBSETT}"},
      {[&] { a.InsertBsett(&bset, time); },
       "{call kwen_sp_T020_InsertBSETT( 1, 0, 0, '2024-04-01 00:00:00', '2025-01-24 12:00:00', 10, 300, '')}"},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(a.LastText(), c.text);
  }
  EXPECT_EQ(ClT020Access::InsertText(row, time),
            "{call kwen_sp_T020_InsertSSETT( 1, 2, 0, 1, '12000', '2025-01-24 12:00:00'" + codeList + ")}");
  int32_t c5[8][4] = {{8220, 0, 0, 5}};
  char t5[8][31] = {"x"};
  EXPECT_EQ(ClT020Access::InsertText5(1, 2, 0, 1, 12001, time, c5, t5, 31),
            "{call kwen_sp_T020_InsertSSETT( 1, 2, 0, 1, 12001, '2025-01-24 12:00:00', 8220, 0, 0, 5" +
                [] {
                  std::string s;
                  for (int i = 4; i < 32; ++i) s += ", 0";
                  return s;
                }() +
                ", 'x', '', '', '', '', '', '', '')}");
  delete[] t;
  delete[] s;
  delete[] w;
  delete[] b;
  delete[] bs;
  delete[] codes;
  // Null out pointers are refused before any call.
  EXPECT_EQ(a.GetTaishou(202501, 202501, nullptr), -10007);
  EXPECT_EQ(a.GetTekiyo(1, 1, 0, 0, 0, 0, 0, 0, nullptr), -10007);
}

TEST_F(T020Company, PaymentsAndSourceRows) {
  Seed();
  ClT020Access a;
  StT020TAISHOUINFO* t = nullptr;
  ASSERT_EQ(a.GetTaishou(202501, 202612, &t), 3);
  EXPECT_EQ(+t[0].Kind, 0);
  EXPECT_EQ(wp::DateToYmd(t[0].PayDate), 20250124);
  EXPECT_EQ(+t[0].Key1, 202501);
  EXPECT_EQ(+t[0].Key2, 1);
  EXPECT_STREQ(t[0].Name, "本社");
  EXPECT_EQ(+t[1].Kind, 1);
  EXPECT_EQ(wp::DateToYmd(t[1].PayDate), 20250710);
  EXPECT_EQ(+t[1].Key1, 202501);
  EXPECT_EQ(+t[2].Kind, 2);
  EXPECT_EQ(wp::DateToYmd(t[2].PayDate), 20260120);
  delete[] t;
  t = nullptr;
  ASSERT_EQ(a.GetTaishou(202502, 202512, &t), 1);  // only the bonus
  EXPECT_EQ(+t[0].Kind, 1);
  delete[] t;

  StT020SIWAKEINFO* w = nullptr;
  ASSERT_EQ(a.GetSiwakePay(&w, 202501, 1, 0), 5);
  struct Want {
    const char* item;
    int32_t cls, dept, kari, kashi;
    const char* text;
    int64_t yen;
  } pay[] = {{"12001", 4, 300, 8220, 3150, "基本給", 300000},
             {"12101", 4, 300, 8220, 3150, "役職手当", 20000},
             {"13006", 4, 300, 3150, 3190, "所得税", 8000},
             {"91002", 4, 300, 3150, 1540, "端数", 300},
             {"12001", 6, 10000, 8220, 3150, "基本給", 250000}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(w[i].ItemCode, pay[i].item);
    EXPECT_EQ(+w[i].ShainType, +pay[i].cls);
    EXPECT_EQ(+w[i].Bumon, +pay[i].dept);
    EXPECT_EQ(+w[i].KariCode, +pay[i].kari);
    EXPECT_EQ(+w[i].KashiCode, +pay[i].kashi);
    EXPECT_STREQ(w[i].Tekiyo, pay[i].text);
    EXPECT_EQ(+w[i].Amount.int64, pay[i].yen * 10000);
    EXPECT_EQ(wp::DateToYmd(w[i].Date), 20250124);
  }
  delete[] w;
  w = nullptr;
  ASSERT_EQ(a.GetSiwakePay(&w, 202501, 1, 1), 5);
  EXPECT_STREQ(w[0].Tekiyo, "");  // the 1 variants leave the description out
  delete[] w;
  w = nullptr;
  ASSERT_EQ(a.GetSiwakeBonus(&w, 202501, 0), 1);
  EXPECT_EQ(+w[0].KariCode, 8230);
  EXPECT_EQ(+w[0].Bumon, 300);
  EXPECT_EQ(wp::DateToYmd(w[0].Date), 20250710);
  delete[] w;
  w = nullptr;
  ASSERT_EQ(a.GetSiwakeAjust(&w, "2026-01-20 00:00:00", 0), 1);
  EXPECT_STREQ(w[0].ItemCode, "93001");
  EXPECT_EQ(+w[0].ShainType, 6);
  EXPECT_EQ(+w[0].Bumon, 10000);
  EXPECT_EQ(+w[0].KariCode, 3190);
  EXPECT_EQ(+w[0].Amount.int64, 12000 * 10000);
  delete[] w;
}

TEST_F(T020Company, DescriptionsOfMergedLines) {
  co_.Row("SSETT", T020Ssett(1, 2, "12001", 8220, 3150, "基本給"));
  co_.Row("SSETT", T020Ssett(1, 2, "12002", 8220, 3150, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"));  // 27 bytes
  co_.Row("SSETT", T020Ssett(1, 2, "12003", 8220, 1540, "single"));
  co_.Row("SSETT", T020Ssett(1, 2, "12004", 8220, 1110, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01"));  // 28
  co_.Row("SSETT", T020Ssett(1, 2, "12005", 8220, 1110, "other"));
  co_.Row("SSETT", T020Ssett(2, 3, "23000", 3150, 3190, "テンプレ"));
  co_.Row("SSETT", T020Ssett(2, 3, "23001", 3150, 3190, "健康保険"));
  co_.Row("SSETT", T020Ssett(2, 3, "23002", 3150, 3190, "健康保険"));
  ClT020Access a;
  char text[31] = "unchanged";
  struct Case {
    int shikyu, kari, kashi;
    const char* want;
  } cases[] = {{1, 8220, 3150, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0 他"},
               {1, 8220, 1540, "single"},
               {1, 8220, 1110, "other 他"},
               {1, 8220, 9999, ""},
               {2, 3150, 3190, "健康保険 他"}};
  for (const Case& c : cases) {
    ASSERT_EQ(a.GetTekiyo(4, c.shikyu, 0, 0, c.kari, 0, c.kashi, 0, text), 0);
    EXPECT_STREQ(text, c.want);
  }
  // The 28-byte text itself comes back without " 他" when it is kept.
  co_.Row("SSETT", T020Ssett(1, 2, "12006", 8220, 2000, "short"));
  co_.Row("SSETT", T020Ssett(1, 2, "12007", 8220, 2000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01"));
  ASSERT_EQ(a.GetTekiyo(4, 1, 0, 0, 8220, 0, 2000, 0, text), 0);
  EXPECT_STREQ(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
}

TEST_F(T020Company, SettingsAndTheirDefaults) {
  ClGyomuMgr* g = ClGyomuMgr::Instance();
  g->SetNowYM(201403, 201301);
  ClT020Proc p;
  ASSERT_EQ(p.Init(), 0);
  EXPECT_EQ(p.m_fromCompany, 0);  // no folder in the company record
  EXPECT_EQ(+p.m_rec.Format, 63);
  EXPECT_EQ(+p.m_rec.TaxRate, 1);
  // In the user's own documents folder, not the machine's shared data.
  EXPECT_EQ(std::string(p.m_rec.OutFile), wp::DocumentsFolderWin() + "siwake.txt");
  EXPECT_EQ(std::string(p.m_rec.OutFile).find("ProgramData"), std::string::npos);
  EXPECT_EQ(+p.m_rec.FromYear * 100 + p.m_rec.FromMonth, 201403);
  struct Case {
    long ym;
    const char* item11;
    const char* item16;
    int32_t rate;
  } cases[] = {{201403, nullptr, nullptr, 1}, {201403, "0", nullptr, 0}, {201404, "0", nullptr, 2},
               {201910, nullptr, nullptr, 3}, {201909, nullptr, "1", 1}, {201910, nullptr, "2", 3}};
  for (const Case& c : cases) {
    Exec("DELETE FROM DLGIT");
    if (c.item11) { ASSERT_EQ(g->UpdateDlgit(9020, 11, 0, c.item11, 1), 0); }
    if (c.item16) { ASSERT_EQ(g->UpdateDlgit(9020, 16, 0, c.item16, 1), 0); }
    g->SetNowYM(c.ym, 201301);
    ASSERT_EQ(p.ResetSettings(), 0);
    EXPECT_EQ(+p.m_rec.TaxRate, +c.rate) << c.ym;
  }
  // Stored settings of the company are used while its folder matches them.
  Exec("DELETE FROM DLGIT");
  Exec("UPDATE COMPT SET COMPT_AccorvaDataFolder = 'C:\\mst\\'");
  const char* items[] = {"C:\\mst\\", "C:\\out\\j.txt", "2024", "4", "2025", "3", "50", "0", "7",
                         "1",         "3",              "0",    "1", "x",    "1"};
  for (int i = 0; i < 15; ++i)
    ASSERT_EQ(g->UpdateDlgit(9020, i == 10 ? 16 : i + 1, 0, items[i], 1), 0) << i;
  g->SetNowYM(202501, 201301);
  ASSERT_EQ(p.Init(), 0);
  EXPECT_EQ(p.m_fromCompany, 1);
  EXPECT_STREQ(p.m_rec.OutFile, "C:\\out\\j.txt");
  EXPECT_EQ(+p.m_rec.Format, 50);
  EXPECT_EQ(+p.m_rec.StartNo, 7);
  EXPECT_EQ(+p.m_rec.TaxRate, 3);  // item 16 for formats from 26
  EXPECT_EQ(+p.m_rec.Husen1, 1);
  EXPECT_EQ(+p.m_rec.Husen2, 0);
  EXPECT_EQ(+p.m_rec.TekiyoMode, 1);
  EXPECT_EQ(+p.m_rec.FromYear * 100 + p.m_rec.FromMonth, 202501);  // always the pay month
  // A folder in direct-transfer form that differs from the stored one is cleared.
  Exec("UPDATE COMPT SET COMPT_AccorvaDataFolder = 'ON data1'");
  ASSERT_EQ(p.Init(), 0);
  EXPECT_EQ(p.m_fromCompany, 0);
  EXPECT_STREQ(p.m_rec.Folder, "");
  EXPECT_EQ(+p.m_rec.Format, 63);
  // The user's saved record stands in for stored settings below format 12;
  // its texts are terminated in their fields.
  Exec("DELETE FROM DLGIT");
  const std::string folder(256, 'A');
  Exec(("UPDATE COMPT SET COMPT_AccorvaDataFolder = '" + folder + "'").c_str());
  ASSERT_EQ(g->UpdateDlgit(9020, 1, 0, folder.c_str(), 1), 0);
  ASSERT_EQ(g->UpdateDlgit(9020, 7, 0, "5", 1), 0);
  StT0200001 saved{};
  std::memset(saved.Folder, 'A', sizeof saved.Folder);
  std::memset(saved.OutFile, 'B', sizeof saved.OutFile);
  saved.Format = 44;
  saved.TaxRate = 2;
  ASSERT_EQ(ClSaveMgr::Instance()->SetSaveData(2, "T0200001", &saved, sizeof saved), 0);
  ASSERT_EQ(p.Init(), 0);
  EXPECT_EQ(p.m_fromCompany, 1);
  EXPECT_EQ(+p.m_rec.Format, 44);
  EXPECT_EQ(+p.m_rec.TaxRate, 2);
  EXPECT_EQ(std::strlen(p.m_rec.OutFile), 260u);
  EXPECT_EQ(std::string(p.m_rec.Folder), folder);
  char ymd[32];
  p.FormatYmd(0, ymd);
  EXPECT_STREQ(ymd, "");
  p.FormatYmd(T020AccessDay(2025, 1, 24), ymd);
  EXPECT_STREQ(ymd, "2025年 1月24日");
}

// Replaces the insert so that its fifth call fails.
void T020FailFifthInsert(int* calls) {
  std::vector<std::string> params;
  for (int i = 0; i < 46; ++i) params.push_back("p" + std::to_string(i));
  wpdb::RegisterNativeProcedure(
      "kwen_sp_T020_InsertSSETT", params,
      [calls](wpdb::ProcContext& ctx, const std::vector<wpdb::Value>&) {
        if (++*calls == 5) throw std::runtime_error("disk full");
        ctx.Exec("INSERT INTO SSETT (SSETT_ShikyuType, SSETT_ItemType, SSETT_EigyoKeitai, SSETT_Gyoushu, SSETT_ItemId) "
                 "VALUES (9, 9, 9, 9, ?)",
                 {wpdb::Value::OfText("x" + std::to_string(*calls))});
      },
      true);
}

TEST_F(T020Company, DefaultSettingsGoInWholeOrNotAtAll) {
  ClGyomuMgr::Instance()->SetNowYM(202501, 201301);
  ClT020Proc p;
  ASSERT_EQ(p.Init(), 0);
  ASSERT_EQ(p.RestoreSsett(0), 0);
  const long all = p.SsettCount();
  EXPECT_EQ(all, 208);
  // A free item without settings gets its group's template.
  co_.Row("ITEMT", {{"ItemID", "'12345'"}, {"ItemType", "2"}, {"PayBonusType", "1"}, {"SysFreeType", "2"}});
  ASSERT_EQ(p.SupplySsett(0), 0);
  EXPECT_EQ(T020Count(co_.Srv(), "SELECT COUNT(*) FROM SSETT WHERE SSETT_ItemId = '12345'"), 1);
  EXPECT_EQ(T020Count(co_.Srv(), "SELECT SSETT_Entry1Code1 FROM SSETT WHERE SSETT_ItemId = '12345' AND "
                             "SSETT_EigyoKeitai = 0 AND SSETT_Gyoushu = 0"),
            8210);
  const long before = p.SsettCount();
  int calls = 0;
  T020FailFifthInsert(&calls);
  EXPECT_LT(p.RestoreSsett(0), 0);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(p.SsettCount(), before);
  EXPECT_EQ(T020Count(co_.Srv(), "SELECT COUNT(*) FROM SSETT WHERE SSETT_ShikyuType = 9"), 0);
  // The removal of a deleted item's rows reinserts in one transaction too.
  co_.Row("SSETT", T020Ssett(1, 2, "12250", 8220, 3150, "gone"));
  calls = 0;
  EXPECT_LT(p.SupplySsett(0), 0);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(p.SsettCount(), before + 1);
  EXPECT_EQ(T020Count(co_.Srv(), "SELECT COUNT(*) FROM SSETT WHERE SSETT_ItemId = '12250'"), 1);
}

TEST_F(T020Company, AJournalOfTheCompany) {
  Seed();
  ClGyomuMgr::Instance()->SetNowYM(202501, 201301);
  std::filesystem::path mst = std::filesystem::path(getenv("WAGEMONT_HOME")) / "drives/c/mst";
  std::filesystem::create_directories(mst);
  auto file = [&](const char* name, const std::string& lines) { t020check::WriteCrLf(mst / name, lines); };
  file("m_kaisha.csv", "1,1,0,\"テスト\",20250101,20251231,0,1,1,1\n");
  file("m_kamoku.csv",
       "1,8220,\"給料手当\",\"\",\"\",1,9,0,0,0,0,1,1\n2,3150,\"未払金\",\"\",\"\",1,4,1,0,0,0,0,1\n"
       "3,3190,\"預り金\",\"\",\"\",1,4,1,0,0,0,0,1\n4,1540,\"仮払金\",\"\",\"\",1,1,0,0,0,0,0,1\n");
  file("m_bumon.csv", "1,300,\"営業\",\"営業\",\"\",1,\"1\"\n");
  Exec("UPDATE COMPT SET COMPT_AccorvaDataFolder = 'C:\\mst\\'");
  ClT020Proc p;
  ASSERT_EQ(p.Init(), 0);
  T020Copy(p.m_rec.OutFile, "C:\\mst\\siwake.txt");
  p.m_rec.Format = 0;
  p.m_rec.StartNo = 1;
  StT020TAISHOUINFO* t = nullptr;
  ASSERT_EQ(p.GetTaishou(202501, 202501, &t), 1);
  ClT020Siwake sw(&p, 0, nullptr);
  sw.SetPayments(t, 1, {1});
  delete[] t;
  // Department 10 moved to level 5 since its mapping was written, and a
  // mapping of a department that is gone: step 2 brings them in line.
  Exec("UPDATE BUMNT SET BUMNT_DaiIchiCode = 5 WHERE BUMNT_DeptCode = 10");
  co_.Row("BSETT", {{"DaiIchiCode", "9"}, {"JournalDeptCode1", "99"}, {"JournalDeptCode2", "900"},
                    {"JournalDeptName", "'旧'"}});
  ASSERT_EQ(sw.PrepareSiwake(), 0);
  EXPECT_EQ(T020Count(co_.Srv(), "SELECT BSETT_DaiIchiCode FROM BSETT WHERE BSETT_JournalDeptCode1 = 10"), 5);
  EXPECT_EQ(T020Count(co_.Srv(), "SELECT BSETT_JournalDeptCode2 FROM BSETT WHERE BSETT_JournalDeptCode1 = 10"), 300);
  EXPECT_EQ(T020Count(co_.Srv(), "SELECT COUNT(*) FROM BSETT WHERE BSETT_JournalDeptCode1 = 99"), 0);
  int unposted = 0;
  ASSERT_EQ(sw.CheckSiwakeKamoku(&unposted), 5);
  EXPECT_EQ(unposted, 0);
  // 8220/3150 300,000 and 20,000 (department 300, two descriptions),
  // 3150/3190 8,000, 91002 of 300 reversed (1540/3150), then the second
  // employee's 250,000 without a department.
  ASSERT_EQ(sw.WriteSiwakeFile(5), 5);
  std::ifstream in(mst / "siwake.txt", std::ios::binary);
  const std::string got(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(got,
            "\"1\",2025,1,24,\"0\",3,5,8220,0,300,0,3150,0,0,0,300000,0,300000,0,\"0\",\"基本給\",\"\"\r\n"
            "\"2\",2025,1,24,\"0\",3,5,8220,0,300,0,3150,0,0,0,20000,0,20000,0,\"0\",\"役職手当\",\"\"\r\n"
            "\"3\",2025,1,24,\"0\",3,5,3150,0,0,0,3190,0,0,0,8000,0,8000,0,\"0\",\"所得税\",\"\"\r\n"
            "\"4\",2025,1,24,\"0\",3,5,1540,0,0,0,3150,0,0,0,300,0,300,0,\"0\",\"端数\",\"\"\r\n"
            "\"5\",2025,1,24,\"0\",3,5,8220,0,0,0,3150,0,0,0,250000,0,250000,0,\"0\",\"基本給\",\"\"\r\n");
  EXPECT_EQ(+p.m_rec.StartNo, 6);
}

// A payment posts under the class its header kept when paid, as under its
// department: a class changed in the master since moves no past payment.
// A header without one of the eight classes takes the master's.
TEST_F(T020Company, APaymentPostsUnderTheClassItWasPaidUnder) {
  Seed();
  Exec("UPDATE SHEDT SET SHEDT_ShainType = 1 WHERE SHEDT_ShainID = 1");  // made a director since
  Exec("UPDATE PHEDT SET PHEDT_ShainType = 4 WHERE PHEDT_ShainID = 1");
  Exec("UPDATE BHEDT SET BHEDT_ShainType = 4 WHERE BHEDT_ShainID = 1");
  Exec("UPDATE PHEDT SET PHEDT_ShainType = 0 WHERE PHEDT_ShainID = 2");
  ClT020Access a;
  StT020SIWAKEINFO* w = nullptr;
  ASSERT_EQ(a.GetSiwakePay(&w, 202501, 1, 0), 5);
  const int32_t pay[] = {4, 4, 4, 4, 6};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(+w[i].ShainType, pay[i]) << w[i].ItemCode << " of row " << i;
  delete[] w;
  w = nullptr;
  ASSERT_EQ(a.GetSiwakeBonus(&w, 202501, 0), 1);
  EXPECT_EQ(+w[0].ShainType, 4);
  delete[] w;
  w = nullptr;
  Exec("UPDATE PHEDT SET PHEDT_ShainType = NULL WHERE PHEDT_ShainID = 1");
  ASSERT_EQ(a.GetSiwakePay(&w, 202501, 1, 0), 5);
  EXPECT_EQ(+w[0].ShainType, 1);
  EXPECT_EQ(+w[4].ShainType, 6);
  delete[] w;
}

// A company of another industry leaves class 6 out of the journal, and an
// employee without a class has no accounts: both are named with what they
// were paid, and the total of what is left out.
TEST_F(T020Company, WhatTheJournalLeavesOutIsNamed) {
  Seed();
  Exec("UPDATE COMPT SET COMPT_Gyoushu = 1");
  co_.Row("SHEDT", {{"ShainID", "3"}, {"ShainType", "0"}, {"BumonID", "10"}, {"GroupID", "1"}});
  co_.Row("PHEDT", {{"PayYM", "202501"}, {"ShainID", "3"}, {"GroupID", "1"}, {"BumonID", "10"}, {"BasepayKin", "100000"}});
  ClGyomuMgr::Instance()->SetNowYM(202501, 201301);
  std::string text;
  int64_t total = 0;
  // Every payment of the year ticked.
  auto leftOut = [&] {
    ClT020Proc p;
    ASSERT_EQ(p.Init(), 0);
    StT020TAISHOUINFO* t = nullptr;
    const int n = p.GetTaishou(202501, 202512, &t);
    ASSERT_GE(n, 1);
    ClT020Siwake sw(&p, 0, nullptr);
    sw.SetPayments(t, n, std::vector<int>(static_cast<size_t>(n), 1));
    delete[] t;
    ASSERT_EQ(sw.LeftOut(&text, &total), 0) << wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
  };
  leftOut();
  // Employee 2 (class 6): 250,000 of pay; employee 3 (no class): 100,000.
  // Employee 1 (class 4) is journaled and not named; the standalone
  // adjustment of employee 2 lies outside the year.
  EXPECT_EQ(total, 350000) << wpcom::Cp932ToUtf8(text);
  EXPECT_NE(text.find("社員コード 2 従業員区分 6：250,000円"), std::string::npos) << wpcom::Cp932ToUtf8(text);
  EXPECT_NE(text.find("社員コード 3 従業員区分 なし：100,000円"), std::string::npos) << wpcom::Cp932ToUtf8(text);
  EXPECT_EQ(text.find("社員コード 1 "), std::string::npos) << wpcom::Cp932ToUtf8(text);
  EXPECT_NE(text.find("合計：350,000円"), std::string::npos) << wpcom::Cp932ToUtf8(text);
  // The same company as a manufacturer journals class 6: only 3 is named.
  Exec("UPDATE COMPT SET COMPT_Gyoushu = 0");
  leftOut();
  EXPECT_EQ(total, 100000) << wpcom::Cp932ToUtf8(text);
}

// The clerk's task on a generated company: the default settings, the
// accounting product's masters for their accounts, and the journal of a
// pay month. Every amount of the month is in it once: the expense
// accounts carry the payments (ShikyuKinTotal), the deposits account the
// deductions (KojoTotalKin) and the payable account what is paid out
// (KojogoShikyuKin), as the pay headers hold them.
TEST(T020Generated, AJournalOfAPayMonthCarriesEveryAmount) {
  wmtest::OpenCompany co;
  co.Open("t020gen", true);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  wmgen::Settings st;
  st.employees = 40;
  st.firstMonth = st.lastMonth = 202504;
  st.bonusRounds = 0;
  st.fill = wmgen::kPay;
  wmgen::Made made;
  std::string err;
  ASSERT_EQ(wmgen::MakeCompany(co.Srv(), st, &made, &err), 0) << err;
  co.Srv()->Execute("UPDATE COMPT SET COMPT_AccorvaDataFolder = 'C:\\mst\\', COMPT_EigyoKeitai = 0, COMPT_Gyoushu = 0");
  // The generated corporation has no 専従者: the test makes the month's first
  // employee one, whom the journal leaves out.
  const std::string first = "(SELECT MIN(PHEDT_ShainID) FROM PHEDT WHERE PHEDT_PayYM = 202504)";
  co.Srv()->Execute(("UPDATE PHEDT SET PHEDT_ShainType = 8 WHERE PHEDT_PayYM = 202504 AND PHEDT_ShainID = " + first).c_str());
  co.Srv()->Execute(("UPDATE SHEDT SET SHEDT_ShainType = 8 WHERE SHEDT_ShainID = " + first).c_str());
  ClGyomuMgr::Instance()->SetNowYM(202504, 202504);
  const std::filesystem::path mst = std::filesystem::path(getenv("WAGEMONT_HOME")) / "drives/c/mst";
  std::filesystem::create_directories(mst);
  t020check::WriteDefaultMasters(mst);

  ClT020Proc p;
  ASSERT_EQ(p.Init(), 0);
  T020Copy(p.m_rec.OutFile, "C:\\mst\\siwake.txt");
  p.m_rec.Format = 50;
  StT020TAISHOUINFO* t = nullptr;
  const int n = p.GetTaishou(202504, 202504, &t);
  ASSERT_GT(n, 0);
  ClT020Siwake sw(&p, 0, nullptr);
  sw.SetPayments(t, n, std::vector<int>(static_cast<size_t>(n), 1));
  delete[] t;
  ASSERT_EQ(sw.PrepareSiwake(), 0) << wmtest::Detail();
  int unposted = 1;
  const int rows = sw.CheckSiwakeKamoku(&unposted);
  ASSERT_GT(rows, 0);
  EXPECT_EQ(unposted, 0);
  const int lines = sw.WriteSiwakeFile(rows);
  ASSERT_GT(lines, 0);
  std::ifstream in(mst / "siwake.txt", std::ios::binary);
  const std::string got(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(t020check::Check(got, "TT028OB", "3.02.00", true), "");
  // Net postings by account: debit amounts less credit amounts.
  std::map<int, int64_t> net;
  std::istringstream text(got);
  std::string line;
  int count = 0;
  while (std::getline(text, line)) {
    if (line.rfind("//QJF", 0) == 0) continue;
    const std::vector<std::string> f = t020check::Fields(line);
    ASSERT_EQ(f.size(), 33u);
    net[std::stoi(f[3])] += std::stoll(f[13]);
    net[std::stoi(f[15])] -= std::stoll(f[25]);
    ++count;
  }
  EXPECT_EQ(count, lines);
  auto sum = [](const char* col) {
    ClDataAcr acr;
    ZAMBINDINFO b{0, DBTYPE_CY, 8};
    long r = 0;
    // A company (営業形態 0, 業種 0) posts no pay of a 専従者給与対象者 (class 8).
    const std::string sql =
        std::string("SELECT SUM(PHEDT_") + col + ") FROM PHEDT WHERE PHEDT_PayYM = 202504 AND PHEDT_ShainType <> 8";
    int64_t v = 0;
    if (acr.CreateRecordset(1, sql.c_str(), &b, 1, 8, &r) >= 0 && r == 1)
      acr.GetRecordData(8, reinterpret_cast<char*>(&v), 1);
    return v / 10000;
  };
  int64_t expense = 0;
  for (int a : {7210, 7220, 7230, 8210, 8220, 8230, 8240, 8250}) expense += net[a];
  EXPECT_GT(expense, 0);
  EXPECT_EQ(expense, sum("ShikyuKinTotal"));
  EXPECT_EQ(-net[3190], sum("KojoTotalKin"));
  EXPECT_EQ(-net[3150], sum("KojogoShikyuKin"));
  // What the journal leaves out: the pay of the employees of class 8 or of
  // none, as their payment items sum it, the absence and lateness
  // deductions subtracted. One of them was absent (12,345 yen).
  auto yen = [](const std::string& sql) {
    ClDataAcr acr;
    ZAMBINDINFO b{0, DBTYPE_CY, 8};
    long r = 0;
    int64_t v = 0;
    if (acr.CreateRecordset(1, sql.c_str(), &b, 1, 8, &r) >= 0 && r == 1)
      acr.GetRecordData(8, reinterpret_cast<char*>(&v), 1);
    return v / 10000;
  };
  const std::string leftOut =
      "(SELECT PHEDT_ShainID FROM PHEDT LEFT JOIN SHEDT ON SHEDT_ShainID = PHEDT_ShainID WHERE PHEDT_PayYM = 202504 "
      "AND COALESCE(CASE WHEN PHEDT_ShainType BETWEEN 1 AND 8 THEN PHEDT_ShainType END, SHEDT_ShainType, 0) "
      "NOT BETWEEN 1 AND 7)";
  co.Srv()->Execute(("UPDATE PHEDT SET PHEDT_KekinKoujyo = 12345 WHERE PHEDT_PayYM = 202504 AND PHEDT_ShainID = "
                     "(SELECT MIN(PHEDT_ShainID) FROM PHEDT WHERE PHEDT_ShainID IN " + leftOut + ")")
                        .c_str());
  std::string items;
  for (const char* c : {"BasepayKin", "UpdownKinTaxation", "UpdownKinTaxFree", "UsualOverworkKin", "NightOverworkKin",
                        "HolidayOverworkKin", "HolidayNightOverworkKin", "LegalHolidayOverworkKin",
                        "LegalHolidayNightOverworkKin", "LegalOverworkKin", "TsukinhiKinTaxation", "TsukinhiKinTaxFree",
                        "MealKinTaxation", "MealKinTaxFree", "NightDutyTaxation", "NightDutyTaxFree"})
    items += std::string(" + PHEDT_") + c;
  const int64_t leftPay =
      yen("SELECT SUM(0" + items + " - PHEDT_KekinKoujyo - PHEDT_TisouKoujyo) FROM PHEDT WHERE PHEDT_PayYM = 202504 "
          "AND PHEDT_ShainID IN " + leftOut) +
      yen("SELECT COALESCE(SUM(PSKJT_Amount), 0) FROM PSKJT WHERE PSKJT_PayYM = 202504 AND PSKJT_ItemType = 2 AND "
          "PSKJT_ShainId IN " + leftOut);
  ASSERT_GT(leftPay, 0) << "the company has employees the journal leaves out";
  ClT020Siwake again(&p, 0, nullptr);
  {
    StT020TAISHOUINFO* t2 = nullptr;
    const int n2 = p.GetTaishou(202504, 202504, &t2);
    ASSERT_EQ(n2, n);
    again.SetPayments(t2, n2, std::vector<int>(static_cast<size_t>(n2), 1));
    delete[] t2;
  }
  ASSERT_EQ(again.PrepareSiwake(), 0) << wmtest::Detail();
  ASSERT_GT(again.CheckSiwakeKamoku(&unposted), 0);
  EXPECT_EQ(unposted, 0);
  std::string leftText;
  int64_t leftTotal = 0;
  ASSERT_EQ(again.LeftOut(&leftText, &leftTotal), 0);
  EXPECT_EQ(leftTotal, leftPay) << wpcom::Cp932ToUtf8(leftText);
  co.Close();
}

}  // namespace
