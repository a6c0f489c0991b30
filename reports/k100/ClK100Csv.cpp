// The portal applications' display formats and files: the employee list and
// application CSV header of an output folder, the union's per-employee
// CSVs, the rewrite of the application CSV before it is sent and the
// destination tables. CSV records are split quote-aware; a rewritten line
// that changed nothing is written back byte for byte.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClK100Proc.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "K100Records.h"
#include "TblRecords.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/mbcs.h"
#include "win/paths.h"
#include "win/privatefile.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

constexpr long kK100CBadArg = -10007;
constexpr long kK100COpen = -10015;
constexpr long kK100CBadName = -10017;
constexpr long kK100CNoFile = -10026;

const char* const kK100CProcedures[] = {
    "被保険者資格取得届／７０歳以上被用者該当届", "被保険者資格喪失届／７０歳以上被用者不該当届",
    "被保険者報酬月額算定基礎届／７０歳以上被用者算定基礎届", "被保険者報酬月額変更届／７０歳以上被用者月額変更届",
    "被保険者賞与支払届／７０歳以上被用者賞与支払届",   "被扶養者（異動）届／国民年金第３号被保険者関係届",
    "第３号被保険者関係届"};

// One record of a CSV file as it stands on disk: its text and line end.
struct K100CsvRecord {
  std::string text, end;
};

// Records of a file, cut at line ends outside double quotes. Quotes cannot
// be mistaken inside CP932 characters: no trail byte is below 0x40.
bool K100ReadRecords(const char* path, std::vector<K100CsvRecord>* out) {
  out->clear();
  FILE* f = wp::fopen_win(path, "rb");
  if (!f) return false;
  std::string all;
  char buf[8192];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) all.append(buf, n);
  std::fclose(f);
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    if (c == '"') quoted = !quoted;
    if (quoted || (c != '\n' && c != '\r')) continue;
    size_t endLen = c == '\r' && i + 1 < all.size() && all[i + 1] == '\n' ? 2 : 1;
    out->push_back({all.substr(start, i - start), all.substr(i, endLen)});
    i += endLen - 1;
    start = i + 1;
  }
  if (start < all.size()) out->push_back({all.substr(start), ""});
  return true;
}

// The text of a record in CP932, by its mark or the code page.
std::string K100ToCp932(std::string text, unsigned codePage, bool first) {
  if (first && text.compare(0, 3, "\xEF\xBB\xBF") == 0) return wp::Utf8ToCp932(text.substr(3));
  if (codePage == 65001) return wp::Utf8ToCp932(text);
  return text;
}

bool K100Exists(const std::string& winPath) {
  struct stat st{};
  return stat(wp::ToHostPath(winPath).c_str(), &st) == 0;
}

long K100Num(const std::vector<std::string>& f, size_t i) {
  if (i >= f.size()) return 0;
  char* end = nullptr;
  const long v = std::strtol(f[i].c_str(), &end, 10);
  return end && *end == '\0' ? v : 0;
}

int64_t K100Money(const std::vector<std::string>& f, size_t i) {
  if (i >= f.size()) return 0;
  std::string t;
  for (char c : f[i])
    if (c != ',') t += c;
  char* end = nullptr;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  return end && *end == '\0' ? static_cast<int64_t>(v) * 10000 : 0;
}

template <size_t N>
void K100Copy(char (&dst)[N], const std::vector<std::string>& f, size_t i) {
  std::snprintf(dst, N, "%s", i < f.size() ? f[i].c_str() : "");
}

const std::string& K100Field(const std::vector<std::string>& f, size_t i) {
  static const std::string empty;
  return i < f.size() ? f[i] : empty;
}

// The personal-number fields of the data lines of a procedure.
std::vector<size_t> K100NumberFields(long procedure, long targetKind) {
  switch (procedure) {
    case 0: return {12};
    case 1: return {10};
    case 2:
    case 3: return {39};
    case 4: return {14};
    case 5: return targetKind == 0 ? std::vector<size_t>{13, 28, 77, 110} : std::vector<size_t>{13, 28, 78, 112};
    case 6: return {11, 24};
    default: return {};
  }
}

