// The COM layer's names for the shared CP932 conversions (win/codepage.h),
// kept for the callers that use them.
#pragma once

#include "win/codepage.h"

namespace wpcom {
using wp::Cp932ToUtf16;
using wp::Cp932ToUtf8;
using wp::Utf16ToCp932;
using wp::Utf16ToUtf8;
using wp::Utf8ToCp932;
using wp::Utf8ToUtf16;
}  // namespace wpcom
