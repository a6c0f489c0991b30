// Pages written through the engine's own connections, recorded by a thin
// file layer over SQLite's default one, so that a differential backup
// reads only the pages changed since its base instead of the whole file.
// A record is trusted only while nothing else can have written: the caller
// checks SQLite's data_version for other connections' commits, and a write
// this layer cannot read (an unexpected log layout) spoils the record.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wpdb::track {

// The name of the recording file layer, registered on first use.
const char* Vfs();

class Tracker {
 public:
  // A page (from 1) written to the database or its log.
  void Page(uint32_t pgno);
  // A write the layer could not read: no record can be trusted.
  void Lost();

  // A full backup starts from this moment; `version` is the engine's
  // data_version read in the same moment.
  void BeginBase(int64_t version);
  // Its set and page map are durable under `lsn`: what was recorded since
  // BeginBase is the record of that base from now on.
  void CommitBase(const std::string& lsn);
  void DropBase();
  // The pages written since the base `lsn`, ascending, when every change
  // since is known: the base is the current one, nothing was lost, and
  // `version` is still the one of the base (no other connection committed).
  bool Since(const std::string& lsn, int64_t version, std::vector<uint32_t>* pages);

  // The file the layer opened, to tell a file replaced under its name.
  dev_t dev = 0;
  ino_t ino = 0;

 private:
  struct Record {
    bool on = false, lost = false;
    int64_t version = 0;
    std::string lsn;
    std::vector<uint64_t> bits;  // bit p-1 for page p
  };
  static void Mark(Record& r, uint32_t pgno);
  std::mutex m_;
  Record cur_, pending_;
};

// The tracker of a database file by the name SQLite opened it under
// (sqlite3_db_filename); null when the recording layer did not open it.
std::shared_ptr<Tracker> Find(const std::string& filename);

}  // namespace wpdb::track
