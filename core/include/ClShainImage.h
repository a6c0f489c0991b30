// One employee picture through the image component: construct, Open, Read
// or Write, Close, destroy. Open, Read and Write return 0 or -10100 with the
// component's failure as the message manager's detail text.
#pragma once

struct IZAMDatabase;
struct IZAMImage;
class ClGlobalArray;

class ClShainImage {
 public:
  // Throws std::bad_alloc (detail text set) when the component cannot be made.
  ClShainImage();
  ~ClShainImage();
  ClShainImage(const ClShainImage&) = delete;
  ClShainImage& operator=(const ClShainImage&) = delete;

  // The picture of the picture row with this key (SPICT_ShainID,
  // SPICT_HistoryID, SPICT_SubID, SPICT_Order); size receives its bytes.
  long Open(IZAMDatabase* db, long shainId, long historyId, long subId, long order, long* size);
  // count bytes, from where the previous read ended, into the array from
  // element first. A range outside the array throws std::bad_alloc.
  long Read(ClGlobalArray* array, long first, long count);
  // count bytes from element 0 go on the end of the new picture; Close
  // stores it. A count beyond the array throws std::bad_alloc.
  long Write(ClGlobalArray* array, long count);
  // 0, or -10100 when a written picture could not be stored.
  long Close();

 private:
  IZAMImage* m_image = nullptr;
};
