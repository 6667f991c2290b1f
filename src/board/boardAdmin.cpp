/*
 * Carries out one keeper's command on a board's database. The arguments are parsed into an
 * AdminLine, the store is opened, and a table picks the function for the command, which checks its
 * input before it asks the store for anything. Misuse comes back as text in `error` with status 2,
 * a database failure is logged with status 1, and 0 means done. Commands that change the database
 * also need a reason, which goes both to the store's moderation log and to the process's own log.
 */
#include "board/boardAdmin.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/boardApi.h"
#include "board/boardClock.h"
#include "board/boardLog.h"
#include "board/boardStore.h"
#include "platform/common/wholeNumber.h"
#include "state/rulesVersion.h"

const char* const kAdminUsage =
    "usage: zelbydog-board admin [--database WHERE] COMMAND ...\n"
    "The board's keeper's commands, on the database the boards use (default board.sqlite):\n"
    "  list [--name NAME] [--state STATE] [--from DAY] [--until DAY] [--limit N]\n"
    "                         runs, newest first (DAY: YYYY-MM-DD, UTC; STATE: pending,\n"
    "                         accepted, rejected, hidden, ...; at most N, default 100)\n"
    "  hide ID... --reason TEXT       takes runs off every board and the API; their\n"
    "                                 recordings stay for review\n"
    "  unhide ID... --reason TEXT     puts hidden runs back as they were\n"
    "  hide-name NAME --reason TEXT   hides every run of that name\n"
    "  requeue board-error|replay-failed [ID...] --reason TEXT\n"
    "                                 puts back in the queue the runs (all, or these)\n"
    "                                 set aside as board errors, or rejected as\n"
    "                                 replay-failed by a board's own fault\n"
    "  prune --days N --reason TEXT   drops the tickets issued and the recordings of\n"
    "                                 decided runs sent more than N days ago (the best\n"
    "                                 of each board and hidden runs keep theirs)\n"
    "  board [--period all|week] [--limit N] [--offset N]\n"
    "                                 the board as GET /api/v1/board shows it\n"
    "  log [--limit N]                what was done, and why, newest first\n";

namespace {

// More ids than this in one command are refused, not cut short.
constexpr size_t kMostIds = 1000;

struct AdminLine {
  std::string database = "board.sqlite";
  std::string command;
  std::vector<std::string> words;              // after the command
  // The keys keep their leading dashes, and an option given twice keeps its last value.
  std::map<std::string, std::string> options;  // --name value
};

// The options each command takes (all of them take a value).
const std::map<std::string, std::set<std::string>> kCommands = {
    {"list", {"--name", "--state", "--from", "--until", "--limit"}},
    {"hide", {"--reason"}},
    {"unhide", {"--reason"}},
    {"hide-name", {"--reason"}},
    {"prune", {"--days", "--reason"}},
    {"requeue", {"--reason"}},
    {"board", {"--period", "--limit", "--offset"}},
    {"log", {"--limit"}},
};

// Sorts the arguments in one pass, so order matters: --database must come before the command and
// the command's own options after it. "--database b.sqlite hide 5 --reason spam" gives database
// b.sqlite, command hide, words {5} and options {--reason: spam}.
bool parseLine(int argc, char** argv, AdminLine* line, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Only a double dash marks an option; a word such as "-5" goes on as a plain word and is left
    // to the command to judge.
    if (word.compare(0, 2, "--") != 0) {
      if (line->command.empty()) {
        line->command = word;
      } else {
        line->words.push_back(word);
      }
      continue;
    }
    if (i + 1 >= argc) {
      *error = "option " + word + " needs a value";
      return false;
    }
    // The next argument is the value whatever it looks like, even if it starts with two dashes.
    const std::string value = argv[++i];
    // After the command this no longer matches, and the lookup below refuses --database because no
    // command lists it.
    if (word == "--database" && line->command.empty()) {
      line->database = value;
      continue;
    }
    const auto known = kCommands.find(line->command);
    if (known == kCommands.end() || known->second.count(word) == 0) {
      *error = "unknown option " + word + (line->command.empty() ? "" : " for " + line->command);
      return false;
    }
    line->options[word] = value;
  }
  // Only commands in kCommands get past here. runAdmin's table must hold the same names, since its
  // lookup throws on one it lacks.
  if (kCommands.count(line->command) == 0) {
    *error = line->command.empty() ? "no command given" : "unknown command " + line->command;
    return false;
  }
  return true;
}

