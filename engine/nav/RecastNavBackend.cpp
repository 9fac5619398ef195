// The mesh backend: Recast turns the walkable triangles into a single-tile polygon mesh,
// Detour answers path queries on it and moves the agents as one crowd.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/nav/NavBackend.h"

namespace rw {
namespace {

// Fixes the crowd's size when it is set up; with all slots taken, addAgent returns a negative id
// and AddAgent answers -1.
constexpr int MaxAgents = 64;
// The crowd is set up for this radius, so ToParams caps agents at it. Twice the value, 1.2 m, is
// also how far from the mesh an agent may stand and still be placed.
constexpr float MaxAgentRadius = 0.6f;
// Must match in three places: the polygons' flags, `Filter_` and the crowd's own filter 0. A
// polygon without this bit is invisible to both queries and agents.
constexpr unsigned short WalkFlag = 1;
// A longer route is cut here, and Reachable then answers with a point on the last polygon kept.
constexpr int MaxPathPolys = 256;

// Recast and Detour objects come from the libraries' own allocators, so each must go back through
// its matching free function rather than `delete`.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using NavMeshPtr = std::unique_ptr<dtNavMesh, Deleter<dtNavMesh, dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, Deleter<dtNavMeshQuery, dtFreeNavMeshQuery>>;
using CrowdPtr = std::unique_ptr<dtCrowd, Deleter<dtCrowd, dtFreeCrowd>>;

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

// Build makes the mesh, the query and the crowd as locals and stores them only once all have
// succeeded, so the members are either all set or all null. That is why the other methods test
// just the one they use. The crowd moves agents; the query answers questions about the mesh
// without touching them.
class RecastNavBackend final : public NavBackend {
 public:
  RecastNavBackend() { Filter_.setIncludeFlags(WalkFlag); }
  const char* Name() const override { return "recast"; }
  bool HasMesh() const override { return Crowd_ != nullptr; }

  // Works in a fixed order: voxels, cut-outs, erosion, regions, contours, polygons, then Detour's
  // data. The old mesh goes first, so a failure at any step leaves none, and agent ids from before
  // the call are void.
  bool Build(const NavGeometry& g, const NavBuildSettings& s, std::string& error) override {
    // The crowd and the query point into the mesh without owning it, so they go before it.
    Crowd_.reset();
    Query_.reset();
    Mesh_.reset();
    if (g.Indices.size() < 3 || g.Vertices.empty()) return Fail(error, "no walkable triangles");
    rcContext ctx(false);
    // A glm::vec3 is three packed floats, so the vertex array can be read as the flat x, y, z list
    // Recast expects.
    const float* verts = &g.Vertices[0].x;
    const int nv = static_cast<int>(g.Vertices.size());
    // Division drops an incomplete last triangle: 7 indices give 2 triangles, and only 6 are
    // copied.
    const int nt = static_cast<int>(g.Indices.size() / 3);
    std::vector<int> tris(g.Indices.begin(), g.Indices.begin() + nt * 3);
    // Recast does not check indices itself. One too large for an int turns negative in the usual
    // conversion and is caught by the first test.
    for (int t : tris)
      if (t < 0 || t >= nv) return Fail(error, "a triangle names a vertex that does not exist");

    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.MaxSlopeDegrees;
    // Recast counts in cells. Height and radius round up and climb rounds down, so rounding never
    // lets an agent through where it does not fit. The default settings give 36 cells of height, 4
    // of climb and 3 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.AgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells: at a 0.1 m cell, separate patches under 64 cells (0.64 square metres)
    // are dropped, and regions under 400 are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // Room above the floor for the agent's height, so the walkable layer is not clipped.
    cfg.bmax[1] += s.AgentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return Fail(error, "the walkable surface has no area");

    Heightfield hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return Fail(error, "the height field could not be made");
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *hf, cfg.walkableClimb))
      return Fail(error, "the triangles could not be rasterised");
    // The order matters: the first filter makes low steps walkable again, and the next two then
    // remove ledges and places too low to stand in, including any the first let through.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
      return Fail(error, "the compact height field could not be made");
    // The compact field holds its own copy of what is needed, so the larger one can go early.
    hf.reset();
    // Fixtures are cut out before the erosion, which then keeps the agents' radius off
    // their sides as it does off the floor's edges. Recast sees surfaces, not solids: a
    // box left standing would leave its top (and inside) walkable.
    for (const NavBox& b : g.CutOuts) {
      // Stretching the box by an agent's height catches floor that is not level with it. A shelf
      // whose underside hangs 1.5 m up reaches down to -0.3 with a 1.8 m agent, so the floor at 0
      // beneath it is cut too.
      const float bmin[3] = {b.Min.x, b.Min.y - s.AgentHeight, b.Min.z};
      const float bmax[3] = {b.Max.x, b.Max.y + s.AgentHeight, b.Max.z};
      rcMarkBoxArea(&ctx, bmin, bmax, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(error, "erosion failed");
    // The regions are grown from the distance field, so it has to be built after the erosion and
    // before them. The border is 0 because there is a single tile.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
      return Fail(error, "the regions could not be built");
    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
      return Fail(error, "the contours could not be built");
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
      return Fail(error, "the polygon mesh could not be built");
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
      return Fail(error, "the detail mesh could not be built");
    if (pmesh->npolys == 0) return Fail(error, "nothing is walkable after the fixtures and the agent's radius");
    // A polygon with no flags is never found by a query.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = WalkFlag;

    // Zeroed first: the fields not set below, such as off-mesh links and the tile's position, then
    // mean none and tile 0.
    dtNavMeshCreateParams p{};
    p.verts = pmesh->verts;
    p.vertCount = pmesh->nverts;
    p.polys = pmesh->polys;
    p.polyAreas = pmesh->areas;
    p.polyFlags = pmesh->flags;
    p.polyCount = pmesh->npolys;
    p.nvp = pmesh->nvp;
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in `cfg`.
    p.walkableHeight = s.AgentHeight;
    p.walkableRadius = s.AgentRadius;
    p.walkableClimb = s.AgentClimb;
    rcVcopy(p.bmin, pmesh->bmin);
    rcVcopy(p.bmax, pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return Fail(error, "the navigation data could not be made");
    NavMeshPtr mesh(dtAllocNavMesh());
    // With this flag the mesh owns `data` once init succeeds. When it fails, the block is still
    // ours and is freed here.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
      dtFree(data);
      return Fail(error, "the navigation mesh could not be set up");
    }
    QueryPtr query(dtAllocNavMeshQuery());
    // 2048 caps the nodes of one search; a search that runs out returns the best partial path it
    // has.
    if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) return Fail(error, "the path query could not be set up");
    CrowdPtr crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(MaxAgents, MaxAgentRadius, mesh.get())) return Fail(error, "the crowd could not be set up");
    crowd->getEditableFilter(0)->setIncludeFlags(WalkFlag);
    // Steering samples: a few rings around the wanted velocity, refined once. Enough for
    // people in a shop, and it keeps a 32-figure crowd well under 1 % of a frame.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    // Moving the pointers does not move the mesh itself, so the addresses the query and the crowd
    // took above stay valid.
    Mesh_ = std::move(mesh);
    Query_ = std::move(query);
    Crowd_ = std::move(crowd);
    return true;
  }

