#include "Platform/Storage/Settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Common/System/Exception.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Engine.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/ProtectedValues.h"

namespace Platform::Storage {

namespace fs = std::filesystem;

namespace {
enum Kind { IntKind = 0, FloatKind = 1, TextKind = 2 };

// The running engine's store.
struct EngineStore {
    std::shared_ptr<Settings> store;
};
std::shared_ptr<Settings>& Shared() {
    auto* engine = Engine::TryCurrent();
    if (!engine) throw System::InvalidOperationException("The stored settings are used while no engine runs.");
    return engine->Service<EngineStore>().store;
}
} // namespace

struct Settings::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle) sqlite3_close(handle);
    }
    bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    void CheckpointOnClose(bool checkpoint) {
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, checkpoint ? 0 : 1, nullptr);
    }
    // SQLite's message, with the system's own where a system call failed.
    std::string Error() const {
        if (!handle) return "no database";
        std::string message = sqlite3_errmsg(handle);
        if (const int error = sqlite3_system_errno(handle)) message += std::string(": ") + std::strerror(error);
        return message;
    }
};

Settings::Settings(std::string path) : path(std::move(path)) { Load(); }
Settings::~Settings() = default;

Settings& Settings::Instance() {
    auto& shared = Shared();
    if (!shared)
        shared = std::make_shared<Settings>((fs::path(Application::UserDataFolder()) / "settings.db").string());
    return *shared;
}

void Settings::Install(std::shared_ptr<Settings> settings) { Shared() = std::move(settings); }

bool Settings::OpenDatabase() {
    db = std::make_unique<Db>();
    if (sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    // Until the file has been read whole, closing must not checkpoint: a damaged file is kept with its
    // write-ahead log exactly as they were found.
    db->CheckpointOnClose(false);
    sqlite3_busy_timeout(db->handle, 1000);
    // The schema is read before anything could be written, so damage shows before the first write.
    // Replaced values are zeroed in the file, so a secret stored in plain form by an earlier version does not
    // linger in freed space once it has been rewritten protected.
    return db->Exec("SELECT count(*) FROM sqlite_master;") && db->Exec("PRAGMA journal_mode=WAL;") &&
           db->Exec("PRAGMA secure_delete=ON;") &&
           db->Exec(
               "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);");
}

bool Settings::ReadValues() {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db->handle, "SELECT key, kind, value FROM settings;", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!key) continue;
        switch (sqlite3_column_int(statement, 1)) {
        case IntKind:
            values[key] = sqlite3_column_int(statement, 2);
            break;
        case FloatKind:
            values[key] = static_cast<float>(sqlite3_column_double(statement, 2));
            break;
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_blob(statement, 2));
            int size = sqlite3_column_bytes(statement, 2);
            values[key] = std::string(text ? text : "", static_cast<std::size_t>(size));
        }
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

namespace {
// Only these say the file itself is damaged; anything else (no access, a read-only folder, a lock held by
// another process, a path that is no file) leaves a healthy file where it is.
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why the file cannot be written by this process, in the system's words: its folder or the file itself.
std::string WriteBlocker(const std::string& path, const std::string& otherwise) {
    const fs::path parent = fs::path(path).parent_path();
    const std::string folder = parent.empty() ? fs::path(".").string() : parent.string();
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0)
        return "the folder " + folder + " cannot be written: " + std::strerror(errno);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        return std::string("the file cannot be written: ") + std::strerror(errno);
    return otherwise;
}

// The path as an SQLite URI with `query`: every byte but the unreserved ones and '/' escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}
} // namespace

bool Settings::ReadOnly() { return sqlite3_db_readonly(db->handle, "main") == 1; }

void Settings::Raise(Notice notice) {
    if (std::find(notices.begin(), notices.end(), notice) != notices.end()) return;
    notices.push_back(notice);
    noticeRaised.Raise(notice);
}

void Settings::NotSaved() { Raise(Notice::NotSaved); }

void Settings::Load() {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const bool existed = fs::is_regular_file(path, ec);
    if (existed && fs::file_size(path, ec) == 0 && !ec)
        Debug::LogWarning("Settings file " + path + " is empty; starting with defaults");
    if (OpenDatabase() && ReadValues()) {
        if (!ReadOnly()) {
            db->CheckpointOnClose(true);
            return;
        }
        // SQLite falls back to reading a file it may not write; every save would fail.
        db.reset();
        Debug::LogWarning("Settings file " + path + " can only be read (" +
                          WriteBlocker(path, "SQLite opened it read-only") + "); settings will not be saved");
        NotSaved();
        return;
    }

    const int code = db && db->handle ? sqlite3_extended_errcode(db->handle) : SQLITE_CANTOPEN;
    const std::string reason = db ? db->Error() : "cannot open";
    // Closing cannot checkpoint (see OpenDatabase): the file and its log stay as they are.
    db.reset();
    values.clear();

    if (existed && IsDamage(code)) {
        MoveAside(reason);
        return;
    }

    // A healthy file that cannot be written: read what it holds, save nothing. In a folder that cannot be
    // written a WAL file's shared-memory companion cannot be made, and only an immutable open reads it.
    if (existed) {
        bool read = false;
        for (const char* query : {"mode=ro", "immutable=1"}) {
            db = std::make_unique<Db>();
            read =
                sqlite3_open_v2(FileUri(path, query).c_str(), &db->handle,
                                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr) == SQLITE_OK &&
                ReadValues();
            if (read) break;
            values.clear();
        }
        db.reset();
        if (read)
            Debug::LogWarning("Settings file " + path + " can only be read (" + WriteBlocker(path, reason) +
                              "); settings will not be saved");
        else
            Debug::LogWarning("Settings file " + path + " cannot be read (" + reason +
                              "); starting with defaults, settings will not be saved");
        NotSaved();
        return;
    }
    Debug::LogWarning("Settings file " + path + " cannot be created (" + WriteBlocker(path, reason) +
                      "); settings will not be saved");
    NotSaved();
}

