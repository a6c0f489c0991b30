// The e-Tax file of the withholding-tax computation (GEA050 general,
// GEA060 special payment dates) for each selected company, its writer's
// class and the base the filing-file writers share; the result log
// (CP932, CR LF) and the output recorded in the company's filing record.
// The company current before the run is current again after, also on a
// failure. Files and the log are readable by their owner only.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "ClEnvMgr.h"
#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClK010Access.h"
#include "ClK090FilingFile.h"
#include "ClK090Proc.h"
#include "ClK090ProcRun.h"
#include "k090/EfilingSchema.h"
#include "ClLogMgr.h"
#include "ClMsgMgr.h"
#include "ClXmlDom.h"
#include "TblRecords.h"
#include "_CSysMngDB.h"
#include "com/comdef.h"
#include "frame/ScaleDlg.h"
#include "win/oledate.h"
#include "win/paths.h"
#include "wlib/conv.h"
#include "wlib/convymd.h"

namespace {

// The versions of the files written, with the year-end year they serve.
struct K090ETaxVersion {
  long year;
  const char* procedureVR;
  const char* itVR;
  const char* formVR;
};
constexpr K090ETaxVersion kK090ETaxVersions[] = {{2025, "23.1.0", "1.5", "6.0"}};
const K090ETaxVersion& K090ETaxCurrent() { return kK090ETaxVersions[0]; }



struct K090Now {
  int y, mo, d, h, mi, s;
};
K090Now K090TakeNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string K090Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string K090Fmt(const char* format, ...) {
  char buf[1024];
  va_list a;
  va_start(a, format);
  std::vsnprintf(buf, sizeof buf, format, a);
  va_end(a);
  return buf;
}

// The whole part of a value in ten-thousandths, "-" when negative.
std::string K090Whole(int64_t v) { return std::to_string(v / 10000); }


}  // namespace

ClXmlDom* ClK090FilingFile::Xml() { return m_proc.Xml(); }

std::string& ClK090FilingFile::RunLogPath() { return m_proc.m_runLogPath; }

long ClK090Proc::MakeETaxFile(int kind, const CString& folder, int count) {
  return ClK090WithholdingTaxFile(*this).Write(kind, folder, count);
}

