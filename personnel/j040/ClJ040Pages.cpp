// The pages of the four documents: the transfer notice (J040), the
// employment and retirement certificates (J041, J042, the latter with its
// dismissal-reason sheet as the page after each certificate) and the
// worker register (J043).
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClJ040Proc.h"
#include "ClMsgMgr.h"
#include "common/PsnlPrint.h"
#include "print/PrnMgr.h"
#include "wlib/conv.h"

namespace {

// The object count each document's page is sent with.
constexpr long kJ040Room[4] = {12, 22, 24, 64};

// Records the detail text and the print manager's error code together and returns that same code,
// so a caller can fail in one return statement.
long J040Fail(const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  ClPrnMgr::Instance()->SetErrCode(-10450);
  return -10450;
}

// Reads at most N bytes, because a fixed field may fill its whole width without a terminating NUL.
template <size_t N>
std::string J040Field(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}

}  // namespace

// Splits the typed number into a leading text and its trailing run of digits. For "A-0099" with
// numbering 2 the prefix becomes "A-" and the start 98, so that NumberText can add the page, which
// counts from 1, and print 99 first. The outputs are written only when numbering is 2 and the text
// is valid; otherwise the caller's values stay as they were.
long ClJ040Proc::ParseNumber(const char* text, long numbering, char* prefix, size_t size, int64_t* start) {
  // Only the first 10 bytes count, so at most ten digits are summed below and the 64-bit value
  // cannot overflow. A null text is treated as empty.
  const size_t len = strnlen(text ? text : "", 10);
  // Without numbering the text is not checked at all, so an empty one is accepted here.
  if (numbering != 1 && numbering != 2) return 0;
  if (!len) return -30210;
  if (numbering == 1) return 0;
  size_t digits = 0;
  while (digits < len && text[len - 1 - digits] >= '0' && text[len - 1 - digits] <= '9') ++digits;
  if (!digits) return -30211;
  int64_t v = 0;
  for (size_t i = len - digits; i < len; ++i) v = v * 10 + (text[i] - '0');
  // The precision stops the copy just before the digits; without digits split off, NumberText
  // would print them twice.
  std::snprintf(prefix, size, "%.*s", static_cast<int>(len - digits), text);
  *start = v - 1;
  return 0;
}

// Numbering 0 gives an empty text, 2 a number that counts up by page, and other values the typed
// text unchanged on each page.
std::string ClJ040Proc::NumberText(const StJ040PRNINFO& prn, long page) {
  if (prn.Numbering != 2) return prn.Numbering ? J040Field(prn.NumText) : "";
  // The prefix is text, never a pattern: only the number is formatted.
  const std::string prefix = J040Field(prn.NumFormat);
  // The width is that of the typed digits, so leading zeros survive: "A-0099" gives width 4, page
  // 2 prints "A-0100". The width is a minimum, so "A-99" goes on to "A-100".
  const int width = static_cast<int>(strnlen(prn.NumText, sizeof prn.NumText) - prefix.size());
  char n[32];
  std::snprintf(n, sizeof n, "%0*" PRId64, width, prn.NumStart + page);
  return prefix + n;
}

// Times are held in hundredths of a minute. Kind 0 prints a start and an end, any other kind a
// length of time; a negative value gives an empty text.
std::string ClJ040Proc::WorkTimeText(const StJ040WORKTIME& t) {
  char out[96] = {};
  if (t.Kind == 0) {
    if (t.Start < 0 || t.End < 0) return "";  // not set in the work standard
    auto part = [](long v, const char** mark, long* h, long* m) {
      // For example 108000 is 1080 minutes, hour 18 and minute 0, printed as 午後 6時00分. Noon has
      // hour 12 and so prints as 午後 0時.
      const long min = v / 100;
      *h = min / 60, *m = min % 60;
      *mark = *h > 11 ? "午後" : "午前";
      if (*h > 11) *h -= 12;
    };
    const char *ms, *me;
    long hs, mins, he, mine;
    part(t.Start, &ms, &hs, &mins);
    part(t.End, &me, &he, &mine);
    std::snprintf(out, sizeof out, "%s%2ld時%02ld分  から  %s%2ld時%02ld分  まで", ms, hs, mins, me, he, mine);
  } else {
    if (t.Hours < 0) return "";
    // For example 48000 is 480 minutes and prints as 8時間00分.
    std::snprintf(out, sizeof out, "%ld時間%02ld分", static_cast<long>(t.Hours / 100 / 60),
                  static_cast<long>(t.Hours / 100 % 60));
  }
  return out;
}

