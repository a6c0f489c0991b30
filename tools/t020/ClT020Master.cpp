// The accounting product's master exchange files (m_kaisha.csv,
// m_kamoku.csv, m_hojo.csv, m_bumon.csv) and the default settings file
// siwake.prg. A master file is read whole and checked before anything is
// built from it: a row with the wrong number of fields, a number field that
// is no number or is longer than its width, or an account class outside 0
// to 12 refuses the file (-10025, the detail naming file, line and field).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "ClTextAccessor.h"
#include "ClTextFile.h"
#include "t020/ClT020Access.h"
#include "t020/ClT020Proc.h"
#include "win/clock.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/oledate.h"
#include "win/privatefile.h"
#include "win/profile.h"
#include "wlib/conv.h"

namespace {

struct T020MasterField {
  const char* name;
  int width;
  bool number;
};

const T020MasterField kT020Kaisha[] = {{"製品区分", 1, true},           {"会社コード", 4, true},
                         {"支社コード", 4, true},         {"会社名称", 40, false},
                         {"会計期間開始年月日", 8, true}, {"会計期間終了年月日", 8, true},
                         {"会社形態", 1, true},           {"消費税申告区分", 1, true},
                         {"消費税処理方法", 1, true},     {"消費税端数処理方法", 1, true}};
const T020MasterField kT020Kamoku[] = {{"通しNo", 4, true},
                         {"科目コード", 4, true},
                         {"正式名称", 30, false},
                         {"略式名称", 16, false},
                         {"イニシャルキー", 8, false},
                         {"階層レベル", 2, true},
                         {"科目区分", 2, true},
                         {"貸借区分", 1, true},
                         {"借方税区分コード", 2, true},
                         {"貸方税区分コード", 2, true},
                         {"補助科目有無フラグ", 1, true},
                         {"部門管理有無フラグ", 1, true},
                         {"連携元部門選択可否フラグ", 1, true}};
const T020MasterField kT020Hojo[] = {{"科目コード", 4, true},   {"通しNo", 4, true},     {"補助科目コード", 4, true},
                       {"正式名称", 30, false},   {"略式名称", 16, false}, {"イニシャルキー", 8, false}};
const T020MasterField kT020Bumon[] = {{"通しNo", 4, true},         {"部門コード", 5, true},   {"正式名称", 30, false},
                        {"略式名称", 16, false},     {"イニシャルキー", 8, false}, {"階層レベル", 2, true},
                        {"連携元部門選択可否フラグ", 1, false}};

// One checked row: the texts (cut to their width on a character) and the
// numbers by field.
struct T020MRow {
  std::vector<std::string> text;
  std::vector<int32_t> num;
};

int T020Refuse(const char* file, long line, const char* field) {
  char d[256];
  std::snprintf(d, sizeof d, "%s %ld行目: %s", file, line, field);
  ClMsgMgr::Instance()->SetDtlMsg(d);
  return -10025;
}

bool T020NumberText(const std::string& s, int width, int32_t* out) {
  if (s.empty() || static_cast<int>(s.size()) > width) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  *out = static_cast<int32_t>(std::atol(s.c_str()));
  return true;
}

// Reads `file` of the folder: 0 with its rows, 1 when it cannot be
// opened, -10025 refused, or the accessor's failure. `maxRows` 1 reads
// the first record only.
int T020ReadMaster(const std::string& folder, const char* file, const T020MasterField* fields, int n, std::vector<T020MRow>* rows,
               long maxRows = -1) {
  rows->clear();
  ClTextFile f;
  const std::string path = folder + file;
  {
    CString host;
    if (ClFileMgr::CheckFileExist(path.c_str()) != 1) return 1;
  }
  if (f.Open(path.c_str(), ClTextFile::modeRead) != 0) return 1;
  constexpr int kWide = 256;
  std::vector<char> rec(static_cast<size_t>(n) * kWide);
  std::vector<StTAFormat> fmt(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    StTAFormat& t = fmt[static_cast<size_t>(i)];
    std::snprintf(t.name, sizeof t.name, "%s", fields[i].name);
    t.length = kWide - 1;
    t.offset = i * kWide;
    t.size = kWide;
    t.kind = 0;
    t.selected = 1;
  }
  ClTextAccessor acc("T020MST", fmt.data(), n, rec.data(), static_cast<long>(rec.size()));
  acc.SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteDouble);
  f.Attach(&acc);
  CConv conv;
  for (long line = 1; maxRows < 0 || line <= maxRows; ++line) {
    long r = acc.Read();
    if (r == 1) break;
    if (r < 0) return static_cast<int>(r);
    if (acc.GetReadFieldCount() != n) return T020Refuse(file, line, "項目数");
    T020MRow row;
    for (int i = 0; i < n; ++i) {
      const char* v = rec.data() + static_cast<size_t>(i) * kWide;
      if (fields[i].number) {
        int32_t x = 0;
        if (!T020NumberText(v, fields[i].width, &x)) return T020Refuse(file, line, fields[i].name);
        row.num.push_back(x);
        row.text.emplace_back();
      } else {
        char cut[kWide] = {};
        conv.KanjiCopy(cut, v, static_cast<short>(fields[i].width));
        row.text.emplace_back(cut);
        row.num.push_back(0);
      }
    }
    rows->push_back(std::move(row));
  }
  f.Close();
  return 0;
}


}  // namespace