void Settings::MoveAside(const std::string& reason) {
    // Damaged: keep the file with what is left of its write-ahead log, as found, for inspection; start with
    // defaults.
    std::error_code ec;
    std::string aside = path + ".damaged";
    for (int i = 1; fs::exists(aside, ec); ++i)
        aside = path + ".damaged." + std::to_string(i);
    fs::rename(path, aside, ec);
    if (ec) {
        Debug::LogError("Settings file " + path + " is damaged (" + reason + ") and could not be moved aside (" +
                        ec.message() + "); settings will not be saved");
        NotSaved();
        return;
    }
    movedAside = aside;
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    Debug::LogWarning("Settings file " + path + " is damaged (" + reason + "); moved to " + aside +
                      ", starting with defaults");
    if (OpenDatabase()) {
        db->CheckpointOnClose(true);
        return;
    }
    Debug::LogError("Settings file " + path + " cannot be created: " + db->Error() + "; settings will not be saved");
    db.reset();
    NotSaved();
}

bool Settings::HasKey(const std::string& key) const { return values.contains(key); }
void Settings::DeleteKey(const std::string& key) { values.erase(key); }
void Settings::DeleteAll() { values.clear(); }

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float Settings::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { values[key] = value; }
void Settings::SetFloat(const std::string& key, float value) { values[key] = value; }
void Settings::SetString(const std::string& key, const std::string& value) { values[key] = value; }

ProtectedValues& Settings::Protection() {
    if (!protection) {
        protection = std::make_unique<ProtectedValues>(path + ".key");
        if (!protection->HasKey()) Raise(Notice::SecretsUnreadable);
    }
    return *protection;
}

bool Settings::CanProtect() { return Protection().HasKey(); }

std::optional<std::string> Settings::GetProtectedString(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    auto* stored = std::get_if<std::string>(&it->second);
    if (!stored) return std::nullopt;
    if (!ProtectedValues::IsProtected(*stored)) {
        std::string plain = *stored;
        if (Protection().HasKey()) it->second = Protection().Protect(plain);
        return plain;
    }
    auto plain = Protection().Unprotect(*stored);
    if (!plain && Protection().HasKey()) {
        if (std::find(unreadableSecrets.begin(), unreadableSecrets.end(), key) == unreadableSecrets.end()) {
            unreadableSecrets.push_back(key);
            Debug::LogWarning("Settings: the stored " + key +
                              " cannot be read (damaged, or made under another key); it is kept as it is");
        }
        Raise(Notice::SecretsUnreadable);
    }
    return plain;
}

bool Settings::IsUnreadableSecret(const std::string& key) {
    auto it = values.find(key);
    auto* stored = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    return stored && ProtectedValues::IsProtected(*stored) && !GetProtectedString(key);
}

bool Settings::SetProtectedString(const std::string& key, const std::string& value) {
    if (!Protection().HasKey()) {
        Debug::LogError("Settings: the " + key + " is not stored: protected values cannot be made this session");
        return false;
    }
    values[key] = Protection().Protect(value);
    return true;
}

bool Settings::Save() {
    if (!db) {
        Debug::LogError("Settings not saved: no settings file");
        NotSaved();
        return false;
    }
    if (!db->Exec("BEGIN IMMEDIATE;")) {
        Debug::LogError("Settings not saved: " + db->Error());
        NotSaved();
        return false;
    }
    bool ok = db->Exec("DELETE FROM settings;");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db->handle, "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3);", -1,
                                  &insert, nullptr) == SQLITE_OK;
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(insert, 2, IntKind);
            sqlite3_bind_int(insert, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(insert, 2, FloatKind);
            sqlite3_bind_double(insert, 3, *f);
        } else {
            const auto& s = std::get<std::string>(value);
            sqlite3_bind_int(insert, 2, TextKind);
            sqlite3_bind_blob(insert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    if (insert) sqlite3_finalize(insert);
    if (ok && db->Exec("COMMIT;")) {
        // Old page images stay in the write-ahead log until a checkpoint; a busy one is retried next time.
        db->Exec("PRAGMA wal_checkpoint(TRUNCATE);");
        return true;
    }
    Debug::LogError("Settings not saved: " + db->Error());
    db->Exec("ROLLBACK;");
    NotSaved();
    return false;
}

} // namespace Platform::Storage
