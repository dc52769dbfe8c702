/*
 * Exercises the Java bridge on a machine with no Java VM. With the VM set to null, lookups answer
 * not found, while each bridge call fails, leaves Java alone and reports one skipped event to the
 * installed monitor, which a recorder collects for comparison. The string helpers are tested apart
 * from that, against a small function table that keeps strings as UTF-16 units in a global list,
 * so both directions of the conversion can be checked unit by unit.
 */
#include "engine/jni.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "engine/monitor.h"

namespace {

namespace jni = engine::jni;

// Copies each reported event, so a test can look at them after the call that caused them has
// returned.
struct JavaRecorder : engine::Monitor {
    std::vector<engine::JavaEvent> events;
    void onJava(const engine::JavaEvent& e) override { events.push_back(e); }
};

class JniNoVmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The VM is global state, so it is cleared here and not assumed to be unset.
        jni::setJavaVM(nullptr);
        engine::setMonitor(&recorder);
    }
    // The monitor points into this fixture, so it has to be taken out before the recorder is
    // destroyed.
    void TearDown() override { engine::setMonitor(nullptr); }
    JavaRecorder recorder;
};

TEST_F(JniNoVmTest, LookupsAnswerNotFound) {
    EXPECT_EQ(jni::javaVM(), nullptr);
    EXPECT_EQ(jni::env(), nullptr);
    EXPECT_FALSE(jni::captureClassLoader(nullptr, "org/toyshop/AndroidJNI"));
    jni::MethodInfo info;
    EXPECT_FALSE(jni::getStaticMethodInfo(info, "org/toyshop/AndroidJNI", "taskbarRemoveCallback", "()V"));
    EXPECT_FALSE(jni::getMethodInfo(info, "org/toyshop/AppActivity", "adshow", "()V"));
    // A failed lookup leaves null in all three fields, so a caller never sees a half-filled
    // result.
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_TRUE(recorder.events.empty());  // plain lookups are not bridge calls
}

