/*
 * Holds the process's one string bundle, which is built on first use and loaded from its resource
 * in the constructor, and looks up its texts by id.
 */
#include "installer/string_bundle.h"

#include "installer/resource_ids.h"

CStringBundle& CStringBundle::Instance() {
  static CStringBundle bundle;
  return bundle;
}

CStringBundle::CStringBundle() : m_languages{L"zh_CN"} { LoadStringBundle(); }

bool CStringBundle::LoadStringBundle() {
  return LoadStringBundleResource(IDR_STRING_BUNDLE, &m_texts);
}

std::wstring CStringBundle::GetLanguage() {
  // The code is cached on first use. With index 0 and one language, it is "zh_CN".
  if (m_languageCode.empty()) m_languageCode = m_languages[m_languageIndex];
  return m_languageCode;
}

std::wstring GetString(const CStringBundle& bundle, const std::wstring& id) {
  return LookupBundleText(bundle.texts(), id);
}

std::wstring GetString(const std::wstring& id) { return GetString(CStringBundle::Instance(), id); }
