// The statutory-report summary form HSZ600 of the e-Tax file: the year's
// entered totals in their six sections, the filer by reference to the IT
// section, and the pay section's line 3 from the slips' running totals
// when all employees' slips are filed.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "ClEnvMgr.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClK090FormWriter.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "k090/EfilingSchema.h"
#include "win/oledate.h"
#include "wlib/conv.h"

namespace {

// A section of two lines (count and amount each) and its remarks: rent,
// property transfer and brokerage.
struct K090TwoLineSection {
  const char* tags[7];
  int32_t count1;
  int64_t amount1;
  int32_t count2;
  int64_t amount2;
  // The remarks are borrowed from the totals record, which must outlive the section.
  const char* remark1;
  const char* remark2;
};

}  // namespace

// Writes the one HSZ600 element under contents. slipPay, slipTax and slips count only when all
// slips are filed, and they must then be final, so every employee has to be added up before this
// call. It returns -10000 before writing anything when there is no document, otherwise 0 or the
// first negative code from a kubun element.
long ClK090StatutoryReport::WriteHouteiSummary(CXMLDOMElement* contents, const StCOMPINFO& comp,
                                               const StNTLKINFO& ntlk, long year, double fileTime, int64_t slipPay,
                                               int64_t slipTax, long slips) {
  ClXmlDom* xml = Xml();
  if (!xml) return -10000;
  K090FormWriter w(&m_proc, xml);
  xml->AddNewLine(contents);
  const COleDateTime t(fileTime);
  char day[16], soft[64], version[32] = "";
  std::snprintf(day, sizeof day, "%04d-%02d-%02d", t.GetYear(), t.GetMonth(), t.GetDay());
  ClEnvMgr::Instance()->GetVersion(version);
  std::snprintf(soft, sizeof soft, "Wagemont(%s) Tevarin株式会社", version);
  CXMLDOMElement form = w.Open(contents, "HSZ600", 3);
  xml->SetAttribute(&form, "VR", efiling::VersionOf(efiling::kHsz600Vr, static_cast<int>(year)));
  // The id and page are fixed, so the form can be written only once in a file.
  xml->SetAttribute(&form, "id", "HSZ600-1");
  xml->SetAttribute(&form, "page", "1");
  xml->SetAttribute(&form, "sakuseiDay", day);
  xml->SetAttribute(&form, "sakuseiNM", comp.CompanyName);
  xml->SetAttribute(&form, "softNM", soft);
  CXMLDOMElement* f = &form;
  long r = 0;
  // After a negative result the later kubun elements are skipped and the first code is kept. The
  // other writer calls do not feed r, and the form is still closed at the end.
  auto kubun = [&](CXMLDOMElement* parent, const char* tag, long code, short depth) {
    if (r >= 0) r = w.Kubun(parent, tag, code, depth);
  };

  w.Ref(f, "BLA00000", "NENBUN", 4);
  // An entry of 0 means nothing was chosen and is written as 1.
  kubun(f, "BLB00000", ntlk.PresentKubun != 0 ? ntlk.PresentKubun : 1, 4);
  w.Ref(f, "BLD00000", "TEISYUTSU_DAY", 4);
  w.Ref(f, "BLE00000", "ZEIMUSHO", 4);
  w.Box(f, "BLF00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Ref(p, "BLF00010", "NOZEISHA_ADR", d);
    w.Box(p, "BLF00020", d, [&](CXMLDOMElement* q, short e) {
      w.Ref(q, "BLF00030", "NOZEISHA_NM_KN", e);
      w.Ref(q, "BLF00040", "NOZEISHA_NM", e);
    });
    w.Ref(p, "BLF00045", "NOZEISHA_BANGO", d);
    w.Box(p, "BLF00050", d, [&](CXMLDOMElement* q, short e) {
      w.Ref(q, "BLF00060", "DAIHYO_NM_KN", e);
      w.Ref(q, "BLF00070", "DAIHYO_NM", e);
    });
    w.Ref(p, "BLF00080", "NOZEISHA_TEL", d);
    // The element is written even when no kind of business is entered, then with an empty text.
    w.Text(p, "BLF00090", comp.JigyoKind[0] ? K090FormWriter::Wide(comp.JigyoKind, 40) : "", d);
  });
  w.Box(f, "BLG00000", 4, [&](CXMLDOMElement* p, short d) {
    const struct {
      const char* tag;
      int32_t code;
    } media[] = {{"BLG00010", ntlk.PayGensenMedia}, {"BLG00020", ntlk.MediaRetire}, {"BLG00030", ntlk.MediaReward},
                 {"BLG00040", ntlk.MediaRental},    {"BLG00050", ntlk.MediaTrans},  {"BLG00060", ntlk.MediaMediate}};
    for (const auto& m : media)
      if (m.code != 0 && m.code != 11 && m.code != 12) kubun(p, m.tag, m.code, d);
  });
  // The box is opened only if the name or its reading is there, and each of the two is then tested
  // again for its own element.
  if (comp.JimuNameKana[0] || comp.JimuName[0]) {
    w.Box(f, "BLH00000", 4, [&](CXMLDOMElement* p, short d) {
      if (comp.JimuNameKana[0]) w.Text(p, "BLH00010", K090FormWriter::Wide(comp.JimuNameKana, 0), d);
      if (comp.JimuName[0]) w.Text(p, "BLH00020", K090FormWriter::Wide(comp.JimuName, 0), d);
    });
  }
  // Writes 1 for an entry of 1 or 3 from 2015 on, and 2 for everything else. An entry of 1 in 2014
  // therefore gives 2.
  kubun(f, "BLP00000", year >= 2015 && (ntlk.PresentYouhi == 1 || ntlk.PresentYouhi == 3) ? 1 : 2, 4);

  // Pay.
  const bool all = ClK090Proc::GetAllSlipsFlag() == 1;
  w.Box(f, "BLI00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Box(p, "BLI00010", d, [&](CXMLDOMElement* q, short e) {
      w.Count(q, "BLI00020", ntlk.Pay11, e);
      w.Count(q, "BLI00030", ntlk.Pay12, e);
      w.Amount(q, "BLI00040", ntlk.Pay13, e);
      w.Amount(q, "BLI00050", ntlk.Pay14, e);
    });
    w.Box(p, "BLI00060", d, [&](CXMLDOMElement* q, short e) {
      w.Amount(q, "BLI00070", ntlk.Pay23, e);
      w.Amount(q, "BLI00080", ntlk.Pay24, e);
    });
    w.Box(p, "BLI00090", d, [&](CXMLDOMElement* q, short e) {
      w.Count(q, "BLI00100", all ? slips : ntlk.Pay31, e);
      w.Amount(q, "BLI00110", all ? slipPay : ntlk.Pay33, e);
      w.Amount(q, "BLI00120", all ? slipTax : ntlk.Pay34, e);
    });
    w.Box(p, "BLI00130", d, [&](CXMLDOMElement* q, short e) {
      w.Count(q, "BLI00140", ntlk.Pay41, e);
      w.Amount(q, "BLI00150", ntlk.Pay44, e);
    });
    w.Remarks(p, "BLI00160", ntlk.PayTekiyo1, ntlk.PayTekiyo2, 0, d);
  });

  // Retirement.
  w.Box(f, "BLJ00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Box(p, "BLJ00010", d, [&](CXMLDOMElement* q, short e) {
      w.Count(q, "BLJ00020", ntlk.Retire11, e);
      w.Amount(q, "BLJ00030", ntlk.Retire12, e);
      w.Amount(q, "BLJ00040", ntlk.Retire13, e);
    });
    w.Box(p, "BLJ00050", d, [&](CXMLDOMElement* q, short e) {
      w.Count(q, "BLJ00060", ntlk.Retire21, e);
      w.Amount(q, "BLJ00070", ntlk.Retire22, e);
      w.Amount(q, "BLJ00080", ntlk.Retire23, e);
    });
    w.Remarks(p, "BLJ00090", ntlk.RetireTekiyo1, ntlk.RetireTekiyo2, 0, d);
  });

  // Fees: eight lines, their total, then lines 9 to 11.
  const struct {
    int32_t c1, c2;
    int64_t a1, a2;
  } fees[] = {{ntlk.Reward11, ntlk.Reward12, ntlk.Reward13, ntlk.Reward14},
              {ntlk.Reward21, ntlk.Reward22, ntlk.Reward23, ntlk.Reward24},
              {ntlk.Reward31, ntlk.Reward32, ntlk.Reward33, ntlk.Reward34},
              {ntlk.Reward41, ntlk.Reward42, ntlk.Reward43, ntlk.Reward44},
              {ntlk.Reward51, ntlk.Reward52, ntlk.Reward53, ntlk.Reward54},
              {ntlk.Reward61, ntlk.Reward62, ntlk.Reward63, ntlk.Reward64},
              {ntlk.Reward71, ntlk.Reward72, ntlk.Reward73, ntlk.Reward74},
              {ntlk.Reward81, ntlk.Reward82, ntlk.Reward83, ntlk.Reward84}};
  w.Box(f, "BLK00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Box(p, "BLK00010", d, [&](CXMLDOMElement* q, short e) {
      int64_t sum1 = 0, sum2 = 0;
      for (int i = 0; i < 8; ++i) {
        char tag[6][9];
        for (int k = 0; k < 6; ++k) std::snprintf(tag[k], sizeof tag[k], "BLK%05d", 20 + i * 60 + k * 10);
        // The callback uses tag and i by reference, and both change or end with this pass, so it
        // relies on Box running it before returning.
        w.Box(q, tag[0], e, [&](CXMLDOMElement* line, short g) {
          w.Box(line, tag[1], g, [&](CXMLDOMElement* counts, short h) {
            w.Count(counts, tag[2], fees[i].c1, h);
            w.Count(counts, tag[3], fees[i].c2, h);
          });
          w.Amount(line, tag[4], fees[i].a1, g);
          w.Amount(line, tag[5], fees[i].a2, g);
        });
        sum1 += fees[i].a1;
        sum2 += fees[i].a2;
      }
      w.Box(q, "BLK00500", e, [&](CXMLDOMElement* total, short g) {
        w.Box(total, "BLK00510", g, [&](CXMLDOMElement* counts, short h) {
          // Each total count sits in a box of its own, one level deeper than the counts of the
          // single lines.
          w.Box(counts, "BLK00520", h, [&](CXMLDOMElement* x, short i) { w.Count(x, "BLK00530", ntlk.RewardTotal1, i); });
          w.Box(counts, "BLK00540", h, [&](CXMLDOMElement* x, short i) { w.Count(x, "BLK00550", ntlk.RewardTotal2, i); });
        });
        w.Amount(total, "BLK00560", sum1, g);
        w.Amount(total, "BLK00570", sum2, g);
      });
    });
    w.Box(p, "BLK00580", d, [&](CXMLDOMElement* q, short e) {
      w.Box(q, "BLK00590", e, [&](CXMLDOMElement* x, short g) {
        w.Count(x, "BLK00600", ntlk.Reward91, g);
        w.Count(x, "BLK00610", ntlk.Reward92, g);
      });
      w.Amount(q, "BLK00620", ntlk.Reward93, e);
      w.Amount(q, "BLK00630", ntlk.Reward94, e);
    });
    w.Box(p, "BLK00640", d, [&](CXMLDOMElement* q, short e) {
      w.Box(q, "BLK00650", e, [&](CXMLDOMElement* x, short g) {
        w.Count(x, "BLK00660", ntlk.Reward101, g);
        w.Amount(x, "BLK00670", ntlk.Reward103, g);
        w.Amount(x, "BLK00680", ntlk.Reward104, g);
      });
    });
    w.Box(p, "BLK00690", d, [&](CXMLDOMElement* q, short e) {
      w.Count(q, "BLK00700", ntlk.Reward111, e);
      w.Amount(q, "BLK00710", ntlk.Reward114, e);
    });
    w.Remarks(p, "BLK00720", ntlk.RewordTekiyo1, ntlk.RewordTekiyo2, 0, d);
  });

  // The three sections have the same shape and differ only in tags and values, so one loop writes
  // them. Their order here is their order in the form.
  const K090TwoLineSection sections[] = {
      {{"BLL00000", "BLL00010", "BLL00020", "BLL00030", "BLL00040", "BLL00050", "BLL00060"},
       ntlk.Rental11, ntlk.Rental12, ntlk.Rental21, ntlk.Rental22, ntlk.RentalTekiyo1, ntlk.RentalTekiyo2},
      {{"BLM00000", "BLM00010", "BLM00020", "BLM00030", "BLM00040", "BLM00050", "BLM00060"},
       ntlk.Trans11, ntlk.Trans12, ntlk.Trans21, ntlk.Trans22, ntlk.TransTekiyo1, ntlk.TransTekiyo2},
      {{"BLN00000", "BLN00010", "BLN00020", "BLN00030", "BLN00040", "BLN00050", "BLN00060"},
       ntlk.Mediate11, ntlk.Mediate12, ntlk.Mediate21, ntlk.Mediate22, ntlk.MediateTekiyo1, ntlk.MediateTekiyo2},
  };
  for (const K090TwoLineSection& s : sections) {
    w.Box(f, s.tags[0], 4, [&](CXMLDOMElement* p, short d) {
      w.Box(p, s.tags[1], d, [&](CXMLDOMElement* q, short e) {
        w.Count(q, s.tags[2], s.count1, e);
        w.Amount(q, s.tags[3], s.amount1, e);
      });
      w.Box(p, s.tags[4], d, [&](CXMLDOMElement* q, short e) {
        w.Count(q, s.tags[5], s.count2, e);
        w.Amount(q, s.tags[6], s.amount2, e);
      });
      // The remarks element of the section is its line tag plus 70.
      char remark[9];
      // Only the first three letters of the section tag are kept: "BLL00000" gives "BLL00070". The
      // result fills the nine bytes exactly, counting the terminator.
      std::snprintf(remark, sizeof remark, "%.3s00070", s.tags[0]);
      w.Remarks(p, remark, s.remark1, s.remark2, 200, d);
    });
  }
  w.Box(f, "BLO00000", 4, [&](CXMLDOMElement* p, short d) {
    w.Ref(p, "BLO00010", "DAIRI_NM", d);
    w.Ref(p, "BLO00020", "DAIRI_TEL", d);
    // The accountant's number is the only one of the three taken from the company record, and it
    // is left out when empty. Name and telephone are references and are written in every case.
    if (comp.ZeirishiNo[0]) w.Text(p, "BLO00030", comp.ZeirishiNo, d);
  });
  w.Close(contents, &form, 3);
  // A positive code is no failure and comes back as 0.
  return r < 0 ? r : 0;
}
