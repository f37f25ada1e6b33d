#pragma once

namespace creak {

// How the navigation mesh is voxelised, for human-size agents in a house. Lengths in
// metres unless a field says cells. The agent values are rounded to whole cells:
// radius up (0.4 -> 4 cells), height up (2.0 -> 40 cells), climb down (0.4 -> 8 cells).
struct NavBuildSettings {
    float cellSize = 0.1f;      // horizontal voxel size
    float cellHeight = 0.05f;   // vertical voxel size
    float agentHeight = 2.0f;   // clearance needed above a walkable floor
    float agentRadius = 0.4f;   // floor kept free along walls (1.2 m doors leave 0.4 m)
    float agentMaxClimb = 0.4f; // highest step an agent walks up (stairs, thresholds)
    float agentMaxSlope = 45;   // degrees; steeper triangles are walls
    int tileSize = 48;          // cells per tile side (4.8 m)
    float edgeMaxLength = 1.2f; // longest polygon edge along a wall
    float edgeMaxError = 1.3f;  // cells a contour may deviate from the voxel outline
    int regionMinSize = 8;      // cells per side: smaller islands are dropped
    int regionMergeSize = 20;   // cells per side: smaller regions merge into neighbours
    int maxObstacles = 256;     // carving obstacles that may exist at once
};

} // namespace creak