std::string ClT020Proc::Master(const char* name) const { return std::string(m_rec.Folder) + name; }

int ClT020Proc::ReadKamoku(StT020KAMOKU** out) {
  if (!out) return -10007;
  std::vector<T020MRow> rows;
  int r = T020ReadMaster(m_rec.Folder, "m_kamoku.csv", kT020Kamoku, 13, &rows);
  if (r == 1) return 0;
  if (r < 0) return r;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].num[6] < 0 || rows[i].num[6] > 12) return T020Refuse("m_kamoku.csv", static_cast<long>(i + 1), "科目区分");
  std::vector<const T020MRow*> used;
  for (const T020MRow& row : rows)
    if (row.num[12] == 1) used.push_back(&row);
  if (used.empty()) return 0;
  std::vector<T020MRow> hojo;
  r = T020ReadMaster(m_rec.Folder, "m_hojo.csv", kT020Hojo, 6, &hojo);
  if (r < 0) return r;
  StT020KAMOKU* k = new (std::nothrow) StT020KAMOKU[used.size()]();
  if (!k) return -10000;
  const long count = static_cast<long>(used.size());
  for (long i = 0; i < count; ++i) {
    const T020MRow& m = *used[static_cast<size_t>(i)];
    k[i].Serial = m.num[0];
    k[i].Code = m.num[1];
    T020Copy(k[i].Name, m.text[2].c_str());
    T020Copy(k[i].Initial, m.text[4].c_str());
    k[i].Kubun = m.num[6];
    k[i].Taishaku = m.num[7];
    k[i].KariZei = m.num[8];
    k[i].KashiZei = m.num[9];
    k[i].HasHojo = m.num[10];
    k[i].BumonKanri = m.num[11];
  }
  // Sub-accounts go to the first account of their parent's code.
  auto owner = [&](int32_t code) -> long {
    for (long i = 0; i < count; ++i)
      if (k[i].Code == code) return i;
    return -1;
  };
  std::vector<int32_t> n(static_cast<size_t>(count), 0);
  for (const T020MRow& h : hojo)
    if (long o = owner(h.num[0]); o >= 0) ++n[static_cast<size_t>(o)];
  for (long i = 0; i < count; ++i) {
    if (!n[static_cast<size_t>(i)]) continue;
    k[i].Hojo = new (std::nothrow) StT020HOJO[static_cast<size_t>(n[static_cast<size_t>(i)])]();
    if (!k[i].Hojo) {
      T020FreeKamoku(k, count);
      return -10000;
    }
  }
  for (const T020MRow& h : hojo) {
    const long o = owner(h.num[0]);
    if (o < 0 || k[o].HojoCount >= n[static_cast<size_t>(o)]) continue;
    StT020HOJO& s = k[o].Hojo[k[o].HojoCount++];
    s.Code = h.num[2];
    T020Copy(s.Name, h.text[3].c_str());
    T020Copy(s.Initial, h.text[5].c_str());
  }
  *out = k;
  return static_cast<int>(count);
}

