// What a pay header takes from the employee master when the month's pay
// working set is made: the pay form, the classes, the base rate, the
// resident-tax municipality, the workers'-accident flag, the standard
// amounts and the employment-insurance kind.
#pragma once

#include "TblRecords.h"

namespace payrule {

// The master's values into the header (its other fields as they are).
// The accident flag is the master's RosaiType as a currency value (1 yen
// = 10,000), as the wage-base tallies read it.
void HeaderFromMaster(StPHEDINFO& h, const StSHEDINFO& s);

}  // namespace payrule
