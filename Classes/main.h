#pragma once
// The library's entry, which the engine's load hook calls, and the host's way to start again.
#include <jni.h>

// Makes the single application object and registers the native callbacks. `env` is the
// loading thread's JNI environment (null on the host, where there is no Java VM).
void toyshopMain(JNIEnv* env);

// Puts back what a fresh load of the library gives (the application object, the bridge's and
// the callbacks' state, the skeleton cache, the globals), so one process can start the game
// again; the host and tests do so before each start.
void toyshopResetLoadState();
