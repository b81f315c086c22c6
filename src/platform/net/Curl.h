// Owners for libcurl's handles. For the source files of this folder only.
#pragma once

#include <memory>
#include <string>

#include <curl/curl.h>

namespace Kelvane::curl {

struct Deleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

using Easy = std::unique_ptr<CURL, Deleter>;
using List = std::unique_ptr<curl_slist, Deleter>;

inline void Append(List& list, const std::string& line) { list.reset(curl_slist_append(list.release(), line.c_str())); }

/// A handle that checks certificates, is safe on any thread and doesn't hold up the quit for a name lookup.
inline Easy NewEasy(const std::string& url) {
  Easy easy(curl_easy_init());
  curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy.get(), CURLOPT_QUICK_EXIT, 1L);
  return easy;
}

}  // namespace Kelvane::curl
