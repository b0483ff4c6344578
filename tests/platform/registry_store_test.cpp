/*
 * Checks a registry kept in text files, one for each hive, by writing through RegistryStore and
 * then reading values back or looking at the file's bytes. The fixture supplies paths in a
 * temporary folder, and store() builds a new object at each call, so what Read returns has come
 * from the file and not from the memory of the object that wrote it. Two tests fork to get a
 * process with its own limits or a rival writer; their children report through exit codes and
 * leave by _exit, so they never run the parent's remaining tests or clean-up.
 */
#include "platform/registry_store.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/file_text.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temporary_folder.h"

namespace corvane::platform {
namespace {

constexpr std::string_view kKey = "SOFTWARE\\Corvane\\Corvane Vexoro";

class RegistryStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path userFile() const { return folder_ / "Corvane" / "registry.reg"; }
  std::filesystem::path machineFile() const { return folder_ / "machine.reg"; }
  RegistryStore store() const { return RegistryStore(userFile(), machineFile()); }

  // Replaces the file's whole content. Binary mode keeps CR LF and stray carriage returns as
  // given, and the folders are made first because ofstream does not create them.
  static void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::optional<RegistryValue> Read(std::string_view name) const {
    return store().ReadValue(RegistryHive::CurrentUser, kKey, name);
  }
  // A write goes through a temporary file beside the store; whatever becomes of the write, it must not
  // stay there.
  void ExpectNoTemporaryFileLeft() const {
    // The lock file may stay; any other name fails the test. The folder must exist by now, since
    // directory_iterator throws otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(userFile().parent_path())) {
      const auto name = entry.path().filename().string();
      EXPECT_TRUE(name == "registry.reg" || name == "registry.reg.lock") << "left behind: " << name;
    }
  }

  // Declared before folder_, which is initialised from it; members are built in the order of their
  // declaration.
  const TemporaryFolder temporary_;
  const std::filesystem::path folder_ = temporary_.path();
};

// One line to stand under kKey, and what reading "V" must then give; nullopt means that the line
// yields no such value.
struct KindCase {
  const char* line;
  std::optional<RegistryValue> expected;
};

