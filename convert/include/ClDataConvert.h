// ClDataConvert: the data conversion's facade, as the program calls it.
// Each entry creates its own worker (a previous one is deleted first),
// which lives until the facade goes so that the source versions can be
// asked after. The conversion of an older installation into new databases
// of this program's instance (ExecDataConvert), and the layout chain of a
// company database whose data came from an older source
// (ConvertDataLayout). The older products' versions are the tables
// verZAM and verQEL.
#pragma once

#include <cstddef>
#include <cstdint>

class CWnd;
class ClConvDetect;
class ClScaleDlg;
class ClDataConvertProc;
class _CSysDB;

#pragma pack(push, 1)
// A schema version and the product version that wrote it.
struct __attribute__((packed)) StSYSTYPEINFO {
  int32_t SchemaVersion;
  int32_t ProductVersion;
};
#pragma pack(pop)

inline constexpr int kVerZamCount = 39;
inline constexpr int kVerQelCount = 2;
extern const StSYSTYPEINFO verZAM[kVerZamCount];
extern const StSYSTYPEINFO verQEL[kVerQelCount];

class ClDataConvert {
 public:
  ClDataConvert() = default;
  ~ClDataConvert();
  ClDataConvert(const ClDataConvert&) = delete;
  ClDataConvert& operator=(const ClDataConvert&) = delete;

  // An older installation found on this computer (mode 0), or the older
  // databases a restore put on this instance under their backup names
  // (mode 1, `code` the restored data's version code; no screen calls it)
  // into a new management database and one company database per source
  // company. 0 done, 1 nothing to convert, 2 cancelled, 3 declined (a new
  // empty start), or a negative message id; a failure leaves nothing made
  // and the source as it was.
  long ExecDataConvert(long mode, long code, CWnd* parent);
  // The layout chain of the company database the data manager holds from
  // max(s, its stored version) through the upgrade runner
  // (ClDataUpgrader.h): inside the caller's transaction when one is open
  // (no backup, the steps nested in it), else after a backup, a
  // transaction per step; then s recorded as the source version (DLGIT
  // 26000/26001, branch 1). 0, or a negative message id.
  long ConvertDataLayout(long s);
  // The import's layout pass over this program's own export file of an
  // earlier data version (ClInitiator::SetImportLayoutPass): the chain of
  // a facade of its own in the company transaction (set 16), committed
  // whole or rolled back with the failing step's detail kept.
  static long ImportLayoutPass(long s);
  // A new company database `companyNo` (its data file `dataFilePath`,
  // catalogued as `companyName`) filled from the older products' backup
  // cabinets: kind 0 the payroll cabinet, 1 the personnel one, 2 both
  // (every path given, also one the kind does not read); an empty name
  // becomes the company's own from the backup (else "インポートデータ"). 0 done, 1 ended
  // without import (nothing made), or a negative message id: then no
  // company database, no catalogue entry and no company open; the
  // cabinets are only read.
  long ImportConvert(long companyNo, const char* zamCabinet, const char* qelCabinet, const char* companyName,
                     const char* dataFilePath, long sourceKind, long reserved1, long reserved2, ClScaleDlg* progress);
  // The same from the older products' export files themselves (copies of
  // them are worked on; the files are only read).
  long ImportExportFiles(long companyNo, const char* zamFile, const char* qelFile, const char* companyName,
                         const char* dataFilePath, long sourceKind, ClScaleDlg* progress);
  // What an older backup cabinet holds: 0 the payroll product's export
  // file, 1 the personnel product's; -1 no cabinet (the file does not
  // begin "MSCF"); -10209 with a detail naming the file when it cannot be
  // unpacked or holds neither. `name` (when given) gets the export
  // header's comment, empty when it has none.
  static long OlderBackupKind(const char* path, char* name, size_t size);
  // An older product's export file: 0 the payroll product's (inside this
  // program's outer header or bare), 1 the personnel product's; -1 any
  // other file (this program's own export files among them).
  static long OlderExportKind(const char* path, char* name, size_t size);
  long GetZamSchemaVer() const;
  long GetQelSchemaVer() const;
  // The new management database closed and dropped.
  long DropNewMngDB();
  ClDataConvertProc* Worker() const { return m_proc; }

  // What a conversion killed mid-way left: the databases its journal
  // (<data root>/settings/convert.journal) lists are dropped (one gone
  // already is passed over) and the journal removed. 1 something was
  // removed (the caller shows 32007), 0 no journal, or a negative id
  // (the journal then stays for the next start).
  static long RemoveUnfinished(_CSysDB* sys);
  // What a killed import of the older products' files left: the work
  // folders of the data folder and the temporary databases with the rows
  // they were loaded with (the import makes them again when missing).
  // 0, or the negative id of a database that could not be dropped.
  static long RemoveImportLeftovers(_CSysDB* sys);

 private:
  long NewWorker();
  long ImportInto(long companyNo, const char* zam, const char* qel, const char* companyName, const char* dataFilePath,
                  long sourceKind, long reserved1, long reserved2, ClScaleDlg* progress, bool cabinets);
  void ReleaseMarks();
  ClDataConvertProc* m_proc = nullptr;
  ClConvDetect* m_marks = nullptr;
};
