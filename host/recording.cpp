/*
 * Writes a running play as lines of text and finds the first place where two such texts differ.
 * Driver events go to the stream as they arrive, while the scene tree is looked at every few
 * ticks: snapshot() walks it through look(), which compares each visited node with the entry for
 * its path and collects the changes. Between looks, shown_ keeps the entries by path and known_
 * keeps node names by serial, and a generation number tells what the current look has seen from
 * what is stale. firstDifference() goes the other way, replaying the node lines of both texts into
 * two Screen objects and comparing them tick by tick. Both directions share the field names and
 * defaults, so a change to either changes the format for writer and reader alike.
 */
#include "recording.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/transition.h"

namespace host {

namespace {

// ---- how values are written ----

std::string whole(double v) {
    // Spelled out by hand because C libraries print these differently, for example "-nan" or
    // "nan(ind)", and the text has to match between builds.
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    double r = std::round(v);
    if (r == 0) return "0";  // no negative zero
    char buf[64];
    // Below 1e18 the number has at most 18 digits and a sign, well within buf. A large double in
    // full could need over 300 digits, so from there on six significant digits are written.
    std::snprintf(buf, sizeof buf, std::fabs(r) < 1e18 ? "%.0f" : "%.6g", r);
    return buf;
}

// Prints two decimals and strips what carries nothing: 1.50 becomes "1.5" and 2.00 becomes "2". A
// tiny negative such as -0.004 prints as "-0.00", shrinks to "-0" and comes back as "0".
std::string hundredths(double v) {
    if (!std::isfinite(v)) return whole(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, std::fabs(v) < 1e15 ? "%.2f" : "%.6g", v);
    std::string s = buf;
    // Only plain decimals may be stripped. In "1.5e+20" the last zero belongs to the exponent, and
    // removing it would change the number.
    if (s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Backslash escapes for the backslash, line breaks and tabs, and for the characters in `also`
// (a blank is written "\s").
std::string escaped(const std::string& t, std::string_view also = {}) {
    std::string out;
    for (char c : t) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // A blank becomes "\s" and not a backslash before a blank, because the reader splits
            // node lines at blanks and would still cut the word there.
            if (also.find(c) == std::string_view::npos) out += c;
            else out += c == ' ' ? std::string("\\s") : std::string("\\") + c;
        }
    }
    return out;
}

// One word of a node line.
std::string word(const std::string& t) { return escaped(t, " "); }
// The rest of an event line.
std::string text(const std::string& t) { return escaped(t); }
// One word of an event line: in quotes when it holds blanks or quotes.
std::string quoted(const std::string& t) {
    // An empty string is quoted too, so that it stays visible as "" and does not vanish from the
    // line. A word without special characters is written bare.
    if (!t.empty() && t.find_first_of(" \"\\\n\r\t") == std::string::npos) return t;
    return "\"" + escaped(t, "\"") + "\"";
}

// dump() would put quotes around a string, so strings are taken out directly. Numbers, booleans
// and the rest are written in their JSON form.
std::string str(const Json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// A class name without its namespaces; typeid names are the same for every node of a class.
const std::string& classOf(const engine::Node& node) {
    // className() is asked once for each class and the answer is kept for the whole run.
    // References into an unordered_map survive later insertions, so the returned name stays valid.
    static std::unordered_map<std::type_index, std::string> names;
    auto [it, fresh] = names.try_emplace(std::type_index(typeid(node)));
    if (fresh) it->second = node.className();
    return it->second;
}

// What the trace says, as one line without its tick; "" for what a recording leaves out
// (the tree dumps: the looks at the screen stand for them).
std::string eventText(const Json& e) {
    const std::string type = e.value("type", "");
    // A key that holds null counts as absent. Keys read below without this check have to be in the
    // event, since a const Json cannot add them.
    auto has = [&](const char* k) { return e.contains(k) && !e[k].is_null(); };
    std::string s = type;
    if (type == "tree") return {};
    if (type == "log") {
        if (has("tag")) s += " <" + str(e["tag"]) + ":" + str(e["level"]) + ">";
        return s + " " + text(str(e["text"]));
    }
    if (type == "sound") {
        s += " " + str(e["op"]);
        if (has("file")) s += " " + quoted(str(e["file"]));
        if (has("id")) s += " id=" + str(e["id"]);
        // Written only when true, so a missing "loop" and a false one give the same line.
        if (has("loop") && e["loop"].get<bool>()) s += " loop";
        if (has("target")) s += " target=" + str(e["target"]);
        if (has("value")) s += " value=" + str(e["value"]);
        return s;
    }
    if (type == "scene") {
        s += " " + str(e["op"]) + " " + str(e["stage"]) + " " + quoted(str(e["scene"]));
        if (has("transition")) s += " " + str(e["transition"]["kind"]) + " " + str(e["transition"]["duration"]);
        return s;
    }
    if (type == "kv") {
        s += " " + str(e["op"]);
        if (has("key")) s += " " + quoted(str(e["key"]));
        if (has("kind")) s += " " + str(e["kind"]);
        if (has("value")) s += " " + text(str(e["value"]));
        return s;
    }
    if (type == "global") return s + " " + str(e["name"]) + " " + str(e["value"]);
    if (type == "java") {
        s += " " + str(e["class"]) + "." + str(e["method"]) + " " + str(e["signature"]);
        for (auto& a : e["args"]) s += " " + quoted(str(a));
        if (e.value("skipped", false)) s += " skipped";
        return s;
    }
    if (type == "box") return s + " " + text(str(e["title"])) + " | " + text(str(e["text"]));
    // Events of other types are written as JSON, without the type that already starts the line and
    // the tick that line() puts in front. A copy is made because the event itself is const.
    Json rest = e;
    rest.erase("t");
    rest.erase("tick");
    rest.erase("type");
    return s + " " + text(rest.dump());
}

// Tells node lines from event lines by their first two characters. It relies on event lines
// starting with the event's type, so no type may be just "+", "~" or "-".
bool isNodeLine(const std::string& rest) {
    return rest.size() >= 2 && (rest[0] == '+' || rest[0] == '~' || rest[0] == '-') && rest[1] == ' ';
}

}  // namespace

// ---- a node's look ----

namespace {
// Must keep the order of NodeLook::Field, which is the index. Screen::apply() looks fields up by
// these names, and "s" is taken by the joint scale, so no field may be called that.
constexpr const char* kFieldNames[NodeLook::kFields] = {"pic", "x", "y", "sx", "sy", "r", "o", "z", "flip", "color", "vis"};
// Compared as text with what NodeLook::of() writes, so each must be spelled just as it comes out
// there: "1" for a scale of 1.0, not "1.0".
constexpr const char* kFieldDefaults[NodeLook::kFields] = {"", "0", "0", "1", "1", "0", "255", "0", "-", "ffffff", "1"};
}  // namespace

// The reader starts a "+" line from these values, which are the same ones appeared() leaves out.
// That is how an omitted field gets its value back.
NodeLook NodeLook::defaults() {
    NodeLook l;
    for (int f = 0; f < kFields; ++f) l.value[f] = kFieldDefaults[f];
    return l;
}

// Copies the raw values without formatting them. look() compares these first, so a node that
// stands still costs no string building.
NodeValues NodeValues::of(const engine::Node& n) {
    NodeValues v;
    v.picture = n.pictureName();
    v.x = n.getPositionX();
    v.y = n.getPositionY();
    v.scaleX = n.getScaleX();
    v.scaleY = n.getScaleY();
    v.rotation = n.getRotation();
    v.opacity = n.getOpacity();
    v.z = n.getLocalZOrder();
    v.flipX = n.isFlippedX();
    v.flipY = n.isFlippedY();
    const engine::Color3B& c = n.getColor();
    v.color = {c.r, c.g, c.b};
    v.visible = n.isVisible();
    return v;
}

NodeLook NodeLook::of(const NodeValues& v) {
    NodeLook l;
    // The picture name goes through word() so that a blank in it cannot end the field early when
    // the line is read back.
    l.value[kPicture] = word(v.picture);
    l.value[kX] = whole(v.x);
    l.value[kY] = whole(v.y);
    l.value[kScaleX] = hundredths(v.scaleX);
    l.value[kScaleY] = hundredths(v.scaleY);
    l.value[kRotation] = whole(v.rotation);
    l.value[kOpacity] = std::to_string(v.opacity);
    l.value[kZ] = std::to_string(v.z);
    l.value[kFlip] = v.flipX ? (v.flipY ? "xy" : "x") : (v.flipY ? "y" : "-");
    // Room for six hex digits and the terminator: {255, 128, 0} becomes "ff8000".
    char color[8];
    std::snprintf(color, sizeof color, "%02x%02x%02x", v.color[0], v.color[1], v.color[2]);
    l.value[kColor] = color;
    l.value[kVisible] = v.visible ? "1" : "0";
    return l;
}

namespace {
// The fields marked in `write`, a scale that is the same on both axes as one "s=".
std::string fields(const NodeLook& l, const std::array<bool, NodeLook::kFields>& write) {
    std::string s;
    for (int f = 0; f < NodeLook::kFields; ++f) {
        if (!write[f]) continue;
        // Relies on kScaleY coming directly after kScaleX: the extra ++f skips it. With both at
        // 0.5 this gives " s=0.5". If only one axis is marked, it is written under its own name,
        // so the reader leaves the other alone.
        if (f == NodeLook::kScaleX && write[NodeLook::kScaleY] && l.value[f] == l.value[NodeLook::kScaleY]) {
            s += " s=" + l.value[f];
            ++f;
            continue;
        }
        s += std::string(" ") + kFieldNames[f] + "=" + l.value[f];
    }
    return s;
}

// "+ PATH" with the picture, the position and whatever differs from the defaults.
std::string appeared(const std::string& path, const NodeLook& l) {
    std::array<bool, NodeLook::kFields> write{};
    for (int f = 0; f < NodeLook::kFields; ++f)
        write[f] = f == NodeLook::kX || f == NodeLook::kY || l.value[f] != kFieldDefaults[f];
    // One scale written means both: the other is written too when they are the same.
    if (write[NodeLook::kScaleX] || write[NodeLook::kScaleY])
        write[NodeLook::kScaleX] = write[NodeLook::kScaleY] = true;
    return "+ " + path + fields(l, write);
}

// "~ PATH" with the fields that changed; "" when none did.
std::string changed(const std::string& path, const NodeLook& was, const NodeLook& now) {
    std::array<bool, NodeLook::kFields> write{};
    bool any = false;
    // Compares the written text, not the raw values. A move from x 10.2 to 10.4 is "10" both times
    // and gives no line.
    for (int f = 0; f < NodeLook::kFields; ++f) any |= write[f] = was.value[f] != now.value[f];
    return any ? "~ " + path + fields(now, write) : std::string();
}

// The slash is checked as well as the prefix, so "A/B#2" does not count as below "A/B". A path is
// not below itself.
bool under(const std::string& path, const std::string& ancestor) {
    return path.size() > ancestor.size() && path[ancestor.size()] == '/' && path.compare(0, ancestor.size(), ancestor) == 0;
}
}  // namespace

// ---- the recorder ----

Recorder::Recorder(Driver& driver, std::ostream& out, const std::string& options) : driver_(driver), out_(out) {
    begin(options);
}

// owned_ is declared before out_ and so is initialised first. out_ must bind to *owned_, because
// the parameter is already empty by then.
Recorder::Recorder(Driver& driver, std::unique_ptr<std::ostream> out, const std::string& options)
    : driver_(driver), owned_(std::move(out)), out_(*owned_) {
    begin(options);
}

// The options go out before the watch starts, since readRecording() drops the first line unread
// and an event there would be lost. The callback holds `this`, so the recorder must stay in place
// until the destructor unwatches.
void Recorder::begin(const std::string& options) {
    out_ << options << '\n';
    watchId_ = driver_.watch([this](const Json& e) { event(e); });
}

// Takes the last look if close() has not done so at this tick. The driver must outlive the
// recorder, as it is used here. A failed write goes unreported on this path; close() is the call
// that tells.
Recorder::~Recorder() {
    finish();
    driver_.unwatch(watchId_);
    out_.flush();
}

void Recorder::line(int64_t tick, const std::string& t) { out_ << tick << ' ' << t << '\n'; }

void Recorder::event(const Json& e) {
    std::string t = eventText(e);
    if (!t.empty()) line(e.value("tick", int64_t(0)), t);
}

void Recorder::afterTick() {
    if (driver_.tick() % kSnapshotTicks == 0) snapshot();
}

// lastSnapshot_ starts at -1, so a play that ends before its first regular look still gets one. A
// second call at the same tick writes nothing.
void Recorder::finish() {
    if (driver_.tick() != lastSnapshot_) snapshot();
}

bool Recorder::close() {
    finish();
    out_.flush();
    // A stream stays in its failed state once a write fails, so this one test after the flush
    // covers the earlier lines too.
    return static_cast<bool>(out_);
}

// Builds the name from class and picture, then counts up until it is free: a second
// "Sprite[a.png]" becomes "Sprite[a.png]#2". Siblings still without a name are null in the list
// and are skipped.
Recorder::Known& Recorder::nameOf(engine::Node* child, const engine::Node& parent, const std::vector<Known*>& siblings) {
    std::string base = classOf(*child);
    std::string picture = child->pictureName();
    if (!picture.empty()) base += "[" + word(picture) + "]";
    std::string name = base;
    auto taken = [&](const std::string& n) {
        return std::any_of(siblings.begin(), siblings.end(), [&](const Known* k) { return k && k->name == n; });
    };
    for (int i = 2; taken(name); ++i) name = base + "#" + std::to_string(i);
    Known& known = known_[child->serial()];
    // A child that came from another parent already has an entry here. Resetting it drops the old
    // name and the pointers to its old place. The returned reference stays valid while other nodes
    // are added to known_.
    known = Known{};
    known.node = child;
    known.parent = parent.serial();
    known.name = std::move(name);
    return known;
}

// Handles the node first, then its children, depth first. `path` is one buffer shared by the whole
// walk: it is extended for each child and cut back afterwards, so it is unchanged when the call
// returns. A scene comes in with a null `known` and a parentLength of 0.
void Recorder::look(engine::Node* node, Known* known, std::string& path, size_t parentLength, int64_t tick, size_t depth) {
    NodeValues values = NodeValues::of(*node);
    // Where it was at the last look: kept with the node when it was seen there under the same path.
    Shown* shown = nullptr;
    const std::string* key = nullptr;
    // The kept pointers lead into shown_ and may be followed only if set in the look just before,
    // because snapshot() erases entries a look did not reach. The order of the tests matters: a
    // newly named node has no path yet, and its generation 0 would pass in the very first look.
    // The path is compared because an ancestor may have been renamed.
    if (known && known->path && known->generation + 1 == generation_ && *known->path == path) {
        shown = known->shown;
        key = known->path;
    } else if (auto it = shown_.find(path); it != shown_.end()) {
        shown = &it->second;
        key = &it->first;
    }
    if (!shown) {
        // A node that first appears hidden also comes through here and gets a "+" line with vis=0.
        // The parent's path is kept so that snapshot() can tell the top of a removed part from
        // what hung below it.
        Shown fresh;
        fresh.parent = path.substr(0, parentLength);
        fresh.values = values;
        fresh.look = NodeLook::of(values);
        changes_.push_back(std::to_string(tick) + " " + appeared(path, fresh.look));
        auto it = shown_.emplace(path, std::move(fresh)).first;
        shown = &it->second;
        key = &it->first;
    } else if (!values.visible) {
        // Frozen as last seen: what a hidden node and the nodes below it do is not on screen.
        if (shown->look.value[NodeLook::kVisible] != "0") {
            // Only the visibility changes, and the other fields keep their last written text. When
            // the node is shown again, whatever it did meanwhile comes out in one "~" line.
            NodeLook hidden = shown->look;
            hidden.value[NodeLook::kVisible] = "0";
            changes_.push_back(std::to_string(tick) + " " + changed(path, shown->look, hidden));
            shown->look = std::move(hidden);
            // Makes the raw values differ once the node is visible again. Without this, a node
            // that came back otherwise unchanged would compare equal and its vis=1 would not be
            // written.
            shown->values.visible = false;
        }
    } else if (!(values == shown->values)) {
        NodeLook now = NodeLook::of(values);
        std::string t = changed(path, shown->look, now);
        // The raw values can differ while the rounded text does not, in which case there is
        // nothing to write.
        if (!t.empty()) changes_.push_back(std::to_string(tick) + " " + t);
        shown->look = std::move(now);
        shown->values = std::move(values);
    }
    // Marks the entry as present in this look. Entries without this mark are written as gone and
    // erased at the end of snapshot().
    shown->generation = generation_;
    if (known) {
        known->path = key;
        known->shown = shown;
        known->generation = generation_;
    }
    if (!node->isVisible()) {
        // The nodes below are not visited, so their entries are marked here, or they would be
        // written as gone. shown_ is sorted, so the paths that start with `path` and a slash stand
        // side by side and the loop can stop at the first other one.
        for (auto below = shown_.lower_bound(path + '/'); below != shown_.end() && under(below->first, path); ++below)
            below->second.generation = generation_;
        return;
    }
    std::vector<engine::Node*> kids = node->sortedChildren();
    if (kids.empty()) return;
    // Children that were named before keep their names; new ones take the first free one.
    if (siblings_.size() <= depth) siblings_.resize(depth + 1);
    // This reference is held while the calls below may add deeper lists to siblings_. Growing a
    // deque at its end leaves references to its elements valid, which a vector would not promise.
    std::vector<Known*>& names = siblings_[depth];
    names.assign(kids.size(), nullptr);
    for (size_t i = 0; i < kids.size(); ++i) {
        // A node that moved to another parent is known by its serial but not under this parent, so
        // it is left null and named anew.
        auto k = known_.find(kids[i]->serial());
        if (k != known_.end() && k->second.parent == node->serial()) names[i] = &k->second;
    }
    // Runs only after the loop above has put all old names in place. In a single pass, a new child
    // could take a name that belongs to an older sibling further down the list.
    for (size_t i = 0; i < kids.size(); ++i)
        if (!names[i]) names[i] = &nameOf(kids[i], *node, names);
    const size_t length = path.size();
    for (size_t i = 0; i < kids.size(); ++i) {
        path += '/';
        path += names[i]->name;
        look(kids[i], names[i], path, length, tick, depth + 1);
        path.resize(length);
    }
}

void Recorder::snapshot() {
    const int64_t tick = driver_.tick();
    lastSnapshot_ = tick;
    // Raised before the walk, so entries of earlier looks count as stale until look() reaches
    // them. With no running scene nothing is reached, and every scene shown before is written as
    // gone.
    ++generation_;
    std::vector<engine::Scene*> roots;
    if (engine::Scene* running = engine::Director::instance().getRunningScene()) {
        if (running->isTransition()) {
            auto* t = static_cast<engine::TransitionScene*>(running);
            // During a transition both scenes are looked at side by side and the transition itself
            // is not. Either may be null.
            for (engine::Scene* s : {t->outgoing(), t->incoming()})
                if (s) roots.push_back(s);
        } else {
            roots.push_back(running);
        }
    }
    std::vector<std::string> rootNames;
    for (engine::Scene* s : roots) {
        // Scene names are worked out afresh at each look, unlike node names. Between two scenes
        // both called X, the incoming one is "X#2" during the transition and "X" once it runs
        // alone.
        std::string base = word(s->traceName()), name = base;
        for (int i = 2; std::find(rootNames.begin(), rootNames.end(), name) != rootNames.end(); ++i)
            name = base + "#" + std::to_string(i);
        // The name is stored as a copy because look() uses `name` itself as its path buffer.
        rootNames.push_back(name);
        look(s, nullptr, name, 0, tick, 0);
    }
    // What went, before what appeared or changed: only the topmost of each part that went.
    for (auto& [path, was] : shown_) {
        if (was.generation == generation_) continue;
        // If "A/B" and "A/B/C" are both gone, only "- A/B" is written: the parent of the second is
        // stale too.
        auto parent = was.parent.empty() ? shown_.end() : shown_.find(was.parent);
        if (parent == shown_.end() || parent->second.generation == generation_) line(tick, "- " + path);
    }
    // Must wait until the loop above is done, as that looks up parents that have gone themselves.
    // Pointers in known_ to erased entries stay behind, but their older generation keeps look()
    // from following them.
    std::erase_if(shown_, [&](const auto& entry) { return entry.second.generation != generation_; });
    for (const std::string& t : changes_) out_ << t << '\n';
    changes_.clear();
    // Forget the nodes that are no longer there, now and then.
    if (known_.size() > 2 * shown_.size() + 64)
        std::erase_if(known_, [](const auto& entry) {
            // The pointer may belong to a deleted node, so isAlive() has to be asked before
            // serial() is called. The serial then catches a new node that was created at the same
            // address.
            const engine::Node* n = entry.second.node;
            return !engine::Node::isAlive(n) || n->serial() != entry.first;
        });
}

// ---- starting a recording from the host's options ----

std::unique_ptr<Recorder> startRecording(Driver& driver, const std::string& file, int argc, char** argv,
                                         std::string& error) {
    std::string options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--record") {
            ++i;
            continue;
        }
        // Options are joined with single blanks and no quoting, so one that is empty or holds
        // blanks, quotes or backslashes could not be told apart again. It is refused instead.
        if (a.empty() || a.find_first_of(" \t\n\r\"'\\") != std::string::npos)
            return (error = "--record: the option \"" + a + "\" cannot be written on the recording's first line", nullptr);
        options += (options.empty() ? "" : " ") + a;
    }
    // Opening the file empties it, so this comes after the options are checked: a refused option
    // leaves an existing recording as it was.
    auto out = std::make_unique<std::ofstream>(file);
    if (!*out) return (error = "--record " + file + ": cannot write it", nullptr);
    return std::make_unique<Recorder>(driver, std::unique_ptr<std::ostream>(std::move(out)), options);
}

