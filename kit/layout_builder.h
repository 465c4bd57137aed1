// CDialogBuilder: builds a window's control tree from an XML layout of the
// skin archive (Window element, Include, Font, Default, controls).
#pragma once

#include "kit/control.h"
#include "kit/ui_event.h"

namespace pugi {
class xml_node;
}

namespace DuiLib {

class CContainerUI;
class CPaintManagerUI;

class CDialogBuilder {
 public:
  // Builds layout file |xml| for |pManager|: the Window element's settings,
  // fonts and defaults go to the manager; tags the kit does not know are
  // offered to |pCallback|. Returns the root control (the caller owns it)
  // or null when the file is missing, is no XML, has no Window element or
  // holds no control.
  CControlUI* Create(LPCTSTR xml, IDialogBuilderCallback* pCallback, CPaintManagerUI* pManager);

 private:
  void ApplyWindowAttributes(const pugi::xml_node& window);
  // Font and Default elements (and Include elements that bring more).
  bool ApplyResourceElement(const pugi::xml_node& node);
  void ApplyInclude(const pugi::xml_node& include);
  void ApplyFont(const pugi::xml_node& font);
  void ApplyDefault(const pugi::xml_node& element);
  // Creates the control of |node| with its attributes and children.
  CControlUI* BuildControl(const pugi::xml_node& node, CControlUI* parent);
  CControlUI* NewControl(const wchar_t* tag);
  void AddChildren(const pugi::xml_node& node, CContainerUI* container);

  IDialogBuilderCallback* m_callback = nullptr;
  CPaintManagerUI* m_manager = nullptr;
  int m_nextFontId = 0;
};

}  // namespace DuiLib
