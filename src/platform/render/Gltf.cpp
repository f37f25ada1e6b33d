/*
 * Turns a glTF or GLB file into meshes, materials and a node tree, then builds scene objects from
 * that model. loadGltf wraps load, which reads the JSON, gathers the buffers, and passes both to a
 * Reader that turns accessor indices into checked arrays. Materials are made before meshes because
 * each primitive picks its material by index, and nodes are checked once the whole list exists.
 * Helpers report trouble by throwing Failure, which loadGltf turns into an error string with a
 * null model. instantiateGltf relies on the child and root indices that load has checked.
 */
#include "platform/render/Gltf.h"

#include "platform/core/ImageFile.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace creak {

namespace {

using json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// A problem worded for the user. It has its own type so that loadGltf can tell it from library
// exceptions and look for a leading line number.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Bytes readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Failure("cannot open " + file.filename().string());
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Turns the parser's byte offset into a line number counted from 1 by counting the newlines before
// it. In "a\nb\nc", offset 4 has two newlines before it, so the result is 3. The offset is clamped
// because an error at the end of input can lie past the last character.
int lineOf(const std::string& text, std::size_t byte) {
    return 1 + int(std::count(text.begin(),
                              text.begin() + std::ptrdiff_t(std::min(byte, text.size())), '\n'));
}

// Gathers 6 bits per character and emits a byte whenever 8 are ready, so four characters give
// three bytes: "TWFu" becomes "Man". Both the standard and the URL alphabets are accepted; any
// other character, including white space, throws.
Bytes decodeBase64(std::string_view s) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+' || c == '-') return 62;
        if (c == '/' || c == '_') return 63;
        return -1;
    };
    Bytes out;
    unsigned acc = 0;
    int bits = 0;
    for (char c : s) {
        // Padding ends the data. Bits still waiting are dropped: "TQ==" gives 12 bits, of which 8
        // make the byte "M" and 4 are left over.
        if (c == '=') break;
        const int v = value(c);
        if (v < 0) throw Failure("bad base64 data");
        // Bits already emitted move up and finally fall off the top of the unsigned value, which
        // is harmless because only the low bits are read.
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(std::uint8_t((acc >> bits) & 0xff));
        }
    }
    return out;
}

// A buffer or image given by URI: embedded data or a file beside the model.
Bytes fromUri(const std::string& uri, const std::filesystem::path& dir) {
    if (uri.rfind("data:", 0) == 0) {
        const auto comma = uri.find(',');
        // npos is the largest value, so a missing ";base64" also compares greater than the comma's
        // position and is refused.
        if (comma == std::string::npos || uri.find(";base64") > comma)
            throw Failure("only base64 data URIs are supported");
        return decodeBase64(std::string_view(uri).substr(comma + 1));
    }
    return readFile(dir / uri);
}

// Resolves the document's index chains, from accessor to buffer view to buffer, and checks ranges
// on the way. It owns the buffers but only refers to the JSON, so the document must outlive it,
// and spans from view() must not outlive the reader.
class Reader {
  public:
    Reader(const json& doc, std::vector<Bytes> buffers) : doc_(doc), buffers_(std::move(buffers)) {}

    // The bytes of a buffer view.
    std::span<const std::uint8_t> view(int index) const {
        const json& v = at("bufferViews", index);
        // A negative index becomes a huge one in the cast, so at() throws for it just as for one
        // past the end.
        const Bytes& buffer = buffers_.at(std::size_t(v.at("buffer").get<int>()));
        const std::size_t offset = v.value("byteOffset", 0u),
                          length = v.at("byteLength").get<std::size_t>();
        if (offset + length > buffer.size())
            throw Failure("buffer view " + std::to_string(index) + " runs past its buffer");
        return {buffer.data() + offset, length};
    }

