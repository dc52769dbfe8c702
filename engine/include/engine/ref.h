#pragma once
// Reference counting with an autorelease pool that drains at the end of every frame.
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    int referenceCount() const { return refs_; }

private:
    int refs_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* obj) { objects_.push_back(obj); }
    // Releases everything added so far; objects added while draining wait for the next drain.
    void drain();
    bool contains(const Ref* obj) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// The create() idiom: allocate without throwing, run init(), autorelease; null when init() fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* obj = new (std::nothrow) T(static_cast<Args&&>(args)...);
    if (!obj) return nullptr;
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

template <class T>
void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

template <class T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
