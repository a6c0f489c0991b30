// The company-data export file engine: writes every company table of an
// open company database into one export file (a 79-byte header, then one
// tagged record per row) and reads such a file back; reads and writes the
// header alone for the callers that only look at files. One engine serves
// one operation and is then destroyed.
#pragma once

#include <cstdint>

#include "win/types.h"

class CFile;
class ClScaleDlg;
struct IZAMDatabase;
struct IZAMRecordset;
struct IZAMImportCommand;
namespace expcat {
struct Layout;
}

#pragma pack(push, 1)
// The header of an export file, little-endian, 79 bytes.
struct __attribute__((packed)) StEXPHEAD {
  char magic[4];          // "KXPT"
  int32_t length;         // 79 (75 or 77 in older files)
  char product[8];        // "KWEN0005", no terminator
  int16_t year;
  uint8_t month;
  uint8_t day;
  int16_t version16;      // low 16 bits of `version`
  int16_t reserved1;
  uint8_t flags;          // 1; 5 in front of wrapped content; kExpEnded set by this build's export
  uint8_t flags2;
  // With kExpEnded: the file's end, which readers that do not know it pass
  // over (earlier files leave these bytes to no one): the records the file
  // holds and its length in bytes, the low 32 bits.
  uint32_t records;
  uint32_t fileLength;
  char comment[41];       // CP932, NUL-terminated
  int32_t version;        // SDBKT_SchemaVersion
};
#pragma pack(pop)
static_assert(sizeof(StEXPHEAD) == 79, "the header is 79 bytes");
inline constexpr uint8_t kExpEnded = 8;

// What an export file holds, read through without importing it.
struct StEXPSURVEY {
  StEXPHEAD head;
  bool ended;          // the file carries its end (this build's export): it was checked
  uint32_t records;    // every record
  uint32_t groups[6];  // the records of each progress group of the export
  uint32_t employees;  // SHED records
  uint32_t numbers;    // personal-number rows (MNHT)
};

// Result codes of the engine (HRESULT form).
inline constexpr long EXP_E_CREATE = static_cast<int32_t>(0x80040500u);   // the file cannot be created or opened
inline constexpr long EXP_E_READ = static_cast<int32_t>(0x80040502u);     // a read failed or stopped short
inline constexpr long EXP_E_WRITE = static_cast<int32_t>(0x80040503u);    // a write failed
inline constexpr long EXP_E_SHORT = static_cast<int32_t>(0x80040504u);    // a write wrote fewer bytes than asked
inline constexpr long EXP_E_RECORD = static_cast<int32_t>(0x80040505u);   // a malformed record
inline constexpr long EXP_E_NOTEXP = static_cast<int32_t>(0x80040595u);   // not an export file this operation takes
inline constexpr long EXP_E_PICTURE = static_cast<int32_t>(0x80040226u);  // an employee picture cannot be reached
inline constexpr long EXP_S_END = 0x00040EC6;                         // the file ended after a complete run

class _CSrvDBImpExp {
 public:
  // Any pointer may be null for the header operations.
  _CSrvDBImpExp(IZAMDatabase* db, IZAMRecordset* rs, ClScaleDlg* dialog);
  _CSrvDBImpExp(const _CSrvDBImpExp&) = default;
  _CSrvDBImpExp& operator=(const _CSrvDBImpExp&) = default;
  virtual ~_CSrvDBImpExp();

