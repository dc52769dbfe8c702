/*
 * Starts the program and carries it into and out of the background. The constructor hands the
 * language codes to the base class; launching then resets the stored scale and banner values, sets
 * the design resolution and runs the home scene. Going to the background pauses the director and
 * mutes the sound, and coming back raises each volume again only if its switch, a global shared
 * with the scenes, is 1.
 */
#include "GameApplication.h"

#include "GameGlobals.h"
#include "HomeScreen.h"
#include "SceneScaleHook.h"
#include "SkeletonDataCache.h"
#include "demoClass.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/store.h"

namespace {

void storeFlushed(const char* key, float value) {
    auto& store = engine::KeyValueStore::instance();
    store.setFloatForKey(key, value);
    store.flush();
}

void storeFlushed(const char* key, bool value) {
    auto& store = engine::KeyValueStore::instance();
    store.setBoolForKey(key, value);
    store.flush();
}

// The language chosen in the application itself, else the device's.
int languageIndex() {
    // The stored number counts only while the flag is set; otherwise it is not even read.
    auto& store = engine::KeyValueStore::instance();
    if (store.getBoolForKey("IsLocalAppLanguage")) return store.getIntegerForKey("MyMultiLanguageID");
    return engine::Application::getInstance()->getCurrentLanguageID();
}

}  // namespace

const std::vector<std::string>& GameApplication::languageTable() {
    // A code's position is its language number, so "en" at 13 must agree with kDefaultLanguage.
    // Inserting or moving a code would shift the numbers of those after it, including ones already
    // stored.
    static const std::vector<std::string> codes = {
        "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da",   //  0 -  9
        "de", "el", "em", "en", "eo", "es", "et", "fa", "fi", "fr",   // 10 - 19
        "he", "hi", " hr", "hu", "id", "it", "ja", "ka", "kn", "ko",  // 20 - 29
        "lt", " lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px",  // 30 - 39
        "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", " th",  // 40 - 49
        "tr", "uk", "ur", "vi", "zh",                                 // 50 - 54
    };
    return codes;
}

GameApplication::GameApplication() { setLanguageTable(languageTable(), kDefaultLanguage); }

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    SceneScaleHook::install();

    demoClass::My_LanguageCodeIs(languageIndex());
    // The memory cache starts empty, so its record in the store is cleared before any scene.
    SkeletonDataCache::resetRecord();
    // Every run starts unscaled, whatever banner an earlier run made room for.
    storeFlushed("AdScaleRatio", 1.0f);
    // The f suffix matters: a plain 1 or 1.0 converts equally well to float and to bool, so the
    // call to storeFlushed would be ambiguous and not compile.
    storeFlushed("Scale_Ratio", 1.0f);
    storeFlushed("Ad_Gravity_Bottom", true);
    // Replaces the load values false and 0, and does so before the home scene is created.
    isIphone5 = true;
    I5_Height = 44;
    demoClass::Small_Ad_Succesfully_Loaded(false);

    director.setDisplayStats(false);
    setAnimationInterval(1.0 / 60);
    // Set before the home scene is built, because xFactor and yFactor read the window size at the
    // moment they are called.
    director.setDesignResolution(768, 1024, engine::ResolutionPolicy::ExactFit);
    director.runWithScene(HomeScreen::scene());
    demoClass::Small_Ad_Succesfully_Loaded(false);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::instance().pause();
    auto& audio = engine::Audio::instance();
    audio.pauseAllEffects();
    // Both volumes drop to 0 whatever the switches say; the switches themselves are left alone, so
    // the return to the foreground can still read them.
    audio.setEffectsVolume(0);
    audio.setBackgroundMusicVolume(0);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::instance().resume();
    auto& audio = engine::Audio::instance();
    audio.resumeAllEffects();
    // A switch that is off leaves its volume at 0.
    if (music == 1) audio.setBackgroundMusicVolume(1.0f);
    if (effects == 1) audio.setEffectsVolume(1.0f);
}
