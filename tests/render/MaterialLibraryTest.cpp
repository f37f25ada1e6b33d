/*
 * Checks the path from a .material text file to the material a renderer draws with. A test writes
 * files into its own temporary assets folder, names them from renderers, and looks at the
 * resulting materials, the draw list and the log. Two rules are held throughout: a good file
 * yields one material shared by every renderer that names it, and a change made through one
 * renderer must not reach the others. The last test instead reads the game's real assets folder,
 * without an engine.
 */
#include "platform/render/MaterialLibrary.h"

#include "RenderFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/render/FramePlan.h"
#include "platform/render/RenderWorld.h"

#include <filesystem>
#include <fstream>

namespace creak::test {
namespace {

namespace fs = std::filesystem;

// A scene whose engine reads its materials from a folder of this test's own.
struct MaterialLibraryFixture : RenderFixture {
    // The folder name contains the running test's name, so tests in this suite do not read each
    // other's files. It is removed before it is created because a run that was killed earlier
    // never reached the destructor.
    MaterialLibraryFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        assets = fs::temp_directory_path() / (std::string("creak_materials_") + info->name());
        fs::remove_all(assets);
        fs::create_directories(assets / "materials");
        fs::create_directories(assets / "textures");
        savePng(*solidImage(4, 4, 200, 100, 50), assets / "textures" / "rust.png");
        engine.setBackend(std::make_shared<MaterialLibrary>(assets));
    }
    ~MaterialLibraryFixture() override { fs::remove_all(assets); }

    // The stream is a temporary, so it is closed and flushed at the end of the statement. The text
    // is therefore on disk before a later call asks for the material.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(assets / "materials" / (name + ".material")) << text;
    }
    // Builds on box(), which first gives the object a material and a mesh of its own; both are
    // then replaced. The order matters to the tests, since the named material has to win over the
    // one set earlier.
    MeshRenderer& shared(const std::string& object, const std::string& material,
                         glm::vec3 at = {0, 0, 5}) {
        MeshRenderer& r = box(object, at);
        r.object().get<MeshFilter>()->mesh = mesh; // one mesh, so alike draws can batch
        r.setSharedMaterial(material);
        return r;
    }

    fs::path assets;
    std::shared_ptr<Mesh> mesh = primitives::box();
};

