// Decoded images: a 32-bit premultiplied DIB ready for AlphaBlend.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace DuiLib {

class KitImage {
 public:
  KitImage(HBITMAP bitmap, int width, int height, bool has_alpha);
  ~KitImage();
  KitImage(const KitImage&) = delete;
  KitImage& operator=(const KitImage&) = delete;

  // Top-down 32-bit DIB section, premultiplied BGRA.
  HBITMAP Bitmap() const { return m_bitmap; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // False when every pixel is opaque.
  bool HasAlpha() const { return m_has_alpha; }

 private:
  HBITMAP m_bitmap;
  int m_width;
  int m_height;
  bool m_has_alpha;
};

// Decodes PNG (or another format stb_image reads) from |bytes|; null when
// the bytes are no image.
std::unique_ptr<KitImage> DecodeImage(const std::string& bytes);

}  // namespace DuiLib
