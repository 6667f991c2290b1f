/*
 * Runs the store's two clean-ups in turn and logs how they went: the second runs even when the
 * first failed, and the result is true only when both succeeded.
 */
#include "board/storeSweep.h"

#include "board/boardLog.h"

bool sweepStore(BoardStore& store) {
  const StoreStatus tickets = store.forgetTickets();
  if (!tickets.done()) logError("cannot drop old tickets: " + tickets.error);
  const StoreResult<int64_t> recordings =
      store.dropRejectedRecordings(kRejectedRecordingLife, kRejectedRecordingsPerTicket);
  if (!recordings.done()) {
    logError("cannot drop the recordings of rejected runs: " + recordings.error);
  } else if (recordings.value > 0) {
    logInfo("dropped the recordings of " + std::to_string(recordings.value) + " rejected runs");
  }
  return tickets.done() && recordings.done();
}
