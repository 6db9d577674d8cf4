// Whether the web process behind the app's pages answers.
#pragma once

#include <cstdint>
#include <optional>

namespace quillo::fw {

// What the host knows of the pages: they answer; they are silent; they are silent and the learner
// chose to wait for them; or the web process behind them ended too often to be started again unasked.
enum class PagesState { Answering, Silent, Awaited, Ended };

// Every window's page runs in one web process, so the pages answer or stay silent together.
// The platform asks with a ping, a script that does nothing, and times it; this keeps the
// decisions: one ping is out at a time; the pages are silent once a ping outlives its limit or
// the web view reports input left unanswered; they answer again at the first answer to a ping
// (the late answer to one that outlived its limit included).
class PageSilence {
 public:
  // Something wants to know whether the pages answer (a window was shown, given input or the
  // focus). Answers the number of a ping to send and time now, or none while one is out.
  std::optional<std::uint64_t> ask();
  // Ping `ping` was answered, with a value or an error: either way the process runs. Answers
  // whether the pages were silent until now.
  bool answered(std::uint64_t ping);
  // Ping `ping` outlived its limit. Answers whether the pages fell silent now, or again after
  // the learner chose to wait.
  bool limit_passed(std::uint64_t ping);
  // The learner chose to wait for silent pages: the ping that was out is no longer timed (its
  // answer still ends the silence), and the next one asked is given a limit of its own. Answers
  // whether that changed anything.
  bool wait();
  // The web view's own watch over the input it sends. Answers whether the silence changed.
  bool responsive(bool answering);
  // The web process ended: what was asked of it has no answer to wait for, and its successor
  // has not been found silent. Answers whether the pages were silent until now.
  bool process_ended();

  [[nodiscard]] bool silent() const { return silent_; }
  // Answering, Silent or Awaited.
  [[nodiscard]] PagesState state() const;

 private:
  std::optional<std::uint64_t> out_;  // the ping waiting for its answer
  std::uint64_t last_ = 0;
  bool silent_ = false;
  bool awaited_ = false;  // silent, and the learner waits
};

}  // namespace quillo::fw
