#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/HttpGet.h"
#include "platform/Outcome.h"

namespace rudoridavu {

// When the program asks for a newer version while it runs: a minute after it
// starts, then every two hours.
inline constexpr std::chrono::milliseconds kFirstVersionCheck = std::chrono::seconds(60);
inline constexpr std::chrono::milliseconds kLaterVersionChecks = std::chrono::hours(2);

// "Rudoridavu/" and the software version: the User-Agent of the version query.
std::string VersionCheckUserAgent();

// The version number of a version text ("VER. 1.203" gives 1203, "1.202"
// gives 1202): the digit before the point and the three after it; -1 when the
// text holds no such number.
int Conv_Version(std::string_view Ver_str);

// makerUrl + "/home/download/GetversionSW.asp?nomesw=CV40521".
std::string VersionQueryUrl(std::string_view makerUrl);

struct VersionCheckResult {
  bool newer = false;  // the site reports a version newer than this program's
  Outcome check;       // failed when the site could not be asked; newer is then false
};

// What the maker's site at makerUrl says of this program's version. An
// answer that is empty, "VER. 0.000" or no version text is an answer: no newer version.
// It blocks for one http.Get (with CurlHttpClient at most its time-out) and
// touches nothing but its arguments, so a window runs it on a worker thread
// with a client of its own or a shared CurlHttpClient and shows the result
// when it comes back.
VersionCheckResult Check_Version(HttpClient& http, std::string_view makerUrl);

// The version check as a window is given it (tests give a fake one).
using VersionCheck = std::function<VersionCheckResult()>;

// Runs check where it stands; an exception thrown by it becomes a failed check
// with the exception's text as the reason, so a worker thread never ends the program.
VersionCheckResult RunVersionCheck(const VersionCheck& check) noexcept;

// The download page that the "new version" links open.
std::string DownloadPageUrl(std::string_view makerUrl);

// The maker's home page, as opened from the web address labels.
std::string HomePageUrl(std::string_view makerUrl);

}  // namespace rudoridavu