  // Writes the file `path` (a Windows path) anew: the file appears, whole,
  // only when everything was written; a failure leaves an earlier file of
  // that name as it was. `comment` is at most 40 bytes of CP932 (a longer
  // one is cut at a character boundary). 0 or a failure code.
  long Export(long value, char* path, char* comment);
  // Imports a current-format file into the engine's database in one
  // transaction: all of it or, on any failure, nothing. 0 or a code.
  // Rows of an earlier data version are brought up to this build before
  // the commit, unless `keepVersion`: then they stay at the file's version
  // for the caller's own layout pass.
  // `withoutNumbers`: the personal-number rows (MNHT) are read and left
  // out, for a company whose number store the file cannot bring.
  long Import(char* path, bool keepVersion = false, bool withoutNumbers = false);
  // Reads the file `path` through without importing it: the header
  // checked as Import checks it, every record framed and counted, and the
  // file's end held against it when the file carries one. 0, or the code
  // Import would give, with its detail.
  long Survey(char* path, StEXPSURVEY* survey);
  // Import a file of the older payroll product (75-byte header, product
  // "KWENPRO_" or "KWEN0005") or of the personnel and attendance product
  // (77-byte header and a 923-byte block, "KQEL0007" or "KQEL0008") into
  // a database with that product's tables (expcat::TempTableDDL), each
  // record unchanged, in one transaction. 0 or a code; a file of another
  // product is EXP_E_NOTEXP.
  long ImportZam(char* path);
  long ImportQel(char* path);
  // The header of the file `path` in the current layout (75- and 77-byte
  // headers widened). 0, EXP_E_CREATE, EXP_E_READ or EXP_E_NOTEXP; the
  // header is filled even for EXP_E_NOTEXP when the bytes could be read.
  long GetHeadInfo(char* path, StEXPHEAD* header);
  // 79 bytes from an open file (a CFile*) at its position: 0, or 1 when the
  // header says wrapped content follows; EXP_E_READ or EXP_E_NOTEXP.
  long ReadExpHeaderInfo(void* file, StEXPHEAD* header);
  // Writes a header (flags 5) at the position of an open file (a CFile*),
  // the data version read through the table accessor. 0; -1 when there is
  // no version; EXP_E_WRITE.
  long SetExpHeaderInfo(void* file, char* comment);

  // System error codes of the last failed creation and write of a file.
  unsigned long GetCreateError() const { return m_createError; }
  unsigned long GetWriteError() const { return m_writeError; }
  const StEXPHEAD& GetHeader() const { return m_head; }

 private:
  struct File;
  long ExportBody(File& file);
  long ReadDataVersion(int32_t* version);
  long ExportHeader(File& file);
  long ExportTable(File& file, const expcat::Layout& layout);
  long ExportPicture(File& file, const unsigned char* record);
  long RunImport(char* path, int format, bool keepVersion = false, bool withoutNumbers = false);
  long OpenToRead(File& file, char* path);
  long ImportBody(File& file, int format);
  long LayoutOf(int format, uint32_t tag, const expcat::Layout** layout);
  long ReadRecord(File& file, const expcat::Layout& layout, unsigned char* record, int32_t* pictureSize);
  long NextTag(File& file, const expcat::Layout& layout, uint32_t* tag);
  long CheckEnd(File& file);
  long CheckCount();
  long ImportHeader(File& file, uint32_t* tag);
  long ImportHeaderZam(File& file, uint32_t* tag);
  long ImportHeaderQel(File& file, uint32_t* tag);
  long ImportHeaderOld(File& file, uint32_t* tag, bool zam);
  long ImportTable(File& file, const expcat::Layout& layout, uint32_t* tag);
  void Progress(const char* text, long percent);
  void Pump();
  bool LogTableUsable();
  bool HasLogTable();
  static void FillHeader(StEXPHEAD* head, int32_t version, uint8_t flags, const char* comment);

  IZAMDatabase* m_db;
  IZAMRecordset* m_rs;
  IZAMImportCommand* m_command = nullptr;
  ClScaleDlg* m_dialog;
  StEXPHEAD m_head{};
  long m_value = 0;
  char* m_comment = nullptr;
  unsigned char m_zamBlock[882]{};  // behind an older payroll header of version 30000 on
  unsigned char m_qelBlock[923]{};  // behind every personnel header
  unsigned char m_zamHead[75]{};
  unsigned char m_qelHead[77]{};
  unsigned long m_createError = 0;
  unsigned long m_writeError = 0;
  bool m_logTable = true;  // LGDT has its columns
  bool m_withoutNumbers = false;
  uint32_t m_records = 0;  // written by an export, read by an import
  bool m_quit = false;     // a quit taken from the queue during an import
  int m_quitCode = 0;
};

// Test seams: the engine's file writes go through Write and its reads
// through Read (write(2) and read(2) by default), so a test can make the
// disk fill up or stop an import at a chosen byte; the header's date comes
// from Today (the local date by default).
namespace impexphook {
extern long (*Write)(int fd, const void* data, unsigned long size);
extern long (*Read)(int fd, void* data, unsigned long size);
extern void (*Today)(SYSTEMTIME* t);
}
