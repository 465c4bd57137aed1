/*
 * Turns one folder of a parsed 7z archive into a stack of ByteSource stages that yields the
 * folder's unpacked bytes. BuildCoderChain reads the folder's coder record into a FolderPlan. It
 * then tests the record against three fixed layouts in turn: a single LZMA, LZMA2 or Copy coder;
 * such a coder under the BCJ x86 filter; or three such coders plus a stored stream feeding BCJ2.
 * The matching layout opens PackStream readers over byte ranges of the file and wraps them in
 * decoders, and each stage owns the stage it reads from. Any other layout gives
 * SZ_ERROR_UNSUPPORTED.
 */
#include "sevenzip/coder_chain.h"

#include <array>

#include "sevenzip/bcj2_source.h"
#include "sevenzip/lzma_source.h"
#include "sevenzip/pack_stream.h"
#include "sevenzip/x86_filter_source.h"

namespace SevenZip {

namespace {

// Method IDs as stored in a coder's MethodID; the layout tests below accept only these five.
constexpr uint32_t kCopy = 0;
constexpr uint32_t kLzma2 = 0x21;
constexpr uint32_t kLzma = 0x30101;
constexpr uint32_t kBcj = 0x3030103;
constexpr uint32_t kBcj2 = 0x303011B;

// What one folder's chain is built from.
struct FolderPlan {
  CSzFolder folder;
  const Byte* coderData;           // the coders' properties are at offsets into it
  const UInt64* coderUnpackSizes;  // per coder
  const UInt64* packPositions;     // per packed stream, plus its end
  // Where the archive's packed streams begin in |file|; packPositions are relative to it.
  uint64_t dataOffset;
  ArchiveFile* file;
};

SRes ReadPlan(const CSzAr& archive, uint64_t dataOffset, uint32_t folderIndex, ArchiveFile* file,
              FolderPlan* plan) {
  // The folder's coder record is the slice of CodersData between its own offset and the next
  // folder's offset.
  const size_t start = archive.FoCodersOffsets[folderIndex];
  CSzData data = {archive.CodersData + start, archive.FoCodersOffsets[folderIndex + 1] - start};
  const SRes res = SzGetNextFolderItem(&plan->folder, &data);
  if (res != SZ_OK) return res;
  // Bytes left over after parsing, or a main unpack stream that disagrees with the database's
  // index, mean the record cannot be trusted to match the tables indexed below.
  if (data.Size != 0 || plan->folder.UnpackStream != archive.FoToMainUnpackSizeIndex[folderIndex]) {
    return SZ_ERROR_UNSUPPORTED;
  }
  plan->coderData = archive.CodersData + start;
  // The per-folder tables start at this folder's entries, so later indexes are local:
  // coderUnpackSizes[i] belongs to coder i, and packPositions[k] to packed stream k.
  plan->coderUnpackSizes = archive.CoderUnpackSizes + archive.FoToCoderUnpackSizes[folderIndex];
  plan->packPositions = archive.PackPositions + archive.FoStartPackStreamIndex[folderIndex];
  plan->dataOffset = dataOffset;
  plan->file = file;
  return SZ_OK;
}

bool IsSimpleCoder(const CSzCoderInfo& coder) {
  return coder.NumStreams == 1 &&
         (coder.MethodID == kCopy || coder.MethodID == kLzma || coder.MethodID == kLzma2);
}

SRes OpenPackStream(const FolderPlan& plan, uint32_t index, std::unique_ptr<ByteSource>* stream) {
  // Packed stream |index| spans from its position to the next one. With positions 0, 500 and 620,
  // stream 1 is 120 bytes at dataOffset + 500.
  const uint64_t offset = plan.packPositions[index];
  auto pack = std::make_unique<PackStream>(plan.file, plan.dataOffset + offset,
                                           plan.packPositions[index + 1] - offset);
  const SRes res = pack->Init();
  *stream = std::move(pack);
  return res;
}

// Coder |coderIndex| (LZMA, LZMA2 or Copy) reading packed stream |packIndex|.
SRes OpenSimpleCoder(const FolderPlan& plan, uint32_t coderIndex, uint32_t packIndex,
                     std::unique_ptr<ByteSource>* stream) {
  std::unique_ptr<ByteSource> pack;
  SRes res = OpenPackStream(plan, packIndex, &pack);
  const CSzCoderInfo& coder = plan.folder.Coders[coderIndex];
  // Copy needs no decoding, so the packed stream itself is the output. A failed open also returns
  // here, with the stream it made.
  if (res != SZ_OK || coder.MethodID == kCopy) {
    *stream = std::move(pack);
    return res;
  }
  // Only LZMA and LZMA2 reach this point, because IsSimpleCoder admits just those besides Copy.
  const auto method = coder.MethodID == kLzma ? LzmaSource::Method::kLzma : LzmaSource::Method::kLzma2;
  // The coder's own unpack size bounds its output, not the folder's.
  auto lzma = std::make_unique<LzmaSource>(method, plan.coderUnpackSizes[coderIndex], std::move(pack));
  res = lzma->Init(plan.coderData + coder.PropsOffset, coder.PropsSize);
  *stream = std::move(lzma);
  return res;
}

bool IsSingleCoderLayout(const CSzFolder& f) {
  return f.NumCoders == 1 && IsSimpleCoder(f.Coders[0]) && f.NumPackStreams == 1 &&
         f.PackStreams[0] == 0 && f.NumBonds == 0;
}

// Packed stream 0 feeds coder 0's only input, and the bond joins coder 1's input (in-stream 1) to
// coder 0's output, so BCJ filters the decoded data.
bool IsX86FilterLayout(const CSzFolder& f) {
  const CSzCoderInfo& filter = f.Coders[1];
  return f.NumCoders == 2 && IsSimpleCoder(f.Coders[0]) && filter.MethodID == kBcj &&
         filter.NumStreams == 1 && filter.PropsSize == 0 && f.NumPackStreams == 1 &&
         f.PackStreams[0] == 0 && f.NumBonds == 1 && f.Bonds[0].InIndex == 1 &&
         f.Bonds[0].OutIndex == 0;
}

// Coders 0 to 2 feed BCJ2's jump, call and main inputs; its range-coder
// input is packed stream 1, stored as is.
bool IsBcj2Layout(const CSzFolder& f) {
  // Packed streams 0, 2 and 3 feed coders 2, 1 and 0, and packed stream 1 feeds BCJ2 in-stream 6.
  // The bonds join the outputs of coders 0, 1 and 2 to BCJ2 in-streams 5, 4 and 3, which are its
  // jump, call and main inputs.
  return f.NumCoders == 4 && IsSimpleCoder(f.Coders[0]) && IsSimpleCoder(f.Coders[1]) &&
         IsSimpleCoder(f.Coders[2]) && f.Coders[3].MethodID == kBcj2 && f.Coders[3].NumStreams == 4 &&
         f.NumPackStreams == 4 && f.PackStreams[0] == 2 && f.PackStreams[1] == 6 &&
         f.PackStreams[2] == 1 && f.PackStreams[3] == 0 && f.NumBonds == 3 &&
         f.Bonds[0].InIndex == 5 && f.Bonds[0].OutIndex == 0 && f.Bonds[1].InIndex == 4 &&
         f.Bonds[1].OutIndex == 1 && f.Bonds[2].InIndex == 3 && f.Bonds[2].OutIndex == 2;
}

SRes OpenX86Filter(const FolderPlan& plan, std::unique_ptr<ByteSource>* chain) {
  std::unique_ptr<ByteSource> coder;
  const SRes res = OpenSimpleCoder(plan, 0, 0, &coder);
  if (res != SZ_OK) return res;
  auto filter = std::make_unique<X86FilterSource>(std::move(coder));
  const SRes init = filter->Init();
  *chain = std::move(filter);
  return init;
}

SRes OpenBcj2(const FolderPlan& plan, std::unique_ptr<ByteSource>* chain) {
  std::array<std::unique_ptr<ByteSource>, BCJ2_NUM_STREAMS> inputs;
  // This mapping mirrors IsBcj2Layout; the first failure skips the remaining opens.
  SRes res = OpenSimpleCoder(plan, 2, 0, &inputs[BCJ2_STREAM_MAIN]);
  if (res == SZ_OK) res = OpenSimpleCoder(plan, 1, 2, &inputs[BCJ2_STREAM_CALL]);
  if (res == SZ_OK) res = OpenSimpleCoder(plan, 0, 3, &inputs[BCJ2_STREAM_JUMP]);
  if (res == SZ_OK) res = OpenPackStream(plan, 1, &inputs[BCJ2_STREAM_RC]);
  if (res != SZ_OK) return res;
  // Coder 3's unpack size is BCJ2's output, which is the folder's data.
  auto bcj2 = std::make_unique<Bcj2Source>(std::move(inputs), plan.coderUnpackSizes[3]);
  res = bcj2->Init();
  *chain = std::move(bcj2);
  return res;
}

}  // namespace

SRes BuildCoderChain(const CSzAr& archive, uint64_t dataOffset, uint32_t folderIndex,
                     ArchiveFile* file, std::unique_ptr<ByteSource>* chain) {
  FolderPlan plan;
  const SRes res = ReadPlan(archive, dataOffset, folderIndex, file, &plan);
  if (res != SZ_OK) return res;
  // The layouts differ in NumCoders, so at most one of these tests can match.
  if (IsSingleCoderLayout(plan.folder)) return OpenSimpleCoder(plan, 0, 0, chain);
  if (IsX86FilterLayout(plan.folder)) return OpenX86Filter(plan, chain);
  if (IsBcj2Layout(plan.folder)) return OpenBcj2(plan, chain);
  return SZ_ERROR_UNSUPPORTED;
}

}  // namespace SevenZip