    // An accessor's elements as floats, `width` per element (normalised integers in 0..1).
    std::vector<float> floats(int index, int width) const {
        const json& a = at("accessors", index);
        if (components(a.at("type").get<std::string>()) != width)
            throw Failure("accessor " + std::to_string(index) + " has the wrong type");
        // Integer components are scaled by their type alone: signed ones end up in -1..1, and
        // 32-bit unsigned ones keep their plain value.
        const int type = a.at("componentType").get<int>();
        const std::size_t count = a.at("count").get<std::size_t>();
        const std::size_t size = componentSize(type);
        const json& v = at("bufferViews", a.at("bufferView").get<int>());
        // Without a byteStride the elements are tightly packed: three 4-byte floats give 12.
        // Interleaved data names a larger step, such as 24 for a position followed by a normal.
        const std::size_t stride = v.value("byteStride", size * std::size_t(width));
        const auto bytes = view(a.at("bufferView").get<int>());
        const std::size_t start = a.value("byteOffset", 0u);
        if (count > bytes.size() || start > bytes.size()) // keeps the sums below from wrapping
            throw Failure("accessor " + std::to_string(index) + " reads past its buffer view");
        // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
        // stride 24 need 24 * 2 + 12 = 60 bytes. A count of zero is let through first, since count
        // - 1 would wrap.
        if (count > 0 && start + stride * (count - 1) + size * std::size_t(width) > bytes.size())
            throw Failure("accessor " + std::to_string(index) + " reads past its buffer view");
        std::vector<float> out(count * std::size_t(width));
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t k = 0; k < std::size_t(width); ++k)
                out[i * std::size_t(width) + k] =
                    component(bytes.data() + start + i * stride + k * size, type);
        return out;
    }

    // Reads vertex indices widened to 32 bits and without the scaling that floats() applies.
    // Elements are taken as tightly packed; a byteStride is not consulted.
    std::vector<std::uint32_t> indices(int index) const {
        const json& a = at("accessors", index);
        const int type = a.at("componentType").get<int>();
        const std::size_t count = a.at("count").get<std::size_t>();
        const std::size_t size = componentSize(type);
        const auto bytes = view(a.at("bufferView").get<int>());
        const std::size_t start = a.value("byteOffset", 0u);
        if (count > bytes.size() || start > bytes.size()) // keeps the sums below from wrapping
            throw Failure("accessor " + std::to_string(index) + " reads past its buffer view");
        if (start + size * count > bytes.size())
            throw Failure("accessor " + std::to_string(index) + " reads past its buffer view");
        std::vector<std::uint32_t> out(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = bytes.data() + start + i * size;
            // Starts at zero because a 1- or 2-byte index fills only the low bytes: 0x34 0x12 must
            // read as 0x1234, with nothing left above it.
            std::uint32_t v = 0;
            std::memcpy(&v, p, size); // little-endian, as glTF stores them
            out[i] = v;
        }
        return out;
    }

    // Looks up an entry of a top-level array. A bad index gives a Failure naming the array, while
    // a missing array throws the JSON library's own exception. The result refers into the document
    // and is not a copy.
    const json& at(const char* array, int index) const {
        const json& list = doc_.at(array);
        if (index < 0 || std::size_t(index) >= list.size())
            throw Failure(std::string(array) + " has no entry " + std::to_string(index));
        return list[std::size_t(index)];
    }

  private:
    // Unknown types, matrices among them, give 0, which matches none of the widths asked for, so
    // floats() refuses them.
    static int components(const std::string& type) {
        if (type == "SCALAR") return 1;
        if (type == "VEC2") return 2;
        if (type == "VEC3") return 3;
        if (type == "VEC4") return 4;
        return 0;
    }
    static std::size_t componentSize(int type) {
        switch (type) {
        case 5120:
        case 5121:
            return 1;
        case 5122:
        case 5123:
            return 2;
        case 5125:
        case 5126:
            return 4;
        default:
            throw Failure("unknown component type " + std::to_string(type));
        }
    }
    // Reads one component through memcpy, since the address may not be aligned for its type.
    // floats() has already called componentSize, so an unknown type never gets here and the
    // default case means 5122.
    static float component(const std::uint8_t* p, int type) {
        switch (type) {
        case 5126: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case 5121:
            return float(*p) / 255.0f;
        case 5123: {
            std::uint16_t u;
            std::memcpy(&u, p, 2);
            return float(u) / 65535.0f;
        }
        case 5125: {
            std::uint32_t u;
            std::memcpy(&u, p, 4);
            return float(u);
        }
        case 5120:
            // The signed range has one more negative step than positive: -128 / 127 is about
            // -1.008, so it is clamped to -1.
            return std::max(float(std::int8_t(*p)) / 127.0f, -1.0f);
        default: {
            std::int16_t s;
            std::memcpy(&s, p, 2);
            return std::max(float(s) / 32767.0f, -1.0f);
        }
        }
    }

    const json& doc_;
    std::vector<Bytes> buffers_;
};

