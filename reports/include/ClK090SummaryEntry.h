// The store of the year-end module's statutory summary entry (5090): the
// year's totals as the filing writes them, the slip rows proposed from the
// year's slips; the program registers it with the stand-in screen.
#pragma once

struct OutsideEntryStore;

const OutsideEntryStore& K090SummaryEntryStore();