// The dependant-change CSV's data line (line 6), split.
bool K100DependantLine(const char* path, std::vector<std::string>* f) {
  std::vector<std::string> lines;
  ClK100Proc::ReadTextLines(path, &lines, 0);
  return lines.size() > 5 && ClK100Proc::SplitCsvLine(lines[5], f) == 0;
}


// The lines of a destination table; -10026 naming it when it is missing.
long K100TableLines(const char* file, std::vector<std::string>* lines) {
  char exe[MAX_PATH] = {};
  ClEnvMgr::Instance()->GetExePath(exe);
  const std::string path = std::string(exe) + "RTF\\" + file;
  if (!K100Exists(path)) {
    ClMsgMgr::Instance()->SetDtlMsg(path.c_str());
    return kK100CNoFile;
  }
  ClK100Proc::ReadTextLines(path.c_str(), lines, 65001);
  return 0;
}

// Each valid line after the heading, split, to `take`.
template <class F>
void K100ValidLines(const std::vector<std::string>& lines, F take) {
  CConvYmd conv;
  LONG today = 0;
  conv.GetNowDate(&today);
  for (size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> f;
    if (ClK100Proc::SplitCsvLine(lines[i], &f)) break;
    long from = 0, to = 0;
    if (ClK100Proc::TextToDate(K100Field(f, 1).c_str(), &from) && ClK100Proc::TextToDate(K100Field(f, 2).c_str(), &to) &&
        from <= today && today <= to)
      take(f);
  }
}

}  // namespace

long ClK100Proc::LoadCalendarKind() {
  long kind = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&kind); r < 0) return r;
  m_calendar = kind;
  return 0;
}

long ClK100Proc::DateToText(long date, std::string* out) {
  if (!out) return kK100CBadArg;
  if (long r = LoadCalendarKind(); r < 0) return r;
  *out = FormatDate(date);
  return 0;
}

std::string ClK100Proc::FormatDate(long date) const {
  char buf[64] = {};
  CConvYmd ymd;
  if (m_calendar) ymd.ConvSeireki(buf, date, 0);
  else ymd.ConvWareki(buf, date, 0);
  return buf;
}

std::string ClK100Proc::YearMonthToText(long yearMonth) {
  CConvYmd ymd;
  const long day = ymd.GetMaxDay(static_cast<short>(yearMonth / 100), static_cast<short>(yearMonth % 100));
  char buf[64] = {};
  if (m_calendar) ymd.ConvSeireki(buf, yearMonth * 100 + day, 3);
  else ymd.ConvWareki(buf, yearMonth * 100 + day, 3);
  std::string s = buf;
  const size_t at = s.find("月");
  return at == std::string::npos ? s : s.substr(0, at + std::strlen("月"));
}

std::string ClK100Proc::AmountToText(int64_t amount, bool width) {
  if (amount == 0) return "";
  char grouped[40] = {};
  CConv conv;
  conv.CommaStr(grouped, static_cast<__int64>(amount / 10000000));
  char out[64];
  std::snprintf(out, sizeof out, width ? "%5s千円" : "%s千円", grouped);
  return out;
}

std::string ClK100Proc::TimestampToText(const char* stamp, bool western, bool dateOnly) {
  const std::string s = stamp ? stamp : "";
  const size_t t = s.find('T');
  const std::string date = s.substr(0, t), time = t == std::string::npos ? "" : s.substr(t + 1);
  std::string ymd;
  for (char c : date)
    if (c != '-') ymd += c;
  char buf[64] = {};
  CConvYmd conv;
  if (western) conv.ConvSeireki(buf, std::atol(ymd.c_str()), 0);
  else conv.ConvWareki(buf, std::atol(ymd.c_str()), 0);
  std::string out = buf;
  if (!dateOnly) out += " " + time.substr(0, 5);
  return out;
}

