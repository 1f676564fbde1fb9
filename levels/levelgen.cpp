// levelgen: proposes level candidates and keeps the one the solver rates best.
//
//   levelgen --seed S --size N --balls K --colours C --shots MIN MAX [--tries T]
//            [--max-states M] [--density PERCENT]
//   levelgen --restyle SOURCE --seed S   prints SOURCE with new pictures and colours
//   levelgen --open-front SOURCE         prints SOURCE without the walls nearest the viewer
//
// The candidates come from the level generator (levels/generator); a candidate counts when its
// fewest shots lie in MIN..MAX, and among those the one with the most shots (then the most
// states explored) wins. Prints the level source, or exits 1 when no try fits.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "levels/levelsource.h"
#include "levels/generator/generator.h"

namespace {

using orb::levels::Random;

struct Options {
  orb::levels::GenerateOptions generate;
  int minShots = 3;
  int maxShots = 8;
  std::string restyle;      // a source to give new pictures instead of proposing a level
  std::string openFront;    // a source to open at the front instead of proposing a level
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](int offset = 1) { return i + offset < argc ? std::atoi(argv[i + offset]) : -1; };
    if (arg == "--seed") options.generate.seed = unsigned(value()), ++i;
    else if (arg == "--size") options.generate.size = value(), ++i;
    else if (arg == "--balls") options.generate.balls = value(), ++i;
    else if (arg == "--colours") options.generate.colours = value(), ++i;
    else if (arg == "--density") options.generate.densityPercent = value(), ++i;
    else if (arg == "--restyle" && i + 1 < argc) options.restyle = argv[++i];
    else if (arg == "--open-front" && i + 1 < argc) options.openFront = argv[++i];
    else if (arg == "--tries") options.generate.tries = value(), ++i;
    else if (arg == "--max-states") options.generate.maxStates = std::size_t(value()), ++i;
    else if (arg == "--shots") options.minShots = value(), options.maxShots = value(2), i += 2;
    else return false;
  }
  return options.generate.size >= 5 && options.generate.size <= orb::kMaxBoardSize && options.generate.balls >= 1 &&
         options.generate.colours >= 1 && options.generate.colours <= 16 && options.minShots >= 1 &&
         options.maxShots >= options.minShots && options.generate.tries >= 1 && options.generate.densityPercent >= 0 &&
         options.generate.densityPercent <= 50;
}

}  // namespace

// Prints a source reworked by --restyle or --open-front, keeping its leading comment lines.
int ReworkSource(const Options& options) {
  const std::string& file = options.restyle.empty() ? options.openFront : options.restyle;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = orb::levels::ParseLevelSource(text.str());
  if (!in || !parsed) {
    std::cerr << file << ": " << (in ? parsed.error : "cannot read") << "\n";
    return 1;
  }
  std::istringstream lines(text.str());
  for (std::string line; std::getline(lines, line) && line.starts_with("#");) std::cout << line << "\n";
  if (!options.restyle.empty()) {
    Random random(options.generate.seed);
    orb::levels::Restyle(random, parsed->board);
    std::cout << "# restyled: levelgen --restyle --seed " << options.generate.seed << "\n";
  } else if (orb::levels::OpenFront(parsed->board)) {
    std::cout << "# opened at the front: levelgen --open-front\n";
  }
  std::cout << orb::levels::FormatLevelSource(*parsed);
  return 0;
}

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::cerr << "usage: levelgen --seed S --size N --balls K --colours C --shots MIN MAX "
                 "[--tries T] [--max-states M] [--density PERCENT]\n"
                 "       levelgen --restyle SOURCE --seed S\n"
                 "       levelgen --open-front SOURCE\n";
    return 2;
  }
  if (!options.restyle.empty() || !options.openFront.empty()) return ReworkSource(options);
  // Among the candidates whose fewest shots lie in MIN..MAX, the one with the most shots (then
  // the most states explored) wins.
  std::size_t bestShots = 0, bestStates = 0;
  const auto judge = [&](const orb::Board&, const orb::solve::Solution& solution) {
    const std::size_t shots = solution.shots.size();
    if (shots < std::size_t(options.minShots) || shots > std::size_t(options.maxShots)) return orb::levels::Verdict::Skip;
    if (bestShots != 0 && (shots < bestShots || (shots == bestShots && solution.states <= bestStates))) {
      return orb::levels::Verdict::Skip;
    }
    bestShots = shots;
    bestStates = solution.states;
    return orb::levels::Verdict::Best;
  };
  const orb::levels::Generated generated = orb::levels::Generate(options.generate, judge);
  std::cerr << "levelgen: " << generated.solved << " solved (longest " << generated.longest << " shots), "
            << generated.unsolvable << " unsolvable, " << generated.overLimit << " over the state limit\n";
  if (!generated.level) {
    std::cerr << "levelgen: no candidate fits\n";
    return 1;
  }
  const orb::solve::Solution& bestSolution = generated.solution;
  std::cout << "# levelgen --seed " << options.generate.seed << " --size " << options.generate.size << " --balls "
            << options.generate.balls << " --colours " << options.generate.colours << " --shots "
            << options.minShots << " " << options.maxShots << " --tries " << options.generate.tries
            << " --max-states " << options.generate.maxStates << " --density " << options.generate.densityPercent
            << "\n# fewest shots " << bestSolution.shots.size() << ", " << bestSolution.states
            << " states\n"
            << orb::levels::FormatLevelSource({generated.name, *generated.level});
  return 0;
}