// Right-aligns the amount by padding it on the left to 14 bytes; a longer text is left whole. The
// size test also keeps the unsigned subtraction from wrapping.
std::string ClJ040Proc::WagesText(int64_t cy) {
  char t[64] = {};
  CY v;
  v.int64 = cy;
  CConv().ConvCYtoStr(t, v, 11, 0);
  std::string s = t;
  if (s.size() < 14) s.insert(0, 14 - s.size(), ' ');
  return s;
}

// The dismissal sheet doubles the retirement certificates: three employees make six pages.
// Taishoku undoes this when it turns a page into a list position, so the two must change together.
long ClJ040Proc::PageCount(long kind, const StJ040PRNINFO* prn) {
  if (!prn) return 0;
  return kind == 2 && prn->Sheet ? prn->Count * 2L : prn->Count;
}

// Turns a position counted from 1 into the employee row stored in the print list, or -1 when there
// is no list or the position is outside it.
long ClJ040Proc::RowOf(const StJ040PRNINFO& prn, long position) const {
  if (!prn.List || position < 1 || position > prn.Count) return -1;
  return prn.List[position - 1];
}

// Checks the arguments, empties the page and lets the document's own builder fill it. Failures and
// exceptions end here as -10450 with a detail text, so callers have one code to test and no
// exception passes on to them.
long ClJ040Proc::BuildPage(long page, long kind, const StJ040PRNINFO* prn, J040Page* out) {
  if (!prn || !out || kind < 0 || kind > 3) return J040Fail("原因不明のエラー");
  if (page < 1 || page > PageCount(kind, prn)) return J040Fail("ページ番号が不正です。");
  *out = J040Page{};
  try {
    long r = kind == 0 ? Jirei(page, *prn, out)
             : kind == 1 ? Zaishoku(page, *prn, out)
             : kind == 2 ? Taishoku(page, *prn, out)
                         : Meibo(page, *prn, out);
    // The builder's own error code is dropped at this point; only the general text and -10450 go
    // on.
    if (r < 0) return J040Fail("印刷用データの取得に失敗しました。");
  } catch (const std::bad_alloc&) {
    return J040Fail("メモリの確保に失敗しました。");
  } catch (...) {
    return J040Fail("原因不明のエラー");
  }
  return 0;
}

void ClJ040Proc::SetFormData(long page, long kind, const StJ040PRNINFO* prn) { Send(page, kind, prn); }

// A page that cannot be built is not sent; the error already stands in the print manager. The kind
// may index the room table only after BuildPage has accepted it as 0 to 3.
void ClJ040Proc::Send(long page, long kind, const StJ040PRNINFO* prn) {
  J040Page pg;
  if (BuildPage(page, kind, prn, &pg) < 0) return;
  std::vector<PsnlPrintObj> objs;
  for (auto& [name, text] : pg.objects) objs.push_back({name, text});
  PsnlSendPage(objs, kJ040Room[kind], pg.frames);
}

// One page for each listed employee. Item selects which of Data1 and Data2 is flagged, and Data3
// follows the numbering.
long ClJ040Proc::Jirei(long page, const StJ040PRNINFO& prn, J040Page* out) {
  const long row = RowOf(prn, page);
  if (row < 0) return -10007;
  out->frames = {{"Frame", 1}, {"Data1", prn.Item == 1}, {"Data3", prn.Numbering != 0}, {"Data2", prn.Item == 0}};
  StJ040JIREI d{};
  if (long r = MakeJireiData(&d, row, prn.Item); r < 0) return r;
  // Both lines are sent twice, as Zirei1 and 2 and again as Zirei3 and 4, whichever item is
  // chosen.
  const std::string l1 = d.Line1, l2 = d.Line2;
  out->objects = {{"Title", ""},
                  {"No", NumberText(prn, page)},
                  {"Name", d.Name},
                  {"Zirei1", l1},
                  {"Zirei2", l2},
                  {"Zirei3", l1},
                  {"Zirei4", l2},
                  {"Zirei5", d.Upper},
                  {"PrintDate", J040Field(prn.JireiDate)},
                  // The employer line, never the format's header company name,
                  // which the screen's format preset leaves off.
                  {"Employer", J040Field(m_kaisya.CompanyName)},
                  {"Yakushoku", J040Field(m_kaisya.Yakushoku)},
                  {"Zigyonusi", J040Field(m_kaisya.Zigyonusi)}};
  return 0;
}