long ClK100Proc::TextToDate(const char* text, long* date) {
  if (date) *date = 0;
  if (!text || !*text || !date) return 0;
  CConvYmd conv;
  LONG v = 0;
  if (!conv.ConvSeireki(&v, text) || v <= 0) return 0;
  if (conv.CheckDate(v) > 0) return 0;
  if (v % 100 > conv.GetMaxDay(static_cast<short>(v / 10000), static_cast<short>(v / 100 % 100))) return 0;
  *date = v;
  return 1;
}

double ClK100Proc::TextToSortKey(const char* text) {
  const std::string s = text ? text : "";
  const size_t blank = s.find(' ');
  const std::string date = s.substr(0, blank), time = blank == std::string::npos ? "" : s.substr(blank + 1);
  const size_t colon = time.find(':');
  const std::string hh = time.substr(0, colon), mm = colon == std::string::npos ? "" : time.substr(colon + 1);
  long d = 0;
  TextToDate(date.c_str(), &d);
  return std::atof((std::to_string(d) + hh + mm).c_str());
}

const char* ClK100Proc::GetTargetName(long targetKind) {
  if (targetKind == 0) return "年金事務所（協会けんぽ）";
  if (targetKind == 1) return "健康保険組合（組合管掌）";
  return "";
}

const char* ClK100Proc::GetProcedureName(long procedure) {
  return procedure >= 0 && procedure < 7 ? kK100CProcedures[procedure] : "";
}

const char* ClK100Proc::GetNoticeKindName(const char* code) {
  static const char* const kKinds[][2] = {{"1", "通常のお知らせ"},         {"2", "不受理のお知らせ"},
                                          {"3", "ファイル受領のお知らせ"}, {"4", "利用者識別番号等取得のお知らせ"},
                                          {"5", "照会番号のお知らせ"},     {"6", "取下げ不可のお知らせ"},
                                          {"8", "納付情報のお知らせ"}};
  for (const auto& k : kKinds)
    if (code && std::strcmp(code, k[0]) == 0) return k[1];
  return "";
}

long ClK100Proc::CountNotifications(const std::vector<StK100CSVROW>& rows, const StK100SHINSEIINFO& rec) const {
  if (rec.procedure == 5 || (m_record && m_record->procedure == 6)) {
    long n = 0;
    for (const StK100CSVROW& r : rows) n += static_cast<long>(r.dependants.size());
    return n;
  }
  return m_employeeRows;
}

long ClK100Proc::ReadTextLines(const char* path, std::vector<std::string>* lines, unsigned codePage) {
  if (!lines) return 0;
  lines->clear();
  std::vector<K100CsvRecord> recs;
  if (!path || !K100ReadRecords(path, &recs)) return 0;
  for (size_t i = 0; i < recs.size(); ++i) {
    std::string t = K100ToCp932(recs[i].text, codePage, i == 0);
    if (!t.empty()) lines->push_back(std::move(t));
  }
  return static_cast<long>(lines->size());
}

long ClK100Proc::ListFolder(const char* folder, std::vector<std::string>* names) {
  if (!folder || !names) return 0;
  DIR* d = opendir(wp::ToHostPath(folder).c_str());
  if (!d) return 0;
  long n = 0;
  std::vector<std::string> found;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    found.push_back(wp::Utf8NameToCp932(name));
  }
  closedir(d);
  std::sort(found.begin(), found.end());
  for (std::string& s : found) names->push_back(std::move(s)), ++n;
  return n;
}

std::string ClK100Proc::FileSafeName(const std::string& name) {
  static const struct {
    char c;
    const char* wide;
  } kMap[] = {{'\\', "￥"}, {'/', "／"}, {'*', "＊"}, {':', "："}, {'?', "？"},
              {'"', "”"},  {'<', "＜"}, {'>', "＞"}, {'|', "｜"}};
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (wp::IsLeadByte(c) && i + 1 < name.size()) {
      out += name.substr(i++, 2);  // a double-byte character stays whole
      continue;
    }
    const char* wide = nullptr;
    for (const auto& m : kMap)
      if (m.c == name[i]) wide = m.wide;
    if (wide) out += wide;
    else out += name[i];
  }
  return out;
}

