/*
 * Turns a request path into an open file for the HTTP server to send. open resolves the folder
 * once; serve then checks the path's text, resolves links, compares the result with the folder and
 * opens it. Each refusal gives the same 404, so a client cannot tell a forbidden path from a
 * missing one.
 */
#include "board/staticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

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
  // Handles a folder asked for without the final slash. This index.html is added after realpath,
  // so a link there has not been resolved; O_NOFOLLOW below refuses it.
  if (stat(real.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) real += "/index.html";
  // A link that leads out of the folder is as good as missing.
  if (real.compare(0, root_.size() + 1, root_ + "/") != 0) return notFound();
  const int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return notFound();
  // Asks the open descriptor, not the path, so the type and size belong to the very file being
  // sent.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return notFound();
  }
  HttpResponse reply;
  reply.contentType = typeOf(real);
  reply.file = fd;
  reply.fileSize = static_cast<uint64_t>(info.st_size);
  reply.headers.emplace_back("Cache-Control", "no-cache");
  return reply;
}
