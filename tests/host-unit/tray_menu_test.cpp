/*
 * Checks the tray menu at two levels: tray_menu_items, which turns given texts into items, and
 * rebuild_tray_menu and set_tray_menu, which work from the records in the runtime and replace the
 * menu of the icon. Menus are turned into lines by texts, so ids, wording, order and greying are
 * compared in one step. The in-memory icon keeps a list of the menus it was given, which lets the
 * tests count rebuilds as well as read the latest menu.
 */
#include "lib/menu/tray_menu.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/memory/memory_app.hpp"
#include "lib/menu/tray_menu_model.hpp"
#include "lib/state/app_state.hpp"
#include "lib/tray/tray_commands.hpp"
#include "lib/tray/tray_labels.hpp"

namespace quillo {
namespace {

using fw::memory::MemoryRuntime;
using Lines = std::vector<std::string>;

// A menu as "id=text" lines, separators as "---", greyed items in brackets.
Lines texts(const fw::Menu& menu) {
  Lines out;
  for (const auto& item : menu) {
    if (item.kind == fw::MenuItem::Kind::Separator) {
      out.emplace_back("---");
    } else {
      // An enabled entry reads "clip-0=one" and a greyed one "[empty=Rien]", so a wrong enabled
      // state fails the comparison too.
      out.push_back(item.enabled ? item.id + "=" + item.text : "[" + item.id + "=" + item.text + "]");
    }
  }
  return out;
}

TEST(TrayMenuItems, TenHistoryEntriesMostRecentFirstAndNoEmptyItem) {
  Lines labels;
  for (int i = 0; i < 10; ++i) labels.push_back("text " + std::to_string(i));
  Lines expected;
  // The number in the id is the entry's position counted from 0, so ten entries run from clip-0 to
  // clip-9.
  for (int i = 0; i < 10; ++i) expected.push_back("clip-" + std::to_string(i) + "=text " + std::to_string(i));
  expected.insert(expected.end(), {"---", "open=Open Quillo", "capture=Look Up Clipboard\tV", "quit=Quit Quillo"});
  EXPECT_EQ(texts(tray_menu_items(labels, "V", default_tray_labels())), expected);
}

TEST(TrayMenuItems, QuitOnboardingStandsBeforeQuitOnlyWhenShown) {
  TrayLabels labels{"O", "C", "Q", "E", "QO", true};
  // The shortcut follows the text after a tab, and the tab stays even when the shortcut is empty.
  EXPECT_EQ(texts(tray_menu_items({"one"}, "", labels)),
            (Lines{"clip-0=one", "---", "open=O", "capture=C\t", "quit-onboarding=QO", "quit=Q"}));
  labels.show_quit_onboarding = false;
  EXPECT_EQ(texts(tray_menu_items({"one"}, "", labels)),
            (Lines{"clip-0=one", "---", "open=O", "capture=C\t", "quit=Q"}));
}

TEST(TrayMenuItems, EmptyTextsGiveItemsWithEmptyText) {
  // Without history a greyed "empty" item takes the place of the entries. The value-initialised
  // labels also leave the onboarding switch off.
  EXPECT_EQ(texts(tray_menu_items({}, "", TrayLabels{})), (Lines{"[empty=]", "---", "open=", "capture=\t", "quit="}));
}

class TrayMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    runtime_ = MemoryRuntime::create();
    app_ = runtime_->handle();
    // A rebuild reads these three records, so they must be in place before any test asks for one.
    runtime_->states().manage(ClipboardHistory{});
    runtime_->states().manage(CaptureShortcut{});
    runtime_->states().manage(TrayLabelState{default_tray_labels()});
  }

  std::shared_ptr<fw::memory::MemoryTrayIcon> add_icon() {
    // An EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns something.
    EXPECT_TRUE(app_.tray().create_icon(fw::TrayIconSpec{std::string(kTrayIconId), {}, {}, {}}).ok());
    return runtime_->memory_tray().icon(kTrayIconId);
  }

  std::shared_ptr<MemoryRuntime> runtime_;
  fw::AppHandle app_;
};

