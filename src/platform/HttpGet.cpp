#include "platform/HttpGet.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/CurlLibrary.h"
#include "platform/DeadlineWorker.h"
#include "platform/Outcome.h"

namespace rudoridavu {
namespace {

constexpr const char* kAcceptHeader = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

struct EasyHandleDeleter {
  const CurlFunctions* lib;
  void operator()(CURL* handle) const { lib->easy_cleanup(handle); }
};
struct HeaderListDeleter {
  const CurlFunctions* lib;
  void operator()(curl_slist* list) const { lib->slist_free_all(list); }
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

HttpReply Fetch(const CurlFunctions& lib, const std::string& url, const std::string& userAgent,
                std::chrono::milliseconds timeout) {
  std::unique_ptr<CURL, EasyHandleDeleter> handle(lib.easy_init(), {&lib});
  if (!handle) return Failure(url, "the HTTP library could not be initialised");
  std::unique_ptr<curl_slist, HeaderListDeleter> headers(lib.slist_append(nullptr, kAcceptHeader), {&lib});
  if (!headers) return Failure(url, kOutOfMemoryReason);

  Download download;
  char detail[CURL_ERROR_SIZE] = {};
  CURL* curl = handle.get();
  lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  lib.easy_setopt(curl, CURLOPT_URL, url.c_str());
#if LIBCURL_VERSION_NUM >= 0x075500
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
#else
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  lib.easy_setopt(curl, CURLOPT_PROXY, "");
  lib.easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  lib.easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
  lib.easy_setopt(curl, CURLOPT_USERAGENT, userAgent.c_str());
  // 0 would mean no time-out at all.
  lib.easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeout.count())));
  // Time-outs must not raise SIGALRM, which is not safe off the main thread.
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, &download);

  const CURLcode result = lib.easy_perform(curl);
  if (download.tooLarge) return Failure(url, "reply longer than " + std::to_string(kHttpGetMaxBody) + " bytes");
  if (download.outOfMemory) return Failure(url, kOutOfMemoryReason);
  if (result == CURLE_OPERATION_TIMEDOUT) return TimedOut(url, timeout);
  if (result != CURLE_OK) return Failure(url, detail[0] != '\0' ? detail : lib.easy_strerror(result));

  long status = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) return Failure(url, "HTTP status " + std::to_string(status));
  return {std::move(download.body), {}};
}

// libcurl's own time-out does not bound the whole GET: a transfer that times
// out while the name is still being looked up waits for the resolver thread,
// that is until getaddrinfo gives up (10 s against a name server that never
// answers, with the system's two tries of 5 s). So the GET runs on a worker
// and the caller stops waiting at the time-out; a worker held up longer
// finishes by itself in the background.
// The library's functions stay loaded for the whole run, so the worker may outlive the caller.
HttpReply FetchWithin(const CurlFunctions& lib, const std::string& url, const std::string& userAgent,
                      std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<HttpReply> reply;
  try {
    reply = RunOnWorkerUntil(deadline, [&lib, url, userAgent, timeout] { return Fetch(lib, url, userAgent, timeout); });
  } catch (const std::system_error&) {
    return Failure(url, "no thread could be started for the request");
  }
  if (!reply) return TimedOut(url, timeout);
  return std::move(*reply);
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::string userAgent, std::chrono::milliseconds timeout)
    : CurlHttpClient(std::move(userAgent), timeout, kSystemCurlLibrary) {}

CurlHttpClient::CurlHttpClient(std::string userAgent, std::chrono::milliseconds timeout, std::string curlLibrary)
    : userAgent_(std::move(userAgent)), timeout_(timeout), curlLibrary_(std::move(curlLibrary)) {}

HttpReply CurlHttpClient::Get(const std::string& url) {
  try {
    std::string failure;
    const CurlFunctions* lib = LoadCurlLibrary(curlLibrary_, failure);
    if (lib == nullptr) return Failure(url, failure);
    return FetchWithin(*lib, url, userAgent_, timeout_);
  } catch (const std::bad_alloc&) {
    HttpReply reply;
    reply.failure = kOutOfMemoryReason;
    return reply;
  }
}

}  // namespace rudoridavu
