/*
 * Lays image buttons out in a row or column on a menu and slides that whole menu along one axis
 * under a finger. A touch can reach two listeners: the menu's highlights and fires a button, while
 * the outer layer changes the menu's position. A drag has to begin inside the strip's band; on
 * release the layer pulls an overrun strip back to its limit, or carries a quick last move
 * further. Start position, limits and snapping all rest on the half length worked out once during
 * setup.
 */
#include "QIRScrollview.h"

#include <cmath>
#include <cstdarg>

#include "GameAssets.h"
#include "GameGlobals.h"
#include "QIRImage.h"
#include "engine/director.h"
#include "engine/log.h"

using engine::MenuItem;
using engine::Touch;
using engine::Vec2;

namespace {
const char* const kLockPicture = GameAssets::kHiddenMark;
constexpr int kLockZ = 10;
constexpr float kTapSlack = 15;      // a drag shorter than this may still fire a button
constexpr float kCentreBand = 200;   // design units either side of the window's centre line
constexpr float kFlingMin = 10;      // a last move beyond this flings the strip
constexpr float kFlingFactor = 3;
constexpr float kPageMove = 0.1f;
constexpr float kFlingMove = 0.2f;

// A node's visible flag speaks only for itself, so a menu under a hidden parent still reads as
// visible. Walking up to the root finds the hidden ancestor.
bool shownUpwards(const engine::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

// ---------------------------------------------------------------- QIRScrollingMenu

QIRScrollingMenu* QIRScrollingMenu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new (std::nothrow) QIRScrollingMenu();
    if (!m) return nullptr;
    if (!m->initWithArray(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

// The arguments must end with a null pointer, since nothing else stops the loop. A null first item
// gives an empty menu. Calling va_end stays with the caller.
QIRScrollingMenu* QIRScrollingMenu::createWithItems(MenuItem* first, va_list rest) {
    std::vector<MenuItem*> items;
    for (MenuItem* item = first; item; item = va_arg(rest, MenuItem*)) items.push_back(item);
    return createWithArray(items);
}

QIRScrollingMenu* QIRScrollingMenu::create(MenuItem* first, ...) {
    va_list ap;
    va_start(ap, first);
    QIRScrollingMenu* m = createWithItems(first, ap);
    va_end(ap);
    return m;
}

QIRScrollingMenu* QIRScrollingMenu::create() { return createWithArray({}); }

// The listener's callbacks capture this, so it has to leave the dispatcher before the menu is
// gone.
QIRScrollingMenu::~QIRScrollingMenu() {
    if (listener) {
        engine::Director::instance().eventDispatcher().removeListener(listener);
        engine::safeRelease(listener);
    }
}

// Starts from the Layer's init rather than the Menu's, so size, anchor, enabling and touch are set
// up here. Null items are skipped without using up a z value.
bool QIRScrollingMenu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!engine::Layer::init()) return false;
    winSize = engine::Director::instance().getWinSize();
    setContentSize(winSize);
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setPosition(winSize.width / 2, winSize.height / 2);
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    setEnabled(true);
    tracking = false;
    trackedItem = nullptr;
    setTouchEnabled(true);
    return true;
}

void QIRScrollingMenu::setTouchEnabled(bool on) {
    auto& dispatcher = engine::Director::instance().eventDispatcher();
    // Repeating a setting does nothing, which keeps the menu to one listener. The test relies on
    // the pointer being null again after a release.
    if (on && !listener) {
        auto* l = engine::TouchOneByOneListener::create();
        if (!l) return;
        l->setSwallowTouches(false);
        l->onTouchBegan = [this](Touch* t, engine::Event* e) { return ccTouchBegan(t, e); };
        l->onTouchMoved = [this](Touch* t, engine::Event* e) { ccTouchMoved(t, e); };
        l->onTouchEnded = [this](Touch* t, engine::Event* e) { ccTouchEnded(t, e); };
        l->onTouchCancelled = [this](Touch* t, engine::Event* e) { ccTouchCancelled(t, e); };
        engine::assignRetained(listener, l);
        dispatcher.addWithSceneGraphPriority(listener, this);
    } else if (!on && listener) {
        dispatcher.removeListener(listener);
        engine::safeRelease(listener);
    }
}

void QIRScrollingMenu::cleanup() {
    engine::Menu::cleanup();
    // The dispatcher dropped the listener with the node's others.
    engine::safeRelease(listener);
}

void QIRScrollingMenu::onExit() {
    // Drops a touch still in progress. Otherwise the menu could return with a button highlighted,
    // and with tracking set it would refuse every new touch.
    if (tracking && trackedItem) trackedItem->unselected();
    tracking = false;
    trackedItem = nullptr;
    engine::Menu::onExit();
}

void QIRScrollingMenu::setOpacity(uint8_t o) {
    engine::Menu::setOpacity(o);
    for (engine::Node* child : getChildren()) child->setOpacity(o);
}

void QIRScrollingMenu::setColor(const engine::Color3B& c) {
    engine::Menu::setColor(c);
    for (engine::Node* child : getChildren()) child->setColor(c);
}

void QIRScrollingMenu::alignItemsHorizontallyWithPadding(float padding) {
    // Starts one padding short because the loop adds a padding per child, while n children have
    // only n - 1 gaps. Two children 100 wide with padding 20 give 220, so x starts at -110 and the
    // centres land at -60 and 60.
    float width = -padding;
    for (engine::Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (engine::Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void QIRScrollingMenu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (engine::Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    // The y axis points up, so the first child goes at the top and later ones step down. The
    // column is centred on the menu's origin.
    float y = height / 2;
    for (engine::Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

MenuItem* QIRScrollingMenu::itemUnder(Touch* touch) const {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    std::vector<engine::Node*> kids = sortedChildren();
    // Goes through the sorted children backwards, so where buttons overlap the one drawn last is
    // found first. Hidden and disabled items let the search go on to those beneath.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool QIRScrollingMenu::ccTouchBegan(Touch* touch, engine::Event*) {
    touchLocation = touch->getLocation();
    beganX = touchLocation.x;
    // A touch that never moves ends with the same x it began with.
    lastMovedX = beganX;
    // Returning false means this listener gets no later events for the touch, so the handlers
    // below expect tracking to be set.
    if (tracking || !isEnabled() || !shownUpwards(this)) return false;
    trackedItem = itemUnder(touch);
    if (!trackedItem) return false;
    tracking = true;
    trackedItem->selected();
    return true;
}

void QIRScrollingMenu::ccTouchMoved(Touch* touch, engine::Event*) {
    if (!tracking) {
        engine::logAssert("[Menu ccTouchMoved] -- invalid state");
        return;
    }
    touchLocation = touch->getLocation();
    lastMovedX = touchLocation.x;
    MenuItem* item = itemUnder(touch);
    // Tracking stays on when the finger slides off a button. The tracked item is then null, and
    // sliding onto another button highlights that one instead.
    if (item == trackedItem) return;
    if (trackedItem) trackedItem->unselected();
    trackedItem = item;
    if (trackedItem) trackedItem->selected();
}

// A tap fires anywhere; a short drag only near the window's centre line.
bool QIRScrollingMenu::firesAt(float endedX) const {
    // The band grows with the screen scale but the tap slack does not. With a window 960 wide and
    // a factor of 1, the touch must end between 280 and 680, both excluded.
    const bool central = std::fabs(endedX - winSize.width / 2) < kCentreBand * xFactor();
    if (lastMovedX == beganX) return true;
    // A strip dragged sideways carries its button along under the finger, so distance has to tell
    // a press from a drag. From 400 to 412 is 12 and fires; from 400 to 420 is 20 and does not.
    if (lastMovedX > beganX) return endedX - beganX < kTapSlack && central;
    return (beganX - endedX < kTapSlack || endedX == beganX) && central;
}

void QIRScrollingMenu::ccTouchEnded(Touch* touch, engine::Event*) {
    if (!tracking) {
        engine::logAssert("[Menu ccTouchEnded] -- invalid state");
        return;
    }
    endLocation = touch->getLocation();
    endX = endLocation.x;
    // The tracking state is cleared before activate runs, so whatever the button sets off finds
    // the menu ready for a new touch.
    tracking = false;
    MenuItem* item = trackedItem;
    trackedItem = nullptr;
    if (!item) return;
    item->unselected();
    if (firesAt(endX)) item->activate();
}

void QIRScrollingMenu::ccTouchCancelled(Touch*, engine::Event*) {
    if (!tracking) {
        engine::logAssert("[Menu ccTouchCancelled] -- invalid state");
        return;
    }
    if (trackedItem) trackedItem->unselected();
    trackedItem = nullptr;
    tracking = false;
}

// ---------------------------------------------------------------- QIRScroll

QIRScroll* QIRScroll::create(const std::vector<QIRButtonImage*>& buttons, int spacing, Vec2 origin,
                             SlideDirection direction) {
    auto* s = new (std::nothrow) QIRScroll();
    if (!s) return nullptr;
    if (!s->initWithButtons(buttons, spacing, origin, direction)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool QIRScroll::initWithButtons(const std::vector<QIRButtonImage*>& buttons, int space, Vec2 at,
                                SlideDirection axis) {
    if (!engine::Layer::init()) return false;
    origin = at;
    direction = axis;
    spacing = static_cast<float>(space);
    std::vector<MenuItem*> strip;
    for (QIRButtonImage* button : buttons) {
        if (!button) continue;
        if (static_cast<int>(strip.size()) == kMaxButtons) {
            engine::log("QIRScroll: a strip holds %d buttons; the rest are left out", kMaxButtons);
            break;
        }
        const engine::Size size = button->getContentSize();
        // Each button overwrites the cell size, so the last one's size stands for all. The half
        // length below therefore expects buttons of equal size.
        cellWidth = xFactor() * (size.width + 10);
        cellHeight = yFactor() * size.height;
        if (QIRButtonImage* lock = QIRButtonImage::imageAdd(kLockPicture, kLockPicture)) {
            lock->setPosition(size.width / 2, size.height / 2);
            lock->setVisible(false);
            button->addChild(lock, kLockZ);
            // The slot is taken before the button is pushed, so lock and button share an index
            // even when null buttons were skipped. The slot stays null if no picture could be
            // made.
            locks[strip.size()] = lock;
        }
        strip.push_back(button);
    }
    count = static_cast<float>(strip.size());
    // Three buttons 190 wide with spacing 20 and a factor of 1 give cells of 200 and a half length
    // of 330. Unscaled, the buttons and their two gaps span only 610, which leaves a margin of 25
    // at either end.
    half = ((horizontal() ? cellWidth : cellHeight) * count + spacing * count) / 2;
    stripMenu = QIRScrollingMenu::createWithArray(strip);
    if (!stripMenu) return false;
    if (horizontal()) stripMenu->alignItemsHorizontallyWithPadding(spacing);
    else stripMenu->alignItemsVerticallyWithPadding(spacing);
    // The buttons are laid out around the menu's origin, so this position is the middle of the
    // strip.
    stripMenu->setPosition(startPoint());
    addChild(stripMenu);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

// Shows the first button: the left edge of a row meets the window's left side, or the top of a
// column meets its top. A half length of 330 puts a row's middle at x = 330.
Vec2 QIRScroll::startPoint() const {
    const engine::Size win = engine::Director::instance().getWinSize();
    return horizontal() ? Vec2(half, origin.y) : Vec2(origin.x, win.height - half);
}

// The opposite limit, with the last button in view. For a half length of 330 in a window 480 wide,
// a row's middle sits at x = 150.
Vec2 QIRScroll::endPoint() const {
    const engine::Size win = engine::Director::instance().getWinSize();
    return horizontal() ? Vec2(win.width - half, origin.y) : Vec2(origin.x, half);
}

void QIRScroll::moveStripTo(float duration, const Vec2& to) {
    if (stripMenu) stripMenu->runAction(QIRMoveTo::applyMove(duration, to.x, to.y));
}

void QIRScroll::moveToNextPage() { moveStripTo(kPageMove, endPoint()); }
void QIRScroll::moveToPreviousPage() { moveStripTo(kPageMove, startPoint()); }
void QIRScroll::resetPosition() { moveStripTo(0.001f, startPoint()); }

void QIRScroll::addLock(int first, int last) {
    if (first < 1 || last > fetchCount()) {
        engine::logAssert("Invalid Number - Please enter valid range");
        return;
    }
    // Shifts the range to slots counted from 0, so addLock(1, 3) shows slots 0 to 2. Only the
    // picture changes; the button's enabled state is left alone.
    for (int i = first - 1; i < last; ++i)
        if (locks[i]) locks[i]->setVisible(true);
}

void QIRScroll::removeLock(int index) {
    if (index < 0 || index >= fetchCount()) {
        engine::log("QIRScroll: no lock %d in a strip of %d", index, fetchCount());
        return;
    }
    if (locks[index]) locks[index]->setVisible(false);
}

void QIRScroll::removeLocks() {
    for (QIRButtonImage* lock : locks)
        if (lock) lock->setVisible(false);
}

// Hiding the menu also stops its buttons, because ccTouchBegan turns down touches while it is not
// shown.
void QIRScroll::applyHidden(bool hidden) {
    if (stripMenu) stripMenu->setVisible(!hidden);
}

// Stops both presses and dragging, whereas offScrolling leaves the buttons working.
void QIRScroll::touchOff(bool off) {
    if (stripMenu) stripMenu->setEnabled(!off);
    isTouchOff = off;
}

void QIRScroll::offScrolling(bool off) { scrollingOff = off; }

void QIRScroll::onEnter() { engine::Layer::onEnter(); }

void QIRScroll::onExit() {
    setTouchEnabled(false);
    engine::Director::instance().eventDispatcher().removeListenersForNode(this, false);
    engine::Layer::onExit();
}

// Compares the coordinate across the strip with its centre line, edges excluded. A row at y = 100
// with a half width of 40 accepts 139 but not 140.
bool QIRScroll::inBand(const Vec2& p, float halfWidth) const {
    const float centre = horizontal() ? origin.y : origin.x;
    return across(p) > centre - halfWidth && across(p) < centre + halfWidth;
}

bool QIRScroll::onTouchBegan(Touch* touch, engine::Event*) {
    const Vec2 p = touch->getLocation();
    const float cell = horizontal() ? cellHeight : cellWidth;
    bandLow = (horizontal() ? origin.y : origin.x) - cell / 2;
    bandHigh = bandLow + cell;
    touchingStrip = inBand(p, cell / 2);
    previousPoint = p;
    // Claims every touch, even one outside the band, so that the end handler runs; touchingStrip
    // decides whether moves drag the strip.
    return true;
}

void QIRScroll::onTouchMoved(Touch* touch, engine::Event*) {
    if (isTouchOff || !touchingStrip || scrollingOff || !stripMenu) return;
    const Vec2 p = touch->getLocation();
    // Old point minus new, so the sign is opposite to the finger's movement. It is stored before
    // the band test, so a move that leaves the band still counts towards a fling.
    lastDelta = previousPoint - p;
    const float cell = horizontal() ? cellHeight : cellWidth;
    // Leaving the band pauses the drag without updating previousPoint. When the finger returns,
    // the strip catches up with the whole distance in one step.
    if (!inBand(p, cell / 2)) return;
    Vec2 at = stripMenu->getPosition();
    if (horizontal()) at.x += p.x - previousPoint.x;
    else at.y += p.y - previousPoint.y;
    stripMenu->setPosition(at);
    stripPosition = horizontal() ? Vec2(at.x, 0) : Vec2(0, at.y);
    previousPoint = p;
}

void QIRScroll::onTouchEnded(Touch* touch, engine::Event*) {
    if (!scrollingOff && stripMenu) {
        const engine::Size win = engine::Director::instance().getWinSize();
        const float side = horizontal() ? win.width : win.height;
        const float at = along(stripMenu->getPosition());
        const float cell = horizontal() ? cellHeight : cellWidth;
        const float delta = along(lastDelta);
        // Past the upper limit the strip goes back to its middle at half. That is the start point
        // of a row but the end point of a column, hence the swapped calls.
        if (at > half) {
            if (horizontal()) moveToPreviousPage();
            else moveToNextPage();
        } else if (at < side - half) {
            if (horizontal()) moveToNextPage();
            else moveToPreviousPage();
        } else if (inBand(touch->getLocation(), cell) && (delta > kFlingMin || delta < -kFlingMin)) {
            // Subtracting the reversed delta carries the strip on in the finger's direction. A
            // last move from x = 300 to 280 gives 20, so a row travels another 60 to the left.
            Vec2 to = stripMenu->getPosition();
            if (horizontal()) to.x -= kFlingFactor * delta;
            else to.y -= kFlingFactor * delta;
            stripMenu->runAction(QIREaseBackOut::applyAction(QIRMoveTo::applyMove(kFlingMove, to.x, to.y)));
        }
    }
    // Cleared so that a later tap without any move does not repeat this fling.
    lastDelta = Vec2();
    touchingStrip = false;
}
