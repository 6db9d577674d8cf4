/*
 * Locates the user's base folders and the running program, and reads, edits and writes key files
 * as text. Edits work on whole lines instead of a parsed model, so comments, unknown keys and
 * their order survive. The key-file functions touch no disk: reading a file, changing its text and
 * writing it back are separate steps for the caller. Writing goes through a temporary file and a
 * rename, and system failures come back as results with a message.
 */
#include "platform/linux/xdg_desktop_entry.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace quillo::linux_platform {
namespace {

// An unset, empty or relative variable falls through to the folder under HOME. HOME must be
// absolute as well, so the answer is an absolute path or none.
std::optional<std::filesystem::path> base_dir(const char* variable, const char* fallback_under_home) {
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
    return std::filesystem::path(value);
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / fallback_under_home;
  }
  return std::nullopt;
}

// The carriage return is cut only at the end, where a file with CRLF line ends leaves it after the
// split at the line feed.
std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The views point into `text`, which must outlive them. A final line feed adds no empty line:
// "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::string_view> group_name(std::string_view line) {
  line = trim_blanks(line);
  // The size check comes first because front() and back() are undefined on an empty view.
  if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
    return line.substr(1, line.size() - 2);
  }
  return std::nullopt;
}

// The key of a "key=value" line, or none for comments, blanks and group headers.
std::optional<std::string_view> line_key(std::string_view line) {
  const std::string_view trimmed = trim_blanks(line);
  if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '[') return std::nullopt;
  const auto equals = trimmed.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return trim_blanks(trimmed.substr(0, equals));
}

}  // namespace

std::optional<std::filesystem::path> xdg_config_home() { return base_dir("XDG_CONFIG_HOME", ".config"); }

std::optional<std::filesystem::path> xdg_data_home() { return base_dir("XDG_DATA_HOME", ".local/share"); }

fw::Result<std::string> running_program_path() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return fw::fail("could not find the program file: " + os_error_text(error));
  return path.string();
}

std::string exec_program(std::string_view path) {
  // The characters that make an Exec argument need quotes. A bare path stays bare: simple
  // launchers (xdg-open's generic mode among them) take the first word as written.
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, count as
  // below 0x20 and force quotes.
  const bool needs_quotes = std::any_of(path.begin(), path.end(), [&](char c) {
    return kReserved.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  // First layer: the quoting of an Exec argument. For /opt/a$b it yields "/opt/a\$b" with the
  // quotes, and the second layer doubles the backslash to "/opt/a\\$b". Swapping the layers would
  // leave the backslashes added here unescaped in the key file.
  std::string word;
  if (needs_quotes) word += '"';
  for (const char c : path) {
    switch (c) {
      case '"':
      case '`':
      case '$':
      case '\\':  // reserved as well, so always inside quotes here
        word += '\\';
        word += c;
        break;
      case '%':
        word += "%%";  // a field code otherwise
        break;
      default:
        word += c;
    }
  }
  if (needs_quotes) word += '"';
  // Second layer: the Exec value is itself a string value of the key file.
  std::string escaped;
  for (const char c : word) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::optional<std::string> key_file_value(std::string_view text, std::string_view group,
                                          std::string_view key) {
  bool in_group = false;
  for (const auto line : split_lines(text)) {
    if (const auto name = group_name(line)) {
      in_group = *name == group;
      continue;
    }
    // A line without a key compares unequal to any key, so comments and blank lines drop out here.
    // A match guarantees an '=' in the line, and the cut at the first one keeps later ones in the
    // value: "a=b=c" gives "b=c".
    if (in_group && line_key(line) == key) {
      return std::string(trim_blanks(line.substr(line.find('=') + 1)));
    }
  }
  return std::nullopt;
}

// Goes through the lines once, either replacing the first match and returning at once, or
// remembering where a new line belongs. `value` is inserted as given, so the caller must have
// escaped it already; a raw line feed in it would start a new line in the file.
std::string with_key_file_value(std::string_view text, std::string_view group,
                                std::string_view key, std::string_view value) {
  const std::string entry = std::string(key) + "=" + std::string(value);
  std::vector<std::string> lines;
  for (const auto line : split_lines(text)) lines.emplace_back(line);

  // Ends each line with a line feed, so a text that lacked the final one gains it.
  const auto joined = [&lines] {
    std::string out;
    for (const auto& line : lines) out += line + '\n';
    return out;
  };

  bool in_group = false;
  std::optional<std::size_t> insert_at;  // after the group's last non-blank line
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = group_name(lines[i])) {
      // A repeated group of the same name is left alone: the first one counts.
      in_group = *name == group && !insert_at;
      // The header itself is the first candidate, so a group without entries gets its line
      // directly below the header.
      if (in_group) insert_at = i + 1;
      continue;
    }
    if (!in_group) continue;
    if (line_key(lines[i]) == key) {
      lines[i] = entry;
      return joined();
    }
    // Blank lines don't move the position, which keeps the gap before the next group. With "[A]",
    // "x=1", "" and "[B]", a new key for A goes in at index 2, right after "x=1".
    if (!trim_blanks(lines[i]).empty()) insert_at = i + 1;
  }

  if (insert_at) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insert_at), entry);
  } else {
    // A blank line sets the new group off from what precedes it; an empty text, or one that
    // already ends in a blank line, gets none.
    if (!lines.empty() && !trim_blanks(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(group) + "]");
    lines.push_back(entry);
  }
  return joined();
}

