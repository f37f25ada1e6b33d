/*
 * Hooks that Detour's tile cache calls while it stores and rebuilds navigation tiles. The
 * compressor copies layers unchanged in both directions, and the mesh process marks polygons for
 * queries as each tile mesh is built.
 */
#include "platform/nav/recast/TileCacheHooks.h"

#include <DetourNavMeshBuilder.h>
#include <cstring>

namespace creak::recast {

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, int bufferSize,
                                         unsigned char* compressed, int maxCompressedSize,
                                         int* compressedSize) {
    // Checked before the copy, so a refused layer leaves the output and its size untouched; a
    // layer that exactly fills the buffer still passes.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, int compressedSize,
                                           unsigned char* buffer, int maxBufferSize,
                                           int* bufferSize) {
    // The size is signed: cast to size_t, -1 would ask memcpy for an enormous count.
    if (compressedSize < 0 || compressedSize > maxBufferSize)
        return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void GroundMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                unsigned short* polyFlags) {
    // Detour passes a polygon to a query only when its flags meet the filter's,
    // and they start at 0.
    for (int i = 0; i < params->polyCount; ++i) {
        // Areas other than the walkable one keep their number.
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = kGroundArea;
        polyFlags[i] = kWalkableFlag;
    }
}

} // namespace creak::recast
