#pragma once

#include "app/ScenarioScript.h"
#include "platform/core/Log.h"
#include "platform/input/Keys.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace creak {

class Engine;
class FrameDriver;
class Object;
class Component;
struct FieldInfo;
struct Value;

// Plays a scenario file against an engine: the fixed, line-based script that tests,
// tools and bug reports use (the commands are listed in docs/scenarios.md). Every
// failed expectation prints "FILE:LINE: ..." with the actual value and the run goes
// on; a command that cannot be carried out stops the run. The last line printed is
// "N passed, N failed".
class ScenarioRunner {
  public:
    ScenarioRunner(Engine& engine, FrameDriver& driver, std::ostream& out);

    // 0 when every expectation held, 1 when one failed, 2 when the run was stopped.
    int runFile(const std::filesystem::path& file);
    int run(const ScenarioScript& script);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

  private:
    struct Stop {
        std::string message;
    };
    struct FieldTarget {
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        std::string transformField; // the pseudo component "Transform"
        Object* object = nullptr;
    };

    void execute(const ScenarioCommand& c);
    void expect(const ScenarioCommand& c);
    void expectField(const ScenarioCommand& c);
    void runFrames(long count);
    void releaseTapped();
    void pointer(const ScenarioCommand& c);
    void setField(const ScenarioCommand& c);
    void callOperation(const ScenarioCommand& c);

    Object& object(std::string_view path) const;
    FieldTarget field(Object& object, std::string_view componentDotField) const;
    Value readField(const FieldTarget& t) const;
    Value parseFor(const FieldTarget& t, const std::string& text) const;
    void report(const ScenarioCommand& c, bool ok, const std::string& expectation,
                const std::string& actual);
    static const std::string& word(const ScenarioCommand& c, std::size_t i, const char* what);
    static float number(const std::string& text, const char* what);
    static std::string joined(const ScenarioCommand& c, std::size_t from);

    Engine& engine_;
    FrameDriver& driver_;
    std::ostream& out_;
    LogCapture log_;
    std::size_t logMark_ = 0;
    std::string file_;
    float frameTime_ = 1.0f / 60.0f;
    int passed_ = 0;
    int failed_ = 0;
    std::vector<Key> tappedKeys_;
    std::vector<int> tappedTouches_;
    std::map<std::string, int> pointerIds_;
    int nextPointerId_ = 1000;
};

} // namespace creak
