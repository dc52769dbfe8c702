/*
 * Tests a key-value store against real files in a temporary folder made fresh for each test.
 * Values are set by type, flushed to one JSON file through a temporary file and a rename, and then
 * read back by a second store, so that the result comes from disk and not from memory. Failures
 * are judged by the captured log lines, and writes are counted through the hook that runs before
 * the rename. The monitor, log sink and hook are process-wide, so the fixture clears them after
 * each test. Two tests fork, because they need a process that can die or give up its rights.
 */
#include "engine/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/monitor.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

// Keeps a copy of each event in arrival order. The tests declare it ahead of their stores, so
// those stores are destroyed first and the registered pointer outlives them.
struct KvRecorder : engine::Monitor {
    std::vector<engine::KvEvent> events;
    void onKv(const engine::KvEvent& e) override { events.push_back(e); }
};

// Reads in binary so that comparisons are byte for byte. A missing file and an empty one both come
// back as an empty string, so existence has to be checked separately.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, destroyed at the end of the statement, so the bytes are written out
// and the file closed before a store opens it. Existing content is truncated.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/store_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        file = dir / KeyValueStore::kFileName;
        // The sink captures the fixture itself, so it must be cleared before the fixture is
        // destroyed.
        engine::setLogSink([this](const engine::LogLine& line) { logLines.push_back(line.text); });
    }
    void TearDown() override {
        // The test body has already ended here, so a recorder local to it is gone and the monitor
        // still points at it. Clearing all three keeps one test's callbacks out of the next.
        engine::setMonitor(nullptr);
        engine::setLogSink(nullptr);
        KeyValueStore::setBeforeRenameHook(nullptr);
        fs::remove_all(dir);
    }

    fs::path dir;
    fs::path file;
    std::vector<std::string> logLines;
};

