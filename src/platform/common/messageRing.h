// The message queue every backend keeps: keys, characters and the close in
// the order they came, and at most one Paint request, which waits behind
// every other message as on the phone and is removed only by a take.
#pragma once

#include "platform/platform.h"

class MessageRing {
 public:
  // Enough for any frame's keys; what comes once it is full is dropped.
  static constexpr int kCapacity = 256;

  // False when the message was dropped for want of room (a Paint never is).
  bool post(MessageKind kind, uint32_t code);
  bool peek(PlatformMessage* message) const;
  bool take(PlatformMessage* message);
  void clear();

  // Messages waiting ahead of a Paint request, and whether one waits.
  int waiting() const { return count_; }
  bool paintPending() const { return paintPending_; }
  // Free places for messages other than Paint.
  int room() const { return kCapacity - count_; }

 private:
  PlatformMessage ring_[kCapacity];
  int front_ = 0;
  int count_ = 0;
  bool paintPending_ = false;
};
