/*
 * Runs LoadSettings and SaveSettings on real files in a scratch folder and checks both the
 * Settings read back and the raw bytes on disk. The usual path is to write a conf, load it as the
 * baseline, change a copy, save with both, and load again. A save compares the copy with the
 * baseline, so numbers and passwords that did not change are left as the file has them. Form texts
 * follow another rule: the snapshots, which hold what was last saved to an image, decide whether a
 * group of texts is kept or cleared. Passwords, and the text when encryption is on, depend on the
 * key file beside the conf.
 */
#include "editor/settings_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "editor/settings_key.h"
#include "editor_test_support.h"
#include "platform/text_codec.h"

namespace {

using editor::Settings;
using Snapshots = std::array<std::string, editor::kFieldCount>;

// Form texts are CP932 in memory and UTF-8 in the conf, so values meant for Settings::fields go
// through this, while searches in Conf() use the plain literal.
std::string Sjis(std::string_view utf8) { return platform::Utf8ToCp932(utf8).text.value(); }

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Builds the two paths and creates nothing, so a test starts with no conf and no key until it
  // writes or saves one.
  editor::SettingsFiles files() const {
    return {folder_.File("Varnel/Glyphwright.conf"), folder_.File("Varnel/settings-key")};
  }

  // Replaces the whole file on each call and supplies the section header, so the body holds just
  // key lines. The temporary stream closes at the end of the statement, which puts the bytes on
  // disk before the next load.
  void WriteConf(std::string_view body) const {
    std::filesystem::create_directories(folder_.File("Varnel"));
    std::ofstream(files().settingsPath) << "[Setting]\n" << body;
  }
  // Gives the stored bytes unparsed, to check things a load would hide: keys that were not
  // written, values kept though out of range, and secrets in the clear.
  std::string Conf() const {
    const std::vector<std::uint8_t> bytes = editor_test::ReadBytes(files().settingsPath);
    return {bytes.begin(), bytes.end()};
  }
  // `loaded` is the baseline for finding changes. `snapshots` is both input and output, since a
  // save may update it. Messages are dropped here; tests that need them call SaveSettings
  // directly.
  bool Save(const Settings& loaded, const Settings& current, Snapshots& snapshots) const {
    return editor::SaveSettings(files(), loaded, current, snapshots);
  }

  // GoogleTest builds a new fixture object for each test, so no conf or key carries over from one
  // test to the next.
  editor_test::ScratchFolder folder_;
};

TEST_F(SettingsStoreTest, FirstStartGivesTheDefaults) {
  const Settings s = editor::LoadSettings(files());
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.version, 0);
  EXPECT_TRUE(s.autoExtent);
  EXPECT_EQ(s.moduleSize, 4);
  EXPECT_EQ(s.carrier, 0);
  EXPECT_EQ(s.menuNo, 0);
  EXPECT_FALSE(s.encrypt);
  for (const std::string& field : s.fields) EXPECT_EQ(field, "");
  EXPECT_EQ(s.encPwd, "");
  EXPECT_EQ(s.decPwd, "");
  EXPECT_FALSE(std::filesystem::exists(files().keyPath));  // nothing to decrypt, no key made
}

