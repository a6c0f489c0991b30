// The older installation: its registration keys (opened for reading), the
// installer's upgrade record, the check that its management database is on
// its server, and the older products' marks.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCorvelConfigManager.h"
#include "ClConvDetect.h"
#include "ClDataConvertProc.h"
#include "win/errors.h"
#include "win/registry.h"
#include "win/sync.h"

namespace {
// Payroll versions 09..24 and the further edition's 25.
constexpr long kConvDetectFirstPayroll = 9;
constexpr long kConvDetectEdition[] = {25};

struct ConvDetectKeys {
  char first[20][64];
  char second[20][64];
  char mapping[convdetect::kMarkCount][24];
  char mutex[convdetect::kMarkCount][32];
  ConvDetectKeys() : first{}, second{}, mapping{}, mutex{} {
    std::snprintf(first[0], 64, "SOFTWARE\\Tevarin\\Corvel\\Registration");
    std::snprintf(second[0], 64, "SOFTWARE\\Tevarin\\CorvelTrial\\Registration");
    std::snprintf(first[1], 64, "SOFTWARE\\Tevarin\\Qelo\\Registration");
    std::snprintf(second[1], 64, "SOFTWARE\\Tevarin\\QeloTrial\\Registration");
    for (int i = 2; i < 18; ++i) {
      std::snprintf(first[i], 64, "SOFTWARE\\Tevarin\\Kvr%02ld\\Registration", kConvDetectFirstPayroll + i - 2);
      std::snprintf(second[i], 64, "%s", first[i]);
    }
    for (int i = 0; i < 16; ++i) {
      std::snprintf(mapping[i], 24, "KWENMARK%02d", 24 - i);
      std::snprintf(mutex[i], 32, "Global\\KWENMARK%02d_G", 24 - i);
    }
    std::snprintf(mapping[16], 24, "KWENPRO");
    std::snprintf(mutex[16], 32, "Global\\KWENPRO_G");
    std::snprintf(mapping[17], 24, "KQELO");
    std::snprintf(mutex[17], 32, "Global\\KQELO_MUT");
  }
};
const ConvDetectKeys& ConvDetectTables() {
  static const ConvDetectKeys k;
  return k;
}
long ConvDetectMarkMessage(int i) { return i == convdetect::kMarkCount - 1 ? -32003 : -32002; }
}  // namespace

namespace convdetect {
const char* FirstKey(int index) { return index >= 0 && index < 18 ? ConvDetectTables().first[index] : ""; }
const char* SecondKey(int index) { return index >= 0 && index < 18 ? ConvDetectTables().second[index] : ""; }
const char* MarkMapping(int i) { return i >= 0 && i < kMarkCount ? ConvDetectTables().mapping[i] : ""; }
const char* MarkMutex(int i) { return i >= 0 && i < kMarkCount ? ConvDetectTables().mutex[i] : ""; }
}  // namespace convdetect

// ---- the worker's part --------------------------------------------------------

void ClDataConvertProc::SourceMngDBName(long code, char* out, size_t size) {
  if (code == 0)
    std::snprintf(out, size, "KWENMNGDB");
  else if (code == 1 && CCorvelConfigManager::GetFolder() == "RVN")
    std::snprintf(out, size, "KRVN%02ldMNGDB", kConvDetectEdition[0]);
  else
    std::snprintf(out, size, "KKVR%02ldMNGDB", kConvDetectFirstPayroll + code - 1);
}