// Groups a flat array into vectors: six floats with N = 3 give two, the second starting at f[3].
// Empty input gives empty output, which is how a missing attribute stays recognisable.
template <int N> std::vector<glm::vec<N, float>> asVectors(const std::vector<float>& f) {
    std::vector<glm::vec<N, float>> out(f.size() / N);
    for (std::size_t i = 0; i < out.size(); ++i)
        for (int k = 0; k < N; ++k)
            out[i][k] = f[i * N + std::size_t(k)];
    return out;
}

// Adds one primitive to the mesh as a new submesh. Its vertices go after those already there, its
// indices are shifted to match, and each vertex array grows by the same n. A Failure can leave the
// mesh partly filled; load then gives up the whole model.
void appendPrimitive(Mesh& mesh, const json& prim, const Reader& r) {
    if (prim.value("mode", 4) != 4) throw Failure("only triangle primitives are supported");
    const json& attrs = prim.at("attributes");
    auto positions = asVectors<3>(r.floats(attrs.at("POSITION").get<int>(), 3));
    const std::size_t n = positions.size();
    // Must be taken before the positions are appended. If earlier primitives brought 24 vertices,
    // this one's index 0 becomes 24.
    const auto base = std::uint32_t(mesh.positions.size());
    const auto optional = [&](const char* name, int width) {
        return attrs.contains(name) ? r.floats(attrs[name].get<int>(), width)
                                    : std::vector<float>{};
    };
    auto normals = asVectors<3>(optional("NORMAL", 3));
    const auto uv = asVectors<2>(optional("TEXCOORD_0", 2));
    const auto uv2 = asVectors<2>(optional("TEXCOORD_1", 2));
    const auto colors = asVectors<4>(optional("COLOR_0", 4));
    for (glm::vec3& p : positions)
        p.x = -p.x; // into our left-handed frame
    for (glm::vec3& v : normals)
        v.x = -v.x;
    mesh.positions.insert(mesh.positions.end(), positions.begin(), positions.end());
    // Adds exactly n entries, padding a short or missing attribute and ignoring extra ones, so
    // that one index stays valid for all the vertex arrays.
    const auto fill = [n](auto& dst, const auto& src, auto fallback) {
        for (std::size_t i = 0; i < n; ++i)
            dst.push_back(i < src.size() ? src[i] : fallback);
    };
    fill(mesh.normals, normals, glm::vec3(0));
    fill(mesh.uv, uv, glm::vec2(0));
    // Without a second UV set the first one stands in for it.
    fill(mesh.uv2, uv2.empty() ? uv : uv2, glm::vec2(0));
    for (std::size_t i = 0; i < n; ++i)
        mesh.colors.push_back(i < colors.size() ? Color(colors[i]) : Color::white());

    std::vector<std::uint32_t> idx;
    if (prim.contains("indices")) {
        idx = r.indices(prim["indices"].get<int>());
    } else {
        // Without indices the vertices are used in order, each three making a triangle.
        idx.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            idx[i] = std::uint32_t(i);
    }
    if (idx.size() % 3 != 0) throw Failure("a primitive's index count is not a multiple of 3");
    for (std::uint32_t& i : idx) {
        // Checked while the index is still local; once base is added, a bad one could point at
        // another primitive's vertices.
        if (i >= n) throw Failure("an index points past the vertices");
        i += base;
    }
    // The mirror turns every triangle inside out: wind them the other way round.
    for (std::size_t t = 0; t < idx.size(); t += 3)
        std::swap(idx[t + 1], idx[t + 2]);
    // The start must be read before the indices are appended, while the array's size is still the
    // position of this primitive's first index.
    mesh.submeshes.push_back({std::uint32_t(mesh.indices.size()), std::uint32_t(idx.size())});
    mesh.indices.insert(mesh.indices.end(), idx.begin(), idx.end());
    // Tests the file's own normals, because mesh.normals has already been padded with zeros that
    // these replace.
    if (normals.empty()) {
        // Normals of this primitive only, from its own triangles.
        Mesh part;
        // The positions are already mirrored and the triangles already rewound, so the computed
        // normals need no further flip. Only the index shift is undone, since part holds just this
        // primitive's vertices.
        part.positions = positions;
        part.indices = idx;
        for (std::uint32_t& i : part.indices)
            i -= base;
        part.computeNormals();
        std::copy(part.normals.begin(), part.normals.end(),
                  mesh.normals.begin() + std::ptrdiff_t(base));
    }
}

