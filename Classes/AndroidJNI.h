#pragma once
// The native callbacks that the Java bridge class AndroidJNI declares, as plain functions. The
// Java side calls them on its own threads, so each one queues its whole work (log lines and
// message boxes included) for the engine's main thread and returns.
#include <string>

// The banner scale input in hundredths, set by ScaleMyView (100 when the library loads).
extern float ScalePixels;

namespace AndroidJNI {

// Names under which the callbacks are registered with the engine (the host's `java NAME TEXT`).
void registerCallbacks();

void ScaleMyView(const std::string& text);
void getMountFilePath(const std::string& folder);
void isAdColonyAdAvailable();
void AdColonyVideoShown();
void saveShareCallback();
void chartBoostClosed();
void chartBoostFailed();
void interstialAdClosed();

// The expansion-file extractor's key: a setting of the build, shared with the Java side.
std::string extractorKey();

// Back to the values of a freshly loaded library.
void resetLoadState();

}  // namespace AndroidJNI
