// Printer DCs: pages drawn through cairo into a PDF file (vector) or into
// PNG page images (raster), the virtual printer and the CUPS queues. CUPS is
// reached through libcups (the server of the session, or $CUPS_SERVER): its
// destinations and default, and a PDF job per document.
#include <cairo-pdf.h>
#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "gdi/printers.h"
#include "internal.h"
#include "win/globalmem.h"
#include "win/codepage.h"
#include "win/dataroot.h"
#include "win/privatefile.h"

namespace gdi {

// Carries a printer DC from settings to finished output. MakePrinterDC merges the caller's DEVMODE
// into a Printer, StartDocA opens a PDF on a private temporary or picks PNG files, StartPage binds
// a surface to the DC, and EndPage emits that surface with its uncollated copies. EndDoc adds the
// collated copies, and both it and AbortDoc finish in CloseDoc, which commits, submits or drops
// the document. The flags inDoc and inPage hold this order: StartDocA, StartPage and EndPage
// return SP_ERROR when called out of turn. The queue list is shared by the process, while the list
// of last written files belongs to the thread.
bool WritePng(cairo_surface_t* s, const std::string& path);
void ReleaseMetafileDC(DC* dc);

// Owned by its DC through dc->prn: made in MakePrinterDC, deleted in ReleaseSpecialDC. Between
// documents pdf, page and file are null and recorded is empty, which StartDocA relies on.
struct Printer {
  std::string name;  // CP932
  bool cups = false;
  // The printer's defaults overlaid with the caller's fields. dpi, pw and ph are derived from it,
  // so PageSize has to run after a change of paper, orientation or quality.
  DEVMODEA dm{};
  int dpi = 300;
  int pw = 0, ph = 0;  // page size, device units
  bool inDoc = false, inPage = false;
  bool png = false;
  std::string output;  // final path (PDF) or PNG base
  std::string temp;    // PDF being written
  std::unique_ptr<wp::PrivateFile> file;  // its temporary, owner-only
  std::string title;   // the document's name, UTF-8
  cairo_surface_t* pdf = nullptr;
  cairo_surface_t* page = nullptr;  // PNG page, or the PDF page being recorded
  // These surfaces are owned here and destroyed in CloseDoc. EndPage moves page into the list and
  // nulls it, so that no surface is destroyed twice.
  std::vector<cairo_surface_t*> recorded;  // the pages of the first collated copy
  // Pages emitted so far, copies included. It numbers the PNG files, and a PDF that ends with zero
  // is neither committed nor submitted.
  int pages = 0;
  // Final paths. PNG pages are added as they are written, a PDF only after its commit.
  std::vector<std::string> written;
};

namespace {

// The result of the last CloseDoc on this thread, empty when that document was dropped. EndDoc
// judges the virtual printer's success by it.
thread_local std::vector<std::string> t_lastFiles;

struct PaperMm {
  int code;
  double w, h;
};
// Portrait sizes in millimetres. A paper code that is not listed leaves PageSize at A4.
const PaperMm kPapers[] = {{DMPAPER_A4, 210, 297},     {DMPAPER_A3, 297, 420},      {DMPAPER_A5, 148, 210},
                           {DMPAPER_B4, 257, 364},     {DMPAPER_B5, 182, 257},      {DMPAPER_LETTER, 215.9, 279.4},
                           {DMPAPER_LEGAL, 215.9, 355.6}};

void PageSize(Printer* p) {
  double w = 210, h = 297;
  for (const auto& pp : kPapers)
    if (pp.code == p->dm.dmPaperSize) w = pp.w, h = pp.h;
  // A custom size wins over the paper code, but needs both fields flagged and positive; a width
  // alone is ignored.
  if ((p->dm.dmFields & DM_PAPERWIDTH) && (p->dm.dmFields & DM_PAPERLENGTH) && p->dm.dmPaperWidth > 0 &&
      p->dm.dmPaperLength > 0) {
    // DEVMODE gives these in tenths of a millimetre: 2100 means 210 mm.
    w = p->dm.dmPaperWidth / 10.0;
    h = p->dm.dmPaperLength / 10.0;
  }
  // Swapped after the custom size is read, so landscape turns a custom sheet as well.
  if (p->dm.dmOrientation == DMORIENT_LANDSCAPE) std::swap(w, h);
  int dpi = 300;
  // The symbolic qualities (DMRES_HIGH and the like) are negative, so they fall outside the range
  // and mean 300 dpi.
  if (p->dm.dmPrintQuality >= 72 && p->dm.dmPrintQuality <= 1200) dpi = p->dm.dmPrintQuality;
  p->dpi = dpi;
  p->pw = static_cast<int>(std::lround(w / 25.4 * dpi));
  p->ph = static_cast<int>(std::lround(h / 25.4 * dpi));
}

// libcups and the thirty libraries it needs (Kerberos, TLS, D-Bus, ...)
// are loaded when a queue is first asked for, not by every program start:
// most runs and every test process never print to a queue. Where the
// library cannot be loaded there are no queues, and a job is refused.
struct CupsApi {
  // decltype takes the signatures from cups.h without referring to the symbols, so the program
  // does not have to link libcups.
  decltype(&::cupsGetDests2) getDests = nullptr;
  decltype(&::cupsFreeDests) freeDests = nullptr;
  decltype(&::cupsAddOption) addOption = nullptr;
  decltype(&::cupsFreeOptions) freeOptions = nullptr;
  decltype(&::cupsPrintFile2) printFile = nullptr;
};

// The static is initialised once, even with several threads calling, and a failure is remembered
// too: after a null there is no second attempt. The library stays open because the table points
// into it.
const CupsApi* CupsLib() {
  static const CupsApi* api = [] () -> const CupsApi* {
    void* h = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    static CupsApi a;
    a.getDests = reinterpret_cast<decltype(a.getDests)>(dlsym(h, "cupsGetDests2"));
    a.freeDests = reinterpret_cast<decltype(a.freeDests)>(dlsym(h, "cupsFreeDests"));
    a.addOption = reinterpret_cast<decltype(a.addOption)>(dlsym(h, "cupsAddOption"));
    a.freeOptions = reinterpret_cast<decltype(a.freeOptions)>(dlsym(h, "cupsFreeOptions"));
    a.printFile = reinterpret_cast<decltype(a.printFile)>(dlsym(h, "cupsPrintFile2"));
    // All or nothing: callers test the table pointer and not the single functions.
    if (!a.getDests || !a.freeDests || !a.addOption || !a.freeOptions || !a.printFile) return nullptr;
    return &a;
  }();
  return api;
}

// loaded is kept apart from names because an empty list is a valid answer and must not cause
// another query.
struct CupsList {
  bool loaded = false;
  std::vector<std::string> names;  // UTF-8
  std::string def;
};
std::mutex g_cupsMutex;
CupsList g_cups;

// Asks CUPS on the first call and serves the stored list until RefreshPrinters clears it.
const CupsList& Cups() {
  std::lock_guard<std::mutex> lock(g_cupsMutex);
  if (g_cups.loaded) return g_cups;
  // Set before the query, so a library that cannot be loaded also counts as an answer.
  g_cups.loaded = true;
  const CupsApi* cups = CupsLib();
  if (!cups) return g_cups;
  cups_dest_t* dests = nullptr;
  const int n = cups->getDests(CUPS_HTTP_DEFAULT, &dests);
  for (int i = 0; i < n; ++i) {
    // An instance is a second name of a queue; the queues are what print.
    if (dests[i].instance) continue;
    g_cups.names.push_back(dests[i].name);
    // Reached for plain queues only, so a default that is an instance leaves def empty and the
    // virtual printer becomes the default.
    if (dests[i].is_default) g_cups.def = dests[i].name;
  }
  // Frees the names as well; they have been copied into std::string by now.
  cups->freeDests(n, dests);
  return g_cups;
}

// The document itself holds every copy, so that every output (a file, a
// PDF queue, paper) has them: uncollated ones repeat each page where it
// ends, collated ones the whole set of pages when the document ends.
int UncollatedCopies(const Printer* p) {
  // A count of zero or less means one copy. At most one of the two functions exceeds 1: three
  // copies give 1 here and 3 in CollatedCopies when collating, and 3 and 1 otherwise.
  return p->dm.dmCollate == DMCOLLATE_TRUE ? 1 : std::max<int>(1, p->dm.dmCopies);
}
int CollatedCopies(const Printer* p) {
  return p->dm.dmCollate == DMCOLLATE_TRUE ? std::max<int>(1, p->dm.dmCopies) : 1;
}

// Hands the finished PDF to the queue; false when CUPS refuses the job.
bool SubmitJob(const Printer* p, const std::string& file, const char* title) {
  const CupsApi* cups = CupsLib();
  if (!cups) return false;
  cups_option_t* options = nullptr;
  int count = 0;
  // The copies are in the file already (a PDF queue makes no copies of its own).
  count = cups->addOption("copies", "1", count, &options);
  // The name is held in CP932 while CUPS wants UTF-8. The result is the job's id, or 0 when the
  // job was refused.
  const int job = cups->printFile(CUPS_HTTP_DEFAULT, wp::Cp932ToUtf8(p->name).c_str(), file.c_str(),
                                  title && *title ? title : "Wagemont", count, options);
  // addOption allocated the array, so it is freed whether or not the job was accepted.
  cups->freeOptions(count, options);
  return job > 0;
}

// Makes a document name usable as one path component: "a/b:c" becomes "a_b_c". An empty name, "."
// and ".." become "document", as they would name no file or a directory.
std::string SafeName(const std::string& utf8) {
  std::string s;
  // Where char is signed, bytes of multi-byte UTF-8 characters are negative; the c >= 0 test keeps
  // them from being taken for control characters.
  for (char c : utf8) s += (c == '/' || c == '\\' || c == ':' || (c >= 0 && c < 0x20)) ? '_' : c;
  if (s.empty() || s == "." || s == "..") s = "document";
  return s;
}

bool EndsWithPng(const std::string& s) {
  if (s.size() < 4) return false;
  std::string e = s.substr(s.size() - 4);
  // The cast matters for bytes above 0x7F, since tolower is undefined for negative values other
  // than EOF.
  for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return e == ".png";
}

// Creates the parents from the top down: "/a/b" makes "/a/" and then "/a/b". Results are not
// looked at, so a directory that exists already is no obstacle.
void Mkdirs(const std::string& dir) {
  std::string cur;
  for (size_t i = 0; i < dir.size(); ++i) {
    cur += dir[i];
    if (dir[i] == '/' && cur.size() > 1) mkdir(cur.c_str(), 0700);
  }
  mkdir(dir.c_str(), 0700);
}

// A recorded page onto the PDF, as a page of its own.
void PlayPage(Printer* p, cairo_surface_t* page) {
  // The caller keeps ownership of the page, which lets RepeatCollated play it again. Recording and
  // PDF both measure in points, so no scaling is needed.
  cairo_t* cr = cairo_create(p->pdf);
  cairo_set_source_surface(cr, page, 0, 0);
  cairo_paint(cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  ++p->pages;
}

void BindPage(DC* dc, Printer* p) {
  if (p->png) {
    // A PNG page has one surface unit per device pixel.
    SetSurface(dc, p->page, p->pw, p->ph);
    dc->raster = true;
    dc->unit = 1.0;
  } else {
    // When copies are collated the page is a recording; otherwise drawing goes straight into the
    // PDF.
    SetSurface(dc, p->page ? p->page : p->pdf, p->pw, p->ph);
    dc->raster = false;
    // PDF units are points, 72 to the inch: at 300 dpi one device pixel is 0.24 points.
    dc->unit = 72.0 / p->dpi;
  }
}

// True when the document was kept: written, or accepted by its queue.
bool CloseDoc(Printer* p, bool keep) {
  // Still set when a document is aborted in the middle of a PNG or recorded page; that page is
  // dropped.
  if (p->page) {
    cairo_surface_destroy(p->page);
    p->page = nullptr;
  }
  for (cairo_surface_t* r : p->recorded) cairo_surface_destroy(r);
  p->recorded.clear();
  if (p->pdf) {
    // Finishing writes the rest of the PDF, so write errors may show up only now. The status is
    // therefore read after it and before the surface is destroyed.
    cairo_surface_finish(p->pdf);
    const bool ok = cairo_surface_status(p->pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(p->pdf);
    p->pdf = nullptr;
    if (keep && ok && p->pages > 0) {
      if (p->cups) {
        // Has to come before file.reset() below, which removes the temporary that is being sent.
        keep = SubmitJob(p, p->temp, p->title.c_str());
      } else if (p->file && p->file->Commit()) {
        p->written.push_back(p->output);
      } else {
        keep = false;
      }
    }
    p->file.reset();  // an unfinished or submitted temporary goes
  }
  // PNG pages already stand under their final names, so dropping the document means deleting them.
  // A dropped PDF existed only as a temporary.
  if (!keep && p->png)
    for (const auto& f : p->written) std::remove(f.c_str());
  t_lastFiles = keep ? p->written : std::vector<std::string>{};
  p->written.clear();
  p->inDoc = p->inPage = false;
  p->pages = 0;
  return keep;
}

}  // namespace

// Frees what a metafile or printer DC holds beyond the common state. prn is nulled after the
// delete, so a second call on a printer DC finds nothing to do.
void ReleaseSpecialDC(DC* dc) {
  if (dc->type == DCType::Metafile) {
    ReleaseMetafileDC(dc);
    return;
  }
  if (Printer* p = dc->prn) {
    if (p->inDoc) CloseDoc(p, false);  // a document never ended is dropped
    SetSurface(dc, nullptr, 1, 1);
    delete p;
    dc->prn = nullptr;
  }
}

// Sets handled to false for a DC without a printer and for an unknown index, so that the caller
// can tell such a 0 from a real one.
int PrinterCaps(DC* dc, int index, bool* handled) {
  Printer* p = dc->prn;
  *handled = p != nullptr;
  if (!p) return 0;
  switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return DT_RASPRINTER;
    // Back from pixels to millimetres: 2480 * 25.4 / 300 = 209.97, which rounds to 210.
    case HORZSIZE: return static_cast<int>(std::lround(p->pw * 25.4 / p->dpi));
    case VERTSIZE: return static_cast<int>(std::lround(p->ph * 25.4 / p->dpi));
    // The whole sheet counts as printable, so physical and printable sizes agree and the offsets
    // are 0.
    case HORZRES: case PHYSICALWIDTH: return p->pw;
    case VERTRES: case PHYSICALHEIGHT: return p->ph;
    case PHYSICALOFFSETX: case PHYSICALOFFSETY: return 0;
    case LOGPIXELSX: case LOGPIXELSY: return p->dpi;
    case BITSPIXEL: return 24;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case ASPECTX: case ASPECTY: return 100;
    // The diagonal of the 100 by 100 aspect above: 100 * sqrt(2) is about 141.
    case ASPECTXY: return 141;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHDIB | RC_BITMAP64;
    case SCALINGFACTORX: case SCALINGFACTORY: return 0;
    default: *handled = false; return 0;
  }
}

}  // namespace gdi

using namespace gdi;

namespace wp {

const char kVirtualPrinter[] = "Wagemont Printer";

// The virtual printer comes first; EnumPrintersA counts on index 0 when it sets the attributes.
std::vector<std::string> PrinterNames() {
  std::vector<std::string> out{kVirtualPrinter};
  for (const auto& n : Cups().names) out.push_back(Utf8ToCp932(n));
  return out;
}

std::string DefaultPrinterName() {
  const auto& c = Cups();
  return c.def.empty() ? std::string(kVirtualPrinter) : Utf8ToCp932(c.def);
}

// Returns false for a null out or an unknown name and leaves out untouched. A null or empty name
// means the default printer.
bool GetPrinterDefaults(const char* printer, DEVMODEA* out) {
  if (!out) return false;
  const std::string name = printer && *printer ? printer : DefaultPrinterName();
  const auto names = PrinterNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) return false;
  *out = DEVMODEA{};
  // Copies at most 31 bytes into a zeroed field, so the name stays terminated. MakePrinterDC has
  // to cope with names cut here.
  std::strncpy(reinterpret_cast<char*>(out->dmDeviceName), name.c_str(), CCHDEVICENAME - 1);
  out->dmSpecVersion = DM_SPECVERSION;
  out->dmSize = sizeof(DEVMODEA);
  out->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_COLLATE | DM_COLOR;
  out->dmOrientation = DMORIENT_PORTRAIT;
  out->dmPaperSize = DMPAPER_A4;
  out->dmScale = 100;
  out->dmCopies = 1;
  out->dmPrintQuality = 300;
  out->dmYResolution = 300;
  out->dmColor = DMCOLOR_COLOR;
  out->dmCollate = DMCOLLATE_FALSE;
  return true;
}

std::string PrintOutputFolder() {
  if (const char* e = std::getenv("WAGEMONT_PRINT_DIR"); e && *e) return e;
  return DataRoot() + "/print";
}

std::vector<std::string> LastPrintedFiles() { return t_lastFiles; }

// The next call of Cups asks the server again. Whether libcups could be loaded is remembered
// elsewhere and is not tried anew.
void RefreshPrinters() {
  std::lock_guard<std::mutex> lock(g_cupsMutex);
  g_cups = CupsList{};
}

// Builds a DEVNAMES block: the header, then three terminated strings that it finds by offset. The
// caller owns the handle, which is null when the allocation fails.
HGLOBAL DevNamesFor(const std::string& printer) {
  // Room for the header comes first, so offsets count from the start of the block: with its 8
  // bytes "winspool" lies at 8 and the device name at 17.
  std::vector<char> b(sizeof(DEVNAMES));
  auto add = [&](const std::string& s) {
    const WORD at = static_cast<WORD>(b.size());
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return at;
  };
  DEVNAMES dn{};
  dn.wDriverOffset = add("winspool");
  dn.wDeviceOffset = add(printer);
  dn.wOutputOffset = add(printer == kVirtualPrinter ? "FILE:" : "CUPS:");
  dn.wDefault = printer == DefaultPrinterName() ? 1 : 0;
  // The header goes in last, since the offsets are known only once the strings are placed.
  std::memcpy(b.data(), &dn, sizeof dn);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, b.size());
  if (h) {
    std::memcpy(GlobalLock(h), b.data(), b.size());
    GlobalUnlock(h);
  }
  return h;
}

}  // namespace wp