int ClT020Proc::ReadBumon(StT020KBUMON** out) {
  if (!out) return -10007;
  std::vector<T020MRow> rows;
  int r = T020ReadMaster(m_rec.Folder, "m_bumon.csv", kT020Bumon, 7, &rows);
  if (r < 0) return r;
  StT020KBUMON* b = new (std::nothrow) StT020KBUMON[rows.size() + 1]();
  if (!b) return -10000;
  T020Copy(b[0].Name, "全社");
  T020Copy(b[0].ShortName, "全社");
  b[0].Level = 1;
  T020Copy(b[0].Selectable, "1");
  for (size_t i = 0; i < rows.size(); ++i) {
    StT020KBUMON& d = b[i + 1];
    d.Serial = rows[i].num[0];
    d.Code = rows[i].num[1];
    T020Copy(d.Name, rows[i].text[2].c_str());
    T020Copy(d.ShortName, rows[i].text[3].c_str());
    T020Copy(d.Initial, rows[i].text[4].c_str());
    d.Level = rows[i].num[5];
    T020Copy(d.Selectable, rows[i].text[6].c_str());
  }
  *out = b;
  return static_cast<int>(rows.size() + 1);
}

int ClT020Proc::ReadTaxMethod(int32_t* method, int32_t* rounding) {
  if (!method || !rounding) return -10007;
  std::vector<T020MRow> rows;
  int r = T020ReadMaster(m_rec.Folder, "m_kaisha.csv", kT020Kaisha, 10, &rows, 1);
  if (r == -10025) return r;
  if (r != 0 || rows.empty()) return -27107;
  *method = rows[0].num[8] == 2 ? 3 : rows[0].num[8];
  *rounding = rows[0].num[9];
  return 0;
}

int ClT020Proc::ReadKaishaLine(const char* folder, char* out) {
  if (!folder || !out) return -10007;
  std::vector<T020MRow> rows;
  int r = T020ReadMaster(folder, "m_kaisha.csv", kT020Kaisha, 10, &rows, 1);
  if (r < 0) return r;
  if (r != 0 || rows.empty()) return -10500;
  const T020MRow& k = rows[0];
  std::string line;
  char head[64];
  std::snprintf(head, sizeof head, "%04d-%04d ", k.num[1], k.num[2]);
  line = head + k.text[3];
  line.append(static_cast<size_t>(41 - static_cast<int>(k.text[3].size())), ' ');
  std::snprintf(head, sizeof head, "%04d", k.num[4] / 10000);
  line += head;
  line += "年度";
  std::snprintf(out, 261, "%s", line.c_str());
  return 0;
}

// ---- siwake.prg -------------------------------------------------------------

namespace {

int T020Malformed(const std::string& section) {
  ClMsgMgr::Instance()->SetDtlMsg(("siwake.prg [" + section + "]").c_str());
  return -10025;
}

std::vector<std::string> T020Tokens(const std::string& s) {
  std::vector<std::string> t;
  size_t pos = 0;
  for (;;) {
    size_t e = s.find('_', pos);
    t.push_back(s.substr(pos, e == std::string::npos ? std::string::npos : e - pos));
    if (e == std::string::npos) break;
    pos = e + 1;
  }
  return t;
}

int T020Lookup(const std::string& t, std::initializer_list<std::pair<const char*, int>> table) {
  for (const auto& [name, value] : table)
    if (t == name) return value;
  return -1;
}

bool T020Decimal(const std::string& s, long* out) {
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  *out = std::atol(s.c_str());
  return true;
}

}  // namespace