// An absent option and one given an empty value both come back as "", so callers treat them alike.
std::string option(const AdminLine& line, const std::string& name) {
  const auto found = line.options.find(name);
  return found == line.options.end() ? "" : found->second;
}

// "YYYY-MM-DD" as the microseconds of its 00:00 UTC.
bool parseDay(const std::string& text, int64_t* micros) {
  // Zeroed because strptime sets only the fields its format names; the hour, minute and second
  // stay 0, which makes the result midnight.
  std::tm day{};
  const char* end = strptime(text.c_str(), "%Y-%m-%d", &day);
  // The whole text must be used up: "2024-05-01x" parses as a day but is refused for the x left
  // over.
  if (end == nullptr || *end != '\0') return false;
  *micros = static_cast<int64_t>(timegm(&day)) * 1000000;
  return true;
}

// Stops at the first bad word, leaving the ids before it in `ids`, so callers must not use the
// list after a false. An empty list is an error here; a command that allows none has to check
// first.
bool parseIds(const std::vector<std::string>& words, std::vector<int64_t>* ids,
              std::string* error) {
  if (words.empty() || words.size() > kMostIds) {
    *error = "give between 1 and " + std::to_string(kMostIds) + " run ids";
    return false;
  }
  for (const std::string& word : words) {
    int64_t id = 0;
    // The upper bound is 2^53 - 1, up to which a double holds every whole number exactly.
    if (!parseWholeNumber(word, 1, (int64_t{1} << 53) - 1, &id)) {
      *error = "not a run id: " + word;
      return false;
    }
    ids->push_back(id);
  }
  return true;
}

// The reason every action needs, as the log keeps it.
bool moderation(const AdminLine& line, const std::string& target, Moderation* why,
                std::string* error) {
  why->action = line.command;
  why->target = target;
  why->reason = option(line, "--reason");
  if (why->reason.empty()) {
    *error = line.command + " needs --reason TEXT (the log keeps it)";
    return false;
  }
  return true;
}

// {"12", "15"} becomes "12 15", the form in which the log keeps a list of targets.
std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// Called once the store has reported success. The target and the reason are text from the command
// line, so they are escaped before they join the log line.
void logAction(const Moderation& why, int64_t affected, const std::string& what) {
  logInfo("admin: " + why.action + " " + escapedForLog(why.target) + ": " +
          std::to_string(affected) + " " + what + " (reason: " + escapedForLog(why.reason) + ")");
}

// True tells the caller to return 1. The message goes to the log and not into `error`, so runAdmin
// does not print it a second time.
template <typename T>
bool storeFailed(const StoreResult<T>& result) {
  if (result.done()) return false;
  logError("admin: the database failed: " + result.error);
  return true;
}

std::string optionalNumber(const std::optional<int32_t>& n) { return n ? std::to_string(*n) : "-"; }

// Options that are not given leave the filter's defaults in place. The result is a tab-separated
// table with a header line, in the order the store returns the runs.
int listRuns(BoardStore& store, const AdminLine& line, std::string* error) {
  RunFilter filter;
  filter.name = option(line, "--name");
  const std::string state = option(line, "--state");
  if (!state.empty()) {
    filter.state = runStateFrom(state);
    // A state that is not known must stop here: an empty filter.state would look the same as no
    // --state at all.
    if (!filter.state) {
      *error = "no such state: " + state;
      return 2;
    }
  }
  // Pairs each option with the bound it fills, so both days go through the same check. Each
  // becomes 00:00 UTC of the day given.
  for (const auto& [name, bound] :
       {std::pair<const char*, std::optional<int64_t>*>{"--from", &filter.sentFrom},
        {"--until", &filter.sentUntil}}) {
    const std::string day = option(line, name);
    int64_t micros = 0;
    if (day.empty()) continue;
    if (!parseDay(day, &micros)) {
      *error = std::string(name) + " is a day, YYYY-MM-DD: " + day;
      return 2;
    }
    *bound = micros;
  }
  const std::string limit = option(line, "--limit");
  if (!limit.empty() && !parseWholeNumber(limit, 1, 100000, &filter.limit)) {
    *error = "--limit is 1 to 100000";
    return 2;
  }
  const StoreResult<std::vector<ListedRun>> runs = store.listRuns(filter);
  if (storeFailed(runs)) return 1;
  std::printf("id\tstate\tscore\tlevel\tsent\tverified\trecording\tcode\tname\n");
  for (const ListedRun& r : runs.value) {
    // int64_t is not long long on every platform, so the id is cast to match %lld. Missing values
    // print as "-", which keeps the columns in line.
    std::printf("%lld\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", static_cast<long long>(r.id),
                r.state.c_str(), optionalNumber(r.score).c_str(), optionalNumber(r.level).c_str(),
                isoTime(r.sent).c_str(), r.verified ? isoTime(*r.verified).c_str() : "-",
                r.recordingKept ? "kept" : "none", r.code.empty() ? "-" : r.code.c_str(),
                escapedForLog(r.name).c_str());
  }
  return 0;
}

