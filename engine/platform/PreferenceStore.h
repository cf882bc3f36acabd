#pragma once
// PreferenceStore: the player's settings and small saved values, one SQLite file (prefs.sqlite
// in the data folder). Each key holds a 32-bit int or a text; reading a key as the other type,
// or a key that is absent, gives the caller's default, and setting a key as the other type
// replaces it. Every Set is committed at once (WAL, synchronous=NORMAL), so a crash or kill
// loses nothing already set and the frame never waits for the disk to sync: the write-ahead log
// is copied into the file only by Checkpoint (at scene changes) and on close, never by a write. A batch
// (BeginBatch/CommitBatch, or a PreferenceBatch) groups writes that belong together, such as a
// purchase, into one commit: after a kill the file holds all of them or none.
// A file that cannot be opened, is not a database or fails its quick check is moved aside
// (see StoreQuarantine) and a fresh store starts; nothing is overwritten or deleted. If no store
// can be created there at all, the store lives in memory for the run. Both are logged ("Prefs").

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class PreferenceStore {
public:
    struct Entry {
        std::string key;
        bool isInt = false;
        int intValue = 0; // when isInt
        std::string text; // when !isInt
    };

    /// Opens or creates the store, creating missing parent folders.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view text);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Every entry, ordered by key (debug dumps).
    std::vector<Entry> Entries() const;

    /// Starts a batch: the writes up to the matching CommitBatch are committed together. A batch
    /// begun inside another joins it, and only the outermost CommitBatch commits. Reads inside a
    /// batch see its writes. If a write of the batch fails, the whole batch is rolled back and
    /// its remaining writes are refused, so it never lands in part.
    void BeginBatch();
    void CommitBatch();
    /// True between the outermost BeginBatch and its CommitBatch.
    bool InBatch() const { return batchDepth_ > 0; }

    /// Copies the committed writes from the write-ahead log into the file, without waiting for
    /// readers of other processes. Writes never do this on their own (it syncs the disk and would
    /// stall a frame); the engine calls it when a scene opens, and closing the store does it too.
    /// Does nothing inside a batch.
    void Checkpoint();

    const std::filesystem::path& File() const { return file_; }
    /// True when the file could not be used and values last only for this run.
    bool IsInMemory() const { return inMemory_; }

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    // Prepared once and kept for the store's life; keys and values are always bound parameters.
    struct Statements {
        Statement select;
        Statement upsert;
        Statement remove;
        Statement removeAll;
        Statement selectAll;
    };

    struct OpenFailure {
        std::string reason;
        bool fileIsUnusable = false; // not a database, corrupt or unopenable: move it aside
    };

    bool TryOpen(const std::string& location, OpenFailure& failure);
    void OpenInMemory(std::string_view reason);
    // Runs a write whose parameters are bound; a failure is logged as "cannot <action> <key>".
    void RunWrite(sqlite3_stmt* statement, std::string_view action, std::string_view key);
    // False (after an error line) when the write must not run because its batch was rolled back.
    bool MayWrite(std::string_view action, std::string_view key) const;
    // Gives up the open batch after a failed write; its later writes are refused.
    void AbandonBatch();

    std::filesystem::path file_;
    bool inMemory_ = false;
    int batchDepth_ = 0;
    bool batchAbandoned_ = false; // the open batch was rolled back
    // Declared before the statements so it is closed after they are finalized.
    Database db_;
    Statements statements_;
};
