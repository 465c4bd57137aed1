// The channel marker file source.dat, which the updater reads from its folder.
#pragma once

#include <string>

// This installer's channel id: the content of source.dat and the report's
// channel member.
extern const char ChannelId[];

// Creates or truncates |folder| (with its trailing backslash) + "source.dat"
// and writes ChannelId into it, six bytes with no line end. The file is
// opened by its wide path, so any folder name works; nothing is reported
// when it cannot be written.
void WriteChannelMarker(const std::wstring& folder);