int ClDataConvertProc::FindRegServer(int index) {
  if (index < 0 || index > 17) return 0;
  HKEY key = nullptr;
  // Read rights only: the keys are the older product's.
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, convdetect::FirstKey(index), 0, KEY_READ, &key) != ERROR_SUCCESS &&
      RegOpenKeyEx(HKEY_LOCAL_MACHINE, convdetect::SecondKey(index), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return 0;
  char server[257] = {};
  DWORD type = 0, size = sizeof server - 1;
  LONG rc = RegQueryValueEx(key, "Server", nullptr, &type, reinterpret_cast<LPBYTE>(server), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return 0;
  std::memcpy(index == 1 ? m_qelServer : m_zamServer, server, sizeof server);
  return 1;
}

int ClDataConvertProc::FindUpgradeIniServer() {
  if (!CCorvelConfigManager::CheckUpgradeIniExits()) return 0;
  char version[9] = {}, server[258] = {};
  if (CCorvelConfigManager::GetIniVersion(version, sizeof version) <= 0 || !version[0]) return 0;
  if (CCorvelConfigManager::GetIniSqlServer(server, sizeof server) <= 0 || !server[0]) return 0;
  // The payroll server holds 256 characters at most.
  std::memcpy(m_zamServer, server, sizeof m_zamServer - 1);
  m_zamServer[sizeof m_zamServer - 1] = '\0';
  return 1;
}

int ClDataConvertProc::FindEditionVersion(long major) const {
  for (size_t i = 0; i < std::size(kConvDetectEdition); ++i)
    if (kConvDetectEdition[i] == major) return static_cast<int>(i);
  return -1;
}

int ClDataConvertProc::CheckMngDBExists(int payrollRegistered, int personnelRegistered, int* payrollFound,
                                        int* personnelFound, long code) {
  if (!payrollFound || !personnelFound) return 0;
  if (payrollRegistered == 1) {
    char name[64];
    SourceMngDBName(code, name, sizeof name);
    if (!CheckDBExists(m_zamServer, name, payrollFound)) return 0;
  }
  if (personnelRegistered != 1) return 1;
  return CheckDBExists(m_qelServer, "KQELMNGDB", personnelFound) ? 1 : 0;
}

// ---- the search ---------------------------------------------------------------

long ClConvDetect::CheckOlderVersion(int index, int* found, int* payrollFound, int* personnelFound) {
  if (!found || !payrollFound || !personnelFound) return -10007;
  *found = 0;
  if (m_proc->FindRegServer(index) != 1) return 0;
  if (!m_proc->CheckMngDBExists(1, 0, payrollFound, personnelFound, index - 1)) return -10103;
  *found = *payrollFound == 1 ? 1 : 0;
  return 0;
}

long ClConvDetect::FindOlderVersion(long* code, int* payrollFound, int* personnelFound) {
  if (!code || !payrollFound || !personnelFound) return -10007;
  *code = 0;
  for (int index = 17; index >= 2; --index) {
    int found = 0;
    if (long r = CheckOlderVersion(index, &found, payrollFound, personnelFound)) return r;
    if (found) {
      *code = index - 1;
      break;
    }
  }
  return 0;
}

long ClConvDetect::CheckUpgradeIniMngDB(int index, int* found, int* payrollFound) {
  if (!found || !payrollFound) return -10007;
  *found = 0;
  if (m_proc->FindUpgradeIniServer() != 1) return 0;
  int scratch = 0;
  if (!m_proc->CheckMngDBExists(1, 0, payrollFound, &scratch, index - 1)) return -10103;
  *found = *payrollFound == 1 ? 1 : 0;
  return 0;
}

long ClConvDetect::CheckUpgradeIni(long major, long* code, int* payrollFound) {
  if (!code || !payrollFound) return -10007;
  *code = 0;
  const int i = m_proc->FindEditionVersion(major);
  int found = 0;
  long r = CheckUpgradeIniMngDB(i + 2, &found, payrollFound);
  if (r || !found) return r;
  // Version 25 of the main edition names no older installation of its own:
  // the check above looked at KKVR09MNGDB, and nothing is offered.
  if (i >= 0 && CCorvelConfigManager::GetFolder() == "RVN") *code = i + 1;
  return 0;
}

// ---- the marks ----------------------------------------------------------------
// The named objects of this platform belong to this user (a private
// folder), which is what the mutexes' access list asks for where objects
// are machine-wide: no list is built, and there is no older system.

long ClConvDetect::CheckRunningProducts() {
  for (int i = 0; i < convdetect::kMarkCount; ++i)
    if (HANDLE h = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, convdetect::MarkMapping(i))) {
      CloseHandle(h);
      return ConvDetectMarkMessage(i);
    }
  for (int i = 0; i < convdetect::kMarkCount; ++i) {
    HANDLE m = CreateMutex(nullptr, FALSE, convdetect::MarkMutex(i));
    if (!m) continue;
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    CloseHandle(m);
    if (existed) return ConvDetectMarkMessage(i);
  }
  return 0;
}

int ClConvDetect::HoldProductMarks() {
  for (int i = 0; i < convdetect::kMarkCount; ++i) {
    if (m_mappings[i]) continue;
    m_mappings[i] =
        CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 256, convdetect::MarkMapping(i));
    if (!m_mappings[i]) return 0;
  }
  for (int i = 0; i < convdetect::kMarkCount; ++i) {
    if (m_mutexes[i]) continue;
    m_mutexes[i] = CreateMutex(nullptr, FALSE, convdetect::MarkMutex(i));
    if (!m_mutexes[i]) return 0;
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  }
  return 1;
}

void ClConvDetect::ReleaseProductMarks() {
  for (HANDLE& h : m_mappings)
    if (h) CloseHandle(h), h = nullptr;
  for (HANDLE& h : m_mutexes)
    if (h) CloseHandle(h), h = nullptr;
}
