// The orbassets program run on the shared fixtures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/assets/collections.h"
#include "tests/support/collection_files.h"
#include "tests/support/scratch_directory.h"

namespace orb::assets {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Runs the orbassets program through the shell and checks its exit status, output and messages,
// and the files it writes. Orbassets collects one run into a ToolRun, which the tests compare with
// literal text, with expected.json, or with collections read back through ReadImageList and
// ReadWaveList. Tests that write files work in a ScratchDirectory. The refusal tests expect status
// 2 and a single line on stderr that says what was refused.
struct ToolRun {
  // Stays -1 when the pipe cannot be opened, and is -1 as well when the command did not exit
  // normally, so it never looks like a real exit status.
  int status = -1;
  std::string out;  // stdout
  std::string err;  // stderr
};

// Stdout comes through the pipe and stderr through a file, which keeps the two apart. The
// arguments go to the shell as they are, so paths with spaces would need quotes.
ToolRun Orbassets(const std::string& arguments) {
  // Named after this process: CTest runs the tests of this file side by side.
  const fs::path errFile =
      fs::path(::testing::TempDir()) / ("orbassets-stderr-" + std::to_string(getpid()) + ".txt");
  // A run that hangs is ended after 20 s, with status 124.
  const std::string command =
      "timeout 20 " + std::string(ORBASSETS_PROGRAM) + " " + arguments + " 2>" + errFile.string();
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  // The pipe is read to its end first, since a tool with much output would otherwise block on a
  // full pipe. pclose then waits for the command, so the stderr file is complete when it is read
  // below.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return run;
}

// Within namespace orb, plain testing means orb::testing, the support code; GoogleTest's own
// namespace has to be written ::testing.
std::string Fixture(const char* name) { return (testing::FixtureDir() / name).string(); }

// Finds the entry by its file name. A name that is not there fails the test and yields a null
// value.
json Expected(const std::string& file) {
  std::ifstream in(testing::FixtureDir() / "expected.json");
  for (const json& entry : json::parse(in)) {
    if (entry["file"] == file) return entry;
  }
  ADD_FAILURE() << file << " not in expected.json";
  return {};
}

TEST(Orbassets, ListPrintsOneLinePerItem) {
  const ToolRun pictures = Orbassets("list " + Fixture("item-kinds.dxg"));
  ASSERT_EQ(pictures.status, 0) << pictures.err;
  // The whole output is compared, so spacing and order count as well. Items 3 and 4 differ in name
  // only by case and must both be listed under their own spelling.
  EXPECT_EQ(pictures.out,
            "0  \"numbers\"  picture 57x36  pattern 12x9 x12  transparent, key 255,0,255\n"
            "1  \"empty\"  no picture  transparent, key 0,0,0\n"
            "2  \"\"  picture 8x8  pattern 8x8 x1  transparent, key 181,181,181\n"
            "3  \"Marble\"  picture 16x16  pattern 16x16 x1  transparent, key 0,0,0\n"
            "4  \"MARBLE\"  picture 16x16  pattern 16x16 x1  opaque\n");
  const ToolRun waves = Orbassets("list " + Fixture("waves.dxw"));
  ASSERT_EQ(waves.status, 0) << waves.err;
  EXPECT_EQ(waves.out,
            "0  \"hum\"  looped  2 ch  44100 Hz  16 bit  0.200 s\n"
            "1  \"blip\"  once  1 ch  11025 Hz  8 bit  0.400 s\n");
}

TEST(Orbassets, ListJsonMatchesTheFixtureExpectations) {
  for (const char* file : {"pixel-formats.dxg", "item-kinds.dxg", "waves.dxw", "wave-quirks.dxw"}) {
    SCOPED_TRACE(file);
    const ToolRun run = Orbassets(std::string("list --json ") + Fixture(file));
    ASSERT_EQ(run.status, 0) << run.err;
    const json listed = json::parse(run.out);
    const json expected = Expected(file)["items"];
    // Has to stop the test on a mismatch, because indexing a const json array past its end is
    // undefined.
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const json& e = expected[i];
      const json& l = listed[i];
      if (Expected(file)["kind"] == "picture") {
        for (const char* key : {"index", "name", "width", "height", "patternWidth", "patternHeight",
                                "patternCount", "transparent"}) {
          EXPECT_EQ(l.at(key), e.at(key)) << key;
        }
      } else {
        for (const char* key : {"index", "name", "looped", "channels", "rate", "bits"}) {
          EXPECT_EQ(l.at(key), e.at(key)) << key;
        }
        // The fixture states frames and rate, not a duration. A sound of 8820 frames at 44100 Hz
        // must be listed as 0.2 seconds, give or take the few units in the last place that this
        // comparison allows.
        EXPECT_DOUBLE_EQ(l.at("seconds").get<double>(), e["frames"].get<double>() / e["rate"].get<double>());
      }
    }
  }
}

