// Request data as it goes on the wire: query building with percent-encoding, compact JSON
// with the protocol's number forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/net/Record.h"
#include "engine/net/Url.h"

using rw::Record;

// A whole value keeps ".0" so that it still reads as a float, while 1e+20 is marked by its
// exponent. Texts are compared, so the sign of -0.0 counts too.
TEST(Record, FloatsAreShortestWithWholeValuesMarked) {
  struct Case {
    float In;
    const char* Out;
  } cases[] = {{1520.0f, "1520.0"}, {150.0f, "150.0"}, {0.1f, "0.1"},   {3.14159f, "3.14159"}, {-2.5f, "-2.5"},
               {0.0f, "0.0"},       {-0.0f, "-0.0"},   {1e20f, "1e+20"}, {16777216.0f, "16777216.0"}};
  for (const Case& c : cases) EXPECT_EQ(rw::FloatText(c.In), c.Out) << c.In;
  // JSON has no form for NaN or infinity, so both become null.
  EXPECT_EQ(rw::FloatText(std::nanf("")), "null");
  EXPECT_EQ(rw::FloatText(INFINITY), "null");
}

TEST(Record, EveryFloatTextReadsBackToTheSameFloat) {
  std::mt19937 rng(17);
  for (int i = 0; i < 200000; ++i) {
    // Random bit patterns, rather than random values, reach all magnitudes, including subnormals.
    // The fixed seed repeats the same draws on each run.
    uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // NaN and infinities are written as null and cannot be read back.
    if (!std::isfinite(f)) continue;
    std::string s = rw::FloatText(f);
    ASSERT_EQ(std::strtof(s.c_str(), nullptr), f) << s;
  }
}

TEST(Record, JsonBodiesAreCompactAndKeepDeclarationOrder) {
  // The type of the value picks the number form: the integer 120 prints bare, while the float 1520
  // prints as 1520.0.
  EXPECT_EQ(rw::ToJson({{"id", int64_t{7}}, {"coins", int64_t{120}}}), R"({"id":7,"coins":120})");
  EXPECT_EQ(rw::ToJson({{"id", int64_t{42}}, {"score", 1520.0f}}), R"({"id":42,"score":1520.0})");
  EXPECT_EQ(rw::ToJson({{"name", std::string("Ann")}, {"notify", false}, {"notification", std::string("Notify Off")}}),
            R"({"name":"Ann","notify":false,"notification":"Notify Off"})");
  EXPECT_EQ(rw::ToJson({}), "{}");
  // Text that could break out of its string is escaped; bytes that are not UTF-8 are replaced.
  EXPECT_EQ(rw::ToJson({{"name", std::string("a\"b\\c\n\x01")}}), R"({"name":"a\"b\\c\n\u0001"})");
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. Valid UTF-8, as in the next
  // check, passes through unescaped.
  EXPECT_EQ(rw::ToJson({{"name", std::string("\xff" "x")}}), "{\"name\":\"\xEF\xBF\xBDx\"}");
  EXPECT_EQ(rw::ToJson({{"name", std::string("Zo\xC3\xAB")}}), "{\"name\":\"Zo\xC3\xAB\"}");
}

TEST(Record, QueriesAppendEncodedParametersWithoutATrailingAmpersand) {
  const std::string rank = "http://h/api/user/get-rank";
  EXPECT_EQ(rw::AppendQuery(rank, {}), rank);
  EXPECT_EQ(rw::AppendQuery("http://h/lb?limit=20", {}), "http://h/lb?limit=20");
  EXPECT_EQ(rw::AppendQuery(rank, {{"name", std::string("Ann")}}), rank + "?name=Ann");
  EXPECT_EQ(rw::AppendQuery(rank, {{"name", std::string("Ann")}, {"x", int64_t{3}}}), rank + "?name=Ann&x=3");
  // A space becomes %20, not a plus sign, and & and = are encoded so that they cannot split the
  // parameter.
  EXPECT_EQ(rw::AppendQuery(rank, {{"name", std::string(" a&b=c ")}}), rank + "?name=%20a%26b%3Dc%20");
  EXPECT_EQ(rw::AppendQuery(rank, {{"name", std::string("")}}), rank + "?name=");
  // Encoding works byte by byte, so one two-byte character gives two escapes.
  EXPECT_EQ(rw::PercentEncode("A-z_0.9~+/?\xC3\xAB"), "A-z_0.9~%2B%2F%3F%C3%AB");
}

TEST(Url, HostsAndLoopback) {
  // The host keeps its case and loses scheme, port, path, user part and IPv6 brackets. Text
  // without a scheme has no host.
  EXPECT_EQ(rw::UrlHost("https://Play.example:8443/api?x"), "Play.example");
  EXPECT_EQ(rw::UrlHost("http://u@127.0.0.1:80"), "127.0.0.1");
  EXPECT_EQ(rw::UrlHost("http://[::1]:9/"), "::1");
  EXPECT_EQ(rw::UrlHost("nothing"), "");
  EXPECT_TRUE(rw::IsLoopbackHost("127.0.0.1"));
  EXPECT_TRUE(rw::IsLoopbackHost("localhost"));
  // Starting with 127 is not enough: this is an ordinary host name.
  EXPECT_FALSE(rw::IsLoopbackHost("127example.com"));
  EXPECT_FALSE(rw::IsLoopbackHost("10.0.0.1"));
}