fw::Status replace_file_contents(const std::filesystem::path& link_or_file, std::string_view text) {
  std::error_code error;
  // Users often keep mimeapps.list as a link into a dotfiles folder: write through
  // the link instead of replacing it with a plain file.
  std::filesystem::path file = link_or_file;
  if (std::filesystem::is_symlink(link_or_file, error)) {
    file = std::filesystem::weakly_canonical(link_or_file, error);
    if (error) return fw::fail("could not follow " + link_or_file.string() + ": " + os_error_text(error));
  }
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return fw::fail("could not create " + file.parent_path().string() + ": " + os_error_text(error));
  // The same folder keeps the rename within one file system, where it replaces the target in one
  // step. The process id keeps two processes from sharing a temporary file: process 42 writes
  // .mimeapps.list.42.tmp.
  const std::filesystem::path temp =
      file.parent_path() / ("." + file.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered bytes may reach the file only on close, so the stream is checked after it; a full
    // disk can show up as late as here.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, error);
      return fw::fail("could not write " + file.string());
    }
  }
  std::filesystem::rename(temp, file, error);
  if (error) {
    // The text is taken before the cleanup, because remove() overwrites `error`.
    const std::string reason = os_error_text(error);
    std::filesystem::remove(temp, error);
    return fw::fail("could not write " + file.string() + ": " + reason);
  }
  return {};
}

fw::Result<std::optional<std::string>> read_optional_file(const std::filesystem::path& file) {
  // C stdio reports a read error (a folder in the file's place, say) as a value;
  // the stream iterators throw instead.
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (in == nullptr) {
    // Only a missing file counts as none. Other failures, such as refused access, are errors, so a
    // caller can't mistake an unreadable file for an absent one. An empty file gives an empty
    // string, not none.
    if (errno == ENOENT) return std::optional<std::string>();
    return fw::fail("could not read " + file.string() + ": " + os_error_text(std::error_code(errno, std::generic_category())));
  }
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, got);
  // errno is saved before fclose, which may change it.
  const int read_error = std::ferror(in) != 0 ? errno : 0;
  std::fclose(in);
  if (read_error != 0) {
    return fw::fail("could not read " + file.string() + ": " + os_error_text(std::error_code(read_error, std::generic_category())));
  }
  return std::optional<std::string>(std::move(text));
}

std::string os_error_text(const std::error_code& error) {
  return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

}  // namespace quillo::linux_platform