TEST_F(StoreTest, TypedValuesSurviveFlushAndReopen) {
    // Mixes a two-byte and a four-byte UTF-8 character with quotes, a newline and a tab, which
    // have to be escaped inside a JSON string and restored on reading.
    const std::string text = "h\xC3\xA9llo \"quoted\"\nsecond line\t\xF0\x9F\x98\x80";
    {
        KeyValueStore store;
        ASSERT_TRUE(store.setPath(dir.string()));
        store.setBoolForKey("isObbLoaded", true);
        store.setIntegerForKey("coins", -1234567);
        store.setFloatForKey("Scale_Ratio", 0.9f);
        store.setDoubleForKey("pi", 3.141592653589793);
        store.setStringForKey("name", text);
        store.setIntegerForKey("coins", 42);  // a second set replaces the first
        ASSERT_TRUE(store.flush());
    }
    // The writing store went out of scope above, so whatever this one answers was read from the
    // file.
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(file.string()));
    EXPECT_TRUE(reopened.getBoolForKey("isObbLoaded"));
    EXPECT_EQ(reopened.getIntegerForKey("coins"), 42);
    EXPECT_EQ(reopened.getFloatForKey("Scale_Ratio"), 0.9f);  // exact, not approximately
    EXPECT_EQ(reopened.getDoubleForKey("pi"), 3.141592653589793);
    EXPECT_EQ(reopened.getStringForKey("name"), text);
    EXPECT_TRUE(logLines.empty());
    // A completed flush renames the temporary file over the real one, so none is left beside it.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(StoreTest, AbsentKeysAnswerTheDefaults) {
    KeyValueStore store;
    ASSERT_TRUE(store.setPath(dir.string()));  // no file yet: empty, and nothing to complain about
    EXPECT_FALSE(store.getBoolForKey("missing"));
    EXPECT_TRUE(store.getBoolForKey("missing", true));
    EXPECT_EQ(store.getIntegerForKey("missing"), 0);
    EXPECT_EQ(store.getIntegerForKey("missing", 7), 7);
    EXPECT_EQ(store.getFloatForKey("missing"), 0.0f);
    EXPECT_EQ(store.getFloatForKey("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("missing"), 0.0);
    EXPECT_EQ(store.getDoubleForKey("missing", -2.25), -2.25);
    EXPECT_EQ(store.getStringForKey("missing"), "");
    EXPECT_EQ(store.getStringForKey("missing", "fallback"), "fallback");
    EXPECT_TRUE(logLines.empty());
    // Comparing addresses shows that both calls return the same object, not two equal ones.
    EXPECT_EQ(&KeyValueStore::instance(), &KeyValueStore::instance());
}

// A value is stored under one type and read back as each of the five. No path is set, so the
// conversions are checked purely in memory.
TEST_F(StoreTest, ValuesReadAsAnotherTypeConvert) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*store)(KeyValueStore&);
        bool asBool;
        int asInt;
        float asFloat;
        double asDouble;
        const char* asText;
    };
    // Defaults passed below are true, 99, 9.5 and 9.5: a value that does not convert answers them.
    const Case cases[] = {
        {"text 1", [](KeyValueStore& s) { s.setStringForKey("k", "1"); }, true, 1, 1.0f, 1.0, "1"},
        {"text 2.5", [](KeyValueStore& s) { s.setStringForKey("k", " 2.5 "); }, true, 2, 2.5f, 2.5, " 2.5 "},
        {"text -0", [](KeyValueStore& s) { s.setStringForKey("k", "-0"); }, false, 0, -0.0f, -0.0, "-0"},
        {"text true", [](KeyValueStore& s) { s.setStringForKey("k", "true"); }, true, 1, 1.0f, 1.0, "true"},
        {"text word", [](KeyValueStore& s) { s.setStringForKey("k", "abc"); }, true, 99, 9.5f, 9.5, "abc"},
        {"text 12abc", [](KeyValueStore& s) { s.setStringForKey("k", "12abc"); }, true, 99, 9.5f, 9.5, "12abc"},
        {"text huge", [](KeyValueStore& s) { s.setStringForKey("k", "1e20"); }, true, 2147483647, 1e20f, 1e20, "1e20"},
        {"bool false", [](KeyValueStore& s) { s.setBoolForKey("k", false); }, false, 0, 0.0f, 0.0, "false"},
        {"int 3", [](KeyValueStore& s) { s.setIntegerForKey("k", 3); }, true, 3, 3.0f, 3.0, "3"},
        {"float 0.9", [](KeyValueStore& s) { s.setFloatForKey("k", 0.9f); }, true, 0, 0.9f, 0.9, "0.9"},
        {"double -7.75", [](KeyValueStore& s) { s.setDoubleForKey("k", -7.75); }, true, -7, -7.75f, -7.75, "-7.75"},
    };
    // Text must be a number as a whole, blanks around it aside: " 2.5 " gives the integer 2, while
    // "12abc" gives the default 99. Integers are cut toward zero, so -7.75 becomes -7 and not -8,
    // and 1e20 stops at 2147483647.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyValueStore store;
        c.store(store);
        EXPECT_EQ(store.getBoolForKey("k", true), c.asBool);
        EXPECT_EQ(store.getIntegerForKey("k", 99), c.asInt);
        EXPECT_EQ(store.getFloatForKey("k", 9.5f), c.asFloat);
        // For the float 0.9 this expects exactly 0.9. Widening the float directly would give about
        // 0.89999998, so the conversion has to go by the short decimal text.
        EXPECT_EQ(store.getDoubleForKey("k", 9.5), c.asDouble);
        EXPECT_EQ(store.getStringForKey("k", "default"), c.asText);
    }
}

TEST_F(StoreTest, CorruptOrUnreadableFileLogsOneLineAndStartsEmpty) {
    // The bytes are held as std::string because the last row begins with a zero byte, which would
    // end a C string. Its explicit length of 11 is three raw bytes, a blank and seven letters.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"cut short", "{\"coins\": {\"kind\": \"int\", \"val"},
        {"not an object", "[1, 2, 3]"},
        {"entry without kind", "{\"coins\": {\"value\": \"5\"}}"},
        {"unknown kind", "{\"coins\": {\"kind\": \"blob\", \"value\": \"5\"}}"},
        {"value not text", "{\"coins\": {\"kind\": \"int\", \"value\": 5}}"},
        {"binary", std::string("\x00\xff\xfe garbage", 11)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Cleared for each case so that the count of one below belongs to this file alone.
        logLines.clear();
        writeBytes(file, bytes);
        KeyValueStore store;
        EXPECT_FALSE(store.setPath(dir.string()));
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(file.string()), std::string::npos) << logLines[0];
        EXPECT_EQ(store.getIntegerForKey("coins", -1), -1);
        EXPECT_EQ(readBytes(file), bytes);  // the evidence stays until a write succeeds
    }

    // The last case left a regular file under this name, and a folder cannot be created until it
    // is gone.
    fs::remove(file);
    fs::create_directory(file);  // a folder where the file should be cannot be read
    logLines.clear();
    KeyValueStore store;
    EXPECT_FALSE(store.setPath(dir.string()));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cannot read"), std::string::npos) << logLines[0];
}

