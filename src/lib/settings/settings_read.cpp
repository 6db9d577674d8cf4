#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "settings/regular_file.hpp"
#include "settings/settings_file.hpp"

namespace quillo {
namespace {

// The problem last reported for each file. A start reads the file several times; the learner
// needs to hear about a broken file once, and again only when it changes or comes back after a
// good read.
class IgnoredFileLog {
 public:
  void report(const std::filesystem::path& file, const std::string& reason) {
    {
      std::lock_guard lock(mutex_);
      auto [it, added] = reported_.try_emplace(file.string(), reason);
      if (!added && it->second == reason) return;
      it->second = reason;
    }
    std::fprintf(stderr, "ignoring the settings file %s: it %s; using the default settings\n", file.c_str(),
                 reason.c_str());
    std::fflush(stderr);
  }
  void forget(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    reported_.erase(file.string());
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> reported_;
};

IgnoredFileLog& ignored_files() {
  static IgnoredFileLog log;
  return log;
}

}  // namespace

SettingsMap read_settings_file(const std::filesystem::path& file) {
  const auto text = read_regular_file(file, kMaxSettingsFileBytes);
  if (!text.ok()) {
    ignored_files().report(file, text.error());
    return {};
  }
  if (!text.value()) {
    ignored_files().forget(file);
    return {};
  }
  auto settings = read_settings_text(*text.value());
  if (!settings.ok()) {
    ignored_files().report(file, settings.error());
    return {};
  }
  ignored_files().forget(file);
  return std::move(settings).value();
}

}  // namespace quillo
