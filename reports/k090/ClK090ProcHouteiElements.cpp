// The filing files' value elements and texts shared by the statutory
// summary and the salary-payment report writers: telephone parts, era
// dates, kubun codes, the refused-character check and the company list's
// date texts. Elements go through the processor's document writer.
#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "ClK090Proc.h"
#include "ClMsgMgr.h"
#include "ClXmlDom.h"
#include "win/mbcs.h"
#include "win/oledate.h"
#include "wlib/convymd.h"

namespace {

constexpr long kK090ElemNoMemory = -10000;
constexpr long kK090ElemNoEra = -10017;

// Two-byte CP932 codes the receiving systems refuse.
const unsigned short kK090EtaxNg[] = {0x8189, 0x818A, 0x8782, 0x8784, 0x818E, 0x81F0,
                                      0x81F2, 0x81F3, 0x81F4, 0x8199, 0x819A, 0x81DC};

bool K090ElEltaxNg(unsigned short code) {
  // Every assigned character of the row 0x8740-0x878F: circled numbers,
  // Roman numerals, unit and era symbols, the enclosed ideographs.
  if (code >= 0x8740 && code <= 0x875D) return true;
  if (code >= 0x875F && code <= 0x8775) return true;
  return code == 0x877E || (code >= 0x8780 && code <= 0x878F);
}

bool K090ElIsNg(long mode, unsigned short code) {
  if (mode != 0) return K090ElEltaxNg(code);
  for (unsigned short c : kK090EtaxNg)
    if (c == code) return true;
  return false;
}

struct K090ElLabel {
  const char* code;
  const char* label;
};

const K090ElLabel kK090EtaxLabels[] = {
    {"NOZEISHA_NM_KN", "会社カナ名"},
    {"NOZEISHA_NM", "会社名"},
    {"NOZEISHA_ADR", "会社住所"},
    {"DAIHYO_NM_KN", "事業主カナ名"},
    {"DAIHYO_NM", "事業主名"},
    {"DAIRI_NM", "税理士名"},
    {"ALU00010", "事務担当者カナ名"},
    {"ALU00020", "事務担当者"},
    {"ALJ00170", "１給与所得の源泉徴収票合計表(摘要)"},
    {"ALK00090", "２退職所得の源泉徴収票合計表(摘要)"},
    {"ALL00760", "３報酬、料金、契約金及び賞金の支払調書合計表(摘要)"},
    {"ALM00070", "４不動産の使用料等の支払調書合計表(摘要)"},
    {"ALN00070", "５不動産等の譲受けの対価の支払調書合計表(摘要)"},
    {"ALO00090", "６不動産等の売買又は貸付けのあっせん手数料の支払調書合計表(摘要)"},
    {"AAD00010", "社員住所"},
    {"AKD00040", "社員氏名フリガナ"},
    {"AAD00020", "社員氏名"},
    {"AKR00020", "摘要"},
    {"BLH00010", "事務担当者カナ名"},
    {"BLH00020", "事務担当者"},
    {"BLI00160", "１給与所得の源泉徴収票合計表(摘要)"},
    {"BLJ00090", "２退職所得の源泉徴収票合計表(摘要)"},
    {"BLK00720", "３報酬、料金、契約金及び賞金の支払調書合計表(摘要)"},
    {"BLL00070", "４不動産の使用料等の支払調書合計表(摘要)"},
    {"BLM00070", "５不動産等の譲受けの対価の支払調書合計表(摘要)"},
    {"BLN00070", "６不動産等の売買又は貸付けのあっせん手数料の支払調書合計表(摘要)"},
    {"DID00010", "社員住所"},
    {"DID00060", "社員氏名フリガナ"},
    {"DID00070", "社員氏名"},
    {"DIS00000", "摘要"},
    {"DIV00015", "氏名（フリガナ）"},
    {"DIV00020", "氏名"},
    {"DIZ00015", "氏名（フリガナ）"},
    {"DIZ00020", "氏名"},
    {"DIF10010", "氏名（フリガナ）"},
    {"DIF10020", "氏名"},
    {"DIG10000", "（備考）"},
};

const K090ElLabel kK090EltaxLabels[] = {
    {"KANA", "会社カナ名"},       {"NAME", "会社名"},         {"HONTEN_ADDR", "会社住所"},
    {"DAIHYO_NAME", "事業主名"},  {"AAB00600", "会社住所カナ名"}, {"AAB00800", "会社住所"},
    {"AAB01200", "事務担当者"},   {"AAE_DAIRI_NAME", "税理士名"},
};

const char* K090ElLabelOf(long mode, const char* code) {
  if (mode == 0) {
    for (const K090ElLabel& l : kK090EtaxLabels)
      if (std::strcmp(l.code, code) == 0) return l.label;
  } else {
    for (const K090ElLabel& l : kK090EltaxLabels)
      if (std::strcmp(l.code, code) == 0) return l.label;
  }
  return code;
}

std::string K090ElTrim(const std::string& s, const char* set) {
  const size_t b = s.find_first_not_of(set);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(set) - b + 1);
}

