#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace rudoridavu::cli {

namespace json_detail {
// The most one byte of text takes in a JSON string: a control byte as \u00XX.
inline constexpr std::size_t kMostPerByte = 6;
inline std::size_t MostBytesOf(std::string_view text) { return text.size() * kMostPerByte + 2; }
// Writes the text as a JSON string in quotes at out, which has room for
// MostBytesOf(text) bytes; returns its end.
char* WriteJsonString(char* out, std::string_view text);
}  // namespace json_detail

// A key written once as JSON, for objects that repeat their keys many times.
class JsonKey {
 public:
  // A short key is copied as a block of this many bytes, whatever its length:
  // a copy of a known size costs no call.
  static constexpr std::size_t kBlock = 32;

  explicit JsonKey(std::string_view name);
  std::string_view Written() const {
    return std::string_view(written_).substr(0, size_);
  }  // the quoted name and its colon
  // The written key, padded to at least kBlock bytes.
  const char* Block() const { return written_.data(); }

 private:
  std::string written_;
  std::size_t size_ = 0;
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
  // The keys and values a listing writes for every object are inline: a
  // listing writes millions of them.
  void Key(const JsonKey& key) {
    BeforeValue();
    Used(WriteKey(key, 0));
    afterKey_ = true;
  }
  void String(std::string_view text) {
    BeforeValue();
    Used(json_detail::WriteJsonString(Room(json_detail::MostBytesOf(text)), text));
  }
  void Number(std::int64_t number);
  void Boolean(bool value) {
    BeforeValue();
    const std::string_view word = value ? "true" : "false";
    char* out = Room(word.size());
    std::memcpy(out, word.data(), word.size());
    Used(out + word.size());
  }

  // A key with its value, the common case inside an object.
  void Field(std::string_view key, std::string_view text);
  void Field(std::string_view key, const char* text) { Field(key, std::string_view(text)); }
  void Field(std::string_view key, const std::string& text) { Field(key, std::string_view(text)); }
  void Field(std::string_view key, std::int64_t number);
  void Field(std::string_view key, int number) { Field(key, std::int64_t{number}); }
  void Field(std::string_view key, bool value);
  // The key and its text in one piece of the buffer.
  void Field(const JsonKey& key, std::string_view text) {
    BeforeValue();
    Used(json_detail::WriteJsonString(WriteKey(key, json_detail::MostBytesOf(text)), text));
  }
  void Field(const JsonKey& key, const std::string& text) { Field(key, std::string_view(text)); }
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
  // Writes the key where room is kept for it and then for valueBytes more; returns the end of the key.
  char* WriteKey(const JsonKey& key, std::size_t valueBytes) {
    const std::string_view written = key.Written();
    char* out = Room(std::max(written.size(), JsonKey::kBlock) + valueBytes);
    if (written.size() <= JsonKey::kBlock) {
      std::memcpy(out, key.Block(), JsonKey::kBlock);
    } else {
      std::memcpy(out, written.data(), written.size());
    }
    return out + written.size();
  }
  // A value after a key follows it directly; any other value after the first
  // in its object or array follows a comma. Inline: it runs before every value.
  void BeforeValue() {
    if (afterKey_) {
      afterKey_ = false;
      return;
    }
    if (empty_.empty()) return;
    if (empty_.back() == 0) Put(',');
    empty_.back() = 0;
  }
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
