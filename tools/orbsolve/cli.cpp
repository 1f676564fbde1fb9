/*
 * Solves level files in parallel and reports the results as text or JSON. RunOrbsolve turns the
 * arguments into a list of files and hands it to SolveAll, whose workers call SolveFile and store
 * one FileReport per file. The calling thread passes the reports on in file order, so text appears
 * while later files are still being solved, whereas JSON is printed after the last one. The exit
 * status is worked out from the same reports.
 */
#include "tools/orbsolve/cli.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "board/levelfile.h"
#include "board/levellist.h"
#include "platform/cli/cmdline.h"
#include "solver/grade.h"

namespace orb::solve {
namespace {

constexpr const char* kUsage =
    "usage: orbsolve [--json] [--max-states N] FILE...\n"
    "       orbsolve [--json] [--max-states N] --check DIR\n";

constexpr const char* kHelp =
    "Proves that level files can be won and finds the fewest shots that win each.\n"
    "\n"
    "  FILE...          level files (.lvz) to solve\n"
    "  --check DIR      solve every .lvz file in DIR (any letter case), in name order,\n"
    "                   and end with a summary line\n"
    "  --json           report as a JSON array: file, status, shots, solution, states,\n"
    "                   seconds, difficulty (of a level that can be won: grade 1-10 and\n"
    "                   its measures), and error and reason for a file that is not a level\n"
    "  --max-states N   give up on a level after N states; without it the search stops\n"
    "                   where it would need more than half the memory available\n"
    "  -h, --help       show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "A shot is written (row, col, direction): the ball on cells[row][col] is shot in\n"
    "direction 32 (col - 1), 33 (col + 1), 34 (row + 1) or 35 (row - 1). Files are solved\n"
    "in parallel, one per processor core.\n"
    "\n"
    "Exit status: 0 every file solved; 1 some level cannot be won or was given up at the\n"
    "limit; 2 some file is not a usable level (missing, unreadable, refused or cut short)\n"
    "or the arguments are wrong.\n";

// Whether `solution` is set is what the printing, the summary and the exit status go by: empty
// means invalid, and then error and reason are filled in.
struct FileReport {
  std::string file;
  std::optional<Solution> solution;  // empty when the file is not a usable level
  std::optional<Difficulty> difficulty;  // when graded
  std::string error;                 // for such a file: the programs' own message
  std::string reason;                //   and why
  double seconds = 0;
};

// Solves, or grades when `grade`, the level in `path`.
FileReport SolveFile(const std::filesystem::path& path, const SolveOptions& options, bool grade) {
  FileReport report{path.string(), std::nullopt, std::nullopt, {}, {}, 0};
  // A FIFO or a device would keep the reader waiting: only regular files are read.
  std::error_code error;
  // status() follows symbolic links, so a link to a regular file is accepted.
  const auto type = std::filesystem::status(path, error).type();
  if (type != std::filesystem::file_type::regular) {
    report.error = kOpenFailedMessage;
    report.reason = "cannot open " + path.string() + ": " +
                    (error ? error.message() : std::string("not a regular file"));
    return report;
  }
  Board board;
  const LevelReadResult read = ReadLevelFile(path, board, ViewForm::Game);
  if (read.status != LevelReadStatus::Loaded) {
    report.error = read.status == LevelReadStatus::CannotOpen ? kOpenFailedMessage
                                                               : kInvalidLevelMessage;
    report.reason = read.detail;
    return report;
  }
  if (!read.warning.empty()) {
    // The game plays what such a file holds, but the level is damaged: no verdict on it.
    report.error = report.reason = read.warning;
    return report;
  }
  // The clock starts after the level is read, so the seconds cover the search or grading alone.
  const auto begin = std::chrono::steady_clock::now();
  if (grade) {
    GradeOptions gradeOptions;
    gradeOptions.maxStates = options.maxStates;
    gradeOptions.maxBytes = options.maxBytes;
    report.difficulty = Grade(board, gradeOptions);
    // Copied out so that the rest of the code can look at report.solution whether the level was
    // graded or only solved.
    report.solution = report.difficulty->solution;
  } else {
    report.solution = Solve(board, options);
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  return report;
}

// The words go into the JSON and are also the keys under which PrintSummary counts, so a change
// here must be made there too. A cancelled search is reported as "limit".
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

// Always plain decimals and never an exponent, for times and shares alike: 0.25 gives "0.250000".
std::string FormatFixed(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

// The length of the valid UTF-8 sequence at the start of `text`; 0 when it is not one.
std::size_t Utf8SequenceAt(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Reads the first byte unchecked, so `text` must not be empty; JsonString calls this only while
  // bytes are left.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because as lead bytes they could only begin overlong forms. The lead
  // gives the length and the top bits of the code.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, code = lead & 0x07;
  else
    return 0;
  // A sequence cut off by the end of the text is not valid; this check also keeps the loop below
  // inside the text.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 starts with code 3, and 3 << 6 | 0x29 gives 0xE9.
    code = code << 6 | (byte(i) & 0x3F);
  }
  // A code that would fit a shorter sequence is refused: E0 80 80 decodes to 0, below 0x800. The
  // next line also refuses surrogates and codes past the end of Unicode, such as F4 90 80 80,
  // which gives 0x110000.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

// A JSON string of `text`; a byte that is no part of valid UTF-8 (a file name's raw bytes)
// becomes U+FFFD.
std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (std::size_t at = 0; at < text.size();) {
    const char ch = text[at];
    const std::size_t length = Utf8SequenceAt(text.substr(at));
    // Only one byte is skipped, so reading picks up again at the next valid character. A
    // three-byte character cut after two bytes becomes two U+FFFD.
    if (length == 0) {
      quoted += "\\ufffd";
      ++at;
      continue;
    }
    if (length > 1) {
      quoted += text.substr(at, length);
      at += length;
      continue;
    }
    ++at;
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
    out << "invalid: " << report.error;
    // A damaged level has the same text in both fields, which is then printed once.
    if (report.reason != report.error) out << " (" << report.reason << ")";
    out << "\n";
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
  out << "; " << s.states << " states, " << FormatFixed(report.seconds) << " s\n";
}

// Begins with a comma because it continues the object that PrintJson has open.
void PrintDifficulty(std::ostream& out, const Difficulty& d) {
  out << ", \"difficulty\": {\"grade\": " << d.grade << ", \"shortest_first_shots\": " << d.shortestFirstShots
      << ", \"positions\": " << d.positions << ", \"positions_counted\": " << (d.exact ? "\"all\"" : "\"up to the bound\"")
      << ", \"dead_end_share\": " << FormatFixed(d.deadEndShare) << ", \"dead_end_sample\": ";
  // The sample size is given only when the positions were not all counted; otherwise it is null.
  if (d.exact) {
    out << "null";
  } else {
    out << d.sampled;
  }
  out << ", \"random_win_share\": " << FormatFixed(d.randomWinShare) << "}";
}

void PrintJson(std::ostream& out, const std::vector<FileReport>& reports) {
  out << "[";
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const FileReport& report = reports[i];
    // The separator is written before each object, so no comma follows the last one.
    out << (i ? ",\n " : "\n ") << "{\"file\": " << JsonString(report.file)
        << ", \"status\": \"" << StatusName(report) << "\"";
    // "shots" and "solution" are present for each file. Unless the level was solved they are null
    // and [], which differs from a level won in 0 shots, where they are 0 and [].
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
        << ", \"seconds\": " << FormatFixed(report.seconds);
    if (solved && report.difficulty) PrintDifficulty(out, *report.difficulty);
    if (!report.solution) {
      out << ", \"error\": " << JsonString(report.error) << ", \"reason\": " << JsonString(report.reason);
    }
    out << "}";
  }
  out << (reports.empty() ? "]\n" : "\n]\n");
}

// Solves the files on up to `threads` threads at once and prints each report in file order as
// soon as it and those before it are done. Where the system makes fewer threads (a memory
// limit), those do the work; where it makes none, this thread does; `threads` becomes the
// number that worked.
std::vector<FileReport> SolveAll(const std::vector<std::filesystem::path>& files,
                                 const SolveOptions& options, bool grade, unsigned& threads,
                                 const std::function<void(const FileReport&)>& done) {
  // One slot per file, so workers can finish in any order while the results keep the order of the
  // files.
  std::vector<std::optional<FileReport>> reports(files.size());
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each index to one worker. A worker that finishes a short level
    // takes the next file at once, so a long level holds up no other worker.
    for (std::size_t i; (i = next++) < files.size();) {
      FileReport report = SolveFile(files[i], options, grade);
      // The lock is taken after solving, so workers wait for one another only to store a result.
      const std::lock_guard lock(mutex);
      reports[i] = std::move(report);
      finished.notify_one();
    }
  };
  {
    std::vector<std::jthread> workers;
    try {
      while (workers.size() < threads) workers.emplace_back(work);
    } catch (const std::system_error&) {
    }
    // Tells the caller how many threads worked; the calling thread counts as one when no worker
    // could be started.
    threads = std::max<unsigned>(unsigned(workers.size()), 1);
    // Must run before the mutex is locked below, since work() locks it as well and would wait for
    // itself.
    if (workers.empty()) work();
    // Declared after `workers`, so it is released before their destructors join the threads.
    std::unique_lock lock(mutex);
    for (std::size_t i = 0; i < files.size(); ++i) {
      // Waits for report i even when later ones are ready: if file 2 finishes before file 0, it is
      // held until 0 and 1 have been passed on. `done` runs with the lock held, so no worker
      // stores a result meanwhile.
      finished.wait(lock, [&] { return reports[i].has_value(); });
      done(*reports[i]);
    }
  }
  std::vector<FileReport> all;
  // The loop above has waited for every slot, so each one holds a report.
  for (auto& report : reports) all.push_back(std::move(*report));
  return all;
}

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // User and system time are added part by part: 1.75 s and 0.50 s give 1 + 1250000 / 1e6 = 2.25.
  // The time of all threads is included, so the sum can exceed the elapsed time.
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void PrintSummary(std::ostream& out, const std::vector<FileReport>& reports, double elapsed, unsigned threads) {
  // Reading a status that never occurred adds it with the count 0, so the line below needs no
  // special case.
  std::map<std::string, std::size_t> counts;
  std::size_t states = 0;
  for (const FileReport& report : reports) {
    ++counts[StatusName(report)];
    if (report.solution) states += report.solution->states;
  }
  char times[96];
  std::snprintf(times, sizeof times, "%.2f s of processor time, %.2f s elapsed on %u threads",
                ProcessSeconds(), elapsed, threads);
  out << "checked " << reports.size() << " files: " << counts["solved"] << " solved, "
      << counts["unsolvable"] << " not solvable, " << counts["limit"] << " undecided at the limit, "
      << counts["invalid"] << " invalid; " << states << " states, " << times << "\n";
}

// An invalid file outweighs an unsolved level wherever it stands in the list: one unsolvable level
// followed by one invalid file gives 2, not 1.
int ExitStatus(const std::vector<FileReport>& reports) {
  int status = 0;
  for (const FileReport& report : reports) {
    if (!report.solution) return 2;
    if (report.solution->status != Status::Solved) status = 1;
  }
  return status;
}

// A one-line complaint about the arguments; exit status 2.
int BadArguments(std::ostream& err, const std::string& what) {
  err << "orbsolve: " << what << " (orbsolve --help lists the options)\n";
  return 2;
}

}  // namespace

// Options and files may come in any order, and --check may be mixed with files; levels are solved
// in the order the arguments name them. A wrong argument returns before any level is solved.
int RunOrbsolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool json = false;
  bool check = false;
  SolveOptions options;
  std::vector<std::filesystem::path> files;
  const std::vector<std::string_view> argViews(args.begin(), args.end());
  const std::string help = std::string(kUsage) + "\n" + kHelp;
  if (const auto answered = cli::AnswerHelpOrVersion("orbsolve", help, argViews, out)) return *answered;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--json") {
      json = true;
    } else if (arg == "--max-states" || arg == "--check") {
      if (!hasValue) return BadArguments(err, arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--max-states") {
        // The checks run in this order so that stoull cannot fail: digits only, then at most 18 of
        // them, which fits 64 bits. The digit check also stops "-5", which stoull would wrap to a
        // huge number.
        if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos ||
            value.size() > 18 || std::stoull(value) == 0) {
          return BadArguments(err, "--max-states needs a positive whole number");
        }
        options.maxStates = std::stoull(value);
        continue;
      }
      std::error_code error;
      const std::filesystem::path dir = value;
      if (!std::filesystem::is_directory(dir, error)) return BadArguments(err, dir.string() + " is not a folder");
      const auto found = ListLevelFiles(dir, error);
      if (error) return BadArguments(err, "cannot list " + dir.string() + ": " + error.message());
      if (found.empty()) return BadArguments(err, "no .lvz files in " + dir.string());
      files.insert(files.end(), found.begin(), found.end());
      check = true;
    } else if (arg.starts_with("-") && arg != "-") {
      // A lone "-" does not come here but is taken as a file name.
      return BadArguments(err, "unknown option " + arg);
    } else {
      files.emplace_back(arg);
    }
  }
  // This must come before the clamp below, whose upper bound of files.size() may not be less than
  // 1.
  if (files.empty()) {
    err << kUsage;
    return 2;
  }

  // No more threads than files: 3 files on 8 cores use 3. hardware_concurrency() may return 0 when
  // the number is not known, which becomes 1.
  unsigned threads =
      unsigned(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, files.size()));
  // The memory limit depends on how many searches may run at once, so it is set once the thread
  // count is known.
  options.maxBytes = DefaultMaxBytes(threads);
  const auto begin = std::chrono::steady_clock::now();
  // Levels are graded only for JSON, since the text report does not show the difficulty.
  const std::vector<FileReport> reports = SolveAll(files, options, json, threads, [&](const FileReport& report) {
    if (!json) PrintText(out, report);
  });
  if (json) PrintJson(out, reports);
  // The summary is left out with --json so that the output stays a single JSON array.
  if (check && !json) {
    PrintSummary(out, reports, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(),
                 threads);
  }
  return ExitStatus(reports);
}

}  // namespace orb::solve
