#include "cli/JsonStream.h"

#include <charconv>

namespace rudoridavu::cli {
namespace {

// Enough to keep the writes to the stream few, small enough to stay in cache.
constexpr std::size_t kFlushAt = std::size_t{1} << 16;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// A byte that a JSON string holds as it stands.
constexpr bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

void AppendEscaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  out += "\\u00";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// How far a UTF-8 sequence starting with lead reaches, and the range its
// second byte must fall in (which rules out overlong forms, surrogates and
// code points past U+10FFFF); 0 bytes for a byte that starts no sequence.
struct SequenceShape {
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

constexpr SequenceShape ShapeOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4};
  return {};
}

// The bytes of the sequence at the start of text that still fit a UTF-8
// sequence: all of it when it is whole and valid.
std::size_t FittingBytes(std::string_view text, const SequenceShape& shape) {
  if (shape.length == 0) return 0;
  std::size_t fit = 1;
  while (fit < shape.length && fit < text.size()) {
    const auto byte = static_cast<unsigned char>(text[fit]);
    const unsigned char low = fit == 1 ? shape.secondLow : 0x80;
    const unsigned char high = fit == 1 ? shape.secondHigh : 0xBF;
    if (byte < low || byte > high) break;
    ++fit;
  }
  return fit;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t plain = i;
    while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]))) ++plain;
    out.append(text.substr(i, plain - i));
    i = plain;
    if (i == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      AppendEscaped(out, byte);
      ++i;
      continue;
    }
    const SequenceShape shape = ShapeOf(byte);
    const std::size_t fit = FittingBytes(text.substr(i), shape);
    if (shape.length > 0 && fit == shape.length) {
      out.append(text.substr(i, fit));
    } else {
      // A broken sequence becomes one replacement character; the byte that
      // broke it starts afresh, as it may be fine on its own.
      out += kReplacement;
    }
    i += fit == 0 ? 1 : fit;
  }
  out += '"';
}

JsonStream::JsonStream(std::ostream& out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }

JsonStream::~JsonStream() {
  if (!buffer_.empty()) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

void JsonStream::BeginObject() { Open('{'); }
void JsonStream::EndObject() { Close('}'); }
void JsonStream::BeginArray() { Open('['); }
void JsonStream::EndArray() { Close(']'); }

void JsonStream::Key(std::string_view key) {
  BeforeValue();
  AppendJsonString(buffer_, key);
  buffer_ += ':';
  afterKey_ = true;
}

void JsonStream::String(std::string_view text) {
  BeforeValue();
  AppendJsonString(buffer_, text);
  FlushWhenFull();
}

void JsonStream::Number(std::int64_t number) {
  BeforeValue();
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  buffer_.append(digits, result.ptr);
}

void JsonStream::Boolean(bool value) {
  BeforeValue();
  buffer_ += value ? "true" : "false";
}

void JsonStream::Field(std::string_view key, std::string_view text) {
  Key(key);
  String(text);
}

void JsonStream::Field(std::string_view key, std::int64_t number) {
  Key(key);
  Number(number);
}

void JsonStream::Field(std::string_view key, bool value) {
  Key(key);
  Boolean(value);
}

void JsonStream::Finish() {
  buffer_ += '\n';
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  out_.flush();
}

// A value after a key follows it directly; any other value after the first
// in its object or array follows a comma.
void JsonStream::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;
  if (!empty_.back()) buffer_ += ',';
  empty_.back() = false;
}

void JsonStream::Open(char bracket) {
  BeforeValue();
  buffer_ += bracket;
  empty_.push_back(true);
}

void JsonStream::Close(char bracket) {
  empty_.pop_back();
  buffer_ += bracket;
  FlushWhenFull();
}

void JsonStream::FlushWhenFull() {
  if (buffer_.size() < kFlushAt) return;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

}  // namespace rudoridavu::cli
