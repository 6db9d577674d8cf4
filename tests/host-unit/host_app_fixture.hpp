// A running application on the in-memory backend with the host's state records
// registered as start-up registers them, for tests of host commands and handlers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/memory/memory_app.hpp"
#include "state/app_state.hpp"
#include "tray/tray_labels.hpp"

namespace quillo::testing_support {

class HostAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = fw::memory::MemoryRuntime::create();
    app_ = runtime_->handle();
    runtime_->states().manage(PendingCapture{});
    runtime_->states().manage(ClipboardHistory{});
    runtime_->states().manage(CaptureShortcut{});
    runtime_->states().manage(TrayLabelState{default_tray_labels()});
    runtime_->states().manage(CaptureRead{});
    runtime_->states().manage(ShortcutSuspension{});
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    config_root_ = std::filesystem::temp_directory_path() /
                   (std::string("quillo-host-test-") + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(config_root_);
    runtime_->memory_paths().config_dir = config_root_ / "org.quillo.test";
  }

  void TearDown() override {
    runtime_->join_tasks();
    std::filesystem::remove_all(config_root_);
  }

  [[nodiscard]] std::filesystem::path settings_file() const {
    return config_root_ / "org.quillo.test" / "desktop-settings.json";
  }

  std::shared_ptr<fw::memory::MemoryRuntime> runtime_;
  fw::AppHandle app_;
  std::filesystem::path config_root_;
};

}  // namespace quillo::testing_support
