// What every screen's text export keeps between runs under its own save id
// (the text-output dialog's delimiter, quotes, column choice, destination
// and path, one 277-byte record), and the steps each export takes around
// the dialog.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

class ClTextAccessor;
class ClTxtOutDlg;
class CString;
struct StTAOrder;

#pragma pack(push, 1)
struct __attribute__((packed)) StTXTOUTSAVE {
  int32_t Delim = 1;   // comma
  int32_t Quote = 2;   // double quotes
  int32_t Select = 0;  // every column
  int32_t Kind = 0;    // a file (else the clipboard)
  char Path[261] = {};
};
#pragma pack(pop)
static_assert(sizeof(StTXTOUTSAVE) == 277, "the stored record is 277 bytes");

namespace textout {

// The stored settings, or the defaults when nothing is stored yet.
StTXTOUTSAVE Load(const char* saveId);
// `name` in the user's documents folder (the program folder when there is none).
CString InDocuments(const char* name);
// The dialog opens on the stored choices and `path`.
void Preset(ClTxtOutDlg& dlg, const StTXTOUTSAVE& saved, const char* path);
// Asks on `body`'s columns, their order kept in `order` (which the body
// uses until the export ends), under the export's save id and screen;
// after OK the destination's kind and path, false on any other answer.
bool Ask(ClTxtOutDlg& dlg, ClTextAccessor* body, std::vector<StTAOrder>* order, const char* saveId, long parentId,
         long* kind, char* path, long pathSize);
// After OK: `titles` and `others` write with the dialog's delimiter and
// quotes, and the titles take the columns and order chosen for `body`.
void Follow(const ClTxtOutDlg& dlg, ClTextAccessor* body, ClTextAccessor* titles,
            std::initializer_list<ClTextAccessor*> others = {});
// Keeps the dialog's choices with the destination written to.
void Store(const ClTxtOutDlg& dlg, const char* saveId, long kind, const char* path);

}  // namespace textout