long ClK100Proc::GetAppFolder(long procedure, std::string* folder) {
  if (!folder) return kK100CBadArg;
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  char base[MAX_PATH] = {};
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kCommonData, base);
  std::string path = base;
  for (size_t at; (at = path.find("25\\")) != std::string::npos;) path.replace(at, 3, "\\");
  const std::string name = FileSafeName(comp.CompanyName);
  if (name.find_first_not_of('.') == std::string::npos) {
    ClMsgMgr::Instance()->SetDtlMsg(("会社名「" + name + "」はフォルダー名にできません。").c_str());
    return kK100CBadName;
  }
  *folder = path + name + "\\" + GetProcedureName(procedure) + "\\";
  return 0;
}

long ClK100Proc::ReadApplicationCsv(const char* outputName, std::vector<StK100CSVROW>* rows, StK100SHINSEIINFO* rec,
                                    long procedure, long* dependantTotal, std::vector<long>* dependantCounts,
                                    std::string* csvFolder, long mode) {
  if (!outputName || !rows || !rec || !csvFolder) return kK100CBadArg;
  std::string app;
  if (long r = GetAppFolder(procedure, &app); r < 0) return r;
  const std::string out = app + outputName + "\\";
  const bool pension = rec->targetKind == 0;
  *csvFolder = out + (pension ? "NENKIN\\" : "KENPO\\");
  const std::string appCsv = *csvFolder + (pension ? "SHFD0006.csv" : "KPFD0006.csv");
  const bool perEmployee = procedure == 5 && !pension;
  std::string chosen;
  if (mode == 1 && pension) {
    chosen = appCsv;
  } else if (mode == 1) {
    chosen = *csvFolder;
    if (procedure == 5) {
      long seq = 0;
      std::string code;
      if (FindUnionCsv(csvFolder->c_str(), &seq, &code) == 1) {
        char name[64];
        std::snprintf(name, sizeof name, "KPFD0006_%s_%03ld.csv", code.c_str(), seq);
        chosen += name;
      }
    } else {
      chosen += "KPFD0006.csv";
    }
  } else {
    chosen = out + "SHAINJOUHOU\\ShainID.csv";
  }
  std::vector<std::string> lines;
  if (!perEmployee) rec->csvLines = ReadTextLines(appCsv.c_str(), &lines, 0) - 5;
  else rec->csvLines = 1;
  ReadTextLines(chosen.c_str(), &lines, 0);
  if (mode == 0) {
    rows->clear();
    rows->reserve(lines.size());
  }
  for (size_t j = 0; j < lines.size(); ++j) {
    std::vector<std::string> f;
    if (SplitCsvLine(lines[j], &f)) break;
    if (mode == 1) {
      if (j == 0) {
        K100Copy(rec->csvMediaSerial, f, pension ? 3 : 1);
        K100Copy(rec->csvCreated, f, pension ? 4 : 2);
      } else if (j == 3) {
        if (pension) K100Copy(rec->csvSymbol1, f, 0), K100Copy(rec->csvSymbol2, f, 1), K100Copy(rec->csvSymbol3, f, 2);
        K100Copy(rec->csvOfficeNumber, f, pension ? 3 : 0);
      } else if (j == 5 && !pension) {
        K100Copy(rec->csvSymbol1, f, 1), K100Copy(rec->csvSymbol2, f, 2), K100Copy(rec->csvSymbol3, f, 3);
      }
      continue;
    }
    StK100CSVROW row;
    row.code = K100Num(f, 0);
    K100Copy(row.name, f, 1);
    row.birth = K100Num(f, 2);
    switch (procedure) {
      case 0:
        row.type = K100Num(f, 3), row.acquisitionKind = K100Num(f, 4);
        row.payMoney = K100Money(f, 5), row.payKind = K100Money(f, 6), row.payTotal = K100Money(f, 7);
        row.acquisitionDate = K100Num(f, 8), row.dependantsAttached = K100Num(f, 9);
        break;
      case 1:
        row.lossDate = K100Num(f, 3), row.certificatesAttached = K100Num(f, 4), row.lossCause = K100Num(f, 5);
        K100Copy(row.remarks, f, 6);
        row.certificatesLost = K100Num(f, 7);
        break;
      case 2:
      case 3:
        row.applyYm = K100Num(f, 3);
        row.healthBefore = K100Money(f, 4), row.pensionBefore = K100Money(f, 5);
        row.healthDecided = K100Money(f, 6), row.pensionDecided = K100Money(f, 7);
        break;
      case 4:
        row.bonusDate = K100Num(f, 3);
        row.bonusMoney = K100Money(f, 4), row.bonusKind = K100Money(f, 5), row.bonusTotal = K100Money(f, 6);
        break;
      case 5:
      case 6: {
        row.sex = K100Num(f, 3), row.lineDate = K100Num(f, 6);
        const size_t n = f.size() >= 8 ? (f.size() - 8) / 8 : 0;
        for (size_t i = 0; i < n; ++i) {
          const size_t b = 8 + 8 * i;
          StK100CSVFUYOU d;
          d.spouseFlag = K100Num(f, b);
          K100Copy(d.name, f, b + 1);
          d.birth = K100Num(f, b + 2), d.relation = K100Num(f, b + 3);
          d.together = K100Field(f, b + 4).empty() ? -99 : K100Num(f, b + 4);
          d.change = K100Field(f, b + 5).empty() ? -99 : K100Num(f, b + 5);
          d.changeDate = K100Num(f, b + 6), d.reason = K100Num(f, b + 7);
          row.dependants.push_back(d);
        }
        if (dependantTotal) *dependantTotal += static_cast<long>(n);
        if (dependantCounts) dependantCounts->push_back(static_cast<long>(n));
        break;
      }
      default: break;
    }
    rows->push_back(std::move(row));
  }
  if (mode == 0) m_employeeRows = static_cast<long>(rows->size());
  return 1;
}

