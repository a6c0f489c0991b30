// The journal file's field tables as the accounting product reads them.
#include "t020/T020Layouts.h"

#include <cstdio>
#include <cstring>

namespace {



const T020Field kFieldsTT025[] = {
    {"伝票No", 9, kT020Text},           {"年", 4, kT020Int},
    {"月", 2, kT020Int},               {"日", 2, kT020Int},
    {"伝票種別", 1, kT020Text},         {"消費税処理方法", 5, kT020Int},
    {"消費税率", 5, kT020Int},         {"借方勘定科目コード", 4, kT020Int},
    {"借方補助科目コード", 4, kT020Int}, {"借方部門コード", 5, kT020Int},
    {"借方税区分", 5, kT020Int},       {"貸方勘定科目コード", 4, kT020Int},
    {"貸方補助科目コード", 4, kT020Int}, {"貸方部門コード", 5, kT020Int},
    {"貸方税区分", 5, kT020Int},       {"借方金額", 11, kT020Amount},
    {"借方消費税額", 11, kT020Amount},    {"貸方金額", 11, kT020Amount},
    {"貸方消費税額", 11, kT020Amount},    {"数量", 1, kT020Text},
    {"摘要1", 20, kT020Text},           {"摘要2", 11, kT020Text}};

#define WM_T020_SIDES                                                                                        \
  {"伝票No", 9, kT020Text}, {"行番号", 9, kT020Int}, {"伝票日付", 16, kT020Text}, {"借方勘定科目コード", 4, kT020Int},                      \
      {"借方補助科目コード", 4, kT020Int}, {"借方部門コード", 5, kT020Int}, {"借方税区分", 5, kT020Int}, {"借方事業分類", 5, kT020Text},      \
      {"借方消費税処理方法", 5, kT020Int}, {"借方消費税率", 5, kT020Int}, {"借方金額", 11, kT020Amount}, {"借方消費税額", 11, kT020Amount},        \
      {"貸方勘定科目コード", 4, kT020Int}, {"貸方補助科目コード", 4, kT020Int}, {"貸方部門コード", 5, kT020Int}, {"貸方税区分", 5, kT020Int}, \
      {"貸方事業分類", 5, kT020Text}, {"貸方消費税処理方法", 5, kT020Int}, {"貸方消費税率", 5, kT020Int}, {"貸方金額", 11, kT020Amount},        \
      {"貸方消費税額", 11, kT020Amount}

const T020Field kFieldsTT020[] = {WM_T020_SIDES, {"摘要", 30, kT020Text}};
const T020Field kFieldsTT027[] = {WM_T020_SIDES, {"摘要1", 30, kT020Text}, {"摘要2", 30, kT020Text}};
#undef WM_T020_SIDES

const T020Field kFieldsTT028[] = {
    {"伝票No", 9, kT020Text},           {"行番号", 9, kT020Int},           {"伝票日付", 16, kT020Text},
    {"借方勘定科目コード", 4, kT020Int}, {"借方勘定科目名称", 30, kT020Text}, {"借方補助科目コード", 4, kT020Int},
    {"借方補助科目名称", 30, kT020Text}, {"借方部門コード", 5, kT020Int},     {"借方部門名称", 30, kT020Text},
    {"借方税区分", 5, kT020Int},       {"借方事業分類", 5, kT020Text},       {"借方消費税処理方法", 5, kT020Int},
    {"借方消費税率", 4, kT020Text},     {"借方金額", 11, kT020Amount},         {"借方消費税額", 11, kT020Amount},
    {"貸方勘定科目コード", 4, kT020Int}, {"貸方勘定科目名称", 30, kT020Text}, {"貸方補助科目コード", 4, kT020Int},
    {"貸方補助科目名称", 30, kT020Text}, {"貸方部門コード", 5, kT020Int},     {"貸方部門名称", 30, kT020Text},
    {"貸方税区分", 5, kT020Int},       {"貸方事業分類", 5, kT020Text},       {"貸方消費税処理方法", 5, kT020Int},
    {"貸方消費税率", 4, kT020Text},     {"貸方金額", 11, kT020Amount},         {"貸方消費税額", 11, kT020Amount},
    {"摘要1", 30, kT020Text},           {"摘要2", 30, kT020Text},            {"メモ", 200, kT020Text},
    {"付箋1", 1, kT020Text},            {"付箋2", 1, kT020Text},             {"伝票種別", 1, kT020Text}};

const T020Field kFieldsTT029[] = {
    {"伝票No", 9, kT020Text},           {"行番号", 9, kT020Int},           {"伝票日付", 16, kT020Text},
    {"借方勘定科目コード", 4, kT020Int}, {"借方勘定科目名称", 30, kT020Text}, {"借方補助科目コード", 4, kT020Int},
    {"借方補助科目名称", 30, kT020Text}, {"借方部門コード", 5, kT020Int},     {"借方部門名称", 30, kT020Text},
    {"借方税区分", 5, kT020Int},       {"借方事業分類", 5, kT020Text},       {"借方消費税処理方法", 5, kT020Int},
    {"借方経過措置コード", 7, kT020Text}, {"借方消費税率", 4, kT020Text},     {"借方金額", 11, kT020Amount},
    {"借方消費税額", 11, kT020Amount},    {"貸方勘定科目コード", 4, kT020Int}, {"貸方勘定科目名称", 30, kT020Text},
    {"貸方補助科目コード", 4, kT020Int}, {"貸方補助科目名称", 30, kT020Text}, {"貸方部門コード", 5, kT020Int},
    {"貸方部門名称", 30, kT020Text},    {"貸方税区分", 5, kT020Int},         {"貸方事業分類", 5, kT020Text},
    {"貸方消費税処理方法", 5, kT020Int}, {"貸方経過措置コード", 7, kT020Text}, {"貸方消費税率", 4, kT020Text},
    {"貸方金額", 11, kT020Amount},        {"貸方消費税額", 11, kT020Amount},     {"摘要1", 30, kT020Text},
    {"摘要2", 30, kT020Text},           {"メモ", 200, kT020Text},            {"付箋1", 1, kT020Text},
    {"付箋2", 1, kT020Text},            {"伝票種別", 1, kT020Text}};

static_assert(sizeof kFieldsTT025 / sizeof *kFieldsTT025 == 22 && sizeof kFieldsTT020 / sizeof *kFieldsTT020 == 22 &&
                  sizeof kFieldsTT027 / sizeof *kFieldsTT027 == 23 && sizeof kFieldsTT028 / sizeof *kFieldsTT028 == 33 &&
                  sizeof kFieldsTT029 / sizeof *kFieldsTT029 == 35,
              "field counts of the five layouts");

int T020FieldBytes(const T020Field& f) { return f.kind == kT020Text ? f.width + 1 : f.kind == kT020Int ? 4 : 8; }

}  // namespace

