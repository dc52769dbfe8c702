/*
 * Runs the engine tick by tick from outside, feeds it touches, keys and app events, and turns what
 * it reports into a trace of JSON events. Monitor callbacks and log lines end in record(), which
 * stamps each with time and tick and hands it to the watchers, the stream and the kept trace.
 * Input calls only queue; step() moves the game on, and tap, drag, key and wait are built on it.
 * The engine state lives in process-wide singletons that start() and the destructor both reset, so
 * two drivers cannot run side by side. start() comes before stepping, as it sets up files, seed,
 * sizes and the first scene.
 */
#include "driver.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <thread>
#include <unistd.h>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/callbacks.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/monitor.h"
#include "engine/node.h"
#include "engine/particle.h"
#include "engine/platform.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/store.h"
#include "engine/texture.h"
#include "game_start.h"

namespace host {

// Keeps traces steady by cutting values to three decimals: 1.23456 gives 1.235, and -0.0004 rounds
// to -0.0, which leaves as 0.0. Infinities and NaN pass through unchanged.
double rounded(double v) {
    if (!std::isfinite(v)) return v;
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // no negative zero in traces
}

// Translates engine events to Json and passes them to record(). Fields that are empty or do not
// apply are left out rather than written blank, so a reader must test for a key before using it.
struct Driver::Monitor : engine::Monitor {
    // Plain back pointer: the Driver owns this monitor, and its destructor unhooks it from the
    // engine before either goes.
    Driver* d;
    explicit Monitor(Driver* driver) : d(driver) {}
    void onScene(const engine::SceneEvent& e) override {
        Json j{{"type", "scene"}, {"op", e.op}, {"stage", e.stage}, {"scene", e.scene}};
        if (!e.transition.empty()) j["transition"] = Json{{"kind", e.transition}, {"duration", rounded(e.duration)}};
        d->record(std::move(j));
    }
    void onSound(const engine::SoundEvent& e) override {
        Json j{{"type", "sound"}, {"op", e.op}};
        if (!e.file.empty()) j["file"] = e.file;
        if (e.id) j["id"] = e.id;
        if (e.op == "play") j["loop"] = e.loop;
        if (!e.target.empty()) j["target"] = e.target;
        // hasValue tells a real value of 0 from an event that carries no value.
        if (e.hasValue) j["value"] = rounded(e.value);
        d->record(std::move(j));
    }
    void onKv(const engine::KvEvent& e) override {
        Json j{{"type", "kv"}, {"op", e.op}};
        if (!e.key.empty()) j["key"] = e.key;
        if (!e.kind.empty()) j["kind"] = e.kind;
        if (e.op == "set") j["value"] = e.value;
        d->record(std::move(j));
    }
    void onJava(const engine::JavaEvent& e) override {
        d->record(Json{{"type", "java"}, {"class", e.className}, {"method", e.method},
                       {"signature", e.signature}, {"args", e.args}, {"skipped", e.skipped}});
    }
    void onMessageBox(const std::string& title, const std::string& text) override {
        d->record(Json{{"type", "box"}, {"title", title}, {"text", text}});
    }
    void onGlobal(const std::string& name, int value) override {
        d->record(Json{{"type", "global"}, {"name", name}, {"value", value}});
    }
};

namespace {
std::string makeTempDir() {
    // An array, not a pointer to a literal, because mkdtemp writes the chosen suffix into it.
    char tmpl[] = "/tmp/toyshop-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir ? std::string(dir) : std::string("/tmp");
}
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }
}  // namespace

// The monitor only stores `this` here; nothing reaches the engine until start() installs it.
Driver::Driver(Options options) : options_(std::move(options)), monitor_(std::make_unique<Monitor>(this)) {
    writable_ = options_.writable;
    if (writable_.empty()) {
        writable_ = makeTempDir();
        ownWritable_ = true;
    }
}

