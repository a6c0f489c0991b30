// The distribution manager's companies and distribution users on the
// service. Calls the service interface and the result protocol.
#include "ClVARNELEDMgr.h"
#include "IDistributionService.h"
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
