// The print library's records: one page of report data for SetFormData,
// the images of a page, a report type's settings, the format block and the
// printer-names block of a saved printer-settings file (.prn), and the PDF
// bookmark and split entries. Fixed layouts are byte-packed and checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "win/collections.h"
#include "win/cstring.h"

// One named part of a form switched on (1) or off (0).
struct StFLAGINFO {
  CString strName;
  int32_t nFlag;  // read as 16 bits
};

// One object entry: name, value, the cell of a type-9 object, and an
// optional property ("Visible" or "FillPattern") with its value.
struct StOBJINFO {
  CString strName;
  CString strValue;
  int32_t nIndex1;
  int32_t nIndex2;
  CString strProperty;
  int32_t nPropValue;
};

// One page of report data, built by the owner while it answers 1126.
struct StFORMINFO {
  CString strName;  // not read by the print manager
  int32_t nFlagCount;
  int32_t nObjCount;
  StFLAGINFO* pFlag;
  StOBJINFO* pObj;
};

struct StIMGINFO {
  int32_t nLeft, nTop, nWidth, nHeight;  // form coordinates, 0.01 mm
  CString strFile;
};
struct StIMGLIST {
  int32_t nCount;
  StIMGINFO* pImg;
};

#pragma pack(push, 1)
// The 32-bit print-dialog image inside the format block: the fields of a
// PRINTDLGA with byte packing. Handles in it mean nothing in a file; only
// the flags, page fields and copies are used, through these accessors.
struct __attribute__((packed)) StPRNDLGIMAGE {
  enum : uint32_t {
    kStructSize = 0, kFlags = 20, kFromPage = 24, kToPage = 26, kMinPage = 28, kMaxPage = 30, kCopies = 32,
    kSize = 66
  };
  uint8_t bytes[kSize];

  uint32_t Get32(uint32_t at) const {
    uint32_t v;
    std::memcpy(&v, bytes + at, 4);
    return v;
  }
  void Set32(uint32_t at, uint32_t v) { std::memcpy(bytes + at, &v, 4); }
  uint16_t Get16(uint32_t at) const {
    uint16_t v;
    std::memcpy(&v, bytes + at, 2);
    return v;
  }
  void Set16(uint32_t at, uint16_t v) { std::memcpy(bytes + at, &v, 2); }

  uint32_t Flags() const { return Get32(kFlags); }
  void SetFlags(uint32_t f) { Set32(kFlags, f); }
  uint16_t FromPage() const { return Get16(kFromPage); }
  uint16_t ToPage() const { return Get16(kToPage); }
  uint16_t MinPage() const { return Get16(kMinPage); }
  uint16_t MaxPage() const { return Get16(kMaxPage); }
  uint16_t Copies() const { return Get16(kCopies); }
  void SetFromPage(uint16_t v) { Set16(kFromPage, v); }
  void SetToPage(uint16_t v) { Set16(kToPage, v); }
  void SetMinPage(uint16_t v) { Set16(kMinPage, v); }
  void SetMaxPage(uint16_t v) { Set16(kMaxPage, v); }
  void SetCopies(uint16_t v) { Set16(kCopies, v); }
};
static_assert(sizeof(StPRNDLGIMAGE) == 66, "print-dialog image layout");

// A report type's format block: the first 151 bytes of its .prn file.
struct __attribute__((packed)) StSHOSHIKIINFO {
  int32_t lLeftMargin;   // 0.1 mm
  int32_t lTopMargin;    // 0.1 mm
  int16_t nScaleMode;    // 0 actual size, 1 free scale, 2 whole paper
  int16_t nScale;        // percent
  int32_t bKeepAspect;
  int32_t bAutoPaper;
  int32_t bCompanyName;
  int32_t bPageNo;
  int16_t nFirstPage;
  int16_t nLayout;       // 0 one page a sheet, 1 two, 2 four in Z order, 3 four in reversed N order
  int16_t nDateMode;     // 0 none, 1 date, 2 date and time
  char szTitle[51];
  StPRNDLGIMAGE pd;
};
static_assert(sizeof(StSHOSHIKIINFO) == 151, "format block layout");
static_assert(offsetof(StSHOSHIKIINFO, bAutoPaper) == 16 && offsetof(StSHOSHIKIINFO, nDateMode) == 32 &&
                  offsetof(StSHOSHIKIINFO, szTitle) == 34 && offsetof(StSHOSHIKIINFO, pd) == 85,
              "format block offsets");

// The printer a report type was set up for.
struct __attribute__((packed)) StSHOSHIKI2INFO {
  char szDriverName[260];
  char szDeviceName[260];
};
static_assert(sizeof(StSHOSHIKI2INFO) == 520, "printer-names block layout");
#pragma pack(pop)

// One report type of a report id as FormDeck.ini lists it.
struct StChohyoFormInfo {
  CString strTypeName;  // TYPENAME
  CString strName;      // NAME, the default title
  int16_t nPaper;       // SIZE code << 8 | ORIENT
  CString strPrnName;   // PRNNAME
  CString strForm;      // FORM
};

// Every report type of a report id, for the format dialog's list.
struct StCHOHYOLIST {
  CString strChohyoID;
  int16_t nCount;
  int16_t nIndex;
  StChohyoFormInfo* pInfo;  // nCount entries, freed by the list's user with delete[]
};

struct StPDFBMARKINFO {
  int32_t nSelect;
  char szFile[261];
  int32_t nPage;
  int32_t nNumber;
  int32_t nValue3, nValue4;
  char szTitle[41];
};

struct StPDFSPLITINFO {
  int32_t nSelect;
  char szCode[20];
  char szName[261];
  char szPath[261];
  char szFile[261];
  int32_t nFirstPage, nLastPage;
};

// The print manager's PDF output settings, filled by the PDF output dialog.
// The storage usage comes first: the dialog is handed its address.
struct StPDFOUTINFO {
  double dUsage = -1.0;  // percent of the cloud storage in use, -1 until known
  char szPath[261] = {};  // the whole PDF
  CString strFolder;
  CString strCompany;  // company part of the default file name
  int32_t nPassword = 0;
  CString strPassword;  // used only with nPassword set; never saved
  int16_t nAction = 1;  // 1 open, 2 mail, 3 open the folder, 4 nothing; else the PDF is deleted
  int32_t nBookmark = 0, nSplit = 0, nTempWhole = 0, nCloud = 0;
};

// Print-dialog flags the library sets in the image.
enum : uint32_t {
  kPdAllPages = 0x0, kPdSelection = 0x1, kPdPageNums = 0x2, kPdNoSelection = 0x4, kPdCollate = 0x10,
  kPdReturnDefault = 0x400, kPdUseDevModeCopies = 0x40000, kPdHidePrintToFile = 0x100000,
  kPdNoWarning = 0x80, kPdNoPageNums = 0x8,
};

// A saved image set as its index file (.pri) describes it. The page paths
// are new char[300] blocks owned by the record's user
// (ClPrnMgr::ClearImageInfo frees them).
struct StPRNIMAGEINFO {
  int32_t lDate;          // yyyymmdd
  char szUserID[21];
  char szChohyoName[51];
  char szTypeName[61];
  int16_t nSize;          // paper code << 8 | landscape
  int32_t lPageCount;
  char szPrnPath[300];    // the settings file, full path
  CPtrArray arPagePath;   // char[300] full paths, in key order
};
