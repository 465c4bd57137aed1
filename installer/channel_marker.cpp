/*
 * Writes the installer's channel id into source.dat in a given folder.
 */
#include "installer/channel_marker.h"

#include <stdio.h>

const char ChannelId[] = "700001";

void WriteChannelMarker(const std::wstring& folder) {
  FILE* file = _wfopen((folder + L"source.dat").c_str(), L"wb");
  if (!file) return;
  fputs(ChannelId, file);
  fclose(file);
}
