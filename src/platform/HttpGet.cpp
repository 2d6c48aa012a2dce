#include "platform/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/DeadlineWorker.h"

namespace rudoridavu {
namespace {

constexpr const char* kAcceptHeader = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// curl_global_init must run before the first handle and never on two threads at
// once; a function-local static gives both. There is no matching cleanup: the
// library stays ready until the process ends.
bool CurlReady() {
  static const bool ready = ::curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct EasyHandleDeleter {
  void operator()(CURL* handle) const { ::curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
  void operator()(curl_slist* list) const { ::curl_slist_free_all(list); }
};

struct Download {
  std::string body;
  bool tooLarge = false;
  bool outOfMemory = false;
};

// Answering fewer bytes than offered makes libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) noexcept {
  auto& download = *static_cast<Download*>(target);
  const std::size_t bytes = size * count;
  if (bytes > kHttpGetMaxBody - download.body.size()) {
    download.tooLarge = true;
    return 0;
  }
  try {
    download.body.append(data, bytes);
  } catch (const std::bad_alloc&) {
    download.outOfMemory = true;
    return 0;
  }
  return bytes;
}

HttpReply Failure(const std::string& url, const std::string& reason) { return {{}, url + ": " + reason}; }

HttpReply TimedOut(const std::string& url, std::chrono::milliseconds timeout) {
  return Failure(url, "no complete reply within " + std::to_string(timeout.count()) + " ms");
}

HttpReply Fetch(const std::string& url, const std::string& userAgent, std::chrono::milliseconds timeout) {
  if (!CurlReady()) return Failure(url, "the HTTP library could not be initialised");
  std::unique_ptr<CURL, EasyHandleDeleter> handle(::curl_easy_init());
  if (!handle) return Failure(url, "the HTTP library could not be initialised");
  std::unique_ptr<curl_slist, HeaderListDeleter> headers(::curl_slist_append(nullptr, kAcceptHeader));
  if (!headers) return Failure(url, "out of memory");

  Download download;
  char detail[CURL_ERROR_SIZE] = {};
  CURL* curl = handle.get();
  ::curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  ::curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
  ::curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  ::curl_easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  ::curl_easy_setopt(curl, CURLOPT_PROXY, "");
  ::curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  ::curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  ::curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  ::curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  ::curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
  // 0 would mean no time-out at all.
  ::curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout.count())));
  // Time-outs must not raise SIGALRM, which is not safe off the main thread.
  ::curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  ::curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  ::curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);

  const CURLcode result = ::curl_easy_perform(curl);
  if (download.tooLarge) return Failure(url, "reply longer than " + std::to_string(kHttpGetMaxBody) + " bytes");
  if (download.outOfMemory) return Failure(url, "out of memory");
  if (result == CURLE_OPERATION_TIMEDOUT) return TimedOut(url, timeout);
  if (result != CURLE_OK) return Failure(url, detail[0] != '\0' ? detail : ::curl_easy_strerror(result));

  long status = 0;
  ::curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return Failure(url, "HTTP status " + std::to_string(status));
  return {std::move(download.body), {}};
}

// libcurl's own time-out does not bound the whole GET: a transfer that times
// out while the name is still being looked up waits for the resolver thread,
// that is until getaddrinfo gives up (10 s against a name server that never
// answers, with the system's two tries of 5 s). So the GET runs on a worker
// and the caller stops waiting at the time-out; a worker held up longer
// finishes by itself in the background.
HttpReply FetchWithin(const std::string& url, const std::string& userAgent, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<HttpReply> reply;
  try {
    reply = RunOnWorkerUntil(deadline, [url, userAgent, timeout] { return Fetch(url, userAgent, timeout); });
  } catch (const std::system_error&) {
    return Failure(url, "no thread could be started for the request");
  }
  if (!reply) return TimedOut(url, timeout);
  return std::move(*reply);
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string userAgent, std::chrono::milliseconds timeout)
    : userAgent_(std::move(userAgent)), timeout_(timeout) {}

HttpReply CurlHttpClient::Get(const std::string& url) {
  try {
    return FetchWithin(url, userAgent_, timeout_);
  } catch (const std::bad_alloc&) {
    HttpReply reply;
    reply.failure = "out of memory";  // short enough to need no allocation
    return reply;
  }
}

}  // namespace rudoridavu