// Content that was read but could not be parsed may be overwritten. This is the opposite of a file
// that could not be read at all, which a later test expects to stay untouched.
TEST_F(StoreTest, FlushReplacesACorruptFile) {
    writeBytes(file, "{broken");
    KeyValueStore store;
    EXPECT_FALSE(store.setPath(dir.string()));
    store.setIntegerForKey("coins", 5);
    ASSERT_TRUE(store.flush());
    KeyValueStore reopened;
    EXPECT_TRUE(reopened.setPath(dir.string()));
    EXPECT_EQ(reopened.getIntegerForKey("coins"), 5);
    EXPECT_EQ(logLines.size(), 1u);  // only the first load complained
}

TEST_F(StoreTest, FailedFlushLogsAndKeepsValuesInMemory) {
    // This store was never given a path, so its flush has nowhere to write.
    KeyValueStore noFile;
    noFile.setIntegerForKey("coins", 5);
    EXPECT_FALSE(noFile.flush());
    EXPECT_FALSE(noFile.flush());
    EXPECT_EQ(logLines.size(), 1u);  // said once, not on every flush
    EXPECT_EQ(noFile.getIntegerForKey("coins"), 5);

    logLines.clear();
    KeyValueStore missingFolder;
    // A missing folder looks the same as a missing file when opening, so this succeeds. The
    // failure shows only at the flush, which does not create folders.
    EXPECT_TRUE(missingFolder.setPath((dir / "no" / "such" / "folder").string()));
    missingFolder.setIntegerForKey("coins", 6);
    EXPECT_FALSE(missingFolder.flush());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cannot write"), std::string::npos) << logLines[0];
    EXPECT_EQ(missingFolder.getIntegerForKey("coins"), 6);
}

TEST_F(StoreTest, CrashBetweenTempWriteAndRenameLeavesTheOldStoreWhole) {
    KeyValueStore store;
    ASSERT_TRUE(store.setPath(dir.string()));
    store.setIntegerForKey("coins", 5);
    ASSERT_TRUE(store.flush());
    // Taken after a successful flush, as the exact content that must survive the crash.
    const std::string before = readBytes(file);

    // The child works on its own copy of memory, so its changed values, its hook and its log lines
    // never reach the parent. The two share only the files on disk.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        store.setIntegerForKey("coins", 99);
        store.setStringForKey("added", "new");
        // SIGKILL cannot be caught and runs no destructors, so the process stops just where a real
        // crash would, before the rename has happened.
        KeyValueStore::setBeforeRenameHook([] { raise(SIGKILL); });
        store.flush();
        // _exit skips the test framework's cleanup. If the child returned normally, its TearDown
        // would delete the folder the parent is still using.
        _exit(3);  // reached only if the hook never ran
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the hook was reached. An exit with code 3 is not a death by signal and fails
    // here, so the checks below cannot pass for lack of a crash.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    EXPECT_EQ(readBytes(file), before);
    KeyValueStore reopened;
    EXPECT_TRUE(reopened.setPath(dir.string()));
    EXPECT_EQ(reopened.getIntegerForKey("coins"), 5);
    EXPECT_EQ(reopened.getStringForKey("added", "absent"), "absent");
    EXPECT_TRUE(logLines.empty());

    // The next flush goes through in spite of the temporary file the crash left behind.
    reopened.setIntegerForKey("coins", 7);
    ASSERT_TRUE(reopened.flush());
    KeyValueStore again;
    EXPECT_TRUE(again.setPath(dir.string()));
    EXPECT_EQ(again.getIntegerForKey("coins"), 7);
}

TEST_F(StoreTest, MonitorSeesEverySetAndFlush) {
    KvRecorder recorder;
    engine::setMonitor(&recorder);
    KeyValueStore store;
    ASSERT_TRUE(store.setPath(dir.string()));
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.setIntegerForKey("level", -3);
    store.setFloatForKey("Scale_Ratio", 0.9f);
    store.setFloatForKey("Scale_Ratio", 1.0f);
    store.setDoubleForKey("ratio", 0.25);
    store.setStringForKey("name", "Teddy");
    store.flush();

    // Each row is operation, key, kind and value as text. Setting the same key twice gives two
    // rows, floats appear in their short form (0.9 and 1), and a flush carries empty fields.
    const std::vector<std::vector<std::string>> expected = {
        {"set", "Ad_Gravity_Bottom", "bool", "true"}, {"set", "level", "int", "-3"},
        {"set", "Scale_Ratio", "float", "0.9"},       {"set", "Scale_Ratio", "float", "1"},
        {"set", "ratio", "double", "0.25"},           {"set", "name", "text", "Teddy"},
        {"flush", "", "", ""},
    };
    ASSERT_EQ(recorder.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::KvEvent& e = recorder.events[i];
        EXPECT_EQ((std::vector<std::string>{e.op, e.key, e.kind, e.value}), expected[i]) << "event " << i;
    }
}