// The accepted ranges that the rows pin down are Version 0 to 40, ModuleSize 1 to 20, and Level,
// Carrier and MenuNo from 0 up to 3, 2 and 3. A value outside falls back to its default and is not
// clamped: ModuleSize=21 gives 4, not 20. 4294967297 is 2^32 + 1, which would pass as a valid 1 if
// it were cut to 32 bits.
TEST_F(SettingsStoreTest, EachNumberOutOfRangeOrUnreadableTakesItsDefault) {
  struct Case {
    const char* stored;
    Settings expected;
  };
  // Starts from the defaults, so a row names just the members that its stored text should change.
  auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
  // clang-format off
  const Case cases[] = {
      {"Level=7\nModuleSize=0\n", Settings{}},
      {"Level=3\nModuleSize=20\nVersion=40\nCarrier=2\nMenuNo=3\n",
       with([](Settings& s) { s.level = 3; s.moduleSize = 20; s.version = 40; s.carrier = 2; s.menuNo = 3; })},
      {"Level=-1\nVersion=41\nCarrier=3\nMenuNo=4\nModuleSize=21\n", Settings{}},
      // The lower bounds are values, not defaults (Carrier and MenuNo default to theirs).
      {"Level=0\n", with([](Settings& s) { s.level = 0; })},
      {"ModuleSize=1\n", with([](Settings& s) { s.moduleSize = 1; })},
      {"Carrier=0\n", Settings{}},
      {"MenuNo=0\n", Settings{}},
      {"Level=abc\nModuleSize=4294967297\n", Settings{}},
      {"AutoExtent=5\nEncrypt=5\n", Settings{}},  // any non-zero is on; only 1 is on
      {"AutoExtent=0\nEncrypt=1\n", with([](Settings& s) { s.autoExtent = false; s.encrypt = true; })},
  };
  // clang-format on
  for (const Case& c : cases) {
    WriteConf(c.stored);
    const Settings s = editor::LoadSettings(files());
    EXPECT_EQ(s.level, c.expected.level) << c.stored;
    EXPECT_EQ(s.version, c.expected.version) << c.stored;
    EXPECT_EQ(s.autoExtent, c.expected.autoExtent) << c.stored;
    EXPECT_EQ(s.carrier, c.expected.carrier) << c.stored;
    EXPECT_EQ(s.moduleSize, c.expected.moduleSize) << c.stored;
    EXPECT_EQ(s.menuNo, c.expected.menuNo) << c.stored;
    EXPECT_EQ(s.encrypt, c.expected.encrypt) << c.stored;
  }
}

TEST_F(SettingsStoreTest, ACorruptFileGivesTheDefaults) {
  std::filesystem::create_directories(folder_.File("Varnel"));
  // Written without WriteConf, which would add a valid header. Here Level=3 stands before any
  // section and the header lacks its bracket, so the 3 is not taken and the default 1 results.
  std::ofstream(files().settingsPath) << "Level=3\n[Setting\n\xff\xfe garbage";
  EXPECT_EQ(editor::LoadSettings(files()).level, 1);
}

// Garbage after the values, as a crash or a stray write leaves it: the file is kept aside, the
// values that read are loaded and carried over, and the next save keeps them.
TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideAndItsReadableValuesSalvaged) {
  // The escaped bytes are the UTF-8 form of the name that is compared in CP932 below.
  WriteConf("Level=3\nVersion=12\nName=" + std::string("\xe5\xb1\xb1\xe7\x94\xb0") + "\n");
  std::string damaged = Conf();
  // As 37 is odd, the first 256 steps produce each byte value once, including NUL, line feed and
  // brackets. The sequence is fixed, so a failure can be repeated.
  for (int i = 0; i < 300; ++i) damaged += static_cast<char>((i * 37 + 11) % 256);
  { std::ofstream(files().settingsPath, std::ios::binary) << damaged; }

  std::string trouble;
  // The second argument receives messages about the key file and is not needed here; the third
  // receives those about the conf itself.
  const Settings loaded = editor::LoadSettings(files(), nullptr, &trouble);
  EXPECT_EQ(loaded.level, 3);
  EXPECT_EQ(loaded.version, 12);
  EXPECT_EQ(loaded.fields[editor::kFieldName], Sjis("山田"));
  const std::string aside = files().settingsPath + ".damaged";
  const std::vector<std::uint8_t> kept = editor_test::ReadBytes(aside);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), damaged);
  // The name of the kept copy begins with the conf's own path, so a search for the bare path would
  // succeed on that name alone. The closing quote mark makes sure the conf is named too.
  EXPECT_NE(trouble.find(files().settingsPath + "」"), std::string::npos) << trouble;
  EXPECT_NE(trouble.find(aside), std::string::npos) << trouble;

  // Quitting with nothing changed keeps Level and Version, which it does not write itself.
  Snapshots snapshots{};
  ASSERT_TRUE(Save(loaded, loaded, snapshots));
  // The save had no changed number to write, so 3 and 12 can be read back only if the salvaged
  // values had already been carried over.
  const Settings reloaded = editor::LoadSettings(files());
  EXPECT_EQ(reloaded.level, 3);
  EXPECT_EQ(reloaded.version, 12);

  // A second damaged file goes beside the first, never over it.
  { std::ofstream(files().settingsPath, std::ios::binary) << damaged; }
  editor::LoadSettings(files(), nullptr, &trouble);
  EXPECT_TRUE(std::filesystem::exists(aside + "-2"));
  EXPECT_EQ(editor_test::ReadBytes(aside), kept);
}

