// The maker's web address and how a link to it is opened.
#pragma once

// The maker's web address, a build setting.
const wchar_t* MakerSiteUrl();

// Opens |url| in the user's browser through the shell (verb "open", no
// owner); the outcome is ignored.
void OpenLink(const wchar_t* url);

// Makes OpenLink call |opener| instead of the shell; null restores the
// shell. For tests, which must not start a browser.
void SetLinkOpener(void (*opener)(const wchar_t* url));
