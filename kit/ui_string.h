// CDuiString: the kit's own text type, a UTF-16 string with the operations
// window code uses (formatting, comparison, conversion to LPCTSTR).
#pragma once

#include <windows.h>

#include <string>

namespace DuiLib {

class CDuiString {
 public:
  CDuiString() = default;
  // A copy of |text|; null gives the empty text.
  CDuiString(const wchar_t* text);  // NOLINT: implicit like a plain string
  CDuiString(const wchar_t* text, int length);
  CDuiString(const std::wstring& text);  // NOLINT

  // The NUL-terminated text; valid until the string changes.
  const wchar_t* GetData() const { return m_text.c_str(); }
  operator LPCTSTR() const { return m_text.c_str(); }
  const std::wstring& str() const { return m_text; }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  wchar_t GetAt(int index) const { return m_text[index]; }

  void Assign(const wchar_t* text);
  void Append(const wchar_t* text);
  CDuiString& operator=(const wchar_t* text);
  CDuiString& operator+=(const wchar_t* text);
  CDuiString& operator+=(const CDuiString& text);
  CDuiString operator+(const wchar_t* text) const;
  CDuiString operator+(const CDuiString& text) const;

  bool operator==(const wchar_t* text) const { return Compare(text) == 0; }
  bool operator!=(const wchar_t* text) const { return Compare(text) != 0; }
  // <0, 0 or >0 like wcscmp; null compares as the empty text.
  int Compare(const wchar_t* text) const;
  // The same without regard to case.
  int CompareNoCase(const wchar_t* text) const;

  // Replaces the text with |format| applied to the arguments, printf style
  // with the Windows meaning of %s (a wide string). Returns the new length.
  int Format(const wchar_t* format, ...);
  // The same with a va_list.
  int FormatV(const wchar_t* format, va_list args);

 private:
  std::wstring m_text;
};

}  // namespace DuiLib
