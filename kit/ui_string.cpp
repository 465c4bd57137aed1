/*
 * Implements CDuiString on top of std::wstring. Every entry point that takes a C string goes
 * through OrEmpty, so null acts as the empty text. Format sizes its output with a counting pass
 * before it writes.
 */
#include "kit/ui_string.h"

#include <cstdarg>
#include <cwchar>

namespace DuiLib {

namespace {
const wchar_t* OrEmpty(const wchar_t* text) { return text ? text : L""; }
}  // namespace

CDuiString::CDuiString(const wchar_t* text) : m_text(OrEmpty(text)) {}
CDuiString::CDuiString(const wchar_t* text, int length)
    : m_text(text && length > 0 ? std::wstring(text, length) : std::wstring()) {}
CDuiString::CDuiString(const std::wstring& text) : m_text(text) {}

void CDuiString::Assign(const wchar_t* text) { m_text = OrEmpty(text); }
void CDuiString::Append(const wchar_t* text) { m_text += OrEmpty(text); }

CDuiString& CDuiString::operator=(const wchar_t* text) {
  Assign(text);
  return *this;
}

CDuiString& CDuiString::operator+=(const wchar_t* text) {
  Append(text);
  return *this;
}

CDuiString& CDuiString::operator+=(const CDuiString& text) {
  m_text += text.m_text;
  return *this;
}

CDuiString CDuiString::operator+(const wchar_t* text) const {
  CDuiString result(*this);
  result.Append(text);
  return result;
}

CDuiString CDuiString::operator+(const CDuiString& text) const { return *this + text.GetData(); }

int CDuiString::Compare(const wchar_t* text) const { return wcscmp(m_text.c_str(), OrEmpty(text)); }

int CDuiString::CompareNoCase(const wchar_t* text) const {
  return _wcsicmp(m_text.c_str(), OrEmpty(text));
}

int CDuiString::Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  int length = FormatV(format, args);
  va_end(args);
  return length;
}

int CDuiString::FormatV(const wchar_t* format, va_list args) {
  // The msvcrt functions keep the Windows meaning of %s in wide formats.
  va_list counting;
  // The counting pass consumes its argument list, so it gets a copy and the writing pass still
  // starts from the first argument.
  va_copy(counting, args);
  int length = _vscwprintf(OrEmpty(format), counting);
  va_end(counting);
  if (length < 0) {
    m_text.clear();
    return 0;
  }
  // One extra character leaves room for the NUL that _vsnwprintf writes, and resize drops it
  // again: "ab" counts 2, the buffer holds 3, the text ends at 2.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  _vsnwprintf(&text[0], text.size(), OrEmpty(format), args);
  text.resize(length);
  m_text.swap(text);
  return length;
}

}  // namespace DuiLib
