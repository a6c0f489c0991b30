// Personal-data values of section 1005 as the form and the print data move
// them: the master record's field of each detail as text, the display text
// of its coded values, and the typed text written back.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClJ010Proc.h"
#include "ClTblAcr.h"
#include "ClJ010Views.h"
#include "TblRecords.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

enum J010ShedKind { kJ010Int, kJ010Date, kJ010Text };

struct J010ShedField {
  long detail;
  J010ShedKind kind;
  size_t offset;
  size_t width;
};

#define J010_INT(d, f) {d, kJ010Int, offsetof(StSHEDINFO, f), 4}
#define J010_DATE(d, f) {d, kJ010Date, offsetof(StSHEDINFO, f), 8}
#define J010_TEXT(d, f) {d, kJ010Text, offsetof(StSHEDINFO, f), sizeof(StSHEDINFO::f)}

const J010ShedField kJ010ShedFields[] = {
    J010_INT(1005005, ShainID),       J010_TEXT(1005010, Name),           J010_TEXT(1005015, NameKana),
    J010_INT(1005020, Sex),           J010_DATE(1005025, BirthYMD),       J010_INT(1005040, WorkGroupID),
    J010_INT(1005045, KinmuType),     J010_DATE(1005050, NyushaYMD),      J010_DATE(1005055, SaiyouYMD),
    J010_DATE(1005065, TaishokuYMD),  J010_INT(1005075, TaishokuCode),    J010_INT(1005085, SaiyouType),
    J010_TEXT(1005095, PortableTel),  J010_TEXT(1005100, MailAddress1),   J010_TEXT(1005105, MailAddress2),
    J010_INT(1005115, MarryType),     J010_INT(1005120, SetaiNushi),      J010_INT(1005125, KokusekiType),
    J010_TEXT(1005130, SyushinName),  J010_TEXT(1005135, TempManage),     J010_INT(1005150, Fusen),
};
#undef J010_INT
#undef J010_DATE
#undef J010_TEXT

const J010ShedField* J010FindShedField(long detail) {
  for (const auto& f : kJ010ShedFields)
    if (f.detail == detail) return &f;
  return nullptr;
}

// Copies a text into a fixed field, cut at a character boundary.
void J010CopyField(char* dst, size_t width, const char* src) {
  size_t n = 0;
  const size_t max = width - 1;
  while (src[n] && n < max) {
    const auto b = static_cast<unsigned char>(src[n]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (lead && (n + 1 >= max || !src[n + 1])) break;
    n += lead ? 2 : 1;
  }
  std::memcpy(dst, src, n);
  std::memset(dst + n, 0, width - n);
}

}  // namespace

CString J010DateText(double dt) {
  if (dt == 0) return CString();
  COleDateTime d(dt);
  if (d.GetStatus() != COleDateTime::valid) return CString();
  char t[16];
  std::snprintf(t, sizeof t, "%04d/%02d/%02d", d.GetYear(), d.GetMonth(), d.GetDay());
  return CString(t);
}

// An era text (the era letter, ".", year, then "/" month and "/" day as far
// as given; "." may stand for "/") as the western text of the same parts; any other text as it is.
// An era year the era does not reach gives an empty text.
CString J010WesternDate(const char* text) {
  if (!text) return CString();
  const char* p = text;
  while (*p == ' ') ++p;
  const bool letter = (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z');
  if (!letter) return CString(text);
  const char era = char(std::toupper(static_cast<unsigned char>(*p)));
  ++p;
  while (*p == ' ') ++p;
  if (*p == '.') ++p;
  int part[3] = {0, 0, 0}, parts = 0;
  while (parts < 3) {
    while (*p == ' ') ++p;
    if (*p < '0' || *p > '9') break;
    int v = 0, digits = 0;
    while (*p >= '0' && *p <= '9' && digits < 4) v = v * 10 + (*p++ - '0'), ++digits;
    part[parts++] = v;
    while (*p == ' ') ++p;
    if (*p != '/' && *p != '.') break;
    ++p;
  }
  while (*p == ' ') ++p;
  if (parts == 0 || *p) return CString();
  long count = 0;
  const StKGENINFO* list = CConvYmd::GetGengoList(&count);
  short number = -1;
  for (long i = 0; list && i < count; ++i)
    if (std::toupper(static_cast<unsigned char>(list[i].Ryakugo[0])) == era) number = short(list[i].GengoNo);
  LONG date = 0;
  CConvYmd ymd;
  if (number < 0 || !ymd.ConvWareki(short(part[0]), short(parts > 1 ? part[1] : 1), short(parts > 2 ? part[2] : 1),
                                    number, &date))
    return CString();
  char t[16];
  if (parts == 1) std::snprintf(t, sizeof t, "%04d", int(date / 10000));
  else if (parts == 2) std::snprintf(t, sizeof t, "%04d/%02d", int(date / 10000), int(date / 100 % 100));
  else std::snprintf(t, sizeof t, "%04d/%02d/%02d", int(date / 10000), int(date / 100 % 100), int(date % 100));
  return CString(t);
}

// A date text completed by the value type: a year and month gets the last
// day of its month, a year the 31st of December.
CString J010CompleteDate(long type, const char* text) {
  CString t = J010WesternDate(text);
  if (t.IsEmpty()) return t;
  if (type == 8) return t + "/12/31";
  if (type == 1) {
    int y = 0, m = 0;
    if (std::sscanf(t.GetString(), "%d/%d", &y, &m) != 2 || m < 1 || m > 12) return t;
    COleDateTime first(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1, 0, 0, 0);
    COleDateTime last(first.m_dt - 1);
    char b[16];
    std::snprintf(b, sizeof b, "%04d/%02d/%02d", last.GetYear(), last.GetMonth(), last.GetDay());
    return CString(b);
  }
  return t;
}

bool J010ParseDate(const char* text, double* dt) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  const CString w = J010WesternDate(text);
  if (!text || std::sscanf(w.GetString(), "%d/%d/%d%c", &y, &m, &d, &tail) != 3) return false;
  if (y < 1868 || y > 2099) return false;
  COleDateTime v(y, m, d, 0, 0, 0);
  if (v.GetStatus() != COleDateTime::valid || v.GetDay() != d || v.GetMonth() != m) return false;
  *dt = v.m_dt;
  return true;
}

