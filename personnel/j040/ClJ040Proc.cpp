// The certificate screen's converter, list rows and document data.
#include "ClJ040Proc.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClJ040Access.h"
#include "win/oledate.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// Copies at most N - 1 bytes and ends the field with a NUL; a null source gives an empty field.
template <size_t N>
void J040Copy(char (&dst)[N], const char* src) {
  std::snprintf(dst, N, "%.*s", static_cast<int>(N - 1), src ? src : "");
}
// A fixed field as a string (it may fill its width without a NUL).
template <size_t N>
std::string J040Str(const char (&f)[N]) {
  return std::string(f, strnlen(f, N));
}

// Indexed by the document kind, in the same order as BuildPage chooses its builders;
// GetChohyoCount must agree with the length.
const char* const kChohyo[4] = {"異動辞令", "在職証明書", "退職証明書", "労働者名簿"};

}  // namespace

// ---- converter

ClJ040Conv::ClJ040Conv() = default;
ClJ040Conv::~ClJ040Conv() {
  delete m_ymd;
  delete m_conv;
}

// Must succeed before the converter is used: until then the conversions that need its two helpers
// give 0 or an empty text. It frees the earlier helpers first, so it may be called again.
long ClJ040Conv::Init() {
  delete m_ymd;
  delete m_conv;
  m_ymd = new (std::nothrow) CConvYmd;
  m_conv = new (std::nothrow) CConv;
  if (!m_ymd || !m_conv) return -10000;
  long g = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&g); r < 0) return r;
  m_gengou = static_cast<short>(g);
  return 0;
}

// Empties the search condition but keeps the document kind, which then decides the initial status:
// 1 for the employment certificate, 2 for the retirement certificate, 0 for the others.
void ClJ040Conv::ClearCond(StJ040COND* c) {
  const int32_t kind = c->Kind;
  *c = StJ040COND{};
  c->Kind = kind;
  c->Status = kind == 1 ? 1 : kind == 2 ? 2 : 0;
}

// Returns 1 for a code from 1 to 999999, so 42 gives "000042". Outside that range it returns 0,
// and the flag decides between an empty text and the number as it is. The buffer must hold 16
// bytes.
int ClJ040Conv::FormatCode(char* out, long code, int emptyFlag) {
  if (code >= 1 && code <= 999999) return std::snprintf(out, 16, "%06ld", code), 1;
  if (emptyFlag) *out = 0;
  else std::snprintf(out, 16, "%06ld", code);
  return 0;
}

// On failure the result is set to 0 as well, so the caller never reads an old value.
int ClJ040Conv::ConvCode(long* out, const char* text) {
  LONG v = 0;
  if (!m_conv || !text || !m_conv->Convert(text, &v)) return *out = 0, 0;
  *out = v;
  return 1;
}

// Date 0 means no date and gives an empty text and 0. The text is emptied first so that this also
// holds when there is no helper to call.
int ClJ040Conv::ConvSpDate(char* out, long ymd, short format) {
  *out = 0;
  return m_ymd && ymd ? m_ymd->ConvSpDate(out, static_cast<LONG>(ymd), format, m_gengou ? 1 : 0) : 0;
}

int ClJ040Conv::ConvYMFromSeirekiYM(char* out, long ym, short format) {
  *out = 0;
  return m_ymd && ym > 0 ? m_ymd->ConvYMFromSeirekiYM(static_cast<LONG>(ym), m_gengou ? 1 : 0, format, out) : 0;
}

int ClJ040Conv::ConvSeireki(long* out, const char* text) {
  LONG v = 0;
  if (!m_ymd || !text || !*text || !m_ymd->ConvSeireki(&v, text)) return *out = 0, 0;
  *out = v;
  return 1;
}

