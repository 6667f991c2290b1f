#include "board/libraryAnswers.h"

#include <dlfcn.h>
#include <microhttpd.h>

namespace {

std::vector<std::pair<std::string, std::string>>& everyAnswer() {
  static std::vector<std::pair<std::string, std::string>> headers;
  return headers;
}

}  // namespace

void setHeadersOfEveryAnswer(std::vector<std::pair<std::string, std::string>> headers) {
  everyAnswer() = std::move(headers);
}

// Defined here, this is the one the library's own calls bind to (its calls to
// its exported functions go through the dynamic linker); it adds what is
// missing and hands on to the library's.
extern "C" MHD_Result MHD_queue_response(MHD_Connection* connection, unsigned int status,
                                         MHD_Response* response) {
  using Queue = MHD_Result (*)(MHD_Connection*, unsigned int, MHD_Response*);
  static const auto library = reinterpret_cast<Queue>(dlsym(RTLD_NEXT, "MHD_queue_response"));
  if (library == nullptr) return MHD_NO;
  for (const auto& [name, value] : everyAnswer()) {
    if (response != nullptr && MHD_get_response_header(response, name.c_str()) == nullptr)
      MHD_add_response_header(response, name.c_str(), value.c_str());
  }
  return library(connection, status, response);
}
