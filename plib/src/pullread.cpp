// Pull-down rows from the master reads of ClGeneric, and the read-back of
// the selected row's code and name. Calls the database core and the cloud
// bridge of the common library; nothing else.
#include <plib/pullread.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <ClCSBridgeMgr.h>
#include <ClGeneric.h>
#include <com/comdef.h>
#include <gdi/gdi.h>
#include <win/cstring.h>
#include <win/globalmem.h>
#include <wlib/conv.h>
#include <wlib/ctlbases.h>

namespace {

const char kZensha[] = "全社";
const char kShiteiNashi[] = "指定なし";
const char kMisettei[] = "未設定";
const char kNewRow[] = "<新規追加>";
const char kZenkakuSpace[] = "\x81\x40";

int32_t I32(const char* rec, size_t at) {
  int32_t v;
  std::memcpy(&v, rec + at, 4);
  return v;
}
CY Cy(const char* rec, size_t at) {
  CY v;
  std::memcpy(&v.int64, rec + at, 8);
  return v;
}
// A fixed text field; the read terminates it, but a full field must not
// run into the next one.
std::string Text(const char* rec, size_t at, size_t size) {
  return std::string(rec + at, strnlen(rec + at, size));
}
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char* format, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  return buf;
}

// How one list kind reads, matches and shows its records.
struct Kind {
  size_t size;       // record size
  size_t matchAt;    // field compared with the matched code
  bool matchCode2;   // matched against code 2 instead of code 1
  bool low16;        // matched code's low 16 bits only
};

bool KindOf(short kind, Kind* k) {
  switch (kind) {
    case 0: *k = {98, 0, false, false}; return true;
    case 1: *k = {102, 4, true, true}; return true;
    case 2: *k = {49, 16, false, false}; return true;
    case 3: *k = {197, 4, true, false}; return true;
    case 4: case 5: *k = {100, 44, false, false}; return true;
    case 6: *k = {353, 4, false, false}; return true;
    case 7: case 8: case 9: case 10: *k = {80, 36, false, false}; return true;
    case 11: *k = {131, 0, false, false}; return true;
    case 30: *k = {79, 0, false, false}; return true;
    case 31: *k = {151, 4, true, false}; return true;
    case 32: *k = {353, 4, true, false}; return true;
    case 35: *k = {110, 0, false, false}; return true;
    case 36: case 37: *k = {65, 0, false, false}; return true;
    case 38: *k = {60, 0, false, false}; return true;
    case 39: *k = {353, 4, false, false}; return true;
    default: return false;
  }
}

long Read(ClGeneric* g, short kind, unsigned long code1, unsigned long code2, void** block, long* count) {
  switch (kind) {
    case 0: return g->ReadBank(block, count);
    case 1: return g->ReadBankname(static_cast<long>(code1 & 0xFFFF), block, count);
    case 2: return g->ReadArea(block, count);
    case 3: return g->ReadAreaname(static_cast<long>(code1 & 0xFFFF), block, count);
    case 4: case 5: return g->ReadBumon(block, count);
    case 6: return g->ReadPosition(block, count);
    case 7: return g->ReadRketInfo(block, static_cast<long>(code2), count);
    case 8: return g->ReadRkotInfo(block, static_cast<long>(code2), count);
    case 9: return g->ReadRkktInfo(block, static_cast<long>(code2), count);
    case 10: return g->ReadRkitInfo(block, static_cast<long>(code2), count);
    case 11: return g->ReadGroup(block, count);
    case 30: return g->ReadSGRPINFO(block, count);
    case 31: return g->ReadSSTDINFO(static_cast<long>(code1), block, count);
    case 32: return g->ReadIMDTINFO(static_cast<long>(code1), block, count);
    case 35: return g->ReadHISTINFO(block, count);
    case 36: return g->ReadWKCLINFO(block, count);
    case 37: return g->ReadWKDTINFO(block, count);
    case 38: return g->ReadRESNINFO(block, count);
    case 39: return g->ReadIMDTINFO(1014, block, count);
    default: return 0;
  }
}

bool NameFirst32(unsigned long code1, unsigned short flags) { return (flags & PULL_NAMEFIRST) || code1 == 34; }

std::string Amount(const char* rec, size_t at) {
  char buf[64] = {};
  CConv().CommaStr(buf, Cy(rec, at), 0);
  return buf;
}