namespace {
// Takes the name from device, then from the DEVMODE, then from the default printer. Returns null
// when no printer matches.
HDC MakePrinterDC(LPCSTR device, const DEVMODEA* dm) {
  std::string name = device && *device ? device : (dm && dm->dmDeviceName[0] ? reinterpret_cast<const char*>(dm->dmDeviceName) : "");
  if (name.empty()) name = wp::DefaultPrinterName();
  auto* p = new Printer;
  if (!wp::GetPrinterDefaults(name.c_str(), &p->dm)) {
    // Device names are cut to 31 bytes in a DEVMODE: match on that prefix.
    bool found = false;
    for (const auto& n : wp::PrinterNames())
      if (n.compare(0, CCHDEVICENAME - 1, name.substr(0, CCHDEVICENAME - 1)) == 0) {
        name = n;
        found = wp::GetPrinterDefaults(n.c_str(), &p->dm);
        break;
      }
    if (!found) {
      delete p;
      return nullptr;
    }
  }
  p->name = name;
  p->cups = name != wp::kVirtualPrinter;
  if (dm) {
    // Only flagged fields are taken over; the others keep the printer's defaults.
    const DWORD f = dm->dmFields;
    if (f & DM_ORIENTATION) p->dm.dmOrientation = dm->dmOrientation;
    if (f & DM_PAPERSIZE) p->dm.dmPaperSize = dm->dmPaperSize;
    // The defaults do not carry the two paper dimension flags, and PageSize ignores the values
    // without them, so the flag is set along with the value.
    if (f & DM_PAPERLENGTH) p->dm.dmPaperLength = dm->dmPaperLength, p->dm.dmFields |= DM_PAPERLENGTH;
    if (f & DM_PAPERWIDTH) p->dm.dmPaperWidth = dm->dmPaperWidth, p->dm.dmFields |= DM_PAPERWIDTH;
    if (f & DM_COPIES) p->dm.dmCopies = dm->dmCopies;
    if (f & DM_COLLATE) p->dm.dmCollate = dm->dmCollate;
    if (f & DM_PRINTQUALITY) p->dm.dmPrintQuality = dm->dmPrintQuality;
  }
  PageSize(p);
  auto* dc = new DC;
  dc->type = DCType::Printer;
  dc->prn = p;
  dc->dpiX = dc->dpiY = p->dpi;
  dc->raster = false;
  // Until a page starts, drawing has nowhere to go; the state still works.
  InitDC(dc);
  Register(dc);
  dc->width = p->pw;
  dc->height = p->ph;
  return reinterpret_cast<HDC>(dc);
}

bool IsDisplay(LPCSTR driver) { return driver && strcasecmp(driver, "DISPLAY") == 0; }
}  // namespace

