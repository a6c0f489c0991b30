// The eLTAX salary-payment report files (R0502800): per ticked company,
// after its checks, one file per municipality it reports to, each the
// filing envelope around the summary and detail forms, with the run log,
// the operation log and the stored output state. The run ends on the
// company and personal-number state it began with, also when broken off.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ClCSBridgeMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClK090BatchRows.h"
#include "ClK090ELTaxFile.h"
#include "ClK090FormWriter.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClK090ProcRun.h"
#include "ClMsgMgr.h"
#include "ClNumMgr.h"
#include "ClTblAcr.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "k090/EfilingSchema.h"
#include "win/cstring.h"
#include "win/oledate.h"
#include "win/privatefile.h"

namespace {

constexpr const char* kK090ElwName = "個人住民税の申告";

std::string K090ElwStamp(double when, const char* format) {
  const COleDateTime t(when);
  char s[128];
  std::snprintf(s, sizeof s, format, t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(),
                t.GetSecond());
  return s;
}

std::string K090ElwNoDash(const char* text) {
  std::string s = text ? text : "";
  s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
  return s;
}


// The corporate number of the current company: stored as text, or from
// the personal-number store when it is unlocked for the company.
std::string K090ElwCorporateNumber(const StK090ROWDISPDATA& row) {
  StMNHTINFO h{};
  h.ShainID = 0, h.DispOrder = 0, h.PeriodEnd = 99991231;
  ClTblAcr::Instance()->SearchMnhtInfo(&h);
  if (!h.GUID[0] && h.Reserve1[0]) return h.Reserve1;
  if (row.MyNumAuth == 2 && h.GUID[0] && !h.Reserve1[0]) {
    char number[15] = "";
    ClNumMgr::Instance()->GetMyNum(h.GUID, number);
    std::string s = number;
    std::fill(std::begin(number), std::end(number), '\0');
    return s;
  }
  return "";
}

// The company's files written into one set while it lives: none is placed
// before all are written and flushed, and a broken run places none.
struct K090ElwFileSet {
  ClXmlDom* xml;
  wp::PrivateFileSet files;
  explicit K090ElwFileSet(ClXmlDom* x) : xml(x) {
    if (xml) xml->SaveInto(&files);
  }
  ~K090ElwFileSet() {
    if (xml) xml->SaveInto(nullptr);
  }
  K090ElwFileSet(const K090ElwFileSet&) = delete;
  K090ElwFileSet& operator=(const K090ElwFileSet&) = delete;
  long Commit() { return files.Commit() ? 0 : -10070; }
};

}  // namespace

long ClK090SalaryPaymentReport::ReadGyoseikikan() {
  return ClGyomuMgr::Instance()->GetGyoseikikan(&m_agencies) == 0 ? -10017 : 0;
}

void ClK090SalaryPaymentReport::FindGyoseikikan(const char* code, StGYOSEIKIKANDATA* out) const {
  if (!out) return;
  *out = StGYOSEIKIKANDATA{};
  for (const StGYOSEIKIKANDATA& a : m_agencies)
    if (std::strcmp(a.Code, code ? code : "") == 0) {
      *out = a;
      return;
    }
}

std::string ClK090Proc::EltaxOrg1(int32_t pref, int32_t area) {
  char org1[40];
  std::snprintf(org1, sizeof org1, "%02d%d", pref, area);
  org1[5] = '\0';
  return org1;
}

std::string ClK090SalaryPaymentReport::EltaxFormNamespace() {
  return ClCSBridgeMgr::AgencySetting("ELTAX", "NAMESPACE", efiling::kEltaxKojinTokucyo.uri);
}

long ClK090SalaryPaymentReport::WriteRemarksLog(std::string* path) const {
  if (!path) return -10007;
  path->clear();
  K090RunLog out;
  if (const long r = out.Create("eLTAXTekiyouranLog", path); r < 0) {
    ClMsgMgr::Instance()->SetDtlMsg("退職所得を有する配偶者・扶養親族のいる社員の一覧（eLTAXTekiyouranLog）を書き込めません。");
    return r;
  }
  out.Put("出力結果ファイル：" + *path +
          "\n\n退職所得を有する配偶者・扶養親族のいる社員の一覧は以下の通りです。\n"
          "電子申告の記載要領の詳細はeLTAXホームページにてご確認ください。\n\n\n");
  out.Put(m_resultText);
  return 0;
}

