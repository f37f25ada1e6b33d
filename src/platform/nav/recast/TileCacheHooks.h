#pragma once

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace creak::recast {

// Polygon flags and areas of our meshes: one walkable kind of ground.
inline constexpr unsigned short kWalkableFlag = 1;
inline constexpr unsigned char kGroundArea = 0;

// Layers are kept uncompressed (no compressor library is packaged); the copies check
// their sizes, so a damaged layer cannot write past a buffer.
struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                      int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                        int maxBufferSize, int* bufferSize) override;
};

// Every polygon the tile cache builds is walkable ground.
struct GroundMeshProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

} // namespace creak::recast
