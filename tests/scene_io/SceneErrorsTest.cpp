/*
 * Checks that the scene loader answers bad input with errors that name the file and line, and
 * builds nothing. A table of single mistakes covers the messages, and further tests cover several
 * errors at once, the version check and errors inside template files. The last tests feed in
 * damaged text and inputs that would expand without end. In each, text goes to loadSceneText with
 * a scene, and both the result and the scene are inspected.
 */
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene_io/SceneLoader.h"
#include "scene_io/TestComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace creak::test {
namespace {

struct BrokenCase {
    const char* what;
    const char* text; // after the two header lines
    int line;
    // A part of the error text, not the whole of it, so a case can leave out the file prefix or
    // the tail of a long message.
    const char* message;
};

// Line numbers count the two header lines "format: 1" and "scene: T".
const BrokenCase kBroken[] = {
    {"unknown component", "objects:\n  - name: A\n    components: [Dor]\n", 5,
     "unknown component type \"Dor\""},
    {"unknown field", "objects:\n  - name: A\n    components:\n      - Probe: {sped: 2}\n", 6,
     "Probe has no field \"sped\""},
    {"int given a fraction",
     "objects:\n  - name: A\n    components:\n      - Probe:\n          count: 2.5\n", 7,
     "Probe.count: expected a whole number, not \"2.5\""},
    {"bool given a word", "objects:\n  - name: A\n    components:\n      - Probe: {flag: yes}\n", 6,
     "Probe.flag: expected true or false"},
    {"vector too short",
     "objects:\n  - name: A\n    components:\n      - Probe: {offset: [1, 2]}\n", 6,
     "Probe.offset: expected [x, y, z]"},
    {"hex colour left unquoted",
     "objects:\n  - name: A\n    components:\n      - Probe:\n          tint: #ff0000\n", 7,
     "in quotes"},
    {"list item of the wrong kind",
     "objects:\n  - name: A\n    components:\n      - Probe:\n          steps: [1, x]\n", 7,
     "Probe.steps[1]: expected a whole number"},
    {"unresolved reference",
     "objects:\n  - name: A\n    components:\n      - Probe: {target: A/B}\n", 6,
     "the path \"A/B\" leads nowhere: \"A\" has no object \"B\""},
    {"ambiguous path",
     "objects:\n  - name: A\n  - name: A\n  - name: C\n    components:\n      - Probe: {target: "
     "A}\n",
     8, "the path \"A\" is ambiguous: the scene root has 2 objects named \"A\" (lines 4, 5)"},
    {"component the object lacks",
     "objects:\n  - name: A\n    components:\n      - Probe: {marker: A}\n", 6,
     "\"A\" (line 4) has no Marker"},
    {"component of another type",
     "objects:\n  - name: A\n    components:\n      - Marker\n      - Probe:\n"
     "          marker: {object: A, component: Probe}\n",
     8, "a Probe is not a Marker"},
    {"template path outside a template",
     "objects:\n  - name: A\n    components:\n      - Probe: {target: ./B}\n", 6,
     "is a path inside a template"},
    {"duplicate template", "templates:\n  - name: T1\n  - name: T1\n", 5,
     "the template \"T1\" is declared twice"},
    {"unknown template", "objects:\n  - use: Nothing\n", 4, "unknown template \"Nothing\""},
    {"template using itself", "templates:\n  - name: T1\n    children:\n      - use: T1\n", 6,
     "the template \"T1\" uses itself"},
    {"override path missing",
     "templates:\n  - name: T1\nobjects:\n  - use: T1\n    overrides:\n      Knob:\n"
     "        - Probe: {count: 1}\n",
     8, "the path \"Knob\" leads nowhere"},
    {"override of a missing component",
     "templates:\n  - name: T1\nobjects:\n  - use: T1\n    overrides:\n"
     "      .:\n        - Probe: {count: 1}\n",
     9, "has no Probe to override"},
    {"unknown layer", "objects:\n  - name: A\n    layer: Nowhere\n", 5,
     "unknown layer \"Nowhere\""},
    {"layer renamed", "layers:\n  0: Floor\n", 4, "layer 0 is already \"Default\""},
    {"unknown object key", "objects:\n  - name: A\n    postion: [0, 0, 0]\n", 5,
     "unknown key \"postion\""},
    {"key given twice", "objects:\n  - name: A\n    tag: x\n    tag: y\n", 6,
     "\"tag\" is given twice"},
    {"object without a name", "objects:\n  - tag: x\n", 4, "an object needs a \"name\""},
    {"slash in a name", "objects:\n  - name: a/b\n", 4, "contains \"/\""},
    {"not YAML", "objects: [\n  - name: A\n", 4, "this is not valid YAML"},
};

// In the unquoted colour case, YAML takes everything from the # on as a comment, so the value is
// lost before the loader sees it. That is why the message talks about quotes rather than about a
// wrong colour.
class BrokenScene : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScene, IsReportedAtItsLineAndNothingIsBuilt) {
    const BrokenCase& c = GetParam();
    Engine engine;
    Scene scene(engine, "T");
    const std::string text = std::string("format: 1\nscene: T\n") + c.text;
    const SceneLoadResult result = loadSceneText(scene, text, "broken.scene");
    ASSERT_FALSE(result.ok());
    bool found = false;
    // Line and message must match in the same error. Other errors may stand beside it, because one
    // mistake can cause more than one report.
    for (const SceneError& e : result.errors)
        found = found || (e.line == c.line && e.text().find(c.message) != std::string::npos);
    // Joins what was really reported, so a failing case shows it next to what was wanted.
    std::string all;
    for (const SceneError& e : result.errors)
        all += e.text() + "\n";
    EXPECT_TRUE(found) << "wanted line " << c.line << ": " << c.message << "\ngot:\n" << all;
    EXPECT_EQ(result.errors.front().file, "broken.scene");
    // The scene must be as empty as before the call: objects that come before the mistake may not
    // be left behind, and neither may templates.
    EXPECT_TRUE(scene.objects().empty());
    EXPECT_TRUE(scene.templates().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenScene, ::testing::ValuesIn(kBroken), [](const auto& info) {
    // Test names in GoogleTest may hold letters, digits and underscores, so "unknown component"
    // becomes "unknown_component". They must also be unique, so two cases may not differ in
    // punctuation alone.
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(SceneErrors, EveryProblemOfAFileIsReported) {
    Engine engine;
    Scene scene(engine, "T");
    const SceneLoadResult result = loadSceneText(scene,
                                                 "format: 1\n"
                                                 "scene: T\n"
                                                 "objects:\n"
                                                 "  - name: A\n"
                                                 "    layer: Nowhere\n"
                                                 "    components:\n"
                                                 "      - Probe: {count: x, target: Missing}\n"
                                                 "      - Ghost\n"
                                                 "    children:\n"
                                                 "      - use: Nothing\n",
                                                 "many.scene");
    std::vector<std::string> texts;
    for (const SceneError& e : result.errors)
        texts.push_back(e.text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "many.scene:8: unknown component type \"Ghost\"",
                         "many.scene:10: unknown template \"Nothing\"",
                         "many.scene:5: unknown layer \"Nowhere\"",
                         "many.scene:7: Probe.count: expected a whole number, not \"x\"",
                         "many.scene:7: the path \"Missing\" leads nowhere: the scene root has no "
                         "object \"Missing\"",
                     }));
}

TEST(SceneErrors, VersionIsCheckedFirst) {
    Engine engine;
    // The version is missing, too high, and not a number. Each must give exactly one error, which
    // shows that the rest of the file is not judged once the version fails.
    for (const char* text :
         {"scene: T\nobjects: []\n", "format: 2\nscene: T\n", "format: one\nscene: T\n"}) {
        Scene scene(engine, "T");
        const SceneLoadResult result = loadSceneText(scene, text, "v.scene");
        ASSERT_EQ(result.errors.size(), 1u) << text;
        EXPECT_NE(result.errors[0].message.find("format version"), std::string::npos)
            << result.errors[0].text();
    }
}

TEST(SceneErrors, ProblemsInsideTemplateFilesNameThatFile) {
    Engine engine;
    Scene scene(engine, "T");
    const SceneLoadResult result =
        loadSceneText(scene, "format: 1\nscene: T\nobjects:\n  - use: Cracked\n", "uses.scene",
                      {fixtures() / "templates"});
    ASSERT_EQ(result.errors.size(), 1u);
    // The error belongs to the template file, so it must carry that file's path and line, not
    // those of the "use" in the scene.
    EXPECT_EQ(result.errors[0].file, (fixtures() / "templates" / "Cracked.template").string());
    EXPECT_EQ(result.errors[0].line, 6);
    EXPECT_EQ(result.errors[0].message, "Marker has no field \"idd\"");
}

// Gives an empty string when the file cannot be opened, so a caller has to check for that or it
// will test nothing.
std::string readFixture(const char* name) {
    std::ifstream in(fixtures() / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loading stops at errors and never crashes: every cut of a good file, bytes turned
// into characters YAML cares about, and a few files made to hurt.
TEST(SceneErrors, DamagedFilesNeverCrashAndBuildNothingWhenBroken) {
    const std::string good = readFixture("house.scene");
    ASSERT_FALSE(good.empty());
    std::vector<std::string> damaged;
    // Starts at 0, so the empty file is included, and then cuts at every fifth byte, which ends
    // the text in the middle of words, keys and lists.
    for (std::size_t cut = 0; cut < good.size(); cut += 5)
        damaged.push_back(good.substr(0, cut));
    // An array of single chars and not a string literal, so sizeof gives exactly the 10 entries,
    // and '\0' is one of them instead of an end mark.
    const char swaps[] = {':', '[', '{', '-', '"', '&', '*', '\t', '\0', '\xff'};
    // One byte is changed in each copy, at 7, 20, 33 and so on, while i moves through the swap
    // characters in turn and starts again after the tenth.
    for (std::size_t at = 7, i = 0; at < good.size(); at += 13, ++i) {
        std::string s = good;
        s[at] = swaps[i % sizeof swaps];
        damaged.push_back(s);
    }
    // Lists nested 3000 deep, correctly closed, to strain any code that calls itself once per
    // level.
    damaged.push_back("format: 1\nscene: T\nobjects:\n" + std::string(3000, '[') +
                      std::string(3000, ']'));
    std::string deep = "format: 1\nscene: T\nobjects:\n";
    // Each level is indented four more than the last: level 0 puts "- name" at column 2 and
    // "children:" at 4, level 1 at 6 and 8. The result is valid nesting, 300 objects deep.
    for (int i = 0; i < 300; ++i)
        deep += std::string(static_cast<std::size_t>(2 + i * 4), ' ') + "- name: n\n" +
                std::string(static_cast<std::size_t>(4 + i * 4), ' ') + "children:\n";
    damaged.push_back(deep);
    // The object names itself as its own child through the alias, so following it blindly would
    // never end.
    damaged.push_back("format: 1\nscene: T\nobjects:\n  - &a {name: A, children: [*a]}\n");

    Engine engine;
    for (const std::string& text : damaged) {
        Scene scene(engine, "T");
        const SceneLoadResult result =
            loadSceneText(scene, text, "damaged.scene", {fixtures() / "templates"});
        // Some cuts or swaps may still leave a valid file, so success is allowed here. For those,
        // the test is that the call returns at all.
        if (!result.ok()) {
            EXPECT_TRUE(scene.objects().empty());
            EXPECT_TRUE(scene.templates().empty());
            for (const SceneError& e : result.errors)
                EXPECT_FALSE(e.file.empty());
        }
    }
}

TEST(SceneErrors, RunawayExpansionIsStopped) {
    // Each template uses the next ten times: ten million objects if nothing stopped it.
    std::string templates = "format: 1\nscene: T\ntemplates:\n";
    // L0 to L6 each use the next level ten times, and L7 is the leaf, so using L0 once asks for
    // 10^7 leaves from a file of under a hundred lines.
    for (int level = 0; level <= 7; ++level) {
        templates += "  - name: L" + std::to_string(level) + "\n";
        // The last level gets no children, which ends the chain; a further "use" would name a
        // template that does not exist.
        if (level == 7) break;
        templates += "    children:\n";
        for (int i = 0; i < 10; ++i)
            templates += "      - use: L" + std::to_string(level + 1) + "\n";
    }
    templates += "objects:\n  - use: L0\n";
    // The same with YAML aliases, which repeat a subtree without any template.
    std::string aliases = "format: 1\nscene: T\nhidden:\n  - &a0 {name: leaf}\n";
    for (int level = 1; level <= 7; ++level) {
        // The first reference is written before the loop and nine more follow with a comma in
        // front, which makes ten without a stray comma. Each anchor points at the one before it,
        // since YAML needs an anchor defined before its alias.
        const std::string below = "*a" + std::to_string(level - 1);
        aliases += "  - &a" + std::to_string(level) + " {name: n, children: [" + below;
        for (int i = 1; i < 10; ++i)
            aliases += ", " + below;
        aliases += "]}\n";
    }
    aliases += "objects: [*a7]\n";

    const std::pair<std::string, std::string> cases[] = {
        {templates, "runaway.scene: the scene expands to more than 5000 objects"},
        {aliases, "runaway.scene: the file holds more than 5000 objects"},
    };
    Engine engine;
    for (const auto& [text, expected] : cases) {
        Scene scene(engine, "T");
        // The options give no template folders and a limit of 5000 objects, which is the number
        // both messages quote.
        const SceneLoadResult result = loadSceneText(scene, text, "runaway.scene", {{}, 5000});
        ASSERT_FALSE(result.errors.empty());
        // The limit must be the last error, as loading stops there. Others may come before it.
        EXPECT_EQ(result.errors.back().text(), expected);
        EXPECT_TRUE(scene.templates().empty());
        EXPECT_TRUE(scene.objects().empty());
    }
}

} // namespace
} // namespace creak::test
