#pragma once
// One table for every toy figure: the broken and repaired toy on the counter and the toy drawn in
// its repair scenes. A row is one part picture; the rows are made in table order.
//
// How a new toy's figure uses it:
//  - one model: list its rows, each {picture, x, y, mirrored, anchorX, anchorY, scale, scaling, z};
//  - several models: the picture may hold "%d" for the model number (and a second "%d" for the
//    row's `number`), `pictures` may name one picture per model, and `models` gives each model's
//    spots (place, mirroring, parked, its own scale), the z orders set after placing, in their
//    order, and the rows the model does not have;
//  - a look of the figure (one fault) is a FigureLook: the rows it hides and pictures of its own
//    laid among the rows (FigureExtra, before a given row);
//  - build(parent, sprites, options) makes the sprites into `parent`, one per row (into another
//    node for the rows that `options.parents` names).
#include <vector>

#include "SceneKit.h"

namespace engine {
class Node;
}

// How a part's picture is scaled: by the x and y factors, or by their mean on both axes.
enum class FigureScale { Stretched, Mean };

struct FigurePart {
    const char* file = nullptr;  // may hold "%d": the model, then the row's `number`
    float x = 0, y = 0;          // design point (one-model tables)
    bool mirrored = false;
    float anchorX = 0.5f, anchorY = 0.5f;
    float scale = 1;  // times the factors
    FigureScale scaling = FigureScale::Stretched;
    int z = 0;       // local z order given when made
    int number = 0;  // the picture pattern's second number
    std::vector<const char*> pictures{};  // by model from 1, where models use pictures of different names
};

// Where one model puts one row.
struct FigureSpot {
    float x = 0, y = 0;
    bool mirrored = false;
    bool parked = false;  // left at the parking point, off screen
    float scale = 0;      // this model's own scale of the row, times the factors (0: the row's)
};

// A z order set after the parts are placed; later entries come after earlier ones.
struct FigureZ {
    int row = 0;
    int z = 0;
};

struct FigureModel {
    std::vector<FigureSpot> spots{};  // one per row
    std::vector<FigureZ> zOrders{};
    std::vector<int> absent{};        // rows this model does not have: never made, their sprites null
};

// A row made into another node than the figure's parent (a layer of its own in a scene).
struct FigureParent {
    int row = 0;
    engine::Node* parent = nullptr;
};

// A picture of a holder's own, added among the parts before row `beforeRow` (the row count:
// after the last), stretched by the factors times `scale`.
struct FigureExtra {
    const char* file = nullptr;
    float x = 0, y = 0;
    float scale = 1;
    int beforeRow = 0;
};

class FigureTable;

// One look of a figure: the fault it reports, the rows it hides, the pictures it adds.
struct FigureLook {
    int fault = 0;
    std::vector<int> hidden{};
    std::vector<FigureExtra> extras{};
    const FigureTable* body = nullptr;  // a table of the look's own, if any
    std::vector<int> leftOut{};         // rows not made at all
};

struct FigureOptions {
    int model = 0;                              // fills the picture patterns; picks the spots
    std::vector<FigureExtra> extras{};          // laid among the rows
    std::vector<QIRImage*>* extraSprites = nullptr;  // the extras' sprites, when wanted
    std::vector<int> leftOut{};                 // rows not made at all (their sprites stay null)
    std::vector<int> hidden{};                  // rows made but hidden
    std::vector<FigureParent> parents{};        // rows made elsewhere than `parent`
};

class FigureTable {
public:
    // Design units of the parking point, off screen.
    static constexpr float kParked = 10000;

    explicit FigureTable(std::vector<FigurePart> parts, std::vector<FigureModel> models = {})
        : parts_(std::move(parts)), models_(std::move(models)) {}
    virtual ~FigureTable() = default;

    size_t size() const { return parts_.size(); }
    const FigurePart& part(size_t row) const { return parts_[row]; }
    // The picture of `row` for `model`.
    std::string picture(size_t row, int model) const;

    // Adds every row to `parent` in table order into `sprites` (one per row), with the extras in
    // between. With models, a model outside them leaves every part parked. False when a sprite
    // could not be made.
    bool build(engine::Node* parent, std::vector<QIRImage*>& sprites, const FigureOptions& options) const;
    bool build(engine::Node* parent, std::vector<QIRImage*>& sprites, const std::vector<FigureExtra>& extras = {},
               std::vector<QIRImage*>* extraSprites = nullptr, const std::vector<int>& leftOut = {}) const;

private:
    QIRImage* make(engine::Node* parent, size_t row, int model) const;
    void place(const std::vector<QIRImage*>& sprites, int model) const;

    std::vector<FigurePart> parts_;
    std::vector<FigureModel> models_;
};
