// The installer's texts: its string bundle resource, loaded once per process.
#pragma once

#include <string>
#include <vector>

#include "common/string_bundle.h"

class CStringBundle {
 public:
  // The one bundle of the process; the first call builds it and loads the
  // resource, and the bundle lives until process exit.
  static CStringBundle& Instance();

  CStringBundle(const CStringBundle&) = delete;
  CStringBundle& operator=(const CStringBundle&) = delete;

  // Fills the texts from the installer's bundle resource ("LANG" 104). False
  // when the resource is missing, empty, or cannot be loaded or locked; true
  // otherwise, also when its XML is not well formed (no texts then).
  bool LoadStringBundle();

  // The language code used in skin file names: "zh_CN". The first call fills
  // the code from the language index.
  std::wstring GetLanguage();

  // The current language: 0, Simplified Chinese.
  int languageIndex() const { return m_languageIndex; }
  // The language codes offered: {"zh_CN"}.
  const std::vector<std::wstring>& languages() const { return m_languages; }
  // Text id -> text as stored in the resource, untrimmed.
  const StringTable& texts() const { return m_texts; }

 private:
  CStringBundle();

  std::wstring m_languageCode;
  int m_languageIndex = 0;
  std::vector<std::wstring> m_languages;
  StringTable m_texts;
};

// The text of |id| (exact case) in |bundle| without white space at either
// end; "" when the bundle lacks it.
std::wstring GetString(const CStringBundle& bundle, const std::wstring& id);

// GetString on the process's bundle.
std::wstring GetString(const std::wstring& id);
