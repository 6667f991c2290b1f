// The desktop game against other users and hostile files: nobody else can
// stop it starting or make its window jump, a second copy leaves the first
// one's recording alone, and small sound files stay small in memory.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "desktopFixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kPatience = kDesktopPatience;
constexpr uid_t kNobody = 65534;
const char* const kRaised = "zelbydog: another copy asked to come to the front\n";

class DesktopHardening : public DesktopGame {
 protected:
  // Where earlier versions of the game took the name: an abstract socket that
  // any user could bind or connect to.
  std::string oldAbstractName() const {
    uint32_t hash = 2166136261u;
    for (char c : install.folder() + "/") hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char name[96];
    std::snprintf(name, sizeof name, "zelbydog-HelloApp-%u-%08x", static_cast<unsigned>(getuid()),
                  hash);
    return name;
  }
};

sockaddr_un abstractAddress(const std::string& name, socklen_t* length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return address;
}

sockaddr_un pathAddress(const std::string& path, socklen_t* length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  *length = sizeof address;
  return address;
}

// Connects and sends one byte, as a second copy would; true when it got through.
bool knock(const sockaddr_un& address, socklen_t length) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool through = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                       ::send(fd, "R", 1, MSG_NOSIGNAL) == 1;
  ::close(fd);
  return through;
}

// Work done in a child process as the user nobody, which then waits to be
// killed; the child goes when this does, whatever the test asserted.
class AsNobody {
 public:
  // work returns an empty string when done, or why it could not be.
  template <typename Work>
  explicit AsNobody(Work work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(pipeEnds[0]);
      std::string said =
          ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? work() : "cannot become nobody";
      said = said.empty() ? "y" : "n" + said;
      (void)!::write(pipeEnds[1], said.data(), said.size());
      ::close(pipeEnds[1]);
      ::pause();
      ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ready_ = pipeEnds[0];
  }
  ~AsNobody() {
    if (ready_ >= 0) ::close(ready_);
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int ignored = 0;
    ::waitpid(pid_, &ignored, 0);
  }
  AsNobody(const AsNobody&) = delete;
  AsNobody& operator=(const AsNobody&) = delete;

  // Empty once the work is done; otherwise why not, within the patience.
  std::string outcome() const {
    if (pid_ <= 0) return "cannot start a child";
    pollfd wait{ready_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(kPatience.count())) != 1) return "no word from the child";
    char said[512] = {};
    const ssize_t got = ::read(ready_, said, sizeof said - 1);
    if (got <= 0) return "the child ended without a word";
    return said[0] == 'y' ? "" : std::string(said + 1);
  }

 private:
  pid_t pid_ = -1;
  int ready_ = -1;
};

// Another user squats every name it can reach: the old abstract name, and a
// runtime folder shared with it (as /tmp is). The game refuses a lock folder
// that is not its user's alone and starts.
TEST_F(DesktopHardening, AnotherUserCannotStopTheGameStarting) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
  const std::string shared = install.file("shared");
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit, fs::perm_options::replace);
  fs::permissions(install.folder(), fs::perms::all, fs::perm_options::add);
  ASSERT_EQ("", whatOtherUsersCannotReach(shared));
  const std::string abstractName = oldAbstractName();
  const AsNobody squatter([&]() -> std::string {
    socklen_t length = 0;
    const sockaddr_un address = abstractAddress(abstractName, &length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        ::listen(fd, 8) != 0) {
      return std::string("cannot take the abstract name: ") + std::strerror(errno);
    }
    // A folder of the game's name in the shared folder, open to all.
    if (::mkdir((shared + "/zelbydog").c_str(), 0777) != 0 ||
        ::chmod((shared + "/zelbydog").c_str(), 0777) != 0) {
      return shared + "/zelbydog: " + std::strerror(errno);
    }
    return "";
  });
  ASSERT_EQ("", squatter.outcome());

  DesktopProcess game = start(
      "game", {}, {"XDG_RUNTIME_DIR=" + shared, "XDG_DATA_HOME=" + install.file("data-home")});
  EXPECT_TRUE(waitUntilRunning(game)) << errors("game");
  EXPECT_TRUE(fs::exists(install.file("data-home/zelbydog/instance")))
      << "the lock went to the user's own data folder";
}

