// The list form's text export (see ClR030Text.h and ClR030Proc::OutputText).
// Every value goes where its accessor's field table puts it, so the title
// and data positions of a column always agree.
#include "ClR030Text.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClR030Proc.h"
#include "ClTextFile.h"
#include "StR030SHAINREC.h"
#include "win/cstring.h"
#include "win/oledate.h"

namespace {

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

}  // namespace

// ---- the accessors

long R030MakeTextSet(ClR030Proc& proc, R030TextSet* set) {
  if (!set) return -10007;
  const StCOMPINFO& comp = *proc.GetCompInfoPtr();
  long n = proc.GetColumnCount() + 8;
  if (comp.SpecType == 0) n -= 3;
  else if (comp.BonusAdjustRateShain == 0) n -= 1;
  if (long r = bonustext::MakeSet(set, n, true)) return r;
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
  long slot = 0;
  for (long c = 0, k = bonustext::kFixed; c < proc.GetColumnCount() && k < set->fields - 2; ++c) {
    if (!proc.IsExportColumn(c)) continue;
    if (cols[c].Kind == 6) {
      if (long r = bonustext::UseTimeSlot(set->lineAcr.get(), k, &slot)) return r;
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
    for (ClTextAccessor* a : {head, titles, data}) bonustext::Clear(a);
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
    bonustext::PutHead(head, m_lYearCount, m_lGengoHyoji != 0, wp::DateToYmd(m_dtShikyuYMD), m_szBonusName,
                       bumonID ? *bumonID : 0);
    if (head->Write()) throw -10500L;
    // Column titles from the column table.
    const long fields = titles->GetFormatCount();
    for (long k = 0; k < bonustext::kFixed; ++k) bonustext::Put(titles, k, bonustext::TitleFormat()[k].name);
    bonustext::Put(titles, fields - 2, "個人ﾒｯｾｰｼﾞ1");
    bonustext::Put(titles, fields - 1, "個人ﾒｯｾｰｼﾞ2");
    if (long r = BuildColumns(); r < 0) throw r;
    for (long c = 0, k = bonustext::kFixed; c < m_lColumnCount && k < fields - 2; ++c)
      if (IsExportColumn(c)) bonustext::Put(titles, k++, R030TextTitle(m_szColumnNames[c]).c_str());
    if (titles->Write()) throw -10500L;
    // One line per employee with a stored header.
    char text[32], bumon[64];
    const long lineFields = data->GetFormatCount();
    for (long row = 0; row < m_lStaffCount; ++row) {
      bonustext::Clear(data);
      m_bTextOut = 1;
      long unsaved = 0;
      if (long r = SelectShain(row, &unsaved, 1)) throw r;
      if (!m_cur.Stored) {
        m_bTextOut = 0;
        continue;
      }
      const StR030STAFFIDX s = StaffRow(row);
      std::snprintf(text, sizeof text, "%06ld", m_lShainID);
      bonustext::Put(data, 0, text);
      bonustext::Put(data, 1, m_szShainName);
      bumon[0] = 0;
      ClGyomuMgr::Instance()->GetBumonShortName(s.BumonID, bumon);
      bonustext::Put(data, 2, bumon);
      bonustext::Put(data, 3, bonustext::ShugyoText(s.ShugyoType));
      bonustext::Put(data, 4, bonustext::ShainTypeText(GetCurShed().ShainType));
      bonustext::Put(data, 5, bonustext::LockText(m_cur.Lock));
      bonustext::Put(data, lineFields - 2, GetBhedMessage(0));
      bonustext::Put(data, lineFields - 1, GetBhedMessage(1));
      if (!m_cur.Cells) throw -10500L;
      for (long c = 0, k = bonustext::kFixed; c < m_lColumnCount && c < m_cur.CellCount && k < lineFields - 2; ++c) {
        if (!IsExportColumn(c)) continue;
        const StR030CELL& cell = m_cur.Cells[c];
        const long field = k++;
        if (cell.State == 0) continue;  // keeps its place, empty
        bonustext::PutValue(data, field, cell.Value.int64, m_pColumns[c].Kind == 6, 0);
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
