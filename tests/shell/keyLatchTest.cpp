// The key latch: what frames see of key messages drained between them.
#include <gtest/gtest.h>

#include <cstring>

#include "core/window.h"
#include "platform/headless/headlessControl.h"
#include "shell/keyLatch.h"

namespace {

// Messages posted here wait in the headless queue until a drain hands them to the latch, so a test
// decides which ones fall between the same two frames. The window must exist before that, and the
// game state is reset first to give known key codes.
class KeyLatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headlessReset();
    resetGameState();
    ASSERT_TRUE(createGameWindow());
  }
  void TearDown() override { destroyGameWindow(); }

  // Looks the code up in the current key table, so the messages match whatever codes the game
  // holds at that moment.
  static void post(bool down, GameKey key) {
    headlessPostMessage(down ? MessageKind::KeyDown : MessageKind::KeyUp,
                        game.keyCodes[static_cast<int>(key)]);
  }
  // The end of a frame: presentation, then the waiting messages.
  static void drain() { presentAndDrain(); }
};

TEST_F(KeyLatchTest, HeldFollowsDownAndUpOfDirections) {
  post(true, GameKey::Left);
  drain();
  EXPECT_TRUE(held(GameKey::Left));
  EXPECT_TRUE(held(GameKey::Left)) << "held changes nothing";
  post(false, GameKey::Left);
  drain();
  EXPECT_FALSE(held(GameKey::Left));
}

TEST_F(KeyLatchTest, DirectionTappedWithinOneDrainIsNeverHeld) {
  // Both messages are handled before the query, and held shows the state after the last one.
  post(true, GameKey::Right);
  post(false, GameKey::Right);
  drain();
  EXPECT_FALSE(held(GameKey::Right));
}

TEST_F(KeyLatchTest, ReleaseIsLatchedUntilTakenAndTwoTapsMergeIntoOne) {
  // The release is a flag and not a count: the second tap sets what is already set, and taking it
  // once clears it.
  post(true, GameKey::Up);
  post(false, GameKey::Up);
  post(true, GameKey::Up);
  post(false, GameKey::Up);
  drain();
  EXPECT_TRUE(takeRelease(GameKey::Up));
  EXPECT_FALSE(takeRelease(GameKey::Up));
}

TEST_F(KeyLatchTest, KeyDownDoesNotClearALatchedRelease) {
  post(true, GameKey::Down);
  post(false, GameKey::Down);
  // The third message leaves the key down with the earlier release still waiting, so both queries
  // answer true.
  post(true, GameKey::Down);
  drain();
  EXPECT_TRUE(takeRelease(GameKey::Down));
  EXPECT_TRUE(held(GameKey::Down));
}

TEST_F(KeyLatchTest, HoldingDownForLongReleasesOnceOnKeyUp) {
  post(true, GameKey::Down);
  drain();
  for (int frame = 0; frame < 100; ++frame) {
    EXPECT_FALSE(takeRelease(GameKey::Down));
    // Repeated key-downs must never look like a release, or a menu choice would run on while the
    // key is held.
    post(true, GameKey::Down);  // the desktop's key repeats
    drain();
  }
  post(false, GameKey::Down);
  drain();
  EXPECT_TRUE(takeRelease(GameKey::Down));
}

TEST_F(KeyLatchTest, PressIsTakenOnceAndLostWhenReleasedInTheSameDrain) {
  post(true, GameKey::Start);
  // Two key-downs in one drain still give one press, as the latch does not count them.
  post(true, GameKey::Start);
  drain();
  EXPECT_TRUE(takePress(GameKey::Start));
  EXPECT_FALSE(takePress(GameKey::Start)) << "at most once between two drains";

  post(true, GameKey::ButtonA);
  post(false, GameKey::ButtonA);
  drain();
  EXPECT_FALSE(takePress(GameKey::ButtonA)) << "a tap within one drain is lost";
}

TEST_F(KeyLatchTest, RepeatedKeyDownSetsATakenPressAgain) {
  post(true, GameKey::ButtonB);
  drain();
  EXPECT_TRUE(takePress(GameKey::ButtonB));
  // A drain without messages does not bring a taken press back; it takes another key-down, as a
  // repeating key sends.
  drain();
  EXPECT_FALSE(takePress(GameKey::ButtonB));
  post(true, GameKey::ButtonB);
  drain();
  EXPECT_TRUE(takePress(GameKey::ButtonB));
}