const T020Field* T020Fields(int layout, int* count) {
  struct L {
    const T020Field* f;
    int n;
  };
  static const L k[] = {{kFieldsTT025, 22}, {kFieldsTT020, 22}, {kFieldsTT027, 23}, {kFieldsTT028, 33}, {kFieldsTT029, 35}};
  if (layout < 0 || layout > 4) {
    if (count) *count = 0;
    return nullptr;
  }
  if (count) *count = k[layout].n;
  return k[layout].f;
}

const char* T020LayoutName(int layout) {
  static const char* const k[] = {"TT025OB", "TT020OB", "TT027OB", "TT028OB", "TT029OB"};
  return layout >= 0 && layout <= 4 ? k[layout] : "";
}

int T020ChooseLayout(int format, int direct, int ledvioFormat, int ledvioVersion) {
  if (ledvioFormat && format == ledvioFormat) return ledvioVersion < 20 ? kTT027 : ledvioVersion < 22 ? kTT028 : kTT029;
  switch (format) {
    case 0: case 1: case 4: case 6: case 8: case 10: return kTT025;
    case 2: case 3: case 5: case 7: return kTT020;
    case 9: return direct ? kTT020 : kTT027;
    default: break;
  }
  if (format >= 11 && format <= 45) return kTT027;
  if (format >= 46 && format <= 56) return kTT028;
  if (format >= 57 && format <= 65) return kTT029;
  return kT020NoLayout;
}