// Decodes all images first, in file order, so that their positions match the indices textures use.
// One image that cannot be read or decoded fails the whole load. The returned list keeps the order
// of the file's materials, which primitives index.
std::vector<MaterialPtr> loadMaterials(const json& doc, const Reader& r,
                                       const std::filesystem::path& dir) {
    std::vector<TexturePtr> images;
    for (const json& img : doc.value("images", json::array())) {
        // Begin and end come from two separate calls to view(), but both spans point into the same
        // buffer held by the reader, so they form one range.
        const Bytes bytes = img.contains("uri")
                                ? fromUri(img["uri"].get<std::string>(), dir)
                                : Bytes(r.view(img.at("bufferView").get<int>()).begin(),
                                        r.view(img.at("bufferView").get<int>()).end());
        ImageResult decoded = decodeImage(bytes, img.value("name", std::string("image")));
        if (!decoded.image) throw Failure(decoded.error);
        images.push_back(decoded.image);
    }
    // Follows two steps: the material names an entry in "textures", whose "source" names the
    // image. Materials naming the same image share one decoded copy.
    const auto texture = [&](const json& info) -> TexturePtr {
        const json& tex = r.at("textures", info.at("index").get<int>());
        const int source = tex.value("source", -1);
        if (source < 0 || std::size_t(source) >= images.size())
            throw Failure("a texture has no image");
        return images[std::size_t(source)];
    };
    std::vector<MaterialPtr> out;
    for (const json& m : doc.value("materials", json::array())) {
        // Any other mode, "MASK" included, is treated as opaque here.
        const bool blend = m.value("alphaMode", std::string("OPAQUE")) == "BLEND";
        auto mat =
            std::make_shared<Material>(blend ? shaders::kTransparentDiffuse : shaders::kDiffuse,
                                       m.value("name", std::string()));
        const json pbr = m.value("pbrMetallicRoughness", json::object());
        const std::vector<float> base =
            pbr.value("baseColorFactor", std::vector<float>{1, 1, 1, 1});
        // A factor of another length is ignored and the material stays white.
        if (base.size() == 4) mat->color = Color(base[0], base[1], base[2], base[3]);
        if (pbr.contains("baseColorTexture"))
            mat->setTexture(Material::kMainTex, texture(pbr["baseColorTexture"]));
        if (m.contains("normalTexture")) {
            mat->setShader(shaders::kBumpedDiffuse);
            mat->setTexture(Material::kBumpMap, texture(m["normalTexture"]));
        }
        if (m.contains("emissiveFactor") || m.contains("emissiveTexture")) {
            mat->setShader(shaders::kDiffuseEmission);
            const std::vector<float> e = m.value("emissiveFactor", std::vector<float>{1, 1, 1});
            if (e.size() == 3) mat->setColor(Material::kEmitColor, Color(e[0], e[1], e[2], 1));
            if (m.contains("emissiveTexture"))
                mat->setTexture(Material::kEmitTex, texture(m["emissiveTexture"]));
        }
        out.push_back(mat);
    }
    return out;
}

