/*
 * Turns a table of part rows into sprites and, where the table has models, moves them to the
 * chosen model's spots. build walks the rows in order, lays the extras before their rows and calls
 * make for the rows that are not left out; place then runs over the finished list. That list stays
 * parallel to the rows, with null for a row not made, so one row number indexes both.
 */
#include "FigureTable.h"

#include <algorithm>

#include "GameGlobals.h"
#include "QIRImage.h"

namespace {
// The pattern with its first "%d" replaced by `first` and its second by `second`; no printf, so a
// picture name can never be read as a format.
std::string filled(const char* pattern, int first, int second) {
    // Numbers go in by position: "a%d_%d.png" with 2 and 7 gives "a2_7.png", and a third "%d" is
    // copied as it stands.
    std::string out;
    int used = 0;
    for (const char* c = pattern; *c; ++c) {
        if (c[0] == '%' && c[1] == 'd' && used < 2) {
            out += std::to_string(used++ == 0 ? first : second);
            ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

bool contains(const std::vector<int>& rows, size_t row) {
    return std::find(rows.begin(), rows.end(), static_cast<int>(row)) != rows.end();
}
}  // namespace

std::string FigureTable::picture(size_t row, int model) const {
    const FigurePart& p = parts_[row];
    const char* file = p.file;
    // Models count from 1, so model 1 reads entry 0. A model out of range or a null entry falls
    // back to the row's common file, and a row without either gives an empty name.
    if (model >= 1 && model <= static_cast<int>(p.pictures.size()) && p.pictures[model - 1]) file = p.pictures[model - 1];
    return file ? filled(file, model, p.number) : std::string();
}

QIRImage* FigureTable::make(engine::Node* parent, size_t row, int model) const {
    const FigurePart& p = parts_[row];
    // With models the row's own x and y are ignored: the sprite waits at the parking point until
    // place moves it.
    const bool placedLater = !models_.empty();
    const float x = placedLater ? kParked : p.x;
    const float y = placedLater ? kParked : p.y;
    QIRImage* s = p.scaling == FigureScale::Mean ? SceneKit::meanScaled(parent, picture(row, model), x, y, p.scale)
                                                 : SceneKit::stretched(parent, picture(row, model), x, y, p.scale);
    if (!s) return nullptr;
    s->applyFlipX(p.mirrored);
    s->applyAnchorPoint(p.anchorX, p.anchorY);
    if (p.z != 0) s->setLocalZOrder(p.z);
    return s;
}

void FigureTable::place(const std::vector<QIRImage*>& sprites, int model) const {
    if (model < 1 || model > static_cast<int>(models_.size())) return;
    const FigureModel& m = models_[model - 1];
    for (size_t row = 0; row < sprites.size() && row < m.spots.size(); ++row) {
        QIRImage* s = sprites[row];
        const FigureSpot& spot = m.spots[row];
        // A parked spot is skipped whole, its mirroring and scale included, though the z orders
        // below still reach its sprite.
        if (!s || spot.parked) continue;
        s->setPosition(SceneKit::window(spot.x, spot.y));
        // Mirroring is only ever switched on here, so a row mirrored in the table stays mirrored
        // whatever the spot says.
        if (spot.mirrored) s->applyFlipX(true);
        // A spot's scale stands in for the row's and is not multiplied with it: row 0.5 and spot
        // 0.8 give the factor times 0.8.
        if (spot.scale != 0) {
            const FigurePart& p = parts_[row];
            if (p.scaling == FigureScale::Mean) {
                s->applyScale(meanFactor() * spot.scale);
            } else {
                s->applyScaleX(xFactor() * spot.scale);
                s->applyScaleY(yFactor() * spot.scale);
            }
        }
    }
    for (const FigureZ& z : m.zOrders)
        if (z.row >= 0 && z.row < static_cast<int>(sprites.size()) && sprites[z.row]) sprites[z.row]->setLocalZOrder(z.z);
}

bool FigureTable::build(engine::Node* parent, std::vector<QIRImage*>& sprites, const FigureOptions& options) const {
    sprites.clear();
    auto addExtras = [&](size_t row) {
        for (const FigureExtra& e : options.extras) {
            if (e.beforeRow != static_cast<int>(row)) continue;
            QIRImage* s = SceneKit::stretched(parent, e.file, e.x, e.y, e.scale);
            if (!s) return false;
            if (options.extraSprites) options.extraSprites->push_back(s);
        }
        return true;
    };
    const FigureModel* model =
        options.model >= 1 && options.model <= static_cast<int>(models_.size()) ? &models_[options.model - 1] : nullptr;
    // The first entry for the row with a non-null parent wins; without one the row goes into the
    // figure's own parent.
    auto parentOf = [&](size_t row) {
        for (const FigureParent& p : options.parents)
            if (p.row == static_cast<int>(row) && p.parent) return p.parent;
        return parent;
    };
    // Runs one pass beyond the rows: with 3 rows the pass for row 3 makes no part and only lays
    // the extras whose beforeRow is 3.
    for (size_t row = 0; row <= parts_.size(); ++row) {
        if (!addExtras(row)) return false;
        if (row == parts_.size()) break;
        if (contains(options.leftOut, row) || (model && contains(model->absent, row))) {
            sprites.push_back(nullptr);
            continue;
        }
        QIRImage* s = make(parentOf(row), row, options.model);
        // Stopping here leaves sprites shorter than the table, so after a false return a row
        // number may lie outside it.
        if (!s) return false;
        sprites.push_back(s);
    }
    if (!models_.empty()) place(sprites, options.model);
    for (size_t row = 0; row < sprites.size(); ++row)
        if (sprites[row] && contains(options.hidden, row)) sprites[row]->setVisible(false);
    return true;
}

bool FigureTable::build(engine::Node* parent, std::vector<QIRImage*>& sprites, const std::vector<FigureExtra>& extras,
                        std::vector<QIRImage*>* extraSprites, const std::vector<int>& leftOut) const {
    // The model stays 0 in this form, so a table with models keeps its parts parked; it suits
    // tables without them.
    FigureOptions options;
    options.leftOut = leftOut;
    options.extras = extras;
    options.extraSprites = extraSprites;
    return build(parent, sprites, options);
}
