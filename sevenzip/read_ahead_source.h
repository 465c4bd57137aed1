// A stage that runs the stages before it on a thread of its own, a few
// pieces ahead of the caller, so that a folder is decoded while the caller
// writes the files of what was decoded before.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "sevenzip/byte_source.h"

namespace SevenZip {

class ReadAheadSource : public ByteSource {
 public:
  // Reads |input|, which yields |size| bytes, into buffers of its own.
  ReadAheadSource(std::unique_ptr<ByteSource> input, uint64_t size);
  // Stops the thread and waits for it.
  ~ReadAheadSource() override;
  ReadAheadSource(const ReadAheadSource&) = delete;
  ReadAheadSource& operator=(const ReadAheadSource&) = delete;

  // Allocates the buffers and starts the thread: SZ_ERROR_MEM, or
  // SZ_ERROR_THREAD when no thread can be started. Call once before Next.
  SRes Init();

  // The input's pieces in order, at most a buffer at a time, and its result
  // where it failed.
  SRes Next(const Byte** data, size_t* size) override;

 private:
  struct Slot {
    std::unique_ptr<Byte[]> data;
    size_t size = 0;
    SRes result = SZ_OK;  // not SZ_OK: the input failed after |size| bytes
    bool last = false;    // the input has ended (or failed) here
  };

  static DWORD WINAPI ThreadProc(LPVOID self);
  void Produce();
  bool FillSlot(Slot* slot);
  Slot* WaitForFreeSlot();

  std::unique_ptr<ByteSource> m_input;
  size_t m_slotSize;
  std::unique_ptr<Slot[]> m_slots;
  const Byte* m_piece = nullptr;  // the rest of the input's last piece
  size_t m_pieceSize = 0;
  SRWLOCK m_lock = SRWLOCK_INIT;
  CONDITION_VARIABLE m_changed = CONDITION_VARIABLE_INIT;
  size_t m_ready = 0;     // slots filled and not yet handed out, under m_lock
  bool m_holding = false; // the caller holds the slot handed out last
  bool m_stop = false;    // under m_lock
  size_t m_readIndex = 0;
  size_t m_writeIndex = 0;
  bool m_ended = false;   // the caller has been handed the last slot
  SRes m_endResult = SZ_OK;
  HANDLE m_thread = nullptr;
};

}  // namespace SevenZip
