/*
 * Registers a file system layer with SQLite that passes each call on to the former default and
 * counts the writes, truncations, syncs and deletions on the way. Open wraps each file in a record
 * holding the real one, and the forwarding functions unwrap it again. The four counted operations
 * call Step before they forward, so a kill leaves the chosen operation undone and the earlier ones
 * handed on. The counter and the kill point are shared by all files of the process, and Arm sets
 * both.
 */
#include "tests/support/SqliteKillSwitch.h"

#include <csignal>
#include <sqlite3.h>

namespace kill_tests {

namespace {

// Null until Install has run, which also makes it the mark that the layer is in place.
sqlite3_vfs* base = nullptr;
// Has static lifetime because SQLite keeps the pointer it is given at registration.
sqlite3_vfs layer{};
long count = 0;
long killAt = 0;

// With Arm(3), the first two operations go through and the third raises SIGKILL before it reaches
// the real file. With killAt at 0 it only counts, so a run after Arm(0) shows through Count how
// many kill points the same work has.
void Step() {
    ++count;
    if (killAt != 0 && count >= killAt) {
        std::raise(SIGKILL);
    }
}

// Our file record comes first; the default file system's record follows it in the same block.
struct CountedFile {
    // Must stay the first member: SQLite sees only a sqlite3_file pointer, and Real casts that
    // pointer back to the whole record.
    sqlite3_file header;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<CountedFile*>(file)->real;
}

// Closes the real file only; the memory of both records belongs to SQLite, which allocated them as
// one block.
int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    Step();
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    Step();
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    Step();
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* result) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// Shared-memory calls are forwarded without a Step, as are reads and locks, so they never shift
// the numbering of the kill points.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, pages);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// Version 3 forwards the shared-memory and memory-map calls a WAL store makes.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(file);
    // The address just past our record, in the extra room that Install requests through szOsFile.
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    // The real file system gets its own vfs pointer and its own file record, so it works as if the
    // layer were not there.
    const int rc = base->xOpen(base, name, counted->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even after a failed open.
    counted->header.pMethods = counted->real->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDirectory) {
    Step();
    return base->xDelete(base, name, syncDirectory);
}

} // namespace

void SqliteKillSwitch::Install() {
    // A second pass would find the layer itself as the default, and base would then forward to the
    // layer without end.
    if (base != nullptr) {
        return;
    }
    base = sqlite3_vfs_find(nullptr);
    // Copying the whole record keeps the calls that are not replaced below, such as those for
    // time, randomness and path names, going straight to the default file system's functions.
    layer = *base;
    layer.zName = "sandline-kill-switch";
    // SQLite allocates this many bytes for each open file: our record plus whatever the real file
    // system needs behind it.
    layer.szOsFile = static_cast<int>(sizeof(CountedFile)) + base->szOsFile;
    layer.pNext = nullptr;
    layer.xOpen = Open;
    layer.xDelete = Delete;
    // The 1 makes the layer the default, so connections that name no vfs use it.
    sqlite3_vfs_register(&layer, 1);
}

void SqliteKillSwitch::Arm(long killBefore) {
    count = 0;
    killAt = killBefore;
}

long SqliteKillSwitch::Count() {
    return count;
}

} // namespace kill_tests
