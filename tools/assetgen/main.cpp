// assetgen: draws every picture and synthesises every sound of the game and writes them as
// picture and wave collections.
//
//   assetgen --out DIR           writes DIR/dxg/*.dxg and DIR/dxw/main.dxw
//            --sheet FILE.png    also writes a contact sheet of every item and pattern
//            --pictures DIR      also writes every item's picture as DIR/<list>-<index>.png
//            --logo FILE.jpg     writes the editor's 385 x 100 about-box logo
//            --icons DIR         writes the desktop icons as DIR/<size>x<size>/apps/<name>.png
#include <QDir>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/collections.h"
#include "platform/files/files.h"
#include "tools/assetgen/board.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/lists.h"
#include "tools/assetgen/marbles.h"
#include "tools/assetgen/screens.h"
#include "tools/assetgen/sheet.h"
#include "tools/assetgen/sounds.h"

namespace {

// An empty string means that the output wasn't asked for. sheet and pictures take effect only
// together with out, because main makes them from the lists it builds for the collections.
struct Options {
  std::string out, sheet, pictures, logo, icons;
};

// Reads the arguments in pairs of option and value. An unknown option or one without a value
// returns false; a repeated option keeps its last value.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--out") options.out = value;
    else if (arg == "--sheet") options.sheet = value;
    else if (arg == "--pictures") options.pictures = value;
    else if (arg == "--logo") options.logo = value;
    else if (arg == "--icons") options.icons = value;
    else return false;
  }
  // --sheet or --pictures alone counts as wrong usage, since nothing would be written.
  return !options.out.empty() || !options.logo.empty() || !options.icons.empty();
}

bool Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code ignored;
  // The error is dropped because a missing directory makes the write below fail, and that failure
  // is reported.
  std::filesystem::create_directories(path.parent_path(), ignored);
  const auto result = orb::files::WriteFileAtomically(path, bytes);
  if (!result) std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), result.error.c_str());
  return result.ok;
}

// Quality -1 leaves the choice to Qt. The format is passed rather than guessed from the file name,
// so --logo writes JPEG data whatever the extension. A bare file name has an empty parent path,
// and the picture then goes to the current directory.
bool SaveImage(const QImage& image, const std::string& path, const char* format, int quality = -1) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  if (image.save(QString::fromStdString(path), format, quality)) return true;
  std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QGuiApplication, which picks its platform plugin when constructed.
  // Offscreen lets the tool run without a display; a value set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Needed before text can be drawn into a QImage. It also takes Qt's own options out of argc and
  // argv, so Parse has to run after it.
  QGuiApplication app(argc, argv);
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: assetgen [--out DIR [--sheet FILE.png] [--pictures DIR]] [--logo FILE.jpg] [--icons DIR]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  bool ok = true;
  // &= evaluates its right side whatever ok holds, so one failed file doesn't stop the rest from
  // being written, yet the run still returns 1.
  if (!options.logo.empty()) ok &= SaveImage(assetgen::Logo(), options.logo, "JPG", 92);
  for (const int size : options.icons.empty() ? std::vector<int>() : assetgen::kIconSizes) {
    const std::string folder = options.icons + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/";
    ok &= SaveImage(assetgen::GameIcon(size), folder + "org.marbloom2.orbplay.png", "PNG");
    ok &= SaveImage(assetgen::EditorIcon(size), folder + "org.marbloom2.orbcraft.png", "PNG");
  }
  if (!options.out.empty()) {
    const std::filesystem::path out = options.out;
    const std::vector<std::pair<std::string, orb::assets::ImageList>> lists = {
        {"main", assetgen::MainList()},         {"land", assetgen::LandList()},
        {"ball", assetgen::BallList()},         {"anm", assetgen::AnimList()},
        {"objectball", assetgen::ObjectBallList()}, {"surface", assetgen::SurfaceList()},
    };
    for (const auto& [name, list] : lists) ok &= Write(out / "dxg" / (name + ".dxg"), orb::assets::EncodeImageList(list));
    ok &= Write(out / "dxw" / "main.dxw", orb::assets::EncodeWaveList(assetgen::Sounds()));
    if (!options.sheet.empty()) {
      // Holds pointers into lists, which has to stay alive and unchanged until ContactSheet
      // returns.
      std::vector<std::pair<std::string, const orb::assets::ImageList*>> sheet;
      for (const auto& [name, list] : lists) sheet.emplace_back(name + ".dxg", &list);
      ok &= SaveImage(assetgen::ContactSheet(sheet), options.sheet, "PNG");
    }
    if (!options.pictures.empty()) {
      // The number in a file name is the item's zero-based list index, so main-0.png is the main
      // menu background.
      for (const auto& [name, list] : lists)
        for (std::size_t i = 0; i < list.items.size(); ++i)
          ok &= SaveImage(assetgen::PictureOf(list.items[i]), options.pictures + "/" + name + "-" + std::to_string(i) + ".png", "PNG");
    }
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  std::printf("assetgen: %s in %lld ms\n", ok ? "done" : "FAILED", static_cast<long long>(ms));
  return ok ? 0 : 1;
}
