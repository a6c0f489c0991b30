// Instance-wide operations beyond the statements the system sends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace wpdb {

// Drops every database an instance keeps on its server (the management
// database too), for instances made to be thrown away, such as a test's.
// The embedded engine keeps its databases in the instance folder, which is
// the caller's to remove: nothing is done for it. No connection may be open
// on the instance.
bool DropServerDatabases(const std::string& instance, std::string* err);

// The texts a failure's detail starts with when the database server lost
// the session or cannot be reached; the server library's own text follows.
inline constexpr char kServerLostText[] = "The connection to the database server was lost: ";
inline constexpr char kServerUnreachableText[] = "The database server cannot be reached: ";
// The server ended the session while it kept running (another
// workstation's single-user switch, an administrator): the session is not
// made again; the database must be opened anew.
inline constexpr char kSessionEndedText[] = "The database server ended this session: ";
// Whether a failure's detail is one of the three above.
bool IsServerLost(std::string_view detail);
// Losses of the server this process has seen, and sessions it ended: one
// for a stop of the server, however many sessions meet it, until a
// session is made again.
uint64_t ServerLosses();
// For the tests that kill the program inside its writing: called before
// every write the embedded engine makes to a file (the database, its
// journal "-journal", its log "-wal"), with the file's name; null: none.
void SetWriteProbe(void (*probe)(const char* file));

}  // namespace wpdb