int ClT020Proc::ReadPrg(const char* path, int seizoGenka, StT020PRGREC** out, long* count) {
  if (!path || !out || !count) return -10007;
  *count = 0;
  FILE* f = wp::fopen_win(path, "rb");
  if (!f) return -10026;
  std::vector<std::string> sections;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    std::string s(line);
    if (!s.empty() && s.back() != '\n' && !std::feof(f)) {  // a longer line: the rest is passed over
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
    }
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    if (s.size() >= 3 && s.front() == '[' && s.back() == ']') sections.push_back(s.substr(1, s.size() - 2));
  }
  std::fclose(f);
  std::vector<StT020PRGREC> rows;
  wp::ProfileReader ini(path);
  const DATE now = ClT020Access::Now();
  for (const std::string& name : sections) {
    const std::vector<std::string> t = T020Tokens(name);
    if (t[0] != "SSETT") continue;
    if (t.size() != 6) return T020Malformed(name);
    StT020PRGREC r{};
    r.ShikyuType = T020Lookup(t[1], {{"PAY", 1}, {"BONUS", 2}, {"NENCHO", 3}});
    r.ItemType = T020Lookup(t[2], {{"KINTAI", 1}, {"SHIKYU", 2}, {"KOUJYO", 3}, {"SONOTA", 9}});
    r.EigyoKeitai = T020Lookup(t[3], {{"HOJIN", 0}, {"KOJIN", 1}});
    r.Gyoushu = T020Lookup(t[4], {{"SEIZO", 0}, {"SONOTA", 1}});
    long code = 0;
    if (r.ShikyuType < 0 || r.ItemType < 0 || r.EigyoKeitai < 0 || r.Gyoushu < 0 || !T020Decimal(t[5], &code) || code == 0)
      return T020Malformed(name);
    r.ItemCode = static_cast<int32_t>(code);
    r.Time = now;
    std::snprintf(r.Section, sizeof r.Section, "%s", name.c_str());
    char data[256] = {};
    ini.GetString(name.c_str(), "DATA", "", data, sizeof data);
    std::vector<long> v;
    for (const std::string& x : [&] {
           std::vector<std::string> p;
           std::string cur;
           for (const char* c = data; *c; ++c) {
             if (*c == ',') p.push_back(cur), cur.clear();
             else if (*c != ' ') cur += *c;
           }
           if (data[0]) p.push_back(cur);
           return p;
         }()) {
      char* end = nullptr;
      const long n = std::strtol(x.c_str(), &end, 10);
      if (x.empty() || *end) return T020Malformed(name);
      v.push_back(n);
    }
    if (v.size() < 40) return T020Malformed(name);
    for (int e = 0; e < 8; ++e) {
      for (int k = 0; k < 4; ++k) r.Entry[e].Code[k] = static_cast<int32_t>(v[static_cast<size_t>(e * 5 + k)]);
      r.Entry[e].TekiyoNo = static_cast<int32_t>(v[static_cast<size_t>(e * 5 + 4)]);
    }
    if (r.Entry[7].Code[0] != 0)
      std::memcpy(r.Entry[7].Code, r.Entry[seizoGenka == 1 ? 2 : 1].Code, sizeof r.Entry[7].Code);
    rows.push_back(r);
  }
  CConv conv;
  for (const std::string& name : sections) {
    const std::vector<std::string> t = T020Tokens(name);
    if (t[0] == "SSETT") continue;
    if (t[0] != "TEKIYO" || t.size() != 3) return T020Malformed(name);
    const int form = T020Lookup(t[1], {{"PAY", 1}, {"BONUS", 2}, {"ADJUST", 3}});
    long no = 0;
    if (form < 0 || !T020Decimal(t[2], &no) || no > 99999) return T020Malformed(name);
    char text[256] = {};
    ini.GetString(name.c_str(), "TEKIYO", "", text, sizeof text);
    char cut[31] = {};
    conv.KanjiCopy(cut, text, 30);
    for (StT020PRGREC& r : rows) {
      if (r.ShikyuType != form) continue;
      for (StT020PRGENTRY& e : r.Entry)
        if (e.TekiyoNo == no) std::snprintf(e.Tekiyo, sizeof e.Tekiyo, "%s", cut);
    }
  }
  if (rows.empty()) return 0;
  StT020PRGREC* a = new (std::nothrow) StT020PRGREC[rows.size()];
  if (!a) return -10000;
  std::copy(rows.begin(), rows.end(), a);
  *out = a;
  *count = static_cast<long>(rows.size());
  return 0;
}