// Completes the month to its first day so that the date conversion can read it, then drops the
// day: "2015/4" becomes "2015/4/1", 20150401 and finally 201504. At most nine bytes of the text
// are used.
int ClJ040Conv::ConvYM(long* out, const char* text) {
  char t[32];
  std::snprintf(t, sizeof t, "%.9s/1", text ? text : "");
  long ymd = 0;
  if (!text || !*text || !ConvSeireki(&ymd, t)) return *out = 0, 0;
  *out = ymd / 100;
  return 1;
}

// Gives 0 when Init has not made the date helper.
void ClJ040Conv::GetNowDate(long* out) {
  LONG v = 0;
  if (m_ymd) m_ymd->GetNowDate(&v);
  *out = v;
}

// The copy has no length limit, so the buffer must hold the longest name and its NUL. A kind
// outside 0 to 3 leaves the buffer untouched.
long ClJ040Conv::GetChohyoName(long kind, char* out) {
  if (kind < 0 || kind > 3 || !out) return -10007;
  std::strcpy(out, kChohyo[kind]);
  return 0;
}

std::string ClJ040Conv::Date(long ymd, short format) {
  char t[64];
  return ConvSpDate(t, ymd, format) ? t : "";
}

// ---- data object

ClJ040Proc::ClJ040Proc() = default;
ClJ040Proc::~ClJ040Proc() {
  delete m_conv;
  delete m_access;
}

// The remaining methods that read employees rely on the access object made here. After a failure
// the parts already made stay in the members and the destructor frees them.
long ClJ040Proc::Create() {
  m_access = new (std::nothrow) ClJ040Access;
  if (!m_access) return -10000;
  // Certificates name the employer: without the company record the
  // screen does not open.
  if (long r = m_access->GetKaisyaInfo(&m_kaisya); r < 0) return r;
  m_conv = new (std::nothrow) ClJ040Conv;
  if (!m_conv) return -10000;
  if (long r = m_conv->Init(); r < 0) return r;
  long g = 0;
  if (long r = ClGyomuMgr::Instance()->GetGengou(&g); r < 0) return r;
  m_gengou = static_cast<short>(g);
  return 0;
}

// An OLE date counts days, and values within 0.05 of zero stand for no date and give 0, as does a
// date that cannot be converted. 36526.0, for instance, is 20000101.
long ClJ040Proc::ConvDateToYmd(double ole) {
  return std::fabs(ole) <= 0.05 ? 0 : wp::DateToYmdOr(ole, 0);
}

// Looks up the department of the condition first, because the employee read needs its record. The
// rows are afterwards addressed by number, from 0 to count - 1.
long ClJ040Proc::ReadShainList(const StJ040COND* cond, long* count) {
  if (!cond || !count) return -10007;
  StJ040BUMON d{};
  if (long r = m_access->GetBumonInfo(&d, cond->BumonID); r < 0) return r;
  return m_access->ReadSyainData(cond, &d, count);
}

// Takes the same steps as ReadShainList but asks only for the count.
long ClJ040Proc::CountShainList(const StJ040COND* cond, long* count) {
  if (!cond || !count) return -10007;
  StJ040BUMON d{};
  if (long r = m_access->GetBumonInfo(&d, cond->BumonID); r < 0) return r;
  return m_access->CountSyainData(cond, &d, count);
}

// Fetches the employee and then the assignment under that employee's code. The output is emptied
// first, so a failed read leaves a blank row.
long ClJ040Proc::GetListRow(long row, StJ040LISTDATA* out) {
  if (!out) return -10007;
  *out = StJ040LISTDATA{};
  StJ040SYAIN s{};
  if (long r = m_access->GetSyainData(&s, row); r < 0) return r;
  StJ040ASSIGN a{};
  if (long r = m_access->GetAssign(&a, s.ShainCode); r < 0) return r;
  out->Fusen = s.Fusen;
  // The remainder keeps the last six digits, so 1234567 shows as 234567.
  std::snprintf(out->Code, sizeof out->Code, "%06d", s.ShainCode % 1000000);
  J040Copy(out->Name, J040Str(s.Name).c_str());
  J040Copy(out->Shozoku, J040Str(a.Shozoku).c_str());
  J040Copy(out->Yakushoku, J040Str(a.Yakushoku).c_str());
  out->Nyusha = static_cast<int32_t>(ConvDateToYmd(s.NyushaYMD));
  out->Taishoku = static_cast<int32_t>(ConvDateToYmd(s.TaishokuYMD));
  return 0;
}

