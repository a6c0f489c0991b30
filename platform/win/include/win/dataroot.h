// The data root: where the instance, settings, registry, logs and mapped
// drives live. $WAGEMONT_HOME, else ~/.local/share/wagemont.
#pragma once

#include <string>
#include <vector>

namespace wp {

// Absolute path of the data root (not created).
std::string DataRoot();

// Creates the data root and its standard folders when missing; returns the
// folders it created, empty when everything was there. Throws nothing:
// a folder that cannot be made is reported in `error`.
std::vector<std::string> PrepareDataRoot(std::string* error);

// What lives in the data root is the user's own: folders made there are
// 0700 and files 0600. Elsewhere (the user's chosen export folders) new
// files and folders take the usual 0666 / 0777 under the umask.
bool InDataRoot(const std::string& hostPath);
inline unsigned NewFileMode(const std::string& hostPath) { return InDataRoot(hostPath) ? 0600u : 0666u; }
inline unsigned NewFolderMode(const std::string& hostPath) { return InDataRoot(hostPath) ? 0700u : 0777u; }
// create_directories for a folder in the data root: every folder it makes
// is 0700. False when the folder is not there afterwards.
bool MakePrivateFolders(const std::string& hostPath);

}  // namespace wp