// Serves both commands; the command word alone decides which store call is made.
int hideOrUnhide(BoardStore& store, const AdminLine& line, std::string* error) {
  std::vector<int64_t> ids;
  Moderation why;
  if (!parseIds(line.words, &ids, error) || !moderation(line, joined(line.words), &why, error))
    return 2;
  const bool hide = line.command == "hide";
  const StoreResult<int64_t> changed = hide ? store.hideRuns(ids, why) : store.unhideRuns(ids, why);
  if (storeFailed(changed)) return 1;
  logAction(why, changed.value, hide ? "runs hidden" : "runs put back");
  // Some ids changed nothing: with 3 given and 2 changed the message reads "1 of the 3 runs". The
  // 2 stay changed, and status 1 keeps the usage text from being printed.
  if (changed.value < static_cast<int64_t>(ids.size())) {
    *error = std::to_string(ids.size() - static_cast<size_t>(changed.value)) + " of the " +
             std::to_string(ids.size()) + " runs were not there or already " +
             (hide ? "hidden" : "shown");
    return 1;
  }
  return 0;
}

int hideName(BoardStore& store, const AdminLine& line, std::string* error) {
  Moderation why;
  // A name with spaces must arrive as one argument; unquoted it would be several words and is
  // refused.
  if (line.words.size() != 1) {
    *error = "hide-name takes one name (quote it)";
    return 2;
  }
  if (!moderation(line, line.words[0], &why, error)) return 2;
  const StoreResult<int64_t> changed = store.hideName(line.words[0], why);
  if (storeFailed(changed)) return 1;
  logAction(why, changed.value, "runs hidden");
  return 0;
}

int prune(BoardStore& store, const AdminLine& line, std::string* error) {
  int64_t days = 0;
  if (!line.words.empty() || !parseWholeNumber(option(line, "--days"), 1, 100000, &days)) {
    *error = "prune needs --days N (1 or more: a ticket lives a day)";
    return 2;
  }
  Moderation why;
  if (!moderation(line, std::to_string(days) + " days", &why, error)) return 2;
  // The cast loses nothing, as days is at most 100000 here.
  const StoreResult<Pruned> pruned =
      store.prune(static_cast<int>(days), kRecordingsKeptTop, true, why);
  if (storeFailed(pruned)) return 1;
  // One store call drops both kinds, so one prune writes two log lines, each with its own count.
  logAction(why, pruned.value.recordings, "recordings dropped");
  logAction(why, pruned.value.tickets, "tickets dropped");
  return 0;
}

// The first word chooses which runs are meant and the words after it are run ids. Without ids the
// store gets an empty list, which stands for all runs of that kind.
int requeue(BoardStore& store, const AdminLine& line, std::string* error) {
  static const std::map<std::string, Requeue> kinds = {{"board-error", Requeue::SetAside},
                                                       {"replay-failed", Requeue::ReplayFailed}};
  // The empty case is tested first because words[0] does not exist then; it also makes begin() + 1
  // below valid.
  const auto kind = line.words.empty() ? kinds.end() : kinds.find(line.words[0]);
  if (kind == kinds.end()) {
    *error = "requeue board-error or requeue replay-failed, then the run ids (none: all)";
    return 2;
  }
  const std::vector<std::string> named(line.words.begin() + 1, line.words.end());
  std::vector<int64_t> ids;
  Moderation why;
  // parseIds refuses an empty list, so it is asked only when ids were given.
  if ((!named.empty() && !parseIds(named, &ids, error)) ||
      !moderation(line, joined(line.words), &why, error)) {
    return 2;
  }
  const StoreResult<int64_t> requeued = store.requeueRuns(kind->second, ids);
  if (storeFailed(requeued)) return 1;
  // Unlike the hide calls, requeueRuns is not handed the reason, so the entry is completed with
  // the count and written by a call of its own.
  why.affected = requeued.value;
  if (storeFailed(store.logModeration(why))) return 1;
  logAction(why, requeued.value, "runs back in the queue");
  // Only named ids give a number to compare with; when all were asked for, any count is a full
  // success.
  if (!ids.empty() && requeued.value < static_cast<int64_t>(ids.size())) {
    *error = std::to_string(ids.size() - static_cast<size_t>(requeued.value)) + " of the " +
             std::to_string(ids.size()) + " runs were not there as " + kind->first +
             ", kept no recording, or their game is another run's now";
    return 1;
  }
  return 0;
}

