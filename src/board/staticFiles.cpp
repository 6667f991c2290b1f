#include "board/staticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "board/headerValues.h"

namespace {

const char* typeOf(const std::string& path) {
  static const struct {
    const char* extension;
    const char* type;
  } types[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".data", "application/octet-stream"},
      {".webmanifest", "application/manifest+json"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
  };
  for (const auto& t : types) {
    const size_t n = std::char_traits<char>::length(t.extension);
    // The comparison is case-sensitive, so .PNG gets the general type at the end.
    if (path.size() >= n && path.compare(path.size() - n, n, t.extension) == 0) return t.type;
  }
  return "application/octet-stream";
}

// No "..", no hidden names, no NUL or backslash: the path stays in the folder.
bool plainPath(const std::string& path) {
  if (path.empty() || path[0] != '/' || path.size() > 1024) return false;
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
  // Looks for a dot at the start of a name: /../x and /.git are refused, while /a..b passes.
  return path.find("/.") == std::string::npos;
}

HttpResponse notFound() {
  HttpResponse reply;
  reply.status = 404;
  reply.contentType = "text/plain; charset=utf-8";
  reply.body = "not found\n";
  return reply;
}

// A regular file, opened without waiting: a FIFO or a device put in the
// folder is refused, never read.
int openRegular(const std::string& path, struct stat* info) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return -1;
  if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

std::string httpDate(time_t when) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

std::optional<time_t> parseHttpDate(const std::string& text) {
  std::tm utc{};
  const char* end = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &utc);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return timegm(&utc);
}

// The file's version: its size, change time and inode, and the coding sent.
std::string entityTag(const struct stat& info, const char* coding) {
  char tag[96];
  std::snprintf(tag, sizeof tag, "\"%llx-%llx-%llx%s%s\"",
                static_cast<unsigned long long>(info.st_size),
                static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ULL +
                    static_cast<unsigned long long>(info.st_mtim.tv_nsec),
                static_cast<unsigned long long>(info.st_ino), *coding != '\0' ? "-" : "", coding);
  return tag;
}

// If-None-Match lists tags (or "*"); it decides alone when present.
bool stillFresh(const HttpRequest& request, const std::string& tag, time_t modified) {
  if (!request.ifNoneMatch.empty()) {
    if (request.ifNoneMatch.find('*') != std::string::npos) return true;
    return request.ifNoneMatch.find(tag) != std::string::npos;
  }
  const std::optional<time_t> since = parseHttpDate(request.ifModifiedSince);
  return since && modified <= *since;
}

struct Coding {
  const char* name;       // for Accept-Encoding and Content-Encoding
  const char* extension;  // of the file made beside the plain one
};
constexpr time_t kCopyTimeSlack = 2;  // seconds

// Best first; the build makes both (tools/compressSite.sh).
constexpr Coding kCodings[] = {{"br", ".br"}, {"gzip", ".gz"}};

}  // namespace

bool StaticFiles::open(const std::string& folder, std::string* error) {
  char resolved[PATH_MAX];
  struct stat info {};
  if (realpath(folder.c_str(), resolved) == nullptr || stat(resolved, &info) != 0 ||
      !S_ISDIR(info.st_mode)) {
    *error = "cannot serve " + folder + ": not a folder";
    return false;
  }
  root_ = resolved;
  if (root_.size() > 1 && root_.back() == '/') root_.pop_back();
  return true;
}

HttpResponse StaticFiles::serve(const HttpRequest& request) const {
  if (!enabled() || !plainPath(request.path)) return notFound();
  std::string path = root_ + request.path;
  if (path.back() == '/') path += "index.html";
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return notFound();
  std::string real = resolved;
  struct stat info {};
  if (stat(real.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) real += "/index.html";
  // A link that leads out of the folder is as good as missing.
  if (real.compare(0, root_.size() + 1, root_ + "/") != 0) return notFound();
  int fd = openRegular(real, &info);
  if (fd < 0) return notFound();
  HttpResponse reply;
  reply.contentType = typeOf(real);
  // A compressed copy made beside the file, when the client takes its coding.
  const char* coding = "";
  bool hasCopies = false;
  const timespec plainTime = info.st_mtim;
  for (const Coding& c : kCodings) {
    struct stat copyInfo {};
    const int copy = openRegular(real + c.extension, &copyInfo);
    if (copy < 0) continue;
    // A copy older than its file is stale: never sent. The build gives both
    // one time; a plain copy of the folder may part them by a moment.
    if (copyInfo.st_mtim.tv_sec + kCopyTimeSlack < plainTime.tv_sec) {
      close(copy);
      continue;
    }
    hasCopies = true;
    if (*coding != '\0' || !acceptsEncoding(request.acceptEncoding, c.name)) {
      close(copy);
      continue;
    }
    close(fd);
    fd = copy;
    info = copyInfo;
    coding = c.name;
  }
  if (hasCopies) reply.headers.emplace_back("Vary", "Accept-Encoding");
  if (*coding != '\0') reply.headers.emplace_back("Content-Encoding", coding);
  const std::string tag = entityTag(info, coding);
  reply.headers.emplace_back("ETag", tag);
  reply.headers.emplace_back("Last-Modified", httpDate(info.st_mtim.tv_sec));
  reply.headers.emplace_back("Cache-Control", "no-cache");
  if (stillFresh(request, tag, info.st_mtim.tv_sec)) {
    close(fd);
    reply.status = 304;
    return reply;
  }
  reply.file = fd;
  reply.fileSize = static_cast<uint64_t>(info.st_size);
  return reply;
}