// A raise request counts only from the same user. The other user here can
// reach the socket (root's file access kept, nobody's identity on the socket),
// which is more than a real one could.
TEST_F(DesktopHardening, ARaiseRequestFromAnotherUserIsIgnored) {
  if (getuid() != 0) GTEST_SKIP() << "needs root, to act as another user";
  DesktopProcess game = start("game");
  ASSERT_TRUE(waitUntilRunning(game)) << errors("game");

  std::vector<std::string> doors;
  for (const auto& entry : fs::recursive_directory_iterator(install.runtimeFolder())) {
    if (entry.is_socket()) doors.push_back(entry.path().string());
  }
  const std::string abstractName = oldAbstractName();
  const pid_t knocker = ::fork();
  if (knocker == 0) {
    if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) ::_exit(99);
    ::setfsuid(0);
    int through = 0;
    socklen_t length = 0;
    for (int i = 0; i < 50; ++i) {
      for (const std::string& door : doors) {
        const sockaddr_un address = pathAddress(door, &length);
        through += knock(address, length);
      }
      const sockaddr_un old = abstractAddress(abstractName, &length);
      through += knock(old, length);
    }
    ::_exit(through > 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(knocker, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no knock got through";
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(std::string::npos, errors("game").find(kRaised)) << errors("game");

  // The same user's second copy still brings it forward.
  DesktopProcess second = start("second");
  EXPECT_EQ(0, second.waitForExit(kPatience)) << errors("second");
  EXPECT_TRUE(waitForText(install.file("game.err"), kRaised, kPatience)) << errors("game");
}

// No private folder anywhere: the game plays unguarded and says why.
TEST_F(DesktopHardening, WithoutAPlaceForTheLockTheGameStartsWithAWarning) {
  const std::string notAFolder = install.file("plain-file");
  std::ofstream(notAFolder) << "x";
  DesktopProcess game =
      start("game", {},
            {"XDG_RUNTIME_DIR=" + notAFolder, "XDG_DATA_HOME=" + notAFolder + "/data",
             "HOME=" + notAFolder + "/home"});
  ASSERT_TRUE(waitUntilRunning(game)) << errors("game");
  EXPECT_NE(std::string::npos,
            errors("game").find("zelbydog: starting without the single-instance lock"))
      << errors("game");
}

// The second copy ends before it opens anything: the first one's recording
// stays as it was.
TEST_F(DesktopHardening, ASecondCopyLeavesTheFirstOnesRecordingAlone) {
  DesktopProcess first = start("first", {"--record", install.file("keys.txt")});
  ASSERT_TRUE(waitUntilRunning(first)) << errors("first");
  // The table follows the header once start-up has read it.
  const std::regex header("version [0-9]+\nrules [0-9]+\nseed [0-9]+\nscores [0-9a-f]{400}\n");
  std::string recorded;
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!std::regex_match(recorded = readWholeFile(install.file("keys.txt")), header)) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << recorded;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  DesktopProcess second = start("second", {"--record", install.file("keys.txt")});
  EXPECT_EQ(0, second.waitForExit(kPatience)) << errors("second");
  EXPECT_EQ(recorded, readWholeFile(install.file("keys.txt")));
}

// A WAV header: mono, `bits`, `rate` Hz, a data chunk announcing `announced`
// bytes, followed by `held` bytes of silence.
std::string wavFile(uint32_t rate, uint16_t bits, uint32_t announced, uint32_t held) {
  std::string out;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  };
  auto put16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) out += static_cast<char>(v >> (8 * i));
  };
  out += "RIFF";
  put32(36 + announced);
  out += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * bits / 8);
  put16(bits / 8);
  put16(bits);
  out += "data";
  put32(announced);
  out += std::string(held, bits == 8 ? '\x80' : '\0');
  return out;
}

long peakResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Each of these once cost hundreds of megabytes (a 1 Hz clip is stretched
// 22,050 times; a huge data chunk was allocated whole). Now each plays silence.
TEST_F(DesktopHardening, SmallSoundFilesCannotCostMuchMemory) {
  std::ofstream(install.file("Sound/Bark.wav"), std::ios::binary)
      << wavFile(22050, 16, 0x7FFFFFF0, 0);
  std::ofstream(install.file("Sound/Click.wav"), std::ios::binary) << wavFile(1, 8, 2900, 2900);
  std::ofstream(install.file("Sound/Dogdie.wav"), std::ios::binary) << wavFile(1, 16, 20000, 20000);
  std::ofstream(install.file("Sound/stole.wav"), std::ios::binary) << wavFile(2, 8, 26000, 26000);
  DesktopProcess game = start("game");
  ASSERT_TRUE(waitUntilRunning(game)) << errors("game");
  const long peak = peakResidentKilobytes(game.pid());
  // The game with its own sounds stays well below this, sanitizers and all.
  EXPECT_LT(peak, 250 * 1024) << "peak resident memory, kB";
  for (int clip = 1; clip <= 4; ++clip) {
    EXPECT_NE(std::string::npos,
              errors("game").find("zelbydog: sound " + std::to_string(clip) + " plays silence"))
        << errors("game");
  }
}

// A FIFO (or a folder) as the recording is refused at once, before the
// single-instance lock: the next copy starts as ever.
TEST_F(DesktopHardening, ARecordingThatIsNoFileIsRefusedBeforeTheLock) {
  const std::string fifo = install.file("keys.fifo");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  for (const std::string& path : {fifo, install.folder()}) {
    DesktopProcess refused = start("refused", {"--record", path});
    EXPECT_EQ(2, refused.waitForExit(10s)) << path << ": " << errors("refused");
    EXPECT_NE(std::string::npos, errors("refused").find("cannot write the recording to " + path))
        << errors("refused");
  }
  DesktopProcess next = start("next");
  EXPECT_TRUE(waitUntilRunning(next)) << errors("next");
  EXPECT_EQ(std::string::npos, errors("next").find(kRaised)) << errors("next");
}

}  // namespace
