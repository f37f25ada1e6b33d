/*
 * Turns navigation data into one block of bytes and back. serialize writes a header, then each
 * layer behind its length, and last a hash of everything before it; deserialize checks that hash
 * first and then reads the fields in the same order, so the two must change together. Values are
 * copied as they lie in memory, which ties the format to the byte order and struct layout of the
 * program that wrote it.
 */
#include "platform/nav/NavMeshData.h"

#include <cstring>
#include <type_traits>

namespace creak {

namespace {

// Has no terminating zero, so it is compared by size and not as a string.
constexpr char kMagic[8] = {'C', 'R', 'K', 'N', 'A', 'V', 'M', 'D'};
// The mesh is rebuilt rather than trusted past this many layers (a damaged count).
constexpr std::uint32_t kMaxLayers = 1u << 16;

class Writer {
  public:
    // Taking a reference keeps arrays whole: for kMagic T is char[8] and eight bytes are written,
    // not a pointer.
    template <class T> void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    // Writes no length; the caller puts it in front so that the reader knows how much to take.
    void putBytes(const std::vector<std::uint8_t>& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    std::vector<std::uint8_t> bytes;
};

// Reads forward over bytes it does not own, which must outlive it. A read that would pass the end
// returns false and leaves the position alone, so pos_ never exceeds the size and the subtractions
// cannot wrap.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> b) : bytes_(b) {}
    template <class T> bool get(T& value) {
        if (bytes_.size() - pos_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }
    bool getBytes(std::size_t n, std::vector<std::uint8_t>& out) {
        // Tested before anything is allocated: with 10 bytes left, a damaged length of 4 billion
        // just fails.
        if (bytes_.size() - pos_ < n) return false;
        out.assign(bytes_.begin() + std::ptrdiff_t(pos_),
                   bytes_.begin() + std::ptrdiff_t(pos_ + n));
        pos_ += n;
        return true;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

} // namespace

// Can be chained: hashing "ab" equals hashing "a" and then "b" with the first result as seed. A
// size of 0 returns the seed and reads nothing.
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::uint64_t h = seed;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::uint8_t> NavMeshData::serialize(std::uint64_t key) const {
    Writer w;
    w.put(kMagic);
    w.put(kFormatVersion);
    w.put(key);
    w.put(settings);
    w.put(boundsMin);
    w.put(boundsMax);
    w.put(tilesX);
    w.put(tilesZ);
    w.put(static_cast<std::uint32_t>(layers.size()));
    for (const auto& layer : layers) {
        w.put(static_cast<std::uint32_t>(layer.size()));
        w.putBytes(layer);
    }
    // The hash is computed before put appends it, so it does not cover itself.
    w.put(hashBytes(w.bytes.data(), w.bytes.size()));
    // A member of a local is not moved on return by itself; without std::move the whole buffer
    // would be copied.
    return std::move(w.bytes);
}

std::optional<NavMeshData> NavMeshData::deserialize(std::span<const std::uint8_t> bytes,
                                                    std::uint64_t key, std::string& error) {
    constexpr std::size_t kSum = sizeof(std::uint64_t);
    // Keeps the subtractions below from wrapping: at least 8 bytes of magic and 8 of checksum.
    if (bytes.size() < sizeof kMagic + kSum) {
        error = "too short";
        return std::nullopt;
    }
    std::uint64_t sum = 0;
    // Copied because the sum may lie at an unaligned address.
    std::memcpy(&sum, bytes.data() + bytes.size() - kSum, kSum);
    if (sum != hashBytes(bytes.data(), bytes.size() - kSum)) {
        error = "checksum mismatch (damaged)";
        return std::nullopt;
    }
    // Leaves the checksum out, so atEnd is true exactly when the last layer ends where the sum
    // begins.
    Reader r(bytes.first(bytes.size() - kSum));
    char magic[8];
    std::uint32_t version = 0;
    std::uint64_t storedKey = 0;
    if (!r.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        error = "not a navigation mesh file";
        return std::nullopt;
    }
    if (!r.get(version) || version != kFormatVersion) {
        error = "format version " + std::to_string(version) + ", expected " +
                std::to_string(kFormatVersion);
        return std::nullopt;
    }
    // Catches an intact file that lies under another key's name.
    if (!r.get(storedKey) || storedKey != key) {
        error = "made for other geometry or settings";
        return std::nullopt;
    }
    NavMeshData data;
    std::uint32_t count = 0;
    // The count is limited before it sizes the vector below.
    if (!r.get(data.settings) || !r.get(data.boundsMin) || !r.get(data.boundsMax) ||
        !r.get(data.tilesX) || !r.get(data.tilesZ) || !r.get(count) || count > kMaxLayers) {
        error = "truncated header";
        return std::nullopt;
    }
    data.layers.resize(count);
    for (auto& layer : data.layers) {
        std::uint32_t size = 0;
        if (!r.get(size) || !r.getBytes(size, layer)) {
            error = "truncated layer";
            return std::nullopt;
        }
    }
    if (!r.atEnd()) {
        error = "trailing bytes";
        return std::nullopt;
    }
    return data;
}

} // namespace creak
