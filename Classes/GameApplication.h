#pragma once
// The single application object: start-up, the life cycle and the language table.
#include <string>
#include <vector>

#include "engine/application.h"

class GameApplication : public engine::Application {
public:
    // The language numbers shared with the Java side; entries 22, 31 and 49 carry a blank before
    // the two letters, so no device code ever matches them.
    static const std::vector<std::string>& languageTable();
    static constexpr int kDefaultLanguage = 13;  // "en"

    GameApplication();
    ~GameApplication() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
