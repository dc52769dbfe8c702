#pragma once
// Recorded plays: a text file of what a play did, made so that two plays of the same options can
// be compared line by line and a reader sees at once where they part.
//
// The first line holds the toyshop options the play was made with. Every other line starts with
// its tick: an event (a sound, a log line, a scene switch, a stored value, a hand-over global, a
// Java call, a message box) in the order it happened, or, every kSnapshotTicks ticks, a change on
// screen since the last look:
//   "+ PATH fields"  a node that appeared (its picture, position and the fields that differ from
//                    the defaults below)
//   "~ PATH fields"  the fields of a node that changed
//   "- PATH"         a node that went, with everything below it
// A PATH is the scene's class, then one name a level: the node's class, its picture in brackets
// when it first showed one, and "#2", "#3"... among siblings of the same name (the first one free
// when it appeared). A node keeps its name while it stays under its parent, whatever it shows and
// wherever it moves. A hidden node shows as "vis=0", and nothing below it is looked at until it
// is shown again.
#include <array>
#include <cstdint>
#include <deque>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "driver.h"

namespace engine {
class Node;
}

namespace host {

// What a node holds, as read.
struct NodeValues {
    std::string picture;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    int opacity = 255, z = 0;
    bool flipX = false, flipY = false;
    std::array<uint8_t, 3> color{255, 255, 255};
    bool visible = true;

    static NodeValues of(const engine::Node& node);
    bool operator==(const NodeValues&) const = default;
};

// What a node looks like, as written: each field rounded (positions to whole design units,
// scales to 1/100, rotations to whole degrees) so that every build gives the same text.
struct NodeLook {
    enum Field { kPicture, kX, kY, kScaleX, kScaleY, kRotation, kOpacity, kZ, kFlip, kColor, kVisible, kFields };
    std::array<std::string, kFields> value;

    // The values a "+" line leaves out.
    static NodeLook defaults();
    static NodeLook of(const NodeValues& values);
};

class Recorder {
public:
    static constexpr int kSnapshotTicks = 6;

    // Writes `options` as the first line and then everything the driver reports from now on.
    Recorder(Driver& driver, std::ostream& out, const std::string& options);
    Recorder(Driver& driver, std::unique_ptr<std::ostream> out, const std::string& options);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // From the driver's after-tick hook: looks at the screen every kSnapshotTicks ticks.
    void afterTick();
    // A last look at the screen, unless this tick was looked at already.
    void finish();
    // The last look, written out: false when the recording could not be written whole.
    bool close();

private:
    struct Shown {
        std::string parent;  // its parent's path; "" for a scene
        NodeValues values;   // as read at the last look, so that what did not change is not written again
        NodeLook look;       // as written
        uint64_t generation = 0;
    };
    // A node met before (by its serial): its name under its parent, and where it was at the last
    // look it was seen in.
    struct Known {
        const engine::Node* node = nullptr;
        uint64_t parent = 0;  // the parent's serial
        std::string name;
        Shown* shown = nullptr;
        const std::string* path = nullptr;
        uint64_t generation = 0;
    };

    void begin(const std::string& options);
    void event(const Json& e);
    void snapshot();
    // Looks at `node` at `path` (its parent's path is the first `parentLength` characters) and below.
    void look(engine::Node* node, Known* known, std::string& path, size_t parentLength, int64_t tick, size_t depth);
    // Names a child met for the first time under `parent`, with a name none of `siblings` has.
    Known& nameOf(engine::Node* child, const engine::Node& parent, const std::vector<Known*>& siblings);
    void line(int64_t tick, const std::string& text);

    Driver& driver_;
    std::unique_ptr<std::ostream> owned_;
    std::ostream& out_;
    int watchId_ = 0;
    int64_t lastSnapshot_ = -1;
    uint64_t generation_ = 0;                 // counts the looks
    std::map<std::string, Shown> shown_;      // by path, as of the last look
    std::unordered_map<uint64_t, Known> known_;  // by serial
    std::vector<std::string> changes_;        // lines of the look under way
    std::deque<std::vector<Known*>> siblings_;  // the children's names, a list for each depth
};

// Opens FILE for a recording of this run and starts it: the first line is the run's options
// without "--record FILE". Null (with a message) when the file cannot be written or an option
// cannot be written on one line.
std::unique_ptr<Recorder> startRecording(Driver& driver, const std::string& file, int argc, char** argv,
                                         std::string& error);

// The first place where a played recording parts from the recorded one, as one line for a reader
// ("first difference at tick 412 (6.87 s): PATH x: recorded 402, played 442"); "" when they
// are the same. The first lines (the options) are not compared.
std::string firstDifference(std::istream& recorded, std::istream& played);

}  // namespace host
