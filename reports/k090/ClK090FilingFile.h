// The writers of the filing files, one class for each kind of file, and
// the base they share: the processing object whose ticked company rows
// they write, its document and its run log. Private to this folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ClK090ELTaxFile.h"
#include "ClK090Proc.h"
#include "win/cstring.h"

class ClXmlDom;
class CXMLDOMElement;
struct StGYOSEIKIKANDATA;

class ClK090FilingFile {
 public:
  explicit ClK090FilingFile(ClK090Proc& proc) : m_proc(proc) {}
  virtual ~ClK090FilingFile() = default;
  ClK090FilingFile(const ClK090FilingFile&) = delete;
  ClK090FilingFile& operator=(const ClK090FilingFile&) = delete;

 protected:
  // The document the writer builds; null when it cannot be made.
  ClXmlDom* Xml();
  // Where the run's log is, as GetRunLogPath() tells the dialog.
  std::string& RunLogPath();
  ClK090Proc& m_proc;
};

// The e-Tax file of the withholding-tax computation (kind 0) of every
// ticked company.
class ClK090WithholdingTaxFile : public ClK090FilingFile {
 public:
  using ClK090FilingFile::ClK090FilingFile;
  // See ClK090Proc::MakeETaxFile.
  long Write(int kind, const CString& folder, int count);
};

// The eLTAX salary-payment report (kind 2): one file per municipality of
// every ticked company. The processing object forwards its calls here.
class ClK090SalaryPaymentReport : public ClK090FilingFile {
 public:
  using ClK090FilingFile::ClK090FilingFile;
  // See ClK090Proc::OutputELTaxFile.
  long Write(int kind, const CString& outputFolder, int selectedCount);
  // The forms' default namespace: the setting beside the portal's
  // address, its default the one of EfilingSchema.h.
  static std::string EltaxFormNamespace();
  const std::string& GetResultText() const { return m_resultText; }
  long WriteRemarksLog(std::string* path) const;
  // One municipality's file: the envelope around the two forms, saved
  // owner-only at `path`; 0 or the failing code (nothing saved then).
  long WriteEltaxFile(const K090EltaxFile& f, const std::string& path);
  // The summary and detail forms of one file inside TAX_DATA; 0 or the
  // negative result of a read or an element.
  long WriteEltaxSummary(CXMLDOMElement* taxData, const K090EltaxFile& f);
  long WriteEltaxDetail(CXMLDOMElement* taxData, const K090EltaxFile& f);
  // One "315" record per employee of listed[first] to listed[first +
  // count - 1] as ABP00200 under `parent`, their rows taken from `rows`;
  // 0 after all of them, or the failing code.
  long MakeShainRecords(CXMLDOMElement* parent, CXMLDOMElement* element, short indent, StNCNTINFO ncnt,
                        StCOMPINFO comp, const StAREAINFO* area, K090BatchRows& rows,
                        const std::vector<int32_t>& listed, size_t first, size_t count);
  // The record of one employee (fields joined by commas), its personal
  // numbers only when the store is unlocked; its rows read here.
  long MakeShainRecord(const StNCNTINFO& ncnt, const StCOMPINFO& comp, const StAREAINFO& area, long shainId,
                       std::string* record);
  // The same of rows read already (`known`: the master was found; no
  // headers: the pay period reads them).
  long MakeShainRecord(const StNCNTINFO& ncnt, const StCOMPINFO& comp, const StAREAINFO& area, long shainId,
                       const StSHEDINFO& shed, bool known, const StNDATINFO& ndat,
                       const std::vector<ClK090Proc::PayHead>* heads, std::string* record);
  // What every file of a company's report shares, read once for all of
  // them: the recipients of the summary (the entered counts of the first
  // `areas` municipality rows, else the employees listed less those who
  // left in their pay period) and, by municipality row, those who left in
  // their pay period, the employees reported there and the summary row.
  // 0 or a read's negative result.
  long CountEltaxRecipients(const K090EltaxFile& f, long areas, long* recipients, K090EltaxRows* kept);
  // An employee's master and year-end row with the columns the report's
  // records take (the rest cleared), each through a statement kept across
  // employees; `rows` the rows found. 0 or the data accessor's code.
  static long ReadEltaxShed(long shainId, StSHEDINFO* shed, long* rows);
  static long ReadEltaxNdat(long year, long shainId, StNDATINFO* ndat, long* rows);
  // The municipality master's rows a year-end row of `year` names, whole,
  // by prefecture and municipality: one statement. 0 or the code.
  static long ReadEltaxAreas(long year, std::vector<StAREAINFO>* areas);
  // The masters, year-end rows of `year` (those columns) and pay headers
  // (December before the year to January after it) of the employees whose
  // year-end row lies from (pref, area, from) to (toPref, toArea, to) in
  // municipality pair and id order, each list in id order: one statement
  // each. 0 or the code.
  static long ReadEltaxRows(long year, long pref, long area, long from, long toPref, long toArea, long to,
                            std::vector<StSHEDINFO>* sheds, std::vector<StNDATINFO>* ndats,
                            std::vector<ClK090Proc::IdPayHead>* heads);
  // The reader of the records' rows of the company's files (`kept` lists
  // them): each batch one read of ReadEltaxRows over its span of the list.
  static K090BatchRows EltaxBatchRows(long year, const K090EltaxRows& kept);
  // The agency of the list whose code is `code`; cleared when none is.
  void FindGyoseikikan(const char* code, StGYOSEIKIKANDATA* out) const;
  long ReadGyoseikikan();
  const std::string& GetRemarks() const { return m_remarks; }

