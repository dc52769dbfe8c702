/*
 * Keeps a registry of the live pointer objects, which join it when constructed and leave it when
 * destroyed, so that forget can clear those naming a released node.
 */
#include "FigurePointer.h"

#include <algorithm>

FigurePointerBase::FigurePointerBase() { all().push_back(this); }

FigurePointerBase::~FigurePointerBase() {
    auto& pointers = all();
    pointers.erase(std::remove(pointers.begin(), pointers.end(), this), pointers.end());
}

std::vector<FigurePointerBase*>& FigurePointerBase::all() {
    // Built on first use, so a global pointer in another file can register before this file's own
    // globals are set up.
    static std::vector<FigurePointerBase*> pointers;
    return pointers;
}

void FigurePointerBase::forget(const engine::Node* node) {
    if (!node) return;
    for (FigurePointerBase* p : all())
        if (p->node_ == node) p->clear();
}
