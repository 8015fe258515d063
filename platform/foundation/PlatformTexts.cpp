#include "platform/foundation/PlatformTexts.hpp"

#include "platform/foundation/Bundle.hpp"

#include <map>

namespace platform {

namespace {

const std::map<std::string_view, PlatformTexts>& table()
{
    // Short and plain, as the phone's own screens put it; one entry per language of the
    // game's strings.
    static const std::map<std::string_view, PlatformTexts> texts {
        { "de",
            {
                .notificationTitle = "Mitteilungen erlauben?",
                .notificationMessage = "Mitteilungen können Hinweise, Töne und Kennzeichen enthalten.",
                .dontAllow = "Nicht erlauben",
                .allow = "Erlauben",
                .done = "Fertig",
                .pageOpensInBrowser = "Diese Seite wird in deinem Webbrowser geöffnet.",
                .openInBrowser = "Im Browser öffnen",
                .mailProgramOpensNewMail = "Dein Mailprogramm öffnet eine neue E-Mail.",
                .noWebBrowser = "Auf diesem Computer ist kein Webbrowser eingerichtet.",
                .noMailProgram = "Auf diesem Computer ist kein Mailprogramm eingerichtet.",
                .webBrowserFailed = "Der Webbrowser konnte den Link nicht öffnen.",
                .mailProgramFailed = "Das Mailprogramm konnte den Link nicht öffnen.",
                .openerNotInstalled = "Links können hier nicht geöffnet werden: %@ ist nicht installiert.",
                .notHandedToDesktop = "Der Link konnte nicht an den Desktop übergeben werden.",
                .unopenableLink = "Diese Art von Link kann auf diesem Computer nicht geöffnet werden.",
            } },
        { "en",
            {
                .notificationTitle = "Allow notifications?",
                .notificationMessage = "Notifications may include alerts, sounds and badges.",
                .dontAllow = "Don't Allow",
                .allow = "Allow",
                .done = "Done",
                .pageOpensInBrowser = "This page opens in your web browser.",
                .openInBrowser = "Open in Browser",
                .mailProgramOpensNewMail = "Your mail program opens a new mail.",
                .noWebBrowser = "No web browser is set up on this computer.",
                .noMailProgram = "No mail program is set up on this computer.",
                .webBrowserFailed = "The web browser could not open the link.",
                .mailProgramFailed = "The mail program could not open the link.",
                .openerNotInstalled = "Links cannot be opened here: %@ is not installed.",
                .notHandedToDesktop = "The link could not be handed to the desktop.",
                .unopenableLink = "This kind of link cannot be opened on this computer.",
            } },
        { "es",
            {
                .notificationTitle = "¿Permitir notificaciones?",
                .notificationMessage = "Las notificaciones pueden incluir avisos, sonidos y globos.",
                .dontAllow = "No permitir",
                .allow = "Permitir",
                .done = "OK",
                .pageOpensInBrowser = "Esta página se abre en tu navegador web.",
                .openInBrowser = "Abrir en el navegador",
                .mailProgramOpensNewMail = "Tu programa de correo abre un correo nuevo.",
                .noWebBrowser = "No hay ningún navegador web configurado en este ordenador.",
                .noMailProgram = "No hay ningún programa de correo configurado en este ordenador.",
                .webBrowserFailed = "El navegador web no ha podido abrir el enlace.",
                .mailProgramFailed = "El programa de correo no ha podido abrir el enlace.",
                .openerNotInstalled = "Aquí no se pueden abrir enlaces: %@ no está instalado.",
                .notHandedToDesktop = "No se ha podido pasar el enlace al escritorio.",
                .unopenableLink = "Este tipo de enlace no se puede abrir en este ordenador.",
            } },
        { "fr",
            {
                .notificationTitle = "Autoriser les notifications ?",
                .notificationMessage = "Les notifications peuvent inclure des alertes, des sons et des pastilles.",
                .dontAllow = "Ne pas autoriser",
                .allow = "Autoriser",
                .done = "OK",
                .pageOpensInBrowser = "Cette page s’ouvre dans votre navigateur web.",
                .openInBrowser = "Ouvrir dans le navigateur",
                .mailProgramOpensNewMail = "Votre logiciel de messagerie ouvre un nouveau message.",
                .noWebBrowser = "Aucun navigateur web n’est configuré sur cet ordinateur.",
                .noMailProgram = "Aucun logiciel de messagerie n’est configuré sur cet ordinateur.",
                .webBrowserFailed = "Le navigateur web n’a pas pu ouvrir le lien.",
                .mailProgramFailed = "Le logiciel de messagerie n’a pas pu ouvrir le lien.",
                .openerNotInstalled = "Impossible d’ouvrir les liens ici : %@ n’est pas installé.",
                .notHandedToDesktop = "Le lien n’a pas pu être transmis au bureau.",
                .unopenableLink = "Ce type de lien ne peut pas être ouvert sur cet ordinateur.",
            } },
        { "id",
            {
                .notificationTitle = "Izinkan notifikasi?",
                .notificationMessage = "Notifikasi dapat berupa peringatan, suara, dan lencana.",
                .dontAllow = "Jangan Izinkan",
                .allow = "Izinkan",
                .done = "Selesai",
                .pageOpensInBrowser = "Halaman ini terbuka di browser web Anda.",
                .openInBrowser = "Buka di Browser",
                .mailProgramOpensNewMail = "Program email Anda membuka email baru.",
                .noWebBrowser = "Tidak ada browser web yang diatur di komputer ini.",
                .noMailProgram = "Tidak ada program email yang diatur di komputer ini.",
                .webBrowserFailed = "Browser web tidak dapat membuka tautan.",
                .mailProgramFailed = "Program email tidak dapat membuka tautan.",
                .openerNotInstalled = "Tautan tidak dapat dibuka di sini: %@ tidak terpasang.",
                .notHandedToDesktop = "Tautan tidak dapat diteruskan ke desktop.",
                .unopenableLink = "Jenis tautan ini tidak dapat dibuka di komputer ini.",
            } },
        { "it",
            {
                .notificationTitle = "Consentire le notifiche?",
                .notificationMessage = "Le notifiche possono includere avvisi, suoni e badge.",
                .dontAllow = "Non consentire",
                .allow = "Consenti",
                .done = "Fine",
                .pageOpensInBrowser = "Questa pagina si apre nel tuo browser web.",
                .openInBrowser = "Apri nel browser",
                .mailProgramOpensNewMail = "Il tuo programma di posta apre una nuova email.",
                .noWebBrowser = "Nessun browser web è configurato su questo computer.",
                .noMailProgram = "Nessun programma di posta è configurato su questo computer.",
                .webBrowserFailed = "Il browser web non è riuscito ad aprire il link.",
                .mailProgramFailed = "Il programma di posta non è riuscito ad aprire il link.",
                .openerNotInstalled = "Impossibile aprire i link qui: %@ non è installato.",
                .notHandedToDesktop = "Impossibile passare il link al desktop.",
                .unopenableLink = "Questo tipo di link non può essere aperto su questo computer.",
            } },
        { "ja",
            {
                .notificationTitle = "通知を許可しますか?",
                .notificationMessage = "通知には、通知、サウンド、バッジが含まれる場合があります。",
                .dontAllow = "許可しない",
                .allow = "許可",
                .done = "完了",
                .pageOpensInBrowser = "このページはWebブラウザで開きます。",
                .openInBrowser = "ブラウザで開く",
                .mailProgramOpensNewMail = "メールソフトで新しいメールが開きます。",
                .noWebBrowser = "Webブラウザが設定されていません。",
                .noMailProgram = "メールソフトが設定されていません。",
                .webBrowserFailed = "Webブラウザでリンクを開けませんでした。",
                .mailProgramFailed = "メールソフトでリンクを開けませんでした。",
                .openerNotInstalled = "ここではリンクを開けません。%@ がインストールされていません。",
                .notHandedToDesktop = "リンクをデスクトップに渡せませんでした。",
                .unopenableLink = "この種類のリンクはこのコンピュータでは開けません。",
            } },
        { "ko",
            {
                .notificationTitle = "알림을 허용하시겠습니까?",
                .notificationMessage = "알림에는 경고, 사운드 및 배지가 포함될 수 있습니다.",
                .dontAllow = "허용 안 함",
                .allow = "허용",
                .done = "완료",
                .pageOpensInBrowser = "이 페이지는 웹 브라우저에서 열립니다.",
                .openInBrowser = "브라우저에서 열기",
                .mailProgramOpensNewMail = "메일 프로그램에서 새 메일이 열립니다.",
                .noWebBrowser = "이 컴퓨터에 설정된 웹 브라우저가 없습니다.",
                .noMailProgram = "이 컴퓨터에 설정된 메일 프로그램이 없습니다.",
                .webBrowserFailed = "웹 브라우저에서 링크를 열 수 없습니다.",
                .mailProgramFailed = "메일 프로그램에서 링크를 열 수 없습니다.",
                .openerNotInstalled = "여기에서는 링크를 열 수 없습니다. %@이(가) 설치되어 있지 않습니다.",
                .notHandedToDesktop = "링크를 데스크톱에 전달할 수 없습니다.",
                .unopenableLink = "이 컴퓨터에서는 이 종류의 링크를 열 수 없습니다.",
            } },
        { "pt",
            {
                .notificationTitle = "Permitir notificações?",
                .notificationMessage = "As notificações podem incluir alertas, sons e indicadores.",
                .dontAllow = "Não permitir",
                .allow = "Permitir",
                .done = "OK",
                .pageOpensInBrowser = "Esta página abre no seu navegador.",
                .openInBrowser = "Abrir no Navegador",
                .mailProgramOpensNewMail = "Seu programa de e-mail abre um novo e-mail.",
                .noWebBrowser = "Nenhum navegador está configurado neste computador.",
                .noMailProgram = "Nenhum programa de e-mail está configurado neste computador.",
                .webBrowserFailed = "O navegador não conseguiu abrir o link.",
                .mailProgramFailed = "O programa de e-mail não conseguiu abrir o link.",
                .openerNotInstalled = "Não é possível abrir links aqui: %@ não está instalado.",
                .notHandedToDesktop = "Não foi possível passar o link para a área de trabalho.",
                .unopenableLink = "Este tipo de link não pode ser aberto neste computador.",
            } },
        { "ru",
            {
                .notificationTitle = "Разрешить уведомления?",
                .notificationMessage = "Уведомления могут содержать предупреждения, звуки и значки.",
                .dontAllow = "Не разрешать",
                .allow = "Разрешить",
                .done = "Готово",
                .pageOpensInBrowser = "Эта страница откроется в вашем браузере.",
                .openInBrowser = "Открыть в браузере",
                .mailProgramOpensNewMail = "Почтовая программа откроет новое письмо.",
                .noWebBrowser = "На этом компьютере не настроен веб-браузер.",
                .noMailProgram = "На этом компьютере не настроена почтовая программа.",
                .webBrowserFailed = "Браузеру не удалось открыть ссылку.",
                .mailProgramFailed = "Почтовой программе не удалось открыть ссылку.",
                .openerNotInstalled = "Здесь нельзя открывать ссылки: не установлена программа %@.",
                .notHandedToDesktop = "Не удалось передать ссылку рабочему столу.",
                .unopenableLink = "Такие ссылки нельзя открыть на этом компьютере.",
            } },
        { "th",
            {
                .notificationTitle = "อนุญาตการแจ้งเตือนหรือไม่",
                .notificationMessage = "การแจ้งเตือนอาจมีข้อความเตือน เสียง และตราสัญลักษณ์",
                .dontAllow = "ไม่อนุญาต",
                .allow = "อนุญาต",
                .done = "เสร็จสิ้น",
                .pageOpensInBrowser = "หน้านี้จะเปิดในเว็บเบราว์เซอร์ของคุณ",
                .openInBrowser = "เปิดในเบราว์เซอร์",
                .mailProgramOpensNewMail = "โปรแกรมอีเมลของคุณจะเปิดอีเมลใหม่",
                .noWebBrowser = "ไม่ได้ตั้งค่าเว็บเบราว์เซอร์ไว้ในคอมพิวเตอร์เครื่องนี้",
                .noMailProgram = "ไม่ได้ตั้งค่าโปรแกรมอีเมลไว้ในคอมพิวเตอร์เครื่องนี้",
                .webBrowserFailed = "เว็บเบราว์เซอร์เปิดลิงก์ไม่ได้",
                .mailProgramFailed = "โปรแกรมอีเมลเปิดลิงก์ไม่ได้",
                .openerNotInstalled = "เปิดลิงก์ที่นี่ไม่ได้ เพราะไม่ได้ติดตั้ง %@",
                .notHandedToDesktop = "ส่งลิงก์ไปยังเดสก์ท็อปไม่ได้",
                .unopenableLink = "เปิดลิงก์ประเภทนี้ในคอมพิวเตอร์เครื่องนี้ไม่ได้",
            } },
        { "tr",
            {
                .notificationTitle = "Bildirimlere izin verilsin mi?",
                .notificationMessage = "Bildirimler uyarılar, sesler ve simge etiketleri içerebilir.",
                .dontAllow = "İzin Verme",
                .allow = "İzin Ver",
                .done = "Bitti",
                .pageOpensInBrowser = "Bu sayfa web tarayıcınızda açılır.",
                .openInBrowser = "Tarayıcıda Aç",
                .mailProgramOpensNewMail = "E-posta programınız yeni bir e-posta açar.",
                .noWebBrowser = "Bu bilgisayarda ayarlı bir web tarayıcısı yok.",
                .noMailProgram = "Bu bilgisayarda ayarlı bir e-posta programı yok.",
                .webBrowserFailed = "Web tarayıcısı bağlantıyı açamadı.",
                .mailProgramFailed = "E-posta programı bağlantıyı açamadı.",
                .openerNotInstalled = "Bağlantılar burada açılamıyor: %@ yüklü değil.",
                .notHandedToDesktop = "Bağlantı masaüstüne iletilemedi.",
                .unopenableLink = "Bu tür bağlantılar bu bilgisayarda açılamaz.",
            } },
        { "vi",
            {
                .notificationTitle = "Cho phép thông báo?",
                .notificationMessage = "Thông báo có thể bao gồm cảnh báo, âm thanh và biểu tượng.",
                .dontAllow = "Không cho phép",
                .allow = "Cho phép",
                .done = "Xong",
                .pageOpensInBrowser = "Trang này sẽ mở trong trình duyệt web của bạn.",
                .openInBrowser = "Mở trong trình duyệt",
                .mailProgramOpensNewMail = "Chương trình thư của bạn sẽ mở một thư mới.",
                .noWebBrowser = "Máy tính này chưa thiết lập trình duyệt web nào.",
                .noMailProgram = "Máy tính này chưa thiết lập chương trình thư nào.",
                .webBrowserFailed = "Trình duyệt web không mở được liên kết.",
                .mailProgramFailed = "Chương trình thư không mở được liên kết.",
                .openerNotInstalled = "Không thể mở liên kết ở đây: chưa cài đặt %@.",
                .notHandedToDesktop = "Không thể chuyển liên kết cho hệ thống.",
                .unopenableLink = "Không thể mở loại liên kết này trên máy tính này.",
            } },
        { "zh",
            {
                .notificationTitle = "允许通知吗?",
                .notificationMessage = "通知可能包括提醒、声音和图标标记。",
                .dontAllow = "不允许",
                .allow = "允许",
                .done = "完成",
                .pageOpensInBrowser = "此页面将在你的网页浏览器中打开。",
                .openInBrowser = "在浏览器中打开",
                .mailProgramOpensNewMail = "你的邮件程序将打开一封新邮件。",
                .noWebBrowser = "这台电脑上没有设置网页浏览器。",
                .noMailProgram = "这台电脑上没有设置邮件程序。",
                .webBrowserFailed = "网页浏览器无法打开此链接。",
                .mailProgramFailed = "邮件程序无法打开此链接。",
                .openerNotInstalled = "此处无法打开链接：未安装 %@。",
                .notHandedToDesktop = "无法将链接交给桌面。",
                .unopenableLink = "此类链接无法在这台电脑上打开。",
            } },
    };
    return texts;
}

std::string_view primarySubtag(std::string_view tag) { return tag.substr(0, tag.find_first_of("-_")); }

} // namespace

const PlatformTexts& PlatformTexts::forLanguage(std::string_view languageTag)
{
    const auto& all = table();
    const auto found = all.find(primarySubtag(languageTag));
    return found != all.end() ? found->second : all.at(Bundle::developmentLocalization);
}

const PlatformTexts& PlatformTexts::preferred() { return forLanguage(Bundle::main().preferredLocalization()); }

std::vector<std::string> PlatformTexts::languages()
{
    std::vector<std::string> codes;
    for (const auto& entry : table())
        codes.emplace_back(entry.first);
    return codes;
}

std::string PlatformTexts::format(std::string_view pattern, std::string_view name)
{
    std::string text(pattern);
    if (const auto hole = text.find("%@"); hole != std::string::npos)
        text.replace(hole, 2, name);
    return text;
}

} // namespace platform