 private:
  std::vector<StGYOSEIKIKANDATA> m_agencies;
  std::string m_remarks;
  std::string m_resultText;
};

// The e-Tax statutory report (kind 1): the summary and, with the
// all-employees choice, every withholding slip, one file per ticked
// company. The processing object forwards its run here.
class ClK090StatutoryReport : public ClK090FilingFile {
 public:
  using ClK090FilingFile::ClK090FilingFile;
  // See ClK090Proc::OutputETaxHouteiFile.
  long Write(long kind, const char* outputFolder, long selectedCount);
  // The IT section of the file and the checks of the summary's remarks;
  // the summary row of the year is left in `summary`.
  long WriteHouteiIt(CXMLDOMElement* contents, const StCOMPINFO& comp, const StK090ROWDISPDATA& row, long year,
                     StNTLKINFO* summary, long* ok, std::string* log);
  // The summary form HSZ600 at the end of CONTENTS: the year's entered
  // totals, the filer by reference to the IT section, and with the
  // all-employees choice the number of slips written and their pay and tax
  // totals (currency) as the pay section's line 3, so its persons and
  // amounts are those of the slips in the file. 0, or the negative result
  // of an element.
  long WriteHouteiSummary(CXMLDOMElement* contents, const StCOMPINFO& comp, const StNTLKINFO& ntlk, long year,
                          double fileTime, int64_t slipPay, int64_t slipTax, long slips);
  // The checks every employee of the selection goes through before the
  // slips: refused characters (logged, ok cleared) and, with the
  // all-employees choice, the slips' pay and tax totals.
  long CheckSlipEmployee(const StSHEDINFO& shed, const StNDATINFO& ndat, long allSlips, long* ok, int64_t* slipPay,
                         int64_t* slipTax, std::string* log);
  // The withholding slip HSZ062 of the n-th employee at the end of
  // CONTENTS; 0, or the negative result of a read or an element.
  long WriteWithholdingSlip(CXMLDOMElement* contents, long n, const StCOMPINFO& comp, const StK090ROWDISPDATA& row,
                            const StNCNTINFO& ncnt, const StSHEDINFO& shed, const StNDATINFO& ndat, double fileTime,
                            const std::vector<ClK090Proc::PayHead>* heads = nullptr);
};