long ClJ040Proc::Zaishoku(long page, const StJ040PRNINFO& prn, J040Page* out) {
  const long row = RowOf(prn, page);
  if (row < 0) return -10007;
  out->frames = {{"Frame", 1}, {"Data", 1}};
  StJ040ZAISHOKU d{};
  if (long r = MakeZaishokuData(&d, row); r < 0) return r;
  auto& o = out->objects;
  o = {{"Title", ""},
       {"AddressNo", d.Zip},
       {"Address1", d.Address1},
       {"Address2", d.Address2},
       {"Name", d.Name},
       {"BirthDay", m_conv->Date(d.Birth)},
       {"Ymd", m_conv->Date(d.Nyusha)},
       {"Time", WorkTimeText(d.Time)},
       {"Type", d.Shokushu},
       {"PrintDate", J040Field(prn.ZaishokuDate)}};
  StJ040KAISYA& k = m_kaisya;
  // An empty first address line takes the second. k refers to the shared company record, so the
  // move is made once and later pages find the first line filled.
  if (!*k.Address1 && *k.Address2) {
    std::memcpy(k.Address1, k.Address2, sizeof k.Address1);
    std::memset(k.Address2, 0, sizeof k.Address2);
  }
  std::vector<std::pair<std::string, std::string>> rows = {{"住所", J040Field(k.Address1)}};
  if (*k.Address2) rows.push_back({"", J040Field(k.Address2)});
  rows.push_back({"電話", J040Field(k.Tel)});
  rows.push_back({"名称", J040Field(k.CompanyName)});
  rows.push_back({"役職", J040Field(k.Yakushoku)});
  rows.push_back({"", J040Field(k.Zigyonusi)});
  // Without a second address line there are five rows; the blank sixth keeps the objects at 10 +
  // 12 = 22, the room given for this document.
  if (rows.size() < 6) rows.push_back({"", ""});
  for (size_t n = 0; n < rows.size(); ++n) {
    const std::string base = "CompanyInfo" + std::to_string(n + 1);
    o.push_back({base + "0", rows[n].first});
    o.push_back({base + "1", rows[n].second});
  }
  return 0;
}

