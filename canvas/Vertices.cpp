/*
 * Builds vertex sets through a per-thread pool of spare objects. MakeCopy checks its input, takes
 * a spare or a new object and overwrites every array and flag. The Ptr's deleter, Recycle, gives
 * the object to the pool of whichever thread releases it; that pool keeps up to eight and deletes
 * the rest.
 */
#include "canvas/Vertices.h"

namespace Velvane::Gfx {

namespace {
// Set when this thread's pool has been destroyed (thread exit): later releases just free.
thread_local bool tlsPoolGone = false;
}  // namespace

// Spare vertex sets of this thread, their arrays kept at the capacity they reached.
struct VerticesPool {
    static constexpr std::size_t kMaxSpares = 8;

    std::vector<Vertices*> spares;

    ~VerticesPool() {
        // Set before the spares are deleted, so a Give reached during or after this thread's
        // teardown deletes directly instead of touching the destroyed pool.
        tlsPoolGone = true;
        for (Vertices* v : spares) {
            delete v;
        }
    }

    static VerticesPool& ForThisThread() {
        thread_local VerticesPool pool;
        return pool;
    }

    static Vertices* Take() {
        VerticesPool& pool = ForThisThread();
        if (pool.spares.empty()) {
            return new Vertices();
        }
        Vertices* v = pool.spares.back();
        pool.spares.pop_back();
        return v;
    }

    static void Give(Vertices* v) noexcept {
        if (tlsPoolGone) {
            delete v;
            return;
        }
        VerticesPool& pool = ForThisThread();
        if (pool.spares.size() < kMaxSpares) {
            // Reserving the full capacity first means push_back cannot allocate, so this noexcept
            // path cannot throw; if the reserve fails, the object is simply freed.
            if (pool.spares.capacity() < kMaxSpares) {
                try {
                    pool.spares.reserve(kMaxSpares);
                } catch (...) {
                    delete v;
                    return;
                }
            }
            pool.spares.push_back(v);
            return;
        }
        delete v;
    }
};

void Vertices::Recycle::operator()(Vertices* vertices) const noexcept {
    if (vertices != nullptr) {
        VerticesPool::Give(vertices);
    }
}

Vertices::Ptr Vertices::MakeCopy(VertexMode mode, int vertexCount, const Point* positions,
                                 const Point* texCoords, const Color* colors, int indexCount,
                                 const std::uint16_t* indices) {
    if (vertexCount < 0 || indexCount < 0 || (vertexCount > 0 && positions == nullptr) ||
        (indexCount > 0 && indices == nullptr)) {
        return nullptr;
    }
    // Checked before anything is taken from the pool; with vertexCount 3, an index of 3 is
    // refused.
    for (int i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            return nullptr;
        }
    }
    // Held in a Ptr at once, so if an assign below throws, the object goes back to the pool.
    Ptr v(VerticesPool::Take());
    v->mode_ = mode;
    v->positions_.assign(positions, positions + vertexCount);
    v->hasTexCoords_ = texCoords != nullptr;
    if (v->hasTexCoords_) {
        v->texCoords_.assign(texCoords, texCoords + vertexCount);
    } else {
        v->texCoords_.clear();
    }
    v->hasColors_ = colors != nullptr;
    if (v->hasColors_) {
        v->colors_.assign(colors, colors + vertexCount);
    } else {
        v->colors_.clear();
    }
    v->hasIndices_ = indexCount > 0;
    if (v->hasIndices_) {
        v->indices_.assign(indices, indices + indexCount);
    } else {
        v->indices_.clear();
    }
    return v;
}

}  // namespace Velvane::Gfx
