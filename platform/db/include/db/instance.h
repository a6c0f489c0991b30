// Instance-wide operations beyond the statements the system sends.
#pragma once

#include <string>

namespace wpdb {

// Drops every database an instance keeps on its server (the management
// database too), for instances made to be thrown away, such as a test's.
// The embedded engine keeps its databases in the instance folder, which is
// the caller's to remove: nothing is done for it. No connection may be open
// on the instance.
bool DropServerDatabases(const std::string& instance, std::string* err);

// For the tests that kill the program inside its writing: called before
// every write the embedded engine makes to a file (the database, its
// journal "-journal", its log "-wal"), with the file's name; null: none.
void SetWriteProbe(void (*probe)(const char* file));

}  // namespace wpdb