// Either output may be null when it is not wanted; a name buffer must hold 31 bytes.
long ClJ040Proc::GetShainCode(long row, long* code, char* name) {
  StJ040SYAIN s{};
  if (long r = m_access->GetSyainData(&s, row); r < 0) return r;
  if (code) *code = s.ShainCode;
  if (name) std::snprintf(name, 31, "%s", J040Str(s.Name).c_str());
  return 0;
}

// Spreads the department path over the lines. Item 0 uses names alone and may need the upper line;
// other items add the position and use two lines. A short text goes into the second line, leaving
// the first empty.
void ClJ040Proc::JireiLines(const char* t0, const char* t1, const char* t2, const char* p, long item, StJ040JIREI* o) {
  const size_t l0 = std::strlen(t0), l1 = std::strlen(t1), l2 = std::strlen(t2);
  auto join = [](std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* x : parts) s += (s.empty() ? "" : " ") + std::string(x);
    return s;
  };
  std::string upper, first, second;
  if (item == 0) {
    if (l1 && l2) {
      // Bit 0 says that t0 and t1 are too long together, bit 1 the same for t1 and t2. With 20, 15
      // and 10 bytes, 35 exceeds 30 but 25 does not, so k is 1 and t0 stands alone above the other
      // two.
      int k = (l0 + l1 > 30 ? 1 : 0) + (l1 + l2 > 30 ? 2 : 0);
      // Each pair may fit while all three do not: 12, 12 and 12 give 24 and 24 but 36 in all, so
      // t0 gets its own line.
      if (!k && l0 + l1 + l2 > 30) k = 1;
      if (k == 0) second = join({t0, t1, t2});
      if (k == 1) first = t0, second = join({t1, t2});
      if (k == 2) first = join({t0, t1}), second = t2;
      if (k == 3) upper = t0, first = t1, second = t2;
    } else if (l1) {
      if (l0 + l1 <= 30) second = join({t0, t1});
      else first = t0, second = t1;
    } else {
      second = t0;
    }
  } else {
    std::string path = t0;
    if (l1) path += std::string(" ") + t1;
    if (l2) path += std::string(" ") + t2;
    // A path over 41 bytes breaks before the lowest name, and the position then follows that name
    // on the second line.
    if (path.size() > 41) first = l1 ? join({t0, t1}) : t0, second = t2;
    else second = path;
    const size_t lp = std::strlen(p);
    if (first.empty()) {
      // The extra 1 is the joining space. A path of 35 bytes and a position of 8 need 44, so the
      // path moves up and the position takes the second line.
      if (second.size() + lp + (lp ? 1 : 0) > 41) first = second, second = p;
      else if (lp) second += (second.empty() ? "" : " ") + std::string(p);
    } else {
      if (lp) second += std::string(" ") + p;
    }
  }
  // A line holds 41 bytes; a longer one is cut at a whole character.
  auto put = [](char (&dst)[42], const std::string& s) {
    size_t n = 0;
    while (n < s.size()) {
      const unsigned char c = static_cast<unsigned char>(s[n]);
      // These are the lead-byte ranges of Shift_JIS. When 40 bytes are taken and a two-byte
      // character follows, 42 would exceed 41, so the line ends at 40.
      const size_t w = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
      if (n + w > 41) break;
      n += w;
    }
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
  };
  put(o->Line1, first), put(o->Line2, second), put(o->Upper, upper);
}

