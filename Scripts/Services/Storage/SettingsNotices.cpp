/*
 * Passes the settings store's notices to the player as toasts: Start goes through those already
 * raised, then subscribes for later ones, and both paths end in Tell.
 */
#include "Scripts/Services/Storage/SettingsNotices.h"

namespace Services::Storage {

using Platform::Storage::Settings;

const char* SettingsNotices::TextOf(Settings::Notice notice) {
    switch (notice) {
    case Settings::Notice::NotSaved:
        return "Настройки не удаётся сохранить: изменения пропадут после выхода из игры";
    case Settings::Notice::SecretsUnreadable:
        return "Сохранённые данные входа не читаются; они оставлены как есть";
    }
    return "";
}

void SettingsNotices::Start() {
    auto& store = Settings::Instance();
    for (auto notice : store.Notices())
        Tell(notice);
    raised = store.NoticeRaised().Subscribe([this](Settings::Notice notice) { Tell(notice); });
}

void SettingsNotices::Tell(Settings::Notice notice) {
    // The popup is looked up for each notice; if it is gone, the notice is dropped and not
    // retried.
    if (auto* toast = toasts.Get()) toast->Notify(TextOf(notice));
}

} // namespace Services::Storage
