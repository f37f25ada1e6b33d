/*
 * Turns YAML text into a Material, or into one error message that names the file and usually the
 * line. loadMaterialFile reads the text and hands it to parseMaterialFile, which runs parse inside
 * a try block. The helpers report the first problem by throwing through fail, so nothing after a
 * bad value runs and no half-set material gets out.
 */
#include "platform/core/ImageFile.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/yaml/YamlRead.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace creak {

namespace {

using namespace yaml;

// Returns -1 for anything that is not a hex digit, which colour checks before combining two
// digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] (0 to 1).
Color colour(const YAML::Node& node) {
    const std::string bad = "the colour must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
    if (node.IsSequence()) {
        if (node.size() != 3 && node.size() != 4) fail(node, bad);
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < node.size(); ++i)
            c[i] = number(node[i], "a colour channel");
        return {c[0], c[1], c[2], c[3]};
    }
    // An unquoted # starts a YAML comment, so such a value arrives as null, becomes the empty
    // string here and is refused with the message that shows the quotes.
    const std::string s = node.IsScalar() ? node.Scalar() : "";
    // The length test comes first, so s[0] exists, and it leaves an even number of digits for the
    // loop to read in pairs.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(node, bad);
    float c[4] = {1, 1, 1, 1};
    // i is 1, 3, 5 and perhaps 7, and i / 2 gives channels 0 to 3. "#ff8000" becomes 1, 128 / 255
    // (about 0.502) and 0, with alpha left at 1.
    for (std::size_t i = 1; i < s.size(); i += 2) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) fail(node, bad);
        c[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return {c[0], c[1], c[2], c[3]};
}

MaterialPtr parse(const YAML::Node& root, const std::filesystem::path& assets) {
    if (!root.IsMap()) fail(root, "a material must be a map of settings");
    // Keys are checked before any value is read, so a misspelt setting is an error instead of
    // being silently ignored. Every setting is optional; an absent one keeps the Material's
    // default.
    for (const auto& entry : root) {
        const std::string key = entry.first.Scalar();
        if (key != "shader" && key != "color" && key != "texture" && key != "tiling")
            fail(entry.first, "unknown key '" + key + "' in a material");
    }
    auto m = std::make_shared<Material>();
    if (const YAML::Node s = root["shader"]) {
        const std::string name = text(s, "the shader");
        if (!shaders::known(name)) fail(s, "unknown shader '" + name + "'");
        m->setShader(name);
    }
    if (const YAML::Node c = root["color"]) m->color = colour(c);
    if (const YAML::Node t = root["tiling"]) {
        m->worldTiling = number(t, "the tiling");
        if (m->worldTiling <= 0) fail(t, "the tiling must be a size above 0 metres");
    }
    if (const YAML::Node t = root["texture"]) {
        const std::filesystem::path file = assets / text(t, "the texture");
        // The error_code form reports a failed lookup as false instead of throwing a filesystem
        // exception, which parseMaterialFile does not catch.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec))
            fail(t, "the texture " + file.string() + " does not exist");
        TexturePtr image = loadSharedImage(file);
        if (!image) fail(t, "the texture " + file.string() + " cannot be read");
        m->setTexture(Material::kMainTex, std::move(image));
    }
    return m;
}

} // namespace

// The material is assigned only after parse returns, so on a caught error it is not set and
// `error` holds the text.
MaterialFileResult parseMaterialFile(const std::string& text, const std::string& fileName,
                                     const std::filesystem::path& assetsFolder) {
    MaterialFileResult result;
    try {
        const YAML::Node root = YAML::Load(text);
        if (!root || root.IsNull()) throw FileError{1, "the file holds no material"};
        result.material = parse(root, assetsFolder);
    } catch (const FileError& e) {
        result.error = fileName + ":" + std::to_string(e.line) + ": " + e.message;
    } catch (const YAML::Exception& e) {
        result.error = fileName + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    }
    return result;
}

MaterialFileResult loadMaterialFile(const std::filesystem::path& file,
                                    const std::filesystem::path& assetsFolder) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return parseMaterialFile(text.str(), file.string(), assetsFolder);
}

} // namespace creak
