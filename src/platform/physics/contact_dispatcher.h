#pragma once
// Bullet's collision dispatcher, plus a note per contact manifold of which touching collider
// pairs it showed when last read (internal to the physics module). A manifold between two
// sleeping objects is not touched by Bullet's step, so the world reuses the note instead of
// reading the manifold's cold memory again: the scan then costs little for a resting scene.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/physics/pair_table.h"

namespace sc::detail {

struct ManifoldNote {
    const btPersistentManifold* manifold = nullptr;
    const btCollisionObject* body0 = nullptr;
    const btCollisionObject* body1 = nullptr;
    bool known = false;   // `pairs` tell what the manifold held when last read
    bool asleep = false;  // both objects were asleep at that read
    std::uint8_t count = 0;
    std::uint32_t at[4] = {};  // where each was in the pair table when last seen
    std::uint64_t layout = 0;  // the table's layout then: while it holds, `at` is right
    PairName pairs[4];         // a manifold has at most four points

    static ManifoldNote fresh(const btPersistentManifold* m) {
        ManifoldNote note;
        note.manifold = m;
        note.body0 = m->getBody0();
        note.body1 = m->getBody1();
        return note;
    }
};

class ContactDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btPersistentManifold* getNewManifold(const btCollisionObject* b0,
                                         const btCollisionObject* b1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    void clearManifold(btPersistentManifold* manifold) override;

    // One note per manifold, in the dispatcher's own manifold order (it swaps the last one into
    // a released one's place; the notes follow). The scan checks the pairing before trusting a
    // note.
    std::vector<ManifoldNote>& notes() { return notes_; }

private:
    std::vector<ManifoldNote> notes_;
};

}  // namespace sc::detail
