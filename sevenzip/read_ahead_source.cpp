/*
 * Runs its input on a separate thread, copying the input's pieces into a ring of four slots that
 * the consumer takes in order. The producer waits for a free slot, fills it, and counts it ready
 * under the lock. Next gives back the slot it held, waits for a ready one and returns it, so a
 * slot is never refilled while its bytes are in use. The last slot carries the input's end or
 * error, and Next repeats that result from then on. The destructor sets m_stop and waits for the
 * thread.
 */
#include "sevenzip/read_ahead_source.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace SevenZip {

namespace {
constexpr size_t kSlotCount = 4;
constexpr size_t kSlotSize = 1 << 20;
}  // namespace

ReadAheadSource::ReadAheadSource(std::unique_ptr<ByteSource> input, uint64_t size)
    : m_input(std::move(input)),
      m_slotSize(static_cast<size_t>(std::max<uint64_t>(1, std::min<uint64_t>(kSlotSize, size)))) {}

ReadAheadSource::~ReadAheadSource() {
  if (!m_thread) return;
  AcquireSRWLockExclusive(&m_lock);
  m_stop = true;
  ReleaseSRWLockExclusive(&m_lock);
  WakeAllConditionVariable(&m_changed);
  // The producer must be gone before the members it touches are destroyed.
  WaitForSingleObject(m_thread, INFINITE);
  CloseHandle(m_thread);
}

SRes ReadAheadSource::Init() {
  m_slots.reset(new (std::nothrow) Slot[kSlotCount]);
  if (!m_slots) return SZ_ERROR_MEM;
  for (size_t i = 0; i < kSlotCount; ++i) {
    m_slots[i].data.reset(new (std::nothrow) Byte[m_slotSize]);
    if (!m_slots[i].data) return SZ_ERROR_MEM;
  }
  m_thread = CreateThread(nullptr, 0, &ThreadProc, this, 0, nullptr);
  return m_thread ? SZ_OK : SZ_ERROR_THREAD;
}

DWORD WINAPI ReadAheadSource::ThreadProc(LPVOID self) {
  static_cast<ReadAheadSource*>(self)->Produce();
  return 0;
}

// Fills slots until the input ends or fails, or the caller goes away.
void ReadAheadSource::Produce() {
  for (bool last = false; !last;) {
    Slot* slot = WaitForFreeSlot();
    if (!slot) return;
    last = FillSlot(slot);
    AcquireSRWLockExclusive(&m_lock);
    ++m_ready;
    ReleaseSRWLockExclusive(&m_lock);
    WakeAllConditionVariable(&m_changed);
  }
}

// The next slot once the caller has given it back; null when stopped.
ReadAheadSource::Slot* ReadAheadSource::WaitForFreeSlot() {
  AcquireSRWLockExclusive(&m_lock);
  // The producer fills only while some slot is neither ready nor held. Three ready slots plus one
  // held blocks it.
  while (!m_stop && m_ready + (m_holding ? 1 : 0) == kSlotCount) {
    SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
  }
  const bool stop = m_stop;
  ReleaseSRWLockExclusive(&m_lock);
  if (stop) return nullptr;
  // Only the producer thread uses m_writeIndex, so it is read outside the lock.
  Slot* slot = &m_slots[m_writeIndex];
  m_writeIndex = (m_writeIndex + 1) % kSlotCount;
  return slot;
}

// Copies input into |slot| until it is full; true when the input has ended
// or failed in it.
bool ReadAheadSource::FillSlot(Slot* slot) {
  slot->size = 0;
  while (slot->size < m_slotSize) {
    if (m_pieceSize == 0) {
      slot->result = m_input->Next(&m_piece, &m_pieceSize);
      // The slot is marked last on an error or at end of input, and it keeps any bytes copied into
      // it before that.
      if (slot->result != SZ_OK || m_pieceSize == 0) return slot->last = true;
    }
    const size_t count = std::min(m_pieceSize, m_slotSize - slot->size);
    memcpy(slot->data.get() + slot->size, m_piece, count);
    slot->size += count;
    m_piece += count;
    m_pieceSize -= count;
  }
  return false;
}

SRes ReadAheadSource::Next(const Byte** data, size_t* size) {
  *data = nullptr;
  *size = 0;
  if (m_ended) return m_endResult;
  AcquireSRWLockExclusive(&m_lock);
  // Each call gives back the slot it held, so the pointer from the previous Next must no longer be
  // used.
  m_holding = false;
  WakeAllConditionVariable(&m_changed);
  while (m_ready == 0) SleepConditionVariableSRW(&m_changed, &m_lock, INFINITE, 0);
  --m_ready;
  m_holding = true;
  ReleaseSRWLockExclusive(&m_lock);
  const Slot& slot = m_slots[m_readIndex];
  m_readIndex = (m_readIndex + 1) % kSlotCount;
  m_ended = slot.last;
  m_endResult = slot.result;
  *data = slot.data.get();
  *size = slot.size;
  // A last slot that holds bytes returns them with SZ_OK, and its result comes on the next call
  // through m_ended. An empty last slot returns its result now, where SZ_OK with size 0 means the
  // stream has ended.
  return slot.size == 0 ? slot.result : SZ_OK;
}

}  // namespace SevenZip
