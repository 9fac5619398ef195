#pragma once
// The fluid kernels' own choices, shared by the processor kernels and the shader sources
// so both backends compute the same thing.
//
// - Cell size = the smoothing radius: a particle's neighbours within the radius lie in
//   the 27 cells around its own, so each kernel visits those 27 buckets.
// - Bucket of a cell: the three-prime XOR hash, then a 32-bit avalanche finaliser
//   (xor-shift-multiply), then modulo the bucket count. The finaliser matters with 2^20
//   buckets: the plain XOR hash keeps only low bits and put 1553 occupied cells of one
//   test scene into 1369 buckets; mixed, nearly every cell has a bucket of its own.
//   Distinct cells may still share a bucket: a bucket two of the 27 cells share is
//   visited once, and particles of far cells in a visited bucket fail the radius test.
// - Smoothing kernels: poly6 for density, the spiky gradient for pressure and the
//   viscosity Laplacian, with the coefficients the solver sends.
// - Pressure = gasConst x (density - restDensity), never below zero: water thinner than
//   its rest density spreads instead of pulling itself into clumps. With the pull the
//   default scene heated up (mean speed 8 to 32 m/s over 4 s of 4096 particles); without
//   it the water cools and settles.
// - Integration: semi-implicit Euler (velocity first, then position with the new
//   velocity). At a plane the position is projected back onto it and the velocity into
//   the plane is removed with a small restitution; "planeFriction" (0 unless a scene
//   sets it) takes that fraction of the velocity along the plane each step in contact,
//   so water on boards slows down instead of gliding across the room. "maxSpeed" (0: no
//   limit) caps the speed after the forces: water poured onto water can overlap, and the
//   pressure of an overlap would otherwise fling particles across a room in a step.
// - Principal axes: weighted mean and covariance of the neighbourhood (weight
//   1 - (r/h)^3, one pass in coordinates relative to the particle), eigen-decomposed by cyclic Jacobi rotations; axes
//   scaled relative to the largest, never below a quarter of it, so flat sheets still cover the surface.
// - Keep-out block ("keepOutMin"/"keepOutMax", on when keepOutMin.w > 0.5): after the
//   planes, a particle inside is put on the nearest of the block's four sides (never on
//   top: a rug soaks water, it does not hold a puddle) and loses the velocity into it.

namespace rw::fluid {

inline constexpr unsigned HashPrimeX = 73856093u;
inline constexpr unsigned HashPrimeY = 19349663u;
inline constexpr unsigned HashPrimeZ = 83492791u;
inline constexpr unsigned MixMulA = 0x7feb352du;
inline constexpr unsigned MixMulB = 0x846ca68bu;
inline constexpr float PlaneRestitution = 0.1f;
inline constexpr int JacobiSweeps = 6;
inline constexpr float MinAxisFraction = 0.25f;
// Fewer neighbours than this and the axes stay those of a sphere.
inline constexpr int MinNeighboursForAxes = 4;
// A pushed block is an m x m sheet in the x-z plane with this spacing, in radii, so the
// particles do not start on one point (they would never separate again).
inline constexpr float MoveSpacing = 0.5f;
inline constexpr int BucketGroupSize = 1024;
inline constexpr int NeighbourGroupSize = 128;

}  // namespace rw::fluid
