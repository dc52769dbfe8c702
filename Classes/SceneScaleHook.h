#pragma once
// Keeps the view scale that the Java side chose for a banner across scene switches: after every
// replace, push, pop and first run, the outgoing scene is reset to full height and the incoming
// scene gets the stored "Scale_Ratio".
class SceneScaleHook {
public:
    SceneScaleHook() = delete;

    // Makes the director run the step after each scene request.
    static void install();
    // The step itself, right after a scene request.
    static void run();
};
