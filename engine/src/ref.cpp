/*
 * An object deletes itself when its count reaches zero; autorelease() leaves one release to the
 * pool's next drain().
 */
#include "engine/ref.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

void Ref::release() {
    if (refs_ <= 0) {
        logAssert("release of an object that is already released");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    // Swapped out first, so a destructor that autoreleases more objects cannot disturb the loop;
    // those wait for the following drain().
    batch.swap(objects_);
    for (Ref* obj : batch) obj->release();
}

bool AutoreleasePool::contains(const Ref* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace engine
