/*
 * Keeps int and text preferences in one SQLite table and carries on when the file cannot be used.
 * The constructor opens and verifies the file; an unusable one is moved aside and a fresh one
 * tried once, and if no file can be used an in-memory database takes over. Reads and writes share
 * statements prepared at open, and each use resets its statement afterwards. Without any database,
 * reads give defaults and writes do nothing. Nested batches share one transaction; a failed write
 * rolls it back and blocks further writes until the outermost CommitBatch.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/StoreFileCheck.h"
#include "engine/platform/StoreQuarantine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMilliseconds = 2000;
// SQLite takes this name as a request for a private database in memory. TryOpen also compares
// against it to skip the checks that make sense only for files.
constexpr const char* kInMemory = ":memory:";

// "value" has no declared type, so SQLite keeps what each value was bound as: an int stays an
// INTEGER and a text stays TEXT, even "42".
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                     "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM preferences WHERE key = ?1";
// "excluded" is the row the insert tried to add, so an existing key takes over the new value
// together with its type, even when it changes from int to text.
constexpr const char* kUpsert = "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM preferences";
constexpr const char* kSelectAll = "SELECT key, value FROM preferences ORDER BY key";

// One use of a kept statement; leaves it ready for the next use however the call ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // A SELECT stopped after its first row keeps its read transaction open until it is reset,
        // which would hold back checkpoints of the log.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the bytes, so `text` must stay
// valid until the bindings are cleared. StatementUse clears them before the calling method
// returns, while the caller's view is still alive.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty string_view may have no data pointer, which SQLite would bind as NULL.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

// Values written by something else (a REAL, a BLOB, an int beyond 32 bits) read as absent.
std::optional<int> ColumnInt(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    // Read as 64 bits first: sqlite3_column_int would silently cut 3000000000 down to its low 32
    // bits, whereas here it fails the range check and reads as absent.
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> ColumnText(sqlite3_stmt* statement, int column) {
    // The type is asked before the text is fetched, because sqlite3_column_text converts other
    // types and would make an INTEGER look like a text.
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Asked after sqlite3_column_text, so it counts the bytes of the UTF-8 form. Using the size
    // rather than a terminator keeps texts with embedded zero bytes whole.
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(size));
}

// SQLite's reports (a quick check lists one problem per line) must fit one log line.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

bool IsUnusableFileCode(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT. Codes outside these three, such as a busy or full
    // disk, do not condemn the file, so it is left where it is.
    const int primary = rc & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    // sqlite3_open_v2 can leave no handle at all when memory runs out; then only the code itself
    // can be put into words.
    return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Runs PRAGMA quick_check before anything writes to the file, and turns off the checkpoint on
// close until the file is known to be ours, so a damaged or foreign file and its -wal are moved
// aside as they were. SQLITE_OK when healthy; otherwise an error code, and `verdict` holds SQLite's findings
// when the check ran but found damage.
int QuickCheck(sqlite3* db, std::string& verdict) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            verdict = ColumnText(statement, 0).value_or("no verdict");
            // A healthy file yields exactly one row, "ok". Another text in the first row, or
            // anything but the end after "ok", counts as corruption.
            rc = verdict == "ok" && sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : SQLITE_CORRUPT;
        }
    }
    // Finalizing a null statement does nothing, so this also covers a failed prepare.
    sqlite3_finalize(statement);
    if (rc == SQLITE_OK) {
        // An empty verdict tells TryOpen to describe the error code instead, so "ok" must not
        // remain in it after success.
        verdict.clear();
    }
    return rc;
}

// WAL with synchronous=NORMAL: each commit is durable against a crash of the game without
// waiting for the disk on every write. `journalMode` receives the mode SQLite settled on.
int Configure(sqlite3* db, std::string& journalMode) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            journalMode = ColumnText(statement, 0).value_or("");
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    // No checkpoint on a write: the one in a thousand that would run it waits for two disk syncs.
    for (const char* sql : {"PRAGMA synchronous=NORMAL", "PRAGMA wal_autocheckpoint=0", kCreateTable}) {
        // The first failure skips the remaining statements and is what the caller gets. With
        // automatic checkpoints off, the log keeps growing until Checkpoint() runs or the store
        // closes.
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        }
    }
    return rc;
}

// Any column converted to text, as SQLite converts it (schema queries mix ints and texts).
std::string AsText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string() : std::string(text);
}

// Runs a query and hands each row's first two columns (as text) to `row`.
template <class Row>
int ForEachRow(sqlite3* db, const char* sql, Row&& row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // SQLITE_OK keeps the loop going: a row is delivered and rc set back to it, while the end or
    // an error stops the loop. A failed prepare never enters it. The normal end, SQLITE_DONE, is
    // then reported as SQLITE_OK.
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(AsText(statement, 0), AsText(statement, 1));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Whether the file is a preference store (or still empty): only the table "preferences" with the
// columns key and value, besides SQLite's own. `foreign` describes anything else found.
int CheckSchema(sqlite3* db, std::string& foreign) {
    constexpr std::size_t kMostNamed = 3;
    // Collects everything that is not the expected table, indexes, views and triggers included. An
    // empty database has neither and passes. A foreign schema still returns SQLITE_OK with
    // `foreign` set, so the caller has to look at both.
    std::vector<std::string> others;
    bool hasTable = false;
    // In LIKE a bare underscore matches any character; the escape makes it literal, so a table
    // called "sqliteX" is still reported and only names beginning with "sqlite_" are left out.
    int rc =
        ForEachRow(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                   [&](const std::string& type, const std::string& name) {
                       if (type == "table" && name == "preferences") {
                           hasTable = true;
                       } else {
                           others.push_back(fmt::format("{} \"{}\"", type, name));
                       }
                   });
    std::vector<std::string> columns;
    // Each entry is the column name followed by its place in the primary key, 0 for none. The
    // table made by kCreateTable gives "key1" and "value0" in that order; swapped columns, an
    // extra one or another primary key give a different list.
    if (rc == SQLITE_OK && hasTable) {
        rc = ForEachRow(
            db, "SELECT name, pk FROM pragma_table_info('preferences') ORDER BY cid",
            [&](const std::string& name, const std::string& key) { columns.push_back(name + key); });
    }
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (!others.empty()) {
        // At most three objects are named to keep the message short: five tables give the first
        // three and " and 2 more".
        const std::size_t named = std::min(others.size(), kMostNamed);
        foreign = fmt::format(
            "it holds {}{} of another program", fmt::join(others.begin(), others.begin() + named, ", "),
            others.size() > named ? fmt::format(" and {} more", others.size() - named) : "");
    } else if (hasTable && columns != std::vector<std::string>{"key1", "value0"}) {
        foreign = "its table \"preferences\" has other columns than key and value";
    }
    return SQLITE_OK;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    // Looks at a symbolic link itself rather than its target, so a dangling link counts as present
    // and can be moved aside. A status error other than "not found" counts as present too.
    return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

} // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
    // Statements are finalized first, so this also checkpoints the WAL and removes -wal/-shm.
    if (sqlite3_close(db) != SQLITE_OK) {
        Log::Error("Prefs", fmt::format("closing the store failed: {}", sqlite3_errmsg(db)));
        sqlite3_close_v2(db);
    }
}

void PreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceStore::PreferenceStore(fs::path file) : file_(std::move(file)) {
    // A bare name and ":memory:" have no parent path, so no folder is created for them.
    if (file_.has_parent_path()) {
        std::error_code folderError;
        fs::create_directories(file_.parent_path(), folderError);
        if (folderError) {
            OpenInMemory(fmt::format("cannot create the store folder {}: {}", file_.parent_path().string(),
                                     folderError.message()));
            return;
        }
    }

    OpenFailure failure;
    if (TryOpen(file_.string(), failure)) {
        return;
    }
    // Only a file that can never serve as a store is moved. For a locked or read-only one the
    // constructor goes straight to the in-memory store, and the preferences in the file are still
    // there for the next run.
    if (failure.fileIsUnusable && Exists(file_)) {
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        std::error_code moveError;
        const fs::path movedTo = MoveStoreAside(file_, now, moveError);
        // An error does not mean the main file stayed: a non-empty movedTo says it was moved but
        // its companions were not. No fresh store is started then, since SQLite would pair a
        // leftover -wal with the new file.
        if (moveError) {
            OpenInMemory(movedTo.empty()
                             ? fmt::format("store file {} is unusable ({}) and could not be moved aside: {}",
                                           file_.string(), failure.reason, moveError.message())
                             : fmt::format("store file {} is unusable ({}); it was moved to {} but its "
                                           "companion files could not follow: {}",
                                           file_.string(), failure.reason, movedTo.string(),
                                           moveError.message()));
            return;
        }
        Log::Error("Prefs",
                   fmt::format("store file {} is unusable ({}); moved it to {} and started a fresh store",
                               file_.string(), failure.reason, movedTo.string()));
        // The one retry, now with nothing at the path. If it fails, `failure` holds the new
        // reason, which the message below reports.
        if (TryOpen(file_.string(), failure)) {
            return;
        }
    }
    OpenInMemory(fmt::format("cannot create the store {}: {}", file_.string(), failure.reason));
}

PreferenceStore::~PreferenceStore() = default;

// Opens and verifies `location` in local objects and replaces the members only at the very end. On
// false the members are as before and `failure` tells why, and whether the file itself is at
// fault.
bool PreferenceStore::TryOpen(const std::string& location, OpenFailure& failure) {
    const auto fail = [&](std::string reason, bool unusable) {
        failure = OpenFailure{std::move(reason), unusable};
        return false;
    };
    // These checks come before SQLite opens the path, since it would create or alter files next to
    // it. An empty file is only worth a warning: SQLite reads zero bytes as a new database.
    if (location != kInMemory) {
        if (std::string problem = NonRegularStoreFile(location); !problem.empty()) {
            return fail(problem + ", not a store file", true);
        }
        if (HasForeignHeader(location)) {
            return fail("not an SQLite database", true);
        }
        if (IsEmptyStoreFile(location)) {
            Log::Warning("Prefs",
                         fmt::format("store file {} is empty (0 bytes); it starts as a fresh store with "
                                     "no saved preferences",
                                     location));
        }
    }
    sqlite3* rawDb = nullptr;
    int rc = sqlite3_open_v2(location.c_str(), &rawDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes ownership before rc is looked at, because a failed open usually still returns a handle
    // that must be closed and that holds the error text.
    Database db(rawDb);
    const auto failWith = [&](int code) { return fail(Describe(db.get(), code), IsUnusableFileCode(code)); };
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    // SQLite falls back to a read-only handle when it may not write the file, and the open still
    // succeeds. The file is not marked unusable, so it is not moved aside.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return fail("the file is read-only", false);
    }
    // Set before the first query, so that the quick check, too, waits up to two seconds for
    // another process instead of failing as busy at once.
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMilliseconds);

    std::string verdict;
    rc = QuickCheck(db.get(), verdict);
    if (rc != SQLITE_OK) {
        // Without a verdict the check itself could not run, and the error code decides whether the
        // file is unusable. With one, the damage is proven.
        return verdict.empty() ? failWith(rc) : fail("quick check failed: " + OneLine(verdict), true);
    }
    std::string foreign;
    rc = CheckSchema(db.get(), foreign);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    if (!foreign.empty()) {
        return fail("not a preference store: " + foreign, true);
    }
    // Lets closing copy the log into the file again, which QuickCheck had switched off; the
    // returns between there and here close the database without doing so.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr); // the file is ours
    std::string journalMode;
    rc = Configure(db.get(), journalMode);
    if (rc != SQLITE_OK) {
        return failWith(rc);
    }
    // An in-memory database reports the mode "memory" and cannot use WAL, so it is left out of the
    // warning.
    if (journalMode != "wal" && location != kInMemory) {
        Log::Warning("Prefs", fmt::format("store {} runs in journal mode \"{}\" (WAL unavailable)", location,
                                          journalMode));
    }

    // Prepared into locals first: a half-opened store must not replace a working one.
    Statements statements;
    // Each statement is owned as soon as it is prepared. On a failure the locals are destroyed in
    // reverse order, the statements before `db`, as closing the database requires.
    for (auto [sql, slot] :
         {std::pair{kSelect, &statements.select}, std::pair{kUpsert, &statements.upsert},
          std::pair{kDelete, &statements.remove}, std::pair{kDeleteAll, &statements.removeAll},
          std::pair{kSelectAll, &statements.selectAll}}) {
        sqlite3_stmt* prepared = nullptr;
        rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        slot->reset(prepared);
        if (rc != SQLITE_OK) {
            return failWith(rc);
        }
    }
    // The old statements belong to the old database and have to be finalized before the next line
    // closes it.
    statements_ = Statements{};
    db_ = std::move(db);
    statements_ = std::move(statements);
    return true;
}

// The last resort of the constructor. If even this open fails, db_ stays null, and the public
// methods check for that before they touch a statement.
void PreferenceStore::OpenInMemory(std::string_view reason) {
    inMemory_ = true;
    Log::Error("Prefs",
               fmt::format("{}; preferences are kept in memory for this run and will not be saved", reason));
    OpenFailure failure;
    if (!TryOpen(kInMemory, failure)) {
        Log::Error("Prefs", fmt::format("cannot open an in-memory store either ({}); preferences read as "
                                        "defaults",
                                        failure.reason));
    }
}

// Expects the statement fully bound; the caller's StatementUse resets it afterwards. Outside a
// batch each write is its own transaction, so a failure loses that write alone.
void PreferenceStore::RunWrite(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
    if (!MayWrite(action, key)) {
        return;
    }
    if (sqlite3_step(statement) != SQLITE_DONE) {
        // The message is fetched before AbandonBatch, whose ROLLBACK would replace it.
        Log::Error("Prefs", fmt::format("cannot {} \"{}\": {}", action, key, sqlite3_errmsg(db_.get())));
        AbandonBatch();
    }
}

bool PreferenceStore::MayWrite(std::string_view action, std::string_view key) const {
    // After the rollback no transaction is open, so a later write of the same batch would commit
    // by itself and break "all or none". If the second of three writes fails, the first is undone
    // and the third is refused here.
    if (batchAbandoned_) {
        Log::Error("Prefs", fmt::format("cannot {} \"{}\": an earlier write of its batch failed, so the "
                                        "batch was rolled back",
                                        action, key));
        return false;
    }
    return true;
}

void PreferenceStore::AbandonBatch() {
    if (batchDepth_ == 0) {
        return;
    }
    // SQLite may already have rolled back on its own (a full disk, an I/O error).
    if (sqlite3_get_autocommit(db_.get()) == 0) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // Stays set until the outermost CommitBatch, however many inner batches end before it.
    batchAbandoned_ = true;
    Log::Error("Prefs", "the batch of writes was rolled back; none of it is saved");
}

void PreferenceStore::Checkpoint() {
    // A batch holds an open write transaction, within which SQLite refuses to checkpoint.
    if (!db_ || InBatch()) {
        return;
    }
    // PASSIVE copies what it can without waiting for readers or writers; the rest stays in the log
    // for a later call.
    const int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy means another process is in the way; the log is copied at the next chance.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Warning("Prefs", fmt::format("cannot checkpoint the store {}: {}", file_.string(),
                                          sqlite3_errmsg(db_.get())));
    }
}

void PreferenceStore::BeginBatch() {
    // The depth is raised before db_ is tested, so each BeginBatch pairs with a CommitBatch even
    // when there is no database.
    if (batchDepth_++ > 0 || !db_) {
        return;
    }
    // IMMEDIATE takes the write lock now, so waiting for another process happens here and not
    // halfway through the batch.
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Prefs", fmt::format("cannot start a batch of writes: {}; none of it is saved",
                                        sqlite3_errmsg(db_.get())));
        // Without a transaction the writes would commit one by one, so they are refused as if one
        // of them had failed.
        batchAbandoned_ = true;
    }
}

void PreferenceStore::CommitBatch() {
    assert(batchDepth_ > 0 && "CommitBatch without BeginBatch");
    // With two nested batches the inner call lowers the depth from 2 to 1 and returns; the outer
    // one reaches 0 and commits. The test for 0 keeps the count from going negative where assert
    // is compiled out.
    if (batchDepth_ == 0 || --batchDepth_ > 0) {
        return;
    }
    // Cleared together with reading it, so the next batch starts unblocked. An abandoned batch has
    // nothing left to commit.
    const bool abandoned = std::exchange(batchAbandoned_, false);
    if (abandoned || !db_) {
        return;
    }
    if (sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error("Prefs", fmt::format("cannot commit a batch of writes: {}; none of it is saved",
                                        sqlite3_errmsg(db_.get())));
        // A COMMIT that fails as busy leaves its transaction open. Unless it is rolled back, the
        // next BEGIN would fail and later single writes would join it unsaved.
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (!db_) {
        return defaultValue;
    }
    const StatementUse use(statements_.select.get());
    BindText(use.Get(), 1, key);
    if (sqlite3_step(use.Get()) != SQLITE_ROW) {
        return defaultValue;
    }
    // A text under this key is not converted: "42" stored by SetString still gives the default.
    return ColumnInt(use.Get(), 0).value_or(defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!db_) {
        return std::string(defaultValue);
    }
    const StatementUse use(statements_.select.get());
    BindText(use.Get(), 1, key);
    if (sqlite3_step(use.Get()) != SQLITE_ROW) {
        return std::string(defaultValue);
    }
    // The bytes are copied out here, before `use` resets the statement and ends the life of
    // SQLite's own buffer.
    auto text = ColumnText(use.Get(), 0);
    return text ? std::move(*text) : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (!db_) {
        return false;
    }
    const StatementUse use(statements_.select.get());
    BindText(use.Get(), 1, key);
    if (sqlite3_step(use.Get()) != SQLITE_ROW) {
        return false;
    }
    // True exactly for values that GetInt or GetString could return. A row holding a REAL, a BLOB
    // or the integer 3000000000 counts as absent, as it does for them.
    return sqlite3_column_type(use.Get(), 0) == SQLITE_TEXT || ColumnInt(use.Get(), 0).has_value();
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    if (!db_) {
        return;
    }
    const StatementUse use(statements_.upsert.get());
    BindText(use.Get(), 1, key);
    sqlite3_bind_int(use.Get(), 2, value);
    RunWrite(use.Get(), "save", key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view text) {
    if (!db_) {
        return;
    }
    const StatementUse use(statements_.upsert.get());
    BindText(use.Get(), 1, key);
    BindText(use.Get(), 2, text);
    RunWrite(use.Get(), "save", key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!db_) {
        return;
    }
    const StatementUse use(statements_.remove.get());
    BindText(use.Get(), 1, key);
    // Deleting an absent key also ends in SQLITE_DONE, so it is not an error.
    RunWrite(use.Get(), "delete", key);
}

void PreferenceStore::DeleteAll() {
    if (!db_) {
        return;
    }
    // This write does not go through RunWrite, so it has to respect an abandoned batch, and
    // abandon one on failure, by itself.
    if (!MayWrite("delete", "every key")) {
        return;
    }
    const StatementUse use(statements_.removeAll.get());
    if (sqlite3_step(use.Get()) != SQLITE_DONE) {
        Log::Error("Prefs", fmt::format("cannot delete all keys: {}", sqlite3_errmsg(db_.get())));
        AbandonBatch();
    }
}

// Entries come in key order, by bytes, as the query sorts them. Rows whose value is neither a text
// nor a 32-bit int are skipped, in line with HasKey.
std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
    std::vector<Entry> entries;
    if (!db_) {
        return entries;
    }
    const StatementUse use(statements_.selectAll.get());
    while (sqlite3_step(use.Get()) == SQLITE_ROW) {
        Entry entry;
        entry.key = ColumnText(use.Get(), 0).value_or("");
        if (const auto value = ColumnInt(use.Get(), 1)) {
            entry.isInt = true;
            entry.intValue = *value;
        } else if (auto text = ColumnText(use.Get(), 1)) {
            entry.text = std::move(*text);
        } else {
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
