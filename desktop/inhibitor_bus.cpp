#include "desktop/inhibitor_bus.h"

#include <QCoreApplication>
#include <QObject>
#include <QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusServiceWatcher>
#include <map>
#include <vector>

#include "desktop/suspend_inhibitor.h"
#include "toolkit/text_conversion.h"

// The session bus side of SuspendInhibitor: it carries out the machine's
// calls and feeds it their answers, the portal's Response signals and the
// services leaving the bus. Everything runs on the program's thread: QtDBus
// delivers answers and signals from inside the event loop's wait.
//
// The portal first (org.freedesktop.portal.Inhibit), which GNOME, KDE and
// the other portal back-ends honour inside and outside sandboxes; then
// org.freedesktop.PowerManagement.Inhibit (KDE's and Xfce's power
// managers). logind is not asked: its "block" inhibitor also refuses the
// person's own request to suspend, and its "delay" inhibitor only delays a
// suspend by a few seconds. Both services drop an inhibitor when its owner
// leaves the bus, so a program that ends or dies never keeps the machine
// awake.

static const QString PORTAL_SERVICE = QStringLiteral("org.freedesktop.portal.Desktop");
static const QString PORTAL_PATH = QStringLiteral("/org/freedesktop/portal/desktop");
static const QString PORTAL_INHIBIT = QStringLiteral("org.freedesktop.portal.Inhibit");
static const QString PORTAL_REQUEST = QStringLiteral("org.freedesktop.portal.Request");
static const QString POWER_SERVICE = QStringLiteral("org.freedesktop.PowerManagement");
static const QString POWER_PATH = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
static const QString POWER_INHIBIT = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");

// The portal's flags: 4 keeps the machine from suspending; 8 (idle) is left
// out on purpose, so the screen may still blank and lock.
static constexpr uint PORTAL_SUSPEND_FLAG = 4;

static QDBusConnection Bus() { return QDBusConnection::sessionBus(); }

// Receives the portal's Response signals; QtDBus connects signals to slots
// by name only.
class ResponseListener : public QObject {
    Q_OBJECT
public slots:
    void Responded(uint response, const QVariantMap& results, const QDBusMessage& message);
};

static SuspendInhibitor inhibitor;
static bool serving = false;
// Counts the starts, so that an answer to a call made before the last
// start finds no ticket of the new machine's.
static unsigned generation = 0;
static QString applicationText;
static ResponseListener* listener = nullptr;
static QDBusServiceWatcher* serviceWatcher = nullptr;
// The request paths of the portal calls whose Response is listened for, by
// ticket: the path computed before the call, and the one the portal
// returned where that differs.
static std::map<unsigned, std::vector<QString>> listened;

static void Feed(const InhibitorEvent& event);

