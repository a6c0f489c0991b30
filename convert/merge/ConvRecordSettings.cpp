// The record transforms of the saved list formats and dialog inputs, the
// standard remuneration notices, the schedules and the time-recorder
// totals.
#include <cstddef>
#include <cstring>

#include "ClConvRecord.h"

namespace {
struct ConvSettingsName {
  int32_t number;
  const char* name;
};
constexpr ConvSettingsName kConvSettingsFormats[] = {
    {1, "住民税設定"},         {2, "住所録"},           {3, "社員名簿"},         {101, "社員名簿"},
    {4, "健康保険・介護保険"}, {5, "厚生年金・厚生基金"}, {6, "雇用保険"},       {102, "所属別社員一覧表"},
    {103, "役職別社員一覧表"},
};
// Personnel functions of saved dialog inputs -> the current ones.
constexpr int32_t kConvSettingsDialogs[][2] = {{4010, 13010}, {4050, 13050}, {4080, 13080}, {6030, 14030},
                                               {6040, 14040}, {6060, 14060}, {6070, 14070}};

// The notices: employee, creation date and the 116 bytes of values copied.
template <class Rec>
int ConvSettingsNotice(const StConvSKDAP& in, Rec* out) {
  if (!out) return -10007;
  static_assert(offsetof(Rec, KenpoSanteikisoSanteiKikanStart) == 20);
  static_assert(offsetof(Rec, Biko) - offsetof(Rec, KenpoSanteikisoSanteiKikanStart) == sizeof in.Values);
  out->ShainID = in.ShainID;
  out->CreateYMD = in.CreateYMD;
  out->UpDateYMD = convhook::RecordNow();
  std::memcpy(reinterpret_cast<char*>(out) + offsetof(Rec, KenpoSanteikisoSanteiKikanStart), in.Values,
              sizeof in.Values);
  return 0;
}
}  // namespace

int ClConvRecord::MakeSinfInfo(long number, StSINFINFO* out) const {
  if (!out) return -10007;
  out->No = static_cast<int32_t>(number);
  out->CreateYMD = convhook::RecordNow();
  out->UpdateYMD = 0;
  for (const ConvSettingsName& n : kConvSettingsFormats)
    if (n.number == number) std::strncpy(out->Text1, n.name, sizeof out->Text1 - 1);
  return 0;
}

int ClConvRecord::MakeSdetInfo(long number, long branch, long item, StSDETINFO* out) const {
  if (!out) return -10007;
  out->No = static_cast<int32_t>(number);
  out->Eda = static_cast<int32_t>(branch);
  out->CreateYMD = convhook::RecordNow();
  out->UpdateYMD = 0;
  out->Value1 = 0;
  out->Item = static_cast<int32_t>(item);
  return 0;
}

int ClConvRecord::MakeDlgiInfo(const StDLGIINFO& payroll, const StDLGIINFO& personnel, StDLGIINFO* out,
                               int mode) const {
  if (!out) return -10007;
  const StDLGIINFO& src = mode == 1 ? payroll : personnel;
  out->KinoNo = mode == 1 ? src.KinoNo : 0;
  if (mode != 1)
    for (const auto& d : kConvSettingsDialogs)
      if (d[0] == src.KinoNo) out->KinoNo = d[1];
  out->Eda = src.Eda;
  std::memcpy(out->SaveData, src.SaveData, sizeof out->SaveData);
  out->SaveData[sizeof out->SaveData - 1] = '\0';
  out->CreateYMD = convhook::RecordNow();
  out->UpdateYMD = 0;
  return 0;
}

int ClConvRecord::MakeSkdaInfo(const StConvSKDAP& in, StSKDAINFO* out) const { return ConvSettingsNotice(in, out); }

int ClConvRecord::MakeGhdaInfo(const StConvSKDAP& in, StGHDAINFO* out) const { return ConvSettingsNotice(in, out); }

int ClConvRecord::MakeScdlInfo(const StSCDLTINFO& in, StSCDLTINFO* out) const {
  if (!out) return -10007;
  std::memcpy(out, &in, sizeof *out);
  out->ScheduleName[sizeof out->ScheduleName - 1] = '\0';
  out->UpdateYMD = convhook::RecordNow();
  int32_t codes[20];
  static_assert(offsetof(StSCDLTINFO, FunctionCode20) - offsetof(StSCDLTINFO, FunctionCode1) == 19 * 4);
  char* at = reinterpret_cast<char*>(out) + offsetof(StSCDLTINFO, FunctionCode1);
  std::memcpy(codes, at, sizeof codes);
  for (int32_t& c : codes)
    if (c == 9010 || c == 9015) c = 0;
  std::memcpy(at, codes, sizeof codes);
  return 0;
}

int ClConvRecord::MakeTimeInfo(const StConvTIMEP& time, const StConvTME2P& time2, StTIMEINFO* out, int withTime,
                               int withTime2) const {
  if (!out) return -10007;
  int32_t totals[20] = {};  // from PayYM on, in column order
  static_assert(sizeof(StTIMEINFO) - offsetof(StTIMEINFO, PayYM) >= sizeof totals);
  if (withTime == 1) {
    out->ShainID = time.ShainID;
    out->CreateYMD = time.CreateYMD;
    std::memcpy(totals, time.Totals, sizeof time.Totals);
  } else {
    out->ShainID = time2.ShainID;
    out->CreateYMD = time2.CreateYMD;
    totals[0] = time2.Totals[0];
  }
  if (withTime2 == 1) std::memcpy(totals + 15, time2.Totals + 1, 5 * sizeof(int32_t));
  out->UpdateYMD = convhook::RecordNow();
  std::memcpy(reinterpret_cast<char*>(out) + offsetof(StTIMEINFO, PayYM), totals, sizeof totals);
  return 0;
}
