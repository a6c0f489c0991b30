// The e-Tax statutory-report file (PHS0051): per ticked company, after
// its checks, the envelope and catalogue, the IT section, one withholding
// slip per employee of the selection and the summary form, with the run
// log, the operation log and the stored output state. The run ends on the
// company and personal-number state it began with, also when broken off.
#include <cstdio>
#include <algorithm>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "ClDataAcr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClK090BatchRows.h"
#include "ClK090FormWriter.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClK090ProcRun.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "_CDataMgr.h"
#include "_CSysMngDB.h"
#include "com/comdef.h"
#include "frame/ScaleDlg.h"
#include "k090/EfilingSchema.h"
#include "win/cstring.h"
#include "win/files.h"
#include "win/oledate.h"

namespace {

constexpr const char* kK090HwName = "法定調書合計表の届出";
constexpr const char* kK090HwProcName = "給与所得の源泉徴収票等の法定調書(及び同合計表)(平成28年1月1日以後提出用)";

}  // namespace

long ClK090StatutoryReport::Write(long kind, const char* outputFolder, long selectedCount) {
  if (kind != 1) return -10007;
  m_proc.KeepNumState();
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  K090RunLog log;
  K090RunProgress progress;
  long result = 1;
  long processed = 0, errors = 0;
  try {
    if (!progress.Start(m_proc.Owner())) throw K090RunBreak{-10000};
    RunLogPath().clear();
    K090RunNeed(log.Create("etaxLog", &RunLogPath()));
    log.Put(std::string("手続き：") + kK090HwName + "\r\n\r\n");

    for (long i = 0; i < m_proc.GetRowCount(); ++i) {
      StK090ROWDISPDATA& row = *m_proc.GetRowDispData(i);
      K090RunNeed(ClK090Proc::OpenSrvDB(m_proc.GetSrvDBNo(i)));
      StCOMPINFO comp{};
      K090RunNeed(ClGyomuMgr::Instance()->GetCompInfo(&comp));
      K090RunNeed(m_proc.SwitchNumState(row));
      comp.EtaxOutput = row.EtaxOutput;
      if (row.EtaxOutput == 0) {
        K090RunNeed(m_proc.UpdateComptETaxOutput(0));
        continue;
      }
      ++processed;
      const std::string groups = K090RunIdGroups(comp.UserDiscriminationNo);
      progress.Show("識別番号: " + groups + "\n\n会社名: " + comp.CompanyName, processed - 1, selectedCount);
      log.Put("識別番号：" + groups + "　会社名：" + comp.CompanyName + "\r\n");
      log.PutNoTel(comp.CompanyTel);
      long ok = 1;
      m_proc.BeginNgCheck();
      StNCNTINFO ncnt{};
      K090RunNeed(ClGyomuMgr::Instance()->GetNcntInfo(&ncnt));
      const long year = ncnt.CurrentAdjustYear;
      StNTLKINFO ntlk{};
      ntlk.NenchoYY = static_cast<int32_t>(year);
      const long found = ClTblAcr::Instance()->SearchNtlkInfo(&ntlk);
      K090RunNeed(found);
      if (found == 0) {
        ok = 0;
        m_proc.m_ngFirst = 0;
        log.Put("結果：失敗\r\n　　　「年調」-「合計表」で法定調書合計表を入力してください。\r\n");
      }
      std::string msg;
      auto check = [&](const std::string& text, const char* code) {
        if (m_proc.ChkNgChars(0, text.c_str(), code, &msg) == 0) {
          log.Put(msg);
          ok = 0;
        }
      };
      check(comp.CompanyName, "NOZEISHA_NM");
      check(std::string(comp.CompanyAddress1) + comp.CompanyAddress2, "NOZEISHA_ADR");
      check(comp.CompanyNameKana, "NOZEISHA_NM_KN");
      check(comp.JigyonushiNameKana, "DAIHYO_NM_KN");
      check(comp.JigyonushiName, "DAIHYO_NM");
      check(comp.ZeirishiName, "DAIRI_NM");
      check(comp.JimuNameKana, "BLH00010");
      check(comp.JimuName, "BLH00020");

      const double fileTime = COleDateTime::GetCurrentTime().m_dt;
      const std::string path = std::string(outputFolder ? outputFolder : "") +
                               ClK090Proc::HouteiFileName(comp.UserDiscriminationNo, comp.CompanyName, fileTime);
      ClXmlDom* xml = Xml();
      if (!xml) throw K090RunBreak{-10000};
      // Written as it is made: a whole file's tree held 50 times its size.
      if (xml->CreateStreamDocument(path.c_str()) != 1) throw K090RunBreak{-10017};
      xml->AddDeclaration("version='1.0' encoding='UTF-8' standalone='no' ");
      K090FormWriter w(&m_proc, xml);
      CXMLDOMElement data;
      xml->CreateElement(nullptr, "DATA", &data, 0, 1);
      xml->SetAttribute(&data, "id", "DATA");
      xml->SetAttribute(&data, "xmlns", efiling::kEtaxHotei.uri);
      xml->SetAttribute(&data, "xmlns:gen", efiling::kEtaxGeneral.uri);
      xml->SetAttribute(&data, "xmlns:kyo", efiling::kEtaxKyotsu.uri);
      xml->SetAttribute(&data, "xmlns:xsi", efiling::kXsi.uri);
      CXMLDOMElement proc = w.Open(&data, efiling::kEtaxProcedure, 1);
      xml->SetAttribute(&proc, "VR", efiling::VersionOf(efiling::kPhs0051Vr, static_cast<int>(year)));
      xml->SetAttribute(&proc, "id", efiling::kEtaxProcedure);

      // The catalogue: the summary first, then one entry per slip.
      std::vector<int32_t> ids;
      {
        StNCNTINFO again{};
        K090RunNeed(ClGyomuMgr::Instance()->GetNcntInfo(&again));
        int32_t n = 0;
        K090RunNeed(m_proc.GetNenchoShainData(again.CurrentAdjustYear, &n, ClK090Proc::GetAllSlipsFlag()));
        for (long k = 0; k < n; ++k) {
          int32_t id = 0;
          K090RunNeed(m_proc.GetNenchoShainRow(&id, k));
          ids.push_back(id);
        }
      }
      CXMLDOMElement catalog = w.Open(&proc, "CATALOG", 2);
      xml->SetAttribute(&catalog, "id", "CATALOG");
      CXMLDOMElement rdf = w.Open(&catalog, "rdf:RDF", 3);
      xml->SetAttribute(&rdf, "xmlns:rdf", efiling::kRdf.uri);
      CXMLDOMElement report = w.Open(&rdf, "rdf:description", 4);
      xml->SetAttribute(&report, "id", "REPORT");
      xml->CreateElementAttr(&report, "SEND_DATA", 5, 0, nullptr);
      w.Box(&report, "IT_SEC", 5, [&](CXMLDOMElement* p, short d) {
        const StXMLATTR about{"about", "#IT"};
        xml->CreateElementAttr(p, "rdf:description", d, 1, &about);
      });
      w.Box(&report, "FORM_SEC", 5, [&](CXMLDOMElement* p, short d) {
        w.Box(p, "rdf:Seq", d, [&](CXMLDOMElement* seq, short e) {
          auto entry = [&](const std::string& target) {
            w.Box(seq, "rdf:li", e, [&](CXMLDOMElement* li, short g) {
              const StXMLATTR about{"about", target.c_str()};
              xml->CreateElementAttr(li, "rdf:description", g, 1, &about);
            });
          };
          entry("#HSZ600-1");
          for (size_t k = 0; k < ids.size(); ++k) entry("#HSZ062-" + std::to_string(k + 1));
        });
      });
      for (const char* sec : {"TENPU_SEC", "XBRL_SEC", "XBRL2_1_SEC", "SOFUSHO_SEC", "ATTACH_SEC", "CSV_SEC"})
        xml->CreateElementAttr(&report, sec, 5, 0, nullptr);
      w.Close(&rdf, &report, 4);
      w.Close(&catalog, &rdf, 3);
      w.Close(&proc, &catalog, 2);

      CXMLDOMElement contents = w.Open(&proc, "CONTENTS", 2);
      xml->SetAttribute(&contents, "id", "CONTENTS");
      StNTLKINFO summary{};
      std::string itLines;
      const long itResult = WriteHouteiIt(&contents, comp, row, year, &summary, &ok, &itLines);
      log.Put(itLines);
      K090RunNeed(itResult);

      int64_t slipPay = 0, slipTax = 0;
      // The slips' rows a batch of employees a read, with the columns the
      // slip takes; the positions' names once a company.
      const ClK090Proc::KeptLookups kept(&m_proc);
      // The months from December before the year to January after it.
      K090BatchRows rows([year](long from, long to, auto* sheds, auto* ndats, auto* heads) {
        return ClK090Proc::ReadHouteiRows(year, from, to, (year - 1) * 100 + 12, 14, sheds, ndats, heads);
      });
      for (size_t k = 0; k < ids.size(); ++k) {
        StSHEDINFO shed{};
        StNDATINFO ndat{};
        std::vector<ClK090Proc::PayHead> heads;
        K090RunNeed(rows.Of(ids, k, &shed, &ndat, &heads));
        std::string lines;
        CheckSlipEmployee(shed, ndat, row.AllSlipsFlag, &ok, &slipPay, &slipTax, &lines);
        log.Put(lines);
        if (ok == 1)
          K090RunNeed(WriteWithholdingSlip(&contents, static_cast<long>(k + 1), comp, row, ncnt, shed, ndat, fileTime,
                                           &heads));
      }
      if (ok == 0) {
        log.Put("\r\n");
        ++errors;
        K090RunNeed(m_proc.UpdateComptETaxOutput(row.EtaxOutput));
        continue;
      }
      K090RunNeed(WriteHouteiSummary(&contents, comp, summary, year, fileTime, slipPay, slipTax,
                                      static_cast<long>(ids.size())));
      w.Close(&proc, &contents, 2);
      w.Close(&data, &proc, 1);
      xml->ReleaseElement(&data);
      K090RunNeed(m_proc.SaveOwnerOnly(path.c_str()));

      K090RunWritten(comp.CompanyName, m_proc.GetSrvDBNo(i), kK090HwName);
      const double when = COleDateTime::GetCurrentTime().m_dt;
      if (long u = m_proc.UpdateComptETax(1, comp.EtaxOutput, when); u != 0) throw K090RunBreak{u};
      m_proc.PutLeftOut(&log, 1);
      row.EtaxOutputDatetimeHoutei = when;
    }
    progress.End();
    log.PutEnd(selectedCount, errors);
  } catch (const K090RunBreak& b) {
    result = b.code;
  } catch (...) {
    result = K090RunUnexpected(__LINE__);
  }
  log.Close();
  progress.End();
  return m_proc.EndStatutoryRun(result, start);
}

