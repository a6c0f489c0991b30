// The saved printer-settings file as bytes, the device blocks of a printer
// and the small rules of the format block.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "ClGyomuMgr.h"
#include "TblRecords.h"
#include "gdi/gdi.h"
#include "gdi/printers.h"
#include "prnint.h"
#include "win/files.h"
#include "win/globalmem.h"
#include "win/mbcs.h"
#include "win/privatefile.h"

namespace prn {

namespace {

constexpr uint32_t kMaxDriverExtra = 64 * 1024;  // far above any driver's private part
constexpr uint32_t kMaxDevNames = sizeof(DEVNAMES) + 3 * 260;

uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

bool ReadAll(const char* path, std::vector<unsigned char>* data) {
  FILE* f = wp::fopen_win(path, "rb");
  if (!f) return false;
  unsigned char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    data->insert(data->end(), buf, buf + n);
    if (data->size() > kMaxDriverExtra * 2) break;  // no settings file is that long
  }
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

// A device mode this platform can use: its own size, the private part
// that the file states, a paper and an orientation that exist.
bool GoodDevMode(const std::vector<unsigned char>& b) {
  if (b.size() < sizeof(DEVMODEA)) return false;
  DEVMODEA dm;
  std::memcpy(&dm, b.data(), sizeof dm);
  if (dm.dmSize != sizeof(DEVMODEA) || dm.dmSize + size_t(dm.dmDriverExtra) != b.size()) return false;
  if ((dm.dmFields & DM_ORIENTATION) && dm.dmOrientation != DMORIENT_PORTRAIT && dm.dmOrientation != DMORIENT_LANDSCAPE)
    return false;
  if ((dm.dmFields & DM_PAPERSIZE) && (dm.dmPaperSize < 1 || dm.dmPaperSize > 256)) return false;
  return std::memchr(dm.dmDeviceName, 0, sizeof dm.dmDeviceName) != nullptr;
}

// Device names whose three strings start and end inside the block.
bool GoodDevNames(const std::vector<unsigned char>& b) {
  if (b.size() < sizeof(DEVNAMES)) return false;
  DEVNAMES dn;
  std::memcpy(&dn, b.data(), sizeof dn);
  for (WORD off : {dn.wDriverOffset, dn.wDeviceOffset, dn.wOutputOffset})
    if (off < sizeof(DEVNAMES) || off >= b.size() || !std::memchr(b.data() + off, 0, b.size() - off)) return false;
  return true;
}

}  // namespace

bool LoadPrnFile(const char* winPath, PrnFile* out) {
  std::vector<unsigned char> d;
  if (!winPath || !ReadAll(winPath, &d)) return false;
  PrnFile f;
  if (d.size() < sizeof f.block) return false;
  std::memcpy(&f.block, d.data(), sizeof f.block);
  f.block.szTitle[sizeof f.block.szTitle - 1] = 0;
  size_t at = sizeof f.block;
  auto block = [&](std::vector<unsigned char>* v, uint32_t max) {
    if (d.size() - at < 4) return false;
    const uint32_t len = U32(&d[at]);
    at += 4;
    if (len > max || len > d.size() - at) return false;
    v->assign(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + len));
    at += len;
    return true;
  };
  if (!block(&f.devMode, sizeof(DEVMODEA) + kMaxDriverExtra) || !GoodDevMode(f.devMode)) return false;
  if (!block(&f.devNames, kMaxDevNames) || !GoodDevNames(f.devNames)) return false;
  if (d.size() - at >= sizeof f.names) {
    std::memcpy(&f.names, &d[at], sizeof f.names);
    f.names.szDriverName[259] = f.names.szDeviceName[259] = 0;
    f.hasNames = true;
    at += sizeof f.names;
    f.marker = d.size() - at >= 4 && U32(&d[at]) == 1;
  }
  *out = std::move(f);
  return true;
}

bool SavePrnFile(const char* winPath, const PrnFile& f) {
  if (!winPath || !*winPath) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(&f.block);
  std::vector<unsigned char> out(b, b + sizeof f.block);
  Put32(out, static_cast<uint32_t>(f.devMode.size()));
  out.insert(out.end(), f.devMode.begin(), f.devMode.end());
  Put32(out, static_cast<uint32_t>(f.devNames.size()));
  out.insert(out.end(), f.devNames.begin(), f.devNames.end());
  if (f.hasNames) {
    const auto* n = reinterpret_cast<const unsigned char*>(&f.names);
    out.insert(out.end(), n, n + sizeof f.names);
    if (f.marker) Put32(out, 1);
  }
  // The pform folder may not exist yet.
  std::string folder(winPath);
  if (size_t slash = folder.rfind('\\'); slash != std::string::npos) {
    folder.resize(slash);
    CreateDirectory(folder.c_str(), nullptr);
  }
  return wp::WritePrivateWinFile(winPath, std::string(out.begin(), out.end()));
}

HGLOBAL BlockOf(const std::vector<unsigned char>& bytes) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.empty() ? 1 : bytes.size());
  if (!h) return nullptr;
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
  }
  return h;
}

std::vector<unsigned char> BytesOf(HGLOBAL h) {
  std::vector<unsigned char> v;
  if (!h) return v;
  const size_t n = GlobalSize(h);
  const auto* p = static_cast<const unsigned char*>(GlobalLock(h));
  if (p) v.assign(p, p + n);
  GlobalUnlock(h);
  return v;
}

