#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace rudoridavu {

const char* const kSystemCurlLibrary = "libcurl.so.4";

namespace {

struct LoadedLibrary {
  CurlFunctions functions;
  std::string failure;  // empty when functions are ready
};

template <typename Function>
bool Take(void* library, const char* name, Function& function, std::string& failure) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  if (function == nullptr) failure = std::string("the HTTP library has no function ") + name;
  return function != nullptr;
}

bool TakeAll(void* library, CurlFunctions& f, std::string& failure) {
  return Take(library, "curl_global_init", f.global_init, failure) &&
         Take(library, "curl_easy_init", f.easy_init, failure) &&
         Take(library, "curl_easy_cleanup", f.easy_cleanup, failure) &&
         Take(library, "curl_easy_setopt", f.easy_setopt, failure) &&
         Take(library, "curl_easy_perform", f.easy_perform, failure) &&
         Take(library, "curl_easy_getinfo", f.easy_getinfo, failure) &&
         Take(library, "curl_easy_strerror", f.easy_strerror, failure) &&
         Take(library, "curl_slist_append", f.slist_append, failure) &&
         Take(library, "curl_slist_free_all", f.slist_free_all, failure);
}

// The library is never closed: libcurl keeps global state (and the TLS
// library's) that must outlive every handle, up to the end of the process.
LoadedLibrary Load(const std::string& file) {
  LoadedLibrary loaded;
  void* library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    loaded.failure =
        "the HTTP library " + file + " cannot be loaded: " + (reason != nullptr ? reason : "unknown reason");
    return loaded;
  }
  if (!TakeAll(library, loaded.functions, loaded.failure)) {
    loaded.failure += " (" + file + ")";
    return loaded;
  }
  if (loaded.functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.failure = "the HTTP library " + file + " could not be initialised";
  }
  return loaded;
}

}  // namespace

const CurlFunctions* LoadCurlLibrary(const std::string& file, std::string& failure) {
  // One lock for loading and initialising: curl_global_init must never run on two threads at once.
  static std::mutex lock;
  // Never taken down, not even as the program ends: a request held up past
  // its time-out finishes in the background, and may still be cleaning up
  // with these functions while the program's statics are destroyed.
  static auto& libraries = *new std::map<std::string, LoadedLibrary>;
  std::lock_guard<std::mutex> guard(lock);
  auto found = libraries.find(file);
  if (found == libraries.end()) found = libraries.emplace(file, Load(file)).first;
  failure = found->second.failure;
  return failure.empty() ? &found->second.functions : nullptr;
}

}  // namespace rudoridavu
