// The first form of the matrix list grid: the shared grid with its own
// colours and no further switches.
#include <wlib/mtrxlst.h>

IMPLEMENT_DYNAMIC(CMtrxLst, CMtrxBase)

CMtrxLst::CMtrxLst() = default;
CMtrxLst::CMtrxLst(CFont* font, MTRX_COLOR* colours, short screenPoints) : CMtrxBase(font, colours, screenPoints, 1) {}
CMtrxLst::~CMtrxLst() = default;
