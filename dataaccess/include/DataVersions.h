// The data versions of this build's table layouts: major x 10000 + minor x
// 100 + revision, stored in SDBKT_SchemaVersion (company) and
// KKDKT_SchemaVersion (management).
//
// Rule: any change of a table definition (TblColumns*.h, the key indexes,
// CoreSupplementStatements) raises the version of its kind and adds an
// upgrade step for it. The core's fingerprint test holds the definitions
// of each version and fails on a change that forgot to.
#pragma once

#include <cstdint>

namespace dacr {

inline constexpr int32_t kCompanyDataVersion = 200101;
inline constexpr int32_t kMngDataVersion = 200001;

}  // namespace dacr
