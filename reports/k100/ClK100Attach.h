// The attachments of page 1 and the attorney's certificate: the limits of
// one file by destination, of the file name and of the 20 MiB total, and
// the list's add, rename and remove. Each entry keeps its size, so the
// total is always the listed entries plus the certificate now chosen.
#pragma once

#include <cstdint>
#include <string>

#include "ClK100InputCheck.h"

struct StK100SHINSEIINFO;

class ClK100Attach {
 public:
  static constexpr int64_t kPensionFile = 3145728, kUnionFile = 4718592, kTotal = 20971520;
  static constexpr long kMaxFiles = 9, kNameChars = 45;

  static int64_t Total(const StK100SHINSEIINFO& rec, int64_t certificateSize);
  // May the file join the list (before its name is asked for)?
  static StK100CheckResult CheckAttachment(const StK100SHINSEIINFO& rec, const std::string& path, int64_t size,
                                           int64_t certificateSize);
  // May the file become the certificate, in place of the one now chosen?
  static StK100CheckResult CheckCertificate(const StK100SHINSEIINFO& rec, const std::string& path, int64_t size);
  // -25755 when an entry already has the name (another entry for a rename).
  static long Add(StK100SHINSEIINFO* rec, const std::string& path, const std::string& name, int64_t size);
  static long Rename(StK100SHINSEIINFO* rec, size_t index, const std::string& name);
  static void Remove(StK100SHINSEIINFO* rec, size_t index);
  // The path after its last "\" (a CP932 trail byte is never taken for one).
  static std::string FileName(const std::string& path);
};
