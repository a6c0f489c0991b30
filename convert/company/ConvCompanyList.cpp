// The company list of a conversion: one entry per company to convert, in
// the order of the new company numbers. Payroll sources of the product
// line give their catalogue as it is; the oldest payroll generation and
// the personnel product are paired through the payroll side's link rows,
// the personnel product's sample company left out, and the closing and
// pay days of a personnel-only company asked for.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ClConvInfo.h"
#include "ClConvTblReader.h"
#include "ClDataConvertProc.h"
#include "ClMsgMgr.h"
#include "db/zamdb.h"
#include "win/globalmem.h"

namespace {
// Row layouts of the whole-table reads (their holders' sizes).
constexpr size_t kZamOldRow = 167, kLinkRow = 131, kQelRow = 335, kZamRow = 208;
constexpr char kSampleName[] = "Tevarin電機　株式会社";
constexpr char kSampleTel[] = "03-5550-0199";

int32_t CompanyListLong(const unsigned char* row, size_t at) {
  int32_t v;
  std::memcpy(&v, row + at, sizeof v);
  return v;
}
void CompanyListText(char* out, size_t size, const unsigned char* row, size_t at, size_t width) {
  const size_t n = width < size ? width : size;
  std::memcpy(out, row + at, n);
  out[n - 1] = 0;
}
// The pairing of a link row counts for sources of 20000 to 39999 only.
bool LinkedGeneration(long d) { return d >= 20000 && d <= 39999; }

StCONVCOMPINFO NewCompanyEntry(int32_t origin) {
  StCONVCOMPINFO e{};
  e.Origin = origin;
  e.CloseDay = 20;
  e.PayDay = 25;
  e.PayMonth = 0;
  e.PayStandard = 1;
  return e;
}

// A block of whole-table rows, freed on every way out.
struct CompanyListBlock {
  HGLOBAL h = nullptr;
  int32_t count = 0;
  ~CompanyListBlock() {
    if (h) GlobalUnlock(h), GlobalFree(h);
  }
  const unsigned char* rows() const { return h ? static_cast<const unsigned char*>(GlobalLock(h)) : nullptr; }
};
}  // namespace

int ClDataConvertProc::FindQelCompany(long id, const void* rows, long count, char* phys, char* logical) {
  const auto* r = static_cast<const unsigned char*>(rows);
  for (long i = 0; r && i < count; ++i, r += kQelRow) {
    if (CompanyListLong(r, 0) != id) continue;
    if (phys) CompanyListText(phys, 41, r, 45, 41);
    if (logical) CompanyListText(logical, 41, r, 86, 41);
    return 1;
  }
  return 0;
}

int ClDataConvertProc::IsLinkedQelCompany(long id, const void* rows, long count) {
  const auto* r = static_cast<const unsigned char*>(rows);
  for (long i = 0; r && i < count; ++i, r += kLinkRow)
    if (CompanyListLong(r, 4) == id) return 1;
  return 0;
}

int ClDataConvertProc::FindZamCompany(long id, const void* rows, long count, char* phys, char* logical) {
  const auto* r = static_cast<const unsigned char*>(rows);
  for (long i = 0; r && i < count; ++i, r += kZamOldRow) {
    if (CompanyListLong(r, 0) != id) continue;
    if (phys) CompanyListText(phys, 41, r, 4, 41);
    if (logical) CompanyListText(logical, 41, r, 45, 41);
    return 1;
  }
  return 0;
}

long ClDataConvertProc::IsSampleCompany(int* flag, const char* qelPhysName) {
  if (!flag || !m_reader) return -10007;
  *flag = 0;
  if (long r = OpenSrvConnection(&m_qelSrvDB, m_qelServer, qelPhysName)) return r;
  long r = m_reader->CreateDatabases(6);
  if (r >= 0) {
    int32_t rows = 0;
    r = m_reader->OpenKind(m_qelSrvDB, 1, &rows, "COMP1");
    if (r >= 0) {
      r = m_reader->MoveNextKind("COMP1");
      if (r == 0) {
        char rec[387] = {};
        if (const void* p = m_reader->GetKindRecord("COMP1")) std::memcpy(rec, p, sizeof rec);
        *flag = std::strncmp(rec + 36, kSampleName, 41) == 0 && std::strncmp(rec + 209, kSampleTel, 14) == 0;
      }
      if (r > 0) r = 0;  // no company row: not the sample
      const int c = m_reader->CloseKind("COMP1");
      if (r >= 0 && c < 0) r = c;
    }
    m_reader->ReleaseDatabases();
  }
  CloseSrvConnection(&m_qelSrvDB, 1);
  return r < 0 ? r : 0;
}

