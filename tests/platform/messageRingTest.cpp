// The one message queue of every backend: order, the Paint request's place,
// and a full ring.
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/messageRing.h"

namespace {

// Puts messages into a MessageRing and takes them out again to pin down its order and its limits.
// Each test builds its own ring, so no state passes between them. Order is compared by kind
// through takeAll, which empties the ring; the full-ring test compares codes instead, because its
// messages are all of one kind.
std::vector<MessageKind> takeAll(MessageRing& ring) {
  std::vector<MessageKind> kinds;
  PlatformMessage message;
  while (ring.take(&message)) kinds.push_back(message.kind);
  return kinds;
}

TEST(MessageRing, APaintWaitsBehindEveryOtherMessageAndTwoAreOne) {
  MessageRing ring;
  ring.post(MessageKind::Paint, 0);
  ring.post(MessageKind::KeyDown, 1);
  ring.post(MessageKind::Paint, 0);
  ring.post(MessageKind::Close, 0);
  // Four posts give three messages: the Paints merge into one, which comes last although it was
  // posted first.
  const std::vector<MessageKind> expected = {MessageKind::KeyDown, MessageKind::Close,
                                             MessageKind::Paint};
  EXPECT_EQ(expected, takeAll(ring));
}

TEST(MessageRing, APeekShowsWhatTheNextTakeRemovesAndRemovesNothing) {
  MessageRing ring;
  ring.post(MessageKind::Paint, 0);
  PlatformMessage message;
  ASSERT_TRUE(ring.peek(&message));
  EXPECT_EQ(MessageKind::Paint, message.kind);
  // This second peek would fail if the first had removed the message.
  ASSERT_TRUE(ring.peek(&message));
  EXPECT_TRUE(ring.paintPending());
  ASSERT_TRUE(ring.take(&message));
  EXPECT_EQ(MessageKind::Paint, message.kind);
  EXPECT_FALSE(ring.peek(&message));
}

// Wrapping past the end keeps the order; once full, the newest is dropped
// and a Paint request still gets in.
TEST(MessageRing, AFullRingDropsTheNewestAndKeepsTheOrderAcrossItsEnd) {
  MessageRing ring;
  PlatformMessage message;
  for (int i = 0; i < 10; ++i) ring.post(MessageKind::KeyUp, 0);
  // Ten messages in and out leave the ring empty but its positions moved on, so the fill below has
  // to cross the end.
  for (int i = 0; i < 10; ++i) ring.take(&message);
  for (uint32_t i = 0; i < MessageRing::kCapacity; ++i) {
    ASSERT_TRUE(ring.post(MessageKind::KeyDown, i));
  }
  // All kCapacity places can be filled; none is held back to tell full from empty.
  EXPECT_EQ(0, ring.room());
  EXPECT_FALSE(ring.post(MessageKind::KeyDown, 9999));
  EXPECT_TRUE(ring.post(MessageKind::Paint, 0));
  for (uint32_t i = 0; i < MessageRing::kCapacity; ++i) {
    ASSERT_TRUE(ring.take(&message));
    ASSERT_EQ(i, message.code);
  }
  ASSERT_TRUE(ring.take(&message));
  EXPECT_EQ(MessageKind::Paint, message.kind);
}

TEST(MessageRing, ClearForgetsMessagesAndThePaintRequest) {
  MessageRing ring;
  ring.post(MessageKind::KeyDown, 1);
  ring.post(MessageKind::Paint, 0);
  ring.clear();
  PlatformMessage message;
  EXPECT_FALSE(ring.peek(&message));
  EXPECT_EQ(MessageRing::kCapacity, ring.room());
}

}  // namespace
