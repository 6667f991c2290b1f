// highscore.dat: the defaults, loading whatever the file holds, saving whole.
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "scores/highScoreTable.h"
#include "screens/frontTestKit.h"

using namespace front;

namespace {

// A save, and the high-score frame after it, which takes its result.
void saveAndTakeTheResult() {
  saveHighScores();
  noteSaveResults();
}

using Bytes = std::vector<uint8_t>;

Bytes tableBytes() {
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(game.HighScoreTable);
  return Bytes(bytes, bytes + sizeof game.HighScoreTable);
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Any bytes, but every score within 0 ... 32,767 (its two high bytes zero,
// the second below 0x80), so loading keeps them as they are.
Bytes pattern(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) {
    const size_t inEntry = i % sizeof(HighScoreEntry);
    bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    if (inEntry == 13) bytes[i] &= 0x7F;
    if (inEntry == 14 || inEntry == 15) bytes[i] = 0;
  }
  return bytes;
}

class HighScoreFileTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    setDefaultHighScores();
  }
  DataFolder folder;
};

TEST(HighScoreDefaults, TenZelbyDogEntriesFromOneHundredDown) {
  std::memset(game.HighScoreTable, 0xAB, sizeof game.HighScoreTable);
  setDefaultHighScores();
  for (int i = 0; i < kHighScoreEntries; ++i) {
    const HighScoreEntry& entry = game.HighScoreTable[i];
    EXPECT_EQ(std::string(entry.name, 12), std::string("Zelby-Dog\0\0\0", 12)) << i;
    EXPECT_EQ(entryScore(entry), 100 - 10 * i);
    EXPECT_EQ(std::memcmp(entry.spare, "\0\0\0\0", 4), 0);
  }
}

TEST(HighScoreDefaults, ScoresAreSignedLittleEndian) {
  HighScoreEntry entry{};
  setEntryScore(entry, -2);
  EXPECT_EQ(entry.score[0], 0xFE);
  EXPECT_EQ(entry.score[3], 0xFF);
  EXPECT_EQ(entryScore(entry), -2);
  setEntryScore(entry, 0x01020304);
  EXPECT_EQ((Bytes{entry.score, entry.score + 4}), (Bytes{4, 3, 2, 1}));
}

TEST_F(HighScoreFileTest, FirstStartWithoutAFileKeepsTheDefaultsAndCreatesAnEmptyFile) {
  const Bytes defaults = tableBytes();
  ASSERT_FALSE(std::filesystem::exists(folder.scoreFile()));
  loadHighScores();
  EXPECT_EQ(tableBytes(), defaults);
  ASSERT_TRUE(std::filesystem::exists(folder.scoreFile()));
  EXPECT_EQ(std::filesystem::file_size(folder.scoreFile()), 0u);
}

// A file replaces as many leading bytes as it has, and never more than 200.
TEST_F(HighScoreFileTest, AFileReplacesOnlyTheBytesItHolds) {
  for (size_t size : {size_t{1}, size_t{25}, size_t{199}, size_t{200}, size_t{300}}) {
    setDefaultHighScores();
    const Bytes defaults = tableBytes();
    const Bytes file = pattern(size);
    writeFile(folder.scoreFile(), file);
    loadHighScores();
    const Bytes table = tableBytes();
    for (size_t i = 0; i < table.size(); ++i) {
      const uint8_t expected = i < size ? file[i] : defaults[i];
      ASSERT_EQ(table[i], expected) << "file of " << size << " bytes, byte " << i;
    }
  }
}

TEST_F(HighScoreFileTest, SavedThenLoadedGivesTheIdenticalTable) {
  const Bytes image = pattern(200);
  std::memcpy(game.HighScoreTable, image.data(), image.size());
  saveAndTakeTheResult();
  EXPECT_EQ(readFile(folder.scoreFile()), image);
  EXPECT_FALSE(game.scoresUnsaved);
  setDefaultHighScores();
  loadHighScores();
  EXPECT_EQ(tableBytes(), image);
}

// A damaged file's scores are brought within what the game can make, so a
// tenth entry can always be beaten; names and spare bytes stay as stored.
TEST_F(HighScoreFileTest, ScoresReadAreClampedToTheGamesRange) {
  const std::pair<int32_t, int32_t> cases[] = {
      {900000000, 32767}, {32768, 32767},     {32767, 32767}, {113, 113}, {0, 0}, {-5, 0},
      {INT32_MIN, 0},     {INT32_MAX, 32767},
  };
  HighScoreEntry stored[kHighScoreEntries];
  std::memcpy(stored, game.HighScoreTable, sizeof stored);
  for (int i = 0; i < 8; ++i) setEntryScore(stored[i], cases[i].first);
  std::memcpy(stored[9].spare, "\xde\xad\xbe\xef", 4);
  std::memcpy(stored[9].name, "NoEndingNUL!", 12);
  const uint8_t* image = reinterpret_cast<const uint8_t*>(stored);
  writeFile(folder.scoreFile(), Bytes(image, image + sizeof stored));
  loadHighScores();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(entryScore(game.HighScoreTable[i]), cases[i].second) << "stored " << cases[i].first;
  }
  EXPECT_EQ(std::memcmp(game.HighScoreTable[9].spare, "\xde\xad\xbe\xef", 4), 0);
  EXPECT_EQ(std::memcmp(game.HighScoreTable[9].name, "NoEndingNUL!", 12), 0);
}

TEST_F(HighScoreFileTest, NoFolderMeansNothingReadAndNothingWritten) {
  const Bytes defaults = tableBytes();
  headlessSetDataFolder("/nonexistent-zelbydog-data");
  buildAssetDirs();
  loadHighScores();
  EXPECT_EQ(tableBytes(), defaults);
  setEntryScore(game.HighScoreTable[0], 5000);
  saveAndTakeTheResult();
  EXPECT_FALSE(std::filesystem::exists("/nonexistent-zelbydog-data"));
}

// A save cut off by a crash leaves its temporary file: start-up removes it,
// and nothing else that merely looks like it.
TEST_F(HighScoreFileTest, StartUpRemovesTheLeftoverOfAnInterruptedSave) {
  const char* leftovers[] = {"highscore.dat.tmp"};
  const char* kept[] = {"highscore.dat.tmp-a1B2c3", "highscore.dat.tmpx", "font.tga.tmp"};
  for (const char* name : leftovers) writeFile(folder.graph() / name, pattern(200));
  for (const char* name : kept) writeFile(folder.graph() / name, pattern(3));
  loadHighScores();
  for (const char* name : leftovers)
    EXPECT_FALSE(std::filesystem::exists(folder.graph() / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(std::filesystem::exists(folder.graph() / name)) << name;
}

// A disk that fills up mid-save: the file keeps the table saved before, and
// no half-written file is left beside it.
TEST_F(HighScoreFileTest, AFailedSaveKeepsTheOldFile) {
  setEntryScore(game.HighScoreTable[0], 777);
  saveAndTakeTheResult();
  const Bytes before = readFile(folder.scoreFile());
  ASSERT_EQ(before.size(), 200u);

  setEntryScore(game.HighScoreTable[0], 999);
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 100;  // room for half the table
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  saveAndTakeTheResult();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(readFile(folder.scoreFile()), before);
  EXPECT_TRUE(game.scoresUnsaved);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.graph())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
