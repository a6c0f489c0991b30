// The PostgreSQL driver: each database of an instance is a database of the
// server, named by the instance's prefix and the database's name. Only
// this driver includes libpq-fe.h.
#pragma once

#include <memory>
#include <string>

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
};

// The instance on a server; null with a message when it cannot be reached.
std::unique_ptr<Server> MakePgServer(const PgSettings& s, std::string* err);

// Parameter markers (?, @name, :name) outside quotes and comments -> $n;
// `names` receives each $n's marker ("" for ?). Exposed for the tests.
std::string PgMarkers(std::string_view sql, std::vector<std::string>* names);

}  // namespace wpdb
