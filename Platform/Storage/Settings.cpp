#include "Platform/Storage/Settings.h"

#include <sqlite3.h>

#include <filesystem>

#include "Platform/Core/Application.h"
#include "Platform/Log/Debug.h"
#include "Platform/Storage/ProtectedValues.h"

namespace Platform::Storage {

namespace fs = std::filesystem;

namespace {
enum Kind { IntKind = 0, FloatKind = 1, TextKind = 2 };

std::shared_ptr<Settings>& Shared() {
    static std::shared_ptr<Settings> shared;
    return shared;
}
} // namespace

struct Settings::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle) sqlite3_close(handle);
    }
    bool Exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "no database"; }
};

Settings::Settings(std::string path) : path(std::move(path)) { Load(); }
Settings::~Settings() = default;

Settings& Settings::Instance() {
    auto& shared = Shared();
    if (!shared)
        shared = std::make_shared<Settings>((fs::path(Application::UserDataFolder()) / "settings.db").string());
    return *shared;
}

void Settings::SetInstance(std::shared_ptr<Settings> settings) { Shared() = std::move(settings); }

bool Settings::OpenDatabase() {
    db = std::make_unique<Db>();
    if (sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(db->handle, 1000);
    // Replaced values are zeroed in the file, so a secret stored in plain form by an earlier version does not
    // linger in freed space once it has been rewritten protected.
    return db->Exec("PRAGMA journal_mode=WAL;") && db->Exec("PRAGMA secure_delete=ON;") &&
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
} // namespace

void Settings::Load() {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const bool existed = fs::is_regular_file(path, ec);
    if (existed && fs::file_size(path, ec) == 0 && !ec)
        Debug::LogWarning("Settings file " + path + " is empty; starting with defaults");
    if (OpenDatabase() && ReadValues()) return;

    const int code = db && db->handle ? sqlite3_extended_errcode(db->handle) : SQLITE_CANTOPEN;
    const std::string reason = db ? db->Error() : "cannot open";
    db.reset();
    values.clear();

    if (existed && IsDamage(code)) {
        // Damaged: keep the file (and what is left of its write-ahead log) for inspection, start with defaults.
        std::string aside = path + ".damaged";
        for (int i = 1; fs::exists(aside, ec); ++i)
            aside = path + ".damaged." + std::to_string(i);
        fs::rename(path, aside, ec);
        if (ec) {
            Debug::LogError("Settings file " + path + " is damaged (" + reason + ") and could not be moved aside (" +
                            ec.message() + "); settings will not be saved");
            return;
        }
        movedAside = aside;
        for (const char* suffix : {"-wal", "-shm"})
            if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
        Debug::LogWarning("Settings file " + path + " is damaged (" + reason + "); moved to " + aside +
                          ", starting with defaults");
        if (!OpenDatabase()) {
            Debug::LogError("Settings file " + path + " cannot be created: " + db->Error() +
                            "; settings will not be saved");
            db.reset();
        }
        return;
    }

    // A healthy file that cannot be written: read what it holds, save nothing.
    if (existed) {
        db = std::make_unique<Db>();
        if (sqlite3_open_v2(path.c_str(), &db->handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr) ==
                SQLITE_OK &&
            ReadValues()) {
            Debug::LogWarning("Settings file " + path + " can only be read (" + reason +
                              "); settings will not be saved");
        } else {
            values.clear();
            Debug::LogWarning("Settings file " + path + " cannot be read (" + reason +
                              "); starting with defaults, settings will not be saved");
        }
        db.reset();
        return;
    }
    Debug::LogWarning("Settings file " + path + " cannot be created (" + reason + "); settings will not be saved");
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
    if (!protection) protection = std::make_unique<ProtectedValues>(path + ".key");
    return *protection;
}

std::optional<std::string> Settings::GetProtectedString(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    auto* stored = std::get_if<std::string>(&it->second);
    if (!stored) return std::nullopt;
    if (!ProtectedValues::IsProtected(*stored)) {
        std::string plain = *stored;
        it->second = Protection().Protect(plain);
        return plain;
    }
    return Protection().Unprotect(*stored);
}

void Settings::SetProtectedString(const std::string& key, const std::string& value) {
    values[key] = Protection().Protect(value);
}

bool Settings::Save() {
    if (!db) {
        Debug::LogError("Settings not saved: no settings file");
        return false;
    }
    if (!db->Exec("BEGIN IMMEDIATE;")) {
        Debug::LogError("Settings not saved: " + db->Error());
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
    return false;
}

} // namespace Platform::Storage
