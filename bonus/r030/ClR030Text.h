// The list form's three export accessors over the shared records: the
// heading, and the column titles and employee lines with one field per
// exported column of the grid (N = columns + 8 less the health breakdown
// the company does not use). The window sets them up; ClR030Proc::OutputText
// fills and writes them.
#pragma once

#include "../common/BonusTextFormats.h"

class ClR030Proc;

using R030TextSet = bonustext::TextSet;  // fields: N

// Builds the accessors from the processor's column table (built already):
// 0, -10000, or -10031 with "項目数が多すぎます。" when N reaches 80.
long R030MakeTextSet(ClR030Proc& proc, R030TextSet* set);
// The time-valued columns (attendance kind 6) as texts in the line's time
// slots: 0, or -10031 with the same detail past ten of them.
long R030UseTimeTexts(ClR030Proc& proc, R030TextSet* set);
