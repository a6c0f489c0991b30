// The two forms of a salary-payment report file: the summary (総括表) of
// the company for one municipality, with its recipient and retiree counts,
// and the detail form (個人別明細書): its empty template record and the
// container of the employees' "315" records.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ClGyomuMgr.h"
#include "ClK090ELTaxFile.h"
#include "ClK090FormWriter.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClLogMgr.h"
#include "ClTblAcr.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "k090/EfilingSchema.h"
#include "win/oledate.h"

namespace {

// The attributes every eLTAX form element opens with.
void K090EfFormAttrs(ClXmlDom* xml, CXMLDOMElement* form, const char* vr, bool mvr, const std::string& ns) {
  xml->SetAttribute(form, "vr", vr);
  xml->SetAttribute(form, "page", "");
  xml->SetAttribute(form, "seiseiSoft", "Wagemont");
  for (const char* a : {"seiseiVr", "seiseiDay", "seiseiNM", "koshinSoft", "koshinVr", "koshinDay", "koshinNM", "taari"})
    xml->SetAttribute(form, a, "");
  if (mvr) xml->SetAttribute(form, "mvr", "");
  xml->SetAttribute(form, "xmlns", ns.c_str());
}

// The template record's items (every item of a record, empty), made once
// for each of the two layouts the year picks.
std::vector<std::string> K090EfMakeTemplateItems(long year) {
  std::vector<std::string> items;
  auto range = [&](const char* group, int from, int to) {
    for (int k = from; k <= to; k += 100) {
      char tag[16];
      std::snprintf(tag, sizeof tag, "%s%05d", group, k);
      items.push_back(tag);
    }
  };
  range("ABA", 200, 700);
  for (const char* e : {"ABB00100", "ABB00200", "ABB00300", "ABB00400", "ABB00450", "ABB00500", "ABB00600", "ABB00700"})
    items.push_back(e);
  range("ABC", 100, 700);
  range("ABD", 100, 1000);
  items.push_back("ABD01500");
  items.push_back("ABD01600");
  range("ABD", 1100, 1400);
  items.push_back("ABE00600");
  range("ABE", 100, 500);
  items.push_back("ABF00100");
  for (const char* e : {"ABG00800", "ABG00900", "ABG01000", "ABG01100", "ABG00100", "ABG00400", "ABG00500", "ABG00600",
                        "ABG00700", "ABG00200", "ABG01200", "ABG00300"})
    items.push_back(e);
  if (year >= 2020) {
    items.push_back("ABG01300");
    items.push_back("ABG01400");
  }
  range("ABH", 100, 600);
  if (year < 2020) range("ABH", 700, 900);
  else {
    items.push_back("ABH01500");
    items.push_back("ABH01600");
  }
  range("ABH", 1000, 1400);
  range("ABJ", 100, 500);
  items.push_back("ABJ00600");  // a container of an empty date
  range("ABQ", 100, 1600);
  range("ABR", 100, 1600);
  range("ABS", 100, 200);
  for (const char* e : {"ABK00050", "ABK00100", "ABK00200", "ABK00300"}) items.push_back(e);
  range("ABL", 100, 1000);
  range("ABM", 100, 1200);
  range("ABN", 100, 400);
  return items;
}

const std::vector<std::string>& K090EfTemplateItems(long year) {
  static const std::vector<std::string> before = K090EfMakeTemplateItems(2019), since = K090EfMakeTemplateItems(2020);
  return year >= 2020 ? since : before;
}

// The template record's items as the element calls write them at `depth`:
// each empty on a line of its own, the date container holding four. Made
// once for each layout and depth, not again for every file.
const std::string& K090EfTemplateMarkup(long year, short depth) {
  static std::mutex lock;
  static std::map<std::pair<bool, short>, std::string> made;
  const std::lock_guard<std::mutex> hold(lock);
  std::string& m = made[{year >= 2020, depth}];
  if (!m.empty()) return m;
  const std::string tabs(static_cast<size_t>(depth), '\t'), inner = tabs + '\t';
  for (const std::string& item : K090EfTemplateItems(year)) {
    if (item != "ABJ00600") {
      m += tabs + "<" + item + "/>\n";
      continue;
    }
    m += tabs + "<ABJ00600>\n";
    for (const char* g : {"gen:era", "gen:yy", "gen:mm", "gen:dd"}) m += inner + "<" + g + "/>\n";
    m += tabs + "</ABJ00600>\n";
  }
  return m;
}

}  // namespace

