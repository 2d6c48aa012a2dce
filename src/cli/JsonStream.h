#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu::cli {

// Writes one JSON document as it goes, in the compact form the commands print
// (no blanks, UTF-8 kept as it is, a byte that is no UTF-8 written as U+FFFD),
// so that a listing of any length never stands in memory as a document.
// The caller opens and closes what it writes in order; keys go inside objects.
class JsonStream {
 public:
  explicit JsonStream(std::ostream& out);
  JsonStream(const JsonStream&) = delete;
  JsonStream& operator=(const JsonStream&) = delete;
  ~JsonStream();

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);
  void String(std::string_view text);
  void Number(std::int64_t number);
  void Boolean(bool value);

  // A key with its value, the common case inside an object.
  void Field(std::string_view key, std::string_view text);
  void Field(std::string_view key, const char* text) { Field(key, std::string_view(text)); }
  void Field(std::string_view key, const std::string& text) { Field(key, std::string_view(text)); }
  void Field(std::string_view key, std::int64_t number);
  void Field(std::string_view key, int number) { Field(key, std::int64_t{number}); }
  void Field(std::string_view key, bool value);

  // Ends the document with its line break and hands everything to the stream.
  void Finish();

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void FlushWhenFull();

  std::ostream& out_;
  std::string buffer_;
  std::vector<bool> empty_;  // one entry per open object or array: nothing written in it yet
  bool afterKey_ = false;
};

// The text as a JSON string in quotes, escaped as JsonStream writes it.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace rudoridavu::cli
