/*
 * Asks the maker's site which version it publishes and decides whether that is newer than
 * SoftwareVersion. Check_Version fetches the text and compares the numbers that Conv_Version makes
 * of both versions, while RunVersionCheck turns exceptions into failed results. No state is kept
 * between calls.
 */
#include "app/VersionCheck.h"

#include <array>
#include <cstddef>
#include <exception>

#include "BuildSettings.h"
#include "text/IntegerText.h"
#include "text/TextTrim.h"

namespace rudoridavu {
namespace {

constexpr std::string_view kNoVersionPublished = "VER. 0.000";

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The first count characters of UTF-8 text (fewer when the text is shorter);
// a character is its lead byte with the continuation bytes after it.
template <std::size_t count>
std::size_t FirstCharacters(std::string_view text, std::array<std::string_view, count>& characters) {
  std::size_t found = 0;
  std::size_t at = 0;
  while (found < count && at < text.size()) {
    std::size_t end = at + 1;
    while (end < text.size() && IsUtf8Continuation(text[end])) ++end;
    characters[found++] = text.substr(at, end - at);
    at = end;
  }
  return found;
}

}  // namespace

std::string VersionCheckUserAgent() { return std::string("Rudoridavu/") + SoftwareVersion; }

// Reads what follows the first space, or the whole text if there is none. From "VER. 1.203" the
// five characters 1 . 2 0 3 are taken, the second is dropped and the rest join to 1203. Fewer than
// five give -1, and further ones are ignored.
int Conv_Version(std::string_view Ver_str) {
  std::string_view s = Ver_str;
  if (std::size_t space = s.find(' '); space != std::string_view::npos) s.remove_prefix(space + 1);
  s = TrimBlanks(s);

  std::array<std::string_view, 5> characters;
  if (FirstCharacters(s, characters) < characters.size()) return -1;
  std::string digits;
  for (std::size_t i : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}}) digits += characters[i];
  return ReadInteger(digits).value_or(-1);
}

std::string VersionQueryUrl(std::string_view makerUrl) {
  return std::string(makerUrl) + "/home/download/GetversionSW.asp?nomesw=" + SoftwareCode;
}

VersionCheckResult Check_Version(HttpClient& http, std::string_view makerUrl) {
  const HttpReply reply = http.Get(VersionQueryUrl(makerUrl));
  if (!reply.Ok()) return {false, Outcome::Failure(reply.failure)};
  const std::string_view body = TrimBlanks(reply.body);
  const std::string r = AsciiUpper(body);
  if (r.empty() || r == kNoVersionPublished) return {};
  const int local = Conv_Version(SoftwareVersion);
  const int remote = Conv_Version(body);
  // Here -1 means an unreadable version. Without the test on local, any readable remote version
  // would count as newer. With local 1202 and remote 1203 the result is true.
  return {local != -1 && remote != -1 && remote > local, Outcome::Success()};
}

VersionCheckResult RunVersionCheck(const VersionCheck& check) noexcept {
  try {
    return check();
  } catch (const std::exception& exception) {
    // An empty check also ends here, since calling it throws std::bad_function_call.
    return {false, Outcome::Failure(exception.what())};
  } catch (...) {
    return {false, Outcome::Failure("the version check stopped with an unknown exception")};
  }
}

std::string DownloadPageUrl(std::string_view makerUrl) {
  return std::string(makerUrl) + "/Home/download/download.asp#" + DeviceCode;
}

std::string HomePageUrl(std::string_view makerUrl) {
  return std::string(makerUrl) + "/HOME/default.asp?frompg=" + SoftwareCode;
}

}  // namespace rudoridavu