// Counts how often the hook before the rename ran, which stands for files written. It sits at
// namespace scope so that a lambda without captures can raise it, and each test that uses it
// starts by setting it to zero.
int g_writes = 0;

// A flush compares what the store holds with what the file holds, by kind as well as by text. The
// count goes 1 for the first key, 2 once ratio is added, 3 when coins turns from int to text, and
// 4 when a corrupt file is replaced.
TEST_F(StoreTest, AFlushThatChangesNothingWritesNothing) {
    g_writes = 0;
    KeyValueStore::setBeforeRenameHook([] { ++g_writes; });
    KeyValueStore store;
    ASSERT_TRUE(store.setPath(dir.string()));
    store.setIntegerForKey("coins", 5);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(g_writes, 1);
    EXPECT_TRUE(store.flush());              // nothing new
    store.setIntegerForKey("coins", 5);      // the same value again
    store.setFloatForKey("ratio", 1.0f);
    store.setFloatForKey("ratio", 1.0f);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(g_writes, 2);                  // only the new key was written
    store.setStringForKey("coins", "5");     // the same text as another kind is a change
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(g_writes, 3);

    // A store just read from its file holds what the file holds.
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.setPath(dir.string()));
    reopened.setStringForKey("coins", "5");
    EXPECT_TRUE(reopened.flush());
    // The new store set the value it had just loaded, with the same kind, so the count stays at 3.
    EXPECT_EQ(g_writes, 3);
    EXPECT_EQ(reopened.getFloatForKey("ratio"), 1.0f);

    // A file that could not be read is replaced by the first flush, changed or not.
    writeBytes(file, "{broken");
    KeyValueStore afterCorruption;
    EXPECT_FALSE(afterCorruption.setPath(dir.string()));
    EXPECT_TRUE(afterCorruption.flush());
    EXPECT_EQ(g_writes, 4);
    // Opening without an error shows that the flush left a valid file although no value had been
    // set.
    KeyValueStore clean;
    EXPECT_TRUE(clean.setPath(dir.string()));
}

// A store that defers its writes marks them at each flush and writes once at the commit; the
// monitor still sees every flush.
TEST_F(StoreTest, DeferredFlushesWriteOnceAtTheCommit) {
    g_writes = 0;
    KeyValueStore::setBeforeRenameHook([] { ++g_writes; });
    KvRecorder recorder;
    engine::setMonitor(&recorder);
    KeyValueStore store;
    store.setWritesDeferred(true);
    ASSERT_TRUE(store.setPath(dir.string()));
    store.setFloatForKey("AdScaleRatio", 1.0f);
    EXPECT_TRUE(store.flush());
    store.setFloatForKey("Scale_Ratio", 1.0f);
    EXPECT_TRUE(store.flush());
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(g_writes, 0);
    // Setting, flushing and even opening leave nothing on disk until the commit.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(g_writes, 1);
    EXPECT_TRUE(store.commit());  // nothing asked for since
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    EXPECT_TRUE(store.flush());   // asked for, but the file holds it already
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(g_writes, 1);
    // A commit covers only what a flush has asked for. This value stays in memory, and the
    // reopened store below answers its default of -1 for it.
    store.setIntegerForKey("level", 2);  // set but never flushed: not written
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(g_writes, 1);

    size_t flushes = 0;
    // Each comparison adds 0 or 1. Four flushes were called up to here, although the file was
    // written once.
    for (const engine::KvEvent& e : recorder.events) flushes += e.op == "flush";
    EXPECT_EQ(flushes, 4u);
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(file.string()));
    EXPECT_EQ(reopened.getFloatForKey("AdScaleRatio"), 1.0f);
    EXPECT_EQ(reopened.getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(reopened.getBoolForKey("Ad_Gravity_Bottom"));
    EXPECT_EQ(reopened.getIntegerForKey("level", -1), -1);

    // A store given another file first writes what was flushed for the one it had.
    store.setIntegerForKey("level", 3);
    EXPECT_TRUE(store.flush());
    // The write still pending belongs to the old file, so it has to go out before the path
    // changes. That raises the count to 2 and puts level 3 in the first file.
    ASSERT_TRUE(store.open((dir / "other.json").string()));
    EXPECT_EQ(g_writes, 2);
    ASSERT_TRUE(reopened.open(file.string()));
    EXPECT_EQ(reopened.getIntegerForKey("level", -1), 3);
}

