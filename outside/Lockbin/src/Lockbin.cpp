// Stand-in for the maker's backup-password library, loaded at run time by
// name. The maker's protection is not known here, so this library opens
// only what is not protected: an export file of the payroll product as it
// is written unprotected (header "KXPT", product "KWENPRO_" or "KWEN0005")
// is left as it is (0); any other file is refused (-1). It asks for no
// password, and keeps, shows and writes none. The file path is the host
// path of the file.
#include <cstdio>
#include <cstring>

#define LOCKBIN_API extern "C" __attribute__((visibility("default")))

LOCKBIN_API int Decode(void* parent, const char* password, const char* path) {
  (void)parent;
  (void)password;
  if (!path) return -1;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  char head[16] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n < sizeof head || std::memcmp(head, "KXPT", 4) != 0) return -1;
  return std::memcmp(head + 8, "KWENPRO_", 8) == 0 || std::memcmp(head + 8, "KWEN0005", 8) == 0 ? 0 : -1;
}

// What the system never calls: not available here.
LOCKBIN_API int DispPasswordDlg(int, int) { return -1; }
LOCKBIN_API int Encode(int, int, int) { return -1; }
LOCKBIN_API int GetPassword(int, int) { return -1; }
