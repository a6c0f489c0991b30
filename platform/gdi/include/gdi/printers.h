// Printers: the virtual printer that always exists (pages become a PDF file,
// or PNG images when the output name ends in ".png") and the CUPS queues
// when CUPS is there. Printer DCs come from CreateDC (gdi/gdi.h).
#pragma once

#include <string>
#include <vector>

#include "gdi/gdi.h"

#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010

struct PRINTER_INFO_4A {
  LPSTR pPrinterName;
  LPSTR pServerName;
  DWORD Attributes;
};
struct PRINTER_INFO_5A {
  LPSTR pPrinterName;
  LPSTR pPortName;
  DWORD Attributes;
  DWORD DeviceNotSelectedTimeout;
  DWORD TransmissionRetryTimeout;
};
using PRINTER_INFO_4 = PRINTER_INFO_4A;
using PRINTER_INFO_5 = PRINTER_INFO_5A;

// Levels 4 and 5; the strings live in the caller's buffer after the records.
BOOL EnumPrintersA(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned);
BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD size);
#define EnumPrinters EnumPrintersA
#define GetDefaultPrinter GetDefaultPrinterA

namespace wp {

// "Wagemont Printer": writes files, never fails for want of a device.
extern const char kVirtualPrinter[];

// The virtual printer first, then the CUPS destinations, CP932.
std::vector<std::string> PrinterNames();
// The CUPS default destination when there is one, else the virtual printer.
std::string DefaultPrinterName();
// The movable DEVNAMES block of a printer: driver "winspool", the device,
// its port ("FILE:" for the virtual printer, "CUPS:" else), the default flag.
HGLOBAL DevNamesFor(const std::string& printer);
// A DEVMODE with the printer's defaults: A4 portrait, one copy, 300 dpi.
bool GetPrinterDefaults(const char* printer, DEVMODEA* out);
// Where the virtual printer puts a document that names no output file:
// <data root>/print, or $WAGEMONT_PRINT_DIR when set.
std::string PrintOutputFolder();
// The files the last finished document of this thread wrote (PDF, or PNG
// pages "<name>-<page>.png").
std::vector<std::string> LastPrintedFiles();
// Forgets the cached CUPS list (tests, or after printers were added).
void RefreshPrinters();

}  // namespace wp
