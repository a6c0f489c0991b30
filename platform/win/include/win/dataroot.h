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

}  // namespace wp
