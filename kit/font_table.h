// Fonts of the layouts by id: a table per window and a process-wide table
// of shared fonts (Font elements with shared="true"). Tables may be used from
// several threads (boxes built on a worker thread).
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <string>

namespace DuiLib {

struct FontSpec {
  std::wstring name;  // face name, e.g. L"微软雅黑"
  int size = 12;      // character height in pixels
  bool bold = false;
  bool underline = false;
  bool italic = false;
};

class FontTable {
 public:
  FontTable() = default;
  ~FontTable();
  FontTable(const FontTable&) = delete;
  FontTable& operator=(const FontTable&) = delete;

  // Creates font |id| (replacing one of the same id); |is_default| makes it
  // the font of controls without a font id. False when GDI cannot create it.
  bool Add(int id, const FontSpec& spec, bool is_default);

  // Font |id|, or null when the table has none of that id.
  HFONT Find(int id) const;
  // The default font, or null.
  HFONT Default() const;

  void Clear();

 private:
  std::map<int, HFONT> m_fonts;
  HFONT m_default = nullptr;
  mutable std::mutex m_lock;
};

// The process-wide table of shared fonts (freed by CPaintManagerUI::Term).
FontTable& SharedFonts();

}  // namespace DuiLib