CString ClJ010PrcBase::GetShedValueText(const StSHEDINFO& shed, long detail, char) {
  if (shed.ShainID == 0) return CString();
  const J010ShedField* f = J010FindShedField(detail);
  if (!f) return CString();
  const char* at = reinterpret_cast<const char*>(&shed) + f->offset;
  char t[160];
  switch (f->kind) {
    case kJ010Int: {
      int32_t v;
      std::memcpy(&v, at, 4);
      std::snprintf(t, sizeof t, detail == 1005005 ? "%06d" : detail == 1005075 ? "%03d" : "%d", v);
      return CString(t);
    }
    case kJ010Date: {
      double v;
      std::memcpy(&v, at, 8);
      return J010DateText(v);
    }
    case kJ010Text: {
      std::snprintf(t, sizeof t, "%.*s", static_cast<int>(f->width), at);
      return CString(t);
    }
  }
  return CString();
}

CString ClJ010PrcBase::GetShedItemText(long detail, long value) {
  if (detail == 1005040) {
    StSGRPINFO g{};
    return FindWorkGroup(value, &g) == 0 ? CString(g.GroupName) : CString();
  }
  SelectHist(1005);
  const StHTDTINFO d = GetHtdtDisc(detail);
  if (d.ChoiceItemID <= 0) return CString();
  return GetImdtName(d.ChoiceItemID, value);
}

CString ClJ010PrcBase::GetShedCodeText(const StSHEDINFO& shed, long detail) {
  switch (detail) {
    case 1005020: return GetShedItemText(detail, shed.Sex);
    case 1005040: return GetShedItemText(detail, shed.WorkGroupID);
    case 1005045: return GetShedItemText(detail, shed.KinmuType);
    case 1005085: return GetShedItemText(detail, shed.SaiyouType);
    case 1005115: return GetShedItemText(detail, shed.MarryType);
    case 1005120: return GetShedItemText(detail, shed.SetaiNushi);
    case 1005125: return GetShedItemText(detail, shed.KokusekiType);
    case 1005130: return GetShedItemText(detail, shed.Syushin);
    case 1005075: {
      char t[82];
      std::snprintf(t, sizeof t, "%.*s", 81, shed.TaishokuReson);
      return CString(t);
    }
    case 1005150:
      switch (shed.Fusen) {
        case 0: return CString("付箋1：オフ／付箋2：オフ");
        case 1: return CString("付箋1：オン／付箋2：オフ");
        case 2: return CString("付箋1：オフ／付箋2：オン");
        case 4: return CString("付箋1：オン／付箋2：オン");
        default: return CString();
      }
    default: return CString();
  }
}

void ClJ010PrcBase::SetShedValue(StSHEDINFO* shed, long detail, const char* value) {
  const J010ShedField* f = J010FindShedField(detail);
  if (!shed || !f || !value || detail == 1005150) return;
  char* at = reinterpret_cast<char*>(shed) + f->offset;
  switch (f->kind) {
    case kJ010Int: {
      const auto v = static_cast<int32_t>(std::strtol(value, nullptr, 10));
      std::memcpy(at, &v, 4);
      break;
    }
    case kJ010Date: {
      double v = 0;
      if (*value && !J010ParseDate(value, &v)) return;
      std::memcpy(at, &v, 8);
      break;
    }
    case kJ010Text: J010CopyField(at, f->width, value); break;
  }
}

long ClJ010PrcBase::SearchMnhtRow(StMNHTINFO* rec, long row) {
  long order = 0;
  if (!rec || !GetRowEntry(m_nCurSection, row, nullptr, nullptr, nullptr, &order)) return 0;
  rec->DispOrder = static_cast<int32_t>(order);
  ClLockAcr lk(m_lockData);
  return ClTblAcr::Instance()->SearchMnhtInfo(rec);
}
