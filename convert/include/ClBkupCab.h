// ClBkupCab: backup cabinets (Microsoft Cabinet files). Extract unpacks a
// cabinet (and the cabinets it continues in) into the folder of a
// destination path, ExtractToFolder into a new folder named after the
// cabinet; CreateFromFile and CreateFromFolder write MSZIP cabinets. Paths
// are the program's (Windows) paths. Results: 1 done, 0 not.
//
// Extraction takes only plain entry names (no folder part, no "..", no
// control characters: such entries are skipped), writes only inside the
// destination folder, never through a link, refuses a cabinet larger than
// the free space, and leaves nothing of a cabinet it could not unpack
// whole. Times are those the cabinet holds; a read-only entry is a file
// without write permission.
#pragma once

#include <cstdint>

class ClBkupCab {
 public:
  ClBkupCab();
  ~ClBkupCab();
  ClBkupCab(const ClBkupCab&) = delete;
  ClBkupCab& operator=(const ClBkupCab&) = delete;

  int Extract(const char* destPath, const char* cabPath);
  int ExtractToFolder(const char* cabPath, const char* targetFolder);
  // 0 also when a file of the cabinet's name is there: it is left as it is.
  int CreateFromFile(const char* cabPath, const char* sourceFile);
  // cabPath: at least 260 bytes; a folder there makes it "<folder>\CabFile.cab".
  int CreateFromFolder(char* cabPath, const char* sourceFolder);

  int32_t ErrorOper() const { return m_erfOper; }
  int32_t ErrorType() const { return m_erfType; }
  int32_t LastError() const { return m_lastError; }

 private:
  int ExtractInto(const char* hostFolder, const char* hostCab);
  int WriteCabinet(const char* cabPath, const char* const* hostFiles, int count, uint16_t setId);

  int32_t m_erfOper = 0;
  int32_t m_erfType = 0;
  int32_t m_erfFlag = 0;
  int32_t m_lastError = 0;
};
