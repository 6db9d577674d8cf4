// Serving the client's files: how a request path finds its file, and the real embedded table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "application_context.hpp"
#include "framework/embedded_files.hpp"

namespace quillo::fw {
namespace {

// The contents are empty because the path tests compare only which key was chosen. The keys give
// the fallback steps something to find: a page, a sibling .html file and a folder with its own
// index.
EmbeddedFiles sample_files() {
  return EmbeddedFiles({
      {"/index.html", {}},
      {"/assets/index-0123abcd.js", {}},
      {"/assets/web-99.css", {}},
      {"/docs.html", {}},
      {"/guide/index.html", {}},
  });
}

// An exact key is served first, then the path with ".html" or "/index.html" added, and last the
// root page. So "/docs" finds no key of its own and gets "/docs.html", while "/capture" matches
// nothing and gets "/index.html".
TEST(RequestPath, ResolvesByTheFallbackOrder) {
  const EmbeddedFiles files = sample_files();
  struct Case {
    const char* request;
    const char* served;
  };
  const Case cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/capture", "/index.html"},
      {"/capture/", "/index.html"},
      {"/(public)/login", "/index.html"},
      {"/vocabulary/42", "/index.html"},
      {"/assets/index-0123abcd.js", "/assets/index-0123abcd.js"},
      {"/assets/index-ffffffff.js", "/index.html"},  // a stale hash gets the page
      {"assets/web-99.css", "/assets/web-99.css"},   // keys are absolute
      {"/docs", "/docs.html"},
      {"/guide", "/guide/index.html"},
      {"/guide/", "/guide/index.html"},
  };
  for (const Case& c : cases) {
    const EmbeddedFile* hit = resolve_request_path(files, c.request);
    // Must stop the test here on null, since the next line reads through the pointer.
    ASSERT_NE(hit, nullptr) << c.request;
    EXPECT_EQ(hit->path, c.served) << c.request;
  }
}

// The root page is itself looked up in the table, so without it an unmatched path gives null and
// callers have to handle that.
TEST(RequestPath, NothingWithoutThePage) {
  const EmbeddedFiles files(std::vector<EmbeddedFile>{{"/a.js", {}}});
  EXPECT_EQ(resolve_request_path(files, "/missing"), nullptr);
  EXPECT_NE(resolve_request_path(files, "/a.js"), nullptr);
}

// The extension is matched without regard to case and is taken from the last path segment only:
// the dot in "/dir.v2/file" belongs to the folder, so that file gets the general type, as does a
// name with no dot.
TEST(MimeTypes, ByExtension) {
  EXPECT_EQ(mime_type_for("/assets/index-1.js"), "text/javascript");
  EXPECT_EQ(mime_type_for("/index.html"), "text/html");
  EXPECT_EQ(mime_type_for("/assets/web.CSS"), "text/css");
  EXPECT_EQ(mime_type_for("/assets/font-a1.ttf"), "font/ttf");
  EXPECT_EQ(mime_type_for("/metadata.json"), "application/json");
  EXPECT_EQ(mime_type_for("/assets/qr.png"), "image/png");
  EXPECT_EQ(mime_type_for("/dir.v2/file"), "application/octet-stream");
  EXPECT_EQ(mime_type_for("/LICENSE"), "application/octet-stream");
}

TEST(EmbeddedTable, HoldsTheClientPageCompressed) {
  const EmbeddedFiles files = context::embedded_files();
  const EmbeddedFile* page = files.find("/index.html");
  ASSERT_NE(page, nullptr) << "the client build must be embedded";
  Result<std::vector<std::uint8_t>> plain = decompress(*page);
  ASSERT_TRUE(plain.ok()) << plain.error();
  std::string text(plain.value().begin(), plain.value().end());
  // Tag names in HTML may be written in either case, so the text is lowered before the search. The
  // lambda takes unsigned char because std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_NE(text.find("<html"), std::string::npos);
  // Requests are looked up by absolute path, so a key without the leading slash would not be
  // found.
  for (const EmbeddedFile& file : files.all()) EXPECT_TRUE(file.path.starts_with("/")) << file.path;
}

TEST(EmbeddedTable, CorruptDataIsAnErrorNotACrash) {
  static const std::uint8_t kGarbage[] = {0xff, 0x00, 0x13, 0x37, 0x42};
  const EmbeddedFile file{"/x.js", kGarbage};
  EXPECT_FALSE(decompress(file).ok());
}

}  // namespace
}  // namespace quillo::fw