// Replaces every whole CP932 character `from` by `to`.
std::string K090ElReplace(const std::string& s, const char* from, const char* to) {
  std::string out;
  const size_t n = std::strlen(from);
  for (size_t i = 0; i < s.size();) {
    const int w = wp::CharBytes(s.c_str() + i, s.size() - i);
    if (static_cast<size_t>(w) == n && s.compare(i, n, from) == 0) out += to;
    else out.append(s, i, static_cast<size_t>(w));
    i += static_cast<size_t>(w);
  }
  return out;
}

// Where the whole character `mark` first stands, or npos.
size_t K090ElFind(const std::string& s, const char* mark) {
  const size_t n = std::strlen(mark);
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, n, mark) == 0) return i;
    i += static_cast<size_t>(wp::CharBytes(s.c_str() + i, s.size() - i));
  }
  return std::string::npos;
}

void K090ElPut(char* out, const std::string& text) {
  // The callers' buffers hold at least 10 bytes.
  std::snprintf(out, 10, "%s", text.c_str());
}

}  // namespace

void ClK090Proc::XmlDelete::operator()(ClXmlDom* xml) const { delete xml; }

ClXmlDom* ClK090Proc::Xml() {
  if (!m_xml) m_xml.reset(new (std::nothrow) ClXmlDom);
  return m_xml.get();
}

long ClK090Proc::AddTypeElement(CXMLDOMElement* parent, const char* name, const char* value, const char* kind,
                                short indent, bool wrap) {
  ClXmlDom* xml = Xml();
  if (!xml) return kK090ElemNoMemory;
  CXMLDOMElement container;
  CXMLDOMElement* into = parent;
  if (wrap) {
    xml->CreateElement(parent, name, &container, indent, 1);
    into = &container;
  }
  const short inner = static_cast<short>(indent + 1);
  const char* k = kind ? kind : "";
  long r = 0;
  if (strcasecmp(k, "tel") == 0) r = AddTelElement(into, value, inner);
  else if (strcasecmp(k, "yymmdd") == 0) r = AddYmdElement(into, value, inner, 1);
  else if (strcasecmp(k, "yymm") == 0) r = AddYmdElement(into, value, inner, 2);
  else if (strcasecmp(k, "yy") == 0) r = AddYmdElement(into, value, inner, 3);
  else if (strcasecmp(k, "kubun") == 0) r = AddKubunElement(into, value, inner);
  if (r < 0) {
    xml->ReleaseElement(&container);
    return r;
  }
  if (wrap) {
    // The container's closing tabs first: a streamed file goes in order.
    xml->AddIndent(indent, &container);
    xml->AddNewLine(parent);
    xml->ReleaseElement(&container);
  }
  return 0;
}

namespace {

// One value element on its own line.
void K090ElLeaf(ClXmlDom* xml, CXMLDOMElement* parent, const char* tag, const std::string& text, short indent) {
  CXMLDOMElement el;
  xml->CreateElement(parent, tag, &el, indent, 1);
  xml->SetText(&el, text.c_str());
  xml->AddNewLine(parent);
  xml->ReleaseElement(&el);
}

}  // namespace

