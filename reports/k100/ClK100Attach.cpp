// Attachments and certificate of page 1 (see the header).
#include "ClK100Attach.h"

#include <cstdio>

#include "K100Records.h"
#include "win/mbcs.h"

namespace {

constexpr long kK100AFileTooBig = -25711, kK100ATotalTooBig = -25715, kK100ANameTooLong = -25727,
               kK100ASameName = -25755;
constexpr int64_t kK100AFourGiB = int64_t(1) << 32;

StK100CheckResult K100AFail(long id, unsigned focus, long limit = 0) {
  StK100CheckResult r;
  r.id = id, r.focus = focus, r.limit = limit;
  return r;
}

}  // namespace

std::string ClK100Attach::FileName(const std::string& path) {
  size_t slash = std::string::npos;
  for (size_t i = 0; i < path.size(); i += static_cast<size_t>(wp::CharBytes(path.data() + i, path.size() - i)))
    if (path[i] == '\\') slash = i;
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int64_t ClK100Attach::Total(const StK100SHINSEIINFO& rec, int64_t certificateSize) {
  int64_t t = certificateSize;
  for (const StK100TENPUINFO& a : rec.attachments) t += a.size;
  return t;
}

StK100CheckResult ClK100Attach::CheckAttachment(const StK100SHINSEIINFO& rec, const std::string& path, int64_t size,
                                                int64_t certificateSize) {
  const int64_t limit = rec.targetKind == 1 ? kUnionFile : kPensionFile;
  if (size >= kK100AFourGiB || size > limit) return K100AFail(kK100AFileTooBig, 9316);
  if (ClK100InputCheck::Chars(FileName(path).c_str()) > kNameChars) return K100AFail(kK100ANameTooLong, 9316, kNameChars);
  if (Total(rec, certificateSize) + size > kTotal) return K100AFail(kK100ATotalTooBig, 9316);
  return {};
}

StK100CheckResult ClK100Attach::CheckCertificate(const StK100SHINSEIINFO& rec, const std::string& path, int64_t size) {
  if (ClK100InputCheck::Chars(FileName(path).c_str()) > kNameChars) return K100AFail(kK100ANameTooLong, 9322, kNameChars);
  if (size >= kK100AFourGiB || Total(rec, size) > kTotal) return K100AFail(kK100ATotalTooBig, 9322);
  return {};
}

long ClK100Attach::Add(StK100SHINSEIINFO* rec, const std::string& path, const std::string& name, int64_t size) {
  for (const StK100TENPUINFO& a : rec->attachments)
    if (name == a.name) return kK100ASameName;
  StK100TENPUINFO t;
  std::snprintf(t.name, sizeof t.name, "%s", name.c_str());
  std::snprintf(t.fileName, sizeof t.fileName, "%s", FileName(path).c_str());
  std::snprintf(t.path, sizeof t.path, "%s", path.c_str());
  t.size = size;
  rec->attachments.push_back(t);
  return 0;
}

long ClK100Attach::Rename(StK100SHINSEIINFO* rec, size_t index, const std::string& name) {
  if (index >= rec->attachments.size()) return 0;
  for (size_t i = 0; i < rec->attachments.size(); ++i)
    if (i != index && name == rec->attachments[i].name) return kK100ASameName;
  std::snprintf(rec->attachments[index].name, sizeof rec->attachments[index].name, "%s", name.c_str());
  return 0;
}

void ClK100Attach::Remove(StK100SHINSEIINFO* rec, size_t index) {
  if (index < rec->attachments.size()) rec->attachments.erase(rec->attachments.begin() + static_cast<long>(index));
}
