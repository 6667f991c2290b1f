/*
 * Counts answers and verdicts as they happen and renders them, together with figures the caller
 * gathers for each scrape, as one page of Prometheus text. answered() and verdict() add to
 * counters that exposition() reads, and all three take mutex_, so they may be called from
 * different threads. The counters live in memory and start from zero with each process. On the
 * page, family() writes a metric's HELP and TYPE lines and sample() its values, so the family()
 * call has to come before its samples.
 */
#include "board/boardMetrics.h"

#include <cstdio>

namespace {

// A label's value as the text format quotes it.
std::string quoted(const std::string& value) {
  std::string out = "\"";
  for (char c : value) {
    // A bare quote or line break would end the value or the line early, and a bare backslash would
    // be read as the start of an escape.
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Fifteen significant digits keep bucket bounds short: 0.1 prints as 0.1, where seventeen digits
// would give 0.10000000000000001. Whole counts of up to fifteen digits stay exact.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

void family(std::string* out, const char* name, const char* type, const char* help) {
  *out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

// The caller passes labels already joined and quoted; when they are empty the braces are left out.
void sample(std::string* out, const std::string& name, const std::string& labels, double value) {
  *out += name + (labels.empty() ? "" : "{" + labels + "}") + " " + number(value) + "\n";
}

}  // namespace

void BoardMetrics::answered(const HttpResponse& reply) {
  std::lock_guard<std::mutex> hold(mutex_);
  // Route and status form the key together, so one route answering 200 and 404 makes two series.
  ++requests_[{reply.route.empty() ? "none" : reply.route, reply.status}];
  if (reply.status == 429) ++rateLimited_;
}

void BoardMetrics::verdict(const std::string& outcome, double replaySeconds) {
  std::lock_guard<std::mutex> hold(mutex_);
  ++verdicts_[outcome];
  for (size_t i = 0; i < kReplayBuckets.size(); ++i) {
    // Buckets are cumulative and their bounds inclusive: 0.3 s raises the 0.5 bucket and the six
    // above it, while 75 s raises none and shows in the count alone.
    if (replaySeconds <= kReplayBuckets[i]) ++replayBuckets_[i];
  }
  ++replayCount_;
  replaySum_ += replaySeconds;
}

std::string BoardMetrics::exposition(const LiveFigures& live) const {
  std::string out;
  // Held for the whole page, so that the buckets, sum and count describe the same replays.
  std::lock_guard<std::mutex> hold(mutex_);
  family(&out, "zelbydog_board_http_requests_total", "counter",
         "Requests answered, by route pattern and status.");
  for (const auto& [key, count] : requests_) {
    sample(&out, "zelbydog_board_http_requests_total",
           "route=" + quoted(key.first) + ",status=" + quoted(std::to_string(key.second)),
           static_cast<double>(count));
  }
  family(&out, "zelbydog_board_rate_limited_total", "counter",
         "Requests refused with 429 for coming too often from one address.");
  sample(&out, "zelbydog_board_rate_limited_total", "", static_cast<double>(rateLimited_));
  family(&out, "zelbydog_board_runs", "gauge", "Stored runs, by state.");
  // An empty map, as when the database did not answer, leaves the family with its header and no
  // samples.
  for (const auto& [state, count] : live.runsByState)
    sample(&out, "zelbydog_board_runs", "state=" + quoted(state), static_cast<double>(count));
  family(&out, "zelbydog_board_queue_depth", "gauge", "Runs waiting for their replay.");
  sample(&out, "zelbydog_board_queue_depth", "", static_cast<double>(live.queueDepth));
  family(&out, "zelbydog_board_queue_oldest_seconds", "gauge",
         "How long the oldest waiting run has waited.");
  sample(&out, "zelbydog_board_queue_oldest_seconds", "", live.oldestWaitingSeconds);
  family(&out, "zelbydog_board_verdicts_total", "counter",
         "Verdicts this board recorded, by outcome (accepted or the rejection's code).");
  for (const auto& [outcome, count] : verdicts_) {
    sample(&out, "zelbydog_board_verdicts_total", "outcome=" + quoted(outcome),
           static_cast<double>(count));
  }
  family(&out, "zelbydog_board_replay_seconds", "histogram", "Wall-clock time of each replay.");
  for (size_t i = 0; i < kReplayBuckets.size(); ++i) {
    // Written as stored: verdict() has already made the buckets cumulative, and adding them up
    // here would count replays repeatedly.
    sample(&out, "zelbydog_board_replay_seconds_bucket", "le=" + quoted(number(kReplayBuckets[i])),
           static_cast<double>(replayBuckets_[i]));
  }
  // The last bucket has to equal the count, and takes in the replays longer than the largest
  // bound.
  sample(&out, "zelbydog_board_replay_seconds_bucket", "le=\"+Inf\"",
         static_cast<double>(replayCount_));
  sample(&out, "zelbydog_board_replay_seconds_sum", "", replaySum_);
  sample(&out, "zelbydog_board_replay_seconds_count", "", static_cast<double>(replayCount_));
  family(&out, "zelbydog_board_database_up", "gauge", "1 when the database answered this scrape.");
  sample(&out, "zelbydog_board_database_up", "", live.databaseUp ? 1 : 0);
  family(&out, "zelbydog_board_database_errors_total", "counter",
         "Calls to the database that failed.");
  sample(&out, "zelbydog_board_database_errors_total", "",
         static_cast<double>(live.databaseErrors));
  family(&out, "zelbydog_board_database_reconnects_total", "counter",
         "Connections opened again after one was lost.");
  sample(&out, "zelbydog_board_database_reconnects_total", "",
         static_cast<double>(live.databaseReconnects));
  family(&out, "zelbydog_board_body_bytes_buffered", "gauge",
         "Bytes of request bodies held in memory now.");
  sample(&out, "zelbydog_board_body_bytes_buffered", "", static_cast<double>(live.bodyBytesHeld));
  family(&out, "zelbydog_board_connections_cut_total", "counter",
         "Connections cut for sending their head or body past its deadline.");
  sample(&out, "zelbydog_board_connections_cut_total", "",
         static_cast<double>(live.connectionsCut));
  return out;
}
