/*
 * Turns a triangle soup into a one-tile Detour mesh and answers point and path queries on it.
 * bake() marks triangles walkable or blocked, voxelises them with Recast, traces the walkable
 * voxels into polygons and packs these for Detour. Area ids travel through Recast shifted up by
 * one and end as one flag bit per polygon, which filterFor() matches against a query's mask. Both
 * queries first go through snap(), which uses the clamped settings kept from the bake, and find
 * nothing when the bake left no query object.
 */
#include "platform/navigation/detour_mesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <string>

namespace sc {

namespace {

// The limit is on the product, not on a side: with 0.2 m cells a 400 m square is 4,000,000 cells
// and passes, a 420 m square is 4,410,000 and does not.
constexpr long long kMaxGridCells = 2048LL * 2048LL;  // ~32 MB of column pointers at most
constexpr int kVertsPerPolygon = 6;
// Caps both the polygon corridor and the corner list of one path. A corridor cut off here does not
// end in the goal polygon, so the caller gets no path.
constexpr int kMaxPathPolygons = 512;
constexpr int kQueryNodes = 4096;
constexpr float kPi = 3.14159265358979f;

// Keeps Recast's last error line so a failed step can say why.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<std::size_t>(len));
    }
};

template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield,
                    RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

Error stepFailed(const char* step, const BakeContext& ctx) {
    std::string msg = std::string("navigation bake failed while ") + step;
    if (!ctx.lastError.empty()) msg += ": " + ctx.lastError;
    return Error{msg};
}

// Mask -1 becomes 0xffff, which admits all 16 flag bits; mask 5 admits areas 0 and 2; mask 0
// admits none, as Detour needs at least one shared bit.
dtQueryFilter filterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

// The polygon under `p` within the search box, and the point on it nearest `p`.
dtPolyRef snap(const dtNavMeshQuery& query, const NavigationBuildSettings& settings, Vector3 p,
               const dtQueryFilter& filter, float out[3]) {
    // With the default settings this is 2 * 0.5 + 0.2 = 1.2 m to each side, and 2 m up and down.
    const float side = 2.0f * settings.agentRadius + settings.cellSize;
    const float extents[3] = {side, settings.agentHeight, side};
    const float at[3] = {p.x, p.y, p.z};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query.findNearestPoly(at, extents, &filter, &ref, out))) return 0;
    // Detour clamps the box to the tile's bounds, so a point far below the mesh still finds the
    // lowest polygons: keep only answers that are inside the box.
    for (int i = 0; i < 3; ++i)
        if (std::abs(out[i] - at[i]) > extents[i]) return 0;
    return ref;
}

}  // namespace

void DetourMesh::FreeMesh::operator()(dtNavMesh* m) const {
    dtFreeNavMesh(m);
}
void DetourMesh::FreeQuery::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

// Members go in reverse order of declaration, so the query is freed before the mesh it points to.
DetourMesh::~DetourMesh() = default;