// ---- comparing two recordings ----

namespace {

struct Line {
    int64_t tick = 0;
    std::string rest;
};

bool readRecording(std::istream& in, std::vector<Line>& lines, std::string& error) {
    std::string s;
    std::getline(in, s);  // the options
    for (int n = 2; std::getline(in, s); ++n) {
        size_t blank = s.find(' ');
        char* end = nullptr;
        // Without a blank the tick is -1, which ends the test below before `end` is compared. The
        // number must stop exactly at the blank: "412 + A x=3" gives tick 412 and "+ A x=3", while
        // "412x + A" is refused.
        long long tick = blank == std::string::npos ? -1 : std::strtoll(s.c_str(), &end, 10);
        if (tick < 0 || end != s.c_str() + blank) return (error = "line " + std::to_string(n) + " is not a recording line: " + s, false);
        lines.push_back(Line{tick, s.substr(blank + 1)});
    }
    return true;
}

// The looks of the nodes, kept up to date line by line.
struct Screen {
    std::map<std::string, NodeLook> nodes;

    // Applies one node line; answers its path.
    std::string apply(const std::string& rest) {
        std::istringstream words(rest.substr(2));
        std::string path, field;
        words >> path;
        if (rest[0] == '-') {
            auto it = nodes.find(path);
            if (it != nodes.end()) it = nodes.erase(it);
            while (it != nodes.end() && under(it->first, path)) it = nodes.erase(it);
            return path;
        }
        auto it = nodes.find(path);
        // A "+" starts again from the defaults even if the path is known. A "~" for an unknown
        // path starts from them too, and otherwise changes only the fields it names.
        NodeLook& l = (rest[0] == '+' || it == nodes.end()) ? (nodes[path] = NodeLook::defaults()) : it->second;
        while (words >> field) {
            size_t eq = field.find('=');
            std::string name = field.substr(0, eq), value = eq == std::string::npos ? "" : field.substr(eq + 1);
            // "s=0.5" sets sy here and then goes on under the name sx, so the loop below sets the
            // other axis.
            if (name == "s") name = "sx", l.value[NodeLook::kScaleY] = value;
            for (int f = 0; f < NodeLook::kFields; ++f)
                if (name == kFieldNames[f]) l.value[f] = value;
        }
        return path;
    }
    const NodeLook* find(const std::string& path) const {
        auto it = nodes.find(path);
        return it == nodes.end() ? nullptr : &it->second;
    }
};

// With an empty path the text starts with "+", a blank and the blank before the first field, which
// are the three characters cut off. x and y are always written, so the text is long enough.
std::string summary(const NodeLook& l) { return appeared("", l).substr(3); }

std::string fieldsDiffer(const NodeLook& a, const NodeLook& b) {
    std::string s;
    auto uniform = [](const NodeLook& l) { return l.value[NodeLook::kScaleX] == l.value[NodeLook::kScaleY]; };
    for (int f = 0; f < NodeLook::kFields; ++f) {
        if (a.value[f] == b.value[f]) continue;
        std::string name = kFieldNames[f];
        // Two uniform scales are reported once as "s". After ++f the values printed are those of
        // sy, which here equal those of sx.
        if (f == NodeLook::kScaleX && uniform(a) && uniform(b)) {
            name = "s";
            ++f;
        }
        s += (s.empty() ? "" : "; ") + name + ": recorded " + a.value[f] + ", played " + b.value[f];
    }
    return s;
}

std::string at(int64_t tick) {
    char buf[80];
    // Sixty ticks make a second: tick 90 is shown as 1.50 s.
    std::snprintf(buf, sizeof buf, "first difference at tick %lld (%.2f s): ", static_cast<long long>(tick), tick / 60.0);
    return buf;
}

}  // namespace

