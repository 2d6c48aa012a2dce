#include "cli/CliCommon.h"
#include "text/IpText.h"
#include "update/ReachabilityCheck.h"

namespace rudoridavu::cli {
namespace {

// The verdicts' exit codes: found, not found, error.
int VerdictExitCode(PingVerdict verdict) {
  switch (verdict) {
    case PingVerdict::Found:
      return 0;
    case PingVerdict::NotFound:
      return 1;
    case PingVerdict::Error:
      break;
  }
  return 2;
}

int RunPing(CliContext& context, const std::string& address) {
  std::unique_ptr<EchoClient> echo = MakeSystemEchoClient(ReadPlainDottedIp);
  SteadyClock clock;
  const ReachabilityResult result = CheckReachability(*echo, address, clock);
  std::cout << context.texts[VerdictSlot(result.verdict)] << '\n';
  if (!result.error.empty()) PrintError(result.error);
  return VerdictExitCode(result.verdict);
}

}  // namespace

void AddPingCommand(CLI::App& app, CliContext& context, std::vector<Command>& commands) {
  auto address = std::make_shared<std::string>();
  CLI::App* parser = app.add_subcommand("ping", "Run the device update window's reachability check");
  parser->add_option("ADDRESS", *address, "The converter's IPv4 address, dotted")->required();
  commands.push_back({parser, [&context, address] { return RunPing(context, *address); }});
}

}  // namespace rudoridavu::cli
