/*
 * Forwards analytics calls to static Java methods through JNI. Each public method gives callStatic
 * a method name, a JNI signature and a lambda that builds the arguments; callStatic looks the
 * method up, runs the lambda with the environment it obtained, makes the call and releases the
 * local references. Nothing is reported back to the caller, whether the call succeeds or not.
 */
#include "GoogleAnalytics.h"

#include <vector>

#include "engine/jni.h"
#include "engine/log.h"

namespace {
namespace jni = engine::jni;

// Looks the method up and calls it with the arguments `makeArgs` builds; the strings it makes
// are released after the call.
template <class MakeArgs>
void callStatic(const char* method, const char* signature, MakeArgs makeArgs) {
    jni::MethodInfo info;
    if (!jni::getStaticMethodInfo(info, GoogleAnalytics::kJavaClass, method, signature)) {
        engine::androidLog(engine::kLogDebug, GoogleAnalytics::kLogTag, "Failed to find static method of %s", method);
        return;
    }
    // Arguments are built only after the lookup succeeds, since they need its environment; a
    // failed lookup therefore leaves no strings to release.
    std::vector<jobject> locals;
    std::vector<jvalue> args = makeArgs(info.env, locals);
    info.env->CallStaticVoidMethodA(info.classID, info.methodID, args.data());
    // A Java exception left pending would make most further JNI calls invalid and would surface
    // once control returned to Java, so it is dropped before the references are deleted.
    if (info.env->ExceptionCheck()) info.env->ExceptionClear();
    // Local references otherwise last until the native code returns to Java, so repeated calls
    // from a long-running native loop would fill the reference table.
    for (jobject local : locals) info.env->DeleteLocalRef(local);
    info.env->DeleteLocalRef(info.classID);
}

jvalue text(JNIEnv* env, std::vector<jobject>& locals, const std::string& utf8) {
    // jvalue is a union, so the member filled must match the signature: l for an object, i for I,
    // z for Z.
    jvalue v;
    v.l = jni::newString(env, utf8);
    locals.push_back(v.l);
    return v;
}

jvalue number(int n) {
    jvalue v;
    v.i = n;
    return v;
}
}  // namespace

void GoogleAnalytics::setTrackUncaughtExceptions(bool on) {
    callStatic("setTrackUncaughtExceptions", "(Z)V", [on](JNIEnv*, std::vector<jobject>&) {
        jvalue v;
        v.z = on ? JNI_TRUE : JNI_FALSE;
        return std::vector<jvalue>{v};
    });
}

void GoogleAnalytics::setDispatchInterval(int seconds) {
    callStatic("setDispatchInterval", "(I)V",
               [seconds](JNIEnv*, std::vector<jobject>&) { return std::vector<jvalue>{number(seconds)}; });
}

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& trackingId) {
    // Capturing by reference works because callStatic runs the lambda before it returns, while
    // trackingId is still alive.
    callStatic("setTrackerWithTrackingId", "(Ljava/lang/String;)V", [&](JNIEnv* env, std::vector<jobject>& locals) {
        return std::vector<jvalue>{text(env, locals, trackingId)};
    });
}

void GoogleAnalytics::setCustomDimension(int index, const std::string& value) {
    callStatic("setCustomDimension", "(ILjava/lang/String;)V", [&](JNIEnv* env, std::vector<jobject>& locals) {
        return std::vector<jvalue>{number(index), text(env, locals, value)};
    });
}

void GoogleAnalytics::sendScreen(const std::string& screenName) {
    engine::androidLog(engine::kLogDebug, kLogTag, "called");
    callStatic("sendScreen", "(Ljava/lang/String;)V", [&](JNIEnv* env, std::vector<jobject>& locals) {
        return std::vector<jvalue>{text(env, locals, screenName)};
    });
}

void GoogleAnalytics::sendEvent(const std::string& category, const std::string& action, const std::string& label,
                                int value) {
    // The array is read by position according to the signature, three strings and then an int, so
    // a change to one needs the same change to the other.
    callStatic("sendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
               [&](JNIEnv* env, std::vector<jobject>& locals) {
                   return std::vector<jvalue>{text(env, locals, category), text(env, locals, action),
                                              text(env, locals, label), number(value)};
               });
}