// The row text of one record; false when the kind shows no row for it.
bool RowText(short kind, const char* r, unsigned long code1, unsigned short flags, bool last, std::string* out) {
  switch (kind) {
    case 0:
      *out = (flags & PULL_CODEFIRST) ? Fmt("%04d %-40s", I32(r, 0), Text(r, 36, 31).c_str())
                                      : Fmt("%-40s\t%10d", Text(r, 36, 31).c_str(), I32(r, 0));
      return true;
    case 1:
      *out = (flags & PULL_CODEFIRST) ? Fmt("%03d %-40s", I32(r, 4), Text(r, 40, 31).c_str())
                                      : Fmt("%-40s\t%10d", Text(r, 40, 31).c_str(), I32(r, 4));
      return true;
    case 2:
      if (I32(r, 36) == 0) return false;
      *out = Fmt("%-40s\t%10d", Text(r, 40, 9).c_str(), I32(r, 36));
      return true;
    case 3: *out = Fmt("%-40s\t%10d", Text(r, 62, 21).c_str(), I32(r, 4)); return true;
    case 4: *out = Fmt("%-40s\t%10d", Text(r, 69, 31).c_str(), I32(r, 44)); return true;
    case 5: {
      std::string indent;
      if (I32(r, 4)) indent += kZenkakuSpace;
      if (I32(r, 8)) indent += kZenkakuSpace;
      *out = indent + Fmt("%-40s\t%10d", Text(r, 48, 21).c_str(), I32(r, 44));
      return true;
    }
    case 6: *out = Fmt("%-40s\t%10d", Text(r, 44, 41).c_str(), I32(r, 4)); return true;
    case 7: case 8: case 9: case 10:
      if (last)
        *out = Fmt("%4d  %10s以上              %10s", I32(r, 36), Amount(r, 48).c_str(), Amount(r, 40).c_str());
      else
        *out = Fmt("%4d  %10s～%10s未満  %10s", I32(r, 36), Amount(r, 48).c_str(), Amount(r, 56).c_str(),
                   Amount(r, 40).c_str());
      return true;
    case 11: *out = Fmt("%-40s\t%4d", Text(r, 36, 31).c_str(), I32(r, 0)); return true;
    case 30: *out = Fmt("%-40s\t%4d", Text(r, 36, 31).c_str(), I32(r, 0)); return true;
    case 31: *out = Fmt("%-30s\t%2d", Text(r, 40, 21).c_str(), I32(r, 4)); return true;
    case 32:
      if (NameFirst32(code1, flags))
        *out = Fmt("%-60s\t%d", Text(r, 44, 41).c_str(), I32(r, 4));
      else if (code1 == 1014)
        *out = Fmt("%04d\t%-50s", I32(r, 4), Text(r, 44, 41).c_str());
      else
        *out = Fmt("%03d\t%-50s", I32(r, 4), Text(r, 44, 41).c_str());
      return true;
    case 35: *out = Fmt("%-40s\t%4d", Text(r, 40, 31).c_str(), I32(r, 0)); return true;
    case 36: case 37: *out = Fmt("%-30s\t%4d", Text(r, 36, 21).c_str(), I32(r, 0)); return true;
    case 38: *out = Fmt("%-20s\t%4d", Text(r, 36, 11).c_str(), I32(r, 0)); return true;
    case 39: *out = Fmt("%-50s\t%4d", Text(r, 44, 41).c_str(), I32(r, 4)); return true;
    default: return false;
  }
}

// Where the code of a row is read: from a column (leading blanks and tabs
// skipped), or as the number of the first `prefix` characters.
struct CodeAt {
  int column = -1;
  int prefix = 0;
};
CodeAt CodeColumn(short kind, unsigned long code1, unsigned short flags) {
  switch (kind) {
    case 0: return (flags & PULL_CODEFIRST) ? CodeAt{-1, 4} : CodeAt{41, 0};
    case 1: return (flags & PULL_CODEFIRST) ? CodeAt{-1, 3} : CodeAt{41, 0};
    case 2: case 3: case 4: case 5: case 6: case 11: case 30: case 35: return {41, 0};
    case 7: case 8: case 9: case 10: return {-1, 6};
    case 31: case 36: case 37: return {31, 0};
    case 32:
      if (NameFirst32(code1, flags)) return {61, 0};
      return code1 == 1014 ? CodeAt{-1, 4} : CodeAt{-1, 3};
    case 38: return {21, 0};
    case 39: return {51, 0};
    default: return {};
  }
}

