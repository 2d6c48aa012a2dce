#include "platform/TextFile.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace rudoridavu {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the five unassigned bytes keep their C1 code point.
constexpr std::array<char32_t, 32> kWindows1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unitAt = [&](std::size_t i) -> char32_t {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<char32_t>((hi << 8) | lo);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);  // odd trailing byte
  return out;
}

std::string DecodeWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (const char byte : bytes) AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(byte)));
  return out;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    // Plain ASCII, the bulk of most files, is passed 32 bytes at a time, then eight.
    while (i + 32 <= n) {
      std::uint64_t chunks[4];
      std::memcpy(chunks, bytes.data() + i, sizeof chunks);
      if (((chunks[0] | chunks[1] | chunks[2] | chunks[3]) & 0x8080808080808080ULL) != 0) break;
      i += 32;
    }
    while (i + 8 <= n) {
      std::uint64_t chunk;
      std::memcpy(&chunk, bytes.data() + i, 8);
      if ((chunk & 0x8080808080808080ULL) != 0) break;
      i += 8;
    }
    if (i >= n) break;
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = DecodeUtf8Sequence(bytes.substr(i)).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

Utf8Sequence DecodeUtf8Sequence(std::string_view bytes) {
  if (bytes.empty()) return {};
  auto b = static_cast<unsigned char>(bytes[0]);
  if (b < 0x80) return {b, 1};
  std::size_t extra = 0;
  char32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    cp = b & 0x07;
  } else {
    return {};
  }
  if (extra >= bytes.size()) return {};
  for (std::size_t k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(bytes[k]);
    if ((c & 0xC0) != 0x80) return {};
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return {};
  }
  return {cp, extra + 1};
}

char32_t Windows1252CodePoint(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

DecodedText DecodeText(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8ByteOrderMark)) {
    std::string_view body = bytes.substr(kUtf8ByteOrderMark.size());
    // A marked file with broken sequences still decodes, byte by byte.
    if (IsValidUtf8(body)) return {std::string(body), TextEncoding::Utf8WithMark};
    return {DecodeWindows1252(body), TextEncoding::Utf8WithMark};
  }
  if (StartsWith(bytes, kUtf16LittleEndianMark))
    return {DecodeUtf16(bytes.substr(kUtf16LittleEndianMark.size()), false), TextEncoding::Utf16LittleEndian};
  if (StartsWith(bytes, kUtf16BigEndianMark))
    return {DecodeUtf16(bytes.substr(kUtf16BigEndianMark.size()), true), TextEncoding::Utf16BigEndian};
  if (IsValidUtf8(bytes)) return {std::string(bytes), TextEncoding::Utf8};
  return {DecodeWindows1252(bytes), TextEncoding::Windows1252};
}

std::optional<std::string_view> Utf8AsItStands(std::string_view bytes) {
  const bool marked = StartsWith(bytes, kUtf8ByteOrderMark);
  if (marked && IsValidUtf8(bytes.substr(kUtf8ByteOrderMark.size()))) return bytes.substr(kUtf8ByteOrderMark.size());
  const bool otherMark = StartsWith(bytes, kUtf16LittleEndianMark) || StartsWith(bytes, kUtf16BigEndianMark);
  if (!marked && !otherMark && IsValidUtf8(bytes)) return bytes;
  return std::nullopt;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace rudoridavu
