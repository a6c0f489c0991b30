// The distribution manager's companies and distribution users on the
// service. Calls the service interface and the result protocol.
#include <cstdlib>
#include <cstring>
#include <new>

#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "ClScaleDlg.h"
#include "ClVARNELEDMgr.h"
#include "IDistributionService.h"
#include "VarneledRows.h"
#include "TblRecords.h"
#include "com/comdef.h"

int ClVARNELEDMgr::GetCompanyDataByID(int companyId, char** name, char** text2) {
  m_companyName.clear();
  m_companyText2.clear();
  int ok = 0;
  if (m_pService) {
    try {
      m_pService->Put(IDistributionService::Prop::CompanyId, std::to_string(companyId));
      ok = Evaluate(m_pService->GetCompanyById(&m_companyName, &m_companyText2), 1);
    } catch (const _com_error& e) {
      ok = CallFailed(e);
    }
  }
  if (name) *name = m_companyName.data();
  if (text2) *text2 = m_companyText2.data();
  return ok;
}

int ClVARNELEDMgr::GetCompanyHaishinDataList(long* count, StVARNELEDCOMPINFO** list) {
  if (!count || !list) return 0;
  if (!m_pService) return *count = -1, 0;
  IDistributionService::List<DistCompanyRow> rows;
  try {
    if (!Evaluate(m_pService->GetCompanyList(&rows), 1)) return *count = -1, 0;
  } catch (const _com_error& e) {
    *count = -1;
    return CallFailed(e);
  }
  if (!rows) return 1;
  auto* out = VarneledNewRecords<StVARNELEDCOMPINFO>(m_pWnd, rows->size());
  if (!out) return *count = -1, 0;
  for (size_t i = 0; i < rows->size(); ++i) {
    const DistCompanyRow& r = (*rows)[i];
    out[i].lCompanyId = static_cast<int32_t>(r.companyId);
    VarneledCopy(out[i].szCompanyName, sizeof out[i].szCompanyName, r.name);
    VarneledCopy(out[i].szRemarks, sizeof out[i].szRemarks, r.remarks);
    out[i].lCompanyValue = static_cast<int32_t>(r.value);
    if (!r.date.empty()) VarneledCopy(out[i].szDate, sizeof out[i].szDate, ConvertDate(r.date.c_str()).GetString());
  }
  *count = static_cast<long>(rows->size());
  *list = out;
  return 1;
}

int ClVARNELEDMgr::GetInputUserHaishinDataList(int companyId, StVARNELEDUSERINFO** list, long* count) {
  if (!count || !list) return 0;
  if (!m_pService) return *count = -1, 0;
  IDistributionService::List<DistUserRow> rows;
  try {
    if (!Evaluate(m_pService->GetUserList(companyId, &rows), 1)) return *count = -1, 0;
  } catch (const _com_error& e) {
    *count = -1;
    return CallFailed(e);
  }
  if (!rows) return 1;
  auto* out = VarneledNewRecords<StVARNELEDUSERINFO>(m_pWnd, rows->size());
  if (!out) return *count = -1, 0;
  for (size_t i = 0; i < rows->size(); ++i) {
    const DistUserRow& r = (*rows)[i];
    StVARNELEDUSERINFO& o = out[i];
    o.lRecordNo = static_cast<int32_t>(r.recordNo);
    o.lShainId = static_cast<int32_t>(r.shainId);
    VarneledCopy(o.szPdfPassword, sizeof o.szPdfPassword, r.pdfPassword);
    VarneledCopy(o.szName, sizeof o.szName, r.name);
    o.lState = static_cast<int32_t>(r.state);
    o.lMailNo = static_cast<int32_t>(r.mailNo);
    o.nHaishinFlg = r.haishin ? 1 : 0;
    VarneledCopy(o.szMailAddress1, sizeof o.szMailAddress1, r.mail1);
    VarneledCopy(o.szMailAddress2, sizeof o.szMailAddress2, r.mail2);
    VarneledCopy(o.szMailAddress, sizeof o.szMailAddress, r.mail);
    o.lUserValue1 = static_cast<int32_t>(r.value1);
    o.lUserValue2 = static_cast<int32_t>(r.value2);
    VarneledCopy(o.szUserText, sizeof o.szUserText, r.text);
  }
  *count = static_cast<long>(rows->size());
  *list = out;
  return 1;
}