long ClK090SalaryPaymentReport::WriteEltaxSummary(CXMLDOMElement* taxData, const K090EltaxFile& f) {
  ClXmlDom* xml = Xml();
  if (!xml) return -10000;
  K090FormWriter w(&m_proc, xml);
  const long year = f.year;
  const StCOMPINFO& c = f.comp;
  const efiling::EltaxForm& form = efiling::FormOf(efiling::kEltaxSummaryForms, static_cast<int>(year));
  long r = 0;
  auto need = [&](long v) {
    if (r >= 0 && v < 0) r = v;
  };
  const short t = 5;
  auto text = [&](CXMLDOMElement* p, const char* tag, const std::string& s) { w.Text(p, tag, s, t); };
  auto empty = [&](CXMLDOMElement* p, const char* tag) { xml->CreateElementAttr(p, tag, t, 0, nullptr); };
  auto ref = [&](CXMLDOMElement* p, const char* tag, const char* target, const std::string& s) {
    CXMLDOMElement el;
    xml->CreateElement(p, tag, &el, t, 1);
    xml->SetAttribute(&el, "idref", target);
    xml->SetText(&el, s.c_str());
    xml->AddNewLine(p);
    xml->ReleaseElement(&el);
  };
  auto wide = [](const std::string& s, size_t bytes) { return K090FormWriter::Wide(s, bytes); };
  auto num = [](long n) { return std::to_string(n); };

  // The summary row as the company's counts found it.
  const bool found = f.sum.has_value();
  const StNSUMINFO sum = found ? *f.sum : StNSUMINFO{};

  // Recipients and those of this municipality who left in their pay
  // period: counted once for every file of the company.
  const long recipients = f.recipients;
  const long leftHere = f.leftHere;

  CXMLDOMElement el = w.Open(taxData, form.id, 4);
  K090EfFormAttrs(xml, &el, form.vr, year >= 2018, f.formNamespace);
  CXMLDOMElement* s = &el;
  need(m_proc.AddTypeElement(s, "AAA_SDATE", num(year).c_str(), "yy", t, true));
  ref(s, "AAA_RPT_NAME", "RPT_NAME", "給与支払報告");
  ref(s, "AAA00100", "ORG1_NAME", f.agencyName);
  {
    const COleDateTime begun(f.fileTime);
    char ymd[16];
    std::snprintf(ymd, sizeof ymd, "%04d%02d%02d", begun.GetYear(), begun.GetMonth(), begun.GetDay());
    need(m_proc.AddTypeElement(s, "AAA00200", ymd, "yymmdd", t, true));
  }
  if (year < 2020)
    for (const char* e : {"AAA00300", "AAA00400", "AAA00500"}) empty(s, e);
  empty(s, "AAA00600");
  empty(s, "AAA00700");
  ref(s, "AAA00800", "SHITEI_NO", f.area.SpecialLevyNo);
  const std::string first = num(year * 100 + (found ? sum.PayStartMM : 1));
  need(m_proc.AddTypeElement(s, "AAB00100", first.c_str(), "yymm", t, true));
  text(s, "AAB00200", found ? num(sum.PayEndMM) : "12");
  ref(s, "AAB00250", "HOJIN_NUMBER", f.corporateNumber);
  if (!f.corporateNumber.empty()) ClMnLogMgr::Instance()->InsertMnLogData(8090, 25604, 5, 0, 0);
  ref(s, "AAB00300", "KANA", wide(c.CompanyNameKana, 0));
  ref(s, "AAB00400", "NAME", wide(c.CompanyName, 0));
  const std::string* saved = f.filer;
  text(s, "AAB00500", f.filerSaved ? wide(saved[2], 0) : "");
  text(s, "AAB00600", wide(f.filerSaved ? saved[6] + saved[7] : std::string(c.CompanyAddressKana1) + c.CompanyAddressKana2, 0));
  {
    std::string zip = f.filerSaved ? saved[3] : std::string(c.CompanyZipCode);
    std::erase(zip, '-');
    text(s, "AAB00700", zip);
  }
  text(s, "AAB00800", wide(f.filerSaved ? saved[4] + saved[5] : std::string(c.CompanyAddress1) + c.CompanyAddress2, 0));
  ref(s, "AAB00900", "DAIHYO_NAME", f.representative);
  empty(s, "AAB01000");
  text(s, "AAB01100", wide(c.JimuBelongName, 80));
  text(s, "AAB01200", wide(c.JimuName, 0));
  text(s, "AAB01300", c.CompanyTel);
  if (year < 2020) text(s, "AAC00100", "1");
  text(s, "AAC00200", wide(c.JigyoKind, 40));
  text(s, "AAC00300", num(recipients));
  if (year >= 2020) {
    text(s, "AAC00410", num(sum.TokubetsuChoshuTaisho));
    text(s, "AAC00420", num(sum.FutsuChoshuTaishoTaishoku));
    text(s, "AAC00430", num(sum.FutsuChoshuTaisho));
  }
  text(s, "AAC00400", num(f.municipality.Count));
  if (year < 2020) text(s, "AAC00500", num(leftHere));
  text(s, "AAC00600", c.ZeimusyoName);
  text(s, "AAC00700", wide(c.SokatsuPayKind, 20));
  text(s, "AAC00800", wide(c.SokatsuPayDay, 20));
  if (year >= 2020) text(s, "AAC00900", num(sum.NounyuShoNoSofuType + 1));
  if (year < 2020) {
    w.Box(s, "AAD00100", t, [&](CXMLDOMElement* p, short d) {
      xml->CreateElementAttr(p, "gen:kubun_CD", d, 0, nullptr);
      w.Text(p, "gen:kinyukikan_NM", wide(f.area.PayBankName, 0), d);
      for (const char* e : {"gen:shiten_NM", "gen:kinyukikan_CD", "gen:shiten_CD", "gen:yokin", "gen:koza"})
        xml->CreateElementAttr(p, e, d, 0, nullptr);
    });
    text(s, "AAD00200", wide(std::string(f.area.PayBankAddress1) + f.area.PayBankAddress2, 0));
  }
  text(s, "AAE_DAIRI_NAME", wide(c.ZeirishiName, 0));
  text(s, "AAE_DAIRI_TEL_NUM", c.AccOfficeTel);
  if (year >= 2015) text(s, "AAF_UKETORI_KBN", "2");
  if (year >= 2023) text(s, "AAF_NOU_UKETORI_KBN", "2");
  if (year >= 2015) empty(s, "AAF_MAIL_ADDR");
  w.Close(taxData, &el, 4);
  return r < 0 ? r : 0;
}