long ClDataConvertProc::PairCompanies(const void* zamRows, const void* linkRows, const void* qelRows, long zamCount,
                                      long linkCount, long qelCount, long d) {
  if ((zamCount > 0 && !zamRows) || (linkCount > 0 && !linkRows) || (qelCount > 0 && !qelRows)) return -10007;
  const auto* a = static_cast<const unsigned char*>(zamRows);
  const auto* b = static_cast<const unsigned char*>(linkRows);
  const auto* c = static_cast<const unsigned char*>(qelRows);
  const bool links = linkCount > 0 && LinkedGeneration(d);
  for (long i = 0; i < zamCount; ++i) {
    const unsigned char* row = a + i * kZamOldRow;
    StCONVCOMPINFO e = NewCompanyEntry(0);
    e.KyuCompanyId = CompanyListLong(row, 0);
    CompanyListText(e.KyuPhysName, sizeof e.KyuPhysName, row, 4, 41);
    CompanyListText(e.KyuLogName, sizeof e.KyuLogName, row, 45, 41);
    std::memcpy(e.Name, e.KyuLogName, sizeof e.Name);
    CompanyListText(e.Remarks, sizeof e.Remarks, row, 86, 81);
    for (long k = 0; links && k < linkCount; ++k) {
      const unsigned char* link = b + k * kLinkRow;
      if (CompanyListLong(link, 0) != e.KyuCompanyId) continue;
      const int32_t q = CompanyListLong(link, 4);
      if (FindQelCompany(q, c, qelCount, e.QelPhysName, e.QelLogName)) {
        e.QelCompanyId = q;
        break;
      }
    }
    if (long r = AppendCompanyEntry(e)) return r;
  }
  for (long i = 0; i < qelCount; ++i) {
    const unsigned char* row = c + i * kQelRow;
    const int32_t id = CompanyListLong(row, 0);
    // A linked personnel company went into its payroll company's entry;
    // outside the linked generation no entry took it, so it stays.
    if (links && IsLinkedQelCompany(id, b, linkCount)) continue;
    StCONVCOMPINFO e = NewCompanyEntry(1);
    const int32_t linked = CompanyListLong(row, 127);
    const bool found = FindZamCompany(linked, a, zamCount, e.KyuPhysName, e.KyuLogName) == 1;
    CompanyListText(e.QelPhysName, sizeof e.QelPhysName, row, 45, 41);
    int sample = 0;
    if (long r = IsSampleCompany(&sample, e.QelPhysName)) return r;
    if (sample) continue;
    e.KyuCompanyId = found && LinkedGeneration(d) ? linked : 0;
    e.QelCompanyId = id;
    CompanyListText(e.QelLogName, sizeof e.QelLogName, row, 86, 41);
    CompanyListText(e.Name, sizeof e.Name, row, 4, 41);
    CompanyListText(e.Remarks, sizeof e.Remarks, row, 254, 81);
    if (long r = AppendCompanyEntry(e)) return r;
  }
  return 0;
}

long ClDataConvertProc::MakeCompanyList(int payrollFound, int personnelFound, long code, CWnd* parent) {
  if (!m_reader) return -10007;
  FreeCompanyList();
  long zamVer = 0, qelVer = 0;
  if (code >= 1) {
    CompanyListBlock numbering, catalogue;
    if (long r = m_reader->ReadMngKind(m_zamMngDB, "KKDKT", "KKDKA", &numbering.h, &numbering.count)) return r;
    if (const unsigned char* p = numbering.rows(); p && numbering.count > 0) zamVer = CompanyListLong(p, 19);
    if (long r = m_reader->ReadMngKind(m_zamMngDB, "KDBKT", "KDBKA", &catalogue.h, &catalogue.count)) return r;
    const unsigned char* rows = catalogue.rows();
    for (int32_t i = 0; rows && i < catalogue.count; ++i) {
      const unsigned char* row = rows + i * kZamRow;
      StCONVCOMPINFO e = NewCompanyEntry(0);
      e.KyuCompanyId = CompanyListLong(row, 0);
      CompanyListText(e.Name, sizeof e.Name, row, 4, 41);
      CompanyListText(e.KyuPhysName, sizeof e.KyuPhysName, row, 45, 41);
      CompanyListText(e.KyuLogName, sizeof e.KyuLogName, row, 86, 41);
      CompanyListText(e.Remarks, sizeof e.Remarks, row, 127, 81);
      if (long r = AppendCompanyEntry(e)) return r;
    }
    SetSrcSchemaVer(zamVer, 0);
    return m_compList.GetSize() >= 1000 ? -32000 : 0;
  }
  CompanyListBlock zamNumbering, zamCatalogue, links, qelCatalogue, qelNumbering;
  if (payrollFound) {
    if (long r = m_reader->ReadKKDKT(m_zamMngDB, &zamNumbering.h, &zamNumbering.count)) return r;
    if (const unsigned char* p = zamNumbering.rows(); p && zamNumbering.count > 0) zamVer = CompanyListLong(p, 4);
    if (long r = m_reader->ReadZamKDBKT(m_zamMngDB, &zamCatalogue.h, &zamCatalogue.count)) return r;
    if (long r = m_reader->ReadKSIFT(m_zamMngDB, &links.h, &links.count)) return r;
  }
  if (personnelFound)
    if (long r = m_reader->ReadQelKDBKT(m_qelMngDB, &qelCatalogue.h, &qelCatalogue.count)) return r;
  if (long r = PairCompanies(zamCatalogue.rows(), links.rows(), qelCatalogue.rows(), zamCatalogue.count, links.count,
                             qelCatalogue.count, zamVer))
    return r;
  if (personnelFound) {
    if (long r = m_reader->ReadKKDKT(m_qelMngDB, &qelNumbering.h, &qelNumbering.count)) return r;
    if (const unsigned char* p = qelNumbering.rows(); p && qelNumbering.count > 0) qelVer = CompanyListLong(p, 4);
  }
  SetSrcSchemaVer(zamVer, qelVer);
  if (m_compList.GetSize() >= 1000) return -32000;
  bool personnelOnly = false;
  for (long i = 1; const StCONVCOMPINFO* e = CompanyEntry(i); ++i)
    personnelOnly = personnelOnly || (e->KyuCompanyId == 0 && e->QelCompanyId != 0);
  if (!personnelOnly) return 0;
  ClConvInfo dialog(&m_compList, parent);
  const INT_PTR r = dialog.DoModal();
  return r < 0 ? static_cast<long>(r) : 0;
}

long ClDataConvertProc::CompanyCount() const { return static_cast<long>(m_compList.GetSize()); }

void ClDataConvertProc::FreeCompanyList() {
  for (INT_PTR i = 0; i < m_compList.GetSize(); ++i) std::free(m_compList.GetAt(i));
  m_compList.RemoveAll();
}