void FreeBlock(HGLOBAL* h) {
  if (h && *h) {
    GlobalFree(*h);
    *h = nullptr;
  }
}

HGLOBAL CopyBlock(HGLOBAL h) { return h ? BlockOf(BytesOf(h)) : nullptr; }

void ApplyPaper(DEVMODEA* dm, int paper) {
  static const short kSizes[] = {0, DMPAPER_A4, DMPAPER_B4, DMPAPER_A5, DMPAPER_A3, DMPAPER_B5};
  const int code = (paper >> 8) & 0xFF;
  if (code >= 1 && code <= 5) {
    dm->dmPaperSize = kSizes[code];
    dm->dmFields |= DM_PAPERSIZE;
  }
  dm->dmOrientation = (paper & 0xFF) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  dm->dmFields |= DM_ORIENTATION;
  dm->dmPaperLength = dm->dmPaperWidth = 0;
}

bool MakeDeviceBlocks(const char* printer, int paper, HGLOBAL* devMode, HGLOBAL* devNames) {
  DEVMODEA dm{};
  if (!wp::GetPrinterDefaults(printer, &dm)) return false;
  ApplyPaper(&dm, paper);
  std::vector<unsigned char> m(reinterpret_cast<unsigned char*>(&dm), reinterpret_cast<unsigned char*>(&dm) + sizeof dm);
  const char* device = reinterpret_cast<const char*>(dm.dmDeviceName);
  const std::string full = printer && *printer ? printer : device;
  *devMode = BlockOf(m);
  if (!*devMode) return false;
  *devNames = wp::DevNamesFor(full);
  if (!*devNames) {
    FreeBlock(devMode);
    return false;
  }
  return true;
}

void NamesFromDevNames(HGLOBAL devNames, StSHOSHIKI2INFO* names) {
  std::memset(names, 0, sizeof *names);
  const std::vector<unsigned char> b = BytesOf(devNames);
  if (!GoodDevNames(b)) return;
  DEVNAMES dn;
  std::memcpy(&dn, b.data(), sizeof dn);
  std::snprintf(names->szDriverName, sizeof names->szDriverName, "%s", reinterpret_cast<const char*>(&b[dn.wDriverOffset]));
  std::snprintf(names->szDeviceName, sizeof names->szDeviceName, "%s", reinterpret_cast<const char*>(&b[dn.wDeviceOffset]));
}

std::string DeviceOf(HGLOBAL devMode) {
  const std::vector<unsigned char> b = BytesOf(devMode);
  if (b.size() < sizeof(DEVMODEA)) return {};
  char name[CCHDEVICENAME + 1] = {};
  std::memcpy(name, b.data(), CCHDEVICENAME);
  return name;
}

void ResetRange(StPRNDLGIMAGE* pd, long pages) {
  const uint16_t n = static_cast<uint16_t>(pages < 0 ? 0 : pages > 32767 ? 32767 : pages);
  pd->Set32(StPRNDLGIMAGE::kStructSize, StPRNDLGIMAGE::kSize);
  pd->SetFromPage(1);
  pd->SetToPage(n);
  pd->SetMinPage(1);
  pd->SetMaxPage(n);
  pd->SetCopies(1);
  pd->SetFlags(kPdAllPages | kPdNoSelection | kPdHidePrintToFile | kPdUseDevModeCopies);
}

void DefaultBlock(StSHOSHIKIINFO* b, const char* title) {
  std::memset(b, 0, sizeof *b);
  b->nScale = 100;
  b->bKeepAspect = 1;
  b->bAutoPaper = 1;
  b->bCompanyName = 1;
  b->bPageNo = 1;
  b->nFirstPage = 1;
  b->nDateMode = 1;
  CopyTitle(b->szTitle, title ? title : "");
  ResetRange(&b->pd, 0);
}

std::string CutText(const char* text, size_t max) {
  std::string s = text ? text : "";
  if (s.size() <= max) return s;
  // Walk whole characters so a trail byte is never taken for a lead byte.
  size_t n = 0;
  while (n < max) {
    const size_t w = IsDBCSLeadByte(static_cast<BYTE>(s[n])) && n + 1 < s.size() ? 2 : 1;
    if (n + w > max) break;
    n += w;
  }
  return s.substr(0, n);
}

void CopyTitle(char (&dst)[51], const char* src) {
  const std::string t = CutText(src, 50);
  std::memset(dst, 0, sizeof dst);
  std::memcpy(dst, t.data(), t.size());
}

long ReadMenuIndex(const char* reportId, long* index) {
  // Menu rows of functions carry no print id: an empty id names no report.
  if (!reportId || !*reportId) return -10400;
  StKMNKINFO rec{};
  std::snprintf(rec.PrintID, sizeof rec.PrintID, "%s", reportId ? reportId : "");
  const long r = ClGyomuMgr::Instance()->GetPrintMenuInfo(&rec);
  if (r != 0) return r < 0 ? r : -10400;
  *index = rec.Value20;
  return 0;
}

long WriteMenuIndex(const char* reportId, long index) {
  StKMNKINFO rec{};
  std::snprintf(rec.PrintID, sizeof rec.PrintID, "%s", reportId ? reportId : "");
  rec.Value20 = static_cast<int32_t>(index);
  return ClGyomuMgr::Instance()->UpdatePrintMenuInfo(&rec, 1);
}

}  // namespace prn
