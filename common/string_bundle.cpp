/*
 * Reads a string bundle of UTF-8 XML into a table from wide id to wide text, either from given
 * bytes or from a "LANG" resource of the running module, and looks texts up trimmed.
 * LoadStringBundleResource gets the resource bytes through ReadOwnResource and hands them to
 * ParseStringBundle. The table keeps texts untrimmed, and only LookupBundleText strips the white
 * space listed in kWhiteSpace.
 */
#include "common/string_bundle.h"

#include <windows.h>

#include <pugixml.hpp>

#include "common/text_encoding.h"

namespace {

const wchar_t kWhiteSpace[] = L" \t\n\r\f\v";

// Processing instructions only: no entity decoding, no end-of-line
// normalisation, no CDATA or comment text.
const unsigned kBundleParseOptions = pugi::parse_pi;

// The bytes of a resource of the own module; false when it cannot be had.
bool ReadOwnResource(int resource_id, const wchar_t* type, std::string* bytes) {
  // A null name gives the module of the running executable, so the resource is looked up there
  // even when this code runs from another module.
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource_id), type);
  if (!found) return false;
  const DWORD size = SizeofResource(module, found);
  if (size == 0) return false;
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return false;
  const void* data = LockResource(loaded);
  if (!data) return false;
  bytes->assign(static_cast<const char*>(data), size);
  FreeResource(loaded);
  return true;
}

}  // namespace

void ParseStringBundle(const std::string& xml, StringTable* texts) {
  pugi::xml_document document;
  // Copying through c_str() stops at the first NUL, so load_buffer never sees bytes after it.
  const std::string text(xml.c_str());  // up to the first NUL
  if (!document.load_buffer(text.data(), text.size(), kBundleParseOptions, pugi::encoding_utf8))
    return;
  // With no StringBundle element, bundle is an empty node whose child is empty too, so the loop
  // stores nothing.
  const pugi::xml_node bundle = document.child("StringBundle");
  for (pugi::xml_node entry = bundle.child("String"); entry;
       entry = entry.next_sibling("String")) {
    const std::wstring id = Utf8ToWide(entry.attribute("id").value());
    (*texts)[id] = Utf8ToWide(entry.text().get());
  }
}

bool LoadStringBundleResource(int resource_id, StringTable* texts) {
  std::string bytes;
  if (!ReadOwnResource(resource_id, L"LANG", &bytes)) return false;
  ParseStringBundle(bytes, texts);
  return true;
}

// When the text is all white space, find_first_not_of gives npos and erase(0, npos) empties it.
void TrimLeft(std::wstring* text) { text->erase(0, text->find_first_not_of(kWhiteSpace)); }

void TrimRight(std::wstring* text) {
  const size_t last = text->find_last_not_of(kWhiteSpace);
  // For L"  ab " the last non-space is index 3, so erase(4) leaves L"  ab"; an all-space text
  // gives npos and erase(0) empties it.
  text->erase(last == std::wstring::npos ? 0 : last + 1);
}

std::wstring LookupBundleText(const StringTable& texts, const std::wstring& id) {
  const auto found = texts.find(id);
  if (found == texts.end()) return std::wstring();
  std::wstring text = found->second;
  TrimLeft(&text);
  TrimRight(&text);
  return text;
}