long ClK100Proc::ReadEmployeeCodes(const char* folder, std::vector<std::string>* codes) {
  if (!folder || !codes) return kK100CBadArg;
  codes->clear();
  std::vector<std::string> lines;
  ReadTextLines((std::string(folder) + "SHAINJOUHOU\\ShainID.csv").c_str(), &lines, 0);
  for (const std::string& l : lines) {
    std::vector<std::string> f;
    if (SplitCsvLine(l, &f)) break;
    codes->push_back(f[0]);
  }
  return static_cast<long>(codes->size());
}

long ClK100Proc::FindUnionCsv(const char* kenpoFolder, long* sequence, std::string* code) {
  if (!kenpoFolder || !sequence || !code) return 0;
  std::string parent = kenpoFolder;
  for (size_t at; (at = parent.find("KENPO\\")) != std::string::npos;) parent.erase(at, 6);
  std::vector<std::string> codes;
  ReadEmployeeCodes(parent.c_str(), &codes);
  // The folder is listed once: asking for each code's thousand names took
  // seconds for a few hundred employees.
  std::vector<std::string> present;
  ListFolder(kenpoFolder, &present);
  if (present.empty()) return 0;
  // The drive map folds case, so the names compare without it.
  auto upper = [](std::string t) {
    for (char& ch : t)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return t;
  };
  for (std::string& p : present) p = upper(p);
  std::sort(present.begin(), present.end());
  for (const std::string& c : codes)
    for (long n = 1; n <= 1000; ++n) {
      char name[64];
      std::snprintf(name, sizeof name, "KPFD0006_%s_%03ld.csv", c.c_str(), n);
      if (!std::binary_search(present.begin(), present.end(), upper(name))) continue;
      *sequence = n;
      *code = c;
      return 1;
    }
  return 0;
}

