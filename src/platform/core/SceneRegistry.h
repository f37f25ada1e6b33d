#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace creak {

class Scene;

// Scenes by name, each a function that fills a fresh Scene. "Empty" is always there.
class SceneRegistry {
  public:
    using Builder = std::function<void(Scene&)>;
    SceneRegistry();
    void add(std::string name, Builder build);
    const Builder* find(std::string_view name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

} // namespace creak