// Reads one node without looking at the others. Child indices are only copied here; load checks
// them when the number of nodes is known.
GltfModel::Node loadNode(const json& n) {
    GltfModel::Node node;
    node.name = n.value("name", std::string("Node"));
    node.mesh = n.value("mesh", -1);
    node.children = n.value("children", std::vector<int>{});
    if (n.contains("matrix"))
        throw Failure("node \"" + node.name + "\" uses a matrix; only TRS nodes are supported");
    const auto t = n.value("translation", std::vector<float>{0, 0, 0});
    // The file stores x, y, z, w, while the glm constructor takes w first. A quarter turn about Y,
    // (0, 0.707, 0, 0.707), becomes w = 0.707 and y = -0.707, the opposite turn.
    const auto q = n.value("rotation", std::vector<float>{0, 0, 0, 1});
    const auto s = n.value("scale", std::vector<float>{1, 1, 1});
    if (t.size() != 3 || q.size() != 4 || s.size() != 3)
        throw Failure("node \"" + node.name + "\" has a malformed transform");
    // Mirrored in X, a rotation keeps its angle and its axis' x, and negates y and z.
    node.translation = {-t[0], t[1], t[2]};
    node.rotation = glm::quat(q[3], q[0], -q[1], -q[2]);
    // Scale has no sign to change: mirroring twice along the same axis cancels out.
    node.scale = {s[0], s[1], s[2]};
    return node;
}

std::shared_ptr<GltfModel> load(const std::filesystem::path& file) {
    const Bytes raw = readFile(file);
    std::string text;
    std::vector<Bytes> buffers;
    // The binary form has a 12-byte header starting with this mark. Anything else, shorter files
    // included, is parsed as JSON text.
    const bool glb = raw.size() >= 12 && std::memcmp(raw.data(), "glTF", 4) == 0;
    std::optional<Bytes> binChunk;
    if (glb) {
        std::size_t at = 12;
        // Each chunk is a 4-byte length, a 4-byte type and the payload. A first chunk of length
        // 100 starts at 12, has its payload at 20 and ends at 120, where the next begins. Fewer
        // than 8 bytes left over are ignored.
        while (at + 8 <= raw.size()) {
            std::uint32_t length, type;
            std::memcpy(&length, raw.data() + at, 4);
            std::memcpy(&type, raw.data() + at + 4, 4);
            if (at + 8 + length > raw.size())
                throw Failure("a chunk runs past the end of the file");
            const auto begin = raw.begin() + std::ptrdiff_t(at + 8);
            // One type supplies the JSON text and the other the binary data; chunks of other types
            // are stepped over.
            if (type == 0x4E4F534A) text.assign(begin, begin + length);
            if (type == 0x004E4942) binChunk = Bytes(begin, begin + length);
            at += 8 + length;
        }
    } else {
        text.assign(raw.begin(), raw.end());
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The message starts with the line number, which loadGltf recognises by its digit and
        // joins to the file name.
        throw Failure(std::to_string(lineOf(text, e.byte)) + ": " + e.what());
    }
    const std::filesystem::path dir = file.parent_path();
    // Every entry must add exactly one buffer or throw, because buffer views refer to buffers by
    // position.
    for (const json& b : doc.value("buffers", json::array())) {
        if (b.contains("uri"))
            buffers.push_back(fromUri(b["uri"].get<std::string>(), dir));
        else if (binChunk)
            buffers.push_back(*binChunk);
        else
            throw Failure("a buffer has no data");
    }
    const Reader reader(doc, std::move(buffers));
    auto model = std::make_shared<GltfModel>();
    const std::vector<MaterialPtr> materials = loadMaterials(doc, reader, dir);
    for (const json& m : doc.value("meshes", json::array())) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = m.value("name", std::string("Mesh"));
        std::vector<MaterialPtr> mats;
        for (const json& prim : m.at("primitives")) {
            appendPrimitive(*mesh, prim, reader);
            const int mi = prim.value("material", -1);
            // A missing or out-of-range material index gives a new default material, so mats keeps
            // one entry per submesh, in the same order.
            mats.push_back(mi >= 0 && std::size_t(mi) < materials.size()
                               ? materials[std::size_t(mi)]
                               : std::make_shared<Material>());
        }
        // Called once all primitives are in, since each one extends the same arrays.
        mesh->finish();
        model->meshes.push_back(mesh);
        model->meshMaterials.push_back(mats);
    }
    for (const json& n : doc.value("nodes", json::array()))
        model->nodes.push_back(loadNode(n));
    // Done in a second pass because a node may name children that come later in the list.
    for (const GltfModel::Node& n : model->nodes)
        for (int c : n.children)
            if (c < 0 || std::size_t(c) >= model->nodes.size())
                throw Failure("a node has a missing child");
    const int sceneIndex = doc.value("scene", 0);
    // A file without scenes, or with a scene index outside the list, leaves roots empty;
    // instantiateGltf then creates only the root object.
    if (doc.contains("scenes") && std::size_t(sceneIndex) < doc["scenes"].size())
        model->roots = doc["scenes"][std::size_t(sceneIndex)].value("nodes", std::vector<int>{});
    for (int r : model->roots)
        if (r < 0 || std::size_t(r) >= model->nodes.size())
            throw Failure("the scene names a missing node");
    return model;
}