long ClK090SalaryPaymentReport::WriteEltaxDetail(CXMLDOMElement* taxData, const K090EltaxFile& f) {
  ClXmlDom* xml = Xml();
  if (!xml) return -10000;
  K090FormWriter w(&m_proc, xml);
  const long year = f.year;
  const efiling::EltaxForm& form = efiling::FormOf(efiling::kEltaxDetailForms, static_cast<int>(year));
  long r = 0;
  CXMLDOMElement el = w.Open(taxData, form.id, 4);
  K090EfFormAttrs(xml, &el, form.vr, false, f.formNamespace);
  const short t = 5;
  if (long d = m_proc.AddTypeElement(&el, "ABA_SDATE", std::to_string(year).c_str(), "yy", t, true); d < 0) r = d;
  {
    CXMLDOMElement name;
    xml->CreateElement(&el, "ABA_RPT_NAME", &name, t, 1);
    xml->SetAttribute(&name, "idref", "RPT_NAME");
    xml->SetText(&name, "給与支払報告");
    xml->AddNewLine(&el);
    xml->ReleaseElement(&name);
  }
  w.Box(&el, "ABA00000", t, [&](CXMLDOMElement* a, short t1) {
    w.Box(a, "ABA00100", t1, [&](CXMLDOMElement* p, short t2) { xml->AddMarkup(p, K090EfTemplateMarkup(year, t2)); });
  });
  CXMLDOMElement records = w.Open(&el, "ABP00100", t);
  if (r >= 0 && f.rows && f.listed) {
    CXMLDOMElement handle;
    if (long d = MakeShainRecords(&records, &handle, 6, f.ncnt, f.comp, &f.area, *f.rows, *f.listed, f.first, f.count);
        d < 0)
      r = d;
  }
  w.Close(&el, &records, t);
  w.Close(taxData, &el, 4);
  return r < 0 ? r : 0;
}
