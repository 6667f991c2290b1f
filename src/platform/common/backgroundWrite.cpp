// One thread that runs platformWriteFile for platformStartWriteFile, so that
// the write, its flushes and its rename happen beside the frames. Waking a
// sleeping thread costs the waker 10 to 20 us on a virtual machine, several
// times a whole frame's work: the frame that saves only hands the bytes
// over, and the wait between frames wakes the writer.
#include "platform/common/backgroundWrite.h"

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/platform.h"

namespace {

// The high-score table is 200 bytes; anything larger is written at once.
constexpr size_t kLargestWrite = 4096;

struct Writer {
  std::mutex lock;
  std::condition_variable changed;
  bool started = false;  // the thread runs
  bool queued = false;   // a write waits for the thread
  bool woken = false;    // the thread was told of it
  bool busy = false;     // queued, or being written
  bool untaken = false;  // ended, its result not taken yet
  bool written = false;
  char path[kPathCapacity] = {};
  unsigned char bytes[kLargestWrite] = {};
  size_t size = 0;
};

// Made once and never destroyed: the thread outlives static destruction.
std::atomic<Writer*> theWriter{nullptr};
std::once_flag writerMade;

// A batch thread never preempts the one that woke it: the frame that saves
// goes on at once, and the write takes another processor or the gap after it.
void neverPreemptTheFrames() {
#ifdef SCHED_BATCH
  sched_param parameters{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &parameters);
#endif
}

void writeWhenAsked(Writer* writer) {
  neverPreemptTheFrames();
  std::unique_lock<std::mutex> hold(writer->lock);
  writer->started = true;
  writer->changed.notify_all();
  for (;;) {
    writer->changed.wait(hold, [writer] { return writer->queued; });
    writer->queued = false;
    hold.unlock();
    const bool written = platformWriteFile(writer->path, writer->bytes, writer->size);
    hold.lock();
    writer->written = written;
    writer->busy = false;
    writer->untaken = true;
    writer->changed.notify_all();
  }
}

// Waits for the thread's first steps: left to the scheduler, they (and the
// page faults of its stack) may come in the middle of the first frame.
Writer& writer() {
  std::call_once(writerMade, [] {
    Writer* made = new Writer;
    std::thread(writeWhenAsked, made).detach();
    std::unique_lock<std::mutex> hold(made->lock);
    made->changed.wait(hold, [made] { return made->started; });
    theWriter.store(made);
  });
  return *theWriter.load();
}

void wakeForQueuedWrite(Writer& w) {
  if (!w.queued || w.woken) return;
  w.woken = true;
  w.changed.notify_all();
}

// Whoever waits for the write first makes sure it was asked for.
void waitWhileBusy(Writer& w, std::unique_lock<std::mutex>& hold) {
  wakeForQueuedWrite(w);
  w.changed.wait(hold, [&w] { return !w.busy; });
}

}  // namespace

void startBackgroundWriter() { writer(); }

void platformStartWriteFile(const char* path, const void* data, size_t size) {
  Writer& w = writer();
  std::unique_lock<std::mutex> hold(w.lock);
  waitWhileBusy(w, hold);
  const size_t pathLength = std::strlen(path);
  if (size > kLargestWrite || pathLength >= sizeof w.path) {
    hold.unlock();
    const bool written = platformWriteFile(path, data, size);
    hold.lock();
    w.written = written;
    w.untaken = true;
    return;
  }
  std::memcpy(w.path, path, pathLength + 1);
  if (size > 0) std::memcpy(w.bytes, data, size);
  w.size = size;
  w.untaken = false;
  w.busy = true;
  w.queued = true;
  w.woken = false;
}

void startHandedOverWrite() {
  Writer* w = theWriter.load();
  if (w == nullptr) return;
  std::lock_guard<std::mutex> hold(w->lock);
  wakeForQueuedWrite(*w);
}

bool platformTakeWrittenFile(bool* written) {
  Writer* w = theWriter.load();
  if (w == nullptr) return false;
  std::unique_lock<std::mutex> hold(w->lock);
  waitWhileBusy(*w, hold);
  if (!w->untaken) return false;
  w->untaken = false;
  *written = w->written;
  return true;
}

void waitForBackgroundWrite() {
  Writer* w = theWriter.load();
  if (w == nullptr) return;
  std::unique_lock<std::mutex> hold(w->lock);
  waitWhileBusy(*w, hold);
}