// Where the damaged file cannot be moved aside (here: every name for it is taken), it is not
// written over either.
TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
  // The unclosed header at the end makes the file count as damaged, while Level=2 before it can
  // still be read.
  WriteConf("Level=2\n[Setting\n");
  const std::string before = Conf();
  std::ofstream(files().settingsPath + ".damaged") << "earlier";
  // The first name has no number and the next is -2, so together with the line above this occupies
  // 100 names.
  for (int n = 2; n <= 100; ++n) std::ofstream(files().settingsPath + ".damaged-" + std::to_string(n)) << "earlier";
  std::string trouble;
  const Settings loaded = editor::LoadSettings(files(), nullptr, &trouble);
  EXPECT_EQ(loaded.level, 2);
  EXPECT_NE(trouble.find(files().settingsPath), std::string::npos) << trouble;
  Settings current = loaded;
  current.level = 0;
  Snapshots snapshots{};
  // Level really changes from 2 to 0, so there is something to write, and the save has to report
  // failure instead of dropping the change silently.
  EXPECT_FALSE(Save(loaded, current, snapshots));
  EXPECT_EQ(Conf(), before);
}

TEST_F(SettingsStoreTest, OnlyChangedNumbersAreWritten) {
  WriteConf("Level=7\n");
  const Settings loaded = editor::LoadSettings(files());
  Snapshots snapshots{};
  // Level=7 was loaded as the default 1, and 1 is also the current value, so the comparison finds
  // no change and the 7 stays in the file.
  ASSERT_TRUE(Save(loaded, loaded, snapshots));
  EXPECT_NE(Conf().find("Level=7"), std::string::npos);  // out of range, but nobody changed it
  EXPECT_EQ(Conf().find("ModuleSize"), std::string::npos);
  EXPECT_EQ(Conf().find("AutoExtent"), std::string::npos);

  Settings current = loaded;
  current.level = 2;
  current.moduleSize = 25;  // as shown in the edit, before its focus-out clamp
  current.autoExtent = false;
  ASSERT_TRUE(Save(loaded, current, snapshots));
  const Settings reloaded = editor::LoadSettings(files());
  EXPECT_EQ(reloaded.level, 2);
  EXPECT_FALSE(reloaded.autoExtent);
  // The range is checked on loading, not on saving: 25 is stored as typed and then reads back as
  // the default 4.
  EXPECT_NE(Conf().find("ModuleSize=25"), std::string::npos);
  EXPECT_EQ(reloaded.moduleSize, 4);
}

TEST_F(SettingsStoreTest, FormGroupsKeepUnsavedContentAndClearSavedContent) {
  const Settings loaded;
  Settings current;
  current.fields[editor::kFieldName] = Sjis("山田　太郎");
  current.fields[editor::kFieldMemo] = Sjis("一行目\r\n二行目");
  current.fields[editor::kFieldSubject] = Sjis("件名");
  current.fields[editor::kFieldUrl] = "http://";
  current.fields[editor::kFieldTextData] = Sjis("テキスト");

  // Nothing saved to an image yet: all snapshots empty, so everything typed stays.
  Snapshots snapshots{};
  ASSERT_TRUE(Save(loaded, current, snapshots));
  Settings reloaded = editor::LoadSettings(files());
  // Indices 0, 6, 8 and 12 are the four texts set above. The URL is expected empty as well,
  // because a bare scheme is not kept as content.
  EXPECT_EQ(reloaded.fields,
            (std::array<std::string, editor::kFieldCount>{current.fields[0], "", "", "", "", "", current.fields[6], "",
                                                          current.fields[8], "", "", "", current.fields[12]}));
  EXPECT_NE(Conf().find("Name=山田　太郎"), std::string::npos);  // UTF-8 in the file

  // The name card was saved to an image and not changed since: its whole group is cleared.
  Snapshots saved{};
  // Copies the empty fields of the group too, since the group is cleared only when all seven texts
  // equal their snapshots.
  for (int f = 0; f < 7; ++f) saved[static_cast<std::size_t>(f)] = current.fields[static_cast<std::size_t>(f)];
  saved[editor::kFieldTextData] = current.fields[editor::kFieldTextData];
  ASSERT_TRUE(Save(loaded, current, saved));
  reloaded = editor::LoadSettings(files());
  EXPECT_EQ(reloaded.fields[editor::kFieldName], "");
  EXPECT_EQ(reloaded.fields[editor::kFieldMemo], "");
  EXPECT_EQ(reloaded.fields[editor::kFieldTextData], "");
  // Its snapshot is still empty, so this text counts as not saved to an image and is kept.
  EXPECT_EQ(reloaded.fields[editor::kFieldSubject], current.fields[editor::kFieldSubject]);

  // Only the memo changed after the save: all seven values are written from the current texts.
  current.fields[editor::kFieldMemo] = Sjis("変更");
  // The previous save cleared the name on disk. It returns although it equals its own snapshot,
  // because one differing text makes the whole group be written.
  ASSERT_TRUE(Save(loaded, current, saved));
  reloaded = editor::LoadSettings(files());
  EXPECT_EQ(reloaded.fields[editor::kFieldName], current.fields[editor::kFieldName]);
  EXPECT_EQ(reloaded.fields[editor::kFieldMemo], current.fields[editor::kFieldMemo]);
  EXPECT_EQ(saved[editor::kFieldMemo], current.fields[editor::kFieldMemo]);  // snapshot follows
}