TEST_F(JniNoVmTest, EveryCallIsSkippedAndReportedOnce) {
    const char* activity = "org/toyshop/AppActivity";
    // Wraps each kind of call as a yes or no answer, so one loop can check them all against the
    // event they should report. The string call has no success flag of its own; an empty result
    // stands for failure.
    struct Case {
        std::function<bool()> call;
        engine::JavaEvent expected;
    };
    // Start values that a call clearing its outputs would change: not 0, and not false.
    int intOut = -5;
    bool boolOut = true;
    bool found = true;
    const Case cases[] = {
        {[&] { return jni::callStaticVoid(activity, "call_multilang", "(Ljava/lang/String;)V", {"13"}); },
         {activity, "call_multilang", "(Ljava/lang/String;)V", {"13"}, true}},
        {[&] { return jni::callStaticVoid("org/toyshop/AndroidJNI", "SaveImageAndroidJNI", "(Ljava/lang/String;)V",
                                          {"Image_Save.png"}); },
         {"org/toyshop/AndroidJNI", "SaveImageAndroidJNI", "(Ljava/lang/String;)V", {"Image_Save.png"}, true}},
        {[&] { return jni::callStaticObjectDiscard(activity, "showMore", "()Lorg/toyshop/AppActivity;"); },
         {activity, "showMore", "()Lorg/toyshop/AppActivity;", {}, true}},
        {[&] { return jni::callStaticInt(activity, "count", "()I", intOut); }, {activity, "count", "()I", {}, true}},
        {[&] { return jni::callStaticBool(activity, "ready", "()Z", boolOut); }, {activity, "ready", "()Z", {}, true}},
        {[&] { return !jni::callStaticString(activity, "key", "()Ljava/lang/String;", &found).empty(); },
         {activity, "key", "()Ljava/lang/String;", {}, true}},
        {[&] { return jni::callInstanceVoidOnStaticGetter(activity, "getAd", "()Lorg/toyshop/AppActivity;", "adshow",
                                                          "()V"); },
         {activity, "adshow", "()V", {}, true}},
        {[&] { return jni::callInstanceIntOnStaticGetter(activity, "getAd", "()Lorg/toyshop/AppActivity;",
                                                         "isBoxLoaded", "()I", intOut); },
         {activity, "isBoxLoaded", "()I", {}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.method);
        // The recorder is shared by all cases, so it is emptied first; the count of one then
        // belongs to this call alone.
        recorder.events.clear();
        EXPECT_FALSE(c.call());
        ASSERT_EQ(recorder.events.size(), 1u);
        const engine::JavaEvent& e = recorder.events[0];
        EXPECT_EQ(e.className, c.expected.className);
        // For calls made through a static getter the event names the instance method, such as
        // adshow, and not the getter getAd.
        EXPECT_EQ(e.method, c.expected.method);
        EXPECT_EQ(e.signature, c.expected.signature);
        EXPECT_EQ(e.args, c.expected.args);
        EXPECT_TRUE(e.skipped);
    }
    // Outputs are left alone when nothing was called.
    EXPECT_EQ(intOut, -5);
    EXPECT_TRUE(boolOut);
    // Unlike the other outputs, this flag is written even when nothing was called; it started as
    // true.
    EXPECT_FALSE(found);
}

TEST_F(JniNoVmTest, StringHelpersWithoutEnvironmentAreHarmless) {
    EXPECT_EQ(jni::toUtf8(nullptr, nullptr), "");
    EXPECT_EQ(jni::newString(nullptr, "text"), nullptr);
}

// A stand-in environment holding Java strings as UTF-16 units, enough for the string helpers.
std::deque<std::vector<jchar>> g_strings;

JNINativeInterface_ fakeStringFunctions() {
    // All entries start as null and only three are filled in, so a string helper that needs
    // another JNI function would call through a null pointer here.
    JNINativeInterface_ table{};
    table.NewString = [](JNIEnv*, const jchar* units, jsize length) -> jstring {
        g_strings.emplace_back(units, units + length);
        // The handle is the address of the stored element. A deque does not move its elements when
        // more are added at the end, so earlier handles stay valid until the list is cleared.
        return reinterpret_cast<jstring>(&g_strings.back());
    };
    table.GetStringLength = [](JNIEnv*, jstring s) -> jsize {
        return static_cast<jsize>(reinterpret_cast<std::vector<jchar>*>(s)->size());
    };
    table.GetStringRegion = [](JNIEnv*, jstring s, jsize start, jsize length, jchar* out) {
        const auto& units = *reinterpret_cast<std::vector<jchar>*>(s);
        std::copy(units.begin() + start, units.begin() + start + length, out);
    };
    return table;
}

TEST(JniStringTest, Utf8AndJavaStringsConvertBothWays) {
    const JNINativeInterface_ table = fakeStringFunctions();
    // The environment only points to the table, so the table has to live as long as it does.
    JNIEnv fakeEnv{&table};
    auto unitsOf = [](jstring s) { return *reinterpret_cast<std::vector<jchar>*>(s); };
    auto javaString = [&](std::vector<jchar> units) { return fakeEnv.NewString(units.data(), jsize(units.size())); };

    // The four-byte case worked out: U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D,
    // give 0xD83D and its lower ten, 0x200, give 0xDE00. The last pair has an explicit length so
    // that the zero byte counts as text.
    const std::pair<std::string, std::vector<jchar>> roundTrips[] = {
        {"", {}},
        {"Image_Save.png", {'I', 'm', 'a', 'g', 'e', '_', 'S', 'a', 'v', 'e', '.', 'p', 'n', 'g'}},
        {"\xC3\xA9", {0x00E9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},  // outside the basic plane: a surrogate pair
        {std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const auto& [utf8, units] : roundTrips) {
        SCOPED_TRACE(utf8);
        jstring made = jni::newString(&fakeEnv, utf8);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(unitsOf(made), units);
        // Decodes a string built straight from the expected units, so a mistake in newString
        // cannot hide one in toUtf8.
        EXPECT_EQ(jni::toUtf8(&fakeEnv, javaString(units)), utf8);
    }

    // U+FFFD written as UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    // Each byte that cannot be decoded becomes its own replacement unit, so the three bytes of an
    // encoded surrogate give three and a sequence cut after two gives two.
    const std::pair<std::string, std::vector<jchar>> badUtf8[] = {
        {"\xFF", {0xFFFD}},
        {"a\xC0\xAF", {'a', 0xFFFD, 0xFFFD}},            // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},      // an encoded surrogate
        {"\xE2\x82", {0xFFFD, 0xFFFD}},                  // cut short
    };
    for (const auto& [utf8, units] : badUtf8) {
        EXPECT_EQ(unitsOf(jni::newString(&fakeEnv, utf8)), units);
    }
    // Only the unpaired surrogate is replaced; the x after it is not a low surrogate and is kept
    // as ordinary text.
    EXPECT_EQ(jni::toUtf8(&fakeEnv, javaString({0xD800, 'x'})), replacement + "x");  // lone high surrogate
    EXPECT_EQ(jni::toUtf8(&fakeEnv, javaString({0xDC00})), replacement);
    // Ends the life of every handle made above, so nothing may use one after this.
    g_strings.clear();
}

}  // namespace
