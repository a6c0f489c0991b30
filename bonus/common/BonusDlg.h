// What the library's dialogs and grids share: the module holding their
// resources, the message their function keys post and the status pictures.
#pragma once

#include "win/types.h"
#include "win/wndres.h"

inline constexpr UINT kBonusFuncKeyMsg = 1204;
inline HINSTANCE BonusModule() { return WmFindModule("ZAMBBNUS"); }
// The status pictures of the bonus grids, in the library's resources: the
// round's bonus data stored, locked, the year-end adjustment confirmed.
inline constexpr UINT kStatusPictures[] = {405, 406, 3130};
