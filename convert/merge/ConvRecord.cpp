// The record transforms of the system, master and processing-month tables:
// older rows into the current records, by the rules the merge relies on
// (the payroll product's rows win, names of the older products made
// current). Stamps: CreateYMD from the source, UpdateYMD now.
#include "ClConvRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "ClEnvMgr.h"
#include "win/oledate.h"

namespace {
// The default clock behind RecordNow: the current time as an OLE date number.
double ConvRecordClock() { return COleDateTime::GetCurrentTime().m_dt; }

// A fixed-width text copied into a fixed-width field, always ended.
template <size_t N, size_t M>
void ConvRecordText(char (&to)[N], const char (&from)[M]) {
  // The read is bounded by M, so a source field filled to its last byte without an end is not
  // overrun, and N - 1 keeps room for the ending zero. A 30-byte text going into a 21-byte field
  // keeps 20 bytes.
  const size_t n = std::min(N - 1, strnlen(from, M));
  std::memcpy(to, from, n);
  to[n] = '\0';
}
template <size_t N>
void ConvRecordName(char (&to)[N], const char* text) {
  // strncpy fills the rest of the field with zeros but writes no end when the text takes all N - 1
  // bytes, hence the explicit zero in the last place.
  std::strncpy(to, text, N - 1);
  to[N - 1] = '\0';
}

struct ConvRecordPair {
  int32_t from, position, kino;
};
// Payroll function number -> menu position.
constexpr ConvRecordPair kConvRecordPayrollMenu[] = {
    {1010, 2, 0},    {1020, 3, 0},    {1030, 5, 0},    {1040, 6, 0},    {1050, 8, 0},    {1060, 9, 0},
    {1070, 11, 0},   {1080, 12, 0},   {1090, 13, 0},   {2010, 20, 0},   {2020, 21, 0},   {2030, 22, 0},
    {2040, 23, 0},   {2050, 24, 0},   {2060, 29, 0},   {2070, 30, 0},   {2080, 31, 0},   {2090, 32, 0},
    {2100, 34, 0},   {2110, 36, 0},   {2120, 38, 0},   {2130, 35, 0},   {2140, 40, 0},   {3020, 42, 0},
    {3030, 43, 0},   {3040, 45, 0},   {3050, 46, 0},   {3060, 47, 0},   {3070, 49, 0},   {3080, 50, 0},
    {3090, 51, 0},   {3100, 53, 0},   {4010, 55, 0},   {4020, 57, 0},   {4030, 58, 0},   {4040, 60, 0},
    {4050, 61, 0},   {4060, 63, 0},   {5010, 65, 0},   {5020, 67, 0},   {5030, 70, 0},   {5040, 71, 0},
    {5050, 72, 0},   {5070, 74, 0},   {5080, 75, 0},   {5090, 76, 0},   {5100, 77, 0},   {5110, 78, 0},
    {6010, 80, 0},   {6020, 81, 0},   {6030, 83, 0},   {6040, 84, 0},   {6050, 85, 0},   {6060, 87, 0},
    {6070, 88, 0},   {6080, 90, 0},   {7010, 92, 0},   {7020, 93, 0},   {7030, 94, 0},   {8010, 96, 0},
    {8020, 97, 0},   {8030, 98, 0},   {8050, 100, 0},  {8060, 101, 0},  {8070, 103, 0},  {9020, 136, 0},
    {9030, 137, 0},  {9040, 139, 0},  {9050, 141, 0},  {9060, 142, 0},  {9070, 144, 0},  {9110, 145, 0},
    {10010, 161, 0},
};
// Personnel function number -> menu position and new function number; the
// entries marked `both` are the attendance and personnel functions that a
// company with both sources takes from the personnel product.
struct ConvRecordPersonnel {
  int32_t from, position, kino;
  bool both;
};
// An entry reads old number, menu position, new number, `both`. For example 2030 goes to position
// 26 as function 13100 and also counts for a company with both sources, while 2010 keeps its
// number and counts only in mode 1.
constexpr ConvRecordPersonnel kConvRecordPersonnelMenu[] = {
    {1010, 2, 1010, false},    {1020, 3, 1020, false},    {1040, 5, 1030, false},   {1050, 6, 1040, false},
    {1070, 8, 1050, false},    {1080, 9, 1060, false},    {1100, 11, 1070, false},  {1110, 12, 1080, false},
    {1130, 13, 1090, false},   {2010, 20, 2010, false},   {2030, 26, 13100, true},  {2060, 27, 13110, true},
    {2090, 29, 2060, false},   {4010, 107, 13010, true},  {4040, 109, 13040, true}, {4050, 110, 13050, true},
    {4080, 112, 13080, true},  {4090, 113, 13090, true},  {6010, 115, 14010, true}, {6030, 117, 14030, true},
    {6040, 119, 14040, true},  {6060, 121, 14060, true},  {6070, 122, 14070, true}, {8040, 139, 9040, false},
    {8060, 144, 9070, false},  {12080, 161, 10010, false},
};
}  // namespace

