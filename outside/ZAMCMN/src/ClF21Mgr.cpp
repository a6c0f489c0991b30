// Data-file start mode: "/F" followed by the file's path on the command line.
#include "ClF21Mgr.h"

#include <cstdio>
#include <cstring>

ClF21Mgr* ClF21Mgr::pInstance = nullptr;

ClF21Mgr* ClF21Mgr::Instance() {
  if (!pInstance) pInstance = new ClF21Mgr;
  return pInstance;
}
void ClF21Mgr::Release() {
  delete pInstance;
  pInstance = nullptr;
}
long ClF21Mgr::Initiate(int argc, char** argv) {
  for (int i = 1; argv && i < argc; ++i) {
    if ((std::strcmp(argv[i], "/F") == 0 || std::strcmp(argv[i], "/f") == 0) && i + 1 < argc) {
      m_path = argv[i + 1];
      m_mode = 2;
    }
  }
  return 0;
}
long ClF21Mgr::GetFilePath(char* path) const {
  if (!path) return -10007;
  std::snprintf(path, 260, "%s", m_path.c_str());
  return 0;
}
