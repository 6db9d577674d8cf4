/*
 * Finds embedded files by path, unpacks their brotli data and picks a MIME type from the
 * extension. The constructor sorts the files once, and the binary search in find() depends on that
 * order. resolve_request_path() turns a request into candidate paths for find(), while
 * decompress() and mime_type_for() work on what they are given and share no state.
 */
#include "framework/embedded_files.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include <brotli/decode.h>

namespace quillo::fw {

EmbeddedFiles::EmbeddedFiles(std::vector<EmbeddedFile> files) : files_(std::move(files)) {
  std::sort(files_.begin(), files_.end(), [](const EmbeddedFile& a, const EmbeddedFile& b) { return a.path < b.path; });
}

const EmbeddedFile* EmbeddedFiles::find(std::string_view path) const {
  auto it = std::lower_bound(files_.begin(), files_.end(), path,
                             [](const EmbeddedFile& file, std::string_view key) { return file.path < key; });
  // lower_bound gives the first path not less than the key, which may be another file, hence the
  // equality test. The pointer refers into files_, so it must not outlive this object.
  return it != files_.end() && it->path == path ? &*it : nullptr;
}

const EmbeddedFile* resolve_request_path(const EmbeddedFiles& files, std::string_view request_path) {
  std::string path(request_path);
  // "/" becomes empty here and ends as "/index.html"; "docs/" ends as "/docs".
  if (!path.empty() && path.back() == '/') path.pop_back();
  if (path.empty()) path = "index.html";
  if (path.front() != '/') path.insert(path.begin(), '/');

  // For "/about" this tries "/about", "/about.html", "/about/index.html" and last "/index.html".
  // An unknown path therefore gets the start page, and null is returned only when that is not
  // embedded either.
  for (const std::string& candidate : {path, path + ".html", path + "/index.html", std::string("/index.html")}) {
    if (const EmbeddedFile* hit = files.find(candidate)) return hit;
  }
  return nullptr;
}

Result<std::vector<std::uint8_t>> decompress(const EmbeddedFile& file) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return fail("could not create a brotli decoder");

  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, std::size_t{64} * 1024> chunk{};
  const std::uint8_t* next_in = file.compressed.data();
  std::size_t available_in = file.compressed.size();
  // This start value lets the loop run at least once. The input pointer and count carry over
  // between rounds, while the output chunk is reused from its beginning.
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::uint8_t* next_out = chunk.data();
    std::size_t available_out = chunk.size();
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    // The decoder has moved next_out past the last byte it wrote, so a partly filled chunk adds
    // only its new bytes.
    out.insert(out.end(), chunk.data(), next_out);
  }
  BrotliDecoderDestroyInstance(state);
  // All the input was supplied at once, so a decoder still wanting more means truncated or empty
  // data, which fails just as corrupt data does.
  if (result != BROTLI_DECODER_RESULT_SUCCESS) {
    return fail("could not decompress " + std::string(file.path));
  }
  return out;
}

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".webp", "image/webp"},
      {".ico", "image/vnd.microsoft.icon"},
      {".ttf", "font/ttf"},
      {".otf", "font/otf"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain"},
      {".wasm", "application/wasm"},
      {".mp3", "audio/mpeg"},
      {".mp4", "video/mp4"},
      {".webm", "video/webm"},
  }};
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: "/v1.2/readme" has its dot at 3 and slash
  // at 5, so it gets the default type. "/app.min.JS" yields ".js" after lowering.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string ext(path.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [suffix, type] : kTypes) {
      if (suffix == ext) return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace quillo::fw
