#include "main.h"

#include "AndroidJNI.h"
#include "Coustom.h"
#include "GameApplication.h"
#include "GameGlobals.h"
#include "SkeletonDataCache.h"
#include "demoClass.h"
#include "engine/log.h"

#ifdef TOYSHOP_SHARED_LIBRARY
#include "engine/java_glue.h"
#endif

void toyshopMain(JNIEnv* /*env*/) {
    engine::androidLog(engine::kLogDebug, "main", "toyshopMain: making the application");
    AndroidJNI::registerCallbacks();
    SkeletonDataCache::install();
    // The application base keeps the object as the engine's single instance for the process.
    new GameApplication();
}


void toyshopResetLoadState() {
    delete engine::Application::getInstance();
    AndroidJNI::resetLoadState();
    demoClass::viewData.clear();
    SkeletonDataCache::clear();
    resetGameGlobals();
    Coustom::setFirstVisit(1);
}

#ifdef TOYSHOP_SHARED_LIBRARY
// In the shared library the engine's load hook finds the entry here, registered at load.
[[maybe_unused]] static const bool kEntryRegistered = (engine::setLibraryEntry(&toyshopMain), true);
#endif
