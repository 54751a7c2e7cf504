/*
 * Keeps notes_ parallel to Bullet's manifold list, so entry i describes manifold i. Each override
 * calls the base class and then applies the same change to the notes: append on creation, swap
 * with the last on release, mark unread on clear.
 */
#include "platform/physics/contact_dispatcher.h"

namespace sc::detail {

btPersistentManifold* ContactDispatcher::getNewManifold(const btCollisionObject* b0,
                                                        const btCollisionObject* b1) {
    btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
    // Bullet appends the new manifold and keeps its place in m_index1a.
    if (m->m_index1a == static_cast<int>(notes_.size())) notes_.push_back(ManifoldNote::fresh(m));
    return m;
}

void ContactDispatcher::releaseManifold(btPersistentManifold* manifold) {
    // Read the index first: the base call destroys the manifold, and afterwards only its address
    // may be compared.
    const std::size_t at = static_cast<std::size_t>(manifold->m_index1a);
    btCollisionDispatcher::releaseManifold(manifold);
    // Mirror Bullet's swap with the last one.
    if (at < notes_.size() && notes_[at].manifold == manifold) {
        notes_[at] = notes_.back();
        notes_.pop_back();
    }
}

void ContactDispatcher::clearManifold(btPersistentManifold* manifold) {
    btCollisionDispatcher::clearManifold(manifold);
    const std::size_t at = static_cast<std::size_t>(manifold->m_index1a);
    // With known false, the next scan reads the manifold again even if both objects sleep.
    if (at < notes_.size() && notes_[at].manifold == manifold) notes_[at].known = false;
}

}  // namespace sc::detail
