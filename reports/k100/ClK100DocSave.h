// The saving of a notice's official documents into the folder the clerk
// chose. So far: the file name a document's own name gives.
#pragma once

#include <string>

class ClK100DocSave {
 public:
  // The last part of the name, cut at "/" and at "\" (a CP932 trail byte
  // is never taken for one); 0, or -10017 naming it for an empty name,
  // "." or "..", so that no document leaves the chosen folder.
  static long DocumentFileName(const std::string& name, std::string* file);
};
