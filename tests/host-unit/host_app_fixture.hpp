// A running application on the in-memory backend with the host's state records
// registered as start-up registers them, for tests of host commands and handlers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/host_state.hpp"
#include "framework/memory/memory_app.hpp"

namespace quillo::testing_support {

class HostAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = fw::memory::MemoryRuntime::create();
    app_ = runtime_->handle();
    manage_host_state([this](auto initial) { runtime_->states().manage(std::move(initial)); });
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
