// The string bundle that both programs carry as a resource of type "LANG":
// UTF-8 XML, a StringBundle element holding <String id="...">text</String>.
#pragma once

#include <string>
#include <unordered_map>

// Text id -> text as stored in the bundle, untrimmed.
using StringTable = std::unordered_map<std::wstring, std::wstring>;

// Reads |xml| (UTF-8 up to its first NUL; a leading byte-order mark is
// skipped) without decoding entity or character references and without
// normalising line ends. Stores, for each String element of the first
// StringBundle element in document order, texts[id] := its first
// character-data child ("" when it has none); a missing id attribute is the
// empty id, and a later element replaces an earlier one with the same id.
// Stores nothing when the XML is not well formed.
void ParseStringBundle(const std::string& xml, StringTable* texts);

// Fills |texts| from the resource of type "LANG" with id |resource_id| in the
// program's own module (ParseStringBundle on its bytes). False when the
// resource is missing, empty, or cannot be loaded or locked; true otherwise,
// also when its XML is not well formed.
bool LoadStringBundleResource(int resource_id, StringTable* texts);

// Removes the leading characters of the set " \t\n\r\f\v" from |text|.
void TrimLeft(std::wstring* text);

// Removes the trailing characters of the set " \t\n\r\f\v" from |text|.
void TrimRight(std::wstring* text);

// A copy of the text of |id| (exact, case-sensitive) with white space removed
// at both ends; "" when |id| is absent. |texts| is not changed.
std::wstring LookupBundleText(const StringTable& texts, const std::wstring& id);