long ClK090SalaryPaymentReport::Write(int kind, const CString& outputFolder, int selectedCount) {
  m_resultText.clear();
  if (kind != 2) return -10007;
  m_proc.KeepNumState();
  const long start = ClGyomuMgr::Instance()->GetCompNo();
  K090RunLog log;
  K090RunProgress progress;
  long result = 1;
  long processed = 0, errors = 0;
  try {
    if (!progress.Start(m_proc.Owner())) throw K090RunBreak{-10000};
    K090RunNeed(log.Create("eltaxLog", &RunLogPath()));
    log.Put(std::string("手続き：") + kK090ElwName + "\r\n\r\n");
    K090RunNeed(ReadGyoseikikan());
    const bool filerSaved = ClK090Proc::ChkEltaxSetting() == 1;
    // Read once: every file of the run declares the same.
    const std::string formNamespace = EltaxFormNamespace();

    for (long i = 0; i < m_proc.GetRowCount(); ++i) {
      StK090ROWDISPDATA& row = *m_proc.GetRowDispData(i);
      K090RunNeed(ClK090Proc::OpenSrvDB(m_proc.GetSrvDBNo(i)));
      StCOMPINFO comp{};
      K090RunNeed(ClGyomuMgr::Instance()->GetCompInfo(&comp));
      comp.EltaxOutput = row.EltaxOutput;
      if (row.EltaxOutput == 0) {
        if (long u = m_proc.UpdateComptELTaxOutput(0); u != 0) throw K090RunBreak{u};
        continue;
      }
      ++processed;
      progress.Show(std::string("利用者ID: ") + comp.EltaxUserId + "\n\n会社名: " + comp.CompanyName, processed - 1,
                    selectedCount);
      K090RunNeed(m_proc.SwitchNumState(row));
      log.Put(std::string("利用者ID：") + comp.EltaxUserId + "　会社名：" + comp.CompanyName + "\r\n");
      log.PutNoTel(comp.CompanyTel);
      long ok = 1;
      m_proc.BeginNgCheck();
      StNCNTINFO ncnt{};
      K090RunNeed(ClGyomuMgr::Instance()->GetNcntInfo(&ncnt));
      int32_t areas = 0;
      K090RunNeed(m_proc.GetNormalSoukatuData(ncnt.CurrentAdjustYear, &areas));
      m_proc.SetAreaRowCount(areas);
      if (areas == 0) {
        ok = 0;
        m_proc.m_ngFirst = 0;
        log.Put("結果：失敗\r\n　　　出力対象となるデータがありません。「設定」-「社員情報設定」にて総括表の提出先市町村を確認してください。\r\n");
      }
      std::string msg;
      auto check = [&](const std::string& text, const char* code) {
        if (m_proc.ChkNgChars(1, text.c_str(), code, &msg) == 0) {
          log.Put(msg);
          ok = 0;
        }
      };
      check(comp.CompanyNameKana, "KANA");
      check(comp.CompanyName, "NAME");
      check(std::string(comp.CompanyAddress1) + comp.CompanyAddress2, "HONTEN_ADDR");
      check(comp.JigyonushiName, "DAIHYO_NAME");
      check(std::string(comp.CompanyAddressKana1) + comp.CompanyAddressKana2, "AAB00600");
      check(comp.JimuName, "AAB01200");
      check(comp.ZeirishiName, "AAE_DAIRI_NAME");
      if (ok == 0) {
        log.Put("\r\n");
        ++errors;
        if (long u = m_proc.UpdateComptELTaxOutput(row.EltaxOutput); u != 0) throw K090RunBreak{u};
        continue;
      }

      K090EltaxFile f;
      f.comp = comp;
      K090RunNeed(ClGyomuMgr::Instance()->GetNcntInfo(&f.ncnt));
      // The municipality rows read above serve every file.
      f.year = f.ncnt.CurrentAdjustYear;
      m_remarks.clear();
      f.filerSaved = filerSaved;
      f.formNamespace = formNamespace;
      if (filerSaved)
        for (long k = 2; k <= 7; ++k) ClK090Proc::GetEltaxSetting(k, &f.filer[k]);
      f.corporateNumber = K090ElwCorporateNumber(row);
      {
        std::string name;
        if (filerSaved) ClK090Proc::GetEltaxSetting(8, &name);
        else if (comp.EigyoKeitai == 0) name = comp.KeiriName;
        f.representative = K090FormWriter::Wide(name, 80);
      }
      // The positions' names, the pay groups' closing dates and the
      // company's own number row are read once for the company's files.
      const ClK090Proc::KeptLookups kept(&m_proc);
      K090EltaxRows byRow;
      K090RunNeed(CountEltaxRecipients(f, areas, &f.recipients, &byRow));
      std::vector<StAREAINFO> areaRows;
      K090RunNeed(ReadEltaxAreas(f.year, &areaRows));
      K090BatchRows records = EltaxBatchRows(f.year, byRow);
      f.listed = &byRow.listed;
      f.rows = &records;
      K090ElwFileSet written(Xml());
      for (long m = 0; m < areas; ++m) {
        K090RunNeed(m_proc.GetNormalSoukatuRow(&f.municipality, m));
        const size_t here = static_cast<size_t>(m);
        f.leftHere = byRow.leftHere[here];
        f.first = byRow.first[here];
        f.count = byRow.first[here + 1] - f.first;
        f.sum = byRow.sums[here];
        f.area = StAREAINFO{};
        f.area.KenCode = f.municipality.PrefCode;
        f.area.AreaCode = f.municipality.AreaCode;
        // As the search by its key leaves it: the master's row, else the key alone.
        // (The packed record's members copied, never bound.)
        const auto key = [](const StAREAINFO& a) { return std::pair{int32_t{a.KenCode}, int32_t{a.AreaCode}}; };
        if (auto at = std::lower_bound(areaRows.begin(), areaRows.end(), f.area,
                                       [&](const StAREAINFO& a, const StAREAINFO& b) { return key(a) < key(b); });
            at != areaRows.end() && key(*at) == key(f.area))
          f.area = *at;
        f.fileTime = COleDateTime::GetCurrentTime().m_dt;
        const std::string path = static_cast<const char*>(outputFolder) +
                                 ClK090Proc::EltaxFileName(comp.EltaxUserId, i + 1, f.municipality.PrefCode,
                                                           f.municipality.AreaCode, f.fileTime);
        K090RunNeed(WriteEltaxFile(f, path));
      }
      K090RunNeed(written.Commit());
      if (!m_remarks.empty()) m_resultText += std::string("会社名：") + comp.CompanyName + "\n" + m_remarks + "\n";

      const double when = COleDateTime::GetCurrentTime().m_dt;
      if (long u = m_proc.UpdateComptELTax(comp.EltaxOutput, when); u != 0) throw K090RunBreak{u};
      K090RunWritten(comp.CompanyName, m_proc.GetSrvDBNo(i), kK090ElwName);
      m_proc.PutLeftOut(&log, 2);
      row.EltaxOutputDatetimeSokatu = when;
    }
    progress.End();
    log.Put("\r\n");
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

long ClK090SalaryPaymentReport::WriteEltaxFile(const K090EltaxFile& f, const std::string& path) {
  ClXmlDom* xml = Xml();
  if (!xml) return -10000;
  // Streamed: each element written and freed as the next is made.
  if (xml->CreateStreamDocument(path.c_str()) != 1) return -10017;
  xml->AddDeclaration("version='1.0' encoding='UTF-8' standalone='no' ");
  K090FormWriter w(&m_proc, xml);
  long r = 0;
  auto need = [&](long v) {
    if (r >= 0 && v < 0) r = v;
  };
  auto idAttr = [&](CXMLDOMElement* el, const char* tag) { xml->SetAttribute(el, "id", tag); };
  // A container carrying id, holding what `body` writes.
  auto box = [&](CXMLDOMElement* parent, const char* tag, short tabs, auto body) {
    CXMLDOMElement el = w.Open(parent, tag, tabs);
    idAttr(&el, tag);
    body(&el, static_cast<short>(tabs + 1));
    w.Close(parent, &el, tabs);
  };
  auto plainBox = [&](CXMLDOMElement* parent, const char* tag, short tabs, auto body) {
    CXMLDOMElement el = w.Open(parent, tag, tabs);
    body(&el, static_cast<short>(tabs + 1));
    w.Close(parent, &el, tabs);
  };
  auto leaf = [&](CXMLDOMElement* parent, const char* tag, const std::string& text, short tabs) {
    CXMLDOMElement el;
    xml->CreateElement(parent, tag, &el, tabs, 1);
    idAttr(&el, tag);
    xml->SetText(&el, text.c_str());
    xml->AddNewLine(parent);
    xml->ReleaseElement(&el);
  };
  auto empty = [&](CXMLDOMElement* parent, const char* tag, short tabs) {
    const StXMLATTR id{"id", tag};
    xml->CreateElementAttr(parent, tag, tabs, 1, &id);
  };
  auto bare = [&](CXMLDOMElement* parent, const char* tag, short tabs) {
    xml->CreateElementAttr(parent, tag, tabs, 0, nullptr);
  };
  auto wide = [](const std::string& s) { return K090FormWriter::Wide(s, 0); };
  const efiling::EltaxForm& summary = efiling::FormOf(efiling::kEltaxSummaryForms, static_cast<int>(f.year));
  const efiling::EltaxForm& detail = efiling::FormOf(efiling::kEltaxDetailForms, static_cast<int>(f.year));

  const std::string org1s = ClK090Proc::EltaxOrg1(f.municipality.PrefCode, f.municipality.AreaCode);
  const char* org1 = org1s.c_str();
  StGYOSEIKIKANDATA agency{};
  FindGyoseikikan(org1, &agency);
  K090EltaxFile file = f;
  file.agencyName = agency.Name;

  CXMLDOMElement unit;
  xml->CreateElement(nullptr, "SHINKOKU_UNIT", &unit, 0, 1);
  idAttr(&unit, "SHINKOKU_UNIT");
  xml->SetAttribute(&unit, "xmlns:gen", efiling::kEltaxGeneral.uri);
  box(&unit, "KOUSEI_KANRI_INF", 2, [&](CXMLDOMElement* inf, short t1) {
    box(inf, "KOUSEI_KANRI", t1, [&](CXMLDOMElement* kk, short t2) {
      box(kk, "KANRI_INF", t2, [&](CXMLDOMElement* p, short t) {
        w.Text(p, "KOUSEI_KANRI_VR", "0001", t);
        w.Text(p, "ORG1_CD", org1, t);
        w.Text(p, "PROC_ID", efiling::kEltaxProcedure, t);
        w.Text(p, "PROC_NAME", "個人都道府県民税・市区町村民税　給与支払報告", t);
        bare(p, "FIRST_RCPT_NUM", t);
      });
      for (const auto& form : {std::pair{summary.id, "給与支払報告書（総括表）"},
                               std::pair{detail.id, "給与支払報告書（個人別明細書）"}}) {
        plainBox(kk, "FORM_ATTR", t2, [&](CXMLDOMElement* p, short t) {
          w.Text(p, "FORM_ID", form.first, t);
          w.Text(p, "FORM_NAME", form.second, t);
          bare(p, "FORM_FILE_NAME", t);
          bare(p, "FORM_XSL_NAME", t);
        });
      }
      box(kk, "GYOMU_PROC", t2, [&](CXMLDOMElement* gp, short t3) {
        box(gp, "PROC_INF", t3, [&](CXMLDOMElement* p, short t) {
          leaf(p, "GYOMU_KBN", "R0", t);
          leaf(p, "ORG2_CD", agency.ShortCode, t);
          leaf(p, "ORG3_CD", "000000", t);
          leaf(p, "ORG1_NAME", agency.Name, t);
          box(p, "SDATE", t, [&](CXMLDOMElement* d, short t4) {
            const std::string next = std::to_string((f.year + 1) * 10000 + 101);
            need(m_proc.AddTypeElement(d, "", next.c_str(), "yymmdd", static_cast<short>(t4 - 1), false));
            w.Text(d, "gen:yyyymmdd", std::to_string(f.year * 10000 + 10101), t4);
          });
          box(p, "EDATE", t, [&](CXMLDOMElement* d, short t4) {
            for (const char* g : {"gen:era", "gen:yy", "gen:mm", "gen:dd", "gen:yyyymmdd"}) bare(d, g, t4);
          });
          box(p, "RPT_DATE", t, [&](CXMLDOMElement* d, short t4) {
            for (const char* g : {"gen:era", "gen:yy", "gen:mm", "gen:dd"}) bare(d, g, t4);
          });
          leaf(p, "TAX_KBN", "502", t);
          leaf(p, "RPT_KBN", "800", t);
          leaf(p, "TAX_NAME", "個人都道府県民税・市区町村民税（特徴）", t);
          leaf(p, "RPT_NAME", "給与支払報告", t);
          leaf(p, "MAKE_KBN", "1", t);
          empty(p, "REV_RCPT_NUM", t);
        });
        box(gp, "USER_INF", t3, [&](CXMLDOMElement* p, short t) {
          leaf(p, "USER_ID", f.comp.EltaxUserId, t);
          leaf(p, "KANA", wide(f.comp.CompanyNameKana), t);
          leaf(p, "NAME", wide(f.comp.CompanyName), t);
          box(p, "HONTEN", t, [&](CXMLDOMElement* h, short t4) {
            leaf(h, "HONTEN_ADDR", wide(std::string(f.comp.CompanyAddress1) + f.comp.CompanyAddress2), t4);
            leaf(h, "HONTEN_ZIP", K090ElwNoDash(f.comp.CompanyZipCode), t4);
            leaf(h, "HONTEN_TEL", f.comp.CompanyTel, t4);
          });
          box(p, "DAIHYO", t, [&](CXMLDOMElement* d, short t4) {
            leaf(d, "DAIHYOKAKU_CD", f.comp.JigyonushiName[0] ? "01" : "", t4);
            empty(d, "DAIHYO_KANA", t4);
            leaf(d, "DAIHYO_NAME", f.representative, t4);
            for (const char* e : {"DAIHYO_ADDR", "DAIHYO_ZIP", "DAIHYO_TEL"}) empty(d, e, t4);
          });
          empty(p, "T_RCPT_NUM", t);
          leaf(p, "HOJIN_NUMBER", f.corporateNumber, t);
          if (!f.corporateNumber.empty()) ClMnLogMgr::Instance()->InsertMnLogData(8090, 25604, 5, 0, 0);
        });
        box(gp, "JIGYOSHO_INF", t3, [&](CXMLDOMElement* p, short t) {
          for (const char* e : {"JIGYOSHO_KANA", "JIGYOSHO_NAME", "HONSHI_KBN"}) empty(p, e, t);
        });
        box(gp, "DAIRI_INF", t3, [&](CXMLDOMElement* p, short t) {
          for (const char* e : {"DAIRI_ID", "DAIRI_NAME", "DAIRI_TEL"}) empty(p, e, t);
        });
        box(gp, "RENTAI_INF", t3, [&](CXMLDOMElement* p, short t) {
          for (int k = 1; k <= 9; ++k) {
            const std::string e = "RENTAI" + std::to_string(k) + "_ID";
            empty(p, e.c_str(), t);
          }
        });
      });
      box(kk, "GYOMU_TAX", t2, [&](CXMLDOMElement* gt, short t3) {
        box(gt, "ORG_INF", t3, [&](CXMLDOMElement* p, short t) {
          for (const char* e : {"ADDR_CD", "KAZEI_ADDR", "KAZEI_ZIP", "KAZEI_TEL", "HOGEN_NUM", "KANRI_NUM",
                                "KAZEI_NUM", "HOJO_NUM", "STF_NUM"})
            empty(p, e, t);
        });
        empty(gt, "STIME", t3);
        box(gt, "KOJIN_TOKUCYO", t3, [&](CXMLDOMElement* kt, short t4) {
          box(kt, "FORM_INF", t4, [&](CXMLDOMElement* p, short t) {
            leaf(p, "SHITEI_NO", f.area.SpecialLevyNo, t);
            empty(p, "JYUKYU_ID", t);
          });
        });
      });
    });
    box(inf, "TAX_DATA", t1, [&](CXMLDOMElement* td, short t2) {
      if (r < 0) return;
      need(WriteEltaxSummary(td, file));
      if (r < 0) return;
      need(WriteEltaxDetail(td, file));
      plainBox(td, "TENPU_INF", t2, [&](CXMLDOMElement* p, short t) { w.Text(p, "YUSO_KBN", "0", t); });
    });
  });
  box(&unit, "Signature_INF", 2, [&](CXMLDOMElement* p, short t) {
    empty(p, "Signature_DATA", t);
    empty(p, "ATT_INF", t);
  });
  box(&unit, "SYSTEM_INF", 2, [&](CXMLDOMElement* si, short t1) {
    empty(si, "SYSTEM_DATA", t1);
    box(si, "NOUZEI_UPDATE", t1, [&](CXMLDOMElement* p, short t) {
      const std::string stamp = K090ElwStamp(f.fileTime, "%04d%02d%02d%02d%02d%02d");
      w.Text(p, "SDATE", stamp, t);
      w.Text(p, "UDATE", stamp, t);
      bare(p, "SIGN_DATE", t);
      bare(p, "SEND_DATE", t);
      w.Text(p, "RPT_INF", "40", t);
      w.Text(p, "CREATE_SYS", "2", t);
      w.Text(p, "INP_KBN", "1", t);
      bare(p, "USER_FILE_NM", t);
    });
  });
  xml->ReleaseElement(&unit);
  if (r < 0) return r;
  return m_proc.SaveOwnerOnly(path.c_str());
}
