#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/result.hpp"

namespace quillo {

// The tray menu's texts in the learner's interface language, sent by the client.
// Field order matters: it is the order of the JSON array form.
struct TrayLabels {
  std::string open;
  std::string capture;
  std::string quit;
  std::string empty;
  std::string quit_onboarding;
  bool show_quit_onboarding = false;

  friend bool operator==(const TrayLabels&, const TrayLabels&) = default;
};

// The state record the tray menu reads; it starts with the English defaults.
struct TrayLabelState {
  TrayLabels labels;
};

TrayLabels default_tray_labels();

// Reads the record from the client's JSON: an object with exactly these keys
// ("open", "capture", "quit", "empty", "quitOnboarding", "showQuitOnboarding";
// other keys are skipped), or an array of the six values in field order. Nothing
// is converted: a null or a number where a text or boolean belongs is an error.
fw::Result<TrayLabels> read_tray_labels(const nlohmann::json& value);

}  // namespace quillo
