#include "platform/system/NotificationPermissionAlert.hpp"

#include "platform/foundation/Locale.hpp"
#include "platform/ui/controllers/UIAlertAction.hpp"
#include "platform/ui/controllers/UIAlertController.hpp"
#include "platform/ui/controllers/UIViewController.hpp"
#include "platform/ui/core/UIWindow.hpp"

#include <map>
#include <string_view>

namespace platform {

namespace {

const std::map<std::string_view, NotificationPermissionAlert::Texts>& table()
{
    static const std::map<std::string_view, NotificationPermissionAlert::Texts> texts {
        { "de", { "Mitteilungen erlauben?", "Mitteilungen können Hinweise, Töne und Kennzeichen enthalten.", "Nicht erlauben", "Erlauben" } },
        { "en", { "Allow notifications?", "Notifications may include alerts, sounds and badges.", "Don't Allow", "Allow" } },
        { "es", { "¿Permitir notificaciones?", "Las notificaciones pueden incluir avisos, sonidos y globos.", "No permitir", "Permitir" } },
        { "fr", { "Autoriser les notifications ?", "Les notifications peuvent inclure des alertes, des sons et des pastilles.", "Ne pas autoriser", "Autoriser" } },
        { "id", { "Izinkan notifikasi?", "Notifikasi dapat berupa peringatan, suara, dan lencana.", "Jangan Izinkan", "Izinkan" } },
        { "it", { "Consentire le notifiche?", "Le notifiche possono includere avvisi, suoni e badge.", "Non consentire", "Consenti" } },
        { "ja", { "通知を許可しますか?", "通知には、通知、サウンド、バッジが含まれる場合があります。", "許可しない", "許可" } },
        { "ko", { "알림을 허용하시겠습니까?", "알림에는 경고, 사운드 및 배지가 포함될 수 있습니다.", "허용 안 함", "허용" } },
        { "pt", { "Permitir notificações?", "As notificações podem incluir alertas, sons e indicadores.", "Não permitir", "Permitir" } },
        { "ru", { "Разрешить уведомления?", "Уведомления могут содержать предупреждения, звуки и значки.", "Не разрешать", "Разрешить" } },
        { "th", { "อนุญาตการแจ้งเตือนหรือไม่", "การแจ้งเตือนอาจมีข้อความเตือน เสียง และตราสัญลักษณ์", "ไม่อนุญาต", "อนุญาต" } },
        { "tr", { "Bildirimlere izin verilsin mi?", "Bildirimler uyarılar, sesler ve simge etiketleri içerebilir.", "İzin Verme", "İzin Ver" } },
        { "vi", { "Cho phép thông báo?", "Thông báo có thể bao gồm cảnh báo, âm thanh và biểu tượng.", "Không cho phép", "Cho phép" } },
        { "zh", { "允许通知吗?", "通知可能包括提醒、声音和图标标记。", "不允许", "允许" } },
    };
    return texts;
}

std::string_view primarySubtag(const std::string& tag) { return std::string_view(tag).substr(0, tag.find('-')); }

std::shared_ptr<UIViewController> topController(UIViewController& root)
{
    auto top = root.sharedFromThis();
    while (auto presented = top->presentedViewController())
        top = presented;
    return top;
}

} // namespace

const NotificationPermissionAlert::Texts& NotificationPermissionAlert::texts(const std::string& languageTag)
{
    const auto& all = table();
    const auto found = all.find(primarySubtag(languageTag));
    return found != all.end() ? found->second : all.at("en");
}

const NotificationPermissionAlert::Texts& NotificationPermissionAlert::preferredTexts()
{
    for (const auto& tag : Locale::preferredLanguages())
        if (table().contains(primarySubtag(tag)))
            return texts(tag);
    return texts("en");
}

bool NotificationPermissionAlert::present(std::function<void(bool allowed)> answer)
{
    UIWindow* window = UIWindow::keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    if (!root)
        return false;
    const auto& words = preferredTexts();
    auto alert = UIAlertController::create(words.title, words.message, UIAlertController::Style::alert);
    alert->addAction(UIAlertAction::create(words.dontAllow, UIAlertAction::Style::normal, [answer](UIAlertAction&) { answer(false); }));
    auto allow = UIAlertAction::create(words.allow, UIAlertAction::Style::normal, [answer](UIAlertAction&) { answer(true); });
    alert->addAction(allow);
    alert->setPreferredAction(allow);
    topController(*root)->present(alert, true);
    return true;
}

} // namespace platform
