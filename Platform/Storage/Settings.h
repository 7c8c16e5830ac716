#pragma once
// The stored-settings key/value store: int, float and text values in memory; Save() commits them to
// SQLite in one transaction. A file SQLite reports as damaged is moved aside with its write-ahead log, as it
// was found, and the store starts empty; a healthy file that cannot be opened for writing (a read-only
// folder or file) is read and nothing is saved.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Common/System/Event.h"

namespace Platform::Storage {

class ProtectedValues;

class Settings {
public:
    // Opens (or creates) the store at `path`.
    explicit Settings(std::string path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The running engine's store: the one under the user's data folder, opened on the engine's first use (a
    // new engine reads the file afresh). InvalidOperationException while no engine runs.
    static Settings& Instance();
    // Makes `settings` the running engine's store (a test reopens the file as a new run would); null opens the
    // default on next use. InvalidOperationException while no engine runs.
    static void Install(std::shared_ptr<Settings> settings);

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
    // decrypt reads as absent, and is kept as it is until it is set.
    std::optional<std::string> GetProtectedString(const std::string& key);
    // False (and a logged error) when protected values cannot be made this session (their key file exists
    // but cannot be read): the stored value is left as it is.
    bool SetProtectedString(const std::string& key, const std::string& value);
    // True when `key` holds a protected value that cannot be read: damaged, made under another key, or its key
    // file cannot be read.
    bool IsUnreadableSecret(const std::string& key);
    // False when protected values can be neither read nor made this session.
    bool CanProtect();

    // What the player should hear of, each raised once per store: the settings will not be kept this session
    // (the file cannot be written, a save failed), stored secrets (the account) cannot be read.
    enum class Notice { NotSaved, SecretsUnreadable };
    const std::vector<Notice>& Notices() const noexcept { return notices; }
    System::Event<void(Notice)>& NoticeRaised() noexcept { return noticeRaised; }

    // Commits every value; false (and a logged error) when the file could not be written.
    bool Save();

    const std::string& Path() const noexcept { return path; }
    // Where a damaged file was moved at load, if it was.
    const std::optional<std::string>& MovedAside() const noexcept { return movedAside; }
    // False when the file could not be opened for writing (or SQLite opened it read-only): Save() then fails.
    bool CanSave() const noexcept { return db != nullptr; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    bool OpenDatabase();
    bool ReadValues();
    bool ReadOnly();
    void MoveAside(const std::string& reason);
    void Raise(Notice notice);
    void NotSaved();

    std::string path;
    std::map<std::string, Value> values;
    struct Db;
    std::unique_ptr<Db> db;
    std::optional<std::string> movedAside;
    std::unique_ptr<ProtectedValues> protection; // made on first use, key beside the file
    ProtectedValues& Protection();
    std::vector<Notice> notices;
    std::vector<std::string> unreadableSecrets; // warned of once each
    System::Event<void(Notice)> noticeRaised;
};

} // namespace Platform::Storage