long ClK100Proc::GetDependantNames(const char* path, std::vector<std::string>* names) {
  if (!names) return kK100CBadArg;
  names->clear();
  std::vector<std::string> f;
  if (!K100DependantLine(path, &f)) return 0;
  names->push_back(K100Field(f, 9));
  std::string deps;
  for (size_t i : {size_t(24), size_t(72), size_t(106)}) {
    if (K100Field(f, i).empty()) continue;
    if (!deps.empty()) deps += "、";
    deps += f[i];
  }
  names->push_back(deps);
  return 0;
}

long ClK100Proc::DescribeDependantCsv(const char* path, std::string* text) {
  if (!text) return kK100CBadArg;
  std::vector<std::string> f;
  if (!K100DependantLine(path, &f)) return 0;
  *text += "社員名 : " + K100Field(f, 9) + "、";
  const bool spouse = !K100Field(f, 24).empty();
  if (spouse) *text += "配偶者 : " + f[24];
  if (K100Field(f, 72).empty()) {
    *text += "\r\n";
    return 0;
  }
  if (spouse) *text += "、";
  *text += "被扶養者 : " + f[72];
  *text += K100Field(f, 106).empty() ? std::string("\r\n") : "、" + f[106] + "\r\n";
  return 0;
}

long ClK100Proc::SetCsvField(std::vector<std::string>* fields, size_t index, const std::string& text) {
  if (fields && index < fields->size()) (*fields)[index] = text;
  return 0;
}

long ClK100Proc::SetPersonalNumberField(long code, long member, std::vector<std::string>* fields, size_t index,
                                        long available) {
  std::string number;
  if (code != 0 && available == 1) {
    StMNHTINFO mn{};
    mn.ShainID = static_cast<int32_t>(code), mn.DispOrder = static_cast<int32_t>(member), mn.PeriodEnd = 99991231;
    const long found = ClTblAcr::Instance()->SearchMnhtInfo(&mn);
    if (found < 0) return found;
    if (found > 0 && mn.GUID[0]) {
      char buf[15] = {};
      if (long r = ClNumMgr::Instance()->GetMyNum(mn.GUID, buf); r < 0) return r;
      number = buf;
      std::memset(buf, 0, sizeof buf);
    }
  }
  return SetCsvField(fields, index, number);
}