// The order matters. Director and queue wind down while monitor and log sink are still in place,
// so what they report is still recorded; both hooks are then cleared because they point into this
// object. The key-value commit has to come before the directory is removed.
Driver::~Driver() {
    engine::Director::instance().reset();
    engine::MainQueue::instance().drain();
    // What start-up or the last steps flushed outside a tick reaches the file before it goes.
    engine::KeyValueStore::instance().commit();
    engine::AutoreleasePool::instance().drain();
    engine::TextureCache::instance().clear();
    engine::SpriteFrameCache::instance().clear();
    engine::ParticleSystem::clearFileCache();
    engine::setMonitor(nullptr);
    engine::setLogSink(nullptr);
    // A directory named in the options is left alone. FTW_DEPTH visits contents before their
    // directory, which must be empty to be removed, and FTW_PHYS keeps the walk from following
    // symbolic links.
    if (ownWritable_) nftw(writable_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

namespace {
// Overlong forms, surrogates and values past U+10FFFF are not UTF-8 either.
size_t utf8Length(const unsigned char* p, size_t left) {
    // Returns the byte length of the character at p, or 0 if it is malformed or cut off by the end
    // of the text. `left` must be at least 1, since p[0] is read at once.
    const unsigned char c = p[0];
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > left) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    // C0 and C1 could only encode values below 0x80, which fit in one byte.
    if (n == 2 && c < 0xC2) return 0;
    if (n == 3) {
        const unsigned v = ((c & 0x0Fu) << 6) | (p[1] & 0x3Fu);  // the top 10 bits
        // v is the code point shifted right by 6: U+0800 gives 0x20, the smallest that needs three
        // bytes, and the surrogates D800 to DFFF give 0x360 to 0x37F.
        if (v < 0x20 || (v >= 0x360 && v < 0x380)) return 0;    // overlong, or a surrogate
    }
    if (n == 4) {
        // Here v is the code point shifted right by 12, so U+10000 gives 0x10 and U+10FFFF gives
        // 0x10F.
        const unsigned v = ((c & 0x07u) << 6) | (p[1] & 0x3Fu);
        if (v < 0x10 || v > 0x10F) return 0;
    }
    return n;
}

// Walks arrays and objects down to their strings. Only values are mended; object keys stay as they
// are.
void replaceInvalidText(Json& j) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        std::string fixed = validUtf8(s);
        if (fixed != s) j = std::move(fixed);
    } else if (j.is_structured()) {
        for (auto& v : j) replaceInvalidText(v);
    }
}
}  // namespace

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8Length(p + i, text.size() - i);
        // A bad byte costs one replacement character and the scan resumes at the next byte, so a
        // valid character after it survives. The cut-off pair E2 82 therefore becomes two
        // replacement characters.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

void Driver::record(Json event) {
    // Counted even when nobody listens, so eventCount_ can run ahead of trace_.size().
    ++eventCount_;
    if (!stream_ && !options_.keepTrace && watchers_.empty()) return;
    try {
        Json j{{"t", rounded(time())}, {"tick", tick()}};
        // Copied after the stamps, so an event field named t or tick would replace the stamp.
        for (auto& [k, v] : event.items()) j[k] = std::move(v);
        replaceInvalidText(j);
        // Watchers run first, on the mended event. If one throws, the event reaches neither stream
        // nor trace.
        for (auto& [id, fn] : watchers_) fn(j);
        if (stream_) {
            const int callersErrno = errno;  // the game's own errno is not ours to change
            // Cleared so that a failed write is not blamed on a stale error; if the stream fails
            // without setting errno, EIO stands in. streamError_ keeps the first error only.
            errno = 0;
            *stream_ << j.dump() << '\n';
            // Flushed per event, so the lines written so far are out even if the game crashes
            // next.
            stream_->flush();
            if (!*stream_ && streamError_ == 0) streamError_ = errno ? errno : EIO;
            errno = callersErrno;
        }
        // Last, because the move empties j.
        if (options_.keepTrace) trace_.push_back(std::move(j));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "toyshop: a trace event was lost: %s\n", e.what());
        if (stream_ && streamError_ == 0) streamError_ = EIO;
    } catch (...) {
        std::fprintf(stderr, "toyshop: a trace event was lost\n");
        if (stream_ && streamError_ == 0) streamError_ = EIO;
    }
}

// The returned id is for unwatch(); ids count up and are not reused.
int Driver::watch(std::function<void(const Json&)> fn) {
    watchers_.emplace_back(nextWatcher_, std::move(fn));
    return nextWatcher_++;
}

void Driver::unwatch(int id) {
    for (auto it = watchers_.begin(); it != watchers_.end(); ++it)
        if (it->first == id) {
            watchers_.erase(it);
            return;
        }
}

