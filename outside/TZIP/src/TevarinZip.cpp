// The zip component on minizip: the folder's files in name order, each
// entry named relative to the folder with "/" separators (UTF-8, flagged
// so), deflated. The archive is made owner-only before a byte is written
// and removed again when anything fails.
#include "TevarinZip.h"

#include <fcntl.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "com/comdef.h"
#include "com/object.h"
#include "win/codepage.h"
#include "win/paths.h"

namespace {

namespace fs = std::filesystem;

std::string TzNarrow(BSTR s) { return s ? wp::Utf16ToCp932(std::u16string_view(s, SysStringLen(s))) : std::string(); }

// The files below `root`, as paths relative to it with "/" separators.
bool TzListFiles(const fs::path& root, std::vector<std::string>* out) {
  std::error_code ec;
  fs::recursive_directory_iterator it(root, ec), end;
  if (ec) return false;
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    if (it->is_regular_file(ec)) out->push_back(fs::relative(it->path(), root, ec).generic_string());
  }
  std::sort(out->begin(), out->end());
  return true;
}

bool TzAddFile(zipFile zf, const fs::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  zip_fileinfo info{};
  info.external_fa = 0100600u << 16;  // a regular file, owner read and write
  if (zipOpenNewFileInZip4(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                           Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                           3 << 8, 1 << 11) != ZIP_OK)
    return false;
  char buf[65536];
  bool ok = true;
  while (ok && in) {
    in.read(buf, sizeof buf);
    if (in.gcount() > 0) ok = zipWriteInFileInZip(zf, buf, static_cast<unsigned>(in.gcount())) == ZIP_OK;
  }
  ok = ok && !in.bad();
  return zipCloseFileInZip(zf) == ZIP_OK && ok;
}

bool TzPack(const fs::path& folder, const fs::path& archive) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder) || !TzListFiles(folder, &names)) return false;
  const int fd = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool owned = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  zipFile zf = owned ? zipOpen64(archive.c_str(), APPEND_STATUS_CREATE) : nullptr;
  bool ok = zf != nullptr;
  for (const std::string& n : names) {
    if (!ok) break;
    ok = TzAddFile(zf, folder / n, n);
  }
  if (zf && zipClose(zf, nullptr) != ZIP_OK) ok = false;
  if (!ok) {
    std::error_code ec;
    fs::remove(archive, ec);
  }
  return ok;
}

class TzComponent final : public wpcom::Object<TzComponent, ITevarinZip> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  HRESULT Zip(BSTR folder, BSTR target, VARIANT_BOOL* done) override {
    if (!done || SysStringLen(folder) == 0) {
      wpcom::SetErrorText("圧縮するフォルダーが指定されていません。");
      wpcom::SetErrorSource("Tevarin.Zip");
      return E_INVALIDARG;
    }
    std::string src = TzNarrow(folder);
    while (src.size() > 3 && (src.back() == '\\' || src.back() == '/')) src.pop_back();
    const std::string to = SysStringLen(target) ? TzNarrow(target) : src + ".zip";
    *done = TzPack(fs::path(wp::ToHostPath(src)), fs::path(wp::ToHostPath(to))) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
};

}  // namespace

namespace tzip {
bool RegisterClasses() { return wpcom::RegisterFactory(CLSID_TevarinZip, wpcom::Create<TzComponent>); }
}  // namespace tzip
