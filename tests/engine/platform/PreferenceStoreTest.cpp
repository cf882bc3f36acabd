/*
 * Tests the SQLite-backed preference store against real files in a folder private to each test.
 * Values are written through one store and then checked through a reopened store or a separate
 * SQLite connection, so that what reached the disk is judged and not what the object remembers.
 * Further groups cover files the store cannot use, which are moved aside under a quarantine name,
 * batches that commit whole or not at all, and the moment the write-ahead log is copied into the
 * main file. Log lines are counted exactly, so tests clear the history after any noisy
 * preparation.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/PreferenceBatch.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <algorithm>
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using platform_tests::LoggedLines;
using platform_tests::ReadFile;
using platform_tests::TempFolder;
using platform_tests::WriteFile;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { platform_tests::StartLogCapture(); }

    fs::path StorePath() const { return folder_.Path() / "prefs.sqlite"; }

    // Lists the files moved aside, sorted because a directory iterator promises no order. A
    // companion's name is the moved store's name plus a suffix, so the store comes before its
    // companions and front() is the store itself.
    std::vector<fs::path> QuarantinedFiles() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(folder_.Path())) {
            if (item.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
                found.push_back(item.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // The fixture is built anew for each test, giving each its own folder. Stores are locals of
    // the test body, so they are closed before the folder is removed.
    TempFolder folder_;
};

// Reads one value through SQLite directly, as another process would see the file.
std::optional<std::string> ReadFromOtherConnection(const fs::path& file, const char* sql) {
    // Gives nullopt when the file cannot be opened, the statement does not compile, or no row
    // comes back. Read-only access keeps the check from creating the file it is looking for.
    sqlite3* db = nullptr;
    std::optional<std::string> result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and dies with it, so it is copied into the string
            // before the finalize below.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // success branch; closing null does nothing.
    sqlite3_close(db);
    return result;
}

TEST_F(PreferenceStoreTest, AnAbsentKeyReadsAsTheDefault) {
    PreferenceStore store(StorePath());

    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(PreferenceStoreTest, ReadWithTheOtherTypeReturnsTheDefault) {
    PreferenceStore store(StorePath());
    store.SetInt("laps", 5);
    store.SetString("digits", "42"); // text that looks like a number stays text

    EXPECT_EQ(store.GetString("laps", "none"), "none");
    // The text "42" is not converted to a number on reading, so the default comes back.
    EXPECT_EQ(store.GetInt("digits", -1), -1);
    EXPECT_TRUE(store.HasKey("laps"));
    EXPECT_TRUE(store.HasKey("digits"));
}

TEST_F(PreferenceStoreTest, SettingAKeyWithTheOtherTypeReplacesIt) {
    {
        PreferenceStore store(StorePath());
        store.SetInt("int then text", 3);
        store.SetString("int then text", "three");
        store.SetString("text then int", "four");
        store.SetInt("text then int", 4);
    }
    // A fresh store shows that the new type reached the file. Two entries for four writes show
    // that each second write replaced a row instead of adding one beside it.
    PreferenceStore store(StorePath());

    EXPECT_EQ(store.GetString("int then text", ""), "three");
    EXPECT_EQ(store.GetInt("int then text", -1), -1);
    EXPECT_EQ(store.GetInt("text then int", -1), 4);
    EXPECT_EQ(store.GetString("text then int", "none"), "none");
    EXPECT_EQ(store.Entries().size(), 2u);
}

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
    struct IntCase {
        std::string key;
        int value;
    };
    struct TextCase {
        std::string key;
        std::string text;
    };
    // Keys are data and never part of the SQL: the one holding a DROP TABLE statement must come
    // back like the rest. "Key" and "key" hold different values, so folding case would make one of
    // them read wrong.
    const std::vector<IntCase> ints = {
        {"lowest", std::numeric_limits<int>::min()},
        {"highest", std::numeric_limits<int>::max()},
        {"zero", 0},
        {"", -1}, // the empty key is a key like any other
        {"'; DROP TABLE preferences; --", 1},
        {"Key", 2}, // keys are case-sensitive
        {"key", 3},
    };
    // The NUL case passes its length, 3, because a plain C string would end after the first
    // letter. It shows that the text is stored by length and not up to a terminator.
    const std::vector<TextCase> texts = {
        {"empty", ""},
        {"unicode", "Dünen \xE2\x9C\x93 \xE7\xA0\x82"},
        {"embedded nul", std::string("a\0b", 3)},
        {"quotes", "it's \"quoted\"; --"},
        {"long", std::string(100'000, 'x')},
    };
    {
        PreferenceStore store(StorePath());
        for (const auto& c : ints) {
            store.SetInt(c.key, c.value);
        }
        for (const auto& c : texts) {
            store.SetString(c.key, c.text);
        }
    }
    PreferenceStore store(StorePath());

    for (const auto& c : ints) {
        // The default differs from every value written, so a lost key cannot pass for a stored
        // one.
        EXPECT_EQ(store.GetInt(c.key, 12345), c.value) << "key \"" << c.key << '"';
    }
    for (const auto& c : texts) {
        EXPECT_EQ(store.GetString(c.key, "default"), c.text) << "key \"" << c.key << '"';
    }
    EXPECT_EQ(store.Entries().size(), ints.size() + texts.size());
    EXPECT_FALSE(store.IsInMemory());
    EXPECT_THAT(QuarantinedFiles(), IsEmpty());
    EXPECT_THAT(LoggedLines(LogLevel::Error, "Prefs"), IsEmpty());
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeletedAfterReopen) {
    {
        PreferenceStore store(StorePath());
        store.SetInt("kept", 1);
        store.SetInt("dropped", 2);
        store.DeleteKey("dropped");
        // Deleting a key that does not exist must neither fail nor disturb the other rows.
        store.DeleteKey("never there");
    }
    {
        PreferenceStore store(StorePath());
        EXPECT_FALSE(store.HasKey("dropped"));
        EXPECT_EQ(store.GetInt("kept", 0), 1);
        store.DeleteAll();
    }
    PreferenceStore store(StorePath());

    EXPECT_THAT(store.Entries(), IsEmpty());
}

TEST_F(PreferenceStoreTest, EntriesListEveryKeyInOrderWithItsType) {
    // Written in reverse key order, so a listing in order of insertion would fail below.
    PreferenceStore store(StorePath());
    store.SetString("b.name", "dune");
    store.SetInt("a.laps", 9);

    const auto entries = store.Entries();

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "a.laps");
    EXPECT_TRUE(entries[0].isInt);
    EXPECT_EQ(entries[0].intValue, 9);
    EXPECT_EQ(entries[1].key, "b.name");
    EXPECT_FALSE(entries[1].isInt);
    EXPECT_EQ(entries[1].text, "dune");
}

TEST_F(PreferenceStoreTest, EverySetIsCommittedAtOnceInWalMode) {
    PreferenceStore store(StorePath());
    store.SetString("car", "sandpiper");

    // Read while the store is still open: the value must already be in the committed file.
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), "SELECT value FROM preferences WHERE key = 'car'"),
              "sandpiper");
    // WAL mode is recorded in the database file, which is why a second connection can see it.
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), "PRAGMA journal_mode"), "wal");
}

TEST_F(PreferenceStoreTest, ASetSurvivesTheProcessBeingKilled) {
    const fs::path file = StorePath();
    // EXPECT_EXIT runs the block in a child process, so only the child dies. SIGKILL cannot be
    // caught: no destructor runs and SQLite gets no chance to close, which leaves only what SetInt
    // had already committed. The empty pattern accepts any stderr output.
    EXPECT_EXIT(
        {
            auto* store = new PreferenceStore(file); // never closed: the kill comes first
            store->SetInt("best lap", 4242);
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    PreferenceStore store(file);

    EXPECT_EQ(store.GetInt("best lap", 0), 4242);
}

TEST_F(PreferenceStoreTest, MissingParentFoldersAreCreated) {
    // Two folder levels are missing, so creating just the last one would not be enough.
    const fs::path file = folder_.Path() / "data" / "profile" / "prefs.sqlite";
    {
        PreferenceStore store(file);
        store.SetInt("volume", 8);
        EXPECT_FALSE(store.IsInMemory());
    }
    PreferenceStore store(file);

    EXPECT_EQ(store.GetInt("volume", 0), 8);
}

TEST_F(PreferenceStoreTest, AnUnusableFolderKeepsTheStoreInMemory) {
    // A plain file stands where the parent folder should be. No folder can be created there
    // whatever rights the test runs with, which a write-protected folder would not guarantee for
    // root.
    const fs::path notAFolder = folder_.Path() / "plain-file";
    WriteFile(notAFolder, "not a folder");
    const fs::path file = notAFolder / "prefs.sqlite";

    PreferenceStore store(file);
    store.SetInt("volume", 8);

    EXPECT_TRUE(store.IsInMemory());
    EXPECT_EQ(store.GetInt("volume", 0), 8);
    // The obstacle belongs to someone else and must be left as it was.
    EXPECT_EQ(ReadFile(notAFolder), "not a folder");
    const auto errors = LoggedLines(LogLevel::Error, "Prefs");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr(file.parent_path().string()));
    EXPECT_THAT(errors[0].message, HasSubstr("in memory"));
}

// Damages the table page of a healthy store: the header still reads as a database, so only
// the quick check can tell.
void DamageTablePage(const fs::path& file) {
    {
        // The scope closes the store before the bytes are read, so that the rows are in the main
        // file and not only in its log.
        PreferenceStore store(file);
        for (int i = 0; i < 200; ++i) {
            store.SetString("key " + std::to_string(i), std::string(64, 'v'));
        }
    }
    std::string bytes = ReadFile(file);
    const std::size_t pageSize = 4096;
    // 200 values of 64 bytes are 12,800 bytes, more than three pages of 4096 (12,288), so the page
    // overwritten below exists and is not the last one.
    ASSERT_GE(bytes.size(), 3 * pageSize);
    // Overwrites bytes 4096 to 8191, the second page. The first page, with the file header and the
    // schema, stays intact.
    for (std::size_t i = pageSize; i < 2 * pageSize; ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteFile(file, bytes);
}

// A healthy SQLite file of another schema, as another program would leave it.
void CreateDatabase(const fs::path& file, const char* schema) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << schema;
    sqlite3_close(db);
}

// One way to make the store file unusable. `damage` runs first and creates the file; the
// companions are then written beside it with known text, so that they can be recognised after the
// move.
struct CorruptionCase {
    const char* name;
    void (*damage)(const fs::path& file);
    std::vector<std::string> companions; // suffixes of companion files present beside it
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const CorruptionCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class PreferenceStoreCorruptionTest : public PreferenceStoreTest,
                                      public ::testing::WithParamInterface<CorruptionCase> {};

TEST_P(PreferenceStoreCorruptionTest, AnUnusableFileIsMovedAsideAndAFreshStoreStarts) {
    const CorruptionCase& c = GetParam();
    c.damage(StorePath());
    for (const auto& suffix : c.companions) {
        WriteFile(StorePath().string() + suffix, "companion " + suffix);
    }
    // Taken before the store opens the file, so the comparison below shows that the move changed
    // nothing in it.
    const std::string damagedBytes = ReadFile(StorePath());
    // Preparing the damage may open a store itself, and its log lines must not count toward the
    // single error expected.
    platform_tests::StartLogCapture();

    {
        PreferenceStore store(StorePath());
        EXPECT_FALSE(store.IsInMemory());
        EXPECT_THAT(store.Entries(), IsEmpty());
        store.SetInt("fresh", 1);
    }

    const auto moved = QuarantinedFiles();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(moved.empty());
    const fs::path& movedStore = moved.front(); // its companions sort after it
    EXPECT_EQ(ReadFile(movedStore), damagedBytes);
    for (const auto& suffix : c.companions) {
        EXPECT_EQ(ReadFile(movedStore.string() + suffix), "companion " + suffix) << suffix;
    }
    // Everything moved must share one quarantine name. A different stem would mean that the store
    // and its companions were separated, or that a second move took place.
    for (const auto& file : moved) {
        EXPECT_TRUE(file.string().starts_with(movedStore.string())) << file << " is a second quarantine";
    }
    const auto errors = LoggedLines(LogLevel::Error, "Prefs");
    ASSERT_EQ(errors.size(), 1u);
    // The trailing space matters: the quarantine name begins with the store's path, so without the
    // space the moved name alone would satisfy this check.
    EXPECT_THAT(errors[0].message, HasSubstr(StorePath().string() + " "));
    EXPECT_THAT(errors[0].message, HasSubstr(movedStore.string()));
    EXPECT_EQ(errors[0].message.find('\n'), std::string::npos);

    // The replacement must be an ordinary store: opening it again logs no error and moves nothing
    // further.
    platform_tests::StartLogCapture();
    PreferenceStore reopened(StorePath());
    EXPECT_EQ(reopened.GetInt("fresh", 0), 1);
    EXPECT_THAT(LoggedLines(LogLevel::Error, "Prefs"), IsEmpty());
    EXPECT_EQ(QuarantinedFiles(), moved);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreCorruptionTest,
    ::testing::Values(
        CorruptionCase{
            "GarbageBytes",
            [](const fs::path& file) { WriteFile(file, std::string(8192, 'G') + "not a database"); },
            {}},
        CorruptionCase{"GarbageWithCompanions",
                       [](const fs::path& file) { WriteFile(file, "SQLite format 2 but not really"); },
                       {"-shm", "-wal"}},
        CorruptionCase{"DamagedTablePage", DamageTablePage, {}},
        CorruptionCase{
            "AnotherProgramsDatabase",
            [](const fs::path& file) { CreateDatabase(file, "CREATE TABLE scores (name, points)"); },
            {}},
        CorruptionCase{"OurTableBesideAnotherOne",
                       [](const fs::path& file) {
                           // A table called preferences with key and value columns is not enough
                           // when another table sits beside it. The file is moved aside with both
                           // tables instead of being used.
                           CreateDatabase(file,
                                          "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value "
                                          "NOT NULL) WITHOUT ROWID; CREATE TABLE saves (slot)");
                       },
                       {}},
        CorruptionCase{
            "OurTableNameWithOtherColumns",
            [](const fs::path& file) { CreateDatabase(file, "CREATE TABLE preferences (id, name, data)"); },
            {}},
        // SQLite may rebuild a -shm (it holds no data) but must not checkpoint into or drop the -wal.
        CorruptionCase{"DamagedTablePageWithWal", DamageTablePage, {"-wal"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Both queries go through a second connection, so they show committed values only; a missing row
// comes back as nullopt.
constexpr const char* kReadCash = "SELECT value FROM preferences WHERE key = 'cash'";
constexpr const char* kReadCar = "SELECT value FROM preferences WHERE key = 'car'";

TEST_F(PreferenceStoreTest, ABatchIsCommittedWholeWhenItsOutermostScopeEnds) {
    PreferenceStore store(StorePath());
    {
        const PreferenceBatch purchase(store);
        store.SetInt("cash", 500);
        {
            const PreferenceBatch inner(store); // joins the purchase
            store.SetString("car", "dune buggy");
        }
        // The inner scope has ended, but the batch lasts until the outermost one does.
        EXPECT_TRUE(store.InBatch());
        EXPECT_EQ(ReadFromOtherConnection(StorePath(), kReadCar), std::nullopt)
            << "the inner batch's end commits nothing";
        // The same connection sees its own uncommitted write, while the read above, from outside,
        // does not.
        EXPECT_EQ(store.GetInt("cash", 0), 500) << "reads inside a batch see its writes";
    }
    EXPECT_FALSE(store.InBatch());
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), kReadCash), "500");
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), kReadCar), "dune buggy");

    store.SetInt("cash", 400);
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), kReadCash), "400")
        << "a write after a batch commits at once";
}

TEST_F(PreferenceStoreTest, AKillInsideABatchKeepsNoneOfItAndEverythingBefore) {
    const fs::path file = StorePath();
    EXPECT_EXIT(
        {
            auto* store = new PreferenceStore(file); // never closed: the kill comes first
            store->SetInt("cash", 1000);
            store->BeginBatch();
            store->SetInt("cash", 0);
            store->SetString("car", "sandpiper");
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");

    // SQLite drops the unfinished transaction when the file is next opened, leaving the 1000
    // committed before the batch.
    PreferenceStore store(file);

    // The default of -1 tells the outcomes apart: 0 would mean that part of the batch was kept, -1
    // that the earlier write was lost.
    EXPECT_EQ(store.GetInt("cash", -1), 1000);
    EXPECT_FALSE(store.HasKey("car"));
}

TEST_F(PreferenceStoreTest, ABatchThatCannotStartRefusesItsWritesAndTheNextWriteWorks) {
    PreferenceStore store(StorePath());
    store.SetInt("cash", 1000);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without writing anything. SQLite allows one
    // writer at a time, so the store's batch cannot start while this is held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK)
        << "another process holds the write lock";
    {
        const PreferenceBatch purchase(store);
        store.SetInt("cash", 0);
        store.SetString("car", "sandpiper");
    }
    // The lock is released before the checks, and a rollback of an empty transaction leaves no
    // change that could be mistaken for the store's.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(store.GetInt("cash", -1), 1000);
    EXPECT_FALSE(store.HasKey("car"));
    const auto errors = LoggedLines(LogLevel::Error, "Prefs");
    // The writes inside the failed batch must not fall back to committing one by one, since that
    // could keep half a purchase. The order is start, cash, car, so the last line names the car.
    ASSERT_EQ(errors.size(), 3u) << "the failed start, then one line per refused write";
    EXPECT_THAT(errors[0].message, HasSubstr("cannot start a batch"));
    EXPECT_THAT(errors[2].message, HasSubstr("\"car\""));

    // The refusal ends with the batch's scope: this write commits at once again.
    store.SetInt("cash", 900);
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), kReadCash), "900");
}

} // namespace

namespace {

// Makes something other than a regular file at `path`.
struct OddFileCase {
    const char* name;
    const char* suffix; // "" for the store file itself, else the companion that is odd
    void (*make)(const fs::path& path);
    fs::file_type movedType; // what the moved entry is (a link keeps being a link)
    // Text the error must contain. It starts with the name of the odd file, so a fault in a
    // companion is not blamed on the store.
    const char* reason;
};

void PrintTo(const OddFileCase& c, std::ostream* out) {
    *out << c.name;
}

class PreferenceStoreOddFileTest : public PreferenceStoreTest,
                                   public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(PreferenceStoreOddFileTest, IsRefusedWithoutOpeningAndMovedAsideForAFreshStore) {
    const OddFileCase& c = GetParam();
    if (c.suffix[0] != '\0') {
        // An odd companion needs a real store beside it. The temporary is destroyed at the end of
        // this statement, which closes the store and leaves the companion's name free for `make`.
        PreferenceStore(StorePath()).SetInt("kept with its companion", 1);
    }
    c.make(StorePath().string() + c.suffix);
    platform_tests::StartLogCapture();

    {
        PreferenceStore store(StorePath()); // a FIFO opened for reading would block here
        EXPECT_FALSE(store.IsInMemory());
        store.SetInt("fresh", 1);
    }

    const auto moved = QuarantinedFiles();
    ASSERT_FALSE(moved.empty());
    // With an empty suffix this is the moved store itself. Otherwise the companion is looked for
    // under the same quarantine name, which shows that the two moved together.
    const fs::path oddMoved = moved.front().string() + c.suffix;
    // symlink_status looks at the link and not at its target, so a moved link to a device still
    // reports as a link.
    EXPECT_EQ(fs::symlink_status(oddMoved).type(), c.movedType) << oddMoved;
    const auto errors = LoggedLines(LogLevel::Error, "Prefs");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0].message, HasSubstr(c.reason));
    EXPECT_THAT(errors[0].message, HasSubstr(moved.front().string()));
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("fresh", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceStoreOddFileTest,
    ::testing::Values(
        OddFileCase{"Fifo", "", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
                    fs::file_type::fifo, "prefs.sqlite is a FIFO"},
        OddFileCase{"Directory", "",
                    [](const fs::path& p) {
                        // With a file inside, the folder is not empty, so a plain remove would
                        // refuse it while a rename carries it along whole.
                        fs::create_directories(p / "inside");
                        WriteFile(p / "inside" / "note", "the player's");
                    },
                    fs::file_type::directory, "prefs.sqlite is a directory"},
        OddFileCase{"LinkToADevice", "", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                    fs::file_type::symlink, "prefs.sqlite is a symbolic link to a character device"},
        OddFileCase{"LinkToNothing", "",
                    [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
                    fs::file_type::symlink, "prefs.sqlite is a symbolic link to nothing"},
        OddFileCase{"WalThatIsAFifo", "-wal",
                    [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo,
                    "prefs.sqlite-wal is a FIFO"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, ALinkToAStoreElsewhereIsUsedAsTheStore) {
    const fs::path real = folder_.Path() / "synced" / "prefs.sqlite";
    // The store creates the "synced" folder by itself, and it is closed before the link is made.
    PreferenceStore(real).SetInt("laps", 3);
    fs::create_symlink(real, StorePath());

    PreferenceStore store(StorePath());

    // Being a link is no reason for refusal; what counts is the target, here a regular file
    // holding a usable store.
    EXPECT_EQ(store.GetInt("laps", 0), 3);
    EXPECT_THAT(QuarantinedFiles(), IsEmpty());
    EXPECT_THAT(LoggedLines(LogLevel::Error, "Prefs"), IsEmpty());
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsSaidToStartAFreshStore) {
    // SQLite takes a file of zero bytes for a new, empty database, so the store can go on in
    // place. That is why a warning is expected here, with no error and no quarantine.
    WriteFile(StorePath(), "");
    {
        PreferenceStore store(StorePath());
        EXPECT_FALSE(store.IsInMemory());
        store.SetInt("volume", 4);
    }
    const auto warnings = LoggedLines(LogLevel::Warning, "Prefs");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0].message, HasSubstr(StorePath().string() + " is empty (0 bytes)"));
    EXPECT_THAT(LoggedLines(LogLevel::Error, "Prefs"), IsEmpty());
    EXPECT_THAT(QuarantinedFiles(), IsEmpty());

    // Drops the first opening's warning, so the empty history below speaks for the second opening
    // alone.
    platform_tests::StartLogCapture();
    EXPECT_EQ(PreferenceStore(StorePath()).GetInt("volume", 0), 4);
    EXPECT_THAT(Log::History(), IsEmpty()) << "a store that has been written to is not empty any more";
}

} // namespace

namespace {

// Does not throw: for a file that cannot be measured it returns the largest value of the type.
std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code ignored;
    return fs::file_size(file, ignored);
}

TEST_F(PreferenceStoreTest, WritesNeverCheckpointOnTheirOwnAndCheckpointCopiesTheLogIntoTheFile) {
    PreferenceStore store(StorePath());
    // Measured after opening, so that any setup done by the constructor is not taken for growth
    // caused by the writes.
    const std::uintmax_t fileBefore = SizeOf(StorePath());
    // The remainder by 20 keeps rewriting the same 20 keys, so the log grows with each write while
    // the data stays small. 1,500 values of over 3,000 bytes make more than 4.5 million bytes of
    // log, above the 1,000 pages of 4096 bytes (4,096,000) checked below.
    for (int i = 0; i < 1500; ++i) { // beyond SQLite's automatic checkpoint at 1,000 pages
        store.SetString("lap " + std::to_string(i % 20), std::to_string(i) + std::string(3000, 'x'));
    }
    EXPECT_EQ(SizeOf(StorePath()), fileBefore) << "no write copied the log into the file";
    EXPECT_GT(SizeOf(StorePath().string() + "-wal"), 1000u * 4096u);

    store.Checkpoint();

    // 20 keys of at least 3,000 bytes come to 60,000 bytes, which the file can only reach once the
    // log has been copied.
    EXPECT_GT(SizeOf(StorePath()), 20u * 3000u) << "the values are in the file itself now";
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), "SELECT count(*) FROM preferences"), "20");
}

TEST_F(PreferenceStoreTest, ACheckpointInsideABatchWaitsForItsEnd) {
    PreferenceStore store(StorePath());
    const std::uintmax_t fileBefore = SizeOf(StorePath());
    // Committed before the batch and large enough that copying it would visibly grow the file.
    store.SetString("ghost lap", std::string(50'000, 'g'));
    {
        const PreferenceBatch batch(store);
        store.SetInt("cash", 1);
        // The batch's transaction is still open, so the call must leave the file as it is even
        // though the log already holds a committed value.
        store.Checkpoint();
        EXPECT_EQ(SizeOf(StorePath()), fileBefore);
    }
    // The checkpoint request must not disturb the batch, whose write still commits when the scope
    // ends.
    EXPECT_EQ(ReadFromOtherConnection(StorePath(), kReadCash), "1");
}

} // namespace