// The portal names a request after the caller's unique name and the
// caller's handle_token, so the path is known before the call is made and
// its Response, which may come before the call's answer, is not missed.
static QString RequestPath(const QString& token)
{
    QString sender = Bus().baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return PORTAL_PATH + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

static void Listen(unsigned ticket, const QString& path)
{
    std::vector<QString>& paths = listened[ticket];
    for (const QString& known : paths) {
        if (known == path)
            return;
    }
    if (Bus().connect(PORTAL_SERVICE, path, PORTAL_REQUEST, QStringLiteral("Response"), listener,
                      SLOT(Responded(uint,QVariantMap,QDBusMessage))))
        paths.push_back(path);
}

// Stops listening for the requests the machine no longer follows.
static void StopListening()
{
    for (auto it = listened.begin(); it != listened.end();) {
        if (serving && inhibitor.Follows(it->first)) {
            ++it;
            continue;
        }
        for (const QString& path : it->second)
            Bus().disconnect(PORTAL_SERVICE, path, PORTAL_REQUEST, QStringLiteral("Response"), listener,
                             SLOT(Responded(uint,QVariantMap,QDBusMessage)));
        it = listened.erase(it);
    }
}

void ResponseListener::Responded(uint response, const QVariantMap&, const QDBusMessage& message)
{
    for (const auto& [ticket, paths] : listened) {
        for (const QString& path : paths) {
            if (path == message.path()) {
                InhibitorEvent event{InhibitorHappening::Responded};
                event.ticket = ticket;
                event.response = response;
                Feed(event);
                return;
            }
        }
    }
}

static void Ask(const InhibitorAction& action)
{
    const QString reason = ToQString(action.reason);
    QDBusMessage call;
    if (action.service == InhibitorService::Portal) {
        const QString token = QStringLiteral("hushmere%1").arg(action.ticket);
        Listen(action.ticket, RequestPath(token));
        call = QDBusMessage::createMethodCall(PORTAL_SERVICE, PORTAL_PATH, PORTAL_INHIBIT, QStringLiteral("Inhibit"));
        QVariantMap options;
        options.insert(QStringLiteral("reason"), reason);
        options.insert(QStringLiteral("handle_token"), token);
        call << QString() << PORTAL_SUSPEND_FLAG << options;
    } else {
        call = QDBusMessage::createMethodCall(POWER_SERVICE, POWER_PATH, POWER_INHIBIT, QStringLiteral("Inhibit"));
        call << applicationText << reason;
    }
    auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(call), QCoreApplication::instance());
    const unsigned ticket = action.ticket;
    const InhibitorService service = action.service;
    const unsigned asked = generation;
    const auto answered = [ticket, service, asked](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (asked != generation)
            return;
        const QDBusMessage answer = w->reply();
        InhibitorEvent event{InhibitorHappening::Failed};
        event.ticket = ticket;
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
            if (service == InhibitorService::Portal) {
                const QString path = answer.arguments().at(0).value<QDBusObjectPath>().path();
                if (!path.isEmpty()) {
                    // A portal that ignores handle_token names the request
                    // itself; its Response can only come from now on.
                    Listen(ticket, path);
                    event.happening = InhibitorHappening::Answered;
                    event.handle.requestPath = path.toStdString();
                }
            } else {
                event.happening = InhibitorHappening::Answered;
                event.handle.cookie = answer.arguments().at(0).toUInt();
            }
        }
        Feed(event);
    };
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, answered);
}

static void LetGo(const InhibitorAction& action)
{
    QDBusMessage call;
    if (action.service == InhibitorService::Portal) {
        call = QDBusMessage::createMethodCall(PORTAL_SERVICE, QString::fromStdString(action.handle.requestPath),
                                              PORTAL_REQUEST, QStringLiteral("Close"));
    } else {
        call = QDBusMessage::createMethodCall(POWER_SERVICE, POWER_PATH, POWER_INHIBIT, QStringLiteral("UnInhibit"));
        call << action.handle.cookie;
    }
    // Nothing waits for the answer: there is nothing to do if it fails.
    Bus().send(call);
}

static void Feed(const InhibitorEvent& event)
{
    if (!serving)
        return;  // an answer that comes after leaving
    for (const InhibitorAction& action : inhibitor.Handle(event)) {
        if (action.kind == InhibitorActionKind::Ask)
            Ask(action);
        else
            LetGo(action);
    }
    StopListening();
}

static void ServiceLeft(const QString& name)
{
    InhibitorEvent event{InhibitorHappening::Lost};
    event.service = name == PORTAL_SERVICE ? InhibitorService::Portal : InhibitorService::PowerManagement;
    Feed(event);
}

void StartInhibitor(const std::u16string& applicationName)
{
    if (serving || QCoreApplication::instance() == nullptr)
        return;
    inhibitor = SuspendInhibitor{};
    ++generation;
    applicationText = ToQString(applicationName);
    listener = new ResponseListener();
    serviceWatcher = new QDBusServiceWatcher(PORTAL_SERVICE, Bus(), QDBusServiceWatcher::WatchForUnregistration);
    serviceWatcher->addWatchedService(POWER_SERVICE);
    QObject::connect(serviceWatcher, &QDBusServiceWatcher::serviceUnregistered, serviceWatcher, ServiceLeft);
    serving = true;
}

void InhibitSuspend(const std::optional<std::u16string>& reason)
{
    InhibitorEvent event{InhibitorHappening::Wanted};
    event.reason = reason;
    Feed(event);
}

void LeaveInhibitor()
{
    if (!serving)
        return;
    Feed(InhibitorEvent{InhibitorHappening::Leave});
    serving = false;
    delete serviceWatcher;
    serviceWatcher = nullptr;
    delete listener;
    listener = nullptr;
}

#include "inhibitor_bus.moc"
