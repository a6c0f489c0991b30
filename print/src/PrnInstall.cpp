// Installs the report settings and forms authored with the library into
// the program folder: FormDeck.ini in CP932 (the profile reader's code
// page), the forms as they are. A file already equal is left alone.
#include <cstdio>
#include <string>
#include <vector>

#include "ClFileMgr.h"
#include "ClMsgMgr.h"
#include "print/PrnMgr.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/privatefile.h"

namespace prn {
struct EmbeddedFile {
  const char* name;
  const unsigned char* data;
  size_t size;
};
extern const EmbeddedFile kEmbeddedFiles[];
}  // namespace prn

namespace {

bool SameAs(const std::string& path, const std::string& bytes) {
  FILE* f = wp::fopen_win(path.c_str(), "rb");
  if (!f) return false;
  std::string have;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) have.append(buf, n);
  std::fclose(f);
  return have == bytes;
}

bool Write(const std::string& path, const std::string& bytes) { return wp::WritePrivateWinFile(path.c_str(), bytes); }

}  // namespace

long ClPrnMgr::InstallReportFiles() {
  CString exe;
  ClFileMgr::Instance()->GetExePath(exe);
  ClFileMgr::AddBackSlash(exe);
  if (ClFileMgr::CreateFolder(exe + "pform", 0) != 1) return -10015;
  for (const prn::EmbeddedFile* f = prn::kEmbeddedFiles; f->name; ++f) {
    std::string name = f->name, bytes(reinterpret_cast<const char*>(f->data), f->size);
    if (name == "FormDeck.ini") bytes = wp::Utf8ToCp932(bytes);
    for (char& c : name)
      if (c == '/') c = '\\';
    const std::string path = std::string(exe) + name;
    if (SameAs(path, bytes)) continue;
    if (!Write(path, bytes)) {
      char detail[400];
      std::snprintf(detail, sizeof detail, "%s\r\n以上のファイルを書き込めません。", path.c_str());
      ClMsgMgr::Instance()->SetDtlMsg(detail);
      return -10015;
    }
  }
  return 0;
}
