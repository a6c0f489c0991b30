// The saving of a notice's official documents into the folder the clerk
// chose: each document fetched from the portal, decoded from Base64 and
// written under its own name, one at a time; the first failure stops the
// rest and leaves what was written.
#pragma once

#include <string>

class ClK100DocSave {
 public:
  explicit ClK100DocSave(const std::string& folder = "");
  // The documents of a notice: 0, or the message id (-25740 with the
  // portal's lines as detail, or WriteDocument's).
  long SaveDocuments(const char* docId);
  // One document: 0; -10017 for a name that cannot be a file or content
  // that does not decode; -10015 when the file cannot be opened; -10032
  // when writing fails.
  long WriteDocument(const std::string& name, const std::string& base64);
  long Count() const { return m_count; }

  // The last part of the name, cut at "/" and at "\" (a CP932 trail byte
  // is never taken for one); 0, or -10017 naming it for an empty name,
  // "." or "..", so that no document leaves the chosen folder.
  static long DocumentFileName(const std::string& name, std::string* file);

 private:
  std::string m_folder;
  long m_count = 0;
};