TEST_F(MaterialLibraryFixture, AFileGivesShaderColourTextureAndTiling) {
    // The colour is written as red, green, blue, alpha in hex: ff is 255, so 1; 80 is 128, so
    // 128/255; 00 is 0; and 40 is 64, so 64/255.
    write("Rust", "shader: VertexLit\ncolor: \"#ff800040\"\ntexture: textures/rust.png\n"
                  "tiling: 1.5\n");
    const MaterialPtr m = MaterialLibrary::of(engine).get("Rust");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Rust");
    EXPECT_EQ(m->family(), ShaderFamily::VertexLit);
    EXPECT_EQ(m->color, Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    EXPECT_FLOAT_EQ(m->worldTiling, 1.5f);
    ASSERT_NE(m->texture(Material::kMainTex), nullptr);
    EXPECT_EQ(m->texture(Material::kMainTex)->width, 4);
    EXPECT_EQ(MaterialLibrary::of(engine).get("Rust"), m); // read once, then shared
}

TEST_F(MaterialLibraryFixture, RenderersNamingOneMaterialShareItAndDrawAsOneRun) {
    write("Paint", "color: [0.2, 0.4, 0.6]\n");
    MeshRenderer& a = shared("A", "Paint", {-1, 0, 5});
    MeshRenderer& b = shared("B", "Paint", {1, 0, 5});
    EXPECT_EQ(a.materials.front(), b.materials.front());
    EXPECT_TRUE(a.usesSharedMaterial());
    EXPECT_EQ(a.sharedMaterial(), "Paint");

    // Returns the number of draw items and the end index of the run that starts at item 0. Two
    // boxes in one batch give (2, 2); once their materials differ, the first run ends at 1.
    const auto run = [&] {
        const auto items = buildDrawList(scene.service<RenderWorld>(), makeView(*camera), 4);
        return std::make_pair(items.size(), runEnd(items, 0));
    };
    EXPECT_EQ(run(), std::make_pair(std::size_t(2), std::size_t(2)));

    a.setColor(Color(0.2f, 0.4f, 0.6f, 1)); // the colour it has: still shared
    EXPECT_TRUE(a.usesSharedMaterial());
    // A different colour must split A from the shared material. B and the library's entry are
    // checked afterwards, because writing the colour straight into the shared object would change
    // them too.
    a.setColor(Color(1, 0, 0, 1));
    EXPECT_FALSE(a.usesSharedMaterial());
    EXPECT_NE(a.materials.front(), b.materials.front());
    EXPECT_EQ(a.color(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.color(), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(MaterialLibrary::of(engine).get("Paint")->color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(run().second, std::size_t(1));

    // B still shares "Paint" here, so asking for its material in order to change it has to detach
    // it first. Otherwise the library's entry would become VertexLit for later users.
    b.material().setShader(shaders::kVertexLit); // any change of one renderer's own
    EXPECT_EQ(MaterialLibrary::of(engine).get("Paint")->family(), ShaderFamily::Diffuse);
}

TEST_F(MaterialLibraryFixture, TheFieldIsReflectedForSceneFiles) {
    write("Paint", "color: [0.2, 0.4, 0.6]\n");
    MeshRenderer& r = box("A", {0, 0, 5});
    const FieldInfo* f = reflect::findField(*reflect::find("MeshRenderer"), "sharedMaterial");
    ASSERT_NE(f, nullptr);
    // Setting through reflection must do more than store the string: the renderer's material has
    // to be the library's own object straight away.
    ASSERT_TRUE(f->set(r, Value(std::string("Paint"))));
    EXPECT_EQ(r.materials.front(), MaterialLibrary::of(engine).get("Paint"));
    const Value v = f->get(r);
    ASSERT_NE(v.as<std::string>(), nullptr);
    EXPECT_EQ(*v.as<std::string>(), "Paint");
}

TEST_F(MaterialLibraryFixture, ABadFileLogsOneErrorWithFileAndLineAndLeavesAPlainMaterial) {
    savePng(*solidImage(1, 1, 0, 0, 0), assets / "textures" / "broken.png");
    // Overwrites the PNG with plain text, so the file exists but cannot be decoded. That is a
    // different failure from textures/none.png, which is not there at all.
    std::ofstream(assets / "textures" / "broken.png", std::ios::trunc) << "not a picture";
    struct Case {
        std::string text;
        int line;
        std::string says;
    };
    const Case cases[] = {
        {"shader: Diffuse\ncolour: [1, 0, 0]\n", 2, "unknown key 'colour'"},
        {"shader: Nature/Moss\n", 1, "unknown shader 'Nature/Moss'"},
        {"color: [1, 0]\n", 1, "colour"},
        {"color: \"#12345g\"\n", 1, "colour"},
        {"shader: Diffuse\ntiling: -2\n", 2, "tiling"},
        {"shader: Diffuse\ntiling: wide\n", 2, "must be a number"},
        {"shader: Diffuse\n\ntexture: textures/none.png\n", 3, "textures/none.png"},
        {"texture: textures/broken.png\n", 1, "broken.png"},
        {"shader: Diffuse\ncolor: [1, 0\n", 3, ""},
        {"- a list\n", 1, "a map"},
        {"", 1, "no material"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a fresh name, since the library keeps what it has read under a name and
        // would not read a second file for it.
        const std::string name = "Bad" + std::to_string(n++);
        write(name, c.text);
        LogCapture log;
        log::setQuiet(true);
        // Two renderers name the same bad file, so the error count below also proves that the
        // failure is reported once and not once per renderer.
        MeshRenderer& a = shared(name + "A", name);
        MeshRenderer& b = shared(name + "B", name);
        log::setQuiet(false);
        const std::string where = name + ".material:" + std::to_string(c.line) + ": ";
        int errors = 0;
        for (const std::string& line : log.lines())
            errors += line.starts_with("error: ");
        // A picture that does not decode is also reported by the image reader.
        EXPECT_EQ(errors, c.text.find("broken") != std::string::npos ? 2 : 1) << c.text;
        EXPECT_TRUE(log.contains(where)) << c.text << log.lines().front();
        EXPECT_TRUE(log.contains(c.says)) << c.text << log.lines().front();
        // After a failure nothing is shared: each renderer holds its own white Diffuse material,
        // so recolouring one leaves the other alone.
        EXPECT_FALSE(a.usesSharedMaterial());
        EXPECT_NE(a.materials.front(), b.materials.front());
        EXPECT_EQ(a.material().family(), ShaderFamily::Diffuse);
        EXPECT_EQ(a.color(), Color::white());
    }
}

TEST_F(MaterialLibraryFixture, AMissingFileOrAPathForANameIsOneError) {
    for (const std::string name : {"Nowhere", "../textures/rust", ""}) {
        LogCapture log;
        log::setQuiet(true);
        shared("A", name);
        shared("B", name);
        log::setQuiet(false);
        // An empty name means no shared material was asked for, so it logs nothing. The other two
        // names log one line between both renderers.
        EXPECT_EQ(log.lines().size(), name.empty() ? 0u : 1u) << name;
        if (!name.empty()) {
            EXPECT_TRUE(log.contains(name)) << name;
        }
    }
}

// Every material the game ships reads without an error.
TEST(GameMaterials, EveryFileReads) {
    const fs::path assets = findAssetsFolder();
    int count = 0;
    for (const auto& entry : fs::directory_iterator(assets / "materials")) {
        if (entry.path().extension() != ".material") continue;
        ++count;
        const MaterialFileResult r = loadMaterialFile(entry.path(), assets);
        EXPECT_NE(r.material, nullptr) << r.error;
    }
    // Without this, a folder with no material files would pass, because the loop would have
    // checked nothing.
    EXPECT_GT(count, 0);
}

} // namespace
} // namespace creak::test
