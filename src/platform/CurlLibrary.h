#pragma once

#include <curl/curl.h>

#include <string>

namespace rudoridavu {

// The few libcurl functions the HTTP client calls, taken from the library
// when it is first needed, so that a program that never asks the network
// does not load libcurl and the many libraries behind it.
struct CurlFunctions {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
};

// The file name of the system's libcurl, the one the headers we build with
// belong to (libcurl.so.4 of Debian's libcurl4).
extern const char* const kSystemCurlLibrary;

// A loaded libcurl, initialised (curl_global_init) and ready for handles, or
// nullptr with the reason. Each library file is opened, and initialised, once
// per process, the first time it is asked for, and stays until the process
// ends; any thread may ask.
const CurlFunctions* LoadCurlLibrary(const std::string& file, std::string& failure);

}  // namespace rudoridavu