TEST(Orbassets, UnreadableFilesGiveStatus2AndOneLine) {
  const orb::testing::ScratchDirectory scratch;
  // The cases cover both forms of list as well as extract and pack. Stdout must stay empty, so a
  // reader of the JSON never gets half a document.
  for (const std::string& args : {"list " + Fixture("bad-rle-size-past-end.dxg"),
                                  "list --json " + Fixture("bad-value-type-16.dxg"),
                                  "extract " + Fixture("bad-width-0.dxg") + " " + (scratch.path() / "bad").string(),
                                  std::string("list /no/such/file.dxw"),
                                  "pack " + (scratch.path() / "none").string() + "/manifest.json /tmp/x.dxg"}) {
    const ToolRun run = Orbassets(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_NE(Orbassets("list " + Fixture("bad-width-0.dxg")).err.find("bad-width-0.dxg"), std::string::npos);
  // An unknown command gives status 1, unlike the 2 for files that cannot be read.
  EXPECT_EQ(Orbassets("frobnicate").status, 1);
}

// Hostile inputs, given on the command line or named inside a manifest: what is no regular file
// is refused at once, never waited on; what is larger than any collection is refused unread; a
// picture or sound that does not decode is refused. Each in one line naming the file, status 2,
// nothing written, and no run holds much memory.
TEST(Orbassets, RefusesHostileInputsInOneLine) {
  const orb::testing::ScratchDirectory scratch;
  const fs::path dir = scratch.path() / "hostile";
  fs::create_directories(dir / "folder.dxg");
  fs::create_directories(dir / "folder.png");
  // No process writes to these FIFOs, so a plain blocking open for reading would hang until the
  // timeout and come back as status 124.
  for (const char* name : {"fifo.dxg", "fifo.png", "fifo.wav"}) ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.png");
  fs::create_symlink("/dev/zero", dir / "zero.wav");
  std::ofstream(dir / "huge.png").close();
  fs::resize_file(dir / "huge.png", std::uintmax_t{300} << 20);  // sparse: past any collection
  QImage picture(64, 64, QImage::Format_RGBA8888);
  picture.fill(QColor(10, 200, 30));
  ASSERT_TRUE(picture.save(QString::fromStdString((dir / "cut.png").string())));
  // Starts from a valid PNG and drops the second half, so the file begins like a picture but its
  // data breaks off.
  fs::resize_file(dir / "cut.png", fs::file_size(dir / "cut.png") / 2);
  // Four bytes only: the tag that opens a RIFF file, without the size and form type that have to
  // follow it.
  std::ofstream(dir / "cut.wav") << "RIFF";

  // Only the tool may write here. The manifests and inputs stay one level up, so the directory can
  // be checked for emptiness after each run.
  const fs::path output = dir / "out";
  fs::create_directories(output);
  const std::string fifo = (dir / "fifo.dxg").string();
  struct Case {
    std::string args;
    std::string names;   // the file the line names
    std::string reason;  // what it says of it
  };
  std::vector<Case> cases = {
      {"list " + fifo, fifo, "not a regular file"},
      {"list --json " + fifo, fifo, "not a regular file"},
      {"extract " + fifo + " " + output.string(), fifo, "not a regular file"},
      {"pack " + fifo + " " + (output / "x.dxg").string(), fifo, "not a regular file"},
      {"list " + (dir / "folder.dxg").string(), (dir / "folder.dxg").string(), "not a regular file"},
  };
  // Each of these files is reached through a manifest and not from the command line. For cut.wav
  // just the name and a colon are required, which leaves the wording of the reason open.
  const std::pair<const char*, const char*> named[] = {
      {"fifo.png", "not a regular file"}, {"folder.png", "Is a directory"},
      {"zero.png", "not a regular file"}, {"huge.png", "larger than"},
      {"cut.png", "the picture cannot be read"}, {"fifo.wav", "not a regular file"},
      {"zero.wav", "not a regular file"}, {"cut.wav", "cut.wav: "}};
  for (const auto& [file, reason] : named) {
    // The extension decides the manifest's kind, the key that holds the file name and the
    // extension of the output, so that the input itself is the only thing to refuse.
    const bool wave = std::string_view(file).ends_with(".wav");
    const fs::path manifest = dir / (std::string(file) + ".json");
    // For fifo.png this writes {"kind": "picture", "items": [{"name": "x", "picture":
    // "fifo.png"}]}. The stream is a temporary, so the file is flushed and closed at the end of
    // the statement, before the tool runs.
    std::ofstream(manifest) << R"({"kind": ")" << (wave ? "wave" : "picture") << R"(", "items": [{"name": "x", ")"
                            << (wave ? "wave" : "picture") << R"(": ")" << file << R"("}]})";
    // The manifest gives a bare file name, but the message must hold the path within dir: names
    // are looked up beside the manifest.
    cases.push_back({"pack " + manifest.string() + " " + (output / (wave ? "x.dxw" : "x.dxg")).string(),
                     (dir / file).string(), reason});
  }
  for (const Case& c : cases) {
    const ToolRun run = Orbassets(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    // The tool's own line; libpng writes one of its own before it about a broken PNG.
    const std::size_t own = run.err.rfind("orbassets: ");
    ASSERT_NE(own, std::string::npos) << run.err;
    const std::string line = run.err.substr(own);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << run.err;
    // The first and the last place of the prefix must be the same, so the tool prints it once. The
    // newline count above also rules out text after that line.
    EXPECT_EQ(run.err.find("orbassets: "), own) << run.err;
    EXPECT_NE(line.find(c.names), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_TRUE(fs::is_empty(output)) << c.args << " wrote into " << output;
  }
  // RUSAGE_CHILDREN covers children that have been waited for, and their own waited-for
  // descendants, so it reaches the tool behind the shell and timeout. ru_maxrss is the peak of the
  // largest single process, not a sum; Linux gives it in kB, so the bound is 512 MiB.
  rusage children{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 512 * 1024) << "kB at the peak of a run";
  fs::remove_all(dir);
}

TEST(Orbassets, AnswersHelpAndVersion) {
  const ToolRun help = Orbassets("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: orbassets list")) << help.out;
  const ToolRun version = Orbassets("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("orbassets (Marbloom 2) ") + ORB_VERSION + "\n");
  const ToolRun unknown = Orbassets("list --frobnicate x.dxg");
  // An unknown option gives status 2, while an unknown command gives 1.
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "orbassets: unknown option --frobnicate (orbassets --help lists the commands)\n");
}

