/*
 * Decodes PNG, BMP or JPEG bytes with stb_image into RGBA pixels. It copies them into a top-down
 * 32-bit DIB section as premultiplied BGRA and wraps the bitmap in a KitImage, which deletes it on
 * destruction.
 */
#include "kit/image_decoder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace DuiLib {

KitImage::KitImage(HBITMAP bitmap, int width, int height, bool has_alpha)
    : m_bitmap(bitmap), m_width(width), m_height(height), m_has_alpha(has_alpha) {}

KitImage::~KitImage() { DeleteObject(m_bitmap); }

std::unique_ptr<KitImage> DecodeImage(const std::string& bytes) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!rgba) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, matching stb_image's row order, so pixels copy
  // straight across.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) {
    stbi_image_free(rgba);
    return nullptr;
  }
  bool has_alpha = false;
  unsigned char* out = static_cast<unsigned char*>(bits);
  for (int i = 0; i < width * height; ++i) {
    const stbi_uc* p = rgba + i * 4;
    unsigned a = p[3];
    if (a != 255) has_alpha = true;
    // Channels are swapped to BGRA and scaled by alpha; red 200 with alpha 128 stores 200*128/255
    // = 100. Opaque pixels keep their values.
    out[i * 4 + 0] = static_cast<unsigned char>(p[2] * a / 255);
    out[i * 4 + 1] = static_cast<unsigned char>(p[1] * a / 255);
    out[i * 4 + 2] = static_cast<unsigned char>(p[0] * a / 255);
    out[i * 4 + 3] = static_cast<unsigned char>(a);
  }
  stbi_image_free(rgba);
  return std::make_unique<KitImage>(bitmap, width, height, has_alpha);
}

}  // namespace DuiLib
