/*
 * Builds a control tree from a layout XML file read through resource_store. Create checks that the
 * root is Window and applies its window attributes to the paint manager. It then walks the root's
 * children: Font, Default and Include elements are applied as resources, and the first other
 * element that yields a control becomes the returned root, built recursively by BuildControl and
 * AddChildren. m_callback and m_manager are set on each Create call, and m_nextFontId carries
 * across Font elements, including those in included files.
 */
#include "kit/layout_builder.h"

#include <pugixml.hpp>

#include <string>

#include "common/text_encoding.h"
#include "kit/attribute_values.h"
#include "kit/button.h"
#include "kit/container.h"
#include "kit/edit.h"
#include "kit/label.h"
#include "kit/paint_manager.h"
#include "kit/progress.h"
#include "kit/resource_store.h"
#include "kit/web_browser.h"

namespace DuiLib {

namespace {

bool LoadXml(const wchar_t* name, pugi::xml_document* document) {
  std::string bytes;
  if (!resource_store::ReadFile(name, &bytes)) return false;
  return document->load_buffer(bytes.data(), bytes.size());
}

std::wstring Wide(const char* utf8) { return Utf8ToWide(utf8); }

bool IsTag(const pugi::xml_node& node, const char* tag) { return _stricmp(node.name(), tag) == 0; }

}  // namespace

CControlUI* CDialogBuilder::Create(LPCTSTR xml, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager) {
  m_callback = pCallback;
  m_manager = pManager;
  pugi::xml_document document;
  // A missing file or unparsable XML gives null, as does a root element not named Window (compared
  // ignoring case).
  if (!LoadXml(xml, &document)) return nullptr;
  pugi::xml_node window = document.document_element();
  if (!IsTag(window, "Window")) return nullptr;
  ApplyWindowAttributes(window);
  for (pugi::xml_node node = window.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element || ApplyResourceElement(node)) continue;
    // The first element that builds becomes the root, and later siblings are never looked at. An
    // element with an unknown tag and no callback to handle it yields null, and the next element
    // is tried.
    if (CControlUI* root = BuildControl(node, nullptr)) return root;
  }
  return nullptr;
}

void CDialogBuilder::ApplyWindowAttributes(const pugi::xml_node& window) {
  for (pugi::xml_attribute attribute : window.attributes()) {
    std::wstring value = Wide(attribute.value());
    const char* name = attribute.name();
    // Window attribute names are matched ignoring case, and unknown ones are ignored.
    if (_stricmp(name, "size") == 0) {
      SIZE size = ParseSize(value.c_str());
      m_manager->SetInitSize(size.cx, size.cy);
    } else if (_stricmp(name, "caption") == 0) {
      m_manager->SetCaptionRect(ParseRect(value.c_str()));
    } else if (_stricmp(name, "sizebox") == 0) {
      m_manager->SetSizeBox(ParseRect(value.c_str()));
    } else if (_stricmp(name, "roundcorner") == 0) {
      SIZE corner = ParseSize(value.c_str());
      m_manager->SetRoundCorner(corner.cx, corner.cy);
    }
  }
}

bool CDialogBuilder::ApplyResourceElement(const pugi::xml_node& node) {
  if (IsTag(node, "Font")) {
    ApplyFont(node);
  } else if (IsTag(node, "Default")) {
    ApplyDefault(node);
  } else if (IsTag(node, "Include")) {
    ApplyInclude(node);
  } else {
    return false;
  }
  return true;
}

void CDialogBuilder::ApplyInclude(const pugi::xml_node& include) {
  // A missing include is skipped: fonts may come from a shared list.
  pugi::xml_document document;
  // An included file may hold resources at its top level or one level down inside a wrapper
  // element; deeper nesting is not walked.
  if (!LoadXml(Wide(include.attribute("source").value()).c_str(), &document)) return;
  for (pugi::xml_node top = document.first_child(); top; top = top.next_sibling()) {
    if (top.type() != pugi::node_element || ApplyResourceElement(top)) continue;
    for (pugi::xml_node node = top.first_child(); node; node = node.next_sibling())
      if (node.type() == pugi::node_element) ApplyResourceElement(node);
  }
}

