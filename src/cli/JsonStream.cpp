#include "cli/JsonStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace rudoridavu::cli {

using json_detail::kMostPerByte;
using json_detail::MostBytesOf;
using json_detail::WriteJsonString;

namespace {

// Enough to keep the writes to the stream few, small enough to stay in cache.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The bytes a JSON string holds as they stand.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();

char* Escaped(char* out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '\\';
  switch (byte) {
    case '"':
      *out++ = '"';
      return out;
    case '\\':
      *out++ = '\\';
      return out;
    case '\b':
      *out++ = 'b';
      return out;
    case '\f':
      *out++ = 'f';
      return out;
    case '\n':
      *out++ = 'n';
      return out;
    case '\r':
      *out++ = 'r';
      return out;
    case '\t':
      *out++ = 't';
      return out;
    default:
      break;
  }
  *out++ = 'u';
  *out++ = '0';
  *out++ = '0';
  *out++ = kHex[byte >> 4];
  *out++ = kHex[byte & 0x0F];
  return out;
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

// Whether all eight bytes of chunk are plain: none is a control byte, past
// ASCII, a quote or a backslash. A byte b is zero in (x ^ b-in-every-byte)
// exactly where x holds b; a zero byte is found by the borrow it leaves.
constexpr bool AllPlain(std::uint64_t chunk) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const auto hasZero = [](std::uint64_t x) { return ((x - kOnes) & ~x & kHighBits) != 0; };
  const bool controlOrHigh = ((chunk - 0x20 * kOnes) | chunk) & kHighBits;
  return !controlOrHigh && !hasZero(chunk ^ ('"' * kOnes)) && !hasZero(chunk ^ ('\\' * kOnes));
}

}  // namespace

// Writes the text as a JSON string in quotes at out, which has room for
// kMostPerByte bytes per byte of text and the quotes; returns its end.
char* json_detail::WriteJsonString(char* out, std::string_view text) {
  *out++ = '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Eight plain bytes at a time, the bulk of most texts.
    while (i + 8 <= text.size()) {
      std::uint64_t chunk;
      std::memcpy(&chunk, text.data() + i, 8);
      if (!AllPlain(chunk)) break;
      std::memcpy(out, &chunk, 8);
      out += 8;
      i += 8;
    }
    if (i == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (kPlain[byte]) {
      *out++ = static_cast<char>(byte);
      ++i;
    } else if (byte < 0x80) {
      out = Escaped(out, byte);
      ++i;
    } else {
      const SequenceShape shape = ShapeOf(byte);
      const std::size_t fit = FittingBytes(text.substr(i), shape);
      // A broken sequence becomes one replacement character; the byte that
      // broke it starts afresh, as it may be fine on its own.
      const bool whole = shape.length > 0 && fit == shape.length;
      out = whole ? std::copy_n(text.data() + i, fit, out) : std::copy_n(kReplacement, 3, out);
      i += fit == 0 ? 1 : fit;
    }
  }
  *out++ = '"';
  return out;
}

void AppendJsonString(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + MostBytesOf(text));
  char* end = WriteJsonString(out.data() + start, text);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

JsonKey::JsonKey(std::string_view name) {
  AppendJsonString(written_, name);
  written_ += ':';
  size_ = written_.size();
  if (written_.size() < kBlock) written_.resize(kBlock, ' ');
}

JsonStream::JsonStream(std::ostream& out) : out_(out), buffer_(kBufferSize) {}

JsonStream::~JsonStream() { WriteOut(); }

void JsonStream::BeginObject() { Open('{'); }
void JsonStream::EndObject() { Close('}'); }
void JsonStream::BeginArray() { Open('['); }
void JsonStream::EndArray() { Close(']'); }

void JsonStream::Key(std::string_view key) {
  BeforeValue();
  char* out = WriteJsonString(Room(MostBytesOf(key) + 1), key);
  *out++ = ':';
  Used(out);
  afterKey_ = true;
}

void JsonStream::Number(std::int64_t number) {
  BeforeValue();
  constexpr std::size_t kMostDigits = 20;  // the sign and 19 digits
  char* out = Room(kMostDigits);
  Used(std::to_chars(out, out + kMostDigits, number).ptr);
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
  Put('\n');
  WriteOut();
  out_.flush();
}

char* JsonStream::RoomAfterWritingOut(std::size_t bytes) {
  WriteOut();
  // A text longer than the buffer gets a buffer of its size, once.
  if (bytes > buffer_.size()) buffer_.resize(bytes);
  return buffer_.data();
}

void JsonStream::Open(char bracket) {
  BeforeValue();
  Put(bracket);
  empty_.push_back(1);
}

void JsonStream::Close(char bracket) {
  empty_.pop_back();
  Put(bracket);
}

void JsonStream::WriteOut() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

}  // namespace rudoridavu::cli