std::string firstDifference(std::istream& recordedIn, std::istream& playedIn) {
    std::vector<Line> rec, play;
    std::string error;
    if (!readRecording(recordedIn, rec, error)) return "the recorded file: " + error;
    if (!readRecording(playedIn, play, error)) return "the played file: " + error;
    Screen recScreen, playScreen;
    size_t i = 0, j = 0;
    while (i < rec.size() || j < play.size()) {
        // The next tick that either side has a line for. A side that has run out counts as
        // INT64_MAX, so the other one decides.
        int64_t tick = std::min(i < rec.size() ? rec[i].tick : INT64_MAX, j < play.size() ? play[j].tick : INT64_MAX);
        std::vector<std::string> recEvents, playEvents, touched;
        // Takes one side's lines for this tick. Events are kept in order for comparing, while node
        // lines are applied to the screen at once, so the order of node lines within a tick makes
        // no difference.
        auto take = [&](const std::vector<Line>& lines, size_t& k, Screen& screen, std::vector<std::string>& events) {
            for (; k < lines.size() && lines[k].tick == tick; ++k) {
                if (!isNodeLine(lines[k].rest)) {
                    events.push_back(lines[k].rest);
                    continue;
                }
                std::string path = screen.apply(lines[k].rest);
                if (std::find(touched.begin(), touched.end(), path) == touched.end()) touched.push_back(path);
            }
        };
        take(rec, i, recScreen, recEvents);
        take(play, j, playScreen, playEvents);
        for (size_t k = 0; k < std::max(recEvents.size(), playEvents.size()); ++k) {
            // Events are compared by position, and before the nodes. If one side has fewer, its
            // missing ones are reported as "nothing more".
            if (k < recEvents.size() && k < playEvents.size() && recEvents[k] == playEvents[k]) continue;
            auto shown = [](const std::vector<std::string>& ev, size_t n) {
                return n < ev.size() ? "\"" + ev[n] + "\"" : std::string("nothing more");
            };
            return at(tick) + "recorded " + shown(recEvents, k) + ", played " + shown(playEvents, k);
        }
        for (const std::string& path : touched) {
            const NodeLook* a = recScreen.find(path);
            const NodeLook* b = playScreen.find(path);
            if (a && b) {
                std::string d = fieldsDiffer(*a, *b);
                if (!d.empty()) return at(tick) + path + " " + d;
                continue;
            }
            // Both sides dropped the node in this tick, so they agree.
            if (!a && !b) continue;
            // One side has a node the other has not: name what the other has in its place.
            std::string s = at(tick) + path + ": recorded " + (a ? "[" + summary(*a) + "]" : "nothing") + ", played " +
                            (b ? "[" + summary(*b) + "]" : "nothing");
            for (const std::string& other : touched) {
                const NodeLook* oa = recScreen.find(other);
                const NodeLook* ob = playScreen.find(other);
                // Looks for a path that only the opposite side has: if the recording alone has
                // `path`, then one that only the play has. This often shows the same node under
                // another name, say with another picture.
                if (other != path && !oa != !ob && !oa == !!a) {
                    s += "; " + std::string(ob ? "played" : "recorded") + " has " + other + " [" + summary(ob ? *ob : *oa) + "]";
                    break;
                }
            }
            return s;
        }
    }
    return {};
}

}  // namespace host
