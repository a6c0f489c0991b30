// The PostgreSQL driver: each database of an instance is a database of the
// server, named by the instance's prefix and the database's name. Only
// this driver includes libpq-fe.h.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"

namespace wpdb {

// Where an instance's server is, from the instance definition.
struct PgSettings {
  std::string host;    // host name, or the folder of the server's socket
  std::string port;    // empty: libpq's default
  std::string user;    // the role the component works as; empty: the system user
  std::string prefix;  // before every database name of the instance
  std::string sslmode;
  std::string maintenance = "postgres";  // where databases are made and dropped
  std::string folder;  // the instance folder, for copies on their way to a device
  std::string templates;  // before the names of the templates attached files are copied from; empty: none
};

// The instance on a server; null with a message when it cannot be reached.
std::unique_ptr<Server> MakePgServer(const PgSettings& s, std::string* err);

// Parameter markers (?, ?NNN, @name, :name) outside quotes and comments ->
// $1, $2, ... one per use. `names` receives the parameters as the embedded
// engine numbers them (their markers, "" for a plain ?), `slots` the
// parameter each $n takes.
std::string PgMarkers(std::string_view sql, std::vector<std::string>* names, std::vector<int>* slots);

}  // namespace wpdb
