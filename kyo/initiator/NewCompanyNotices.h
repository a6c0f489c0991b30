// The settings a company made today starts with, so that the one-time
// notices about data from before a change of the rules stay away from it.
#pragma once

struct StCOMPINFO;

// Marks the company record as under the total-remuneration rules (the
// April 2003 change) and inserts the answered spouse-review question of the
// 2018 tax change. The company record is inserted by the caller afterwards.
long MarkOlderNoticesSeen(StCOMPINFO* comp, double now);