// Asked of the API itself, so that it is what players see.
int printBoard(BoardStore& store, const AdminLine& line, std::string* error) {
  if (!line.words.empty()) {
    *error = "board takes no words, only --period, --limit and --offset";
    return 2;
  }
  BoardSettings settings;
  settings.rules = kRulesVersion;
  StaticFiles noFiles;
  // The API object is called in this process, with no static files and a callback that does
  // nothing, so no server has to be running.
  BoardApi api(settings, store, noFiles, [] {});
  HttpRequest request;
  request.method = "GET";
  request.path = "/api/v1/board";
  for (const char* name : {"period", "limit", "offset"}) {
    // The query key is the option without its dashes: --period week becomes period=week. Options
    // not given are left out of the query, so the API applies its own defaults.
    const std::string value = option(line, std::string("--") + name);
    if (!value.empty()) request.query[name] = value;
  }
  const HttpResponse reply = api.answer(request);
  std::printf("%s\n", reply.body.c_str());
  // The body is printed whatever the status, so a refusal shows the API's own answer. A 200 exits
  // with 0, a 503 with 1 and a 400 with 2.
  return reply.status == 200 ? 0 : reply.status >= 500 ? 1 : 2;
}

// The limit of 100 stands unless --limit replaces it.
int printLog(BoardStore& store, const AdminLine& line, std::string* error) {
  int64_t limit = 100;
  const std::string text = option(line, "--limit");
  if (!line.words.empty() || (!text.empty() && !parseWholeNumber(text, 1, 100000, &limit))) {
    *error = "log takes only --limit N (1 to 100000)";
    return 2;
  }
  const StoreResult<std::vector<Moderation>> log = store.moderationLog(limit);
  if (storeFailed(log)) return 1;
  std::printf("at\taction\ttarget\taffected\treason\n");
  for (const Moderation& m : log.value) {
    std::printf("%s\t%s\t%s\t%lld\t%s\n", isoTime(m.at).c_str(), m.action.c_str(),
                escapedForLog(m.target).c_str(), static_cast<long long>(m.affected),
                escapedForLog(m.reason).c_str());
  }
  return 0;
}

std::unique_ptr<BoardStore> openStore(const std::string& where, std::string* error) {
  // The keeper works on a board's database; a mistyped path makes no new one.
  struct stat file {};
  // A Postgres address names no file, so only other values are checked for existence.
  if (!isPostgresAddress(where) && stat(where.c_str(), &file) != 0) {
    *error = "there is no database " + where;
    return nullptr;
  }
  StoreSettings settings;
  settings.where = where;
  settings.rules = kRulesVersion;
  settings.connections = 2;
  return BoardStore::open(settings, error);
}

}  // namespace

// Returns the process's exit status. The command line is fully parsed before the store is opened,
// so a mistyped command never touches a database.
int runAdmin(int argc, char** argv) {
  AdminLine line;
  std::string error;
  // Help is recognised only as the first argument; later on, --help is treated like any other
  // option.
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kAdminUsage, stdout);
    return 0;
  }
  if (!parseLine(argc, argv, &line, &error)) {
    std::fprintf(stderr, "zelbydog-board admin: %s\n%s", error.c_str(), kAdminUsage);
    return 2;
  }
  std::unique_ptr<BoardStore> store = openStore(line.database, &error);
  if (store == nullptr) {
    logError("admin: " + error);
    return 1;
  }
  using Command = int (*)(BoardStore&, const AdminLine&, std::string*);
  const std::map<std::string, Command> commands = {
      {"list", listRuns}, {"hide", hideOrUnhide}, {"unhide", hideOrUnhide}, {"hide-name", hideName},
      {"prune", prune},   {"requeue", requeue},   {"board", printBoard},    {"log", printLog}};
  const int status = commands.at(line.command)(*store, line, &error);
  // `error` can be set with status 1 too, as when only some ids were changed; the message is
  // printed then, but the usage only for misuse. Database failures leave it empty, having been
  // logged already.
  if (!error.empty()) {
    std::fprintf(stderr, "zelbydog-board admin: %s\n", error.c_str());
    if (status == 2) std::fputs(kAdminUsage, stderr);
  }
  return status;
}
