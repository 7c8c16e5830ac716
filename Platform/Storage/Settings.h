#pragma once
// The stored-settings key/value store: int, float and text values in memory; Save() commits them to
// SQLite in one transaction. A file SQLite reports as damaged is moved aside and the store starts empty; a
// healthy file that cannot be opened for writing is read where it can be and nothing is saved.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Platform::Storage {

class ProtectedValues;

class Settings {
public:
    // Opens (or creates) the store at `path`.
    explicit Settings(std::string path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The store under the user's data folder, opened on first use.
    static Settings& Instance();
    // Replaces the shared store (tests use a temporary folder); null reopens the default on next use.
    static void SetInstance(std::shared_ptr<Settings> settings);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A value stored under another type reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Secrets: kept in protected form. A plain value written by an earlier version is still read, and is
    // protected in memory at once so that the next Save() writes it protected. A value that does not
    // decrypt reads as absent.
    std::optional<std::string> GetProtectedString(const std::string& key);
    void SetProtectedString(const std::string& key, const std::string& value);

    // Commits every value; false (and a logged error) when the file could not be written.
    bool Save();

    const std::string& Path() const noexcept { return path; }
    // Where a damaged file was moved at load, if it was.
    const std::optional<std::string>& MovedAside() const noexcept { return movedAside; }
    // False when the file could not be opened for writing: Save() then fails.
    bool CanSave() const noexcept { return db != nullptr; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    bool OpenDatabase();
    bool ReadValues();

    std::string path;
    std::map<std::string, Value> values;
    struct Db;
    std::unique_ptr<Db> db;
    std::optional<std::string> movedAside;
    std::unique_ptr<ProtectedValues> protection; // made on first use, key beside the file
    ProtectedValues& Protection();
};

} // namespace Platform::Storage