namespace convhook {
// The transforms take their "now" stamps through this pointer, so assigning another function
// changes the clock for all of them at once.
double (*RecordNow)() = ConvRecordClock;
}  // namespace convhook

// Source 1 takes the p pair and any other value the q pair; the third value is fixed.
int ClConvRecord::MakeKsykInfo(long source, long p1, long p2, long q1, long q2, StKSYKINFO* out) const {
  if (!out) return -10007;
  out->Value1 = static_cast<int32_t>(source == 1 ? p1 : q1);
  out->Value2 = static_cast<int32_t>(source == 1 ? p2 : q2);
  out->Value3 = 7;
  return 0;
}

// Mode 0 reads the payroll row, mode 1 the personnel row with the whole personnel table, and any
// other mode the personnel row with only the `both` entries. Number 1040 gives position 6 and
// stays 1040 in mode 0, gives position 5 and becomes 1030 in mode 1, and finds nothing in mode 2.
// The return is 0 even when nothing matches, so No == 0 is the only sign of an unmapped function.
int ClConvRecord::MakeKmnkKeyCode(const StConvKANO& payroll, const StConvKANO& personnel, StKMNKINFO* out,
                                  int mode) const {
  if (!out) return -10007;
  const StConvKANO& src = mode == 0 ? payroll : personnel;
  out->No = 0;
  // The payroll number is kept even when the table lacks it; a personnel number starts at 0 and is
  // set only by a match, so an old personnel number never reaches the output.
  out->KinoNo = mode == 0 ? src.KinoNo : 0;
  if (mode == 0) {
    for (const ConvRecordPair& p : kConvRecordPayrollMenu)
      if (p.from == src.KinoNo) out->No = p.position;
  } else {
    for (const ConvRecordPersonnel& p : kConvRecordPersonnelMenu)
      if (p.from == src.KinoNo && (mode == 1 || p.both)) {
        out->No = p.position;
        out->KinoNo = p.kino;
      }
  }
  ConvRecordText(out->KeyCode, src.KeyCode);
  return 0;
}

// Both version pointers must be valid even for a single source, but each is written only when its
// product takes part. The caller therefore has to set them beforehand if it reads both afterwards.
int ClConvRecord::MakeSdbkInfo(int usePersonnel, int withPayroll, int withPersonnel, const StConvSDBK& payroll,
                               const StConvSDBK& personnel, StSDBKINFO* out, int32_t* payrollVersion,
                               int32_t* personnelVersion) const {
  if (!out || !payrollVersion || !personnelVersion) return -10007;
  out->CreateYMD = usePersonnel ? personnel.CreateYMD : payroll.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  out->Text1[0] = '\0';
  // The schema version comes from the running environment, not from either source row; the source
  // versions leave through the two pointers instead.
  out->SchemaVersion = static_cast<int32_t>(ClEnvMgr::Instance()->GetSrvSchemaVersion());
  if (withPayroll) *payrollVersion = payroll.SchemaVersion;
  if (withPersonnel) *personnelVersion = personnel.SchemaVersion;
  return 0;
}

