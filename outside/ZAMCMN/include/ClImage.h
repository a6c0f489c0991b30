// Image of the common library: a BMP or JPEG picture from stored bytes or
// from a file read once, kept with its bytes (so a save writes what was
// shown, not the file again). Pictures beyond the limits are refused by the
// decoder from its header, before their pixels are allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/types.h"

class ClImage {
 public:
  static constexpr size_t kMaxBytes = 16u << 20;
  static constexpr long kMaxSide = 10000;

  ClImage() = default;
  ~ClImage();
  ClImage(const ClImage&) = delete;
  ClImage& operator=(const ClImage&) = delete;

  // From the bytes of a stored picture; false when they are no picture
  // within the limits (the image is then empty).
  bool Create(const void* data, size_t size);
  bool Create(HGLOBAL block);
  // Reads the file (a program path) once; false as above, or when the file
  // cannot be read or is larger than kMaxBytes.
  bool LoadFromFile(const char* path);
  bool IsValid() const { return m_bitmap != nullptr; }
  long Width() const { return m_width; }
  long Height() const { return m_height; }
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }
  HBITMAP Bitmap() const { return m_bitmap; }
  // Draws the picture stretched into the rectangle.
  void Display(HDC dc, const RECT& box) const;

  // Width and height from a BMP file header and information header, or
  // from the first start-of-frame marker of a JPEG; false when the bytes
  // end early or are malformed. Every step moves forward. Only a hint for
  // layout: Create asks the decoder.
  static bool PeekSize(const uint8_t* data, size_t size, long* width, long* height);

 private:
  void Clear();
  std::vector<uint8_t> m_bytes;
  HBITMAP m_bitmap = nullptr;
  long m_width = 0, m_height = 0;
};
