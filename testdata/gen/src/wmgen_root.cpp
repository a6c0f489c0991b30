// A data root holding one generated company, made by the program's own
// first-start and new-data steps so that the program opens it as its own.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ClInitiator.h"
#include "ClMsgMgr.h"
#include "_CDataMgr.h"
#include "_CSysSrvDB.h"
#include "com/textconv.h"
#include "wmgen.h"

namespace wmgen {

long MakeDataRoot(const std::string& root, const Settings& settings, Made* made, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(root, ec) && !fs::is_empty(root, ec)) {
    if (error) *error = root + " exists and is not empty";
    return -1;
  }
  setenv("WAGEMONT_HOME", root.c_str(), 1);
  ClInitiator* init = ClInitiator::Instance();
  auto fail = [&](const char* step, long r) {
    if (error)
      *error = std::string(step) + " failed (" + std::to_string(r) + "): " +
               wpcom::Cp932ToUtf8(ClMsgMgr::Instance()->GetDtlMsg());
    ClInitiator::Release();
    return -1L;
  };
  if (long r = init->Execute1(0, 0); r != 0) return fail("the first start", r);
  long number = 0;
  if (long r = init->CreateCompany(settings.companyName, settings.firstMonth, 25, &number); r != 0)
    return fail("the new company", r);
  _CSysSrvDB* srv = _CDataMgr::Instance()->GetSysSrvDBObject();
  IZAMDatabase* db = srv ? srv->GetDB() : nullptr;
  if (!db) return fail("opening the new company", -1);
  if (MakeCompany(db, settings, made, error) != 0) {
    ClInitiator::Release();
    return -1;
  }
  // Opened again so that the business state reads the generated months.
  if (long r = init->ChangeCompany(number); r != 0) return fail("reopening the company", r);
  ClInitiator::Release();
  return 0;
}

}  // namespace wmgen
