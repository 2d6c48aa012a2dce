#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu::cli {

// A key written once as JSON, for objects that repeat their keys many times.
class JsonKey {
 public:
  explicit JsonKey(std::string_view name);
  std::string_view Written() const { return written_; }  // the quoted name and its colon

 private:
  std::string written_;
};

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
  void Key(const JsonKey& key);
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
  void Field(const JsonKey& key, std::string_view text) { Key(key), String(text); }
  void Field(const JsonKey& key, const std::string& text) { Key(key), String(text); }
  void Field(const JsonKey& key, std::int64_t number) { Key(key), Number(number); }
  void Field(const JsonKey& key, bool value) { Key(key), Boolean(value); }

  // Ends the document with its line break and hands everything to the stream.
  void Finish();

 private:
  // Room for that many bytes at the end of the buffer, written out first when
  // it lacks it; Used then counts what was written there.
  char* Room(std::size_t bytes) {
    return used_ + bytes <= buffer_.size() ? buffer_.data() + used_ : RoomAfterWritingOut(bytes);
  }
  char* RoomAfterWritingOut(std::size_t bytes);
  void Used(char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
  void Put(char byte) { *Room(1) = byte, ++used_; }
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void WriteOut();

  std::ostream& out_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  std::string empty_;  // one entry per open object or array: 1 while nothing is written in it
  bool afterKey_ = false;
};

// The text as a JSON string in quotes, escaped as JsonStream writes it.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace rudoridavu::cli
