#pragma once
// The Java VM handed in at library load, method lookup, and the calls the game's bridge makes.
// Without a VM (the host) every lookup answers "not found" and every call does nothing.
#include <jni.h>

#include <string>
#include <vector>

namespace engine::jni {

// Kept by the library's load hook; nullptr forgets the VM (and the captured class loader).
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The calling thread's environment, attaching the thread when needed (it detaches again when
// the thread ends). Null without a VM.
JNIEnv* env();

// Keeps the class loader of classPath (looked up on the loading thread), so threads whose
// FindClass cannot see the application's classes still find them. Answers whether it was found.
bool captureClassLoader(JNIEnv* env, const char* classPath);

struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

// Look up a class by path ("org/example/Activity") and a method by name and JNI signature.
// A missing class or method clears the pending Java exception and answers false.
bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature);
bool getMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature);

// Calls of static methods. Each reports one JavaEvent to the monitor (skipped when there is no VM
// or no such method) and releases its local references. They answer whether the method was
// called and returned without a Java exception (which is logged and cleared).
bool callStaticVoid(const char* classPath, const char* method, const char* signature,
                    const std::vector<std::string>& stringArgs = {});
bool callStaticObjectDiscard(const char* classPath, const char* method, const char* signature);
bool callStaticInt(const char* classPath, const char* method, const char* signature, int& out);
bool callStaticBool(const char* classPath, const char* method, const char* signature, bool& out);
// Answers "" when not called (found then says false) or when the method returns null.
std::string callStaticString(const char* classPath, const char* method, const char* signature,
                             bool* found = nullptr);

// Gets an object from a static getter of classPath, then calls its instance method. The event
// names classPath with the instance method and its signature.
bool callInstanceVoidOnStaticGetter(const char* classPath, const char* getterMethod, const char* getterSignature,
                                    const char* method, const char* signature);
bool callInstanceIntOnStaticGetter(const char* classPath, const char* getterMethod, const char* getterSignature,
                                   const char* method, const char* signature, int& out);

// Java strings read as and made from UTF-8 (not the VM's modified UTF-8): supplementary
// characters and NULs survive, bytes that are not UTF-8 become U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text);
jstring newString(JNIEnv* env, const std::string& utf8);  // a local reference; null without env

}  // namespace engine::jni
