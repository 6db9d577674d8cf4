/*
 * Runs save_export_file against an in-memory runtime whose save dialog gives a prepared answer, so
 * the outcomes can be checked without a desktop. A test sets the answer first, then makes the
 * call, then looks at the result, the disk and the requests the dialog recorded. The result is
 * true for a written file, false when no location was chosen, and an error when the dialog or the
 * write failed. The last test drives the GTK dialog class directly, on a queue that is already
 * closed.
 */
#include "lib/export/save_export_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/memory/memory_app.hpp"
#include "platform/linux/gtk_facilities.hpp"

namespace quillo {
namespace {

namespace fs = std::filesystem;
using fw::memory::MemoryRuntime;

class SaveExportFileTest : public testing::Test {
 protected:
  void SetUp() override {
    runtime_ = MemoryRuntime::create();
    // The process id keeps parallel runs apart. Tests within one process share the name, so
    // TearDown has to empty it for the next one.
    dir_ = fs::temp_directory_path() / ("quillo-save-export-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A path means a chosen file, an empty optional a cancelled dialog, and a failure a dialog
  // error. It must be set before the call under test.
  void answer(fw::Result<std::optional<fs::path>> choice) {
    runtime_->memory_dialogs().save_answer = std::move(choice);
  }

  std::shared_ptr<MemoryRuntime> runtime_;
  fs::path dir_;
};

TEST_F(SaveExportFileTest, WritesTheChosenFileAndAnswersTrue) {
  const fs::path target = dir_ / "chosen.csv";
  answer(std::optional<fs::path>(target));
  const auto saved = save_export_file(runtime_->handle(), {"quillo-export-1700000000000.csv", "main"}, "a,b\r\n");
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_TRUE(saved.value());
  std::ifstream in(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a,b\r\n");
  ASSERT_EQ(runtime_->memory_dialogs().save_requests.size(), 1U);
  EXPECT_EQ(runtime_->memory_dialogs().save_requests[0].suggested_name, "quillo-export-1700000000000.csv");
}

TEST_F(SaveExportFileTest, CancelAnswersFalseAndWritesNothing) {
  answer(std::optional<fs::path>());
  const auto saved = save_export_file(runtime_->handle(), {"", "main"}, "x");
  ASSERT_TRUE(saved.ok());
  EXPECT_FALSE(saved.value());
  EXPECT_TRUE(fs::is_empty(dir_));
  ASSERT_EQ(runtime_->memory_dialogs().save_requests.size(), 1U);
  EXPECT_EQ(runtime_->memory_dialogs().save_requests[0].suggested_name, "");  // passed on as it is
}

TEST_F(SaveExportFileTest, ANameTooLongForTheFileSystemIsCutBeforeItsExtension) {
  answer(std::optional<fs::path>());
  // The name goes in with 405 characters and comes out with 255, the usual Linux limit: 250
  // letters plus the 5 of ".json". A plain cut at 255 would lose the extension.
  const auto saved = save_export_file(runtime_->handle(), {std::string(400, 'w') + ".json", "main"}, "[]");
  ASSERT_TRUE(saved.ok());
  ASSERT_EQ(runtime_->memory_dialogs().save_requests.size(), 1U);
  EXPECT_EQ(runtime_->memory_dialogs().save_requests[0].suggested_name, std::string(250, 'w') + ".json");
}

TEST_F(SaveExportFileTest, ADialogErrorIsAnswered) {
  answer(fw::fail("the chosen location is not a local path"));
  const auto saved = save_export_file(runtime_->handle(), {"a.json", "main"}, "{}");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "the chosen location is not a local path");
}

TEST_F(SaveExportFileTest, AWriteErrorIsAnswered) {
  // The folder "missing" does not exist, so opening the file fails with ENOENT, which is 2 on
  // Linux.
  answer(std::optional<fs::path>(dir_ / "missing" / "a.txt"));
  const auto saved = save_export_file(runtime_->handle(), {"a.txt", "main"}, "x");
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().find("(error 2)"), std::string::npos) << saved.error();
}

TEST_F(SaveExportFileTest, ADialogRequestDroppedAfterTheEventLoopEndedAnswersFalse) {
  runtime_->memory_dialogs().drop_save_requests = true;
  const auto saved = save_export_file(runtime_->handle(), {"a.csv", "main"}, "x");
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_FALSE(saved.value());
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST(GtkSaveDialog, AfterTheEventLoopEndedDropsTheRequestWithoutAnswering) {
  linux_platform::MainThreadQueue queue;
  queue.close();
  linux_platform::DialogsGtk dialogs(queue, nullptr);
  bool answered = false;
  // The lambda's copy raises the count to 2. A count of 1 after the call shows that the callback
  // was destroyed and not kept in the closed queue.
  auto held = std::make_shared<int>(0);
  dialogs.save_file(fw::SaveDialogOptions{"a.csv", "main"}, [&answered, held](auto) { answered = true; });
  EXPECT_FALSE(answered);
  EXPECT_EQ(held.use_count(), 1);  // the callback was released, which closes the caller's channel
}

}  // namespace
}  // namespace quillo
