// Backup devices: the layout of backup sets in a device file and the
// streams between a database file and a device, in large blocks and never
// the whole file in memory. Used by the instance statements only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wpdb {

class SqliteEngine;

namespace bk {

using Fields = std::map<std::string, std::string>;

struct SetInfo {
  Fields h;                  // header fields
  uint64_t image_at = 0;     // where the image starts in the device
  uint64_t image_len = 0;
};

// A header field, empty when the set has none.
std::string Field(const SetInfo& s, const char* key);

// The sets of a device, headers only. A set whose append never finished is
// not listed; a foreign or damaged device is an error.
bool ReadSets(const std::string& device, std::vector<SetInfo>* sets, std::string* err);

struct WriteOptions {
  bool init = false;      // the device is made anew (FORMAT, INIT)
  bool diff = false;      // only the pages that differ from the base map
  std::string base_map;   // page map of the full backup a differential builds on
  std::string base_lsn;   // ... and the LSN it must carry
  std::string new_map;    // where a full backup leaves its page map
  std::string lsn;        // LSN of the set written
  SqliteEngine* engine = nullptr;  // the database's open handle in this process, if any
};

// Pages the last image written by this thread read from the database, and
// whether that differential took its pages from the write record.
struct ImageStats {
  uint64_t pages_read = 0;
  bool tracked = false;
};
ImageStats LastImageStats();

// Writes one set of the database file `db` to the device: appended behind
// the sets there, or the device replaced through a temporary file when
// `init` (or when it is of the older layout). `h` holds the caller's header
// fields and receives Position, BackupSize, ImageKind, PageSize, PageCount.
// A failure leaves the device as it was.
bool WriteSet(const std::string& db, const std::string& device, const WriteOptions& o, Fields* h, std::string* err);

// Loads a set into `dst` through the online backup (so that open handles
// see the new contents); a differential is applied over its base set.
bool LoadSet(const std::string& device, const SetInfo& set, const std::string& base_device, const SetInfo* base,
             SqliteEngine& dst, std::string* err);

// Removes the temporary files that killed processes left beside `path`:
// "<name>.bak<pid>", "<name>.rst<pid>" and "<name>.tmp<pid>" with their
// journals.
void RemoveStaleTemps(const std::string& path);

// Makes `path` durable in its folder after a rename or create.
bool SyncFolder(const std::string& path);

}  // namespace bk
}  // namespace wpdb
