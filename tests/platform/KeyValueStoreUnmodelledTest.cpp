// Keys whose values a store cannot hold (objects, whole numbers beyond 2^53), as a later version or
// a hand edit leaves them: they read as null in that place, as before, and are written back as they
// were read until they are set or removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/KeyValueStore.h"
#include "support/HeadlessFixture.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// A store file as a later version could leave it: an object whose keys are not in sorted order,
// nested lists and objects, a list of objects, whole numbers no double holds, and one key this
// version writes. Compact, on one line.
const char* const kLater =
    R"({"mathLocalization":1,"future":{"zeta":[1,{"z":null,"y":[]}],"alpha":"x\u00e9","e":{}},)"
    R"("history":[{"k":1},{"k":2.5}],"big":12345678901234567891,"neg":-9007199254740993})";

// The same after a write that set mathLocalization to 2: every other key as it was read, in the
// layout of the store's writes.
const char* const kRewritten = R"({
 "big": 12345678901234567891,
 "future": {
  "zeta": [
   1,
   {
    "z": null,
    "y": []
   }
  ],
  "alpha": "xé",
  "e": {}
 },
 "history": [
  {
   "k": 1
  },
  {
   "k": 2.5
  }
 ],
 "mathLocalization": 2,
 "neg": -9007199254740993
}
)";

using StoresKeepWhatTheyDoNotModel = HeadlessFixture;

TEST_F(StoresKeepWhatTheyDoNotModel, AnObjectAndAListOfObjectsSurviveRewritesUnchanged)
{
    const fs::path folder = hp().dataFolder();
    writeFile(folder / "appData.json", kLater);
    {
        KeyValueStore s("appData", folder.string());
        // What the engines see is as before: an object is null, a list of objects a list of nulls.
        ASSERT_TRUE(s.has("future"));
        EXPECT_TRUE(s.get("future")->isNull());
        EXPECT_EQ(*s.get("history"), Value(Value::List{Value(), Value()}));
        EXPECT_EQ(s.get("mathLocalization")->toInt(), 1);
        s.set("mathLocalization", 2);
        ASSERT_TRUE(s.write());
    }
    EXPECT_EQ(readFile(folder / "appData.json"), kRewritten);
    EXPECT_FALSE(fs::exists(folder / "appData.json.broken")) << "nothing was repaired";

    // The next run's write keeps them as well, byte for byte.
    {
        KeyValueStore s("appData", folder.string());
        s.set("mathLocalization", 2);
        ASSERT_TRUE(s.write());
    }
    EXPECT_EQ(readFile(folder / "appData.json"), kRewritten);
}

TEST_F(StoresKeepWhatTheyDoNotModel, AKeySetOrRemovedIsWrittenAsTheStoreHoldsIt)
{
    const fs::path folder = hp().dataFolder();
    writeFile(folder / "zorvelEmbedData.json", kLater);
    {
        KeyValueStore s("zorvelEmbedData", folder.string());
        s.set("future", Value::ints({1, 2}));
        s.remove("history");
        s.set("big", 3);
        ASSERT_TRUE(s.write());
    }
    const std::string written = readFile(folder / "zorvelEmbedData.json");
    EXPECT_EQ(written, "{\n \"big\": 3,\n \"future\": [\n  1,\n  2\n ],\n \"mathLocalization\": 1,\n"
                       " \"neg\": -9007199254740993\n}\n");
    // A key given twice holds its last value, also when only the first was of a kept shape.
    writeFile(folder / "twice.json", R"({"k": {"a": 1}, "k": [1], "m": 1, "m": {"b": 2}})");
    {
        KeyValueStore s("twice", folder.string());
        s.set("n", 0);
        ASSERT_TRUE(s.write());
    }
    EXPECT_EQ(readFile(folder / "twice.json"), "{\n \"k\": [\n  1\n ],\n \"m\": {\n  \"b\": 2\n },\n \"n\": 0\n}\n");
}

} // namespace
