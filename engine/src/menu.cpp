/*
 * Implements buttons and the menu that drives them from a single touch. The menu's listener calls
 * began, moved, ended and cancelled; these find the item under the finger, highlight it, and
 * activate it only if the finger lifts over it. While tracking_ is true, selected_ may still be
 * null, because the finger can slide off every item and back. Picture items answer each state
 * change by showing one of up to three child sprites.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/event.h"
#include "engine/sprite.h"

namespace engine {

// ---- items ----

bool MenuItem::init() {
    anchor_ = Vec2(0.5f, 0.5f);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    retain();  // the callback may remove the item
    // The callback may replace or clear callback_, so a copy runs and stays alive until the call
    // returns.
    Callback cb = callback_;
    cb(this);
    release();
}

Rect MenuItem::rect() const { return getBoundingBox(); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback cb) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (!item) return nullptr;
    if (!item->initWithFiles(normal, selected, disabled, std::move(cb))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, Callback cb) {
    if (!MenuItem::init()) return false;
    callback_ = std::move(cb);
    setNormalImage(Sprite::create(normal));
    if (!selected.empty()) setSelectedImage(Sprite::create(selected));
    if (!disabled.empty()) setDisabledImage(Sprite::create(disabled));
    // Only the normal picture is required; updateShown falls back to it when another one is
    // absent.
    return normal_ != nullptr;
}

// The child list holds the reference to the sprite and the slot is a plain pointer, so the old
// sprite is removed before the slot is overwritten. A null sprite just empties the slot.
void MenuItemImage::replaceImage(Sprite*& slot, Sprite* s) {
    if (slot == s) return;
    if (slot) removeChild(slot, true);
    slot = s;
    if (s) {
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(0, 0);
        addChild(s);
    }
}

void MenuItemImage::setNormalImage(Sprite* s) {
    replaceImage(normal_, s);
    // The item's size, and with it the touch area, follows the normal picture alone and does not
    // jump when another state is shown.
    if (normal_) setContentSize(normal_->getContentSize());
    updateShown();
}

void MenuItemImage::setSelectedImage(Sprite* s) {
    replaceImage(selected_img_, s);
    updateShown();
}

void MenuItemImage::setDisabledImage(Sprite* s) {
    replaceImage(disabled_, s);
    updateShown();
}

void MenuItemImage::selected() {
    MenuItem::selected();
    updateShown();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateShown();
}

void MenuItemImage::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    updateShown();
}

void MenuItemImage::updateShown() {
    Sprite* shown = normal_;
    // A disabled item without a disabled picture shows the normal one, even while it is selected.
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selected_img_) shown = selected_img_;
    for (Sprite* s : {normal_, selected_img_, disabled_})
        if (s) s->setVisible(s == shown);
}

std::string MenuItemImage::pictureName() const {
    // This repeats the choice made in updateShown; the two must change together, or the name would
    // not match the visible picture.
    Sprite* shown = normal_;
    if (!enabled_ && disabled_) shown = disabled_;
    else if (enabled_ && selected_ && selected_img_) shown = selected_img_;
    return shown ? shown->pictureName() : std::string();
}

// ---- menu ----

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* m = new (std::nothrow) Menu();
    if (!m) return nullptr;
    if (!m->initWithItems(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

Menu::~Menu() {
    if (listener_) {
        Director::instance().eventDispatcher().removeListener(listener_);
        safeRelease(listener_);
    }
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size win = Director::instance().getWinSize();
    // Items are placed relative to the window's centre: in an 800 by 480 window, an item at (0, 0)
    // sits at (400, 240).
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items)
        if (item) addChild(item);
    setTouchEnabled(true);
    return true;
}

// Uses the menu's own listener_ and touchOn_, separate from the pair that Layer keeps.
void Menu::setTouchEnabled(bool on) {
    if (on == touchOn_) return;
    touchOn_ = on;
    auto& dispatcher = Director::instance().eventDispatcher();
    if (on) {
        auto* l = TouchOneByOneListener::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](Touch* t, Event*) { return began(t); };
        l->onTouchMoved = [this](Touch* t, Event*) { moved(t); };
        l->onTouchEnded = [this](Touch* t, Event*) { ended(t); };
        l->onTouchCancelled = [this](Touch* t, Event*) { cancelled(t); };
        assignRetained(listener_, l);
        dispatcher.addWithSceneGraphPriority(listener_, this);
    } else if (listener_) {
        dispatcher.removeListener(listener_);
        safeRelease(listener_);
    }
}

namespace {
bool shownAndUnsquashed(const Node* n) {
    // A hidden or zero-scaled ancestor also makes the item unreachable, so the walk goes up to the
    // root.
    for (; n; n = n->getParent())
        if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
    return true;
}
}  // namespace

MenuItem* Menu::itemFor(Touch* touch) const {
    // An item's rect is in its parent's coordinates, which are the menu's, so one conversion
    // serves all items.
    Vec2 p = convertTouchToNodeSpace(touch);
    std::vector<Node*> kids = sortedChildren();
    // Children are sorted in drawing order; going backwards tests the topmost first. Disabled or
    // hidden items are passed over, so one beneath them can take the touch.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isEnabled() || !shownAndUnsquashed(item)) continue;
        if (item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::began(Touch* t) {
    // A second finger is refused until the first touch ends or is cancelled.
    if (tracking_ || !enabled_ || !shownAndUnsquashed(this)) return false;
    MenuItem* item = itemFor(t);
    if (!item) return false;
    selected_ = item;
    selected_->selected();
    tracking_ = true;
    return true;
}

void Menu::moved(Touch* t) {
    MenuItem* item = itemFor(t);
    // Sliding to another item moves the highlight there; sliding onto empty space clears it, with
    // tracking still on.
    if (item == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::ended(Touch* t) {
    // The touch state is reset before the item is activated, because the callback may remove the
    // menu; no member is used after activate returns.
    tracking_ = false;
    MenuItem* item = selected_;
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    // The lift position is tested again, since the finger may have left the item, or the item been
    // disabled, since the last move.
    if (itemFor(t) == item) item->activate();
}

void Menu::cancelled(Touch*) {
    tracking_ = false;
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

void Menu::onExit() {
    // Leaving the stage in mid-touch counts as a cancel; a stale tracking_ would make began refuse
    // later touches.
    if (tracking_ && selected_) selected_->unselected();
    selected_ = nullptr;
    tracking_ = false;
    Layer::onExit();
}

void Menu::cleanup() {
    // The base cleanup has already taken the listener out of the dispatcher, so only the reference
    // is dropped. Clearing touchOn_ lets setTouchEnabled(true) register again.
    Layer::cleanup();
    safeRelease(listener_);
    touchOn_ = false;
}

}  // namespace engine