void CDialogBuilder::ApplyFont(const pugi::xml_node& font) {
  FontSpec spec;
  // When the attributes are absent, the font uses this face name and size 12.
  spec.name = Wide(font.attribute("name").as_string("微软雅黑"));
  spec.size = font.attribute("size").as_int(12);
  spec.bold = ParseBool(Wide(font.attribute("bold").value()).c_str());
  spec.underline = ParseBool(Wide(font.attribute("underline").value()).c_str());
  spec.italic = ParseBool(Wide(font.attribute("italic").value()).c_str());
  // A Font without an id takes one past the previous Font's id; Font id="5" followed by a Font
  // with no id gives 6.
  int id = font.attribute("id").as_int(m_nextFontId);
  m_nextFontId = id + 1;
  bool is_default = ParseBool(Wide(font.attribute("default").value()).c_str());
  bool shared = ParseBool(Wide(font.attribute("shared").value()).c_str());
  m_manager->AddFont(id, spec, is_default, shared);
}

void CDialogBuilder::ApplyDefault(const pugi::xml_node& element) {
  bool shared = ParseBool(Wide(element.attribute("shared").value()).c_str());
  m_manager->AddDefaultAttributeList(Wide(element.attribute("name").value()).c_str(),
                                     Wide(element.attribute("value").value()).c_str(), shared);
}

CControlUI* CDialogBuilder::NewControl(const wchar_t* tag) {
  struct Maker {
    const wchar_t* tag;
    CControlUI* (*make)();
  } static const makers[] = {
      {L"Control", [] { return static_cast<CControlUI*>(new CControlUI); }},
      {L"Container", [] { return static_cast<CControlUI*>(new CContainerUI); }},
      {L"VerticalLayout", [] { return static_cast<CControlUI*>(new CVerticalLayoutUI); }},
      {L"HorizontalLayout", [] { return static_cast<CControlUI*>(new CHorizontalLayoutUI); }},
      {L"TabLayout", [] { return static_cast<CControlUI*>(new CTabLayoutUI); }},
      {L"Label", [] { return static_cast<CControlUI*>(new CLabelUI); }},
      {L"Text", [] { return static_cast<CControlUI*>(new CTextUI); }},
      {L"Button", [] { return static_cast<CControlUI*>(new CButtonUI); }},
      {L"Option", [] { return static_cast<CControlUI*>(new COptionUI); }},
      {L"CheckBox", [] { return static_cast<CControlUI*>(new CCheckBoxUI); }},
      {L"Edit", [] { return static_cast<CControlUI*>(new CEditUI); }},
      {L"Progress", [] { return static_cast<CControlUI*>(new CProgressUI); }},
      {L"WebBrowser", [] { return static_cast<CControlUI*>(new CWebBrowserUI); }},
  };
  for (const Maker& maker : makers)
    if (SameText(tag, maker.tag)) return maker.make();
  // Built-in tags are checked first, then the callback handles anything else; the result is null
  // when neither knows the tag.
  return m_callback ? m_callback->CreateControl(tag) : nullptr;
}

CControlUI* CDialogBuilder::BuildControl(const pugi::xml_node& node, CControlUI* parent) {
  std::wstring tag = Wide(node.name());
  CControlUI* control = NewControl(tag.c_str());
  if (!control) return nullptr;
  control->SetManager(m_manager, parent);
  // Defaults for the tag are applied before the element's own attributes, so the element's
  // attributes win on any conflict.
  if (LPCTSTR defaults = m_manager->GetDefaultAttributeList(tag.c_str())) control->ApplyAttributeList(defaults);
  for (pugi::xml_attribute attribute : node.attributes())
    control->SetAttribute(Wide(attribute.name()).c_str(), Wide(attribute.value()).c_str());
  // Only controls that answer the Container interface get children; child elements of any other
  // control are ignored.
  if (auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"))) AddChildren(node, container);
  return control;
}

void CDialogBuilder::AddChildren(const pugi::xml_node& node, CContainerUI* container) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // A child that fails to build is skipped, and its siblings are still added.
    if (CControlUI* control = BuildControl(child, container)) container->Add(control);
  }
}

}  // namespace DuiLib
