// The maker's reply to the version query, as the check reads it.
#include "FuzzInput.h"
#include "app/VersionCheck.h"

using namespace rudoridavu;

namespace {

// Answers every GET with the fuzzer's bytes; nothing goes to a network.
class ReplyWith final : public HttpClient {
 public:
  explicit ReplyWith(std::string body) : body_(std::move(body)) {}
  HttpReply Get(const std::string&) override { return {body_, {}}; }

 private:
  std::string body_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = fuzz::BytesOf(data, size);
  const int version = Conv_Version(body);
  // Four characters read as one integer; a sign in front of the point is taken, as "VER. -.123" is -123.
  fuzz::Require(version >= -999 && version <= 9999, "a version is what four characters hold");
  ReplyWith http{std::string(body)};
  Check_Version(http, "http://127.0.0.1");
  return 0;
}
