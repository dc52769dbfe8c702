/*
 * Lets native code call Java methods by class path, name and signature, from any thread the VM can
 * attach. env() supplies the thread's environment, lookUp finds class and method, and two
 * templates report the call to the monitor, run it, release references and clear exceptions.
 * setJavaVM must come first; captureClassLoader then lets lookups succeed on threads where
 * FindClass misses the application's classes. Strings cross as UTF-16 and are converted here,
 * because JNI's own UTF functions use a modified UTF-8.
 */
#include "engine/jni.h"

#include <atomic>
#include <mutex>

#include "engine/log.h"
#include "engine/monitor.h"

namespace engine::jni {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// The application's class loader and its loadClass, kept as a global reference.
struct ClassLoader {
    // A global reference, since a local one would end with the native call that made it and be
    // useless to other threads.
    jobject loader = nullptr;
    // A method ID is not a reference and needs no release.
    jmethodID loadClass = nullptr;
};
std::mutex g_loaderMutex;
ClassLoader g_loader;

// Detaches, when its thread ends, a thread that env() attached.
struct ThreadAttachment {
    // Stays null on a thread that env() did not attach, so a thread of the VM's own is not
    // detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        // After a change of VM the old pointer is not used any more.
        if (vm && vm == g_vm.load()) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// The environment of an already attached thread only.
JNIEnv* attachedEnv(JavaVM* vm) {
    JNIEnv* e = nullptr;
    // Unlike env(), this gives null for a detached thread instead of attaching it.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return e;
}

void releaseClassLoader(JavaVM* vm) {
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    if (!g_loader.loader) return;
    if (JNIEnv* e = attachedEnv(vm)) e->DeleteGlobalRef(g_loader.loader);
    // Emptied whether or not an environment was at hand, so no reference of the old VM is used
    // with the next one.
    g_loader = {};
}

// Most JNI calls are forbidden while an exception is pending, so it must be cleared before control
// goes on. True means there was one, and callers turn that into a failed call.
bool clearIfThrown(JNIEnv* e, const char* classPath, const char* method) {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionClear();
    log("JNI: %s.%s threw; the exception was cleared", classPath, method);
    return true;
}

jclass findClassThroughLoader(JNIEnv* e, const char* classPath) {
    ClassLoader loader;
    {
        std::lock_guard<std::mutex> lock(g_loaderMutex);
        // Copied so that the lock is not held during loadClass, which runs Java code that may call
        // back into this code.
        loader = g_loader;
    }
    if (!loader.loader) return nullptr;
    std::string binaryName(classPath);  // loadClass wants dots where FindClass has slashes
    for (char& c : binaryName) {
        if (c == '/') c = '.';
    }
    jstring name = newString(e, binaryName);
    jobject found = e->CallObjectMethod(loader.loader, loader.loadClass, name);
    e->DeleteLocalRef(name);
    // loadClass reports a missing class by throwing, not by returning null.
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        return nullptr;
    }
    return static_cast<jclass>(found);
}

jclass findClass(JNIEnv* e, const char* classPath) {
    if (jclass cls = e->FindClass(classPath)) return cls;
    // A failed FindClass leaves an exception pending, which would forbid the calls made next.
    e->ExceptionClear();
    return findClassThroughLoader(e, classPath);
}

// On success `info` holds a local class reference that the caller must delete; on failure `info`
// is unchanged and nothing is left pending.
bool lookUp(MethodInfo& info, const char* classPath, const char* method, const char* signature, bool isStatic) {
    if (!classPath || !method || !signature) return false;
    JNIEnv* e = env();
    if (!e) return false;
    jclass cls = findClass(e, classPath);
    if (!cls) return false;
    // JNI keeps static and instance lookups apart: neither finds a method of the other kind.
    jmethodID id = isStatic ? e->GetStaticMethodID(cls, method, signature) : e->GetMethodID(cls, method, signature);
    if (!id) {
        e->ExceptionClear();
        e->DeleteLocalRef(cls);
        return false;
    }
    info = {e, cls, id};
    return true;
}

// Building a std::string from a null pointer is undefined, so null becomes "".
std::string textOf(const char* s) { return s ? s : ""; }

void report(const char* classPath, const char* method, const char* signature, const std::vector<std::string>& args,
            bool skipped) {
    if (Monitor* m = monitor()) m->onJava({textOf(classPath), textOf(method), textOf(signature), args, skipped});
}

// Looks up and reports a static method, runs `call` on it, then releases the class reference.
template <typename Call>
bool withStaticMethod(const char* classPath, const char* method, const char* signature,
                      const std::vector<std::string>& args, Call call) {
    MethodInfo info;
    bool found = getStaticMethodInfo(info, classPath, method, signature);
    // Reported before the call, so the monitor also hears of calls that throw and, marked as
    // skipped, of methods not found.
    report(classPath, method, signature, args, !found);
    if (!found) return false;
    call(info);
    // DeleteLocalRef is allowed while an exception is pending, so it may precede the check. A
    // native thread does not return to Java, which would free such references, so they would pile
    // up without it.
    info.env->DeleteLocalRef(info.classID);
    return !clearIfThrown(info.env, classPath, method);
}

// Gets the object from a static getter, looks up and reports its instance method, runs `call`.
template <typename Call>
bool withGetterObject(const char* classPath, const char* getterMethod, const char* getterSignature,
                      const char* method, const char* signature, Call call) {
    MethodInfo getter;
    jobject object = nullptr;
    if (getStaticMethodInfo(getter, classPath, getterMethod, getterSignature)) {
        // A getter may return null; the call is then reported as skipped, just as when the getter
        // is missing or throws.
        object = getter.env->CallStaticObjectMethod(getter.classID, getter.methodID);
        getter.env->DeleteLocalRef(getter.classID);
        if (clearIfThrown(getter.env, classPath, getterMethod)) object = nullptr;
    }
    // May be null when the lookup failed, but then `object` is null too and `e` is not used.
    JNIEnv* e = getter.env;
    jmethodID id = nullptr;
    if (object && method && signature) {
        // The method is looked up on the object's actual class, not on the type the getter
        // declares.
        jclass objectClass = e->GetObjectClass(object);
        id = e->GetMethodID(objectClass, method, signature);
        if (!id) e->ExceptionClear();
        e->DeleteLocalRef(objectClass);
    }
    report(classPath, method, signature, {}, id == nullptr);
    if (!id) {
        if (object) e->DeleteLocalRef(object);
        return false;
    }
    call(e, object, id);
    e->DeleteLocalRef(object);
    return !clearIfThrown(e, classPath, method);
}

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i] and advances i; malformed input yields U+FFFD for one byte.
char32_t decodeUtf8(const std::string& s, size_t& i) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte such as 0x80 matches nothing and gives 0, which is malformed.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    // Both tables are indexed by length: the payload bits of the lead byte, and the smallest code
    // point that needs that many bytes.
    static const char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // For C3 A9 the lead gives 3 and the next byte 0x29, so the result is (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & kLeadMask[length];
    for (size_t k = 1; k < length; ++k) {
        unsigned char next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // C3 41 gives U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // C0 80 would decode to 0, which is below 0x80 and thus overlong. Surrogates are refused too,
    // as they are not characters of their own.
    bool overlongOrOutOfRange = cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    i += overlongOrOutOfRange ? 1 : length;
    return overlongOrOutOfRange ? kReplacement : cp;
}

