// Processing of the saved report images: the image-management files
// (.pri) of a folder with their save dates, the rename keys written back,
// and a set's files deleted, each named file first checked to lie in the
// .pri file's own folder.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct StPRNIMAGEINFO;

// One listed image-management file.
struct StT040PRINAME {
  char path[300];
  int32_t date;  // yyyymmdd
};

class ClT040Proc {
 public:
  virtual ~ClT040Proc() = default;
  // Appends every .pri file of `folder` (ending with a backslash) that has
  // a save date; 0, or -10000 when an entry cannot be made.
  long GetPRIList(const char* folder, std::vector<std::unique_ptr<StT040PRINAME>>* list);
  // The save date of the entry's file; false when the key is missing.
  bool GetPRIDate(StT040PRINAME* entry);
  // Writes the creator, then the report name; 0 or -10032 with the detail.
  long UpdatePRIFile(const char* path, const StPRNIMAGEINFO* info);
  // Deletes the page images in page order, the settings file and the .pri
  // file. A name with a separator or ".." deletes nothing; a file that
  // cannot be deleted (other than missing) stops there. 0 or -10032 with
  // the detail naming the file.
  long DeletePRISet(const char* path);
};
