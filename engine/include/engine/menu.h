/*
 * Turns touches into button presses through two kinds of node. An item holds a callback with its
 * selected and enabled flags, and the image variant adds a sprite for each look. The menu is a
 * layer that holds items as children and keeps its listener, the selected item and a tracking flag
 * between touch events.
 */
#pragma once
// Menus of image items: a touch on an item selects it, a release inside activates it.
#include <functional>
#include <string>
#include <vector>

#include "engine/layer.h"

namespace engine {

class Sprite;
class TouchOneByOneListener;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;
    bool init() override;
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void activate();
    // An override must still set selected_, because isSelected() reads only that flag.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    // Leaves selected_ alone, so an item disabled while pressed still reports itself selected
    // until unselected() runs.
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // Whether the item takes touches; a disabled item without its own disabled picture takes none.
    Rect rect() const;

protected:
    // Empty by default; calling an empty std::function throws std::bad_function_call, so test it
    // first.
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback cb = nullptr);
    bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                       Callback cb);
    void setNormalImage(Sprite* s);
    void setSelectedImage(Sprite* s);
    void setDisabledImage(Sprite* s);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return selected_img_; }
    Sprite* getDisabledImage() const { return disabled_; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;
    std::string pictureName() const override;

private:
    void updateShown();
    // Takes the slot by reference so that one routine can swap any of the three sprite pointers.
    void replaceImage(Sprite*& slot, Sprite* s);
    Sprite* normal_ = nullptr;
    // A name apart from the inherited bool selected_, which a member of the same name would hide.
    Sprite* selected_img_ = nullptr;
    Sprite* disabled_ = nullptr;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    ~Menu() override;
    bool initWithItems(const std::vector<MenuItem*>& items);
    // Flips only this flag; listener_, touchOn_ and an item already selected stay as they are.
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // The menu's own touch switch (its item listener).
    void setTouchEnabled(bool on) override;
    bool isMenuTouchEnabled() const { return touchOn_; }
    // Goes straight to Node, bypassing Layer. All three overloads are repeated because declaring
    // one would hide the others.
    void addChild(Node* child) override { Node::addChild(child); }
    void addChild(Node* child, int z) override { Node::addChild(child, z); }
    void addChild(Node* child, int z, int tag) override { Node::addChild(child, z, tag); }
    void onExit() override;
    void cleanup() override;
    // Null before any item has been selected, so callers must check.
    MenuItem* selectedItem() const { return selected_; }

private:
    MenuItem* itemFor(Touch* touch) const;
    bool began(Touch* t);
    void moved(Touch* t);
    void ended(Touch* t);
    void cancelled(Touch* t);

    bool enabled_ = true;
    bool touchOn_ = false;
    TouchOneByOneListener* listener_ = nullptr;
    MenuItem* selected_ = nullptr;
    bool tracking_ = false;
};

}  // namespace engine
