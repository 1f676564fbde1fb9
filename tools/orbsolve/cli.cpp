#include "tools/orbsolve/cli.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "board/levelfile.h"
#include "solver/solver.h"

namespace orb::solve {
namespace {

constexpr const char* kUsage =
    "usage: orbsolve [--json] [--max-states N] FILE...\n"
    "       orbsolve [--json] [--max-states N] --check DIR\n";

struct FileReport {
  std::string file;
  std::optional<Solution> solution;  // empty when the file could not be read
  std::string error;                 // the programs' own message for an unreadable file
  std::string detail;
  double seconds = 0;
};

FileReport SolveFile(const std::filesystem::path& path, std::size_t maxStates) {
  FileReport report{path.string(), std::nullopt, {}, {}, 0};
  Board board;
  const LevelReadResult read = ReadLevelFile(path, board, ViewForm::Game);
  if (read.status != LevelReadStatus::Loaded) {
    report.error = read.status == LevelReadStatus::CannotOpen ? kOpenFailedMessage
                                                               : kInvalidLevelMessage;
    report.detail = read.detail;
    return report;
  }
  const auto begin = std::chrono::steady_clock::now();
  report.solution = Solve(board, maxStates);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return report;
}

const char* StatusName(const FileReport& report) {
  if (!report.solution) return "invalid";
  switch (report.solution->status) {
    case Status::Solved: return "solved";
    case Status::Unsolvable: return "unsolvable";
    case Status::Limit:
    case Status::Cancelled: return "limit";
  }
  return "invalid";
}

std::string FormatSeconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (char ch : text) {
    switch (ch) {
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      case '\n': quoted += "\\n"; break;
      case '\t': quoted += "\\t"; break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(ch));
          quoted += escaped;
        } else {
          quoted += ch;
        }
    }
  }
  return quoted + "\"";
}

void PrintText(std::ostream& out, const FileReport& report) {
  out << report.file << ": ";
  if (!report.solution) {
    out << "cannot read: " << report.error << " (" << report.detail << ")\n";
    return;
  }
  const Solution& s = *report.solution;
  switch (s.status) {
    case Status::Solved:
      out << "solvable, fewest shots " << s.shots.size() << ":";
      for (const Shot& shot : s.shots) {
        out << " (" << shot.row << ", " << shot.col << ", " << shot.direction << ")";
      }
      break;
    case Status::Unsolvable: out << "not solvable"; break;
    case Status::Limit:
    case Status::Cancelled: out << "state limit reached, not decided"; break;
  }
  out << "; " << s.states << " states, " << FormatSeconds(report.seconds) << " s\n";
}

void PrintJson(std::ostream& out, const std::vector<FileReport>& reports) {
  out << "[";
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const FileReport& report = reports[i];
    out << (i ? ",\n " : "\n ") << "{\"file\": " << JsonString(report.file)
        << ", \"status\": \"" << StatusName(report) << "\"";
    const bool solved = report.solution && report.solution->status == Status::Solved;
    out << ", \"shots\": ";
    if (solved) {
      out << report.solution->shots.size();
    } else {
      out << "null";
    }
    out << ", \"solution\": [";
    if (solved) {
      const auto& shots = report.solution->shots;
      for (std::size_t k = 0; k < shots.size(); ++k) {
        out << (k ? ", " : "") << "[" << shots[k].row << ", " << shots[k].col << ", "
            << shots[k].direction << "]";
      }
    }
    out << "], \"states\": " << (report.solution ? report.solution->states : 0)
        << ", \"seconds\": " << FormatSeconds(report.seconds);
    if (!report.solution) out << ", \"error\": " << JsonString(report.error);
    out << "}";
  }
  out << (reports.empty() ? "]\n" : "\n]\n");
}

bool HasLevelExtension(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char ch) { return char(std::tolower(ch)); });
  return extension == ".lvz";
}

// The level files of a folder (".lvz" in any case), in name order; `error` says why the folder
// could not be listed.
std::vector<std::filesystem::path> LevelFilesIn(const std::filesystem::path& dir, std::error_code& error) {
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (HasLevelExtension(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int RunOrbsolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool json = false;
  std::size_t maxStates = 0;
  std::vector<std::filesystem::path> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--json") {
      json = true;
    } else if (arg == "--max-states" && hasValue) {
      const std::string& value = args[++i];
      if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
          value.size() > 18 || std::stoull(value) == 0) {
        err << "orbsolve: --max-states needs a positive whole number\n" << kUsage;
        return 2;
      }
      maxStates = std::stoull(value);
    } else if (arg == "--check" && hasValue) {
      std::error_code error;
      const std::filesystem::path dir = args[++i];
      if (!std::filesystem::is_directory(dir, error)) {
        err << "orbsolve: " << dir.string() << " is not a folder\n";
        return 2;
      }
      const auto found = LevelFilesIn(dir, error);
      if (error) {
        err << "orbsolve: cannot list " << dir.string() << ": " << error.message() << "\n";
        return 2;
      }
      if (found.empty()) {
        err << "orbsolve: no .lvz files in " << dir.string() << "\n";
        return 2;
      }
      files.insert(files.end(), found.begin(), found.end());
    } else if (arg.starts_with("--")) {
      err << "orbsolve: unknown or incomplete option " << arg << "\n" << kUsage;
      return 2;
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    err << kUsage;
    return 2;
  }

  std::vector<FileReport> reports;
  int status = 0;
  for (const auto& file : files) {
    reports.push_back(SolveFile(file, maxStates));
    const FileReport& report = reports.back();
    if (!report.solution) {
      status = 2;
    } else if (report.solution->status != Status::Solved) {
      status = std::max(status, 1);
    }
    if (!json) PrintText(out, report);
  }
  if (json) PrintJson(out, reports);
  return status;
}

}  // namespace orb::solve
