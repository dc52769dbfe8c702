/*
 * Holds the current application object and the process-wide start-up settings, and asks the Java
 * side through JNI for the device language and the full-screen ad. run() calls initGLContextAttrs
 * before the launch, and its result is that of the launch.
 */
#include "engine/application.h"

#include "engine/director.h"
#include "engine/jni.h"
#include "engine/log.h"

namespace engine {

namespace {
Application* g_app = nullptr;
GLContextAttrs g_attrs;
std::vector<std::string> g_languages;
int g_defaultLanguage = 0;
}  // namespace

Application::Application() {
    if (g_app) logAssert("a second application object was made");
    g_app = this;
}

Application::~Application() {
    // Just the registered object clears the pointer, so destroying another one leaves it alone.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::setAnimationInterval(double seconds) { Director::instance().setAnimationInterval(seconds); }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }

std::string Application::deviceLanguage() {
    bool found = false;
    std::string code = jni::callStaticString(kHelperClass, "getCurrentLanguage", "()Ljava/lang/String;", &found);
    return found ? code : std::string();
}

// The pointer leads to a buffer in this object that the next call overwrites. "en-US" gives "en",
// and no answer from Java gives an empty string.
const char* Application::getCurrentLanguageCode() {
    std::string code = deviceLanguage();
    languageCode_[0] = code.size() > 0 ? code[0] : '\0';
    languageCode_[1] = code.size() > 1 ? code[1] : '\0';
    languageCode_[2] = '\0';
    return languageCode_;
}

void Application::setLanguageTable(std::vector<std::string> codes, int defaultIndex) {
    g_languages = std::move(codes);
    g_defaultLanguage = defaultIndex;
}

// Compares the whole string, so the table {"en", "de"} with default 0 gives 1 for "de" but 0 for
// "de-DE".
int Application::getCurrentLanguageID() {
    std::string code = deviceLanguage();
    for (size_t i = 0; i < g_languages.size(); ++i)
        if (g_languages[i] == code) return static_cast<int>(i);
    return g_defaultLanguage;
}

void Application::ShowFullScreenAd() { jni::callStaticVoid(kActivityClass, "showInterstitialAd", "()V"); }

bool Application::run() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

}  // namespace engine