int ClConvRecord::MakeBumnInfo(const StConvBUMNP& in, StBUMNINFO* out) const {
  if (!out) return -10007;
  out->DaiIchiCode = in.DaiIchiCode;
  out->ChuIchiCode = in.ChuIchiCode;
  out->ShoIchiCode = in.ShoIchiCode;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  out->DeptCode = in.DeptCode;
  ConvRecordText(out->DeptName, in.DeptName);
  ConvRecordText(out->DeptPrintName, in.DeptPrintName);
  return 0;
}

int ClConvRecord::MakeBankInfo(const StConvBANKP& in, StBANKINFO* out) const {
  if (!out) return -10007;
  out->BankCode = in.BankCode;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  ConvRecordText(out->BankName, in.BankName);
  ConvRecordText(out->BankNameKana, in.BankNameKana);
  // Code and name must both match, so a row that uses 9900 for another bank keeps its own texts.
  // The comparison reads the copy in `out`, which is certain to be ended, and so has to follow the
  // copying.
  if (in.BankCode == 9900 && std::strcmp(out->BankName, "郵政省貯金局") == 0) {
    ConvRecordName(out->BankName, "ゆうちょ銀行");
    ConvRecordName(out->BankNameKana, "ﾕｳﾁｮｷﾞﾝｺｳ");
  }
  return 0;
}

int ClConvRecord::MakeSitnInfo(const StConvSITNP& in, StSITNINFO* out) const {
  if (!out) return -10007;
  out->BankCode = in.BankCode;
  out->ShitenCode = in.ShitenCode;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  ConvRecordText(out->BranchName, in.BranchName);
  ConvRecordText(out->BranchNameKana, in.BranchNameKana);
  return 0;
}

int ClConvRecord::MakeAreaInfo(const StConvAREAP& in, StAREAINFO* out) const {
  if (!out) return -10007;
  out->KenCode = in.KenCode;
  out->AreaCode = in.AreaCode;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  ConvRecordText(out->JichitaiCode, in.JichitaiCode);
  ConvRecordText(out->ShiteiBango, in.ShiteiBango);
  ConvRecordText(out->KenName, in.KenName);
  ConvRecordText(out->ShityosonName, in.ShityosonName);
  return 0;
}

// The leading digits of the item number decide: 21005 / 1000 is 21, so day kind 10 becomes 0,
// while any other day kind of that item is kept. Item 22005 keeps its 10. An item number without
// leading digits reads as 0 and changes nothing.
int32_t ClConvRecord::ItemDayKind(const char* itemId, int32_t dayKind) {
  const long code = std::strtol(itemId, nullptr, 10);
  return code / 1000 == 21 && dayKind == 10 ? 0 : dayKind;
}

int ClConvRecord::MakeItemInfo(const StConvITEMP& in, StITEMINFO* out) const {
  if (!out) return -10007;
  ConvRecordText(out->ItemID, in.ItemID);
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  ConvRecordText(out->ItemName, in.ItemName);
  out->ItemType = in.ItemType;
  out->PayBonusType = in.PayBonusType;
  out->SysFreeType = in.SysFreeType;
  out->ItemKind = in.ItemKind;
  // The number is read from the copied ItemID, because strtol needs an ended text; the copy above
  // must come first.
  out->DayKind = ItemDayKind(out->ItemID, in.DayKind);
  // The 37 numbers from KoteiHendoYN on lie back to back in both layouts;
  // the current record's last four stay 0.
  static_assert(sizeof(StITEMINFO) - offsetof(StITEMINFO, KoteiHendoYN) == (37 + 4) * 4);
  // The length is that of the source array, so the last four numbers are not touched here. Their 0
  // has to come from the record the caller passes in.
  std::memcpy(reinterpret_cast<char*>(out) + offsetof(StITEMINFO, KoteiHendoYN), in.Flags, sizeof in.Flags);
  return 0;
}

