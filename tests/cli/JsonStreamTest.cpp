/*
 * Checks that a JSON writer that appends directly to its output gives the same bytes as the
 * compact dump of an equal nlohmann document, with invalid UTF-8 replaced. Hardly any expected
 * text is spelled out: the same input goes through both ways and the results are compared. The
 * string escaper gets chosen texts, exhaustive short byte strings and a longer text with one byte
 * exchanged; the stream gets one nested document.
 */
#include "cli/JsonStream.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace rudoridavu::cli {
namespace {

using Json = nlohmann::ordered_json;

// The bytes the commands printed when they built a document first.
std::string Dumped(const Json& document) { return document.dump(-1, ' ', false, Json::error_handler_t::replace); }

// AppendJsonString adds to the string it is given, so each call starts with an empty one. The
// quotes around the text are part of what it adds, since the dump has them too.
std::string Streamed(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

// The parameter is a std::string and not a char pointer, so that a text can hold a zero byte: the
// length 8 given with "nul\0byte" keeps the part behind it.
class JsonStringEscaping : public testing::TestWithParam<std::string> {};

TEST_P(JsonStringEscaping, WritesTheBytesOfTheDocumentDump) { EXPECT_EQ(Streamed(GetParam()), Dumped(GetParam())); }

// The broken texts cover cut sequences, stray continuation bytes, overlong forms such as C0 AF, a
// surrogate (ED A0 80) and a value above U+10FFFF (F4 90 80 80). The literal is split before "ber"
// because b is a hex digit and would be read as part of the escape \xBC.
INSTANTIATE_TEST_SUITE_P(TrickyTexts, JsonStringEscaping,
                         testing::Values("", "plain", "say \"hi\"", "C:\\plant\\ede.csv", std::string("nul\0byte", 8),
                                         "\b\f\n\r\t\x01\x1f\x7f",
                                         "Temperatur \xC3\xBC"
                                         "ber 20 \xE2\x82\xAC",
                                         "\xF0\x9F\x8C\xA1", "\xFF", "a\x80z", "\xC3(", "\xC3", "\xE2\x82", "\xE2\x82z",
                                         "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF0\x8F\xBF\xBF",
                                         "\xC0\xAF", "\xF5\x80", "\xF0\x9F\x8C", "\xF0\x9F\x8Cz\"",
                                         "\xEF\xBB\xBF"
                                         "marked",
                                         "\xE2\x82\xAC\xE2"));

// Every string of one or two bytes, then every three-byte string that starts
// a longer sequence: all the ways a sequence can be cut or broken.
TEST(JsonStringEscaping, WritesEveryShortByteStringAsTheDocumentDump) {
  for (int first = 0; first < 256; ++first) {
    // The start at -1 stands for no second byte, which gives 256 * 257 = 65792 strings in all.
    for (int second = -1; second < 256; ++second) {
      std::string text(1, static_cast<char>(first));
      if (second >= 0) text += static_cast<char>(second);
      ASSERT_EQ(Streamed(text), Dumped(text)) << first << ' ' << second;
    }
  }
  for (int lead = 0xE0; lead < 0x100; ++lead) {
    // Second bytes run from 0x70 to 0xC7, past both ends of the continuation range 0x80 to 0xBF.
    // The third bytes lie on both sides of those ends, with a letter and a new lead byte added.
    for (int second = 0x70; second < 0xC8; ++second) {
      for (int third : {0x41, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xE2}) {
        const std::string text{static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)};
        ASSERT_EQ(Streamed(text), Dumped(text)) << lead << ' ' << second << ' ' << third;
      }
    }
  }
}

// Plain runs are copied eight bytes at a time: every byte, at every place of
// such a run and of the run after it, must still be seen.
TEST(JsonStringEscaping, SeesEveryByteAtEveryPlaceOfALongText) {
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t at = 0; at < 17; ++at) {
      // The text has 18 bytes: two runs of eight and two more. Places 0 to 16 thus cover both runs
      // and the first byte after them.
      std::string text = "Pump_01 north side";
      text[at] = static_cast<char>(byte);
      ASSERT_EQ(Streamed(text), Dumped(text)) << byte << " at " << at;
    }
  }
}

TEST(JsonStream, WritesObjectsArraysAndValuesAsTheDocumentDump) {
  // A field name can be given as plain text or as a JsonKey made beforehand; the loop uses the
  // second form for names that repeat.
  const JsonKey keyname("keyname");
  const JsonKey import("import");
  std::ostringstream out;
  {
    // The block ends the stream's life before out is read. The expected text is the dump plus one
    // line end.
    JsonStream json(out);
    json.BeginObject();
    json.Field("melcohit", false);
    json.Field("separator", ";");
    json.Field("least", std::numeric_limits<std::int64_t>::min());
    json.Field("most", std::numeric_limits<std::int64_t>::max());
    json.Field("none", -1);
    // Empty containers and an array that goes on with a string and a number after three objects
    // are the places where a comma could be missing or doubled.
    json.Key("empty list");
    json.BeginArray();
    json.EndArray();
    json.Key("empty object");
    json.BeginObject();
    json.EndObject();
    json.Key("objects");
    json.BeginArray();
    for (int i = 0; i < 3; ++i) {
      json.BeginObject();
      json.Field(keyname, "K\"" + std::to_string(i));
      json.Field(import, i == 1);
      json.EndObject();
    }
    json.String("after");
    json.Number(0);
    json.EndArray();
    json.EndObject();
    json.Finish();
  }
  Json objects = Json::array();
  for (int i = 0; i < 3; ++i) objects.push_back(Json{{"keyname", "K\"" + std::to_string(i)}, {"import", i == 1}});
  objects.push_back("after");
  objects.push_back(0);
  // A braced list of pairs that start with a string becomes an object. The ordered type keeps the
  // keys as written here; the usual nlohmann::json would sort them, and the bytes would differ.
  const Json document{{"melcohit", false},
                      {"separator", ";"},
                      {"least", std::numeric_limits<std::int64_t>::min()},
                      {"most", std::numeric_limits<std::int64_t>::max()},
                      {"none", -1},
                      {"empty list", Json::array()},
                      {"empty object", Json::object()},
                      {"objects", objects}};
  EXPECT_EQ(out.str(), Dumped(document) + "\n");
}

}  // namespace
}  // namespace rudoridavu::cli
