// The list form's text export (see ClR030Text.h and ClR030Proc::OutputText).
// Every value goes where its accessor's field table puts it, so the title
// and data positions of a column always agree.
#include "ClR030Text.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "../r020/ClR020Text.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR030Proc.h"
#include "ClTextFile.h"
#include "StR030SHAINREC.h"
#include "win/cstring.h"
#include "win/oledate.h"
#include "wlib/converttime.h"
#include "wlib/convymd.h"

namespace {

constexpr const char* kR030TooMany = "項目数が多すぎます。";

// A column title without leading or trailing blanks (either width).
std::string R030TextTitle(const char* title) {
  std::string s = title ? title : "";
  size_t from = 0;
  while (from < s.size()) {
    if (s[from] == ' ') ++from;
    else if (s.compare(from, 2, "　") == 0) from += 2;
    else break;
  }
  s.erase(0, from);
  std::vector<char> t(s.begin(), s.end());
  t.push_back(0);
  ClR030Proc::TrimColumnTitle(t.data());
  return t.data();
}

// Text into a field of an accessor's record, cut to its size.
void R030TextPut(ClTextAccessor* a, long field, const char* text) {
  if (field < 0 || field >= a->GetFormatCount()) return;
  const StTAFormat& f = a->GetFormat()[field];
  if (f.size <= 0) return;
  char* at = reinterpret_cast<char*>(a->GetRecord()) + f.offset;
  std::memset(at, 0, static_cast<size_t>(f.size));
  // Never half a double-byte character at the cut.
  size_t n = 0;
  for (const char* p = text ? text : ""; *p;) {
    const auto c = static_cast<unsigned char>(*p);
    const size_t w = ((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) && p[1] ? 2 : 1;
    if (n + w > static_cast<size_t>(f.size) - 1) break;
    std::memcpy(at + n, p, w);
    n += w, p += w;
  }
}

void R030TextClear(ClTextAccessor* a) {
  long end = 0;
  for (long i = 0; i < a->GetFormatCount(); ++i) {
    const StTAFormat& f = a->GetFormat()[i];
    if (f.offset + f.size > end) end = f.offset + f.size;
  }
  std::memset(a->GetRecord(), 0, static_cast<size_t>(end));
}

// The ledger's work-category texts; "不明" for a category without one.
const char* R030ShugyoText(int32_t code) {
  const char* t = r020text::StatusText(code);
  return *t ? t : "不明";
}

const char* R030ShainTypeText(int32_t type) {
  static const char* const kTypes[] = {"役員",
                                       "役員兼従業員（販管部門）",
                                       "役員兼従業員（製造部門）",
                                       "従業員（販管部門常用）",
                                       "従業員（販管部門臨時）",
                                       "従業員（製造部門常用）",
                                       "従業員（製造部門臨時）",
                                       "専従者給与対象者"};
  return type >= 1 && type <= 8 ? kTypes[type - 1] : "";
}

}  // namespace

// ---- the accessors

long R030MakeTextSet(ClR030Proc& proc, R030TextSet* set) {
  if (!set) return -10007;
  const StCOMPINFO& comp = *proc.GetCompInfoPtr();
  long n = proc.GetColumnCount() + 8;
  if (comp.SpecType == 0) n -= 3;
  else if (comp.BonusAdjustRateShain == 0) n -= 1;
  if (n >= 80) {
    ClMsgMgr::Instance()->SetDtlMsg(kR030TooMany);
    return -10031;
  }
  set->fields = n;
  // The first N - 2 entries, then the two message entries.
  auto table = [&](const StTAFormat* all) {
    std::vector<StTAFormat> t(all, all + (n - 2));
    t.push_back(all[bonustext::kMessage1]);
    t.push_back(all[bonustext::kMessage2]);
    return t;
  };
  const std::vector<StTAFormat> titles = table(bonustext::TitleFormat()), lines = table(bonustext::LineFormat());
  set->headAcr.reset(new (std::nothrow) ClTextAccessor("TR0230OH", bonustext::HeadFormat(), bonustext::kHeadCount,
                                                       set->head, sizeof set->head));
  set->titleAcr.reset(new (std::nothrow) ClTextAccessor("TR021031OH", titles.data(), n, set->title, sizeof set->title));
  set->lineAcr.reset(new (std::nothrow) ClTextAccessor("TR020030OB", lines.data(), n, set->line, sizeof set->line));
  if (!set->headAcr || !set->titleAcr || !set->lineAcr) return -10000;
  ClTextAccessor* line = set->lineAcr.get();
  for (long k = 0; k < bonustext::kFixed; ++k) {
    line->SetName(k, bonustext::LineFormat()[k].name);
    line->SetFraction(k, 0);
  }
  const StR030COLUMN* cols = proc.GetColumnTable();
  for (long c = 0, k = bonustext::kFixed; c < proc.GetColumnCount() && k < n - 2; ++c) {
    if (!proc.IsExportColumn(c)) continue;
    line->SetName(k, R030TextTitle(proc.GetColumnTitle(c)).c_str());
    // Attendance days, counts and times carry two decimals.
    line->SetFraction(k, cols[c].Kind >= 4 && cols[c].Kind <= 6 ? 2 : 0);
    ++k;
  }
  return 0;
}

long R030UseTimeTexts(ClR030Proc& proc, R030TextSet* set) {
  if (!set || !set->lineAcr) return -10007;
  const StR030COLUMN* cols = proc.GetColumnTable();
  StTAFormat* f = set->lineAcr->GetFormat();
  long slot = 0;
  for (long c = 0, k = bonustext::kFixed; c < proc.GetColumnCount() && k < set->fields - 2; ++c) {
    if (!proc.IsExportColumn(c)) continue;
    if (cols[c].Kind == 6) {
      if (slot >= bonustext::kTimeSlots) {
        ClMsgMgr::Instance()->SetDtlMsg(kR030TooMany);
        return -10031;
      }
      f[k].kind = 0;
      f[k].offset = bonustext::kTimeAt + bonustext::kTimeSize * slot++;
      f[k].size = bonustext::kTimeSize;
    }
    ++k;
  }
  return 0;
}

// ---- the export

bool ClR030Proc::IsExportColumn(long column) const {
  if (!m_pColumns || column < 0 || column >= m_lColumnCount) return false;
  const char* code = m_pColumns[column].Code;
  if (!std::strcmp(code, "230011") || !std::strcmp(code, "230012")) return m_compInfo.SpecType != 0;
  if (!std::strcmp(code, "230013")) return m_compInfo.SpecType != 0 && m_compInfo.BonusAdjustRateShain != 0;
  return true;
}

long ClR030Proc::OutputText(ClTextAccessor* head, ClTextAccessor* titles, ClTextAccessor* data, long toClipboard,
                            const char* path, const long* bumonID) {
  if (!head || !titles || !data || (!toClipboard && !path)) return -10007;
  std::unique_ptr<ClTextTarget> out;
  long result = 0;
  try {
    for (ClTextAccessor* a : {head, titles, data}) R030TextClear(a);
    if (toClipboard) {
      auto* c = new (std::nothrow) ClTextClipboard;
      out.reset(c);
      if (!c) throw -10000L;
      for (ClTextAccessor* a : {head, titles, data})
        if (c->Attach(a) < 0) throw -10500L;
      if (c->Open(ClTextClipboard::modeWrite) < 0) throw -10500L;
    } else {
      auto* f = new (std::nothrow) ClTextFile;
      out.reset(f);
      if (!f) throw -10000L;
      for (ClTextAccessor* a : {head, titles, data})
        if (f->Attach(a) < 0) throw -10500L;
      if (f->Open(path, ClTextFile::modeNew) < 0) throw -10500L;
    }
    // Heading.
    const long ymd = wp::DateToYmd(m_dtShikyuYMD);
    CConvYmd conv;
    char text[128];
    if (m_lGengoHyoji) {
      std::snprintf(text, sizeof text, "賞与年回 %ld年%ld回", m_lYearCount / 100, m_lYearCount % 100);
    } else {
      short y = 0, m = 0, d = 0, era = 0;
      char eraName[32] = {};
      conv.ConvWareki(ymd, &y, &m, &d, &era);
      conv.GetGengoName(era, eraName);
      std::snprintf(text, sizeof text, "賞与年回 %s%2d年%ld回", eraName, y, m_lYearCount % 100);
    }
    R030TextPut(head, 0, text);
    std::snprintf(text, sizeof text, "賞与名称 %s", m_szBonusName);
    R030TextPut(head, 1, text);
    CString date;
    if (m_lGengoHyoji) conv.ConvSeireki(date, ymd, 3);
    else conv.ConvWareki(date, ymd, 3);
    std::snprintf(text, sizeof text, "支給日 %s", date.GetString());
    R030TextPut(head, 2, text);
    char bumon[64] = {};
    const long dept = bumonID ? *bumonID : 0;
    if (dept) ClGyomuMgr::Instance()->GetBumonShortName(dept, bumon);
    std::snprintf(text, sizeof text, "所属 %s", dept ? bumon : "全社");
    R030TextPut(head, 3, text);
    if (head->Write()) throw -10500L;
    // Column titles from the column table.
    const long fields = titles->GetFormatCount();
    for (long k = 0; k < bonustext::kFixed; ++k) R030TextPut(titles, k, bonustext::TitleFormat()[k].name);
    R030TextPut(titles, fields - 2, "個人ﾒｯｾｰｼﾞ1");
    R030TextPut(titles, fields - 1, "個人ﾒｯｾｰｼﾞ2");
    if (long r = BuildColumns(); r < 0) throw r;
    for (long c = 0, k = bonustext::kFixed; c < m_lColumnCount && k < fields - 2; ++c)
      if (IsExportColumn(c)) R030TextPut(titles, k++, R030TextTitle(m_szColumnNames[c]).c_str());
    if (titles->Write()) throw -10500L;
    // One line per employee with a stored header.
    const long lineFields = data->GetFormatCount();
    for (long row = 0; row < m_lStaffCount; ++row) {
      R030TextClear(data);
      m_bTextOut = 1;
      long unsaved = 0;
      if (long r = SelectShain(row, &unsaved, 1)) throw r;
      if (!m_cur.Stored) {
        m_bTextOut = 0;
        continue;
      }
      const StR030STAFFIDX s = StaffRow(row);
      std::snprintf(text, sizeof text, "%06ld", m_lShainID);
      R030TextPut(data, 0, text);
      R030TextPut(data, 1, m_szShainName);
      bumon[0] = 0;
      ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, bumon);
      R030TextPut(data, 2, bumon);
      R030TextPut(data, 3, R030ShugyoText(s.ShugyoType));
      R030TextPut(data, 4, R030ShainTypeText(GetCurShed().ShainType));
      R030TextPut(data, 5, m_cur.Lock ? "賞与ロックON" : "賞与ロックOFF");
      R030TextPut(data, lineFields - 2, GetBhedMessage(0));
      R030TextPut(data, lineFields - 1, GetBhedMessage(1));
      if (!m_cur.Cells) throw -10500L;
      for (long c = 0, k = bonustext::kFixed; c < m_lColumnCount && c < m_cur.CellCount && k < lineFields - 2; ++c) {
        if (!IsExportColumn(c)) continue;
        const StR030CELL& cell = m_cur.Cells[c];
        const StTAFormat& f = data->GetFormat()[k++];
        if (cell.State == 0) continue;  // keeps its place, empty
        if (f.kind == 1 && f.size == 8) {
          std::memcpy(data->GetRecord() + f.offset, &cell.Value, 8);
        } else {
          CString t;
          CConvertTime::ConvertTime(t, cell.Value, 11, false, 0);
          R030TextPut(data, k - 1, t);
        }
      }
      if (data->Write()) throw -10500L;
      m_bTextOut = 0;
      SetDispKenpoKin(m_cur);
      if (long r = ReloadShain(row)) throw r;
    }
    if (long r = out->Close()) {
      out.reset();
      m_bTextOut = 0;
      return r < 0 ? r : -10500;
    }
    out.reset();
    return 0;
  } catch (long code) {
    result = code;
  } catch (...) {
    char detail[64];
    std::snprintf(detail, sizeof detail, "LINE: %d\r\nMODULE: %s", 18000, "R030PROC");
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    result = -10070;
  }
  // The lines written so far stay.
  m_bTextOut = 0;
  if (out) out->Close();
  return result;
}
