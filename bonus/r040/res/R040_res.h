// Resource ids of the bonus bank-transfer screen's search dialog.
#pragma once

#define IDD_R040_FND 4217
#define IDC_R040FND_ROUND 4219
#define IDC_R040FND_NONE 4220
#define IDC_R040FND_ALL 4221
#define IDC_R040FND_LIST 4222
#define IDC_R040FND_PAYDATE 4223
#define IDC_R040FND_START 8137
#define IDC_R040FND_HELP 9
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
