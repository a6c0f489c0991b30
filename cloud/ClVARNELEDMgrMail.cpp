// The distribution manager's mails, reservations, update lock and service
// clock. A failed call is -33018 with its text and 0 in every member, and
// the deletions evaluate the service's answer like the other members.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClVARNELEDMgr.h"
#include "IDistributionService.h"
#include "VarneledRows.h"
#include "com/comdef.h"
#include "win/profile.h"

namespace {
using Prop = IDistributionService::Prop;

std::string VarneledNum(long long v) { return std::to_string(v); }

// The mails as records, their names empty; null after -34000.
stRESERVATIONMAIL* VarneledMailRecords(CWnd* owner, const std::vector<DistMailRow>& rows) {
  stRESERVATIONMAIL* out = VarneledNewRecords<stRESERVATIONMAIL>(owner, rows.size());
  for (size_t i = 0; out && i < rows.size(); ++i) {
    out[i].number = static_cast<int32_t>(rows[i].number);
    out[i].employeeCode = static_cast<int32_t>(rows[i].employeeCode);
    out[i].value = static_cast<int32_t>(rows[i].value);
    VarneledCopy(out[i].text, sizeof out[i].text, rows[i].text);
  }
  return out;
}
}  // namespace

CString VarneledReservationKey(const COleDateTime& reserved, const COleDateTime& registered, long kind) {
  CString key;
  key.Format("%s%s%ld", reserved.Format("%Y%m%d%H").GetString(), registered.Format("%Y%m%d%H%M%S").GetString(), kind);
  return key;
}