TEST_F(KeyLatchTest, UntakenPressSurvivesUntilItsKeyGoesUp) {
  post(true, GameKey::ButtonA);
  post(true, GameKey::ButtonB);
  drain();
  EXPECT_TRUE(takePress(GameKey::ButtonA));
  // Two empty drains show that time alone does not drop a press that has not been taken.
  drain();
  drain();
  EXPECT_TRUE(takePress(GameKey::ButtonB)) << "still held, so still latched";

  post(true, GameKey::ButtonB);
  drain();
  // The key-up comes in a later drain than the key-down, so the press was latched and is then
  // thrown away untaken.
  post(false, GameKey::ButtonB);
  drain();
  EXPECT_FALSE(takePress(GameKey::ButtonB)) << "released first: discarded";
}

TEST_F(KeyLatchTest, UnknownCodesAndButtonCChangeNoQueriedCell) {
  // A copy from before the messages, for comparing the held cells byte by byte; the presses and
  // releases are checked through their queries.
  const KeyLatch before = game.keyLatch;
  headlessPostMessage(MessageKind::KeyDown, 0x1234);
  headlessPostMessage(MessageKind::KeyUp, 0x1234);
  post(true, GameKey::ButtonC);
  drain();
  for (GameKey key : {GameKey::Up, GameKey::Down, GameKey::Left, GameKey::Right}) {
    EXPECT_FALSE(held(key));
  }
  for (GameKey key : {GameKey::ButtonA, GameKey::ButtonB, GameKey::Start}) {
    EXPECT_FALSE(takePress(key));
  }
  EXPECT_FALSE(takeRelease(GameKey::Up));
  EXPECT_FALSE(takeRelease(GameKey::Down));
  EXPECT_EQ(0, std::memcmp(before.heldCell, game.keyLatch.heldCell, sizeof before.heldCell));
}

TEST_F(KeyLatchTest, OnlyTheLowSixteenBitsOfACodeAreCompared) {
  // The upper half of the code is filled with other bits, which must be ignored for Left to be
  // recognised.
  handleKeyMessage(true, 0xABCD0000u | game.keyCodes[static_cast<int>(GameKey::Left)]);
  EXPECT_TRUE(held(GameKey::Left));
}

TEST_F(KeyLatchTest, TwoKeysSharingACodeAreBothUpdated) {
  // With Start and A on one code, the search through the keys must go on after its first match, or
  // one of the two would miss the press.
  game.keyCodes[static_cast<int>(GameKey::Start)] =
      game.keyCodes[static_cast<int>(GameKey::ButtonA)];
  handleKeyMessage(true, game.keyCodes[static_cast<int>(GameKey::ButtonA)]);
  EXPECT_TRUE(takePress(GameKey::ButtonA));
  EXPECT_TRUE(takePress(GameKey::Start));
}

TEST_F(KeyLatchTest, SetupClearsPressesAndReleasesButKeepsHeld) {
  handleKeyMessage(true, game.keyCodes[static_cast<int>(GameKey::Left)]);
  handleKeyMessage(true, game.keyCodes[static_cast<int>(GameKey::Start)]);
  handleKeyMessage(false, game.keyCodes[static_cast<int>(GameKey::Up)]);
  setupKeys();
  // Held survives because it describes a key that is still down, while the waiting press and
  // release are dropped.
  EXPECT_TRUE(held(GameKey::Left));
  EXPECT_FALSE(takePress(GameKey::Start));
  EXPECT_FALSE(takeRelease(GameKey::Up));
}

// Turning each key into its name and back must give the same key. Names are matched with their
// case, so a lower-case one is refused.
TEST(GameKeyNames, RoundTripEveryKeyAndRejectOthers) {
  for (int k = 0; k < kGameKeyCount; ++k) {
    GameKey parsed = GameKey::Up;
    ASSERT_TRUE(parseGameKeyName(gameKeyName(static_cast<GameKey>(k)), &parsed));
    EXPECT_EQ(k, static_cast<int>(parsed));
  }
  GameKey unused;
  EXPECT_FALSE(parseGameKeyName("up", &unused));
  EXPECT_FALSE(parseGameKeyName("", &unused));
}

}  // namespace