// Bytes of the row copied back as the current text: count from column.
struct TextAt {
  int from = 0;
  int count = 0;
};
TextAt TextColumn(short kind, unsigned long code1, unsigned short flags) {
  switch (kind) {
    case 0: return (flags & PULL_CODEFIRST) ? TextAt{5, 30} : TextAt{0, 30};
    case 1: return (flags & PULL_CODEFIRST) ? TextAt{4, 30} : TextAt{0, 30};
    case 2: case 3: case 6: case 38: return {0, 20};
    case 4: case 5: case 11: case 31: case 36: case 37: return {0, 30};
    case 30: case 35: return {0, 40};
    case 32:
      if (NameFirst32(code1, flags)) return {0, 40};
      return code1 == 1014 ? TextAt{5, 40} : TextAt{4, 40};
    case 39: return {0, 50};
    default: return {};
  }
}

// The text of the first row the combo shows: the highest flag set wins, as
// each first row replaces the one before it.
const char* FirstRowText(unsigned short flags) {
  if (flags & PULL_MISETTEI) return kMisettei;
  if (flags & PULL_EMPTY) return "";
  if (flags & PULL_SHITEINASHI) return kShiteiNashi;
  if (flags & PULL_ZENSHA) return kZensha;
  return "";
}

CString RowOf(CComboBox* combo, int row) {
  CString s;
  int n = combo ? combo->GetLBTextLen(row) : -1;
  if (n < 0) return s;
  char* p = s.GetBuffer(n + 1);
  std::memset(p, 0, static_cast<size_t>(n) + 1);
  combo->GetLBText(row, p);
  s.ReleaseBuffer();
  return s;
}

}  // namespace

CPullBase::CPullBase() : m_hBrush(CreateSolidBrush(0xFFFFFF)) {}

CPullBase::~CPullBase() {
  if (m_hBrush) DeleteObject(m_hBrush);
}

long CPullRead::MakeListBoxData(void* reader, short kind, unsigned long code1, unsigned long code2,
                                unsigned short flags, long* selection, CComboBox* combo) {
  if (!reader || !selection || !combo) return -10007;
  combo->ResetContent();
  const bool firstRow = (flags & PULL_FIRSTROW) != 0;
  if (firstRow) combo->AddString(FirstRowText(flags));

  Kind k{};
  if (KindOf(kind, &k)) {
    auto* g = static_cast<ClGeneric*>(reader);
    void* block = nullptr;
    long count = 0;
    long rc;
    try {
      rc = Read(g, kind, code1, code2, &block, &count);
    } catch (const _com_error& e) {
      ClCSBridgeMgr::Instance()->SendExceptionToCloud(e, 206, CString("Pullread"));
      throw;
    }
    if (rc != 0) {
      if (block) GlobalFree(block);
      ClCSBridgeMgr::Instance()->SendMessageToCloud(-10100, 0, CString(""), CString(""));
      return -10100;
    }
    unsigned long want = k.matchCode2 ? code2 : code1;
    if (k.low16) want &= 0xFFFF;
    const char* recs = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    // The selection counts the rows shown, so that it names the row of the
    // matched record even where records get no row.
    long shown = 0;
    for (long i = 0; recs && i < count; ++i) {
      const char* r = recs + static_cast<size_t>(i) * k.size;
      std::string text;
      bool has = RowText(kind, r, code1, flags, i == count - 1, &text);
      if (has && static_cast<uint32_t>(I32(r, k.matchAt)) == static_cast<uint32_t>(want))
        *selection = shown + (firstRow ? 1 : 0);
      if (has) {
        combo->AddString(text.c_str());
        ++shown;
      }
    }
    if (block) {
      GlobalUnlock(block);
      GlobalFree(block);
    }
  }
  if (flags & PULL_NEWROW) combo->AddString(kNewRow);
  return 0;
}

