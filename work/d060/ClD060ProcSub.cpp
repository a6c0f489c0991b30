// The reading loop, the error file, the code lists and the matching steps
// common to the three parser families; the line steps are in
// ClD060ProcLines.cpp.
#include "ClD060ProcSub.h"

#include <cstdlib>
#include <cstring>

#include "ClD060Access.h"
#include "D060Files.h"
#include "win/files.h"
#include "win/mbcs.h"

namespace d060 {

void SplitAmano(const std::string& code, std::string* part1, std::string* part2) {
  if (code.size() > 10) {
    part1->clear(), part2->clear();
  } else if (code.size() <= 6) {
    part1->clear(), *part2 = code;
  } else {
    *part1 = code.substr(0, code.size() - 6), *part2 = code.substr(code.size() - 6);
  }
}

void SplitMax(const std::string& code, std::string* part1, std::string* part2) {
  size_t dash = code.find('-');
  *part1 = code.substr(0, dash);
  *part2 = dash == std::string::npos ? std::string() : code.substr(dash + 1);
}

bool WholeNumber(const std::string& text, long* value) {
  *value = 0;
  if (text.empty()) return true;
  if (text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

bool FixedCodeBefore(const std::string& a, const std::string& b) {
  auto number = [](const std::string& s) {
    if (s.find_first_not_of("0123456789") != std::string::npos) return std::string();
    const size_t lead = s.find_first_not_of('0');
    return lead == std::string::npos ? std::string() : s.substr(lead);
  };
  const std::string x = number(a), y = number(b);
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

}  // namespace d060

using d060::File;

ClD060ProcSub::ClD060ProcSub() : m_access(std::make_unique<ClD060Access>()) {}
ClD060ProcSub::~ClD060ProcSub() = default;

std::unique_ptr<ClD060ProcSub> ClD060ProcSub::Make(int format) {
  if (format >= 0 && format <= 3) return std::make_unique<ClD060ProcAmano>();
  if (format >= 4 && format <= 6) return std::make_unique<ClD060ProcMax>();
  if (format == 7) return std::make_unique<ClD060ProcFixed>();
  return nullptr;
}

long ClD060ProcSub::CsvColumn(const std::string& line, long index, std::string* out) {
  out->clear();
  if (line.empty()) return -1;
  if (index < 0) return -2;
  size_t pos = 0;
  for (long k = 0; k < index; ++k) {
    size_t comma = line.find(',', pos);
    if (comma == std::string::npos) return 1;
    pos = comma + 1;
  }
  size_t end = line.find(',', pos);
  *out = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  return 0;
}

long ClD060ProcSub::GetCsvItem(const char* line, long index, char* out) {
  if (!line || !out) return -10007;
  std::string col;
  long r = CsvColumn(line, index, &col);
  // At most 260 bytes, never half of a double-byte character.
  size_t n = 0;
  while (n < col.size()) {
    size_t step = IsDBCSLeadByte(static_cast<BYTE>(col[n])) && n + 1 < col.size() ? 2 : 1;
    if (n + step > 260) break;
    n += step;
  }
  std::memcpy(out, col.data(), n);
  out[n] = 0;
  return r;
}

void ClD060ProcSub::Refuse(long line, const std::string& code, long shainId, const char* text, int* errorFlag) {
  if (m_err) m_err->Write(d060::Line(line, code.c_str(), shainId, text));
  *errorFlag = 1;
}

long ClD060ProcSub::ReadFile(const char* source, const char* work, const char* errors, const char* formatName,
                             long format, int* errorFlag) {
  if (!source || !work || !errors || !formatName || !errorFlag) return -10007;
  {
    File w;
    if (!w.Open(work, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) return -31403;
  }
  File err;
  if (!err.Open(errors, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite)) return -31403;
  err.Write(d060::Header("エラー", formatName, source));
  CStdioFile src;
  if (!src.Open(source, CFile::modeRead | CFile::typeText | CFile::shareDenyWrite)) return -31403;
  m_err = &err;
  long result = 0;
  CString text;
  for (long line = 1; src.ReadString(text); ++line) {
    m_columns.clear();
    std::string s(text.GetString(), static_cast<size_t>(text.GetLength()));
    if (!s.empty() && s.back() == '\r') s.pop_back();
    if (format == 2 || format == 3) {
      // A line of another length is refused with its number, never dropped
      // unseen; an empty line is no record.
      if (s.empty()) continue;
      if (s.size() != 32) {
        Refuse(line, std::string(), 0, "データの長さが不正です。見直してください。", errorFlag);
        continue;
      }
      static const int kCut[9] = {0, 2, 10, 14, 16, 18, 28, 30, 32};
      for (int k = 0; k < 8; ++k) m_columns.push_back(s.substr(kCut[k], kCut[k + 1] - kCut[k]));
    } else {
      std::string col;
      if (CsvColumn(s, 0, &col) == -1) continue;
      for (long k = 0; CsvColumn(s, k, &col) == 0; ++k) {
        size_t a = col.find_first_not_of('"');
        size_t b = col.find_last_not_of('"');
        m_columns.push_back(a == std::string::npos ? std::string() : col.substr(a, b - a + 1));
      }
    }
    // A line the work file cannot take stops the reading rather than
    // vanishing from both files.
    if (WriteTimeData(work, line, static_cast<long>(m_columns.size()), format, errorFlag) == -10015) {
      result = -10015;
      break;
    }
  }
  m_columns.clear();
  m_err = nullptr;
  src.Close();
  err.Write(d060::kEnd);
  return result;
}

long ClD060ProcSub::WriteTimeData(const char*, long, long, long, int*) { return 0; }
bool ClD060ProcSub::Before(const StD060NOTSHOUGOUINFO&, const StD060NOTSHOUGOUINFO&) const { return false; }
long ClD060ProcSub::Lookup(const char*, long*) { return 0; }

long ClD060ProcSub::GetCodeList(const char* work, d060::CodeList* codes) {
  if (!work || !codes) return -10007;
  File f;
  if (!f.Open(work, CFile::modeRead | CFile::shareDenyWrite)) return -31409;
  const long n = d060::RecordCount(f);
  StD060TIMEDATA rec;
  for (long i = 0; i < n; ++i) {
    if (!d060::ReadRecord(f, i, &rec)) break;
    bool known = false;
    for (const auto& e : *codes)
      if (std::strcmp(e.Code, rec.Code) == 0) known = true;
    if (known) continue;
    StD060NOTSHOUGOUINFO entry{};
    std::memcpy(entry.Code, rec.Code, sizeof entry.Code);
    if (KeepsName()) std::memcpy(entry.Name, rec.Name, sizeof rec.Name);
    auto at = codes->begin();
    while (at != codes->end() && !Before(entry, *at)) ++at;
    codes->insert(at, entry);
  }
  return 0;
}

long ClD060ProcSub::ReadShain(long id, StD060SHOUGOUINFO* pair, bool* found) {
  long outId = 0, group = 0, count = 0;
  char name[31] = {};
  long r = m_access->GetShedtInfo(id, &outId, name, &group, &count);
  if (r < 0) return r;
  *found = count > 0;
  pair->ShainID = static_cast<int32_t>(outId);
  pair->WorkGroupID = static_cast<int32_t>(group);
  std::memcpy(pair->ShainName, name, sizeof name);
  return 0;
}

long ClD060ProcSub::MakeShougouList(const d060::CodeList& codes, d060::CodeList* unmatched, d060::PairList* matched) {
  if (!unmatched || !matched) return -10007;
  for (const auto& e : codes) {
    long id = 0;
    long r = Lookup(e.Code, &id);
    if (r < 0) return r;
    bool found = false;
    StD060SHOUGOUINFO pair{};
    if (id != 0 && (r = ReadShain(id, &pair, &found)) < 0) return r;
    if (found) {
      std::memcpy(pair.Code, e.Code, sizeof pair.Code);
      std::memcpy(pair.Name, e.Name, sizeof pair.Name);
      matched->push_back(pair);
    } else {
      StD060NOTSHOUGOUINFO copy{};
      std::memcpy(copy.Code, e.Code, sizeof copy.Code);
      if (KeepsName()) std::memcpy(copy.Name, e.Name, sizeof copy.Name);
      unmatched->push_back(copy);
    }
  }
  return 0;
}
