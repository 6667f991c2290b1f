// The browser edition's files from one folder: nothing outside it, no hidden
// files, only regular files.
#pragma once

#include <string>

#include "board/httpServer.h"

class StaticFiles {
 public:
  // False when the folder cannot be used.
  bool open(const std::string& folder, std::string* error);
  bool enabled() const { return !root_.empty(); }
  HttpResponse serve(const HttpRequest& request) const;

 private:
  std::string root_;  // resolved, without a trailing '/'
};
