// Builds the chain of stream stages that decodes one folder of an archive.
#pragma once

#include <cstdint>
#include <memory>

#include "7z.h"
#include "sevenzip/archive_file.h"
#include "sevenzip/byte_source.h"

namespace SevenZip {

// The chain for folder |folderIndex| of |archive| whose packed streams start
// at |dataOffset| of |file|: LZMA, LZMA2 or Copy, alone, behind the BCJ (x86)
// filter, or as the three coders under BCJ2. SZ_ERROR_UNSUPPORTED for any
// other layout or coder, SZ_ERROR_MEM. |file| must outlive the chain.
SRes BuildCoderChain(const CSzAr& archive, uint64_t dataOffset, uint32_t folderIndex,
                     ArchiveFile* file, std::unique_ptr<ByteSource>* chain);

}  // namespace SevenZip
