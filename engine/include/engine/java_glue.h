#pragma once
// The engine's Java glue: the library-load hook and the native methods of the Java class
// org.toyshop.engine.EngineGlue, through which a Java program drives the game as the Android
// activity does. Each native method calls the plain function of the same role below.
#include <jni.h>

#include <string>

namespace engine {

using LibraryEntry = void (*)(JNIEnv* env);

// The game's entry, which the load hook calls with the loading thread's environment. The game
// registers it when its shared library loads; the engine knows nothing of the game.
void setLibraryEntry(LibraryEntry entry);
LibraryEntry libraryEntry();

namespace glue {

constexpr const char* kGlueClass = "org/toyshop/engine/EngineGlue";

// On the drawing thread, which is the engine's main thread from then on.
void setPaths(const std::string& assetRoot, const std::string& writablePath);
// The drawing surface exists: the frame size, and the application's launch the first time.
void init(int width, int height);
// One tick.
void render();

// From any thread (the UI thread on a phone): handed to the main thread through the queue.
void touchBegan(int id, float x, float y);
void touchMoved(int id, float x, float y);
void touchEnded(int id, float x, float y);
void touchCancelled(int id, float x, float y);
void keyDown(int code);
void keyUp(int code);
void pause();
void resume();

// Back to a library that has not launched yet (tests that start the glue more than once).
void resetLaunch();

}  // namespace glue
}  // namespace engine
