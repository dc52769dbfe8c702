#pragma once
// A counter global that names a figure or customer form of the running counter. The game reads
// and writes it as a plain pointer (`carcharacter = Car_Character::create();`,
// `keylayer->key()`, `if (robotlayer)`); once the counter lets go of what it names it is null
// again by itself, so no global outlives its node and no toy kind has to clear its own.
//
// A new one is declared `extern FigurePointer<Class> name;` and defined once as
// `FigurePointer<Class> name;` (both in the counter's files).
#include <vector>

namespace engine {
class Node;
}

class FigurePointerBase {
public:
    FigurePointerBase(const FigurePointerBase&) = delete;
    FigurePointerBase& operator=(const FigurePointerBase&) = delete;

    // Nulls every figure pointer that names `node`: the counter has released it.
    static void forget(const engine::Node* node);

protected:
    FigurePointerBase();
    virtual ~FigurePointerBase();
    virtual void clear() = 0;

    const engine::Node* node_ = nullptr;  // what the pointer names, as a node

private:
    static std::vector<FigurePointerBase*>& all();
};

template <class T>
class FigurePointer : public FigurePointerBase {
public:
    FigurePointer() = default;

    FigurePointer& operator=(T* figure) {
        value_ = figure;
        node_ = figure;
        return *this;
    }
    operator T*() const { return value_; }
    T* operator->() const { return value_; }
    T* get() const { return value_; }

private:
    void clear() override {
        value_ = nullptr;
        node_ = nullptr;
    }

    T* value_ = nullptr;
};
