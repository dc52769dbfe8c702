#pragma once
// The bridge to the application's Java side: promotion pop-up and more button, advertisements,
// the share sheet, the language and the banner scaling. Static operations only; a Java class or
// method that is missing makes a call do nothing.
#include <string>
#include <vector>

class demoClass {
public:
    demoClass() = delete;

    // Java classes of the application (package paths of our Java side).
    static constexpr const char* kActivityClass = "org/toyshop/game/AppActivity";
    static constexpr const char* kActivitySignature = "()Lorg/toyshop/game/AppActivity;";
    static constexpr const char* kBridgeClass = "org/toyshop/game/AndroidJNI";
    static constexpr const char* kAdColonyClass = "org/toyshop/game/abc123ActivityWithoutMoreRate";
    static constexpr const char* kShareFile = "Image_Save.png";

    // ---- used by the running game ----
    static void getInstance();
    static void QIRPromotion_ShowHomeScreenPopup(bool show);
    static void QIRPromotion_ShowMoreButton();
    static void QIRPromotion_HideMoreButton();
    // The Java side shares the numbering; it is sent "13" whatever the index.
    static void My_LanguageCodeIs(int languageIndex);
    static void Open_Share_Sheet();
    static void ShowFullScreenAd();
    static void Small_Ad_Succesfully_Loaded(bool loaded);
    // Scales the running scene for a banner (see the ScaleMyView callback).
    static void ScaleMyView_Global();

    // ---- provided, though nothing in the running game calls them ----
    static void LoadQIRPromotion();
    static void Initialize_AdmobBanner();
    static void setMultiTouchOn(bool on);
    static void saveToGallry(const std::string& text);
    static void Show_Banner();
    static void Hide_Banner();
    static void Show_Small_Ad();
    static void Hide_Small_Ad();
    static bool Is_Small_Ad_Loaded();
    static void ShowAdColonyAd();
    static bool isAdcolonyAdAvailable();
    // Tells the Java side that the game has resumed.
    static void Resume_Callback();
    static void addViewData(int viewId);
    static void checkFullAd();
    static void show_chartboost();
    static std::string addPath();
    static void StartAnimation();
    static void StopAnimation();
    static void ConfigureAdColony();
    static void isGameAvailable(const std::string& game);
    static void checkDeviceLanguage();
    static bool isAdVisible();
    static bool isValidForAdColonyAd();
    static bool CheckInternetConnection();

    // View identifiers collected by addViewData.
    static std::vector<int> viewData;
};
