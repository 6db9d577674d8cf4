/*
 * Writes through write_export_file into a temporary folder and reads the files back. The fixture
 * makes the folder before each test and removes it afterwards. The first tests require the bytes
 * to arrive unchanged and to replace what was there; the later ones require a failed status whose
 * text carries the system's error number.
 */
#include "lib/export/export_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quillo {
namespace {

namespace fs = std::filesystem;

class WriteExportFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time apart. Tests within one process reuse the
    // name, which works because they run one after another.
    dir_ = fs::temp_directory_path() / ("quillo-export-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(WriteExportFile, WritesTheBytesExactly) {
  // Mixes CRLF, a lone LF, a tab, a two-byte letter and a four-byte one, so a conversion of line
  // ends or encoding would show.
  const std::string text = "word,context\r\nl\u00E9ger,\"un mot\"\n\tfin\xF0\x9F\x98\x80";
  const fs::path target = dir_ / "quillo-export-1.csv";
  ASSERT_TRUE(write_export_file(target, text).ok());
  EXPECT_EQ(read(target), text);  // no byte-order mark, no line-end conversion
}

TEST_F(WriteExportFile, EmptyContentsLeaveAnEmptyFile) {
  const fs::path target = dir_ / "empty.txt";
  ASSERT_TRUE(write_export_file(target, "").ok());
  ASSERT_TRUE(fs::exists(target));
  EXPECT_EQ(fs::file_size(target), 0U);
}

TEST_F(WriteExportFile, ALongerExistingFileKeepsOnlyTheNewText) {
  const fs::path target = dir_ / "old.json";
  // The unnamed stream closes at the end of this statement, so all 1000 bytes are in the file
  // before the export. Without truncation, "[]" would be followed by 998 of them.
  std::ofstream(target) << std::string(1000, 'x');
  ASSERT_TRUE(write_export_file(target, "[]").ok());
  EXPECT_EQ(read(target), "[]");
}

TEST_F(WriteExportFile, AMissingFolderIsAnError) {
  const auto status = write_export_file(dir_ / "gone" / "a.csv", "x");
  ASSERT_FALSE(status.ok());
  // 2 is ENOENT: the writer does not create the missing folder.
  EXPECT_NE(status.error().find("(error 2)"), std::string::npos) << status.error();
}

TEST_F(WriteExportFile, APathThroughAFileIsAnError) {
  std::ofstream(dir_ / "plain") << "x";
  const auto status = write_export_file(dir_ / "plain" / "a.csv", "x");
  ASSERT_FALSE(status.ok());
  // 20 is ENOTDIR, as "plain" is a file and cannot have children.
  EXPECT_NE(status.error().find("(error 20)"), std::string::npos) << status.error();
}

TEST_F(WriteExportFile, AFullDeviceIsReportedNotPassedAsSaved) {
  // This Linux device can be opened but refuses writes with ENOSPC, 28. Buffered output may meet
  // that error only at flush or close, so a result taken before then would report success.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const auto status = write_export_file("/dev/full", "contents");
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.error().find("(error 28)"), std::string::npos) << status.error();
}

}  // namespace
}  // namespace quillo
