#pragma once
// The analytics bridge: each operation calls the static method of the same name of the
// engine's analytics class on the Java side. A method that cannot be found is logged and
// otherwise does nothing.
#include <string>

class GoogleAnalytics {
public:
    GoogleAnalytics() = delete;

    static constexpr const char* kJavaClass = "org/toyshop/engine/EngineAnalytics";
    static constexpr const char* kLogTag = "GoogleAnalyticsJni";

    static void setTrackUncaughtExceptions(bool on);
    static void setDispatchInterval(int seconds);
    static void setTrackerWithTrackingId(const std::string& trackingId);
    static void setCustomDimension(int index, const std::string& value);
    static void sendScreen(const std::string& screenName);
    static void sendEvent(const std::string& category, const std::string& action, const std::string& label, int value);
};
