/*
 * Keeps GDI fonts by integer id behind a mutex and owns each HFONT, deleting it when it is
 * replaced, on Clear, or on destruction. SharedFonts returns one static table for the whole
 * process.
 */
#include "kit/font_table.h"

namespace DuiLib {

FontTable::~FontTable() { Clear(); }

HFONT FontTable::Default() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_default;
}

bool FontTable::Add(int id, const FontSpec& spec, bool is_default) {
  // A negative height asks GDI for the character height in pixels rather than the cell height.
  HFONT font = CreateFontW(-spec.size, 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, spec.italic,
                           spec.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           spec.name.c_str());
  if (!font) return false;
  std::lock_guard<std::mutex> hold(m_lock);
  auto found = m_fonts.find(id);
  if (found != m_fonts.end()) {
    if (m_default == found->second) m_default = nullptr;
    DeleteObject(found->second);
  }
  m_fonts[id] = font;
  // The first font added becomes the default even without is_default.
  if (is_default || !m_default) m_default = font;
  return true;
}

HFONT FontTable::Find(int id) const {
  std::lock_guard<std::mutex> hold(m_lock);
  auto found = m_fonts.find(id);
  return found == m_fonts.end() ? nullptr : found->second;
}

void FontTable::Clear() {
  std::lock_guard<std::mutex> hold(m_lock);
  for (auto& entry : m_fonts) DeleteObject(entry.second);
  m_fonts.clear();
  m_default = nullptr;
}

FontTable& SharedFonts() {
  static FontTable shared;
  return shared;
}

}  // namespace DuiLib