  // Snaps the position to the mesh first, then takes a crowd slot. The id is the slot's index, so
  // it can be given out again after RemoveAgent.
  int AddAgent(const glm::vec3& position, const NavAgentParams& params) override {
    if (!Crowd_) return -1;
    glm::vec3 start;
    if (!NearestPoint(position, MaxAgentRadius * 2, start)) return -1;
    const dtCrowdAgentParams ap = ToParams(params);
    const int id = Crowd_->addAgent(&start.x, &ap);
    if (id < 0) return -1;
    // The crowd found no polygon under the agent; the slot is given back, or it would stay taken.
    if (Crowd_->getAgent(id)->state == DT_CROWDAGENT_STATE_INVALID) {
      Crowd_->removeAgent(id);
      return -1;
    }
    return id;
  }
  void RemoveAgent(int id) override {
    if (Crowd_) Crowd_->removeAgent(id);
  }
  void SetAgentParams(int id, const NavAgentParams& params) override {
    if (!Crowd_) return;
    const dtCrowdAgentParams ap = ToParams(params);
    Crowd_->updateAgentParameters(id, &ap);
  }
  // Ends any holding, then snaps the goal to a polygon within 1 m sideways and 2 m up or down.
  // With none there the crowd keeps its earlier goal. The request is only queued here; the path is
  // planned during later updates.
  void SetTarget(int id, const glm::vec3& target) override {
    if (!Crowd_) return;
    SetHolding(id, false);
    dtPolyRef ref = 0;
    float pt[3];
    const float ext[3] = {1, 2, 1};
    if (dtStatusFailed(Query_->findNearestPoly(&target.x, ext, &Filter_, &ref, pt)) || ref == 0) return;
    Crowd_->requestMoveTarget(id, ref, pt);
  }
  // Flips only the separation bit and leaves the goal alone, which is what brings the agent back.
  // The parameters are read first because the crowd replaces the whole block.
  void SetHolding(int id, bool holding) override {
    if (!Crowd_) return;
    dtCrowdAgentParams p = Crowd_->getAgent(id)->params;
    if (holding)
      p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_SEPARATION);
    else
      p.updateFlags |= DT_CROWD_SEPARATION;
    Crowd_->updateAgentParameters(id, &p);
  }
  // This replaces the position goal in the crowd, so the caller must send SetTarget again to
  // resume the walk.
  void SetVelocity(int id, const glm::vec3& velocity) override {
    if (Crowd_) Crowd_->requestMoveVelocity(id, &velocity.x);
  }
  void Stop(int id) override {
    if (Crowd_) Crowd_->resetMoveTarget(id);
  }
  glm::vec3 Position(int id) const override {
    if (!Crowd_) return glm::vec3(0);
    return ToVec(Crowd_->getAgent(id)->npos);
  }
  glm::vec3 Velocity(int id) const override {
    if (!Crowd_) return glm::vec3(0);
    return ToVec(Crowd_->getAgent(id)->vel);
  }
  // A goal still being planned is in neither state, so an agent that was just sent off is not
  // reported as ended.
  bool PathEnded(int id) const override {
    if (!Crowd_) return false;
    const dtCrowdAgent* a = Crowd_->getAgent(id);
    if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) return true;
    return a->targetState == DT_CROWDAGENT_TARGET_VALID && a->ncorners == 0;
  }
  void Update(float dt) override {
    if (Crowd_ && dt > 0) Crowd_->update(dt, nullptr);
  }

  // Snaps both ends to polygons and searches a path between them. When the goal's polygon cannot
  // be reached, findPath still succeeds with a route to the polygon nearest to it, and the answer
  // is taken from that one.
  bool Reachable(const glm::vec3& from, const glm::vec3& target, glm::vec3& nearest) const override {
    if (!Query_) return false;
    const float ext[3] = {MaxAgentRadius * 2, 2, MaxAgentRadius * 2};
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    if (dtStatusFailed(Query_->findNearestPoly(&from.x, ext, &Filter_, &startRef, startPt)) || startRef == 0)
      return false;
    // The target may lie far off the mesh (inside a fixture, outside the walls): search wide.
    const float wide[3] = {50, 10, 50};
    if (dtStatusFailed(Query_->findNearestPoly(&target.x, wide, &Filter_, &endRef, endPt)) || endRef == 0)
      return false;
    dtPolyRef path[MaxPathPolys];
    int n = 0;
    const dtStatus st = Query_->findPath(startRef, endRef, startPt, endPt, &Filter_, path, &n, MaxPathPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    // The route gets all the way, so the answer is the snapped goal: for a goal inside a counter,
    // a point on the walkable edge beside it.
    if (path[n - 1] == endRef) {
      nearest = ToVec(endPt);
      return true;
    }
    // Another island: the closest point of the last polygon the walk can reach.
    float pt[3];
    if (dtStatusFailed(Query_->closestPointOnPoly(path[n - 1], &target.x, pt, nullptr))) return false;
    nearest = ToVec(pt);
    return true;
  }

  bool NearestPoint(const glm::vec3& p, float searchRadius, glm::vec3& nearest) const override {
    if (!Query_) return false;
    // Half sizes of a box, not a circle: radius 1 looks at polygons touching a 2 by 2 m square, up
    // to 2 m above or below.
    const float ext[3] = {searchRadius, 2, searchRadius};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(Query_->findNearestPoly(&p.x, ext, &Filter_, &ref, pt)) || ref == 0) return false;
    nearest = ToVec(pt);
    return true;
  }

  bool RandomPoint(float (*random01)(void*), void* state, glm::vec3& point) const override {
    if (!Query_) return false;
    // Detour wants a plain function; the state travels through a thread-local.
    thread_local std::pair<float (*)(void*), void*> source;
    // Set on every call, since `state` need only live until this one returns. The lambda reads the
    // thread-local without capturing it, which lets it convert to a plain function pointer.
    source = {random01, state};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(Query_->findRandomPoint(&Filter_, [] { return source.first(source.second); }, &ref, pt)) ||
        ref == 0)
      return false;
    point = ToVec(pt);
    return true;
  }

 private:
  static bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
  }
  // Ranges scale with the capped radius: 0.3 m gives 3.6 m for noticing neighbours and 9 m for
  // shortening the path.
  static dtCrowdAgentParams ToParams(const NavAgentParams& a) {
    dtCrowdAgentParams p{};
    p.radius = std::min(a.Radius, MaxAgentRadius);
    p.height = a.Height;
    p.maxAcceleration = a.Acceleration;
    p.maxSpeed = a.Speed;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    // Keeps neighbours apart without outweighing the walk: at 2 a figure standing on the
    // far side of one's goal pushed as hard as the goal pulled, and both stood still.
    p.separationWeight = 0.5f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Slot 0 holds the steering samples tuned in Build, and filter 0 is the one Build limits to
    // WalkFlag.
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
  }

  // Members are destroyed in reverse order, so the mesh must stay declared before the query and
  // the crowd that point into it.
  NavMeshPtr Mesh_;
  QueryPtr Query_;
  CrowdPtr Crowd_;
  dtQueryFilter Filter_;
};

}  // namespace

// Starts without a mesh: until Build succeeds, queries return false and AddAgent returns -1.
std::unique_ptr<NavBackend> MakeRecastNavBackend() { return std::make_unique<RecastNavBackend>(); }

}  // namespace rw
