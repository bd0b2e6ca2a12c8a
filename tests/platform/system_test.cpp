// System services: code page mapping, files and folders, the application-data folder, date,
// sounds, thread priority and the single-instance test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace tavrin {
namespace {

class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installHeadlessBackend();
    folder = std::filesystem::temp_directory_path() /
             ("tavrin-platform-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    startDirectory = currentDirectory();
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      saved.emplace_back(name, value == nullptr ? std::optional<std::string>() : std::string(value));
    }
  }
  void TearDown() override {
    setCurrentDirectory(startDirectory);
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    std::filesystem::remove_all(folder);
    resetHeadless();
  }

  std::filesystem::path folder;
  std::string startDirectory;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(SystemTest, CodePageFollowsTheLocaleLanguage) {
  const std::pair<const char*, int> cases[] = {
      {"cs_CZ.UTF-8", 1250}, {"sk_SK", 1250},  {"pl_PL.UTF-8", 1250}, {"hu_HU", 1250},
      {"sl_SI", 1250},       {"hr_HR", 1250},  {"ro_RO.UTF-8", 1250}, {"sq_AL", 1250},
      {"bs_BA", 1250},       {"CS_cz", 1250},  {"cs", 1250},          {"en_GB.UTF-8", 1252},
      {"de_DE@euro", 1252},  {"C", 1252},      {"POSIX", 1252},       {"", 1252},
      {"csb_PL", 1252},      {"sr_RS", 1252},
  };
  for (const auto& [locale, codePage] : cases) EXPECT_EQ(codePageForLocale(locale), codePage) << locale;
  EXPECT_EQ(ansiCodePage(), 1252);
  setHeadlessCodePage(1250);
  EXPECT_EQ(ansiCodePage(), 1250);
}

TEST_F(SystemTest, FoldersAndFiles) {
  const std::string base = folder.string();
  const std::string games = joinPath(base, "Saved Games");
  EXPECT_EQ(joinPath(base + "/", "x"), base + "/x");
  EXPECT_EQ(joinPath("", "x"), "x");
  EXPECT_FALSE(fileAttributes(games).exists);
  EXPECT_TRUE(createDirectory(games));
  EXPECT_TRUE(createDirectory(games)) << "an existing folder counts as made";
  EXPECT_FALSE(createDirectory(joinPath(joinPath(base, "missing"), "deeper"))) << "one level at a time";
  EXPECT_TRUE(fileAttributes(games).directory);

  ASSERT_TRUE(setCurrentDirectory(games));
  EXPECT_EQ(std::filesystem::path(currentDirectory()), std::filesystem::path(games));
  EXPECT_FALSE(setCurrentDirectory(joinPath(base, "nowhere")));

  const std::string file = joinPath(games, "Tavrin9.dat");
  std::ofstream(file) << "data";
  const FileAttributes attributes = fileAttributes(file);
  EXPECT_TRUE(attributes.exists);
  EXPECT_FALSE(attributes.directory);
  EXPECT_FALSE(attributes.readOnly);
  std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  EXPECT_TRUE(fileAttributes(file).readOnly);
  EXPECT_FALSE(deleteFile(games)) << "a folder is not deleted as a file";
  EXPECT_TRUE(deleteFile(file));
  EXPECT_FALSE(fileAttributes(file).exists);
  EXPECT_FALSE(deleteFile(file));
}

TEST_F(SystemTest, ApplicationDataFolder) {
  const std::string data = (folder / "data").string();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  EXPECT_EQ(applicationDataFolder(false), "") << "missing and not to be created";
  EXPECT_EQ(applicationDataFolder(true), data);
  EXPECT_TRUE(fileAttributes(data).directory);

  // A relative XDG_DATA_HOME is ignored: HOME/.local/share serves.
  setenv("XDG_DATA_HOME", "relative/path", 1);
  const std::string home = (folder / "home").string();
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(applicationDataFolder(true), home + "/.local/share");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(applicationDataFolder(true), "");
}

TEST_F(SystemTest, DateAndShell) {
  const UtcDate date = currentUtcDate();
  EXPECT_EQ(date.year, 2026);
  setHeadlessDate(UtcDate{2027, 3, 9});
  EXPECT_EQ(currentUtcDate().month, 3);
  EXPECT_EQ(currentUtcDate().day, 9);
  EXPECT_TRUE(openFolderInFileManager("/games"));
  EXPECT_EQ(OpenedFolders, (std::vector<std::string>{"/games"}));
  EXPECT_EQ(screenMetrics().width, 1280);
  setScreenMetrics(ScreenMetrics{600, 700, 690});
  EXPECT_EQ(screenMetrics().maximisedHeight, 690);
}

TEST_F(SystemTest, SoundsAreRecordedAndNeedADevice) {
  EXPECT_EQ(soundOutputDeviceCount(), 1);
  EXPECT_TRUE(playSound(134, false));
  EXPECT_TRUE(playSound(135, true));
  setSoundDeviceCount(0);
  EXPECT_EQ(soundOutputDeviceCount(), 0);
  EXPECT_FALSE(playSound(136, false));
  ASSERT_EQ(PlayedSounds.size(), 3u);
  EXPECT_EQ(PlayedSounds[1].resourceId, 135);
  EXPECT_TRUE(PlayedSounds[1].synchronous);
  EXPECT_TRUE(PlayedSounds[1].played);
  EXPECT_FALSE(PlayedSounds[2].played);
}

TEST_F(SystemTest, ThreadPriorityIsKeptPerThread) {
  std::thread::id ponderer;
  std::thread thread([&] {
    setCurrentThreadPriority(ThreadPriority::BelowNormal);
    ponderer = std::this_thread::get_id();
  });
  thread.join();
  EXPECT_EQ(threadPriority(ponderer), ThreadPriority::BelowNormal);
  setThreadPriority(ponderer, ThreadPriority::Normal);  // the ponder hit raises it
  EXPECT_EQ(threadPriority(ponderer), ThreadPriority::Normal);
  EXPECT_EQ(threadPriority(std::this_thread::get_id()), ThreadPriority::Normal);
}

TEST_F(SystemTest, SingleInstance) {
  EXPECT_TRUE(claimSingleInstance("Tavrin 9.0"));
  setOtherInstanceRunning(true);
  EXPECT_FALSE(claimSingleInstance("Tavrin 9.0"));
  EXPECT_EQ(InstanceWakeUps, (std::vector<std::string>{"Tavrin 9.0"}));
}

}  // namespace
}  // namespace tavrin
