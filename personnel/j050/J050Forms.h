// The business-form collection's rules, apart from the dialog: the
// catalogue "Business.Inf", the next free copy name, the output folder's
// creation, the preview's place and the opening of a workbook through the
// desktop's opener (a seam tests replace).
#pragma once

#include <functional>
#include <string>
#include <vector>

struct RECT;

struct J050Category {
  std::string name;
  std::vector<std::string> documents;
};

struct J050Catalogue {
  std::vector<J050Category> categories;
  long selected = 0;  // the category shown first
};

// Reads "Business.Inf" of the template folder (ending with a backslash);
// partMode 1 selects パート関係の手続書類. 0, or -30300 for a missing or
// broken catalogue, a name that could leave the folder included.
long J050ReadCatalogue(const char* folder, int partMode, J050Catalogue* out);
// A catalogue name is one file name: no separator, drive colon, "..",
// control character, nor empty.
bool J050SafeName(const std::string& name);

// The template of a document: N.xlsx when present, else N.xls.
std::string J050Template(const std::string& folder, const std::string& name);
// The extension of a path (".xls" or ".xlsx" in any case), or "".
std::string J050Workbook(const std::string& path);

// The first free "%s%s%05d" copy (1 to 99998) with the template's
// extension; 0, -30303 when every number is taken, or the path check's
// error. `exists` answers 1 existing, 0 free, negative an error.
long J050NextCopy(const std::string& folder, const std::string& name, const std::string& ext,
                  const std::function<int(const std::string&)>& exists, std::string* out);

// Makes every missing folder of a Windows path after its drive (or
// server and share); on a failure removes those it made, deepest first.
// Nonzero on success. `make` creates one folder (CreateDirectory).
int J050MakeFolders(const std::string& path, const std::function<bool(const std::string&)>& make = {});

// Where a picture of w x h goes in the preview rectangle.
RECT J050PreviewRect(int w, int h);

// The desktop's opener: given the argument vector, returns its exit
// status. The default runs xdg-open with the host path, never a shell.
using J050Opener = std::function<int(const std::vector<std::string>&)>;
void J050SetOpener(J050Opener opener);
// Opens a workbook: anything but .xls/.xlsx is refused with -10026 and
// never reaches the opener; -30301 when the opener fails, else 0.
long J050Open(const std::string& winPath);

// Puts the built-in collection into the template folder: files already
// there stay as they are (a template may have been edited). 0 or -10015.
long J050InstallTemplates(const std::string& folder);