TEST_F(SettingsStoreTest, ABookmarkUrlOfOnlyTheSchemeIsStoredEmpty) {
  const Settings loaded;
  Settings current;
  current.fields[editor::kFieldTitle] = "Site";
  current.fields[editor::kFieldUrl] = "http://";
  Snapshots snapshots{};
  ASSERT_TRUE(Save(loaded, current, snapshots));
  // The line feed in the search shows that the key is present with an empty value, not left out.
  EXPECT_NE(Conf().find("URL=\n"), std::string::npos);
  EXPECT_EQ(editor::LoadSettings(files()).fields[editor::kFieldTitle], "Site");
}

TEST_F(SettingsStoreTest, TextsMustFitTheStringBuffer) {
  const Settings loaded;
  Settings current;
  current.fields[editor::kFieldBody] = std::string(1022, 'a');
  current.fields[editor::kFieldTextData] = std::string(1023, 'b');
  Snapshots snapshots{};
  // The save succeeds with both lengths. At 1022 bytes the text comes back whole; at 1023 it comes
  // back empty, not shortened.
  ASSERT_TRUE(Save(loaded, current, snapshots));
  const Settings reloaded = editor::LoadSettings(files());
  EXPECT_EQ(reloaded.fields[editor::kFieldBody].size(), 1022u);
  EXPECT_EQ(reloaded.fields[editor::kFieldTextData], "");
}