TEST(Orbassets, ExtractThenPackGivesAnEquivalentFile) {
  const orb::testing::ScratchDirectory scratch;
  for (const std::string name : {"pixel-formats", "item-kinds", "waves", "wave-quirks"}) {
    SCOPED_TRACE(name);
    // The prefix tells sounds from pictures: "wave-quirks" becomes wave-quirks.dxw and
    // "item-kinds" becomes item-kinds.dxg.
    const bool wave = name.starts_with("wave");
    const std::string file = name + (wave ? ".dxw" : ".dxg");
    const fs::path dir = scratch.path() / name;
    const ToolRun extract = Orbassets("extract " + Fixture(file.c_str()) + " " + dir.string());
    ASSERT_EQ(extract.status, 0) << extract.err;
    // Packed into the extraction directory under a name of its own, so it cannot be taken for an
    // extracted file. The comparison below is between decoded lists, so the bytes of the two
    // collections may differ.
    const fs::path packed = dir / ("packed-" + file);
    const ToolRun pack = Orbassets("pack " + (dir / "manifest.json").string() + " " + packed.string());
    ASSERT_EQ(pack.status, 0) << pack.err;
    if (wave) {
      const auto a = ReadWaveList(testing::FixtureDir() / file);
      const auto b = ReadWaveList(packed);
      ASSERT_TRUE(a && b) << b.error;
      testing::ExpectSameWaves(*a.value, *b.value);
    } else {
      const auto a = ReadImageList(testing::FixtureDir() / file);
      const auto b = ReadImageList(packed);
      ASSERT_TRUE(a && b) << b.error;
      testing::ExpectSameItems(*a.value, *b.value);
    }
  }
}