// The game's store is written at the end of the tick that flushed it, and at once when the
// director pauses (the application may be stopped in the background).
TEST_F(StoreTest, TheGamesStoreIsWrittenAtTheEndOfTheTickAndAtPause) {
    g_writes = 0;
    KeyValueStore::setBeforeRenameHook([] { ++g_writes; });
    engine::Director& director = engine::Director::instance();
    director.reset();
    // This is the shared instance, not a local store. Nothing in this test turns deferral on, yet
    // its flushes wait for the director.
    KeyValueStore& store = KeyValueStore::instance();
    ASSERT_TRUE(store.setPath(dir.string()));
    store.setIntegerForKey("coins", 1);
    store.flush();
    store.setIntegerForKey("coins", 2);
    store.flush();
    EXPECT_EQ(g_writes, 0);
    director.tick();
    EXPECT_EQ(g_writes, 1);
    // A tick with no flush before it has nothing to write.
    director.tick();
    EXPECT_EQ(g_writes, 1);

    store.setIntegerForKey("coins", 3);
    store.flush();
    // No tick runs between the flush and the pause, so the second write can only come from the
    // pause itself.
    director.pause();
    EXPECT_EQ(g_writes, 2);
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.setPath(dir.string()));
    EXPECT_EQ(reopened.getIntegerForKey("coins"), 3);
    // The director and this store are shared by the whole process and outlive the test, so neither
    // should stay tied to a folder that TearDown deletes.
    director.reset();
    store.open("");
}

// A file that exists but cannot be read keeps every value it holds: the store runs on defaults in
// memory, says so once, and never writes over it, however many values change and flush. Mode 000
// stops every user but root, so as root the store runs in a child that has become "nobody".
TEST_F(StoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    const std::string before =
        "{\n  \"MyMultiLanguageID\": {\"kind\": \"int\", \"value\": \"13\"},\n"
        "  \"isObbLoaded\": {\"kind\": \"bool\", \"value\": \"true\"}\n}\n";
    writeBytes(file, before);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // mkdtemp creates the folder for its owner only, and the child may become another user.
    // Replacing a file by rename needs rights on the folder, not on the file, so with this mode
    // only the store's own refusal protects the content.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);  // the folder stays writable: only the file is shut

    // A failed expectation in the child would be lost with its memory, so the exit code carries
    // the verdict to the parent.
    enum Outcome { kHeld = 0, kOpened = 1, kWritten = 2, kLogs = 3, kCannotHold = 77 };
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kCannotHold);
        if (::access(file.c_str(), R_OK) == 0) _exit(kCannotHold);
        KeyValueStore store;
        // Both ways of writing are tried: this store defers to a commit, and the one below writes
        // at its flush.
        store.setWritesDeferred(true);
        const bool opened = store.setPath(dir.string());
        store.setBoolForKey("isObbLoaded", false);
        store.setIntegerForKey("coins", 5);
        const bool flushed = store.flush();
        // The refused flush leaves nothing pending, so the commit is expected to succeed while the
        // flush reports failure.
        const bool committed = store.commit();
        KeyValueStore immediate;
        immediate.setPath(dir.string());
        immediate.setIntegerForKey("coins", 6);
        const bool written = immediate.flush();
        if (opened) _exit(kOpened);
        if (flushed || written || !committed || store.getIntegerForKey("coins") != 5) _exit(kWritten);
        _exit(logLines.size() == 2 ? kHeld : kLogs);  // one line for each opening, none at the flushes
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code is meaningful only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
    if (WEXITSTATUS(status) == kCannotHold) GTEST_SKIP() << "a file with mode 000 stays readable here";
    EXPECT_EQ(WEXITSTATUS(status), kHeld);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

// Reading a folder as a file fails for root too, so this case needs no child process. The missing
// temporary file shows that the flush is refused before any writing starts.
TEST_F(StoreTest, AFolderInTheFilesPlaceIsNeverWrittenOver) {
    fs::create_directory(file);
    KeyValueStore store;
    EXPECT_FALSE(store.setPath(dir.string()));
    store.setIntegerForKey("coins", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(logLines.size(), 1u);  // the opening's, no "cannot write" at every flush
    EXPECT_NE(logLines[0].find("cannot read"), std::string::npos) << logLines[0];
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    EXPECT_EQ(store.getIntegerForKey("coins"), 5);  // the game goes on with its values in memory
}

}  // namespace