// Creates the object for one node, then its children beneath it with their transforms local to it.
// A node reached by two paths is built twice. Roots start at depth 0, so levels 0 to 64 are built
// and deeper ones are dropped.
void buildNode(Scene& scene, const GltfModel& model, int index, Transform& parent, int depth) {
    if (depth > 64) return; // a cycle in a damaged file
    const GltfModel::Node& n = model.nodes[std::size_t(index)];
    Object& o = scene.create(n.name, &parent);
    o.transform().setLocalPosition(n.translation);
    o.transform().setLocalRotation(n.rotation);
    o.transform().setLocalScale(n.scale);
    // load does not check mesh indices, so one out of range is caught here and the node becomes a
    // plain object.
    if (n.mesh >= 0 && std::size_t(n.mesh) < model.meshes.size()) {
        o.add<MeshFilter>()->mesh = model.meshes[std::size_t(n.mesh)];
        o.add<MeshRenderer>()->materials = model.meshMaterials[std::size_t(n.mesh)];
    }
    for (int c : n.children)
        buildNode(scene, model, c, o.transform(), depth + 1);
}

} // namespace

GltfResult loadGltf(const std::filesystem::path& file) {
    try {
        return {load(file), ""};
    } catch (const Failure& e) {
        const std::string what = e.what();
        // A leading digit is taken as the line number from a JSON parse error, giving "file:3:
        // what". The cast is needed because isdigit is undefined for negative char values.
        const bool hasLine = !what.empty() && std::isdigit(static_cast<unsigned char>(what[0]));
        return {nullptr, file.string() + (hasLine ? ":" : ": ") + what};
    } catch (const std::exception& e) {
        // Malformed JSON values (wrong types, missing members) and out-of-range lists.
        return {nullptr, file.string() + ": " + e.what()};
    }
}

Object& instantiateGltf(Scene& scene, const GltfModel& model, std::string name) {
    // Stays alive until the function returns, so the batch spans the creation of the root and the
    // whole tree.
    Scene::Batch batch(scene);
    Object& root = scene.create(std::move(name));
    for (int r : model.roots)
        buildNode(scene, model, r, root.transform(), 0);
    return root;
}

} // namespace creak