TEST_F(RegistryStoreTest, ValuesReadWithTheirKind) {
  // The number in hex(...) is itself hexadecimal, so hex(b) is kind 11, and plain hex is kind 3. A
  // dword holds at most eight hex digits: 0000000a is 10, while the nine digits of 123456789 are
  // refused instead of being cut short. A malformed line reads as missing, not as an error.
  const KindCase cases[] = {
      {R"("V"="text")", RegistryValue(std::string("text"))},
      {R"("V"="")", RegistryValue(std::string())},
      {R"("V"=dword:0000000a)", RegistryValue(std::uint32_t{10})},
      {R"("V"=DWORD:FFFFFFFF)", RegistryValue(std::uint32_t{0xffffffff})},
      {R"("V"=hex:01,ff)", RegistryValue(RegistryOtherValue{3, {0x01, 0xff}})},
      {R"("V"=hex(b):00,01)", RegistryValue(RegistryOtherValue{11, {0x00, 0x01}})},
      {"\"V\"=hex(7):41,00,\\\n  42,00", RegistryValue(RegistryOtherValue{7, {0x41, 0x00, 0x42, 0x00}})},
      {R"("V" = "spaced")", RegistryValue(std::string("spaced"))},
      {R"("V"=dword:123456789)", std::nullopt},
      {R"("V"=dword:)", std::nullopt},
      {R"("V"=hex:1g)", std::nullopt},
      {R"("V"="unterminated)", std::nullopt},
      {R"("V"="bad \n escape")", std::nullopt},
      {R"("V"=text)", std::nullopt},
      {R"("W"="other name")", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WriteFile(userFile(), std::string("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\") +
                              std::string(kKey) + "]\r\n" + c.line + "\r\n");
    EXPECT_EQ(Read("V"), c.expected);
  }
}

TEST_F(RegistryStoreTest, MissingFileKeyOrValueReadsAsMissing) {
  // Three ways to be missing in turn: no file at all, a key without the value, and a key that is
  // not in the file.
  EXPECT_EQ(Read("Latitude"), std::nullopt);
  EXPECT_FALSE(store().KeyExists(RegistryHive::CurrentUser, kKey));
  store().CreateKey(kKey);
  EXPECT_EQ(Read("Latitude"), std::nullopt);
  EXPECT_EQ(store().ReadValue(RegistryHive::CurrentUser, "SOFTWARE\\Other", "Latitude"), std::nullopt);
}

TEST_F(RegistryStoreTest, StringsRoundTripThroughTheEscapes) {
  const char* texts[] = {"51.5", "", "back\\slash", "quo\"te", "\\\"", "trailing\\", "\"", "Polaris 北極星 ü", "a=b;c"};
  RegistryStore registry = store();
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The same name is used in each round, so from the second on this also tests replacing a
    // value, once with an empty text.
    registry.WriteString(kKey, "Value", text);
    EXPECT_EQ(Read("Value"), RegistryValue(std::string(text)));
  }
  registry.WriteString(kKey, "Escaped", "a\\b\"c");
  // Looks at the file itself, since a writer and a reader that shared a wrong escape would still
  // agree with each other.
  EXPECT_NE(FileText(userFile()).find(R"("Escaped"="a\\b\"c")"), std::string::npos);
}

TEST_F(RegistryStoreTest, KeyPathsAndValueNamesIgnoreCase) {
  RegistryStore registry = store();
  registry.WriteString(kKey, "Latitude", "51.5");
  // Differs from the first write in case and by a trailing backslash, yet must reach the same
  // value.
  registry.WriteString("software\\CORVANE\\corvane vexoro\\", "LATITUDE", "48.1");
  EXPECT_EQ(registry.ReadValue(RegistryHive::CurrentUser, "Software\\Corvane\\Corvane Vexoro", "latitude"),
            RegistryValue(std::string("48.1")));
  const std::string file = FileText(userFile());
  // The name keeps the spelling of the first write and takes the text of the second; there is no
  // second entry.
  EXPECT_NE(file.find("\"Latitude\"=\"48.1\""), std::string::npos) << file;
  EXPECT_EQ(file.find("LATITUDE"), std::string::npos) << file;
}

TEST_F(RegistryStoreTest, CreatingAKeyCreatesItsParents) {
  RegistryStore registry = store();
  registry.CreateKey(kKey);
  // The last path has a leading, a doubled and a trailing backslash, which make no difference to
  // the key it names.
  for (const char* key :
       {"SOFTWARE", "SOFTWARE\\Corvane", "SOFTWARE\\Corvane\\Corvane Vexoro", "\\software\\\\corvane\\"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(registry.KeyExists(RegistryHive::CurrentUser, key));
  }
  // A prefix of the created path as text, but not one of its parents: keys are matched by whole
  // names between backslashes.
  EXPECT_FALSE(registry.KeyExists(RegistryHive::CurrentUser, "SOFTWARE\\Corvane\\Corvane"));
  EXPECT_FALSE(registry.KeyExists(RegistryHive::LocalMachine, kKey));

  const std::string once = FileText(userFile());
  // Creating a key that already exists must leave the file's text as it is.
  registry.CreateKey("SOFTWARE\\Corvane");
  EXPECT_EQ(FileText(userFile()), once);
}

TEST_F(RegistryStoreTest, TheMachineHiveIsItsOwnFile) {
  WriteFile(machineFile(),
            "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\ASCOM\\Platform]\n"
            "\"Platform Version\"=\"6.6\"\n");
  RegistryStore registry = store();
  EXPECT_EQ(registry.ReadValue(RegistryHive::LocalMachine, "SOFTWARE\\ASCOM\\Platform\\", "Platform Version"),
            RegistryValue(std::string("6.6")));
  EXPECT_EQ(registry.ReadValue(RegistryHive::CurrentUser, "SOFTWARE\\ASCOM\\Platform", "Platform Version"),
            std::nullopt);
  // WriteString takes no hive and writes to the current user's, so the same path and name in the
  // machine's hive still read 6.6.
  registry.WriteString("SOFTWARE\\ASCOM\\Platform", "Platform Version", "7.0");
  EXPECT_EQ(registry.ReadValue(RegistryHive::LocalMachine, "SOFTWARE\\ASCOM\\Platform", "Platform Version"),
            RegistryValue(std::string("6.6")));
}

TEST_F(RegistryStoreTest, AWriteReplacesTheFileWholeAndKeepsItsMode) {
  RegistryStore registry = store();
  registry.WriteString(kKey, "Latitude", "51.5");
  // Neither 0600 nor 0644, so a new file that came with one of these common modes would be
  // noticed.
  ASSERT_EQ(::chmod(userFile().c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(::stat(userFile().c_str(), &before), 0);
  // A reader that opened the old file keeps reading the old file, whole.
  std::ifstream oldReader(userFile(), std::ios::binary);

  registry.WriteString(kKey, "Longitude", "-0.1");

  struct stat after {};
  ASSERT_EQ(::stat(userFile().c_str(), &after), 0);
  // A new inode shows that the file was replaced and not rewritten in place. The open reader keeps
  // the old inode in use, so its number cannot be given to the new file.
  EXPECT_NE(before.st_ino, after.st_ino);
  // The mask drops the file type and leaves the permission bits.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  std::ostringstream oldText;
  // Read after the write: the open stream still leads to the old file, which has Latitude but no
  // Longitude.
  oldText << oldReader.rdbuf();
  EXPECT_NE(oldText.str().find("\"Latitude\"=\"51.5\""), std::string::npos);
  EXPECT_EQ(oldText.str().find("Longitude"), std::string::npos);

  ExpectNoTemporaryFileLeft();
}

TEST_F(RegistryStoreTest, AWriteLeavesTheOtherLinesAsTheyWere) {
  // The text is split where the new value has to go: after the last value of its section and
  // before the blank line that precedes the next header.
  const std::string head =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Corvane\\Corvane Vexoro]\r\n"
      "\"Zoom\"=\"1\"\r\n"
      "\"Blob\"=hex:01,02,\\\r\n  03\r\n";
  const std::string tail = "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\n\"Zoom\"=\"2\"\r\n";
  WriteFile(userFile(), head + tail);
  store().WriteString(kKey, "Latitude", "51.5");
  // Byte for byte: the new line takes the file's CR LF, and the continued hex value keeps its line
  // break and indent.
  EXPECT_EQ(FileText(userFile()), head + "\"Latitude\"=\"51.5\"\r\n" + tail);
  EXPECT_EQ(Read("Blob"), RegistryValue(RegistryOtherValue{3, {1, 2, 3}}));
}

// A file that went through a line-end conversion twice: the header after the program's key ends
// in CR CR LF.
TEST_F(RegistryStoreTest, AValueWrittenBeforeAHeaderEndingInAStrayCarriageReturnReadsBack) {
  WriteFile(userFile(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Corvane\\Corvane Vexoro]\n"
            "\"Zoom\"=\"1\"\n\n"
            "[HKEY_CURRENT_USER\\SOFTWARE\\Other]\r\r\n"
            "\"Zoom\"=\"2\"\n");
  store().WriteString(kKey, "Latitude", "51.5");
  EXPECT_EQ(Read("Latitude"), RegistryValue(std::string("51.5")));
  // A writer that overlooked the odd header would take the lines after it for the program's own
  // key and could put the value below it, where a reader finds it under Other.
  EXPECT_EQ(store().ReadValue(RegistryHive::CurrentUser, "SOFTWARE\\Other", "Latitude"), std::nullopt);
  EXPECT_EQ(store().ReadValue(RegistryHive::CurrentUser, "SOFTWARE\\Other", "Zoom"), RegistryValue(std::string("2")));
}

TEST_F(RegistryStoreTest, TextsTheFileCannotCarryAreRefusedAndChangeNothing) {
  RegistryStore registry = store();
  registry.WriteString(kKey, "Latitude", "51.5");
  const std::string before = FileText(userFile());
  // A line break would split the entry in two. The third text is given its length because a plain
  // literal would end at the zero byte. Each text is tried both as a value and as a name.
  for (const std::string_view text :
       {std::string_view("a\nb"), std::string_view("a\rb"), std::string_view("a\0b", 3)}) {
    EXPECT_THROW(registry.WriteString(kKey, "Latitude", text), RegistryWriteError);
    EXPECT_THROW(registry.WriteString(kKey, text, "1"), RegistryWriteError);
  }
  EXPECT_EQ(FileText(userFile()), before);
}

TEST_F(RegistryStoreTest, AWriteThatCannotBeWrittenWholeKeepsTheOldFile) {
  RegistryStore registry = store();
  registry.WriteString(kKey, "Latitude", "51.5");
  const std::string before = FileText(userFile());

  // In a child whose files may not grow past the old file's size, as on a full disk: the
  // temporary file is written in part, then the write fails.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills a process that exceeds the limit; ignored, it lets the write
    // fail with an error that the store can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The new file would hold the old lines and 8192 digits more, so it must run into a limit of
    // the old size.
    const rlimit limit{before.size(), before.size()};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    try {
      registry.WriteString(kKey, "Longitude", std::string(8192, '1'));
    } catch (const RegistryWriteError&) {
      ::_exit(0);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Only 0 is a pass: it stands for a RegistryWriteError caught in the child.
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the write claimed success; 2: another error; 3: no limit";

  // The limit applied to the child alone, so the parent can look at the outcome freely.
  EXPECT_EQ(FileText(userFile()), before);
  ExpectNoTemporaryFileLeft();
}

TEST_F(RegistryStoreTest, WritersInTwoProcessesLoseNothing) {
  constexpr int kWritesPerProcess = 40;
  // Made before the fork, so both writers start from a file that already holds the key.
  store().CreateKey(kKey);
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = ::fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      // Built after the fork, so each writer has a store object of its own, as two separate
      // programs would.
      RegistryStore registry = store();
      for (int i = 0; i < kWritesPerProcess; ++i) {
        // The names never clash, from Writer0Value0 to Writer1Value39. A write replaces the whole
        // file, so if both processes started from the same old text, the later one would drop the
        // other's value; all 80 must survive.
        registry.WriteString(kKey, "Writer" + std::to_string(child) + "Value" + std::to_string(i), std::to_string(i));
      }
      ::_exit(0);
    }
  }
  // Both writers have to be done before the values are counted, and a child that ended by an
  // exception or a signal fails here.
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int child = 0; child < 2; ++child) {
    for (int i = 0; i < kWritesPerProcess; ++i) {
      const std::string name = "Writer" + std::to_string(child) + "Value" + std::to_string(i);
      EXPECT_EQ(Read(name), RegistryValue(std::to_string(i))) << name;
    }
  }
}

TEST_F(RegistryStoreTest, ADamagedFileReadsWhatItCanAndAWriteKeepsTheRest) {
  // The header without its closing bracket names the same key as the one above it, so Zoom belongs
  // to that key whether the line is taken for a header or for noise.
  const std::string damaged =
      "garbage before any section\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Corvane\\Corvane Vexoro]\n"
      "\"Latitude\"=\"51.5\"\n"
      "\"Longitude\"=dword:nothex\n"
      "this line means nothing\n"
      "\"Temperature\"=\"broken\\x\"\n"
      "[HKEY_CURRENT_USER\\SOFTWARE\\Corvane\\Corvane Vexoro\n"
      "\"Zoom\"=\"1\"\n"
      "\x01\x02\xff binary\n";
  WriteFile(userFile(), damaged);
  EXPECT_EQ(Read("Latitude"), RegistryValue(std::string("51.5")));
  EXPECT_EQ(Read("Longitude"), std::nullopt);
  EXPECT_EQ(Read("Temperature"), std::nullopt);
  EXPECT_EQ(Read("Zoom"), RegistryValue(std::string("1")));

  // The Longitude in the file cannot be read as a value, so this write has to add a line that can,
  // whereas the next one replaces a good value.
  store().WriteString(kKey, "Longitude", "-0.1");
  store().WriteString(kKey, "Latitude", "48.1");
  EXPECT_EQ(Read("Longitude"), RegistryValue(std::string("-0.1")));
  EXPECT_EQ(Read("Latitude"), RegistryValue(std::string("48.1")));
  const std::string rewritten = FileText(userFile());
  std::istringstream lines(damaged);
  for (std::string line; std::getline(lines, line);) {
    // The one line that may change. The unreadable Longitude line is not exempt: it must still be
    // there beside the new one.
    if (line == "\"Latitude\"=\"51.5\"") continue;
    EXPECT_NE(rewritten.find(line + "\n"), std::string::npos) << "lost: " << line;
  }
}

TEST_F(RegistryStoreTest, AnUnreadableFileReadsAsMissingAndIsNotOverwritten) {
  std::filesystem::create_directories(userFile());  // a folder where the file should be
  RegistryStore registry = store();
  EXPECT_EQ(Read("Latitude"), std::nullopt);
  EXPECT_FALSE(registry.KeyExists(RegistryHive::CurrentUser, kKey));
  // Treating what cannot be read as an empty store would let a write destroy it, so the write is
  // refused though reads merely find nothing.
  EXPECT_THROW(registry.WriteString(kKey, "Latitude", "51.5"), RegistryWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(userFile()));
}

TEST_F(RegistryStoreTest, ThisUsersStoreFollowsTheEnvironment) {
  // The user's file is expected at Corvane/registry.reg below this folder, which is what
  // userFile() gives.
  const ScopedEnvironment config("XDG_CONFIG_HOME", folder_.string());
  {
    // The block ends this guard before another one is made for the same variable.
    const ScopedEnvironment machine("CORVANE_MACHINE_REGISTRY", machineFile().string());
    const RegistryStore registry = RegistryStore::ForThisUser();
    EXPECT_EQ(registry.currentUserFile(), userFile());
    EXPECT_EQ(registry.localMachineFile(), machineFile());
  }
  const ScopedEnvironment noMachine("CORVANE_MACHINE_REGISTRY", std::nullopt);
  // Without the variable, the machine's file is at a fixed path.
  EXPECT_EQ(RegistryStore::ForThisUser().localMachineFile(), "/etc/corvane/machine.reg");
}

}  // namespace
}  // namespace corvane::platform