void Driver::start() {
    // A second call does nothing, so the game is started once per driver.
    if (started_) return;
    started_ = true;
    auto& director = engine::Director::instance();
    director.reset();
    engine::Audio::instance().reset();
    engine::TextureCache::instance().clear();
    engine::SpriteFrameCache::instance().clear();
    engine::ParticleSystem::clearFileCache();
    // Seeded before the game starts, so its first random draws already follow the seed. The
    // monitor goes in after the resets above, which keeps their events out of this trace.
    engine::seedRandom(options_.seed);
    engine::setMonitor(monitor_.get());
    engine::setLogSink([this](const engine::LogLine& line) {
        Json j{{"type", "log"}, {"text", line.text}};
        if (!line.tag.empty()) {
            j["tag"] = line.tag;
            j["level"] = line.level;
        }
        record(std::move(j));
    });
    auto& files = engine::Files::instance();
    files.setRoot(options_.assets);
    files.setSearchPaths({});
    files.setWritablePath(writable_);
    engine::KeyValueStore::instance().setPath(writable_);
    if (!options_.sizeTable.empty()) engine::TextureCache::instance().loadSizeTable(options_.sizeTable);
    director.setTickSeconds(options_.tickSeconds);
    director.setFrameSize(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight));
    director.setDrawingEnabled(options_.drawing);
    // Comes last, as start-up code may already load files, read stored values or log.
    if (options_.start) options_.start();
    else startGame();
}

void Driver::step(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        engine::Director::instance().tick();
        // Runs after each tick, not once per step() call.
        if (afterTick_) afterTick_();
    }
}

namespace {
// Whole ticks for a span of time, kept within what step() takes (no overflow for any input).
int ticksFor(double seconds, double tickSeconds) {
    // With ticks of 1/60 s, 0.5 s gives 30, and a span under half a tick gives 0. The negated test
    // below also catches NaN, and an infinite quotient ends at INT_MAX.
    const double ticks = std::round(seconds / tickSeconds);
    if (!(ticks > 0)) return 0;
    return ticks >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ticks);
}
}  // namespace

void Driver::wait(double seconds) { step(ticksFor(seconds, options_.tickSeconds)); }

// The span at which ticksFor() reaches its cap; a longer wait is cut to this.
double Driver::longestWait() const { return static_cast<double>(INT_MAX) * options_.tickSeconds; }

bool Driver::ended() const { return engine::Director::instance().isEnded(); }
double Driver::time() const { return engine::Director::instance().time(); }
int64_t Driver::tick() const { return engine::Director::instance().tickCount(); }

namespace {
// Design units (origin bottom-left) to frame pixels (origin top-left).
engine::Vec2 toFrame(float x, float y) {
    auto& d = engine::Director::instance();
    engine::Size win = d.getWinSize(), frame = d.getFrameSize();
    // With a 480x320 design and a 960x640 frame, (100, 300) becomes (200, 40).
    return engine::Vec2(x * frame.width / win.width, (win.height - y) * frame.height / win.height);
}
}  // namespace

void Driver::down(float x, float y, int finger) { engine::Director::instance().queueTouchBegan(finger, toFrame(x, y)); }
void Driver::move(float x, float y, int finger) { engine::Director::instance().queueTouchMoved(finger, toFrame(x, y)); }
void Driver::up(float x, float y, int finger) { engine::Director::instance().queueTouchEnded(finger, toFrame(x, y)); }
// Carries a default position, not the finger's last one.
void Driver::cancel(int finger) { engine::Director::instance().queueTouchCancelled(finger, engine::Vec2()); }

// Press and release each get their own tick, so the game sees the finger down for a tick; the call
// takes two ticks.
void Driver::tap(float x, float y, int finger) {
    down(x, y, finger);
    step(1);
    up(x, y, finger);
    step(1);
}

void Driver::drag(float x1, float y1, float x2, float y2, double seconds, int finger) {
    // At least one move, even for a zero time. With the ticks for press and release the drag takes
    // n + 2 ticks: 0.5 s at 1/60 s is 32.
    int n = std::max(1, ticksFor(seconds, options_.tickSeconds));
    down(x1, y1, finger);
    step(1);
    for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, finger);
        step(1);
    }
    up(x2, y2, finger);
    step(1);
}

void Driver::keyPress(int code) { engine::Director::instance().queueKey(code, true); }
void Driver::keyRelease(int code) { engine::Director::instance().queueKey(code, false); }

void Driver::key(int code) {
    keyPress(code);
    step(1);
    keyRelease(code);
    step(1);
}

void Driver::background() {
    // The application's own handler decides what happens; the director is paused directly only if
    // there is no application.
    if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
    else engine::Director::instance().pause();
}

void Driver::foreground() {
    if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
    else engine::Director::instance().resume();
}

