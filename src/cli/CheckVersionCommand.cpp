#include "BuildSettings.h"
#include "app/VersionCheck.h"
#include "cli/CliCommon.h"
#include "text/TextTrim.h"

namespace rudoridavu::cli {
namespace {

// This command's contract gives a usage error the code 2, not kUsage. So the
// parser takes anything, and the command itself refuses what it cannot use.
constexpr int kCheckVersionUsage = 2;

struct CheckVersionOptions {
  std::vector<std::string> baseUrls;
};

// An http:// or https:// address with a host, no blanks, and no query or
// fragment for the path to be appended after.
bool IsBaseUrl(std::string_view url) {
  std::string upper = AsciiUpper(url);
  std::string_view rest = upper;
  if (rest.starts_with("HTTP://")) {
    rest.remove_prefix(7);
  } else if (rest.starts_with("HTTPS://")) {
    rest.remove_prefix(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == ':') return false;
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#') return false;
  }
  return true;
}

int UsageError(const std::string& text) {
  PrintError("check-version: " + text);
  return kCheckVersionUsage;
}

int RunCheckVersion(const CLI::App& parser, const CheckVersionOptions& options) {
  if (!parser.remaining().empty()) return UsageError("unexpected argument " + parser.remaining().front());
  if (options.baseUrls.size() > 1) return UsageError("--base-url given more than once");
  const std::string baseUrl = options.baseUrls.empty() ? build::kMakerUrl : options.baseUrls.front();
  if (!IsBaseUrl(baseUrl))
    return UsageError("--base-url needs an http:// or https:// address, not \"" + baseUrl + "\"");

  CurlHttpClient http(VersionCheckUserAgent());
  const VersionCheckResult result = Check_Version(http, baseUrl);
  if (!result.check.ok) PrintWarning(result.check.reason);
  std::cout << (result.newer ? "newer" : "none") << '\n';
  return kSuccess;
}

}  // namespace

void AddCheckVersionCommand(CLI::App& app, CliContext&, std::vector<Command>& commands) {
  auto options = std::make_shared<CheckVersionOptions>();
  CLI::App* parser = app.add_subcommand("check-version", "Ask the maker's web site whether a newer version is out");
  parser->allow_extras();
  parser->add_option("--base-url", options->baseUrls, "Ask this address instead of the maker's web address")
      ->expected(0, 1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->type_name("URL");
  commands.push_back({parser, [parser, options] { return RunCheckVersion(*parser, *options); }});
}

}  // namespace rudoridavu::cli