// Expects a valid code point; toUtf8 replaces lone surrogates beforehand. 0xE9 becomes 0xC0 | 3
// and 0x80 | 0x29, which is C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(jchar c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(jchar c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void setJavaVM(JavaVM* vm) {
    JavaVM* previous = g_vm.load();
    if (vm == previous) return;
    // The kept loader belongs to the previous VM, so it is released before the new one is stored.
    // Setting the same VM again returns earlier and keeps the loader.
    releaseClassLoader(previous);
    g_vm.store(vm);
}

JavaVM* javaVM() { return g_vm.load(); }

// Returns null when no VM is set or the thread cannot be attached. An attached thread gets its
// environment back without further work.
JNIEnv* env() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* e = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (status == JNI_OK) return e;
    // Attaching helps only a detached thread; any other status is a failure.
    if (status != JNI_EDETACHED || vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) {
        return nullptr;
    }
    // Marked only after env() itself attached the thread, so that it is detached when the thread
    // ends.
    t_attachment.vm = vm;
    return e;
}

// Must run where FindClass sees the application's classes, as inside JNI_OnLoad. On failure a
// loader captured earlier stays in use.
bool captureClassLoader(JNIEnv* e, const char* classPath) {
    if (!e || !classPath) return false;
    jclass cls = e->FindClass(classPath);
    if (!cls) {
        e->ExceptionClear();
        return false;
    }
    // java.lang.Class and java.lang.ClassLoader always exist, so these lookups cannot fail.
    jclass classClass = e->FindClass("java/lang/Class");
    jmethodID getClassLoader = e->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = e->CallObjectMethod(cls, getClassLoader);
    if (e->ExceptionCheck()) {
        e->ExceptionClear();
        // The value returned by a call that threw must not be used.
        loader = nullptr;
    }
    jclass loaderClass = e->FindClass("java/lang/ClassLoader");
    jmethodID loadClass = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    e->DeleteLocalRef(loaderClass);
    e->DeleteLocalRef(classClass);
    e->DeleteLocalRef(cls);
    if (!loader) return false;  // a bootstrap class has no loader to keep
    std::lock_guard<std::mutex> lock(g_loaderMutex);
    // A repeated capture replaces the loader, so the old global reference is given up first.
    if (g_loader.loader) e->DeleteGlobalRef(g_loader.loader);
    g_loader = {e->NewGlobalRef(loader), loadClass};
    e->DeleteLocalRef(loader);
    return true;
}