int ClConvRecord::MakeSjimInfo(const StSJIMINFO& in, StSJIMINFO* out) const {
  if (!out) return -10007;
  out->ItemID = in.ItemID;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  out->AppliedStartYMD = in.AppliedStartYMD;
  out->AppliedEndYMD = in.AppliedEndYMD;
  ConvRecordText(out->ItemName, in.ItemName);
  // These two items get the current names whatever the older row called them; all other items keep
  // their text.
  if (in.ItemID == 1001) ConvRecordName(out->ItemName, "社員区分");
  if (in.ItemID == 1002) ConvRecordName(out->ItemName, "退職理由");
  out->ItemSetting = in.ItemSetting;
  return 0;
}

// A personnel row is copied whole, its stamps included. Otherwise the row is built from a payroll
// job title: item 1014, the title's id as SubID and groupOrder as display order. MakeCompInfo
// looks job titles up under the same item and SubID, so the two must stay in step.
int ClConvRecord::MakeImdtInfo(const StConvYAKUP& title, const StIMDTINFO& in, StIMDTINFO* out, int fromPersonnel,
                               long groupOrder, long personnelVersion) const {
  if (!out) return -10007;
  if (fromPersonnel) {
    std::memcpy(out, &in, sizeof *out);
    // Only version 10000 rows of item 1001 get the value worked out; other personnel rows keep
    // what they bring. Both SubID and name must fit: SubID 8 named アルバイト gives 2, but the same
    // SubID under another name gives 1.
    if (personnelVersion == 10000 && in.ItemID == 1001) {
      const bool partTime = (in.SubID == 8 && std::strcmp(in.DetailName, "アルバイト") == 0) ||
                            (in.SubID == 9 && std::strcmp(in.DetailName, "パート") == 0);
      out->DetailValue1 = partTime ? 2 : 1;
    }
    return 0;
  }
  out->ItemID = 1014;
  out->SubID = title.YakushokuId;
  out->CreateYMD = convhook::RecordNow();
  out->DispOrder = static_cast<int32_t>(groupOrder);
  ConvRecordText(out->DetailName, title.YakushokuName);
  return 0;
}

int ClConvRecord::MakeHtdtInfo(const StHTDTINFO& in, StHTDTINFO* out) const {
  if (!out) return -10007;
  // The whole row is copied first, since a rename made before it would be overwritten.
  std::memcpy(out, &in, sizeof *out);
  if (in.DiscreteNo == 1005045) ConvRecordName(out->Name, "社員区分");
  if (in.DiscreteNo == 1005075 || in.DiscreteNo == 1020020) ConvRecordName(out->Name, "退職理由");
  return 0;
}

int ClConvRecord::MakeGitmInfo(const StConvGITMP& in, long order, StGITMINFO* out) const {
  if (!out) return -10007;
  out->GroupId = in.GroupId;
  ConvRecordText(out->ItemId, in.ItemId);
  // The position comes from the caller, not from the source row.
  out->ItemOrder = static_cast<int32_t>(order);
  out->GroupItemFlag = 1;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  ConvRecordText(out->Formula, in.Formula);
  // The twenty formula columns are separate members of 9 bytes each; this pointer walks them as an
  // array, so items[0] is FormulaItem1 and items[19] is FormulaItem20. The assertion stops the
  // build if the distance between first and last no longer fits that stride.
  char(*items)[9] = &out->FormulaItem1;
  static_assert(offsetof(StGITMINFO, FormulaItem20) - offsetof(StGITMINFO, FormulaItem1) == 19 * 9);
  for (int i = 0; i < 20; ++i) ConvRecordText(items[i], in.FormulaItem[i]);
  return 0;
}

