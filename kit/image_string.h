// Image strings of the layouts: either a bare file name, or key='value'
// pairs: file, restype, source, dest, corner, fade (spaces around "=").
#pragma once

#include <windows.h>

#include <string>

namespace DuiLib {

struct ImageSpec {
  std::wstring file;     // archive member, or resource name with restype
  std::wstring restype;  // empty: an archive member
  RECT source{};         // part of the image; has_source false: all of it
  bool has_source = false;
  RECT dest{};  // relative to the control's top-left; has_dest false: all
  bool has_dest = false;
  RECT corner{};  // nine-grid margins kept unstretched (in source pixels)
  BYTE fade = 255;
  bool hole = false;  // nine-grid: leave the centre out
};

// Parses |text| into |spec|. False when it names no file.
bool ParseImageString(const wchar_t* text, ImageSpec* spec);

}  // namespace DuiLib
