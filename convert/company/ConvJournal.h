// The conversion's journal (settings/convert.journal): what a conversion or
// an older import is about to make, written before it is made, so that the
// next start removes what a killed run left. A line is a database's name,
// or "file<TAB>" and a Windows path of a file the database will have.
#pragma once

#include <string>
#include <vector>

namespace convjournal {
// The database and its files, flushed; 0, or -10100 with detail.
long Append(const std::string& db, const std::string& dataPath = {}, const std::string& logPath = {});
std::vector<std::string> Names();  // the databases
std::vector<std::string> Files();  // the files, Windows paths
bool Exists();
void Remove();
}  // namespace convjournal