long ClK090Proc::AddTelElement(CXMLDOMElement* parent, const char* value, short indent) {
  ClXmlDom* xml = Xml();
  if (!xml) return kK090ElemNoMemory;
  const std::string v = value ? value : "";
  // No number, no part: an empty gen:tel3 is no telephone number (the
  // writers' logs name the company).
  if (v.empty()) return 0;
  if (v.find('-') != std::string::npos) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= v.size()) {
      const size_t dash = v.find('-', at);
      const std::string part = v.substr(at, dash == std::string::npos ? std::string::npos : dash - at);
      if (!part.empty()) parts.push_back(part);
      if (dash == std::string::npos) break;
      at = dash + 1;
    }
    if (parts.size() == 3) {
      K090ElLeaf(xml, parent, "gen:tel1", parts[0], indent);
      K090ElLeaf(xml, parent, "gen:tel2", parts[1], indent);
      K090ElLeaf(xml, parent, "gen:tel3", parts[2], indent);
    } else if (parts.size() == 2) {
      K090ElLeaf(xml, parent, "gen:tel2", parts[0], indent);
      K090ElLeaf(xml, parent, "gen:tel3", parts[1], indent);
    }
    return 0;
  }
  const size_t n = v.size();
  const std::string tel3 = n > 4 ? v.substr(n - 4) : v;
  const std::string rest = n > 4 ? v.substr(0, n - 4) : "";
  const std::string tel2 = rest.size() > 4 ? rest.substr(rest.size() - 4) : rest;
  const std::string tel1 = rest.size() > 4 ? rest.substr(0, rest.size() - 4) : "";
  if (!tel1.empty()) K090ElLeaf(xml, parent, "gen:tel1", tel1, indent);
  if (!tel2.empty()) K090ElLeaf(xml, parent, "gen:tel2", tel2, indent);
  K090ElLeaf(xml, parent, "gen:tel3", tel3, indent);
  return 0;
}

long ClK090Proc::AddYmdElement(CXMLDOMElement* parent, const char* value, short indent, int depth) {
  ClXmlDom* xml = Xml();
  if (!xml) return kK090ElemNoMemory;
  const char* v = value ? value : "";
  long date = std::atol(v);
  const size_t len = std::strlen(v);
  CConvYmd conv;
  if (len >= 7) {
  } else if (len >= 5) {
    date = date * 100 + conv.GetMaxDay(static_cast<short>(date / 100), static_cast<short>(date % 100));
  } else {
    date = date * 10000 + 1231;
  }
  short year = 0, month = 0, day = 0, era = 0;
  conv.ConvWareki(static_cast<LONG>(date), &year, &month, &day, &era);
  if (year <= 0) {
    // A date before the first era or without an era list would be filed
    // as year 0 of some era: refuse it.
    char detail[32];
    std::snprintf(detail, sizeof detail, "%ld", date);
    ClMsgMgr::Instance()->SetDtlMsg(detail);
    return kK090ElemNoEra;
  }
  // The era cache numbers the eras as the files code them: 1 明治 to
  // 5 令和.
  char text[16];
  std::snprintf(text, sizeof text, "%d", era);
  K090ElLeaf(xml, parent, "gen:era", text, indent);
  std::snprintf(text, sizeof text, "%d", year);
  K090ElLeaf(xml, parent, "gen:yy", text, indent);
  if (depth == 3) return 0;
  std::snprintf(text, sizeof text, "%d", month);
  K090ElLeaf(xml, parent, "gen:mm", text, indent);
  if (depth == 2) return 0;
  std::snprintf(text, sizeof text, "%d", day);
  K090ElLeaf(xml, parent, "gen:dd", text, indent);
  return 0;
}

long ClK090Proc::AddKubunElement(CXMLDOMElement* parent, const char* value, short indent) {
  ClXmlDom* xml = Xml();
  if (!xml) return kK090ElemNoMemory;
  K090ElLeaf(xml, parent, "kubun_CD", value ? value : "", indent);
  return 0;
}