long ClK100Proc::RewriteApplicationCsv(const char* folder, long permission, long attorney, long targetKind,
                                       long offset) {
  if (!folder || !m_record) return kK100CBadArg;
  const StK100SHINSEIINFO& rec = *m_record;
  const std::string path = std::string(folder) + (rec.targetKind == 0 ? "SHFD0006.csv" : "KPFD0006.csv");
  std::vector<K100CsvRecord> recs;
  K100ReadRecords(path.c_str(), &recs);
  ClNumMgr* num = ClNumMgr::Instance();
  const bool unlock = !recs.empty() && rec.procedure >= 0 && rec.procedure <= 6 && permission == 1;
  long keptFlag = 0;
  char keptPass[ClNumMgr::kPassSize] = {};
  auto restore = [&] {
    if (!unlock) return;
    num->SetAuthFlg(keptFlag);
    num->SetPass(keptPass);
    std::memset(keptPass, 0, sizeof keptPass);
  };
  if (unlock) {
    keptFlag = num->GetAuthFlg();
    num->SetAuthFlg(1);
    long r = num->GetPass(keptPass);
    if (r >= 0) r = num->ReadMyNumber(0);
    if (r < 0) {
      restore();
      return r;
    }
  }
  const bool pension = targetKind == 0;
  const bool perEmployee = rec.procedure == 5 && !pension;
  long serial = std::atol(rec.mediaSerial) + offset;
  if (serial > 999) serial -= 999;
  const std::vector<size_t> numberFields = K100NumberFields(rec.procedure, targetKind);
  std::string outText;
  long result = 0;
  long j = 0;
  for (const K100CsvRecord& r : recs) {
    if (r.text.empty()) {
      outText += r.end;
      continue;
    }
    std::vector<std::string> f;
    std::vector<char> q;
    if (SplitCsvLine(r.text, &f, &q)) break;
    const std::vector<std::string> before = f;
    if (attorney == 1 && j == 0 && pension) {
      SetCsvField(&f, 0, ""), SetCsvField(&f, 1, ""), SetCsvField(&f, 2, rec.attorneyNumber);
    } else if (attorney == 1 && j == 0) {
      SetCsvField(&f, 0, rec.attorneyNumber);
    } else if (attorney == 1 && j == 2) {
      SetCsvField(&f, 0, std::string(rec.attorneyFamily) + "　" + rec.attorneyGiven);
    }
    if (j == 0) {
      char n[24];
      std::snprintf(n, sizeof n, "%03ld", serial);
      const bool differs = std::strcmp(rec.mediaSerial, rec.csvMediaSerial) != 0;
      if (differs && pension) SetCsvField(&f, 3, rec.mediaSerial);
      else if (differs && !perEmployee) SetCsvField(&f, 1, rec.mediaSerial);
      else if (differs) SetCsvField(&f, 1, n);
      if (perEmployee && (result = UpdateFormMediaSerial(folder, serial)) < 0) break;
    }
    if (j >= 5)
      for (size_t idx : numberFields) {
        if (idx >= f.size() - 1) continue;
        const std::string& holder = f[idx];
        const long code = std::atol(holder.substr(0, 6).c_str());
        const long member = rec.procedure == 5 || rec.procedure == 6 ? std::atol(holder.substr(std::min<size_t>(6, holder.size())).c_str()) : 0;
        if ((result = SetPersonalNumberField(code, member, &f, idx, permission)) < 0) break;
      }
    if (result < 0) break;
    outText += (f == before ? r.text : JoinCsvLine(f, &q)) + (r.end.empty() ? "\r\n" : r.end);
    ++j;
  }
  restore();
  if (result < 0) return result;
  // It holds personal numbers: the private writer's temporary in the data
  // root, owner-only, renamed over the file whole.
  const std::string host = wp::ToHostPath(path.c_str());
  if (host.empty() || !wp::WritePrivateFile(host, outText, nullptr, wp::PrivateFile::kDataRoot)) return kK100COpen;
  return 0;
}

long ClK100Proc::CountValidRows(const std::vector<std::string>& lines) {
  long n = 0;
  K100ValidLines(lines, [&](const std::vector<std::string>&) { ++n; });
  return n;
}

long ClK100Proc::ReadAreaTable(std::vector<StK100TEISHUTSUAREA>* rows) {
  if (!rows) return kK100CBadArg;
  rows->clear();
  std::vector<std::string> lines;
  if (long r = K100TableLines("SC003_年金事務所に関わる手続の提出先_提出先判定住所.csv", &lines); r < 0) return r;
  K100ValidLines(lines, [&](const std::vector<std::string>& f) {
    StK100TEISHUTSUAREA a;
    a.officeId = K100Num(f, 0);
    K100Copy(a.prefecture, f, 3);
    K100Copy(a.municipality, f, 4);
    rows->push_back(a);
  });
  return 0;
}

long ClK100Proc::ReadDestinationTable(std::vector<StK100TEISHUTSUSAKI>* rows, long kind) {
  if (!rows) return kK100CBadArg;
  rows->clear();
  std::vector<std::string> lines;
  const char* file = kind == 0 ? "SC003_年金事務所に関わる手続の提出先_提出先情報.csv"
                               : "SC009_健康保険組合に関わる手続の提出先_提出先情報.csv";
  if (long r = K100TableLines(file, &lines); r < 0) return r;
  K100ValidLines(lines, [&](const std::vector<std::string>& f) {
    StK100TEISHUTSUSAKI& d = rows->emplace_back();
    d.id = K100Num(f, 0);
    K100Copy(d.name, f, 3);
    K100Copy(d.detail, f, 4);
    K100Copy(d.code, f, 7);
  });
  return 0;
}
