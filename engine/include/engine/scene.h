#pragma once
// The root of what the director shows.
#include "engine/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // A new scene holding `layer`; an empty scene when the layer could not be made.
    static Scene* createWith(Node* layer);
    bool init() override;
    // The class name of the first child, or of the scene (what a trace calls the scene).
    virtual std::string traceName() const;
    virtual bool isTransition() const { return false; }
    bool hasBeenShown() const { return shown_; }

private:
    friend class Director;
    bool shown_ = false;
};

}  // namespace engine
