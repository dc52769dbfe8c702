#pragma once
// The application base: the single instance, life cycle, context attributes and language.
#include <string>
#include <vector>

namespace engine {

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

class Application {
public:
    // The Java classes of the engine's own glue.
    static constexpr const char* kActivityClass = "org/toyshop/engine/EngineActivity";
    static constexpr const char* kHelperClass = "org/toyshop/engine/EngineHelper";
    static constexpr const char* kSurfaceViewClass = "org/toyshop/engine/EngineSurfaceView";

    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds);
    virtual void initGLContextAttrs() {}
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // The first two letters of the device language, in a buffer each call overwrites.
    virtual const char* getCurrentLanguageCode();
    // Index of the device language in the table the game gives (its default when none matches).
    virtual int getCurrentLanguageID();
    virtual int getCurrentLanguage() { return getCurrentLanguageID(); }
    virtual void applicationScreenSizeChanged(int /*width*/, int /*height*/) {}
    // Asks the activity for a full-screen advertisement.
    virtual void ShowFullScreenAd();

    // The language table that both language queries search, and the answer when none matches.
    static void setLanguageTable(std::vector<std::string> codes, int defaultIndex);
    // The device's language code from the Java side ("" when it cannot be asked).
    static std::string deviceLanguage();

    // What the glue does when the drawing surface exists: attributes, then launch.
    bool run();

private:
    char languageCode_[3] = {0, 0, 0};
};

}  // namespace engine