// "DISPLAY" without a device gives a memory DC. Otherwise the driver name plays no part: device
// and dm choose the printer.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const DEVMODEA* dm) {
  if (IsDisplay(driver) && (!device || !*device)) return CreateCompatibleDC(nullptr);
  return MakePrinterDC(device, dm);
}

// An information context is an ordinary DC here and can print as well.
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* dm) {
  return CreateDCA(driver, device, output, dm);
}

// Allowed between pages, refused within one. Orientation and paper size are the fields it takes;
// an open PDF gets the new size at the next StartPage.
HDC ResetDCA(HDC hdc, const DEVMODEA* dm) {
  DC* dc = GetDC(hdc);
  if (!dc || !dc->prn || !dm || dc->prn->inPage) return nullptr;
  Printer* p = dc->prn;
  if (dm->dmFields & DM_ORIENTATION) p->dm.dmOrientation = dm->dmOrientation;
  if (dm->dmFields & DM_PAPERSIZE) p->dm.dmPaperSize = dm->dmPaperSize;
  PageSize(p);
  dc->width = p->pw;
  dc->height = p->ph;
  dc->clipDirty = true;
  return hdc;
}

// Returns a job number counted within the process, unrelated to the id CUPS gives. inDoc is set
// last, so a failed start leaves the DC ready for another try.
int StartDocA(HDC hdc, const DOCINFOA* info) {
  DC* dc = GetDC(hdc);
  if (!dc || !dc->prn || dc->prn->inDoc) return SP_ERROR;
  Printer* p = dc->prn;
  std::string out;
  if (info && info->lpszOutput && *info->lpszOutput) {
    out = HostPath(info->lpszOutput);
    if (out.empty()) return SP_ERROR;
  } else if (!p->cups) {
    const std::string folder = wp::PrintOutputFolder();
    Mkdirs(folder);
    const std::string doc = SafeName(info && info->lpszDocName ? wp::Cp932ToUtf8(info->lpszDocName) : "document");
    out = folder + "/" + doc + ".pdf";
    // Looks for a free name: report.pdf, then report-2.pdf, report-3.pdf and so on.
    for (int i = 2; access(out.c_str(), F_OK) == 0 && i < 10000; ++i)
      out = folder + "/" + doc + "-" + std::to_string(i) + ".pdf";
  }
  // A queue gets a PDF whatever the output name says.
  p->png = !p->cups && EndsWithPng(out);
  p->pages = 0;
  p->written.clear();
  if (p->png) {
    // The base without its extension: "x.png" yields x-1.png, x-2.png and so on.
    p->output = out.substr(0, out.size() - 4);
  } else {
    p->output = out;
    // An owner-only temporary of the private writer: beside the file, or in
    // the data root for a queue's job (payslips never sit in /tmp).
    p->file = std::make_unique<wp::PrivateFile>();
    if (!p->file->Open(p->cups ? std::string() : out, p->cups ? wp::PrivateFile::kDataRoot : wp::PrivateFile::kBeside))
      return p->file.reset(), SP_ERROR;
    p->temp = p->file->TempPath();
    // The size is in points: 2480 pixels at 300 dpi are 595.2.
    p->pdf = cairo_pdf_surface_create(p->temp.c_str(), p->pw * 72.0 / p->dpi, p->ph * 72.0 / p->dpi);
    if (cairo_surface_status(p->pdf) != CAIRO_STATUS_SUCCESS) {
      // cairo returns a surface object even on failure, and it has to be destroyed like any other.
      cairo_surface_destroy(p->pdf);
      p->pdf = nullptr;
      p->file.reset();
      return SP_ERROR;
    }
    p->title = info && info->lpszDocName ? wp::Cp932ToUtf8(info->lpszDocName) : std::string();
    if (!p->title.empty()) cairo_pdf_surface_set_metadata(p->pdf, CAIRO_PDF_METADATA_TITLE, p->title.c_str());
  }
  p->inDoc = true;
  static int job = 0;
  return ++job;
}

