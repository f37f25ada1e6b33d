#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace creak {

// The stored settings: integer and float values by key; an absent key reads 0.
// Kept in one text file ("int KEY VALUE" / "float KEY VALUE" a line), written
// atomically at the end of a frame in which a value changed, and on close.
class Settings {
  public:
    // No path: held in memory only.
    Settings() = default;
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // $XDG_CONFIG_HOME/creakhouse/settings.txt, or ~/.config/creakhouse/settings.txt.
    static std::filesystem::path defaultPath();

    int getInt(std::string_view key) const;
    float getFloat(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    // A key must be non-empty and free of spaces and control characters; any other is
    // refused with a warning, so the file can always be read back.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void clear();

    // Writes the file if anything changed since the last write; false when it failed.
    bool save();
    const std::filesystem::path& path() const { return path_; }

  private:
    using Stored = std::variant<int, float>;
    void load();
    void put(std::string_view key, Stored value);

    std::filesystem::path path_;
    std::map<std::string, Stored, std::less<>> values_;
    bool dirty_ = false;
};

} // namespace creak
