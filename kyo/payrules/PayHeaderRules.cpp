// The master's part of a pay header (see PayHeaderRules.h).
#include "PayHeaderRules.h"

#include <cstdint>

namespace payrule {

void HeaderFromMaster(StPHEDINFO& h, const StSHEDINFO& s) {
  h.BasepayType = s.BasepayType;
  h.ShugyoType = s.ShugyoType;
  h.ShainType = s.ShainType;
  h.BasepayKin = s.BasepayKin;
  h.KenCode = s.ResidentTaxGlobalAreaCode;
  h.AreaCode = s.ResidentTaxLocalAreaCode;
  h.ShahoShokiboCompany = static_cast<int64_t>(s.RosaiType) * 10000;
  h.KenpoHHG = s.KenpoHHG, h.KaigoHHG = s.KaigoHHG, h.KoseiHHG = s.KoseiHHG, h.KikinHHG = s.KikinHHG;
  h.KoyoType = s.KoyoType;
}

}  // namespace payrule