int StartPage(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc || !dc->prn || !dc->prn->inDoc || dc->prn->inPage) return SP_ERROR;
  Printer* p = dc->prn;
  if (p->png) {
    p->page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p->pw, p->ph);
    if (cairo_surface_status(p->page) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(p->page);
      p->page = nullptr;
      return SP_ERROR;
    }
    cairo_t* cr = cairo_create(p->page);
    // A new image is all zero, which is black in RGB24, so the paper is painted white first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
  } else {
    const double w = p->pw * 72.0 / p->dpi, h = p->ph * 72.0 / p->dpi;
    // Must precede drawing on the page. It also picks up a size changed by ResetDCA since the last
    // page.
    cairo_pdf_surface_set_size(p->pdf, w, h);
    if (CollatedCopies(p) > 1) {
      // Recorded, to be played again for each further copy.
      const cairo_rectangle_t extents{0, 0, w, h};
      p->page = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
      if (cairo_surface_status(p->page) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(p->page);
        p->page = nullptr;
        return SP_ERROR;
      }
    }
  }
  BindPage(dc, p);
  p->inPage = true;
  return 1;
}

// Emits the page and its uncollated copies. inPage is cleared even when a file could not be
// written, so the caller may go on or abort.
int EndPage(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc || !dc->prn || !dc->prn->inPage) return SP_ERROR;
  Printer* p = dc->prn;
  const int copies = UncollatedCopies(p);
  int rc = 1;
  if (p->png) {
    // Stops at the first file that fails. Two pages in two copies give files 1 and 2 for the first
    // page, 3 and 4 for the second.
    for (int c = 0; c < copies && rc > 0; ++c) {
      const std::string file = p->output + "-" + std::to_string(++p->pages) + ".png";
      if (WritePng(p->page, file)) p->written.push_back(file);
      else rc = SP_OUTOFDISK;
    }
    // The DC lets go of the surface before it is destroyed.
    SetSurface(dc, nullptr, p->pw, p->ph);
    cairo_surface_destroy(p->page);
    p->page = nullptr;
  } else if (p->page) {
    SetSurface(dc, nullptr, p->pw, p->ph);
    // This is the first collated copy; RepeatCollated plays the others from recorded.
    PlayPage(p, p->page);
    p->recorded.push_back(p->page);
    p->page = nullptr;
  } else {
    cairo_t* cr = Cairo(dc);
    // cairo_copy_page emits the page and keeps its content, and the show_page below emits the last
    // copy: three copies are two copies and one show.
    for (int c = 1; c < copies; ++c) cairo_copy_page(cr);  // the page stays for the next copy
    cairo_show_page(cr);
    p->pages += copies;
    SetSurface(dc, nullptr, p->pw, p->ph);
  }
  p->inPage = false;
  return rc;
}

