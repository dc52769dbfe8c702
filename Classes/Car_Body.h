#pragma once
// The car toy in its five models: the intact layout every view of the car starts from (the
// repaired and broken figures on the counter, the boards of the three repair scenes), the dent
// sets and places, and the places the flat-tyre looks move the right tyre to. A view builds the
// intact car with Car_Body::build and states only its own changes over it.
#include <array>
#include <optional>
#include <string>

#include "FigureTable.h"

namespace engine {
class Node;
}
class QIRImage;

// A design point.
struct CarPoint {
    float x = 0, y = 0;
};

// The sprites of one built car. Slots hold a model's extra parts: model 3 its seventeen parts,
// models 2 and 4 body parts 3 to 5 in slots 3 to 5, model 5 body part 3 in slot 0.
struct CarSprites {
    static constexpr int kSlots = 17;
    QIRImage* body = nullptr;
    QIRImage* bodyPart2 = nullptr;
    QIRImage* leftTyre = nullptr;
    QIRImage* rightTyre = nullptr;
    std::array<QIRImage*, kSlots> slots{};
};

// Where the pieces of a car go: the body pictures into one node, the two tyres into another
// (the same node unless a scene keeps its tyres on a layer of their own).
struct CarTarget {
    engine::Node* body = nullptr;
    engine::Node* tyres = nullptr;
};

// The figure table of the car: its rows are body part 2, the body, the left and the right tyre,
// the seventeen parts of model 3 and body parts 3 to 5; each model has its own places, z-orders
// and rows.
class Car_Body : public FigureTable {
public:
    using FigureTable::FigureTable;
    static constexpr int kModels = 5;
    static constexpr int kDents = 4;

    // Picture patterns: the first %d is the model, the second the part number.
    static const char* const kBodyPicture;
    static const char* const kBodyPart2Picture;
    static const char* const kTyrePicture;
    static const char* const kPuncturedTyrePicture;
    static const char* const kDentPicture;  // model, dent
    static std::string pictureOf(const char* pattern, int model, int part = 0);

    static const Car_Body& car();

    // Builds the intact car of `model` (1 to 5): body part 2, the body, the left and the right
    // tyre, then the model's extra parts, placed and stacked as the model's layout says. Any other
    // model leaves the four base sprites parked off the board. False when a sprite could not be made.
    static bool build(int model, const CarTarget& target, CarSprites& out);

    // ---- dents ----
    // The dent flags of a draw of Car_dent_Random (0 to 15) on a model, and the line it logs;
    // false for a value outside the table.
    static bool dentSet(int value, int model, std::array<bool, kDents>& flags, const char** logText);
    // Where dent k (1 to 4) shows on a model, and where the hammer must touch to knock it;
    // false where the model has no such dent.
    static bool dentPlace(int model, int dent, CarPoint& at);
    static bool dentMarkerPlace(int model, int dent, CarPoint& at);

    // ---- flat tyres (models 1, 2, 3 and 5) ----
    struct FlatPlaces {
        CarPoint rightFlat;  // the right tyre, when the right tyre is flat
        CarPoint leftFlat;   // the right tyre, when the left tyre is flat
    };
    static const FlatPlaces* flatPlaces(int model);

    // The entry of `model` (1 to 5) in a table by model; null outside it or where it has none.
    template <class T>
    static const T* ofModel(const std::array<std::optional<T>, kModels>& table, int model) {
        if (model < 1 || model > kModels) return nullptr;
        const std::optional<T>& entry = table[static_cast<size_t>(model - 1)];
        return entry ? &*entry : nullptr;
    }

};
