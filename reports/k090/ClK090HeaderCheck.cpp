// The header fields an agency refuses, named before a filing writes and in
// its run log: a tax office number that is not five digits (e-Tax), a
// municipality whose organisation code (ORG1_CD) is not five digits or
// not its local-government code, one without that code or without the
// receiving office's short code (ORG2_CD; eLTAX), an empty filer name or
// address, and characters outside the agencies' character set in the
// filer's or an employee's name, reading or address. Each line names the
// company, the municipality or the employee, and the field.
#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClK090Access.h"
#include "ClK090Proc.h"
#include "ClK090ProcRun.h"
#include "ClTblAcr.h"
#include "TblRecords.h"
#include "win/mbcs.h"

namespace {

// The agencies take the characters of JIS X 0208 (and ASCII; half-width
// katakana are written in full width): the code page's own Shift_JIS.
// NEC's and IBM's extensions of CP932 (①, Ⅰ, ㈱, 髙, 﨑 ...), its
// user-defined area and its unassigned cells are not in it.
class K090HcCharset {
 public:
  K090HcCharset() : m_cd(iconv_open("UTF-8", "SHIFT_JIS")) {}
  ~K090HcCharset() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  K090HcCharset(const K090HcCharset&) = delete;
  K090HcCharset& operator=(const K090HcCharset&) = delete;
  bool Has(const char* two) {
    if (m_cd == reinterpret_cast<iconv_t>(-1)) return true;
    char in[2] = {two[0], two[1]}, out[8];
    char* ip = in;
    char* op = out;
    size_t il = 2, ol = sizeof out;
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    return iconv(m_cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0;
  }

 private:
  iconv_t m_cd;
};

bool K090HcFiveDigits(const std::string& s) {
  if (s.size() != 5) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::string ClK090Proc::OutsideCharset(const char* text) {
  std::string found;
  if (!text) return found;
  // Opened once a thread: the checks of a company's employees use one.
  thread_local K090HcCharset set;
  for (const char* p = text; *p;) {
    const int w = wp::CharBytes(p);
    if (w == 2 && !set.Has(p)) found.append(p, 2);
    p += w;
  }
  return found;
}

long ClK090Proc::GetHeaderFindings(long kind, const char* indent, std::string* lines, long* count) {
  if (!lines || !count) return -10007;
  lines->clear();
  *count = 0;
  const std::string in = indent ? indent : "";
  auto add = [&](const std::string& line) {
    *lines += in + line + "\r\n";
    ++*count;
  };
  // Texts the files carry: an empty filer item, or characters the agency
  // lacks.
  auto text = [&](const std::string& who, const char* field, const std::string& value, bool needed) {
    if (needed && value.empty()) {
      add(who + "：" + field + "が空です。");
      return;
    }
    const std::string outside = OutsideCharset(value.c_str());
    if (!outside.empty())
      add(who + "：" + field + "「" + value + "」の「" + outside + "」は提出先で使用できない文字です。");
  };
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Instance()->GetCompInfo(&comp); r < 0) return r;
  const std::string address = std::string(comp.CompanyAddress1) + comp.CompanyAddress2;
  if (kind != 2 && !K090HcFiveDigits(comp.GensenOfficeNo))
    add(std::string("会社：税務署番号「") + comp.GensenOfficeNo + "」が５桁の数字ではありません。");
  text("会社", "会社名", comp.CompanyName, true);
  if (kind != 0) text("会社", "会社カナ名", comp.CompanyNameKana, false);
  text("会社", "会社住所", address, true);
  if (kind == 0) return 0;

  StNCNTINFO ncnt{};
  if (long r = ClGyomuMgr::Instance()->GetNcntInfo(&ncnt); r < 0) return r;
  const long year = ncnt.CurrentAdjustYear;
  ClK090Access access;
  if (kind == 2) {
    std::vector<StGYOSEIKIKANDATA> agencies;
    ClGyomuMgr::Instance()->GetGyoseikikan(&agencies);
    long areas = 0;
    if (long r = access.GetNormalSoukatuData(year, &areas); r < 0) return r;
    for (long m = 0; m < areas; ++m) {
      StK090SOUKATU row{};
      if (long r = access.GetNormalSoukatuRow(&row, m); r < 0) return r;
      const std::string org1 = EltaxOrg1(row.PrefCode, row.AreaCode);
      const std::string who = std::string(row.Text1) + row.Text2 + "（" + org1 + "）";
      StAREAINFO area{};
      area.KenCode = row.PrefCode;
      area.AreaCode = row.AreaCode;
      if (long r = ClTblAcr::Instance()->SearchAreaInfo(&area); r < 0) return r;
      const std::string local = area.JichitaiCode;
      if (!K090HcFiveDigits(org1))
        add(who + "：市区町村コード（ORG1_CD）「" + org1 + "」が５桁の数字ではありません。");
      if (local.empty())
        add(who + "：団体コードが空です（市区町村の設定を確認してください）。");
      else if (local.compare(0, 5, org1) != 0)
        add(who + "：団体コード「" + local + "」が市区町村コード（ORG1_CD）「" + org1 + "」と合いません。");
      const StGYOSEIKIKANDATA* agency = nullptr;
      for (const StGYOSEIKIKANDATA& a : agencies)
        if (org1 == a.Code) {
          agency = &a;
          break;
        }
      if (!agency || !agency->ShortCode[0]) add(who + "：受付団体の略称コード（ORG2_CD）が空です。");
    }
  }
  std::vector<StK090SHAINTEXT> people;
  if (long r = access.GetShainTexts(year, &people); r < 0) return r;
  for (const StK090SHAINTEXT& e : people) {
    char id[16];
    std::snprintf(id, sizeof id, "%06d", e.ShainID);
    const std::string who = std::string(id) + "　" + e.Name;
    text(who, "社員氏名", e.Name, false);
    text(who, "社員氏名フリガナ", e.NameKana, false);
    text(who, "社員住所", std::string(e.Address1) + e.Address2, false);
  }
  return 0;
}

long ClK090Proc::ListHeaderFindings(long kind, std::string* text, long* count) {
  if (!text || !count) return -10007;
  text->clear();
  *count = 0;
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  long r = 0;
  for (long i = 0; r >= 0 && i < GetRowCount(); ++i) {
    const StK090ROWDISPDATA& row = *GetRowDispData(i);
    const long ticked = kind == 2 ? row.EltaxOutput : row.EtaxOutput;
    if (ticked != 1) continue;
    if ((r = OpenSrvDB(GetSrvDBNo(i))) < 0) break;
    std::string lines;
    long n = 0;
    if ((r = GetHeaderFindings(kind, "　", &lines, &n)) < 0) break;
    if (n == 0) continue;
    *count += n;
    *text += std::string("会社名：") + row.CompanyName + "\r\n" + lines;
  }
  const long back = OpenSrvDB(start);
  return r < 0 ? r : back < 0 ? back : 0;
}