long ClJ040Proc::Taishoku(long page, const StJ040PRNINFO& prn, J040Page* out) {
  // With sheets, pages 1 and 2 both belong to position 1 and pages 3 and 4 to position 2; the even
  // page is the sheet.
  const long row = RowOf(prn, prn.Sheet ? (page + 1) / 2 : page);
  if (row < 0) return -10007;
  const bool sheetPage = prn.Sheet && page % 2 == 0;
  if (!prn.Sheet) out->frames = {{"Frame", 1}, {"Data1", 1}, {"Data2", 0}};
  else out->frames = {{"Frame", !sheetPage}, {"Data1", 0}, {"Data2", sheetPage}};
  StJ040TAISHOKU d{};
  if (long r = MakeTaishokuData(&d, row); r < 0) return r;
  const std::string retire = m_conv->Date(d.Taishoku);
  std::vector<std::string> items;
  if (prn.Period) {
    // A missing hire date becomes blanks as long as the retirement date, so the text after it
    // keeps its place.
    const std::string hire = d.Nyusha ? m_conv->Date(d.Nyusha) : std::string(retire.size(), ' ');
    items.push_back("使用期間　　　　　：　" + hire + "  から  " + retire);
  }
  if (prn.WorkKind) items.push_back("業務の種類　　　　：　" + J040Field(d.Shokushu));
  if (prn.Position) items.push_back("業務における地位　：　" + J040Field(d.Yakushoku));
  if (prn.Wages) items.push_back("賃金　　　　　　　：　総額　" + WagesText(d.Wages) + " 円");
  // The chosen items close up from the top and the rest become empty, so Item1 to Item4 are sent
  // in every case. At most four were added, so nothing is cut off.
  items.resize(4);
  auto& o = out->objects;
  o = {{"Title", ""}, {"Name", d.Name}, {"RetireDate", retire + " に退職したことを"}};
  for (int i = 0; i < 4; ++i) o.push_back({"Item" + std::to_string(i + 1), items[i]});
  o.push_back({"PrintDate", J040Field(prn.TaishokuDate)});
  o.push_back({"Company", J040Field(m_kaisya.CompanyName)});
  o.push_back({"Yakushoku", J040Field(m_kaisya.Yakushoku)});
  o.push_back({"Zigyonusi", J040Field(m_kaisya.Zigyonusi)});
  if (prn.Other) o.push_back({"Reason", J040Field(prn.OtherText)});
  // The reasons go to the pair of objects named after the dismissal kind: 3 gives D0401 and D0402.
  // A value outside 0 to 5 counts as 0.
  const int kind = prn.Dismissal >= 0 && prn.Dismissal <= 5 ? prn.Dismissal : 0;
  char name[8];
  std::snprintf(name, sizeof name, "D%02d01", kind + 1);
  o.push_back({name, J040Field(prn.Reason1)});
  std::snprintf(name, sizeof name, "D%02d02", kind + 1);
  o.push_back({name, J040Field(prn.Reason2)});
  return 0;
}

long ClJ040Proc::Meibo(long page, const StJ040PRNINFO& prn, J040Page* out) {
  const long row = RowOf(prn, page);
  if (row < 0) return -10007;
  out->frames = {{"Frame", 1}, {"Data", 1}};
  auto* d = new StJ040MEIBO{};
  // Deletes the record on every way out, including an exception while the objects are being built.
  struct Free {
    StJ040MEIBO* p;
    ~Free() { delete p; }
  } keep{d};
  // With its mode off, a history is read with 0 as its starting date.
  if (long r = MakeMeiboData(d, row, prn.EduMode ? prn.EduFrom : 0, prn.CareerMode ? prn.CareerFrom : 0); r < 0)
    return r;
  auto& o = out->objects;
  o = {{"Title", ""},
       {"PrintDate", J040Field(prn.MeiboDate)},
       {"KanaName", d->Kana},
       {"Name", d->Name},
       {"BirthDay", m_conv->Date(d->Birth)},
       {"Sex", d->Sex == 1 ? "男性" : d->Sex == 2 ? "女性" : ""},
       {"WorkType", d->Shokushu},
       {"AddressNo", d->Zip},
       {"Address1", d->Address1},
       {"Address2", d->Address2},
       {"Tel", d->Tel},
       {"KoyouDate", m_conv->Date(d->Nyusha)},
       {"RetireDate", m_conv->Date(d->Taishoku)},
       {"Retire", d->Reason}};
  char name[32], ym[64];
  // All ten school and fifteen career slots are sent, used or not, which with the 14 objects above
  // makes the 64 of this document's room.
  for (int i = 0; i < 10; ++i) {
    std::snprintf(name, sizeof name, "GakurekiYM%02d", i + 1);
    // The text must be emptied here, since a zero month skips the conversion and the buffer would
    // still hold the entry before.
    if (!d->EduYM[i] || !m_conv->ConvYMFromSeirekiYM(ym, d->EduYM[i], 8)) *ym = 0;
    o.push_back({name, ym});
    std::snprintf(name, sizeof name, "Gakureki%02d", i + 1);
    o.push_back({name, d->EduText[i]});
  }
  for (int i = 0; i < 15; ++i) {
    // A career entry without a date prints neither date nor text, whereas a school entry keeps its
    // text.
    const bool dated = d->CareerYmd[i] != 0;
    std::snprintf(name, sizeof name, "ShokurekiYM%02d", i + 1);
    o.push_back({name, dated ? m_conv->Date(d->CareerYmd[i]) : ""});
    std::snprintf(name, sizeof name, "Shokureki%02d", i + 1);
    o.push_back({name, dated ? d->CareerText[i] : ""});
  }
  return 0;
}
