/*
 * Shows the updater's message boxes. Each function builds a CMessageBox on its stack, packs its
 * texts into a BoxContent and runs it through RunBox, which creates, fills, centres and runs the
 * window modally, then returns the button code the box recorded.
 */
#include "updater/message_box.h"

#include "updater/message_box_window.h"
#include "updater/string_bundle.h"

namespace {

constexpr DWORD kBoxStyle = 0x10CE0000;  // WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX
constexpr int kQuestionType = 0x34;
constexpr int kLinkType = 0x10;

struct BoxContent {
  const wchar_t* caption;
  const wchar_t* link;
  const wchar_t* text;
  int type;
  const wchar_t* first;
  const wchar_t* second;
};

// Creates |box| over |parent|, fills it and runs it modally. A run that a
// quit message ends leaves the window behind; it goes before the object.
int RunBox(CMessageBox& box, HWND parent, const BoxContent& content) {
  // When Create fails, the box still returns its initial result, 8, as if it had been closed.
  if (!box.Create(parent, L"MessageBox", kBoxStyle, 0, 0, 0, 400, 200)) return box.result();
  box.SetContent(content.caption, content.link, content.text, content.type, content.first, content.second);
  box.CenterWindow();
  box.ShowModal();
  if (IsWindow(box)) DestroyWindow(box);
  return box.result();
}

}  // namespace

int ShowMessageBox(HWND parent, const wchar_t* caption, const wchar_t* text, int type) {
  // The texts are held in locals so that the pointers passed stay valid until the modal run ends.
  const std::wstring ok = GetString(L"ok");
  const std::wstring cancel = GetString(L"cancel");
  CMessageBox box;
  return RunBox(box, parent, {caption, nullptr, text, type, ok.c_str(), cancel.c_str()});
}

int ShowQuestionBox(HWND parent, const wchar_t* caption, const wchar_t* text, const wchar_t* first,
                    const wchar_t* second) {
  CMessageBox box;
  return RunBox(box, parent, {caption, nullptr, text, kQuestionType, first, second});
}

int ShowLinkMessageBox(HWND parent, const wchar_t* caption, const wchar_t* text, const wchar_t* first,
                       const wchar_t* second, const wchar_t* link) {
  CMessageBox box;
  // Must come before Create in RunBox, since the skin file is chosen by whether a link is set.
  box.SetSiteLink();
  return RunBox(box, parent, {caption, link, text, kLinkType, first, second});
}
