/*
 * Supplies the maker's address from a build setting and opens links through one swappable function
 * pointer, which starts at the shell opener.
 */
#include "updater/site_link.h"

#include <windows.h>
#include <shellapi.h>

#include "build_settings.h"

namespace {

void OpenWithShell(const wchar_t* url) {
  ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

void (*g_opener)(const wchar_t*) = OpenWithShell;

}  // namespace

const wchar_t* MakerSiteUrl() { return COMPANY_URL_W; }

void OpenLink(const wchar_t* url) { g_opener(url); }

void SetLinkOpener(void (*opener)(const wchar_t* url)) { g_opener = opener ? opener : OpenWithShell; }