long ClK090WithholdingTaxFile::Write(int kind, const CString& folder, int count) {
  if (kind != 0) return -10007;
  if (!Xml()) return -10000;
  ClXmlDom& x = *Xml();
  const K090ETaxVersion& ver = K090ETaxCurrent();
  K090RunProgress progress;
  if (!progress.Start(m_proc.Owner())) return -10000;
  RunLogPath().clear();
  K090RunLog log;
  if (long r = log.Create("etaxLog", &RunLogPath()); r < 0) return r;
  long result = 1;
  try {
    log.Put("手続き：源泉所得税の申請\r\n\r\n");
    int met = 0, errors = 0;
    for (long i = 0; i < m_proc.GetRowCount(); ++i) {
      StK090ROWDISPDATA* row = m_proc.GetRowDispData(i);
      K090RunNeed(ClK090Proc::OpenSrvDB(m_proc.GetSrvDBNo(i)));
      StK010ROW rows[5] = {};
      StCOMPINFO comp{};
      K090RunNeed(ClGyomuMgr::Instance()->GetCompInfo(&comp));
      comp.EtaxOutput = row->EtaxOutput;
      if (comp.EtaxOutput == 0) {
        K090RunNeed(m_proc.UpdateComptETaxOutput(0));
        continue;
      }
      ++met;
      const std::string id = comp.UserDiscriminationNo, name = comp.CompanyName;
      const std::string groups = K090RunIdGroups(comp.UserDiscriminationNo);
      progress.Show("識別番号: " + groups + "\n\n会社名: " + name, met - 1, count);
      log.Put("識別番号：" + groups + "　会社名：" + name + "\r\n");
      log.PutNoTel(comp.CompanyTel);
      int ok = 1;
      m_proc.BeginNgCheck();
      const std::string address = std::string(comp.CompanyAddress1) + comp.CompanyAddress2;
      std::string lines;
      if (m_proc.ChkNgChars(0, comp.CompanyName, "NOZEISHA_NM", &lines) == 0) log.Put(lines), ok = 0;
      if (m_proc.ChkNgChars(0, address.c_str(), "NOZEISHA_ADR", &lines) == 0) log.Put(lines), ok = 0;
      const bool special = comp.EtaxType == 1;
      const K090Now t1 = K090TakeNow();
      const std::string file = ClK090Proc::MakeSafeFileName(id.c_str()) + "_" +
                               ClK090Proc::MakeSafeFileName(name.c_str()) + "_源泉所得税_" +
                               K090Fmt("%04d%02d%02d-%02d%02d%02d", t1.y, t1.mo, t1.d, t1.h, t1.mi, t1.s) +
                               (special ? "(納期特例)" : "") + ".xtx";
      const std::string path = std::string(static_cast<const char*>(folder)) + file;
      if (ok && path.size() > 259) {
        char text[1024] = {};
        ClMsgMgr::Instance()->GetMsgString(-10047, text, nullptr, 0);
        log.Put(std::string("結果：失敗\r\n　　　") + text + "\r\n");
        ok = 0;
      }
      if (!ok) {
        log.Put("\r\n");
        ++errors;
        K090RunNeed(m_proc.UpdateComptETaxOutput(row->EtaxOutput));
        continue;
      }
      const char* proc = special ? "PGE0055" : "PGE0050";
      const char* form = special ? "GEA060" : "GEA050";
      if (!x.CreateDocument()) throw K090RunBreak{-10017};
      x.AddDeclaration("version='1.0' encoding='UTF-8' standalone='no' ");
      auto open = [&](CXMLDOMElement* parent, const char* tag, short depth, CXMLDOMElement* out) {
        x.CreateElement(parent, tag, out, depth, 1);
      };
      auto close = [&](CXMLDOMElement* parent, CXMLDOMElement* el, short depth) {
        x.AddIndent(depth, el);
        if (parent) x.AddNewLine(parent);
        x.ReleaseElement(el);
      };
      auto leaf = [&](CXMLDOMElement* parent, const char* tag, short depth, const std::string& text,
                      const char* idName = nullptr) {
        CXMLDOMElement e;
        x.CreateElement(parent, tag, &e, depth, 0);
        if (idName) x.SetAttribute(&e, idName, tag);
        x.SetText(&e, text.c_str());
        x.AddNewLine(parent);
        x.ReleaseElement(&e);
      };
      auto empty = [&](CXMLDOMElement* parent, const char* tag, short depth, const char* attr, const char* value) {
        StXMLATTR a{attr, value};
        x.CreateElementAttr(parent, tag, depth, attr ? 1 : 0, &a);
      };
      CXMLDOMElement data, procedure, catalog, rdf, desc, sec, seq, li, contents, it, part, body;
      open(nullptr, "DATA", 0, &data);
      x.SetAttribute(&data, "id", "DATA");
      x.SetAttribute(&data, "xmlns", efiling::kEtaxGensen.uri);
      x.SetAttribute(&data, "xmlns:gen", efiling::kEtaxGeneral.uri);
      x.SetAttribute(&data, "xmlns:kyo", efiling::kEtaxKyotsu.uri);
      x.SetAttribute(&data, "xmlns:xsi", efiling::kXsi.uri);
      open(&data, proc, 1, &procedure);
      x.SetAttribute(&procedure, "VR", ver.procedureVR);
      x.SetAttribute(&procedure, "id", proc);
      x.AddNewLine(&procedure);
      open(&procedure, "CATALOG", 2, &catalog);
      x.SetAttribute(&catalog, "id", "CATALOG");
      open(&catalog, "rdf:RDF", 3, &rdf);
      x.SetAttribute(&rdf, "xmlns:rdf", efiling::kRdf.uri);
      open(&rdf, "rdf:description", 4, &desc);
      x.SetAttribute(&desc, "id", "REPORT");
      empty(&desc, "SEND_DATA", 5, nullptr, nullptr);
      open(&desc, "IT_SEC", 5, &sec);
      empty(&sec, "rdf:description", 6, "about", "#IT");
      close(&desc, &sec, 5);
      open(&desc, "FORM_SEC", 5, &sec);
      open(&sec, "rdf:Seq", 6, &seq);
      open(&seq, "rdf:li", 7, &li);
      const std::string about = K090Fmt("#%s-1", form);
      empty(&li, "rdf:description", 8, "about", about.c_str());
      close(&seq, &li, 7);
      close(&sec, &seq, 6);
      close(&desc, &sec, 5);
      for (const char* tag : {"TENPU_SEC", "XBRL_SEC", "XBRL2_1_SEC", "SOFUSHO_SEC", "ATTACH_SEC", "CSV_SEC"})
        empty(&desc, tag, 5, nullptr, nullptr);
      close(&rdf, &desc, 4);
      close(&catalog, &rdf, 3);
      close(&procedure, &catalog, 2);
      x.AddNewLine(&procedure);
      open(&procedure, "CONTENTS", 2, &contents);
      x.SetAttribute(&contents, "id", "CONTENTS");
      open(&contents, "IT", 3, &it);
      x.SetAttribute(&it, "VR", ver.itVR);
      x.SetAttribute(&it, "id", "IT");
      open(&it, "ZEIMUSHO", 4, &part);
      x.SetAttribute(&part, "ID", "ZEIMUSHO");
      leaf(&part, "gen:zeimusho_CD", 5, comp.GensenOfficeNo);
      leaf(&part, "gen:zeimusho_NM", 5, comp.ZeimusyoName);
      close(&it, &part, 4);
      leaf(&it, "NOZEISHA_ID", 4, id, "ID");
      empty(&it, "SEIRIBANGO", 4, "ID", "SEIRIBANGO");
      CConv conv;
      char wide[512] = {};
      conv.ConvToFullWidth(comp.CompanyName, wide, sizeof wide);
      leaf(&it, "NOZEISHA_NM", 4, wide, "ID");
      std::memset(wide, 0, sizeof wide);
      conv.ConvToFullWidth(address.c_str(), wide, sizeof wide);
      leaf(&it, "NOZEISHA_ADR", 4, wide, "ID");
      open(&it, "NOZEISHA_TEL", 4, &part);
      x.SetAttribute(&part, "ID", "NOZEISHA_TEL");
      K090RunNeed(m_proc.AddTypeElement(&part, "NOZEISHA_TEL", comp.CompanyTel, "tel", 4, false));
      close(&it, &part, 4);
      open(&it, "TETSUZUKI", 4, &part);
      x.SetAttribute(&part, "ID", "TETSUZUKI");
      leaf(&part, "procedure_CD", 5, proc);
      leaf(&part, "procedure_NM", 5,
           special ? "給与所得・退職所得等の所得税徴収高計算書(納期特例分)" : "給与所得・退職所得等の所得税徴収高計算書(一般)");
      close(&it, &part, 4);
      open(&it, "KEISANSHO_KBN", 4, &part);
      x.SetAttribute(&part, "ID", "KEISANSHO_KBN");
      leaf(&part, "kubun_CD", 5, special ? "91" : "01");
      close(&it, &part, 4);
      close(&contents, &it, 3);
      x.AddNewLine(&contents);
      open(&contents, form, 3, &body);
      x.SetAttribute(&body, "VR", ver.formVR);
      x.SetAttribute(&body, "id", K090Fmt("%s-1", form).c_str());
      x.SetAttribute(&body, "page", "1");
      x.SetAttribute(&body, "sakuseiDay", K090Fmt("%04d-%02d-%02d", t1.y, t1.mo, t1.d).c_str());
      x.SetAttribute(&body, "sakuseiNM", comp.CompanyName);
      char version[64] = {};
      ClEnvMgr::Instance()->GetVersion(version);
      x.SetAttribute(&body, "softNM", K090Fmt("Wagemont(%s) Tevarin株式会社", version).c_str());

      // The form body over the payment slip's tally.
      const long m = m_proc.GetKyuyoTukiInfo(i)->TallyYM;
      long from = m, to = m, ref = m;
      CXMLDOMElement a, b;
      open(&body, "AAA00000", 4, &a);
      empty(&a, "AAA00100", 5, "IDREF", "KEISANSHO_KBN");
      open(&a, "AAA00120", 5, &b);
      if (special) {
        long now = 0, first = 0;
        K090RunNeed(ClGyomuMgr::Instance()->GetNowYM(&now, &first));
        ref = m < now ? m : now;
        ClK090Proc::GetHalfYear(ref, &from, &to);
        K090RunNeed(m_proc.AddTypeElement(&b, "AAA00130", std::to_string(from).c_str(), "yymm", 6, true));
        K090RunNeed(m_proc.AddTypeElement(&b, "AAA00140", std::to_string(to).c_str(), "yymm", 6, true));
      } else {
        K090RunNeed(m_proc.AddTypeElement(&b, "AAA00130", std::to_string(m).c_str(), "yymm", 6, true));
      }
      close(&a, &b, 5);
      close(&body, &a, 4);
      open(&body, "AAB00000", 4, &a);
      K090RunNeed(m_proc.AddTypeElement(&a, "AAB00100", std::to_string(ref).c_str(), "yy", 5, true));
      empty(&a, "AAB00110", 5, "IDREF", "ZEIMUSHO");
      empty(&a, "AAB00120", 5, "IDREF", "SEIRIBANGO");
      open(&a, "AAB00130", 5, &b);
      empty(&b, "AAB00140", 6, "IDREF", "NOZEISHA_ADR");
      empty(&b, "AAB00150", 6, "IDREF", "NOZEISHA_TEL");
      empty(&b, "AAB00160", 6, "IDREF", "NOZEISHA_NM");
      close(&a, &b, 5);
      close(&body, &a, 4);

      CConvYmd ymd;
      // Released once its rows are read, before anything is stored.
      auto tally = std::make_unique<ClK010Access>();
      tally->SetConvYmd(&ymd);
      tally->SetGengou(0);
      StK010COND cond{};
      cond.Kind = static_cast<uint8_t>(comp.EtaxType & 0xFF);
      cond.Start = static_cast<int32_t>(from), cond.End = static_cast<int32_t>(to);
      StK010BUMON bumon{};
      // A category's code sits one level down: xx00100 holds xx00110.
      auto categoryCode = [&](CXMLDOMElement* cat, const std::string& c, const char* kubun) {
        CXMLDOMElement holder;
        open(cat, (c + "00100").c_str(), 5, &holder);
        K090RunNeed(m_proc.AddTypeElement(&holder, (c + "00110").c_str(), kubun, "kubun", 6, true));
        close(cat, &holder, 5);
      };
      // Salaries and bonuses: the category, then the pay dates and figures.
      auto paid = [&](const char* code, const char* kubun, StK010ROW* r, bool bonus) {
        const std::string c = code;
        CXMLDOMElement cat, sub, when;
        open(&body, (c + "00000").c_str(), 4, &cat);
        categoryCode(&cat, c, kubun);
        K090RunNeed(bonus ? tally->SyouyoData(&cond, &bumon, r) : tally->KyuyoData(&cond, &bumon, r));
        if (r->PayDays[0]) {
          std::string first = r->PayDays, last;
          if (special) {
            const size_t at = first.find("～");
            if (at != std::string::npos) last = first.substr(at + 2), first = first.substr(0, at);
          }
          open(&cat, (c + "00120").c_str(), 5, &sub);
          char y[16] = "", mo[16] = "", d[16] = "", era[16] = "";
          ClK090Proc::SplitWarekiText(first, y, mo, d, era);
          open(&sub, (c + "00130").c_str(), 6, &when);
          leaf(&when, "gen:era", 7, era);
          leaf(&when, "gen:yy", 7, y);
          leaf(&when, "gen:mm", 7, mo);
          leaf(&when, "gen:dd", 7, d);
          close(&sub, &when, 6);
          if (special) {
            char y2[16] = "", mo2[16] = "", d2[16] = "", era2[16] = "";
            ClK090Proc::SplitWarekiText(last, y2, mo2, d2, era2);
            open(&sub, (c + "00140").c_str(), 6, &when);
            leaf(&when, "gen:mm", 7, mo2);
            leaf(&when, "gen:dd", 7, d2);
            close(&sub, &when, 6);
          }
          close(&cat, &sub, 5);
          leaf(&cat, (c + "00170").c_str(), 5, K090Whole(r->Persons));
          leaf(&cat, (c + "00180").c_str(), 5, K090Whole(r->Taxable));
          leaf(&cat, (c + "00190").c_str(), 5, K090Whole(r->Tax));
        }
        close(&body, &cat, 4);
      };
      paid("AAC", "01", &rows[0], false);
      paid("AAD", "02", &rows[1], true);
      auto settled = [&](const char* code, const char* kubun, long which, StK010ROW* r) {
        const std::string c = code;
        CXMLDOMElement cat;
        open(&body, (c + "00000").c_str(), 4, &cat);
        categoryCode(&cat, c, kubun);
        K090RunNeed(tally->KabusokuData(which, &cond, &bumon, r));
        // The form's excess field holds the amount refunded, not negated:
        // the tally carries it as a negative amount, which the total takes.
        leaf(&cat, (c + "00190").c_str(), 5, K090Whole(which == 2 ? -r->Tax : r->Tax));
        close(&body, &cat, 4);
      };
      settled("AAI", "04", 1, &rows[2]);
      settled("AAJ", "05", 2, &rows[3]);
      tally.reset();
      for (int k = 0; k < 4; ++k) {
        rows[4].Persons += rows[k].Persons;
        rows[4].Taxable += rows[k].Taxable;
        rows[4].Tax += rows[k].Tax;
      }
      open(&body, "AAK00000", 4, &a);
      leaf(&a, "AAK00100", 5, K090Whole(rows[4].Tax));
      leaf(&a, "AAK00120", 5, K090Whole(rows[4].Tax));
      close(&body, &a, 4);
      x.CreateElement(&body, "AAL00000", &a, 4, 0);
      x.CreateElement(&a, "kubun_CD", &b, 0, 0);
      x.SetText(&b, "1");
      x.ReleaseElement(&b);
      x.AddNewLine(&body);
      x.ReleaseElement(&a);
      close(&contents, &body, 3);
      close(&procedure, &contents, 2);
      close(&data, &procedure, 1);
      close(nullptr, &data, 0);
      K090RunNeed(m_proc.SaveOwnerOnly(path.c_str()));
      K090RunWritten(comp.CompanyName, m_proc.GetSrvDBNo(i), "源泉所得税の申請");
      const K090Now t2 = K090TakeNow();
      DATE when = 0;
      wp::PartsToDate(t2.y, t2.mo, t2.d, t2.h, t2.mi, t2.s, &when);
      if (long r = m_proc.UpdateComptETax(0, row->EtaxOutput, when); r != 0) throw K090RunBreak{r < 0 ? r : -10017};
      m_proc.PutLeftOut(&log, 0);
      row->EtaxOutputDatetimeGensen = when;
    }
    progress.End();
    log.PutEnd(count, errors);
  } catch (const K090RunBreak& f) {
    result = f.code;
  } catch (...) {
    result = K090RunUnexpected(__LINE__);
  }
  log.Close();
  progress.End();
  const long back = ClK090Proc::OpenSrvDB(m_proc.GetCurSrvDBNo());
  if (result < 0) return result;
  // The files are written, but the clerk must know the company in hand is
  // not the one the run started from.
  return back < 0 ? -25703 : 1;
}
