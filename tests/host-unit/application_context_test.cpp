// The application context the framework is built from.
#include <gtest/gtest.h>

#include "application_context.hpp"

namespace quillo::context {
namespace {

// The file set is empty here, so identity, package data and permissions must come from the builder
// itself. The description and the permissions are pinned by size only: changing either means
// updating its number.
TEST(ApplicationContext, CarriesIdentityAndPackage) {
  const fw::AppContext context = build_application_context(fw::EmbeddedFiles{});
  EXPECT_EQ(context.product_name, "Quillo");
  EXPECT_EQ(context.version, "1.0.3");
  EXPECT_EQ(context.identifier, "org.quillo.quillo.desktop");
  EXPECT_EQ(context.url_schemes, std::vector<std::string>{"quillo"});
  EXPECT_EQ(context.package.description.size(), 68U);
  EXPECT_EQ(context.package.package_name, "quillo-desktop");
  EXPECT_EQ(context.permissions.entries.size(), 102U);
}

// The icon arrives already decoded: 32 * 32 pixels of four bytes make the 4096 expected.
TEST(ApplicationContext, ShipsTheDefaultWindowIcon) {
  const fw::AppContext context = build_application_context(fw::EmbeddedFiles{});
  ASSERT_TRUE(context.default_window_icon.has_value());
  EXPECT_EQ(context.default_window_icon->width, 32U);
  EXPECT_EQ(context.default_window_icon->height, 32U);
  EXPECT_EQ(context.default_window_icon->rgba.size(), 4096U);
}

TEST(ApplicationContext, ConfiguresOnlyTheMainWindow) {
  const fw::AppContext context = build_application_context(fw::EmbeddedFiles{});
  // Must stop the test when the list is empty, because front() on an empty vector is undefined.
  ASSERT_EQ(context.windows.size(), 1U);
  const fw::WindowConfig& main = context.windows.front();
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.url, "index.html");
  EXPECT_EQ(main.title, "Quillo");
  EXPECT_TRUE(main.create_at_start);
  EXPECT_EQ(main.inner_size.width, 1280);
  EXPECT_EQ(main.inner_size.height, 832);
  ASSERT_TRUE(main.min_inner_size.has_value());
  EXPECT_EQ(main.min_inner_size->width, 1024);
  EXPECT_EQ(main.min_inner_size->height, 700);
  EXPECT_FALSE(main.max_inner_size.has_value());
  EXPECT_TRUE(main.center);
  EXPECT_FALSE(main.position.has_value());
  EXPECT_FALSE(main.decorations);
  EXPECT_TRUE(main.transparent);
  // Flags are grouped by expected value; a failure names the whole group, not the single flag that
  // differs.
  EXPECT_TRUE(main.resizable && main.maximizable && main.minimizable && main.closable);
  EXPECT_TRUE(main.visible && main.focused && main.focusable && main.shadow && main.drag_drop);
  EXPECT_FALSE(main.fullscreen || main.maximized || main.always_on_top || main.always_on_bottom ||
               main.visible_on_all_workspaces || main.content_protected || main.skip_taskbar);
}

// The window's url is "index.html", while the file is looked up with a leading slash. Only its
// presence is checked, not its content.
TEST(ApplicationContext, TakesTheEmbeddedFilesItIsHanded) {
  const fw::AppContext context = build_context_thread(embedded_files());
  EXPECT_NE(context.files.find("/index.html"), nullptr);
}

}  // namespace
}  // namespace quillo::context