// Builds the path from the top department down. The employee's own department name comes from the
// assignment, the names above it from the department records.
long ClJ040Proc::MakeJireiData(StJ040JIREI* out, long row, long item) {
  *out = StJ040JIREI{};
  StJ040SYAIN s{};
  if (long r = m_access->GetSyainData(&s, row); r < 0) return r;
  J040Copy(out->Name, J040Str(s.Name).c_str());
  StJ040BUMON b{};
  StJ040ASSIGN a{};
  if (long r = m_access->GetBumonInfo(&b, s.BumonID); r < 0) return r;
  if (long r = m_access->GetAssign(&a, s.ShainCode); r < 0) return r;
  std::string t0, t1, t2;
  const std::string text = J040Str(a.Bumon);
  StJ040BUMON up{};
  // The lowest non-zero level code tells how deep the department lies, and so whether its name
  // becomes t2, t1 or t0. A parent is found by setting the codes below it to 0.
  if (b.Sho) {
    t2 = text;
    if (long r = m_access->GetBumonInfo2(&up, b.Dai, b.Chu, 0); r < 0) return r;
    t1 = J040Str(up.Name);
    // The same record is reused for the next parent, so the name before it had to be taken out
    // first.
    if (long r = m_access->GetBumonInfo2(&up, b.Dai, 0, 0); r < 0) return r;
    t0 = J040Str(up.Name);
  } else if (b.Chu) {
    if (long r = m_access->GetBumonInfo2(&up, b.Dai, 0, 0); r < 0) return r;
    t0 = J040Str(up.Name);
    t1 = text;
  } else {
    t0 = text;
  }
  StJ040JIREI lines{};
  JireiLines(t0.c_str(), t1.c_str(), t2.c_str(), J040Str(a.Yakushoku).c_str(), item, &lines);
  // Only the three lines are copied, so the name set earlier in the output stays.
  std::memcpy(out->Line1, lines.Line1, sizeof lines.Line1);
  std::memcpy(out->Line2, lines.Line2, sizeof lines.Line2);
  std::memcpy(out->Upper, lines.Upper, sizeof lines.Upper);
  return 0;
}

namespace {
// An empty first address line takes the second.
template <size_t N>
void J040MoveUp(char (&l1)[N], char (&l2)[N], const char* a1, const char* a2) {
  if (*a1) J040Copy(l1, a1), J040Copy(l2, a2);
  else J040Copy(l1, a2), *l2 = 0;
}
}  // namespace

