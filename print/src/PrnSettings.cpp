// Report settings (FormDeck.ini in the program folder) and the saved
// printer settings of each report type (.prn in the documents' pform
// folder). A .prn file is read with every length checked against the file
// and the device mode checked before anything uses it, so a damaged file
// reads as absent; it is written to a temporary name and renamed over.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ClFileMgr.h"
#include "ClGyomuMgr.h"
#include "ClMsgMgr.h"
#include "frame/PrnPatch.h"
#include "TblRecords.h"
#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "print/PrnMgr.h"
#include "prnint.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "win/mbcs.h"
#include "win/paths.h"
#include "win/profile.h"

namespace {

// Also returned by ReadPrnFile when memory for a device block can't be had, so it doesn't always
// mean a fault in the ini file.
constexpr long kIniError = -10400;
constexpr size_t kMaxDevMode = 64 * 1024;  // far above any driver's private part
constexpr size_t kSettingsMaxDevNames = 3 * 260 + sizeof(DEVNAMES);

// Stores the detail text and hands back the code, so that a caller can fail in a single return
// statement.
long IniFault(const char* detail) {
  ClMsgMgr::Instance()->SetDtlMsg(detail);
  return kIniError;
}

// A key as the profile reader gives it; false when missing ("ERROR").
bool ReadKey(const CString& ini, const char* section, const char* key, size_t room, CString* out) {
  // One byte more than the value may use, for the terminator. With room 1, as for SIZE and ORIENT,
  // just one character is read.
  std::string buf(room + 1, '\0');
  GetPrivateProfileString(section, key, "ERROR", buf.data(), static_cast<DWORD>(room + 1), ini);
  buf.resize(std::strlen(buf.c_str()));
  if (buf == "ERROR") return false;
  *out = buf.c_str();
  return true;
}

}  // namespace

CString ClPrnMgr::FormDeckPath() {
  CString path;
  ClFileMgr::Instance()->GetExePath(path);
  ClFileMgr::AddBackSlash(path);
  return path + "FormDeck.ini";
}

// Reads one form type of the current report. Index -1 means the type last stored for the menu, and
// only then is outIndex written. A failure part way can leave the earlier fields of info already
// filled.
long ClPrnMgr::ReadChohyoInfo(StChohyoFormInfo* info, short index, short* outIndex) {
  if (!info) return -10007;
  const CString id = m_strChohyoID;
  if (index == -1) {
    long got = -1;
    if (prn::ReadMenuIndex(id, &got) != 0) return IniFault("INDEXキーが読み込めません。");
    index = static_cast<short>(got);
    if (outIndex) *outIndex = index;
  }
  const CString ini = FormDeckPath();
  struct Key {
    const char* name;
    size_t room;
    CString* out;
  };
  CString size, orient;
  const Key keys[] = {{"NAME", 50, &info->strName},     {"TYPENAME", 60, &info->strTypeName}, {"SIZE", 1, &size},
                      {"ORIENT", 1, &orient},          {"PRNNAME", 255, &info->strPrnName},  {"FORM", 255, &info->strForm}};
  for (const Key& k : keys) {
    char key[32];
    // The keys carry the index as a suffix, so type 2 is read from NAME2, TYPENAME2 and so on, in
    // the section named after the report.
    std::snprintf(key, sizeof key, "%s%d", k.name, index);
    if (ReadKey(ini, id, key, k.room, k.out)) continue;
    // PRNNAME is optional. Left empty, it makes PrnFilePath build the file name from the report id
    // and the form.
    if (std::strcmp(k.name, "PRNNAME") == 0) {
      k.out->Empty();
      continue;
    }
    char detail[400];
    std::snprintf(detail, sizeof detail, "%s\r\n以上のファイルから%s%dキーが読み込めません。", static_cast<const char*>(ini),
                  k.name, index);
    return IniFault(detail);
  }
  // Size goes into the high byte and orientation into the low one: SIZE 2 with ORIENT 1 gives
  // 0x0201, or 513. GetPaperSizeString takes it apart again.
  info->nPaper = static_cast<int16_t>((std::atoi(size) << 8) | (std::atoi(orient) & 0xFF));
  return 0;
}

// Reads all form types of the current report. On success the caller owns the pInfo array and has
// to delete[] it. Count and pointer are cleared first, so a failed call leaves an empty list.
long ClPrnMgr::ReadChohyoList(StCHOHYOLIST* list) {
  if (!list) return -10007;
  list->strChohyoID = m_strChohyoID;
  list->nCount = 0;
  list->pInfo = nullptr;
  const CString ini = FormDeckPath();
  CString num;
  // Two characters at most are read, which limits a report to 99 types.
  if (!ReadKey(ini, m_strChohyoID, "NUM", 2, &num)) {
    char detail[400];
    std::snprintf(detail, sizeof detail, "%s\r\n以上のファイルからNUMキーが読み込めません。", static_cast<const char*>(ini));
    return IniFault(detail);
  }
  long index = -1;
  if (prn::ReadMenuIndex(m_strChohyoID, &index) != 0) return IniFault("INDEXキーが読み込めません。");
  const int n = std::atoi(num);
  // Text that isn't a number converts to 0 and is refused here, before it can be used as an array
  // size.
  if (n <= 0) {
    char detail[400];
    std::snprintf(detail, sizeof detail, "%s\r\n以上のファイルからNUMキーが読み込めません。", static_cast<const char*>(ini));
    return IniFault(detail);
  }
  auto* info = new (std::nothrow) StChohyoFormInfo[n];
  if (!info) return -10000;
  // Each entry is read by its own index, so the stored menu index plays no part. One unreadable
  // entry discards the whole list.
  for (int i = 0; i < n; ++i)
    if (long r = ReadChohyoInfo(&info[i], static_cast<short>(i), nullptr)) {
      delete[] info;
      return r;
    }
  list->nCount = static_cast<int16_t>(n);
  list->nIndex = static_cast<int16_t>(index);
  list->pInfo = info;
  return 0;
}