int ClVARNELEDMgr::SendHaishinMail(long employeeCode, long companyId, const char* period, long kind,
                                   int passwordFlag, const char* payYm) {
  if (!m_pService) return 0;
  char base[512] = {};
  CString exe;
  ClFileMgr::Inst()->GetExePath(exe);
  GetPrivateProfileString("URL", "BASEURL", "about:blank", base, sizeof base, (exe + "VMDBdeDS.ini").GetString());
  // Mails carry the service's address: only a secure one is passed.
  if (std::strncmp(base, "https://", 8) != 0) base[0] = '\0';
  char* name = nullptr;
  char* other = nullptr;
  std::string company;
  try {
    if (GetCompanyDataByID(static_cast<int>(companyId), &name, &other) && name) company = std::string(name).substr(0, 259);
    m_pService->Put(Prop::CompanyId, VarneledNum(companyId));
    m_pService->Put(Prop::EmployeeId, VarneledNum(employeeCode));
    m_pService->Put(Prop::CompanyName, company);
    m_pService->Put(Prop::DistributionKind, VarneledNum(kind));
    return Evaluate(m_pService->SendNoticeMail(base, period ? period : "", static_cast<short>(passwordFlag),
                                               payYm ? payYm : ""),
                    0);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::UpdateHaishinSumiYN(const char* fileName, long kind, long employeeCode, long companyId, int flag) {
  if (!m_pService) return 0;
  try {
    m_pService->Put(Prop::EmployeeId, VarneledNum(employeeCode));
    m_pService->Put(Prop::CompanyId, VarneledNum(companyId));
    m_pService->Put(Prop::FileName, fileName ? fileName : "");
    m_pService->Put(Prop::DistributionKind, VarneledNum(kind));
    return Evaluate(m_pService->UpdateDoneFlag(static_cast<short>(flag)), 1);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::AddReservationList(const char* key, long kind, const COleDateTime& reserved) {
  if (!m_pService || !key || !*key) return 0;
  try {
    char when[32];
    std::snprintf(when, sizeof when, "%.10f", static_cast<double>(static_cast<DATE>(reserved)));
    m_pService->Put(Prop::DistributionKind, VarneledNum(kind));
    m_pService->Put(Prop::ReservationKey, key);
    m_pService->Put(Prop::ReservationState, "0");
    m_pService->Put(Prop::ReservationDateTime, when);
    m_pService->AddReservation();
    return 1;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::AddReservationMail(long, long employeeCode, const CString& key) {
  if (!m_pService) return 0;
  try {
    m_pService->Put(Prop::EmployeeId, VarneledNum(employeeCode));
    m_pService->Put(Prop::ReservationKey, key.GetString());
    m_pService->AppendReservationMail();
    return 1;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::GetReservationList(long* count, StRESERVATIONLIST** list, long companyId, long stateFilter) {
  if (!count) return 0;
  if (!m_pService) return *count = -1, 0;
  IDistributionService::List<DistReservationRow> rows;
  try {
    m_pService->Put(Prop::CompanyId, VarneledNum(companyId));
    if (!Evaluate(m_pService->GetReservations(&rows, stateFilter), 1)) return *count = -1, 0;
  } catch (const _com_error& e) {
    *count = -1;
    return CallFailed(e);
  }
  if (!rows) return 1;
  if (!list) return *count = static_cast<long>(rows->size()), 1;
  StRESERVATIONLIST* out = VarneledNewRecords<StRESERVATIONLIST>(m_pWnd, rows->size());
  if (!out) return *count = -1, 0;
  for (size_t i = 0; i < rows->size(); ++i) {
    const DistReservationRow& r = (*rows)[i];
    StRESERVATIONLIST& o = out[i];
    o.number = static_cast<int32_t>(r.number);
    o.state = static_cast<int32_t>(r.state);
    VarneledCopy(o.key, sizeof o.key, r.key);
    const size_t len = std::strlen(o.key);
    o.kind = len ? std::atoi(o.key + len - 1) : 0;
    auto part = [&](size_t at, size_t n) { return len >= at + n ? std::atoi(std::string(o.key + at, n).c_str()) : 0; };
    o.reserved = COleDateTime(part(0, 4), part(4, 2), part(6, 2), part(8, 2), 0, 0);
  }
  *count = static_cast<long>(rows->size());
  *list = out;
  return 1;
}

int ClVARNELEDMgr::GetReservationMail(long* count, stRESERVATIONMAIL** list, const char* key, long number) {
  if (!count || !list) return 0;
  if (!m_pService) return *count = -1, 0;
  IDistributionService::List<DistMailRow> rows;
  try {
    if (!Evaluate(m_pService->GetReservationMails(&rows, key ? key : "", number), 1)) return *count = -1, 0;
  } catch (const _com_error& e) {
    *count = -1;
    return CallFailed(e);
  }
  if (!rows) return 1;
  stRESERVATIONMAIL* out = VarneledMailRecords(m_pWnd, *rows);
  if (!out) return *count = -1, 0;
  *count = static_cast<long>(rows->size());
  *list = out;
  return 1;
}

int ClVARNELEDMgr::GetReservationMailResult(long* count, stRESERVATIONMAIL** list, long state, const char* key,
                                            long companyId) {
  if (!count || !list) return 0;
  if (!m_pService) return *count = -1, 0;
  IDistributionService::List<DistMailRow> rows;
  try {
    m_pService->Put(Prop::CompanyId, VarneledNum(companyId));
    m_pService->Put(Prop::ReservationKey, key ? key : "");
    if (!Evaluate(m_pService->GetReservationMailResults(&rows, state), 1)) return *count = -1, 0;
  } catch (const _com_error& e) {
    *count = -1;
    return CallFailed(e);
  }
  if (!rows) return 1;
  stRESERVATIONMAIL* out = VarneledMailRecords(m_pWnd, *rows);
  if (!out) return *count = -1, 0;
  for (size_t i = 0; i < rows->size(); ++i) {
    CString name;
    int reserved = 0;
    if (!CheckReservationShain(companyId, static_cast<int>((*rows)[i].employeeCode), &name, &reserved)) name = "";
    VarneledCopy(out[i].name, sizeof out[i].name, name.GetString());
  }
  *count = static_cast<long>(rows->size());
  *list = out;
  return 1;
}

int ClVARNELEDMgr::CheckReservationShain(long companyId, int employeeCode, CString* name, int* reserved) {
  if (!name || !m_pService) return 0;
  try {
    std::string got;
    bool first = false, pending = false;
    m_pService->CheckEmployeeReservation(employeeCode, &got, &first, &pending, companyId);
    if (reserved) *reserved = pending ? 1 : 0;
    *name = got.c_str();
    return first ? 1 : 0;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::CheckReservationMailByListNo(const char* key) {
  if (!m_pService) return 0;
  try {
    bool found = false;
    m_pService->HasReservationMails(key ? key : "", &found);
    return found ? 1 : 0;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::DeleteReservationData(const char* key) {
  if (!m_pService) return 0;
  ClScaleDlg scale(32775, nullptr);
  scale.StartScale(m_pWnd, "データ取消", "データ取消準備中...", 0, "中断");
  scale.DispScaleMsg("予約配信情報取消中...");
  scale.DispScale(50);
  int ok = 0;
  try {
    m_pService->Put(Prop::ReservationKey, key ? key : "");
    ok = Evaluate(m_pService->RemoveReservation(), 1);
  } catch (const _com_error& e) {
    ok = CallFailed(e);
  }
  scale.EndScale();
  return ok;
}

int ClVARNELEDMgr::DeleteReservationMail(long employeeCode, const char* key) {
  if (!m_pService) return 0;
  try {
    return Evaluate(m_pService->RemoveReservationMail(employeeCode, key ? key : ""), 1);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::DeleteReservationList(const char* key) {
  if (!m_pService) return 0;
  try {
    return Evaluate(m_pService->RemoveReservationList(key ? key : ""), 1);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::GetHaishinExclusionState(long companyId, int lockKind, StHAISHINEXCLUSIONSTATE** states) {
  if (!states || !m_pService) return 0;
  IDistributionService::List<DistLockRow> rows;
  try {
    if (!Evaluate(m_pService->GetLockState(companyId, lockKind, &rows), 1)) return 0;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
  const size_t n = rows ? rows->size() : 1;
  StHAISHINEXCLUSIONSTATE* out = VarneledNewRecords<StHAISHINEXCLUSIONSTATE>(m_pWnd, n);
  if (!out) return 0;
  if (!rows) {
    out[0].number = 1;
    out[0].freeFlag = 1;
  }
  for (size_t i = 0; rows && i < rows->size(); ++i) {
    out[i].number = static_cast<int32_t>((*rows)[i].number);
    out[i].freeFlag = static_cast<int32_t>((*rows)[i].freeFlag);
    VarneledCopy(out[i].text1, sizeof out[i].text1, (*rows)[i].text1);
    VarneledCopy(out[i].text2, sizeof out[i].text2, (*rows)[i].text2);
  }
  *states = out;
  return 1;
}

int ClVARNELEDMgr::ForcedInterruptionHaishinExclusionState(long companyId, int lockKind) {
  if (!m_pService) return 0;
  try {
    return Evaluate(m_pService->ReleaseLock(companyId, lockKind), 1);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::GetServerDateTime(COleDateTime* now) {
  if (!now || !m_pService) return 0;
  try {
    std::string text;
    m_pService->GetServerTime(&text);
    COleDateTime parsed;
    // Reserved times are checked against this clock: a text that does not
    // parse is no time.
    if (!parsed.ParseDateTime(text.c_str(), 0, LANG_USER_DEFAULT) || parsed.GetStatus() != COleDateTime::valid) {
      ClMsgMgr::Instance()->DispErrMsg(m_pWnd, -33018, 0, text.c_str());
      return 0;
    }
    *now = parsed;
    return 1;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}
