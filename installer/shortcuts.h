// Shell shortcuts of the product and the special folders they go into.
#pragma once

#include <string>

// Creates or overwrites the shell link |folder| + "\" + |name| to |target|,
// with the target's folder (up to its last "\", else its last "/", else "")
// as working folder, show command SW_SHOWNORMAL and |description| when not
// null. False when |folder| is null, the link object cannot be made, the
// link path exceeds 260 characters or the save fails. The calling thread
// must have initialised COM.
bool CreateShortcut(const std::wstring& name, const std::wstring& target,
                    const wchar_t* description, const wchar_t* folder);

// The all-users Programs folder of the start menu, without a trailing
// backslash. False, |folder| untouched, when it cannot be found.
bool GetCommonProgramsFolder(std::wstring* folder);

// The current user's AppData folder + "\Microsoft\Internet Explorer\Quick
// Launch". False, |folder| untouched, when AppData cannot be found.
bool GetQuickLaunchFolder(std::wstring* folder);

// Puts the link ClientName + ".lnk" to |installFolder| + ProductExeName on
// the all-users desktop, with the bundle's DESKTOP_SHORTCUT_COMMENT as
// description, after deleting a link of that name from the user's own
// desktop. Initialises COM around its work. Makes no link when the all-users
// desktop cannot be found, and deletes nothing when the user's cannot.
void CreateDesktopShortcut(const std::wstring& installFolder);