const char* T020FmtVer(int layout) {
  switch (layout) {
    case kTT025: case kTT020: return "1.00.00";
    case kTT027: return "2.00.00";
    case kTT028: return "3.02.00";
    case kTT029: return "3.04.00";
    default: return "";
  }
}

bool T020HasHeader(int format, int ledvioFormat) {
  return (format >= 1 && format <= 65) || (ledvioFormat && format == ledvioFormat);
}

std::vector<std::string> T020HeaderLines(int layout, const char* appVer, long date, long time, int husen1,
                                         int husen2) {
  char l1[512], l2[128];
  std::snprintf(l1, sizeof l1,
                "//QJF FMTNAME=\"SIWAKE\" FMTVER=\"%s\" APPNAME=\"Wagemont\" APPVER=\"%s\" RTNDATE=\"%08ld\" "
                "RTNTIME=\"%06ld\"",
                T020FmtVer(layout), appVer ? appVer : "", date, time);
  std::snprintf(l2, sizeof l2, "//QJF HUSEN1=\"%s\" HUSEN2=\"%s\"", husen1 ? "ON" : "OFF", husen2 ? "ON" : "OFF");
  return {l1, l2};
}

namespace {
std::vector<int> T020Offsets(const T020Field* f, int n) {
  std::vector<int> o;
  int at = 0;
  for (int i = 0; i < n; ++i) {
    o.push_back(at);
    at += T020FieldBytes(f[i]);
  }
  o.push_back(at);
  return o;
}
std::vector<StTAFormat> T020LayoutFormat(const T020Field* f, int n, const std::vector<int>& offset) {
  std::vector<StTAFormat> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    StTAFormat& t = v[static_cast<size_t>(i)];
    std::snprintf(t.name, sizeof t.name, "%s", f[i].name);
    t.length = f[i].width;
    t.offset = offset[static_cast<size_t>(i)];
    t.size = T020FieldBytes(f[i]);
    t.kind = f[i].kind == kT020Text ? 0 : 1;
    t.selected = 1;
  }
  return v;
}
}  // namespace

T020LineRecord::T020LineRecord(int layout)
    : m_layout(layout),
      m_fields(T020Fields(layout, &m_count)),
      m_offset(T020Offsets(m_fields, m_count)),
      m_rec(static_cast<size_t>(m_offset.back()) + 1, 0),
      m_acc(T020LayoutName(layout), T020LayoutFormat(m_fields, m_count, m_offset).data(), m_count, m_rec.data(),
            static_cast<long>(m_rec.size())) {
  m_acc.SetMode(ClTextAccessor::delimComma, ClTextAccessor::quoteDouble);
}

void T020LineRecord::Clear() { std::fill(m_rec.begin(), m_rec.end(), 0); }

void T020LineRecord::Text(int field, const char* text) {
  if (field < 1 || field > m_count || m_fields[field - 1].kind != kT020Text) return;
  char* p = reinterpret_cast<char*>(m_rec.data() + m_offset[static_cast<size_t>(field - 1)]);
  std::snprintf(p, static_cast<size_t>(m_fields[field - 1].width) + 1, "%s", text ? text : "");
}

void T020LineRecord::Int(int field, int32_t value) {
  if (field < 1 || field > m_count || m_fields[field - 1].kind != kT020Int) return;
  std::memcpy(m_rec.data() + m_offset[static_cast<size_t>(field - 1)], &value, 4);
}

void T020LineRecord::Amount(int field, int64_t yen) {
  if (field < 1 || field > m_count || m_fields[field - 1].kind != kT020Amount) return;
  const int64_t cy = yen * 10000;
  std::memcpy(m_rec.data() + m_offset[static_cast<size_t>(field - 1)], &cy, 8);
}