void ClK090Proc::SplitWarekiText(std::string text, char* year, char* month, char* day, char* era) {
  if (text.empty()) return;
  text = K090ElTrim(text, " ");
  struct EraName {
    const char* name;
    const char* code;
  };
  static const EraName names[] = {{"明治", "1"}, {"大正", "2"}, {"昭和", "3"}, {"平成", "4"}, {"令和", "5"}};
  std::string code;
  for (const EraName& e : names)
    if (text.compare(0, std::strlen(e.name), e.name) == 0) code = e.code;
  // The era name is two characters, known or not.
  size_t cut = 0;
  for (int i = 0; i < 2 && cut < text.size(); ++i)
    cut += static_cast<size_t>(wp::CharBytes(text.c_str() + cut, text.size() - cut));
  text = K090ElTrim(text.substr(cut), " ");
  for (const char* mark : {"年", "月", "日"}) text = K090ElReplace(text, mark, ",");
  text = K090ElTrim(text, ",");
  std::vector<std::string> parts;
  size_t at = 0;
  while (!text.empty()) {
    const size_t comma = text.find(',', at);
    parts.push_back(K090ElTrim(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at), " "));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  parts.resize(3);
  K090ElPut(year, parts[0]);
  K090ElPut(month, parts[1]);
  K090ElPut(day, parts[2]);
  K090ElPut(era, code);
}

std::string ClK090Proc::GetNgChars(long mode, const char* text) {
  std::string found;
  if (!text) return found;
  size_t chars = 0;
  for (const char* p = text; *p && chars < 255;) {
    const int w = wp::CharBytes(p);
    if (w == 2) {
      const auto code = static_cast<unsigned short>(static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]));
      if (K090ElIsNg(mode, code)) {
        found.append(p, 2);
        ++chars;
      }
    }
    p += w;
  }
  return found;
}

long ClK090Proc::ChkNgChars(long mode, const char* text, const char* code, std::string* message) {
  if (message) message->clear();
  const std::string found = GetNgChars(mode, text);
  if (found.empty()) return 1;
  std::string out;
  if (m_ngFirst == 1) {
    out = "結果：失敗\r\n";
    m_ngFirst = 0;
  }
  const std::string line = std::string("　　　") + K090ElLabelOf(mode, code ? code : "") + "：" + (text ? text : "") +
                           "の「" + found + "」は使用できない文字です。\r\n";
  out += line;
  if (message) *message = out;
  return 0;
}

void ClK090Proc::FormatDateTime(double when, std::string* out) {
  out->clear();
  if (when == 0) return;
  const COleDateTime t(when);
  if (t.GetStatus() != COleDateTime::valid) return;
  const LONG date = static_cast<LONG>(wp::YmdOf(t));
  CConvYmd conv;
  char text[64] = "";
  if (m_gengou == 0) {
    conv.ConvWareki(text, date, 0);
  } else if (conv.CheckDate(date) == 0) {
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", t.GetYear(), t.GetMonth(), t.GetDay());
  }
  char time[16];
  std::snprintf(time, sizeof time, " %02d:%02d", t.GetHour(), t.GetMinute());
  *out = std::string(text) + time;
}

void ClK090Proc::FormatMonthEnd(long ym, std::string* out) {
  out->clear();
  CConvYmd conv;
  const short last = conv.GetMaxDay(static_cast<short>(ym / 100), static_cast<short>(ym % 100));
  if (last == 0) return;
  const LONG date = static_cast<LONG>(ym * 100 + last);
  char text[64] = "";
  if (m_gengou == 0) {
    conv.ConvWareki(text, date, 3);
  } else if (conv.CheckDate(date) == 0) {
    std::snprintf(text, sizeof text, "%4ld年%2ld月%2d日", ym / 100, ym % 100, last);
  }
  std::string s = text;
  const size_t month = K090ElFind(s, "月");
  if (month == std::string::npos) return;
  *out = s.substr(0, month + std::strlen("月"));
}

std::string ClK090Proc::CutBytes(const std::string& text, size_t bytes) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t w = static_cast<size_t>(wp::CharBytes(text.c_str() + at, text.size() - at));
    if (at + w > bytes) break;
    at += w;
  }
  return text.substr(0, at);
}