// On success the caller must delete info.classID, as withStaticMethod does.
bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature) {
    return lookUp(info, classPath, method, signature, /*isStatic=*/true);
}

bool getMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature) {
    return lookUp(info, classPath, method, signature, /*isStatic=*/false);
}

// The signature must take exactly as many strings as are passed, because JNI does not check the
// values: two need "(Ljava/lang/String;Ljava/lang/String;)V".
bool callStaticVoid(const char* classPath, const char* method, const char* signature,
                    const std::vector<std::string>& stringArgs) {
    return withStaticMethod(classPath, method, signature, stringArgs, [&](MethodInfo& info) {
        std::vector<jvalue> values(stringArgs.size());
        for (size_t i = 0; i < stringArgs.size(); ++i) values[i].l = newString(info.env, stringArgs[i]);
        info.env->CallStaticVoidMethodA(info.classID, info.methodID, values.data());
        for (jvalue& value : values) info.env->DeleteLocalRef(value.l);
    });
}

bool callStaticObjectDiscard(const char* classPath, const char* method, const char* signature) {
    return withStaticMethod(classPath, method, signature, {}, [](MethodInfo& info) {
        // The returned object is a local reference, released at once because nobody uses it.
        info.env->DeleteLocalRef(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    });
}

// `out` is written only when the call succeeds, so a default set by the caller survives a failure.
bool callStaticInt(const char* classPath, const char* method, const char* signature, int& out) {
    jint result = 0;
    bool called = withStaticMethod(classPath, method, signature, {}, [&](MethodInfo& info) {
        result = info.env->CallStaticIntMethod(info.classID, info.methodID);
    });
    if (called) out = result;
    return called;
}

bool callStaticBool(const char* classPath, const char* method, const char* signature, bool& out) {
    jboolean result = JNI_FALSE;
    bool called = withStaticMethod(classPath, method, signature, {}, [&](MethodInfo& info) {
        result = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    });
    if (called) out = result == JNI_TRUE;
    return called;
}

// An empty result may be a real answer, a null from Java or a failure; `found`, which may be null,
// tells the failure apart.
std::string callStaticString(const char* classPath, const char* method, const char* signature, bool* found) {
    std::string result;
    bool called = withStaticMethod(classPath, method, signature, {}, [&](MethodInfo& info) {
        jobject text = info.env->CallStaticObjectMethod(info.classID, info.methodID);
        // Reading the string is not allowed while an exception is pending. The exception stays for
        // withStaticMethod to clear.
        if (!info.env->ExceptionCheck()) result = toUtf8(info.env, static_cast<jstring>(text));
        info.env->DeleteLocalRef(text);
    });
    if (found) *found = called;
    return called ? result : std::string();
}

// Gets an object from a static getter and calls its method. Neither call passes arguments, so both
// signatures must take none.
bool callInstanceVoidOnStaticGetter(const char* classPath, const char* getterMethod, const char* getterSignature,
                                    const char* method, const char* signature) {
    return withGetterObject(classPath, getterMethod, getterSignature, method, signature,
                            [](JNIEnv* e, jobject object, jmethodID id) { e->CallVoidMethod(object, id); });
}

bool callInstanceIntOnStaticGetter(const char* classPath, const char* getterMethod, const char* getterSignature,
                                   const char* method, const char* signature, int& out) {
    jint result = 0;
    bool called = withGetterObject(classPath, getterMethod, getterSignature, method, signature,
                                   [&](JNIEnv* e, jobject object, jmethodID id) { result = e->CallIntMethod(object, id); });
    if (called) out = result;
    return called;
}

std::string toUtf8(JNIEnv* e, jstring text) {
    if (!e || !text) return {};
    jsize length = e->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    if (length > 0) e->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        jchar unit = units[i];
        // The bound is tested first, so a high surrogate at the very end is not paired with a unit
        // past it.
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++i consumes the
            // second half of the pair.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[++i] - 0xDC00));
        } else {
            // A lone surrogate has no valid UTF-8 form.
            appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacement : unit);
        }
    }
    return out;
}

// Returns a local reference that the caller must delete, or null on failure with no exception left
// pending.
jstring newString(JNIEnv* e, const std::string& utf8) {
    if (!e) return nullptr;
    std::vector<jchar> units;
    // No byte yields more than one unit, and four bytes make at most two, so with one more for the
    // final zero the buffer does not grow again.
    units.reserve(utf8.size() + 1);
    // decodeUtf8 advances i by at least one even on malformed input, so the loop ends.
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // The reverse of toUtf8: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give
            // D83D and lower bits 0x200 give DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    units.push_back(0);  // never hand the VM a null buffer, even for ""
    // The length leaves out the added zero.
    jstring text = e->NewString(units.data(), static_cast<jsize>(units.size() - 1));
    if (!text) e->ExceptionClear();
    return text;
}

}  // namespace engine::jni
