#pragma once
// TempDir: a fresh folder under the system temp dir, removed with its contents at scope end.

#include <filesystem>
#include <string>

namespace dosario::test {

/// @brief A unique temporary folder for one test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

/// @brief Sets an environment variable for the scope, restoring the previous value after.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);  ///< nullptr value unsets it
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::string old_;
    bool had_old_;
};

/// @brief Reads a whole file as bytes.
[[nodiscard]] std::string read_file(const std::filesystem::path& path);
/// @brief Writes bytes to a file, replacing it.
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace dosario::test