TEST(Orbassets, ExtractedPicturesShowKeyedPixelsAsTransparent) {
  const orb::testing::ScratchDirectory scratch;
  const fs::path dir = scratch.path() / "look";
  ASSERT_EQ(Orbassets("extract " + Fixture("item-kinds.dxg") + " " + dir.string()).status, 0);
  const QImage numbers(QString::fromStdString((dir / "000-numbers.png").string()));
  // A picture that failed to load has width 0, so this also keeps the pixel reads below from
  // touching a null image.
  ASSERT_EQ(numbers.width(), 57);
  // Patterns are 12 wide with 3 skipped between them: pattern 0 covers columns 0 to 11 and the gap
  // columns 12 to 14, so column 13 is in the middle of it. Four patterns and three gaps make the
  // width of 57.
  EXPECT_EQ(qAlpha(numbers.pixel(13, 0)), 0);    // the gap between patterns
  EXPECT_EQ(qAlpha(numbers.pixel(1, 1)), 255);   // inside pattern 0
  EXPECT_FALSE(fs::exists(dir / "001-empty.png"));  // an item without picture
  std::ifstream in(dir / "manifest.json");
  const json manifest = json::parse(in);
  EXPECT_EQ(manifest["kind"], "picture");
  EXPECT_TRUE(manifest["items"][1]["picture"].is_null());
  EXPECT_EQ(manifest["items"][0]["skipWidth"], 3);
}

// Values no program can use are refused in one line naming the item and the value.
TEST(Orbassets, PackRefusesImplausibleValues) {
  const orb::testing::ScratchDirectory scratch;
  const fs::path dir = scratch.path() / "values";
  fs::create_directories(dir);
  // The values are wrong in different ways: far beyond any integer type, too large, negative, a
  // fraction, and a number given as a string.
  for (const std::string item : {R"("patternWidth": 1e300)", R"("patternHeight": 16385)", R"("skipWidth": -1)",
                                  R"("patternWidth": 2.5)", R"("skipHeight": "7")"}) {
    // The index field is 3 although this is the first and only item, so the "item 3" expected
    // below must come from the field and not from the position in the array.
    std::ofstream(dir / "manifest.json") << R"({"kind": "picture", "items": [{"index": 3, )" << item << "}]}";
    const ToolRun pack = Orbassets("pack " + (dir / "manifest.json").string() + " " + (dir / "p.dxg").string());
    EXPECT_EQ(pack.status, 2) << item;
    EXPECT_EQ(std::count(pack.err.begin(), pack.err.end(), '\n'), 1) << pack.err;
    // Cuts the key out of the JSON text. For "patternWidth" the closing quote is at position 13,
    // so 12 characters are taken from position 1.
    const std::string key = item.substr(1, item.find('"', 1) - 1);
    EXPECT_NE(pack.err.find("item 3: " + key + " must be a whole number"), std::string::npos) << pack.err;
  }
  std::ofstream(dir / "manifest.json") << R"({"kind": "wave", "items": [{"maxPlayingCount": 1e300}]})";
  EXPECT_EQ(Orbassets("pack " + (dir / "manifest.json").string() + " " + (dir / "w.dxw").string()).status, 2);
  fs::remove_all(dir);
}

// A picture drawn with real alpha: its see-through pixels become the key colour.
TEST(Orbassets, PackKeysSeeThroughPixels) {
  const orb::testing::ScratchDirectory scratch;
  const fs::path dir = scratch.path() / "alpha";
  fs::create_directories(dir);
  QImage image(2, 1, QImage::Format_RGBA8888);
  // Both pixels have the same red, green and blue, so alpha alone decides which one is keyed.
  image.setPixelColor(0, 0, QColor(10, 200, 30, 0));
  image.setPixelColor(1, 0, QColor(10, 200, 30, 255));
  ASSERT_TRUE(image.save(QString::fromStdString((dir / "p.png").string())));
  std::ofstream(dir / "manifest.json")
      << R"({"kind": "picture", "items": [{"name": "p", "picture": "p.png", "transparentColor": [255, 0, 255]}]})";
  const ToolRun pack = Orbassets("pack " + (dir / "manifest.json").string() + " " + (dir / "p.dxg").string());
  ASSERT_EQ(pack.status, 0) << pack.err;
  const auto list = ReadImageList(dir / "p.dxg");
  ASSERT_TRUE(list) << list.error;
  const auto& rgba = list.value->items[0].rgba;
  // Four bytes per pixel: the see-through one takes the key colour 255, 0, 255 with alpha 0, the
  // opaque one keeps its own. Converting to int makes a mismatch print as numbers.
  EXPECT_EQ(std::vector<int>(rgba.begin(), rgba.end()), (std::vector<int>{255, 0, 255, 0, 10, 200, 30, 255}));
  // The kind of the manifest decides the extension.
  EXPECT_EQ(Orbassets("pack " + (dir / "manifest.json").string() + " " + (dir / "p.dxw").string()).status, 2);
}

}  // namespace
}  // namespace orb::assets