TEST_F(TrayMenuTest, DefaultMenuOnAFirstStart) {
  const auto icon = add_icon();
  ASSERT_TRUE(rebuild_tray_menu(app_).ok());
  ASSERT_EQ(icon->menus.size(), 1U);
  // The shortcut is shown as symbols, here U+2303 for Control and U+21E7 for Shift, followed by
  // the key.
  const Lines expected = {"[empty=Nothing copied yet]", "---", "open=Open Quillo",
                          "capture=Look Up Clipboard\t\u2303\u21E7V", "quit=Quit Quillo"};
  EXPECT_EQ(texts(icon->menus.back()), expected);
}

TEST_F(TrayMenuTest, ShowsTheRecordsAsTheyAreNow) {
  const auto icon = add_icon();
  // The first entry loses its leading blanks and everything after its first line. The second has
  // 60 characters and is cut to 48 plus an ellipsis.
  app_.state<ClipboardHistory>().set(ClipboardHistory{{"  newest\nsecond line", std::string(60, 'x')}});
  // Blanks around the plus signs are passed over: Alt becomes U+2325, Meta becomes META and k
  // becomes K, joined without separators.
  app_.state<CaptureShortcut>().set(CaptureShortcut{"Alt + Meta + k"});
  ASSERT_TRUE(rebuild_tray_menu(app_).ok());
  const Lines expected = {"clip-0=newest",    "clip-1=" + std::string(48, 'x') + "\u2026", "---",
                          "open=Open Quillo", "capture=Look Up Clipboard\t\u2325METAK",    "quit=Quit Quillo"};
  EXPECT_EQ(texts(icon->menus.back()), expected);
}

TEST_F(TrayMenuTest, WithoutTheIconARebuildSucceedsAndChangesNothing) {
  // A missing icon is no error, and the rebuild does not create one either.
  EXPECT_TRUE(rebuild_tray_menu(app_).ok());
  EXPECT_EQ(runtime_->memory_tray().icon(kTrayIconId), nullptr);
}

TEST_F(TrayMenuTest, AFailedMenuChangeIsTheRebuildsError) {
  const auto icon = add_icon();
  icon->fail_set_menu = true;
  EXPECT_FALSE(rebuild_tray_menu(app_).ok());
}

TEST_F(TrayMenuTest, SetTrayMenuStoresTheTextsAndRebuildsAtOnceOnTheMainThread) {
  const auto icon = add_icon();
  const TrayLabels sent{"Ouvrir", "Chercher", "Quitter", "Rien", "Fin", true};
  set_tray_menu(app_, sent);
  EXPECT_EQ(app_.state<TrayLabelState>().get().labels, sent);
  // The new menu is there as soon as the call returns, so no event loop has to turn first.
  ASSERT_EQ(icon->menus.size(), 1U);
  const Lines expected = {"[empty=Rien]",        "---",         "open=Ouvrir", "capture=Chercher\t\u2303\u21E7V",
                          "quit-onboarding=Fin", "quit=Quitter"};
  EXPECT_EQ(texts(icon->menus.back()), expected);

  set_tray_menu(app_, sent);  // the same texts again still rebuild
  EXPECT_EQ(icon->menus.size(), 2U);
}

TEST_F(TrayMenuTest, SetTrayMenuKeepsTheTextsWhenTheRebuildFailsOrCannotRun) {
  const auto icon = add_icon();
  icon->fail_set_menu = true;
  const TrayLabels first{"a", "b", "c", "d", "e", false};
  set_tray_menu(app_, first);
  EXPECT_EQ(app_.state<TrayLabelState>().get().labels, first);

  // With the loop ended the rebuild cannot be run at all, yet the texts are stored for later
  // reading. They differ from the first set, so a leftover would be noticed.
  runtime_->end_event_loop();
  const TrayLabels second{"1", "2", "3", "4", "5", true};
  set_tray_menu(app_, second);
  EXPECT_EQ(app_.state<TrayLabelState>().get().labels, second);
}

}  // namespace
}  // namespace quillo
