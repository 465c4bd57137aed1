// The updater's texts: its string bundle (resource "LANG" 107), loaded once
// per process on first use.
#pragma once

#include <string>

#include "common/string_bundle.h"

class CStringBundle {
 public:
  // The one bundle of the process; the first call builds it and loads the
  // resource, and the bundle lives until process exit. The first call has
  // no lock: it must not race another first call.
  static CStringBundle& Instance();

  CStringBundle(const CStringBundle&) = delete;
  CStringBundle& operator=(const CStringBundle&) = delete;

  // Fills the texts from the bundle resource. False when the resource is
  // missing, empty, or cannot be loaded or locked; true otherwise, also when
  // its XML is not well formed (no texts then).
  bool LoadStringBundle();

  // Text id -> text as stored in the resource, untrimmed.
  const StringTable& texts() const { return m_texts; }

 private:
  CStringBundle();

  StringTable m_texts;
};

// The text of |id| (exact case) in |bundle| without white space at either
// end; "" when the bundle lacks it.
std::wstring GetString(const CStringBundle& bundle, const std::wstring& id);

// The text of |id| with leading and trailing white space removed; "" when
// the bundle lacks the id or could not be loaded.
std::wstring GetString(const std::wstring& id);

// GetString(|id|) used as a wide printf format for the arguments; the result
// is cut to 2047 characters.
std::wstring GetFormattedString(const wchar_t* id, ...);