// The employee row comes first because its code is the key for the other reads. The first failure
// is returned at once, before the texts are filled; the work time is read straight into the
// output.
long ClJ040Proc::MakeZaishokuData(StJ040ZAISHOKU* out, long row) {
  *out = StJ040ZAISHOKU{};
  StJ040SYAIN s{};
  StJ040PRINTSUB p{};
  StJ040ADDRESS ad{};
  StJ040ASSIGN as{};
  if (long r = m_access->GetSyainData(&s, row); r < 0) return r;
  if (long r = m_access->GetPrintDataSub(&p, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetWorkTime(&out->Time, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetAddress(&ad, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetAssign(&as, s.ShainCode); r < 0) return r;
  J040Copy(out->Name, J040Str(p.Name).c_str());
  J040Copy(out->Zip, J040Str(ad.Zip).c_str());
  J040MoveUp(out->Address1, out->Address2, J040Str(ad.Address1).c_str(), J040Str(ad.Address2).c_str());
  out->Birth = static_cast<int32_t>(ConvDateToYmd(p.BirthYMD));
  out->Nyusha = static_cast<int32_t>(ConvDateToYmd(p.NyushaYMD));
  J040Copy(out->Shokushu, J040Str(as.Shokushu).c_str());
  return 0;
}

// Reads in the same order as the employment certificate, with the yearly amount in place of work
// time and address. That amount stays a scaled integer until WagesText formats it.
long ClJ040Proc::MakeTaishokuData(StJ040TAISHOKU* out, long row) {
  *out = StJ040TAISHOKU{};
  StJ040SYAIN s{};
  StJ040PRINTSUB p{};
  StJ040ASSIGN as{};
  StJ040NENSHU n{};
  if (long r = m_access->GetSyainData(&s, row); r < 0) return r;
  if (long r = m_access->GetPrintDataSub(&p, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetAssign(&as, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetNenshu(&n, s.ShainCode); r < 0) return r;
  J040Copy(out->Name, J040Str(p.Name).c_str());
  out->Nyusha = static_cast<int32_t>(ConvDateToYmd(p.NyushaYMD));
  out->Taishoku = static_cast<int32_t>(ConvDateToYmd(p.TaishokuYMD));
  J040Copy(out->Shokushu, J040Str(as.Shokushu).c_str());
  J040Copy(out->Yakushoku, J040Str(as.Yakushoku).c_str());
  out->Wages = n.Nenshu;
  return 0;
}

// The two arrays have as many places as the register page has slots, 10 and 15, so the counts read
// must stay within them. All reads finish before the output is filled.
long ClJ040Proc::MakeMeiboData(StJ040MEIBO* out, long row, long eduFrom, long careerFrom) {
  *out = StJ040MEIBO{};
  StJ040SYAIN s{};
  StJ040PRINTSUB p{};
  StJ040ADDRESS ad{};
  StJ040ASSIGN as{};
  StJ040GAKUREKI edu[10];
  StJ040SHOKUREKI car[15];
  long ne = 0, nc = 0;
  if (long r = m_access->GetSyainData(&s, row); r < 0) return r;
  if (long r = m_access->GetPrintDataSub(&p, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetAddress(&ad, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetAssign(&as, s.ShainCode); r < 0) return r;
  if (long r = m_access->GetGakureki(edu, s.ShainCode, eduFrom, &ne); r < 0) return r;
  if (long r = m_access->GetShokureki(car, s.ShainCode, careerFrom, &nc); r < 0) return r;
  J040Copy(out->Name, J040Str(p.Name).c_str());
  J040Copy(out->Kana, J040Str(p.Kana).c_str());
  out->Birth = static_cast<int32_t>(ConvDateToYmd(p.BirthYMD));
  out->Sex = static_cast<uint8_t>(p.Sex & 0xFF);
  J040Copy(out->Shokushu, J040Str(as.Shokushu).c_str());
  J040Copy(out->Zip, J040Str(ad.Zip).c_str());
  J040MoveUp(out->Address1, out->Address2, J040Str(ad.Address1).c_str(), J040Str(ad.Address2).c_str());
  // The mobile number stands in when the ordinary one is empty.
  J040Copy(out->Tel, (*ad.Tel ? J040Str(ad.Tel) : J040Str(ad.Mobile)).c_str());
  out->Nyusha = static_cast<int32_t>(ConvDateToYmd(p.NyushaYMD));
  out->Taishoku = static_cast<int32_t>(ConvDateToYmd(p.TaishokuYMD));
  J040Copy(out->Reason, J040Str(p.Reason).c_str());
  for (long i = 0; i < ne; ++i) {
    // The entries are placed in the reverse of the order read: with three, slot 0 takes edu[2] and
    // slot 2 takes edu[0]. The careers below are turned round in the same way.
    const StJ040GAKUREKI& g = edu[ne - 1 - i];
    // Dividing drops the day, so 20150401 becomes 201504; a missing date stays 0, which the page
    // prints as empty.
    out->EduYM[i] = static_cast<int32_t>(ConvDateToYmd(g.Date) / 100);
    std::snprintf(out->EduText[i], sizeof out->EduText[i], "%s %s", J040Str(g.School).c_str(), J040Str(g.Kind).c_str());
  }
  for (long i = 0; i < nc; ++i) {
    const StJ040SHOKUREKI& c = car[nc - 1 - i];
    out->CareerYmd[i] = static_cast<int32_t>(ConvDateToYmd(c.Date));
    std::snprintf(out->CareerText[i], sizeof out->CareerText[i], "%s 入社", J040Str(c.Company).c_str());
  }
  return 0;
}
