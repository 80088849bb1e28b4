// The shared content reader: what each typed read gives for a wrong value, and how its
// warnings name the document and the key path, also through nested scopes.
#include "engine/json/json_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/json/content_warnings.h"

namespace {

using Engine::ContentWarnings;
using Engine::Json;
using Engine::JsonReader;

// One typed read of a small document. Each read turns its result into text, so numbers, strings
// and list sizes fit the same table.
struct ReadCase {
  const char* text;  // the document {"v": ...}
  std::function<std::string(const JsonReader&)> read;
  const char* value;    // what the read gave
  const char* warning;  // empty: none
};

// A whole number may be written as 4.0 but not as 4.5. 3000000000 is beyond a 32-bit int yet fits
// AsInt64, while 1e19 is beyond that too. Null and a missing key give the fallback silently,
// because only a value of the wrong kind or range is worth a warning. A list shorter than asked
// for comes back empty with a warning, and a longer one is cut to the requested count without one.
TEST(JsonReaderTest, WrongValuesGiveTheFallbackAndOneWarningNamingThePath) {
  const std::vector<ReadCase> cases = {
      {R"({"v": 4})", [](const JsonReader& r) { return std::to_string(r["v"].AsInt(7)); }, "4", ""},
      {R"({"v": 4.0})", [](const JsonReader& r) { return std::to_string(r["v"].AsInt(7)); }, "4", ""},
      {R"({"v": 4.5})", [](const JsonReader& r) { return std::to_string(r["v"].AsInt(7)); }, "7",
       "doc.json: v: expected a whole number, got a number (4.5)"},
      {R"({"v": 3000000000})", [](const JsonReader& r) { return std::to_string(r["v"].AsInt(7)); }, "7",
       "doc.json: v: expected a whole number, got a number (3000000000)"},
      {R"({"v": 3000000000})", [](const JsonReader& r) { return std::to_string(r["v"].AsInt64(7)); }, "3000000000",
       ""},
      {R"({"v": 1e19})", [](const JsonReader& r) { return std::to_string(r["v"].AsInt64(7)); }, "7",
       "doc.json: v: expected a whole number, got a number (1e+19)"},
      {R"({"v": null})", [](const JsonReader& r) { return std::to_string(r["v"].AsInt(7)); }, "7", ""},
      {R"({})", [](const JsonReader& r) { return r["v"].AsString("none"); }, "none", ""},
      {R"({"v": [1]})", [](const JsonReader& r) { return r["v"].AsString("none"); }, "none",
       "doc.json: v: expected a string, got a list"},
      {R"({"v": "yes"})", [](const JsonReader& r) { return std::to_string(r["v"].AsBool(true)); }, "1",
       "doc.json: v: expected true or false, got a string"},
      {R"({"v": false})", [](const JsonReader& r) { return std::to_string(r["v"].AsDouble(2)); }, "2.000000",
       "doc.json: v: expected a number, got false"},
      {R"({"v": {"w": [0, {"x": {}}]}})", [](const JsonReader& r) { return r["v"]["w"][1]["x"].AsString("-"); }, "-",
       "doc.json: v.w[1].x: expected a string, got an object"},
      {R"({"v": [1, 2]})", [](const JsonReader& r) { return std::to_string(r["v"].AsFloats(3).size()); }, "0",
       "doc.json: v: expected a list of 3 numbers, got a list"},
      {R"({"v": [1, 2, 3, 4]})", [](const JsonReader& r) { return std::to_string(r["v"].AsFloats(3).size()); }, "3",
       ""},
      {R"({"v": 1, "w": 2})",
       [](const JsonReader& r) {
         // KnownKeys gives no value, only a warning for a key outside the list, so the dash merely
         // fills the column.
         r.KnownKeys({"v"});
         return std::string("-");
       },
       "-", R"(doc.json: unknown key "w")"},
      {R"({"v": 3})",
       [](const JsonReader& r) {
         // Called on something that is no object, it complains about the kind of value and not
         // about keys.
         r["v"].KnownKeys({"a"});
         return std::string("-");
       },
       "-", "doc.json: v: expected an object, got a number (3)"},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto json = Json::Parse(c.text);
    ASSERT_TRUE(json);
    // Must exist before the read, as the warning is expected in the log as well as in the
    // collected list.
    Engine::Log::Capture log;
    EXPECT_EQ(c.read(JsonReader(*json, "doc.json")), c.value);
    // Take also empties the list, so one case's warning can't be counted in the next.
    const std::vector<std::string> warnings = ContentWarnings::Take();
    if (*c.warning) {
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_EQ(warnings[0], c.warning);
      EXPECT_TRUE(log.Contains(c.warning));
    } else {
      // The message is evaluated only when the check fails, so the first element is not touched
      // while the list is empty.
      EXPECT_TRUE(warnings.empty()) << warnings[0];
    }
  }
}

TEST(JsonReaderTest, ScopesNameTheDocumentsAndThePathForReadersBelow) {
  // The size is a string, so each AsFloat below leaves exactly one warning, and only the prefix
  // differs.
  const Json entry = Json::Object({{"size", "big"}});
  Engine::Log::Capture log;
  {
    ContentWarnings::Scope stage("Levels/main/level_1.txt");
    ContentWarnings::Scope item("item 'house'");
    // An empty name adds to the path alone. Names are joined with a colon and path parts with a
    // dot, giving children[2].components[0].size.
    ContentWarnings::Scope place({}, "children[2]");
    ContentWarnings::Scope component({}, "components[0]");
    JsonReader(entry)["size"].AsFloat();
    {
      // A document opened inside starts its own path.
      ContentWarnings::Scope inner("Items/house.json", "[1]");
      // The outer names stay in front, but the path gathered so far is dropped, leaving [1].size.
      JsonReader(entry)["size"].AsFloat();
    }
    // A name given to the reader acts like an inner document: the outer names remain and the path
    // starts over at size.
    JsonReader(entry, "sprite.json")["size"].AsFloat();
  }
  // The scopes ended with the block, so nothing but the key is left to name.
  JsonReader(entry)["size"].AsFloat();
  // The warnings come back in the order of the four reads.
  EXPECT_EQ(ContentWarnings::Take(),
            (std::vector<std::string>{
                "Levels/main/level_1.txt: item 'house': children[2].components[0].size: expected a number, got a "
                "string",
                "Levels/main/level_1.txt: item 'house': Items/house.json: [1].size: expected a number, got a string",
                "Levels/main/level_1.txt: item 'house': sprite.json: size: expected a number, got a string",
                "size: expected a number, got a string"}));
}

}  // namespace