TEST_F(SettingsStoreTest, PasswordsAreStoredEncryptedUnderTheProtectionKey) {
  const Settings loaded;
  Settings current;
  // Mixes Japanese and ASCII so that both kinds of plain text can be searched for in the conf. The
  // key names EncPwd and DecPwd do not contain "pass", so they cannot match.
  current.encPwd = Sjis("秘密pass");
  current.decPwd = "opensesame";
  Snapshots snapshots{};
  ASSERT_TRUE(Save(loaded, current, snapshots));
  EXPECT_EQ(Conf().find("pass"), std::string::npos);
  EXPECT_EQ(Conf().find("opensesame"), std::string::npos);
  EXPECT_EQ(Conf().find("秘密"), std::string::npos);

  struct stat info {};
  ASSERT_EQ(::stat(files().keyPath.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(files().settingsPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // it holds the protected passwords
  EXPECT_TRUE(editor::LoadOrCreateSettingsKey(files().keyPath).has_value());

  const Settings reloaded = editor::LoadSettings(files());
  EXPECT_EQ(reloaded.encPwd, current.encPwd);
  EXPECT_EQ(reloaded.decPwd, current.decPwd);

  // Another installation's key reads the values as empty.
  std::ofstream(files().keyPath, std::ios::trunc) << "OtherKey12345678\n";
  // The key file was rewritten in place and keeps its 0600 mode, so what differs is the key under
  // which the values were stored.
  EXPECT_EQ(editor::LoadSettings(files()).encPwd, "");

  // An emptied password is stored as an empty string, an unchanged one not at all.
  Settings emptied = reloaded;
  emptied.encPwd.clear();
  // The baseline was loaded under the first key, so DecPwd is equal on both sides and its stored
  // value is left alone, even though the key file has since changed.
  ASSERT_TRUE(Save(reloaded, emptied, snapshots));
  EXPECT_NE(Conf().find("EncPwd=\n"), std::string::npos);
  EXPECT_EQ(Conf().find("DecPwd=\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsThePreviousFile) {
  WriteConf("Level=2\n");
  const std::string before = Conf();
  const Settings loaded = editor::LoadSettings(files());
  Settings current = loaded;
  current.fields[editor::kFieldBody] = std::string(900, 'x');
  Snapshots snapshots{};
  {
    // The body alone has 900 characters, so the write cannot finish under a limit of 200. The
    // limit object lives for this block only, and the checks follow after it.
    editor_test::FileSizeLimit limit(200);
    EXPECT_FALSE(Save(loaded, current, snapshots));
  }
  EXPECT_EQ(Conf(), before);
  // The single entry is the conf: no partial temporary is left behind, and no key was made, as
  // there was no secret to protect.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(folder_.File("Varnel")), std::filesystem::directory_iterator()),
      1);
}

TEST_F(SettingsStoreTest, ASaveLeavesNoTemporaryAndRemovesADayOldOneOfAKilledSave) {
  WriteConf("Level=2\n");
  ::chmod(files().settingsPath.c_str(), 0644);
  const std::string stale = folder_.File("Varnel/.Glyphwright.conf.0123456789abcdef.tmp");
  std::ofstream(stale) << "left over";
  // Two days is well past the one-day age at which a leftover temporary is removed.
  std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(48));
  const Settings loaded = editor::LoadSettings(files());
  Settings current = loaded;
  current.level = 3;
  Snapshots snapshots{};
  ASSERT_TRUE(Save(loaded, current, snapshots));
  EXPECT_EQ(editor::LoadSettings(files()).level, 3);
  // One entry means that the old temporary is gone and that this save left none of its own.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(folder_.File("Varnel")), std::filesystem::directory_iterator()),
      1);
  struct stat info {};
  ASSERT_EQ(::stat(files().settingsPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);  // whatever mode it had: it holds the form texts
}

TEST_F(SettingsStoreTest, AFifoInPlaceOfTheFileIsNeitherWaitedOnNorReplaced) {
  std::filesystem::create_directories(folder_.File("Varnel"));
  ASSERT_EQ(::mkfifo(files().settingsPath.c_str(), 0600), 0);
  ::alarm(30);  // a blocking open of the FIFO would never return
  // By default SIGALRM ends the process, which turns an endless wait into a failed run. The alarm
  // has to be cancelled afterwards, or it would strike a later test.
  Settings loaded = editor::LoadSettings(files());
  EXPECT_EQ(loaded.moduleSize, 4);
  Settings current = loaded;
  current.level = 3;
  Snapshots snapshots{};
  EXPECT_FALSE(Save(loaded, current, snapshots));
  ::alarm(0);
  EXPECT_TRUE(std::filesystem::is_fifo(files().settingsPath));
}

TEST_F(SettingsStoreTest, WithEncryptionOnTheTextIsStoredProtectedAsThePasswordsAre) {
  const Settings loaded;
  Settings current;
  current.encrypt = true;
  current.encPwd = "pw";
  current.fields[editor::kFieldTextData] = Sjis("口座番号 1234-5678");
  Snapshots snapshots{};
  std::string trouble;
  // Called directly to see the message: making the key on first use is normal and must not be
  // reported as trouble.
  ASSERT_TRUE(editor::SaveSettings(files(), loaded, current, snapshots, &trouble));
  EXPECT_EQ(trouble, "");
  EXPECT_EQ(Conf().find("1234"), std::string::npos) << Conf();
  EXPECT_EQ(Conf().find("口座"), std::string::npos);
  EXPECT_EQ(editor::LoadSettings(files()).fields[editor::kFieldTextData], current.fields[editor::kFieldTextData]);

  // Without encryption the text is stored as it stands; so is one an earlier version wrote.
  WriteConf("Encrypt=0\nTextData=plain words\n");
  EXPECT_EQ(editor::LoadSettings(files()).fields[editor::kFieldTextData], "plain words");
  WriteConf("Encrypt=1\nTextData=plain words\n");
  // A value that is not in protected form is passed through even with Encrypt=1, whereas a
  // password protected under another key reads as empty.
  EXPECT_EQ(editor::LoadSettings(files()).fields[editor::kFieldTextData], "plain words");
}

// A key file that cannot be trusted or read: stored secrets load empty with a message naming the
// file, new ones are not written (neither in the clear nor under a new key), and the key that
// protects stored values is never replaced.
TEST_F(SettingsStoreTest, KeyFileTroubleIsReportedAndNeverReplacesTheKey) {
  // Each `spoil` gets the path of a working key file and brings it into one state that loading
  // must refuse.
  const struct {
    const char* name;
    std::function<void(const std::string& key)> spoil;
  } cases[] = {
      {"missing", [](const std::string& key) { std::filesystem::remove(key); }},
      {"symbolic link",
       [](const std::string& key) {
         std::filesystem::rename(key, key + ".real");
         std::filesystem::create_symlink(key + ".real", key);
       }},
      {"malformed", [](const std::string& key) { std::ofstream(key, std::ios::trunc) << "short\n"; }},
      {"readable by others", [](const std::string& key) { ::chmod(key.c_str(), 0644); }},
      {"owned by another user",
       [](const std::string& key) { ASSERT_EQ(::chown(key.c_str(), 4242, 4242) == 0, ::geteuid() == 0); }},
  };
  for (const auto& c : cases) {
    // Removes the conf and the key of the previous case, so the save below makes a fresh key and a
    // value stored under it.
    std::filesystem::remove_all(folder_.File("Varnel"));
    const Settings defaults;
    Settings stored;
    stored.encPwd = "first";
    Snapshots snapshots{};
    ASSERT_TRUE(Save(defaults, stored, snapshots));
    const std::string storedConf = Conf();
    c.spoil(files().keyPath);
    // Only root can give a file away. For other users the chown fails, the key stays usable, and
    // there is nothing to check.
    if (std::string(c.name) == "owned by another user" && ::geteuid() != 0) continue;

    std::string trouble;
    const Settings loaded = editor::LoadSettings(files(), &trouble);
    EXPECT_EQ(loaded.encPwd, "") << c.name;
    EXPECT_NE(trouble.find(files().keyPath), std::string::npos) << c.name << ": " << trouble;

    Settings changed = loaded;
    changed.encPwd = "second";
    changed.fields[editor::kFieldTextData] = "secret text";
    changed.encrypt = true;
    trouble.clear();
    // The save still returns true: the secrets that need the key are left out, and the message is
    // what tells the caller.
    EXPECT_TRUE(editor::SaveSettings(files(), loaded, changed, snapshots, &trouble)) << c.name;
    EXPECT_NE(trouble.find(files().keyPath), std::string::npos) << c.name;
    EXPECT_EQ(Conf().find("secret text"), std::string::npos) << c.name;
    // Compares 20 characters: the 7 of "EncPwd=" and the 13 that follow, enough to show that
    // "second" did not replace the stored value.
    EXPECT_NE(Conf().find(storedConf.substr(storedConf.find("EncPwd="), 20)), std::string::npos)
        << c.name << ": the stored password is kept as it was";
    if (std::string(c.name) == "missing") {
      // With a new key in place, the value stored under the lost one would stay unreadable even if
      // the old key file were restored beside it under another name.
      EXPECT_FALSE(std::filesystem::exists(files().keyPath)) << "no new key over stored values";
    }
  }
}

TEST(SettingsKeyTest, IsCreatedOnceAndNeverThroughASymbolicLink) {
  editor_test::ScratchFolder folder;
  const std::string path = folder.File("nested/settings-key");
  const std::optional<std::string> key = editor::LoadOrCreateSettingsKey(path);
  ASSERT_TRUE(key.has_value());
  EXPECT_TRUE(editor::IsValidSettingsKey(*key));
  // The second call has to read the existing key. A newly generated one would make values already
  // stored unreadable.
  EXPECT_EQ(editor::LoadOrCreateSettingsKey(path), key);

  const std::string planted = folder.File("planted-key");
  const std::string victim = folder.File("victim");
  // The link's target does not exist, so an ordinary create would follow the link and make the
  // file there. The check on `victim` below rules that out.
  std::filesystem::create_symlink(victim, planted);
  EXPECT_FALSE(editor::LoadOrCreateSettingsKey(planted).has_value());
  EXPECT_FALSE(std::filesystem::exists(victim));

  std::ofstream(folder.File("short-key")) << "abc\n";
  // A file that is too short yields no key at all, so the caller can tell a spoiled key file from
  // a first start.
  EXPECT_FALSE(editor::LoadOrCreateSettingsKey(folder.File("short-key")).has_value());
}

}  // namespace