// A configured name wins. Otherwise the name is P, the report id and the last two characters of
// the form: id 100 with form F0203 gives P10003.prn. A form shorter than two characters is used
// whole.
CString ClPrnMgr::PrnFilePath(const StChohyoFormInfo& type) const {
  CString folder;
  ClFileMgr::Instance()->GetFilePath(ClFileMgr::kCommonData, folder);
  ClFileMgr::AddBackSlash(folder);
  if (!type.strPrnName.IsEmpty()) return folder + "pform\\" + type.strPrnName + ".prn";
  const CString& form = type.strForm;
  const CString tail = form.GetLength() >= 2 ? form.Right(2) : form;
  return folder + "pform\\P" + m_strChohyoID + tail + ".prn";
}

// Builds settings for a type without a usable saved file, from the default printer and the type's
// own paper. The block is filled first because the page range is then written into it.
long ClPrnMgr::SetDefaultPrnInfo(const StChohyoFormInfo& type, StSHOSHIKIINFO* block, StSHOSHIKI2INFO* names,
                                 HGLOBAL* devMode, HGLOBAL* devNames, short index) {
  prn::DefaultBlock(block, type.strName);
  prn::FreeBlock(devMode);
  prn::FreeBlock(devNames);
  const long pages = RequestMaxPage(index);
  prn::ResetRange(&block->pd, pages);
  const std::string printer = wp::DefaultPrinterName();
  if (!prn::MakeDeviceBlocks(printer.c_str(), type.nPaper, devMode, devNames)) return -10000;
  // Comes last, as the names are taken from the block just created.
  prn::NamesFromDevNames(*devNames, names);
  return 0;
}

// Fills the settings, the names and both device blocks, from the saved file or else from defaults.
// loaded tells which; DispPrnDlg uses it to decide whether the owner's edits count. Blocks passed
// in are freed and replaced.
long ClPrnMgr::ReadPrnFile(const StChohyoFormInfo& type, StSHOSHIKIINFO* block, StSHOSHIKI2INFO* names,
                           HGLOBAL* devMode, HGLOBAL* devNames, short index, int* loaded) {
  if (!block || !names || !devMode || !devNames) return -10007;
  prn::PrnFile file;
  if (!prn::LoadPrnFile(PrnFilePath(type), &file)) {
    if (loaded) *loaded = 0;
    return SetDefaultPrnInfo(type, block, names, devMode, devNames, index);
  }
  if (loaded) *loaded = 1;
  *block = file.block;
  // The page count belongs to the report as it is now, so the saved range is replaced with one
  // made from the owner's answer.
  const long pages = RequestMaxPage(index);
  prn::ResetRange(&block->pd, pages);
  prn::FreeBlock(devMode);
  prn::FreeBlock(devNames);
  *devMode = prn::BlockOf(file.devMode);
  if (!*devMode) return kIniError;
  // A saved number of copies isn't carried into a new job.
  static_cast<DEVMODEA*>(GlobalLock(*devMode))->dmCopies = 1;
  GlobalUnlock(*devMode);
  *devNames = prn::BlockOf(file.devNames);
  // The mode block is freed again, so the caller never ends up with a mode but no names.
  if (!*devNames) {
    prn::FreeBlock(devMode);
    return kIniError;
  }
  // Names stored in the file are used as they are. A file without them gets them from its device
  // names block.
  if (file.hasNames) *names = file.names;
  else prn::NamesFromDevNames(*devNames, names);
  return 0;
}

// An empty or null path means the type's usual file. The error codes are positive and tell the two
// cases apart: 10403 for a path the caller gave, 10402 for the usual one.
long ClPrnMgr::WritePrnFile(const StChohyoFormInfo& type, const StSHOSHIKIINFO& block, const StSHOSHIKI2INFO& names,
                            HGLOBAL devMode, HGLOBAL devNames, const char* path, int marker) {
  const CString target = path && *path ? CString(path) : PrnFilePath(type);
  prn::PrnFile f;
  f.block = block;
  f.devMode = prn::BytesOf(devMode);
  f.devNames = prn::BytesOf(devNames);
  f.names = names;
  f.hasNames = true;
  f.marker = marker == 1;
  if (!prn::SavePrnFile(target, f)) {
    if (path && *path) return 10403;
    return 10402;
  }
  return 0;
}

// A negative index is ignored and counts as success, so -1 is never stored. The stored value is
// what ReadChohyoInfo picks up when called with index -1.
long ClPrnMgr::SetChohyoIndex(short index) {
  if (index < 0) return 0;
  if (prn::WriteMenuIndex(m_strChohyoID, index) != 0) return IniFault("INDEXキーが更新できませんでした。");
  return 0;
}

// The patches live with the screen framework; a missing file is nothing to do.
long ClPrnMgr::ResetChohyoTitle(const char* path, const char* newTitle, const char* oldTitle, long mode) {
  if (!path || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
  // Null titles are passed on as empty strings.
  return ClPrnFilePatch::ResetChohyoTitle(path, newTitle ? newTitle : "", oldTitle ? oldTitle : "", mode);
}

long ClPrnMgr::SetMarginInfo(const char* path) {
  if (!path || GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
  return ClPrnFilePatch::SetMarginInfo(path);
}
