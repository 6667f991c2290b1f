/*
 * Keeps messages in a circular array and Paint as a flag beside it, so a Paint request uses no
 * place and repeated ones merge.
 */
#include "platform/common/messageRing.h"

bool MessageRing::post(MessageKind kind, uint32_t code) {
  if (kind == MessageKind::Paint) {
    paintPending_ = true;
    return true;
  }
  if (count_ == kCapacity) return false;
  // With front_ at 250 and count_ at 10 the message goes to place 4.
  ring_[(front_ + count_) % kCapacity] = PlatformMessage{kind, code};
  ++count_;
  return true;
}

bool MessageRing::peek(PlatformMessage* message) const {
  if (count_ > 0) {
    *message = ring_[front_];
    return true;
  }
  if (!paintPending_) return false;
  *message = PlatformMessage{MessageKind::Paint, 0};
  return true;
}

bool MessageRing::take(PlatformMessage* message) {
  if (!peek(message)) return false;
  // The same test as in peek, so what is removed is what was just copied out.
  if (count_ > 0) {
    front_ = (front_ + 1) % kCapacity;
    --count_;
  } else {
    paintPending_ = false;
  }
  return true;
}

// Every place written too, so that the first key of the game takes no page fault.
void MessageRing::clear() {
  for (PlatformMessage& message : ring_) message = PlatformMessage{};
  front_ = 0;
  count_ = 0;
  paintPending_ = false;
}