Result<std::unique_ptr<DetourMesh>> DetourMesh::bake(const NavigationGeometry& geometry,
                                                     const NavigationBuildSettings& settings) {
    std::unique_ptr<DetourMesh> out(new DetourMesh());
    const NavigationBuildSettings s = settings.clamped();
    // Kept before the early returns, so an empty mesh reports its settings too, and snap() later
    // searches with the same clamped numbers the mesh was built from.
    out->settings_ = s;
    if (geometry.empty()) return out;

    std::vector<float> verts;
    verts.reserve(geometry.vertices().size() * 3);
    for (const Vector3& v : geometry.vertices()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return Error{"navigation bake: a vertex is not a finite number"};
        verts.insert(verts.end(), {v.x, v.y, v.z});
    }

    // Area per triangle: Recast's 0 blocks; walkable area i is i + 1 until the polygons are made.
    const float walkableY = std::cos(s.maxSlope * kPi / 180.0f);
    std::vector<unsigned char> areas(geometry.triangleCount(), RC_NULL_AREA);
    const auto& idx = geometry.indices();
    const auto& vs = geometry.vertices();
    for (std::size_t t = 0; t < areas.size(); ++t) {
        const int area = geometry.areas()[t];
        if (area == NavigationGeometry::kObstacle) continue;
        const Vector3 a = vs[idx[t * 3]], b = vs[idx[t * 3 + 1]], c = vs[idx[t * 3 + 2]];
        const Vector3 n = Vector3::cross(b - a, c - a).normalized();
        // With a 45 degree limit walkableY is about 0.707: a 30 degree slope has n.y 0.866 and
        // passes, a 60 degree one has 0.5 and stays blocked. Area 15 is stored as 16, within
        // Recast's limit of 63.
        if (n.y > walkableY) areas[t] = static_cast<unsigned char>(area + 1);
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Height and radius round up and climb rounds down, so the grid does not promise the agent
    // more room or reach than it has. By default the height is 2.0 / 0.1 = 20 cells, the climb 0.4
    // / 0.1 = 4, and the radius 0.5 / 0.2 = 2.5, so 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the real size follows cellSize: at 0.2 m an isolated region under 64
    // cells (2.56 square metres) is dropped, and one under 400 cells is merged where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const int vertexCount = static_cast<int>(vs.size());
    rcCalcBounds(verts.data(), vertexCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // head room over the highest floor
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, as the product of two large ints could overflow and slip under
    // the limit. The test comes before the heightfield is allocated.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells)
        return Error{"navigation bake: the area (" + std::to_string(cfg.width) + " x " +
                     std::to_string(cfg.height) +
                     " cells) is too large for the cell size; raise cellSize"};

    BakeContext ctx;
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return stepFailed("making the heightfield", ctx);
    // Where surfaces in one column end within the climb height of each other their spans merge,
    // and the larger area value wins: walkable beats blocked, and area 3 beats area 1.
    if (!rcRasterizeTriangles(&ctx, verts.data(), vertexCount, idx.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return stepFailed("rasterizing triangles", ctx);
    // This must run first: it can make a blocked span walkable when it is a low step above a
    // walkable one, while the next two only take walkability away, at ledges and under low
    // ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return stepFailed("compacting the heightfield", ctx);
    solid.reset();
    // Pulls the walkable area in from walls and edges, so a path along the mesh border still
    // leaves room for the agent's body.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return stepFailed("eroding by the agent radius", ctx);
    // The region step reads this field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *chf)) return stepFailed("building the distance field", ctx);
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return stepFailed("building regions", ctx);

    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return stepFailed("tracing contours", ctx);
    PolyMesh poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly))
        return stepFailed("building polygons", ctx);
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return stepFailed("building the detail mesh", ctx);
    // Packing fails on a mesh without polygons, so having nothing to walk on is answered here as
    // an empty mesh and not as an error.
    if (poly->npolys == 0) return out;
    if (poly->nverts >= 0xffff)
        return Error{"navigation bake: the mesh has too many vertices (" +
                     std::to_string(poly->nverts) + "); raise cellSize"};

    // Back to our area ids; the flag bit of each area is what a query's mask selects.
    for (int i = 0; i < poly->npolys; ++i) {
        // Recast value 3 becomes area 2 and flag 1 << 2 = 4. Only walkable cells form polygons, so
        // the value is 1..16 and the highest flag is 0x8000, which fits 16 bits.
        const int area = poly->areas[i] - 1;
        poly->areas[i] = static_cast<unsigned char>(area);
        poly->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // In metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return Error{"navigation bake failed while packing the Detour mesh"};
    out->mesh_.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA makes the mesh free the block, but only once init has succeeded.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh did not take ownership
        out->mesh_.reset();
        return Error{"navigation bake failed while loading the Detour mesh"};
    }
    out->query_.reset(dtAllocNavMeshQuery());
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_.get(), kQueryNodes)))
        return Error{"navigation bake failed while making the path query"};
    out->polygons_ = poly->npolys;
    return out;
}

std::optional<Vector3> DetourMesh::nearestPoint(Vector3 p, int areaMask) const {
    if (!query_) return std::nullopt;
    const dtQueryFilter filter = filterFor(areaMask);
    float snapped[3];
    if (!snap(*query_, settings_, p, filter, snapped)) return std::nullopt;
    return Vector3(snapped[0], snapped[1], snapped[2]);
}

// Works in two stages: findPath gives the chain of polygons to cross, then findStraightPath pulls
// a line tight through it and returns the corners where it turns.
std::vector<Vector3> DetourMesh::calculatePath(Vector3 from, Vector3 to, int areaMask) const {
    if (!query_) return {};
    const dtQueryFilter filter = filterFor(areaMask);
    float start[3], end[3];
    const dtPolyRef startRef = snap(*query_, settings_, from, filter, start);
    const dtPolyRef endRef = startRef ? snap(*query_, settings_, to, filter, end) : 0;
    if (!endRef) return {};

    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int polyCount = 0;
    const dtStatus found = query_->findPath(startRef, endRef, start, end, &filter, polys.data(),
                                            &polyCount, kMaxPathPolygons);
    // A partial result stops short of the target: there is no way there.
    if (dtStatusFailed(found) || polyCount == 0 || polys[polyCount - 1] != endRef) return {};

    std::vector<float> corners(kMaxPathPolygons * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, polys.data(), polyCount, corners.data(),
                                                nullptr, nullptr, &cornerCount, kMaxPathPolygons)))
        return {};
    std::vector<Vector3> path;
    path.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    return path;
}

}  // namespace sc
