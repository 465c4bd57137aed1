#include "updater/string_bundle.h"

#include <cstdarg>
#include <cstdio>

#include "updater/resource_ids.h"

CStringBundle& CStringBundle::Instance() {
  static CStringBundle bundle;
  return bundle;
}

CStringBundle::CStringBundle() { LoadStringBundle(); }

bool CStringBundle::LoadStringBundle() {
  return LoadStringBundleResource(IDR_STRING_BUNDLE, &m_texts);
}

std::wstring GetString(const CStringBundle& bundle, const std::wstring& id) {
  return LookupBundleText(bundle.texts(), id);
}

std::wstring GetString(const std::wstring& id) { return GetString(CStringBundle::Instance(), id); }

std::wstring GetFormattedString(const wchar_t* id, ...) {
  const std::wstring format = GetString(id);
  wchar_t buffer[2048] = {};
  va_list args;
  va_start(args, id);
  // The C runtime's own formatter: "%s" is a wide string. A longer text is
  // cut; the last unit stays the terminator.
  _vsnwprintf(buffer, 2047, format.c_str(), args);
  va_end(args);
  return buffer;
}