// The further collated copies: every page again, in order.
static bool RepeatCollated(Printer* p) {
  const int copies = CollatedCopies(p);
  if (p->png) {
    // Fixed before the loop because written grows in it. Two pages in three copies: files 1 and 2
    // exist, 3 and 4 are the second set, 5 and 6 the third.
    const size_t first = p->written.size();
    for (int c = 1; c < copies; ++c)
      for (size_t i = 0; i < first; ++i) {
        const std::string file = p->output + "-" + std::to_string(++p->pages) + ".png";
        std::error_code ec;
        std::filesystem::copy_file(p->written[i], file, std::filesystem::copy_options::overwrite_existing, ec);
        // False makes CloseDoc drop the document with the files written so far.
        if (ec) return false;
        p->written.push_back(file);
      }
    return true;
  }
  for (int c = 1; c < copies; ++c)
    for (cairo_surface_t* page : p->recorded) PlayPage(p, page);
  return true;
}

// Ends a page left open, then closes the document. On the virtual printer a document without pages
// has written no file and so returns SP_ERROR.
int EndDoc(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc || !dc->prn || !dc->prn->inDoc) return SP_ERROR;
  if (dc->prn->inPage) EndPage(hdc);
  SetSurface(dc, nullptr, dc->prn->pw, dc->prn->ph);
  // The argument is evaluated before the call, so the copies are made while the recordings and the
  // PDF still exist.
  const bool kept = CloseDoc(dc->prn, RepeatCollated(dc->prn));
  // A queue that refused the job is a failure, as is a file not written.
  if (dc->prn->cups) return kept ? 1 : SP_ERROR;
  return wp::LastPrintedFiles().empty() ? SP_ERROR : 1;
}

