// Build-time tool: compresses every file the client's build folder serves (all but the bundler's
// own records) with brotli and decodes the 32 x 32 application icon to RGBA, then writes an
// assembly file that includes the blobs and a C++ table that names them.
//
// usage: embed_generator <out-dir> <client-dist-dir> <icon-png>
#include <png.h>

#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_file(const fs::path& path, const std::vector<unsigned char>& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out);
}

bool compress(const std::vector<unsigned char>& plain, std::vector<unsigned char>& out) {
  std::size_t size = BrotliEncoderMaxCompressedSize(plain.size());
  if (size == 0) size = plain.size() + 1024;
  out.resize(size);
  if (BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, plain.size(), plain.data(),
                            &size, out.data()) == BROTLI_FALSE) {
    return false;
  }
  out.resize(size);
  return true;
}

// Decodes a PNG to 8-bit RGBA; empty on any failure.
std::vector<unsigned char> decode_png_rgba(const fs::path& path, unsigned& width, unsigned& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return {};
  }
  width = image.width;
  height = image.height;
  return pixels;
}

std::string cpp_string_literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: embed_generator <out-dir> <client-dist-dir> <icon-png>\n";
    return 2;
  }
  const fs::path out_dir = argv[1];
  const fs::path dist = argv[2];
  const fs::path icon = argv[3];
  const fs::path blob_dir = out_dir / "blobs";
  fs::create_directories(blob_dir);

  std::vector<fs::path> files;
  if (fs::is_directory(dist)) {
    for (auto it = fs::recursive_directory_iterator(dist); it != fs::recursive_directory_iterator(); ++it) {
      // The bundler's own records (its manifest) describe the build; the page never asks for them.
      if (it->is_directory() && it.depth() == 0 && it->path().filename() == ".vite") {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());

  std::string assembly = "  .section .rodata\n";
  std::string table;
  std::string declarations;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::vector<unsigned char> compressed;
    if (!compress(read_file(files[i]), compressed)) {
      std::cerr << "could not compress " << files[i] << "\n";
      return 1;
    }
    const fs::path blob = blob_dir / ("file" + std::to_string(i) + ".br");
    if (!write_file(blob, compressed)) return 1;
    const std::string name = "quillo_embedded_" + std::to_string(i);
    assembly += "  .global " + name + "\n  .global " + name + "_end\n" + name + ":\n  .incbin \"" + blob.string() +
                "\"\n" + name + "_end:\n";
    declarations +=
        "extern \"C\" const std::uint8_t " + name + "[];\nextern \"C\" const std::uint8_t " + name + "_end[];\n";
    const std::string key = "/" + fs::relative(files[i], dist).generic_string();
    table += "      {" + cpp_string_literal(key) + ", {" + name + ", static_cast<std::size_t>(" + name + "_end - " +
             name + ")}},\n";
  }

  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgba =
      fs::exists(icon) ? decode_png_rgba(icon, width, height) : std::vector<unsigned char>{};
  if (!rgba.empty() && (width != 32 || height != 32)) {
    std::cerr << "the default window icon must be 32 x 32, got " << width << " x " << height << "\n";
    return 1;
  }
  const fs::path icon_blob = blob_dir / "icon.rgba";
  if (!write_file(icon_blob, rgba)) return 1;
  assembly += "  .global quillo_icon_rgba\n  .global quillo_icon_rgba_end\nquillo_icon_rgba:\n  .incbin \"" +
              icon_blob.string() + "\"\nquillo_icon_rgba_end:\n  .section .note.GNU-stack,\"\",@progbits\n";

  std::ofstream(out_dir / "embedded_blobs.S") << assembly;
  std::ofstream(out_dir / "embedded_table.cpp")
      << "// Generated by embed_generator; do not edit.\n#include <cstddef>\n#include <cstdint>\n\n"
         "#include \"embedded_data.hpp\"\n\n"
      << declarations
      << "extern \"C\" const std::uint8_t quillo_icon_rgba[];\nextern \"C\" const std::uint8_t "
         "quillo_icon_rgba_end[];\n\n"
         "namespace quillo::context {\n\nstd::vector<fw::EmbeddedFile> embedded_file_table() {\n  return {\n"
      << table
      << "  };\n}\n\nstd::span<const std::uint8_t> embedded_default_icon_rgba() {\n"
         "  return {quillo_icon_rgba, static_cast<std::size_t>(quillo_icon_rgba_end - quillo_icon_rgba)};\n}\n\n"
         "}  // namespace quillo::context\n";
  std::cout << "embedded " << files.size() << " files\n";
  return 0;
}