// The second row is read only when withSecond is set; without it the two settings it holds become
// 1.
int ClConvRecord::MakePrifInfo(const StConvPRIFP& in, const StConvPRI2P& second, int withSecond,
                               StPRIFINFO* out) const {
  if (!out) return -10007;
  out->Kbn = in.Kbn;
  out->CreateYMD = in.CreateYMD;
  out->UpdateYMD = convhook::RecordNow();
  ConvRecordText(out->Title, in.Title);
  ConvRecordText(out->Keisho, in.Keisho);
  out->ShainPrintYN = in.PrintYN[0], out->BumonPrintYN = in.PrintYN[1], out->KingakuPrintYN = in.PrintYN[2];
  out->SikyugakuPrintYN = in.PrintYN[3], out->HasuPrintYN = in.PrintYN[4], out->NenchougakuPrintYN = in.PrintYN[5];
  out->SikyuYMDPrintYN = in.PrintYN[6];
  out->SikyuYMD = in.SikyuYMD;
  ConvRecordText(out->Msg1, in.Msg[0]);
  ConvRecordText(out->Msg2, in.Msg[1]);
  ConvRecordText(out->Msg3, in.Msg[2]);
  out->FuutoShukeiPrintYN = in.FuutoShukeiPrintYN;
  out->ZengetsuPrintYN = withSecond ? second.ZengetsuPrintYN : 1;
  out->HasuUchiwakePrintYN = withSecond ? second.HasuUchiwakePrintYN : 1;
  out->TotalZeroPrintYN = 0;
  return 0;
}

// The months go to the columns that name them, as the program's own new
// company holds them: the introduction month (the first pay month the
// period lists start from; the importer keeps it as January) and its year,
// the current pay month as the current and newest pay month, the
// attendance side's current month as the time card's; the three further
// numbers stay 0.
int ClConvRecord::MakeNowdInfo(int withPayroll, int withPersonnel, const StConvNOWPP& payroll,
                               const StConvNOWD0& first, const StConvNOWD1& later, long personnelVersion,
                               StNOWDINFO* out) const {
  if (!out) return -10007;
  out->UpdateYMD = convhook::RecordNow();
  // Exactly 10000 selects the first layout and 20000 or more the later one.
  const bool v1 = personnelVersion == 10000, v2 = personnelVersion >= 20000;
  // A personnel version that is neither ends here with success, even when payroll data is present,
  // and only UpdateYMD has been written.
  if (withPersonnel && !v1 && !v2) return 0;
  int32_t start = 0, smallest = 0, attendance = 0;
  if (withPersonnel) {
    // The start year becomes its January: 2005 gives 200501.
    start = (v1 ? first.StartYY : later.StartYY) * 100 + 1;
    attendance = v1 ? first.Months[0] : later.Months[0];
    // With no payroll month to go by, the earliest of the personnel product's current months
    // becomes the pay month. The first version has two of them and the later ones three, so
    // 200504, 200503 and 200504 give 200503.
    smallest = v1 ? std::min(first.Months[0], first.Months[2])
                  : std::min({later.Months[0], later.Months[2], later.Months[4]});
  }
  int32_t now = 0, intro = 0;
  if (withPayroll) {
    out->CreateYMD = payroll.CreateYMD;
    now = payroll.NowYM;
    // The earlier start wins when both products are present: payroll 200404 against personnel
    // 200401 gives 200401, and DonyuYY below becomes 2004.
    intro = withPersonnel ? std::min(payroll.SecondYM, start) : payroll.SecondYM;
  } else if (withPersonnel) {
    out->CreateYMD = v1 ? first.CreateYMD : later.CreateYMD;
    now = smallest;
    intro = start;
  }
  out->StandardYM = intro;
  out->StandardYMYN = 0;
  out->DonyuYY = intro / 100;
  out->PRNowYM = out->PRNewYM = now;
  // The time card follows the attendance month whenever personnel data exists, even if payroll
  // stands at another month; with payroll alone it follows the pay month. With neither source all
  // the months are 0.
  out->TCNowYM = out->TCNewYM = withPersonnel ? attendance : now;
  return 0;
}