namespace {
std::string T020PrgPath() {
  CString exe;
  ClFileMgr::Instance()->GetExePath(exe);
  ClFileMgr::AddBackSlash(exe);
  return std::string(exe.GetString()) + "siwake.prg";
}
}  // namespace

int ClT020Proc::RestoreSsett(int seizoGenka) {
  if (!m_access) return -10008;
  StT020PRGREC* rows = nullptr;
  long n = 0;
  int r = ReadPrg(T020PrgPath().c_str(), seizoGenka, &rows, &n);
  if (r == 0 && n > 0) r = m_access->ReplaceAllSsett(rows, n);
  delete[] rows;
  return r;
}

int ClT020Proc::SupplySsett(int seizoGenka) {
  if (!m_access) return -10008;
  std::vector<StT020SSETTINFO> all;
  for (int combo = 0; combo < 4; ++combo) {
    const long eigyo = combo / 2, gyoushu = combo % 2;
    for (int list = 0; list < 3; ++list) {
      StT020SSETTINFO* rows = nullptr;
      int n = list == 0   ? m_access->GetSsett(0, &rows, eigyo, gyoushu)
              : list == 1 ? m_access->GetFreeMasterSsett(&rows, eigyo, gyoushu)
                          : m_access->GetSsett(1, &rows, eigyo, gyoushu);
      if (n > 0) all.insert(all.end(), rows, rows + n);
      delete[] rows;
      if (n < 0) return n;
    }
  }
  int* gone = nullptr;
  int ng = m_access->GetNotExistFreeItem(&gone);
  if (ng < 0) return ng;
  int r = ng > 0 ? m_access->ReinsertSsett(all.data(), static_cast<long>(all.size()), gone, ng) : 0;
  delete[] gone;
  if (r) return r;
  int* missing = nullptr;
  const int nm = m_access->GetNotExistFreeSsett(&missing, Eigyo(), Gyoushu());
  if (nm < 0) return nm;
  StT020PRGREC* rows = nullptr;
  long n = 0;
  r = ReadPrg(T020PrgPath().c_str(), seizoGenka, &rows, &n);
  if (r == 0 && n > 0 && nm > 0) r = m_access->InsertFreeSsett(rows, n, missing, nm, Eigyo(), Gyoushu());
  delete[] rows;
  delete[] missing;
  return r;
}

extern const char* const kT020SiwakePrg;  // UTF-8, built in from res/siwake.prg

const std::string& ClT020Proc::AuthoredPrg() {
  static const std::string text = wp::Utf8ToCp932(kT020SiwakePrg);
  return text;
}

int ClT020Proc::InstallDefaults() {
  const std::string path = T020PrgPath();
  if (ClFileMgr::CreateFolder(path.substr(0, path.rfind('\\') + 1).c_str(), 0) != 1) return -10015;
  const std::string& want = AuthoredPrg();
  if (FILE* f = wp::fopen_win(path.c_str(), "rb")) {
    std::string have;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) have.append(buf, n);
    std::fclose(f);
    if (have == want) return 0;
  }
  if (!wp::WritePrivateWinFile(path.c_str(), want)) {
    ClMsgMgr::Instance()->SetDtlMsg((path + "\r\n以上のファイルを書き込めません。").c_str());
    return -10015;
  }
  return 0;
}
