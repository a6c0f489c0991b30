// The distribution manager's file cabinets: one upload with its header, the
// service's progress display, the lists of cabinet files and of last
// distribution dates, and the deletion of one file. Every failed call is
// -33018 with its text and 0.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClVARNELEDMgr.h"
#include "IDistributionService.h"
#include "VarneledRows.h"
#include "TblRecords.h"
#include "com/comdef.h"
#include "wlib/convymd.h"
#include "win/oledate.h"
#include "win/paths.h"

namespace {
using Prop = IDistributionService::Prop;

// Keywords of a document: its name's words, without parentheses.
std::string CabinetKeywords(const char* name) {
  std::string out;
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && p[1]) {
      out += *p++;
      out += *p;
    } else if (c == ' ') {
      out += '|';
    } else if (c != '(' && c != ')') {
      out += *p;
    }
  }
  return out;
}
}  // namespace

int ClVARNELEDMgr::SendTFile(const char* path, _FileTyp kind, const char* employeeCode, const CString& key) {
  if (!path || !m_pService) return 0;
  StVARNELEDFILEINFO header{};
  FindFileNameEx(path, header.fileName);
  const int fd = ::open(wp::ToHostPath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    header.uploadDate =
        static_cast<decltype(header.uploadDate)>(wp::PartsToYmd(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
    header.uploadTime = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
  }
  if (kind == FILE_DOCUMENT) {
    StCOMPINFO comp{};
    if (ClGyomuMgr::Inst()->GetCompInfo(&comp) == 0) {
      VarneledCopy(header.companyName, 41, comp.CompanyName);
      VarneledCopy(header.remarks, sizeof header.remarks, comp.Biko);
      char id[16];
      std::snprintf(id, sizeof id, "%d", static_cast<int>(comp.CompanyID));
      std::memcpy(header.companyId, id, std::min<size_t>(4, std::strlen(id)));
    }
    long latest = 0, first = 0, group = 0, ym = 0, day = 0;
    if (ClGyomuMgr::Inst()->GetNowYM(&latest, &first) == 0) header.nowYm = static_cast<int32_t>(latest);
    if (ClGyomuMgr::Inst()->GetPayYMD(&group, &ym, &day) == 0) header.payYm = static_cast<int32_t>(ym);
  }
  if (!SetBkHeaderInfo(header, kind)) return 0;
  return SendFile(path, employeeCode, key);
}

int ClVARNELEDMgr::SetBkHeaderInfo(StVARNELEDFILEINFO header, _FileTyp kind) {
  if (!m_pService) return 0;
  try {
    m_pService->Put(Prop::FileName, header.fileName);
    m_pService->Put(Prop::UploadCompanyName, header.companyName);
    m_pService->Put(Prop::UploadDate, std::to_string(header.uploadDate));
    m_pService->Put(Prop::UploadTime, std::to_string(header.uploadTime));
    m_pService->Put(Prop::FileKeywords, kind == FILE_DOCUMENT ? CabinetKeywords(header.fileName) : std::string());
    return 1;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::SendFile(const char* path, const char* employeeCode, const CString& key) {
  if (!m_pService) return 0;
  std::string result;
  try {
    m_pService->Put(Prop::LocalFilePath, path ? path : "");
    m_pService->Put(Prop::EmployeeId, std::to_string(std::atoi(employeeCode ? employeeCode : "")));
    m_pService->Put(Prop::ReservationKey, key.GetString());
    result = m_pService->UploadFile();
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
  return Evaluate(result, 1);
}

void ClVARNELEDMgr::SetProgress(int mode, int from, int to) {
  if (!m_pService) return;
  try {
    m_pService->Put(Prop::ProgressMode, std::to_string(mode));
    m_pService->Put(Prop::ProgressFrom, std::to_string(from));
    m_pService->Put(Prop::ProgressTo, std::to_string(to));
  } catch (const _com_error& e) {
    CallFailed(e);
  }
}

void ClVARNELEDMgr::EndProgress() {
  if (!m_pService) return;
  try {
    m_pService->EndProgress();
  } catch (const _com_error& e) {
    CallFailed(e);
  }
}

void ClVARNELEDMgr::SetFileCabinetInfo(int option, int kind, int companyId, long periodValue) {
  if (!m_pService) return;
  try {
    m_pService->Put(Prop::UploadOption, std::to_string(option));
    m_pService->Put(Prop::DistributionKind, std::to_string(kind));
    m_pService->Put(Prop::CompanyId, std::to_string(companyId));
    m_pService->Put(Prop::PeriodValue, std::to_string(periodValue));
  } catch (const _com_error& e) {
    CallFailed(e);
  }
}

int ClVARNELEDMgr::GetFileCabinetList(long* count, StVARNELEDFILECABINET** list, long kind, long companyId,
                                      const char* period) {
  if (!count || !list) return 0;
  if (!m_pService) return *count = -1, 0;
  IDistributionService::List<DistFileRow> rows;
  try {
    m_pService->Put(Prop::DistributionKind, std::to_string(kind));
    m_pService->Put(Prop::CompanyId, std::to_string(companyId));
    if (!Evaluate(m_pService->GetFileList(period ? period : "", &rows), 1)) return *count = -1, 0;
  } catch (const _com_error& e) {
    *count = -1;
    return CallFailed(e);
  }
  if (!rows) return 1;
  auto* out = VarneledNewRecords<StVARNELEDFILECABINET>(m_pWnd, rows->size());
  if (!out) return *count = -1, 0;
  for (size_t i = 0; i < rows->size(); ++i) {
    const DistFileRow& r = (*rows)[i];
    out[i].number = static_cast<int32_t>(r.number);
    out[i].employeeCode = static_cast<int32_t>(r.employeeCode);
    VarneledCopy(out[i].fileName, sizeof out[i].fileName, r.fileName);
    out[i].noMail = r.noMail ? 1 : 0;
    out[i].read = r.read ? 1 : 0;
    VarneledCopy(out[i].reservationKey, sizeof out[i].reservationKey, r.reservationKey);
    out[i].periodValue = static_cast<int32_t>(r.periodValue);
  }
  *count = static_cast<long>(rows->size());
  *list = out;
  return 1;
}

int ClVARNELEDMgr::DeleteFileCabinet(long kind, const char* fileName, long employeeCode, long companyId) {
  if (!m_pService) return 0;
  try {
    return Evaluate(m_pService->DeleteFile(kind, fileName ? fileName : "", employeeCode, companyId), 1);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::GetCabinetInfoDateTime(StDSHSDATETIMEINFO** list, long* count) {
  if (!list || !count) return 0;
  if (!m_pService) return *count = -1, 0;
  long gengou = 0;
  ClGyomuMgr::Inst()->GetGengou(&gengou);
  IDistributionService::List<DistDateRow> rows;
  try {
    if (!Evaluate(m_pService->GetLastDistributionDates(&rows), 1)) return *count = -1, 0;
  } catch (const _com_error& e) {
    *count = -1;
    return CallFailed(e);
  }
  if (!rows) return 1;
  auto* out = VarneledNewRecords<StDSHSDATETIMEINFO>(m_pWnd, rows->size());
  if (!out) return *count = -1, 0;
  CConvYmd conv;
  for (size_t i = 0; i < rows->size(); ++i) {
    out[i].companyId = static_cast<int32_t>((*rows)[i].companyId);
    CString text;
    const LONG date = static_cast<LONG>((*rows)[i].date);
    if (conv.CheckDate(date) == 0) {
      if (gengou == 0) conv.ConvWareki(text, date, 0); else conv.ConvSeireki(text, date, 0);
    }
    VarneledCopy(out[i].date, sizeof out[i].date, text.GetString());
  }
  *count = static_cast<long>(rows->size());
  *list = out;
  return 1;
}