bool Driver::java(const std::string& name, const std::string& text) {
    bool found = false;
    // The callback runs on a thread other than the caller's, and join() waits for it, so `found`
    // is set before it is read. A callback that waits for the calling thread to step would hang
    // here.
    std::thread javaThread([&] { found = engine::invokeNativeCallback(name, text); });
    javaThread.join();
    if (!found) record(Json{{"type", "log"}, {"text", "no native callback named " + name}});
    return found;
}

std::vector<Json> Driver::events(const std::string& type) const { return eventsSince(0, type); }

// `mark` is an index into the kept trace, so without keepTrace the result is empty. An empty type
// matches every event, and a mark past the end gives none.
std::vector<Json> Driver::eventsSince(size_t mark, const std::string& type) const {
    std::vector<Json> out;
    for (size_t i = mark; i < trace_.size(); ++i)
        if (type.empty() || trace_[i]["type"] == type) out.push_back(trace_[i]);
    return out;
}

std::vector<std::string> Driver::logLines() const {
    std::vector<std::string> out;
    for (auto& e : trace_)
        if (e["type"] == "log") out.push_back(e["text"].get<std::string>());
    return out;
}

std::vector<std::string> Driver::soundsPlayed() const {
    std::vector<std::string> out;
    for (auto& e : trace_)
        if (e["type"] == "sound" && e["op"] == "play") out.push_back(e["file"].get<std::string>());
    return out;
}

namespace {
// Describes a node and, by recursion, its subtree. x and y are in the parent's space, while world
// is the anchor point and box the content rectangle, both taken through the node-to-world
// transform.
Json nodeJson(engine::Node* n) {
    engine::Affine world = n->nodeToWorldTransform();
    engine::Vec2 anchor = world.apply(n->getAnchorPointInPoints());
    engine::Rect box = world.applyRect(engine::Rect(0, 0, n->getContentSize().width, n->getContentSize().height));
    Json j{{"class", n->className()}};
    std::string pic = n->pictureName();
    if (!pic.empty()) j["picture"] = pic;
    j["x"] = rounded(n->getPositionX());
    j["y"] = rounded(n->getPositionY());
    j["world"] = Json::array({rounded(anchor.x), rounded(anchor.y)});
    j["box"] = Json::array({rounded(box.minX()), rounded(box.minY()), rounded(box.size.width), rounded(box.size.height)});
    j["size"] = Json::array({rounded(n->getContentSize().width), rounded(n->getContentSize().height)});
    j["anchor"] = Json::array({rounded(n->getAnchorPoint().x), rounded(n->getAnchorPoint().y)});
    j["scaleX"] = rounded(n->getScaleX());
    j["scaleY"] = rounded(n->getScaleY());
    j["rotation"] = rounded(n->getRotation());
    j["flipX"] = n->isFlippedX();
    j["flipY"] = n->isFlippedY();
    j["opacity"] = n->getOpacity();
    j["z"] = n->getLocalZOrder();
    j["visible"] = n->isVisible();
    j["tag"] = n->getTag();
    j["running"] = n->isRunning();
    j["actions"] = n->getNumberOfRunningActions();
    Json kids = Json::array();
    for (engine::Node* c : n->sortedChildren()) kids.push_back(nodeJson(c));
    j["children"] = std::move(kids);
    return j;
}

// Adds a node before its children, in sorted order, and once even if both class and picture match.
void collect(engine::Node* n, const std::string& what, std::vector<engine::Node*>& out) {
    if (n->className() == what || n->pictureName() == what) out.push_back(n);
    for (engine::Node* c : n->sortedChildren()) collect(c, what, out);
}
}  // namespace

Json Driver::tree() const {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    // With no running scene the result is a null Json.
    return s ? nodeJson(s) : Json();
}

void Driver::dumpTree() { record(Json{{"type", "tree"}, {"root", tree()}}); }

std::string Driver::runningSceneName() const {
    engine::Scene* s = engine::Director::instance().getRunningScene();
    return s ? s->traceName() : std::string();
}

// The pointers are plain and nothing is retained, so they hold only as long as the nodes live;
// look them up again after stepping.
std::vector<engine::Node*> Driver::find(const std::string& what) const {
    std::vector<engine::Node*> out;
    if (engine::Scene* s = engine::Director::instance().getRunningScene()) collect(s, what, out);
    return out;
}

bool Driver::shot(const std::string& pngPath) {
    auto& d = engine::Director::instance();
    // Draws the present state before saving, without a step(), so afterTick_ does not run.
    d.drawScene();
    return d.renderer().target().savePng(pngPath, false);
}

}  // namespace host