long ClK090StatutoryReport::WriteHouteiIt(CXMLDOMElement* contents, const StCOMPINFO& comp,
                                          const StK090ROWDISPDATA& row, long year, StNTLKINFO* summary, long* ok,
                                          std::string* log) {
  ClXmlDom* xml = Xml();
  if (!xml) return -10000;
  K090FormWriter w(&m_proc, xml);
  long r = 0;
  CXMLDOMElement it = w.Open(contents, "IT", 3);
  xml->SetAttribute(&it, "VR", efiling::VersionOf(efiling::kItVr, static_cast<int>(year)));
  xml->SetAttribute(&it, "id", "IT");
  auto box = [&](const char* tag, auto body) {
    CXMLDOMElement el = w.Open(&it, tag, 4);
    xml->SetAttribute(&el, "ID", tag);
    body(&el);
    w.Close(&it, &el, 4);
  };
  auto leaf = [&](const char* tag, const std::string& text) {
    CXMLDOMElement el;
    xml->CreateElement(&it, tag, &el, 4, 1);
    xml->SetAttribute(&el, "ID", tag);
    xml->SetText(&el, text.c_str());
    xml->AddNewLine(&it);
    xml->ReleaseElement(&el);
  };
  auto into = [&](CXMLDOMElement* el, const std::string& v, const char* kind) {
    if (r >= 0) r = m_proc.AddTypeElement(el, "", v.c_str(), kind, 4, false);
  };
  box("ZEIMUSHO", [&](CXMLDOMElement* el) {
    w.Text(el, "gen:zeimusho_CD", comp.GensenOfficeNo, 5);
    w.Text(el, "gen:zeimusho_NM", comp.ZeimusyoName, 5);
  });
  summary->NenchoYY = static_cast<int32_t>(year);
  if (const long s = ClTblAcr::Instance()->SearchNtlkInfo(summary); s < 0) r = s;
  std::string msg;
  const struct {
    const char *a, *b, *code;
  } pairs[] = {{summary->PayTekiyo1, summary->PayTekiyo2, "BLI00160"},
               {summary->RetireTekiyo1, summary->RetireTekiyo2, "BLJ00090"},
               {summary->RewordTekiyo1, summary->RewordTekiyo2, "BLK00720"},
               {summary->RentalTekiyo1, summary->RentalTekiyo2, "BLL00070"},
               {summary->TransTekiyo1, summary->TransTekiyo2, "BLM00070"},
               {summary->MediateTekiyo1, summary->MediateTekiyo2, "BLN00070"}};
  for (const auto& p : pairs)
    if (m_proc.ChkNgChars(0, (std::string(p.a) + p.b).c_str(), p.code, &msg) == 0) {
      *log += msg;
      *ok = 0;
    }
  if (summary->PresentYMD == 0) {
    // No submission date: the element is written empty.
    const StXMLATTR id{"ID", "TEISYUTSU_DAY"};
    xml->CreateElementAttr(&it, "TEISYUTSU_DAY", 4, 1, &id);
  } else {
    box("TEISYUTSU_DAY", [&](CXMLDOMElement* el) {
      const COleDateTime d(summary->PresentYMD);
      into(el, std::to_string(wp::YmdOf(d)), "yymmdd");
    });
  }
  leaf("NOZEISHA_ID", comp.UserDiscriminationNo);
  box("NOZEISHA_BANGO", [&](CXMLDOMElement* el) {
    StMNHTINFO h{};
    h.ShainID = 0, h.DispOrder = 0, h.PeriodEnd = 99991231;
    ClTblAcr::Instance()->SearchMnhtInfo(&h);
    if (!h.GUID[0] && h.Reserve1[0]) {
      w.Text(el, "gen:hojinbango", h.Reserve1, 5);
      ClMnLogMgr::Instance()->InsertMnLogData(8090, 25604, 5, 0, 0);
    } else if (row.MyNumAuth == 2 && h.GUID[0] && !h.Reserve1[0]) {
      char number[15] = "";
      ClNumMgr::Instance()->GetMyNum(h.GUID, number);
      if (number[0]) {
        w.Text(el, "gen:kojinbango", number, 5);
        ClMnLogMgr::Instance()->InsertMnLogData(8090, 25604, 5, 0, 0);
      }
      std::fill(std::begin(number), std::end(number), '\0');
    }
  });
  leaf("NOZEISHA_NM_KN", K090FormWriter::Wide(comp.CompanyNameKana, 0));
  leaf("NOZEISHA_NM", K090FormWriter::Wide(comp.CompanyName, 0));
  leaf("NOZEISHA_ADR", K090FormWriter::Wide(std::string(comp.CompanyAddress1) + comp.CompanyAddress2, 255));
  box("NOZEISHA_TEL", [&](CXMLDOMElement* el) { into(el, comp.CompanyTel, "tel"); });
  leaf("DAIHYO_NM_KN", K090FormWriter::Wide(comp.JigyonushiNameKana, 0));
  leaf("DAIHYO_NM", K090FormWriter::Wide(comp.JigyonushiName, 0));
  leaf("DAIRI_NM", K090FormWriter::Wide(comp.ZeirishiName, 0));
  box("DAIRI_TEL", [&](CXMLDOMElement* el) { into(el, comp.AccOfficeTel, "tel"); });
  box("TETSUZUKI", [&](CXMLDOMElement* el) {
    w.Text(el, "procedure_CD", efiling::kEtaxProcedure, 5);
    w.Text(el, "procedure_NM", kK090HwProcName, 5);
  });
  box("NENBUN", [&](CXMLDOMElement* el) { into(el, std::to_string(year), "yy"); });
  w.Close(contents, &it, 3);
  return r < 0 ? r : 0;
}