int CPullRead::ReadBackRow(CWnd* wnd, long* result) {
  auto* combo = static_cast<CComboBox*>(wnd);
  int row = m_nSelOverride != -1 ? m_nSelOverride : (combo ? combo->GetCurSel() : -1);
  const bool newRow = (m_wPullFlags & PULL_NEWROW) != 0;
  if (row < 0) {
    *result = newRow ? -1 : 0;
    return -2;
  }
  if (newRow && row == combo->GetCount() - 1) {
    *result = -1;
    return -2;
  }
  return row;
}

long CPullRead::CodeOfText(const CString& row) const {
  CodeAt at = CodeColumn(m_nListKind, m_ulCode1, m_wPullFlags);
  const char* s = row.GetString();
  int len = row.GetLength();
  if (at.prefix) {
    char buf[16] = {};
    std::memcpy(buf, s, static_cast<size_t>(std::min(at.prefix, len)));
    return std::strtol(buf, nullptr, 10);
  }
  if (at.column < 0 || at.column >= len) return 0;
  const char* p = s + at.column;
  while (*p == ' ' || *p == '\t') ++p;
  return std::strtol(p, nullptr, 10);
}

long CPullRead::ReadCurCode() {
  long result = 0;
  int row = ReadBackRow(m_pCombo, &result);
  if (row == -2) return result;
  if (row == 0 && (m_wPullFlags & PULL_FIRSTROW)) return 0;
  return CodeOfText(RowOf(static_cast<CComboBox*>(m_pCombo), row));
}

void CPullRead::SelectCode(unsigned long code) {
  auto* combo = static_cast<CComboBox*>(m_pCombo);
  if (!combo) return;
  const bool newRow = (m_wPullFlags & PULL_NEWROW) != 0;
  const bool firstRow = (m_wPullFlags & PULL_FIRSTROW) != 0;
  int n = combo->GetCount();
  if (newRow && static_cast<uint32_t>(code) == 0xFFFFFFFFu) {
    combo->SetCurSel(n - 1);
    return;
  }
  int end = newRow ? n - 1 : n;
  for (int i = 0; i < end; ++i) {
    long c = (i == 0 && firstRow) ? 0 : CodeOfText(RowOf(combo, i));
    if (static_cast<uint32_t>(c) == static_cast<uint32_t>(code)) {
      combo->SetCurSel(i);
      return;
    }
  }
  combo->SetCurSel(firstRow ? 0 : -1);
}

long CPullRead::ReadCurText(CWnd* wnd, ClGeneric* reader, char* buffer, int length, int option) {
  if (!wnd) wnd = m_pCombo;
  long result = 0;
  int row = ReadBackRow(wnd, &result);
  if (row == -2) return result;
  if (!buffer || length <= 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(length));
  if (row == 0 && (m_wPullFlags & PULL_FIRSTROW)) {
    // The text the combo shows in its first row.
    const char* t = FirstRowText(m_wPullFlags);
    std::memcpy(buffer, t, std::min(std::strlen(t), static_cast<size_t>(length)));
    return 0;
  }
  CString text = RowOf(static_cast<CComboBox*>(wnd), row);
  if (m_nListKind == 5 && option == 1) {
    if (!reader) return -10007;
    char name[64] = {};
    long rc = reader->GetBumonShortName(CodeOfText(text), name);
    if (rc != 0) return rc;
    size_t n = std::min<size_t>(strnlen(name, 20), static_cast<size_t>(length));
    std::memcpy(buffer, name, n);
    return 0;
  }
  TextAt at = TextColumn(m_nListKind, m_ulCode1, m_wPullFlags);
  int len = text.GetLength();
  if (at.count <= 0 || at.from >= len) return 0;
  int n = std::min({at.count, len - at.from, length});
  std::memcpy(buffer, text.GetString() + at.from, static_cast<size_t>(n));
  return 0;
}

int CPullRead::ListWidthChars() const {
  switch (m_nListKind) {
    case 0: case 2: case 3: case 6: case 11: case 30: case 31: case 38: return 17;
    case 1: return 33;
    case 4: case 36: case 37: return 22;
    case 5: return 15;
    case 7: case 8: case 9: case 10: case 35: return 32;
    case 32:
      if (m_wPullFlags & PULL_NAMEFIRST) return 22;
      if (m_ulCode1 == 34) return 18;
      return 32;
    case 39: return 24;
    default: return 17;
  }
}

bool CPullRead::ShortList() const { return m_nListKind == 32 && m_ulCode1 == 34; }
