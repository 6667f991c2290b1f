/*
 * Runs the headless game and gathers what it printed, by one of two routes. The usual one builds a
 * shell command in runCaptured, sends both streams to files in a scratch folder and reads them
 * back before that folder is removed. The other forks, limits the child's file size and drains two
 * pipes; it adds no data folder. Both fill a RunResult, with -1 for a child that did not exit by
 * itself. The file, JSON and PNG readers serve the tests that inspect results.
 */
#include "support/headlessRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "support/gameFiles.h"

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& word) {
  std::string out = "'";
  // A single quote cannot appear inside single quotes, so it closes them, adds an escaped quote
  // and reopens: it's becomes 'it'\''s'.
  for (char c : word) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

ScratchFolder::ScratchFolder() : ScratchFolder(fs::temp_directory_path().string()) {}

ScratchFolder::ScratchFolder(const std::string& parent, const std::string& prefix) {
  std::random_device device;
  path_ = (fs::path(parent) / (prefix + std::to_string(device()))).string();
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ScratchFolder::copyGameData() const {
  const std::string data = path_ + "/data";
  fs::create_directories(data);
  copyGameFiles(data);
  return data;
}

RunResult runHeadless(const std::vector<std::string>& arguments) {
  return runHeadlessWithin(0, arguments);
}

namespace {

// What a run's capture file holds; says in `lost` when it is not there.
std::string readCapture(const std::string& path, std::string* lost) {
  // Checked first because readText returns empty text for a missing file, which would look like a
  // run that printed nothing.
  if (!fs::is_regular_file(path)) *lost += (lost->empty() ? "" : "; ") + path + " is gone";
  return readText(path);
}

RunResult runCaptured(const ScratchFolder& capture, int seconds,
                      const std::vector<std::string>& arguments) {
  std::string command = seconds > 0 ? "timeout -s KILL " + std::to_string(seconds) + " " : "";
  command += quoted(ZD_HEADLESS_EXE);
  // A run that names no data folder gets its own copy: no test reads or
  // writes the build's high-score file.
  if (std::find(arguments.begin(), arguments.end(), "--data") == arguments.end()) {
    command += " --data " + quoted(capture.copyGameData());
  }
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " >" + quoted(capture.file("out")) + " 2>" + quoted(capture.file("err"));
  const int status = std::system(command.c_str());
  RunResult result;
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // A timeout by KILL comes back as status 137 (128 + 9), turned here into the -1 of a signal.
  if (seconds > 0 && result.exitStatus == 128 + 9) result.exitStatus = -1;  // timed out
  result.output = readCapture(capture.file("out"), &result.lost);
  result.errors = readCapture(capture.file("err"), &result.lost);
  return result;
}

}  // namespace

RunResult runHeadlessWithin(int seconds, const std::vector<std::string>& arguments) {
  // The temporary folder lives until runCaptured has returned, so both captures are already in
  // strings when it is deleted.
  return runCaptured(ScratchFolder(), seconds, arguments);
}

RunResult runHeadlessCapturedIn(const std::string& parent,
                                const std::vector<std::string>& arguments) {
  return runCaptured(ScratchFolder(parent), 0, arguments);
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as empty text, which parse rejects with an exception.
nlohmann::json readJson(const std::string& path) { return nlohmann::json::parse(readText(path)); }

int countCells(const nlohmann::json& state, char code) {
  int count = 0;
  for (const auto& row : state["maze"]) {
    for (char c : row.get<std::string>()) count += (c == code);
  }
  return count;
}

#include <png.h>

#include <cstring>

std::vector<unsigned char> readPngRgb(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // The format must be set before PNG_IMAGE_SIZE, which depends on it: 176 x 220 x 3 gives 116160
  // bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  if (image.width != 176 || image.height != 220) return {};
  return pixels;
}

namespace {

std::string drain(int fd) {
  std::string text;
  char chunk[4096];
  for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<size_t>(got));
  ::close(fd);
  return text;
}

}  // namespace

RunResult runHeadlessWithFileLimit(uint64_t limit, const std::vector<std::string>& arguments) {
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {-2, "", "no pipes"};
  std::vector<std::string> words = {ZD_HEADLESS_EXE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers lead into the strings of words, which must stay unchanged until execv.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  // Set between fork and execv, the limit binds the child alone and survives execv. If execv
  // fails, the parent sees status 127.
  if (pid == 0) {
    const rlimit small{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::signal(SIGXFSZ, SIG_DFL);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  RunResult result{-1, "", ""};
  // Both pipes are drained at once: a child blocked on a full stderr pipe would never close
  // stdout, and reading them in turn would hang. Each drain ends only when the write ends are
  // closed, the parent's copies included.
  std::thread errors([&] { result.errors = drain(err[0]); });
  result.output = drain(out[0]);
  errors.join();
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