// The company's name, remarks and processing month, then the add or the
// update of its record.
namespace {
int VarneledPutCompany(IDistributionService* svc, CWnd* wnd) {
  StCOMPINFO comp{};
  if (long r = ClGyomuMgr::Inst()->GetCompInfo(&comp)) {
    ClMsgMgr::Instance()->DispErrMsg(wnd, r, 0, "");
    return 0;
  }
  long latest = 0, first = 0;
  if (long r = ClGyomuMgr::Inst()->GetNowYM(&latest, &first)) {
    ClMsgMgr::Instance()->DispErrMsg(wnd, r, 0, "");
    return 0;
  }
  char name[sizeof comp.CompanyName + 1] = {}, remarks[sizeof comp.Biko + 1] = {};
  std::memcpy(name, comp.CompanyName, sizeof comp.CompanyName);
  std::memcpy(remarks, comp.Biko, sizeof comp.Biko);
  svc->Put(IDistributionService::Prop::CompanyName, name);
  svc->Put(IDistributionService::Prop::CompanyRemarks, remarks);
  svc->Put(IDistributionService::Prop::ProcessingYearMonth, std::to_string(latest));
  return 1;
}
}  // namespace

int ClVARNELEDMgr::AddCompanyData(long* newId) {
  if (!m_pService) return 0;
  try {
    if (!VarneledPutCompany(m_pService, m_pWnd)) return 0;
    if (!Evaluate(m_pService->AddCompany(), 1)) return 0;
    if (newId) *newId = std::atol(m_pService->Get(IDistributionService::Prop::CompanyId).c_str());
    return 1;
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::DoukiCompanyData(long companyId) {
  if (!m_pService) return 0;
  try {
    m_pService->Put(IDistributionService::Prop::CompanyId, std::to_string(companyId));
    if (!VarneledPutCompany(m_pService, m_pWnd)) return 0;
    return Evaluate(m_pService->UpdateCompany(), 1);
  } catch (const _com_error& e) {
    return CallFailed(e);
  }
}

int ClVARNELEDMgr::DeleteHaishinData(long companyId) {
  if (!m_pService) return 0;
  ClScaleDlg scale(32775, nullptr);
  int ok = 1;
  try {
    m_pService->Put(IDistributionService::Prop::CompanyId, std::to_string(companyId));
    scale.StartScale(m_pWnd, "データ削除", "データ削除準備中...", 0, "中断");
    struct Step {
      const char* text;
      long percent;
      std::string (IDistributionService::*call)();
    } steps[] = {{"会社情報削除中...", 0, &IDistributionService::DeleteCompany},
                 {"電子配信の利用者情報削除中...", 30, &IDistributionService::DeleteUsers},
                 {"従業員ごとのキャビネット削除中...", 50, &IDistributionService::DeleteCabinets},
                 {"予約配信情報取消中...", 50, &IDistributionService::RemoveReservation}};
    for (const Step& st : steps) {
      scale.DispScaleMsg(st.text);
      scale.DispScale(st.percent);
      if (st.call == &IDistributionService::RemoveReservation)
        m_pService->Put(IDistributionService::Prop::ReservationKey, "");
      if (!Evaluate((m_pService->*st.call)(), 1)) {
        ok = 0;
        break;
      }
    }
    if (ok) {
      scale.DispScaleMsg("データ削除完了");
      scale.DispScale(100);
    }
  } catch (const _com_error& e) {
    ok = CallFailed(e);
  }
  scale.EndScale();
  return ok;
}
