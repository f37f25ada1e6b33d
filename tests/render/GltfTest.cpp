/*
 * Writes small glTF files into a temporary folder, loads them and checks the resulting model, the
 * scene objects made from it, or the error text. One triangle serves both the text and the binary
 * form, so the same expected positions hold for each. The main thing tested is the change of
 * frame: X is mirrored on loading, for vertices and node translations alike, while the triangle
 * must keep facing +Z. Bad input must come back as a message in the result, with no model.
 */
#include "platform/render/Gltf.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

namespace creak {
namespace {

namespace fs = std::filesystem;

// Packs three bytes into 24 bits and writes them as four characters of six bits each. A short last
// group is filled with zero bits and marked with "=": the single byte 77 gives "TQ==", and the
// triangle's 44 bytes end in one "=".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned n = unsigned(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? unsigned(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? unsigned(bytes[i + 2]) : 0);
        out += abc[(n >> 18) & 63];
        out += abc[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[n & 63] : '=';
    }
    return out;
}

struct GltfTest : ::testing::Test {
    // One folder a test: ctest runs the tests of this file side by side.
    fs::path dir = fs::temp_directory_path() /
                   ("creak_gltf_test_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The stream is a temporary, so it is flushed and closed at the end of its statement, before a
    // caller hands the path to the loader.
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    // One triangle, counter-clockwise seen from +Z in glTF's right-handed frame
    // (its front faces +Z), with 16-bit indices, in a node moved to x = 2.
    std::string triangle() const {
        const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const std::uint16_t idx[3] = {0, 1, 2};
        // 36 bytes of positions, 6 of indices and 2 zero bytes of padding make 44, a multiple of
        // four.
        std::vector<std::uint8_t> bytes(sizeof pos + sizeof idx + 2);
        std::memcpy(bytes.data(), pos, sizeof pos);
        std::memcpy(bytes.data() + sizeof pos, idx, sizeof idx);
        // The views and accessors repeat the layout above by hand: floats (5126) in bytes 0 to 35,
        // then unsigned shorts (5123) in bytes 36 to 41. Only the buffer's length is computed, so
        // a change to the arrays must be carried into these numbers too.
        return R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Tri", "mesh": 0, "translation": [2, 0, 0]}],
  "meshes": [{"name": "TriMesh", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
  "materials": [{"name": "Red", "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]}}],
  "buffers": [{"byteLength": )" +
               std::to_string(bytes.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
               base64(bytes) +
               R"("}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]
})";
    }
};

TEST_F(GltfTest, LoadsATriangleIntoOurFrame) {
    const GltfResult r = loadGltf(write("tri.gltf", triangle()));
    ASSERT_TRUE(r.model) << r.error;
    ASSERT_EQ(r.model->meshes.size(), 1u);
    const Mesh& m = *r.model->meshes[0];
    ASSERT_EQ(m.positions.size(), 3u);
    // The file has (1, 0, 0) here. Mirroring one axis also turns the winding round, so the loader
    // has to reverse it again for the front to stay where it was.
    EXPECT_EQ(m.positions[1], glm::vec3(-1, 0, 0)); // X mirrored
    ASSERT_EQ(m.indices.size(), 3u);
    // Its front faced +Z in glTF and still does: normals and winding agree.
    const glm::vec3 face = glm::cross(m.positions[m.indices[1]] - m.positions[m.indices[0]],
                                      m.positions[m.indices[2]] - m.positions[m.indices[0]]);
    EXPECT_GT(glm::dot(face, glm::vec3(0, 0, 1)), 0);
    // The file gives no normals, so this one was worked out by the loader and must match the
    // winding.
    EXPECT_GT(glm::dot(m.normals[0], glm::vec3(0, 0, 1)), 0.99f);
    EXPECT_EQ(r.model->meshMaterials[0][0]->color, Color(1, 0, 0, 1));
    EXPECT_EQ(r.model->nodes[0].translation, glm::vec3(-2, 0, 0));
}

// The node must appear below the new root under its own name, with mesh and renderer attached. Its
// world position equals the mirrored translation, so the root adds no offset.
TEST_F(GltfTest, InstantiatesTheNodeTree) {
    const GltfResult r = loadGltf(write("tri.gltf", triangle()));
    ASSERT_TRUE(r.model) << r.error;
    Engine engine;
    Scene scene(engine, "Test");
    Object& root = instantiateGltf(scene, *r.model, "Model");
    Transform* tri = root.transform().find("Tri");
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->position(), glm::vec3(-2, 0, 0));
    ASSERT_NE(tri->object().get<MeshFilter>(), nullptr);
    EXPECT_EQ(tri->object().get<MeshRenderer>()->color(), Color(1, 0, 0, 1));
}

TEST_F(GltfTest, ReadsBinaryFilesWithTheirBufferInside) {
    // The same triangle as a .glb: the JSON chunk names no URI, the BIN chunk holds it.
    std::string json = triangle();
    const auto uri = json.find(", \"uri\"");
    const auto uriEnd = json.find("\"}]", uri);
    // Cuts from the comma before "uri" through the closing quote of the data, leaving only the
    // byteLength in the buffer entry.
    json.erase(uri, uriEnd + 1 - uri);
    // GLB chunks must be a multiple of four bytes long, and JSON may be padded with spaces without
    // changing its meaning.
    while (json.size() % 4)
        json += ' ';
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The fourth index is only padding. It brings the data to 36 + 8 = 44 bytes, the byteLength
    // already in the JSON, while the view still covers just three indices.
    const std::uint16_t idx[4] = {0, 1, 2, 0};
    std::vector<std::uint8_t> bin(sizeof pos + sizeof idx);
    std::memcpy(bin.data(), pos, sizeof pos);
    std::memcpy(bin.data() + sizeof pos, idx, sizeof idx);
    std::vector<std::uint8_t> file;
    // GLB numbers are little-endian, so the lowest byte goes first: 0x46546C67 is written as 67 6C
    // 54 46, which reads "glTF".
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(std::uint8_t(v >> (8 * i)));
    };
    put32(0x46546C67); // "glTF"
    put32(2);
    // The total covers the 12-byte file header, an 8-byte header for each of the two chunks, and
    // both bodies.
    put32(std::uint32_t(12 + 8 + json.size() + 8 + bin.size()));
    put32(std::uint32_t(json.size()));
    put32(0x4E4F534A); // JSON
    file.insert(file.end(), json.begin(), json.end());
    put32(std::uint32_t(bin.size()));
    put32(0x004E4942); // BIN
    file.insert(file.end(), bin.begin(), bin.end());
    const fs::path p = dir / "tri.glb";
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    const GltfResult r = loadGltf(p);
    ASSERT_TRUE(r.model) << r.error;
    ASSERT_EQ(r.model->meshes.size(), 1u);
    EXPECT_EQ(r.model->meshes[0]->positions[1], glm::vec3(-1, 0, 0));
    EXPECT_EQ(r.model->meshes[0]->triangleCount(), 1u);
}

TEST_F(GltfTest, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"{\n  \"asset\": {\"version\": \"2.0\"},\n  \"meshes\": [ oops ]\n}", "bad.gltf:3:"},
        {R"({"buffers": [{"byteLength": 4, "uri": "missing.bin"}]})", "missing.bin"},
        {R"({"meshes": [{"primitives": [{"attributes": {"POSITION": 7}}]}]})", "accessors"},
        {R"({"buffers": [{"byteLength": 4, "uri": "data:application/octet-stream;base64,AAAAAA=="}],
            "bufferViews": [{"buffer": 0, "byteLength": 4}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 4611686018427387904, "type": "VEC3"}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})",
         "reads past"},
        {R"({"bufferViews": [{"buffer": 3, "byteLength": 4}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 1, "type": "VEC3"}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})",
         "bad.gltf"},
        {R"({"meshes": [{"primitives": [{"attributes": {"POSITION": "zero"}}]}]})", "bad.gltf"},
    };
    for (const Case& c : cases) {
        const GltfResult r = loadGltf(write("bad.gltf", c.text));
        EXPECT_FALSE(r.model);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
        // The glTF's own name must appear even when the trouble lies in another file, such as
        // missing.bin.
        EXPECT_NE(r.error.find("bad.gltf"), std::string::npos) << r.error;
    }
    // A path that cannot be opened is reported the same way, through the result's error text.
    const GltfResult none = loadGltf(dir / "absent.gltf");
    EXPECT_NE(none.error.find("absent.gltf"), std::string::npos);
}

} // namespace
} // namespace creak