// Also valid in the middle of a page; PNG pages already written are removed.
int AbortDoc(HDC hdc) {
  DC* dc = GetDC(hdc);
  if (!dc || !dc->prn || !dc->prn->inDoc) return SP_ERROR;
  SetSurface(dc, nullptr, dc->prn->pw, dc->prn->ph);
  CloseDoc(dc->prn, false);
  return 1;
}

// Supports levels 4 and 5 and is meant to be called twice: a missing or short buffer returns FALSE
// with the size in needed. The flags and the server name are ignored.
BOOL EnumPrintersA(DWORD, LPSTR, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned) {
  if ((level != 4 && level != 5) || !needed || !returned) return FALSE;
  const auto names = wp::PrinterNames();
  const size_t rec = level == 4 ? sizeof(PRINTER_INFO_4A) : sizeof(PRINTER_INFO_5A);
  size_t total = rec * names.size();
  // Besides its name each record needs "FILE" and a terminator (5 bytes) at level 5, or one zero
  // for an empty server name at level 4. "Wagemont Printer" at level 5 takes 16 + 1 + 5 = 22
  // bytes.
  for (const auto& n : names) total += n.size() + 1 + (level == 5 ? 5 : 1);
  *needed = static_cast<DWORD>(total);
  *returned = 0;
  if (!buffer || size < total) return FALSE;
  // The strings follow the whole array of records, which point into the same buffer.
  char* strings = reinterpret_cast<char*>(buffer) + rec * names.size();
  for (size_t i = 0; i < names.size(); ++i) {
    char* name = strings;
    std::memcpy(strings, names[i].c_str(), names[i].size() + 1);
    strings += names[i].size() + 1;
    const DWORD attr = i == 0 ? PRINTER_ATTRIBUTE_LOCAL : PRINTER_ATTRIBUTE_NETWORK;
    if (level == 4) {
      auto* r = reinterpret_cast<PRINTER_INFO_4A*>(buffer) + i;
      *r = PRINTER_INFO_4A{name, strings, attr};
      *strings++ = 0;
    } else {
      auto* r = reinterpret_cast<PRINTER_INFO_5A*>(buffer) + i;
      std::memcpy(strings, "FILE", 5);
      *r = PRINTER_INFO_5A{name, strings, attr, 15000, 45000};
      strings += 5;
    }
  }
  *returned = static_cast<DWORD>(names.size());
  return TRUE;
}

// The size counts the terminator. It is set on success and also when the buffer is missing or too
// short.
BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD size) {
  if (!size) return FALSE;
  const std::string n = wp::DefaultPrinterName();
  const DWORD need = static_cast<DWORD>(n.size() + 1);
  if (!buffer || *size < need) {
    *size = need;
    return FALSE;
  }
  std::memcpy(buffer, n.c_str(), need);
  *size = need;
  return TRUE;
}
