/*
 * Holds int and float values in a map and mirrors them to a text file. Construction reads the
 * file, an effective change only sets a dirty flag, and save writes the whole map when that flag
 * is set, which the destructor also asks for. Loading takes over a file in full or leaves the map
 * empty. Saving goes through a temporary file, so a failed write leaves the stored one as it was.
 */
#include "platform/core/Settings.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace creak {

namespace fs = std::filesystem;

namespace {
// Keys are written unquoted between spaces, so a blank or control byte would break the line
// format. Through unsigned char, bytes above 0x7f pass; as negative chars they would count as
// below a space.
bool validKey(std::string_view key) {
    if (key.empty()) return false;
    for (unsigned char c : key)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}
} // namespace

Settings::Settings(fs::path file) : path_(std::move(file)) {
    load();
}

Settings::~Settings() {
    save();
}

fs::path Settings::defaultPath() {
    // An empty variable counts as unset; the last fallback is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return fs::path(xdg) / "creakhouse" / "settings.txt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / "creakhouse" / "settings.txt";
    return fs::path("creakhouse-settings.txt");
}

void Settings::load() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        log::warn("no stored settings at " + path_.string() + ", starting with none");
        return;
    }
    std::ifstream in(path_);
    std::string line;
    int number = 0;
    // Filled on the side and moved in only after the last line, so a bad line halfway leaves no
    // partial settings.
    std::map<std::string, Stored, std::less<>> read;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string type, key, value, extra;
        words >> type >> key >> value;
        // Exactly three words pass: "int lives 3 4" fails on the fourth.
        bool ok = validKey(key) && !value.empty() && !(words >> extra);
        if (ok && type == "int") {
            int v = 0;
            auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), v);
            // The whole word must be consumed, so "12x" is refused rather than read as 12.
            ok = err == std::errc() && end == value.data() + value.size();
            if (ok) read[key] = v;
        } else if (ok && type == "float") {
            char* end = nullptr;
            // strtof reports a range error through errno but does not reset it, so a stale value
            // would reject a good number.
            errno = 0;
            const float v = std::strtof(value.c_str(), &end);
            ok = errno == 0 && end == value.c_str() + value.size();
            if (ok) read[key] = v;
        } else {
            ok = false;
        }
        if (!ok) {
            // Keep the damaged file for a person to look at; the next save starts afresh.
            const fs::path kept = path_.string() + ".damaged";
            fs::rename(path_, kept, ec);
            log::warn(path_.string() + ":" + std::to_string(number) +
                      ": stored settings are damaged, starting with none (the file was kept as " +
                      kept.string() + ")");
            return;
        }
    }
    values_ = std::move(read);
}

int Settings::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    // A value stored as the other type reads 0 and is not converted.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : 0;
}

float Settings::getFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : 0;
}

bool Settings::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::put(std::string_view key, Stored value) {
    if (!validKey(key)) {
        log::warn("settings key \"" + std::string(key) + "\" refused: keys are single words");
        return;
    }
    auto it = values_.find(key);
    // Storing an equal value causes no write. The variant compares types too, so int 1 over float
    // 1 is a change.
    if (it != values_.end() && it->second == value) return;
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Settings::setInt(std::string_view key, int value) {
    put(key, value);
}
void Settings::setFloat(std::string_view key, float value) {
    put(key, value);
}

void Settings::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Settings::clear() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Settings::save() {
    if (!dirty_ || path_.empty()) return true;
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    const fs::path temp = path_.string() + ".tmp";
    {
        std::FILE* f = std::fopen(temp.c_str(), "w");
        if (!f) {
            log::warn("cannot write stored settings to " + temp.string() + ": " +
                      std::strerror(errno));
            return false;
        }
        bool ok = true;
        for (const auto& [key, value] : values_) {
            // Nine significant digits are enough for a float to read back as the same value.
            if (const int* i = std::get_if<int>(&value))
                ok &= std::fprintf(f, "int %s %d\n", key.c_str(), *i) > 0;
            else
                ok &= std::fprintf(f, "float %s %.9g\n", key.c_str(),
                                   static_cast<double>(std::get<float>(value))) > 0;
        }
        // The data is forced to disk before the rename, or a crash could leave the final name on
        // incomplete contents. `&=` does not short-circuit, so fclose runs even after an earlier
        // failure.
        ok &= std::fflush(f) == 0 && fsync(fileno(f)) == 0;
        ok &= std::fclose(f) == 0;
        if (!ok) {
            log::warn("cannot write stored settings to " + temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path_, ec);
    if (ec) {
        log::warn("cannot replace " + path_.string() + ": " + ec.message());
        return false;
    }
    // Cleared only once the file is in place, so after a failure the next save tries again.
    dirty_ = false;
    return true;
}

} // namespace creak
