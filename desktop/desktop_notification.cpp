#include "desktop/desktop_notification.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <optional>

#include "toolkit/event_queue.h"
#include "toolkit/text_conversion.h"

// The notification is shown in two asynchronous steps: the service is asked
// what it can show (GetCapabilities), then asked to show it (Notify), which
// answers with the notification's number on the desktop. Each answer comes
// back to Reconcile, which brings what the desktop shows in line with what
// the program wants; so a notification withdrawn while a step is under way
// is closed as soon as its number arrives.

static const QString SERVICE = QStringLiteral("org.freedesktop.Notifications");
static const QString PATH = QStringLiteral("/org/freedesktop/Notifications");
static const QString INTERFACE = QStringLiteral("org.freedesktop.Notifications");

// "default" names the notification itself, clicked; the other key is the
// one action offered beside it.
static const QString ACTION_KEY = QStringLiteral("action");
static const QString OPEN_KEY = QStringLiteral("default");

static constexpr uchar URGENCY_CRITICAL = 2;
static constexpr qint32 NEVER_EXPIRES = 0;

enum class NotificationStage {
    Idle,       // nothing shown, nothing asked
    Checking,   // GetCapabilities under way for `askedTag`
    Notifying,  // Notify under way for `askedTag`
    Shown,      // the service shows `shownTag` as `shownId`
};

struct WantedNotification {
    int tag;
    NotificationContent content;
};

static bool connected = false;
static NotificationStage stage = NotificationStage::Idle;
static std::optional<WantedNotification> wanted;
// The call under way carries this serial; an answer with any other one
// belongs to a call the program has forgotten.
static unsigned askSerial = 0;
static int askedTag = 0;
static int shownTag = 0;
static uint shownId = 0;
// The unique bus name of the service that showed it: only its signals count.
static QString shownServer;
// A tag that the user dismissed, or that the service would not show, stays
// off the desktop until it is withdrawn.
static std::optional<int> finishedTag;

static QDBusConnection Bus() { return QDBusConnection::sessionBus(); }

static void Reconcile();

// Sent without waiting for an answer: there is nothing to do if it fails.
// It goes to the service that showed the notification, not to whichever
// owns the name now: one started since counts its ids afresh, and the same
// number there may be another program's notification.
static void CloseShown()
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(shownServer, PATH, INTERFACE, QStringLiteral("CloseNotification"));
    call << shownId;
    Bus().send(call);
}

// The service did not answer, or answered with an error (it may not exist,
// or it may refuse): the notification is not shown, and nothing else happens.
static void GiveUp()
{
    finishedTag = askedTag;
    stage = NotificationStage::Idle;
    Reconcile();
}

// Calls the service without waiting; `answered` runs on the program's thread,
// from inside the wait for events, unless the program forgot the call.
static void Ask(const QDBusMessage& call, NotificationStage asking, void (*answered)(const QDBusMessage&))
{
    stage = asking;
    const unsigned serial = ++askSerial;
    auto* watcher = new QDBusPendingCallWatcher(Bus().asyncCall(call), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [serial, answered](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (serial == askSerial)
            answered(w->reply());
    });
}

static void Notified(const QDBusMessage& answer)
{
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().size() != 1 ||
        answer.arguments().at(0).metaType().id() != QMetaType::UInt) {
        GiveUp();
        return;
    }
    shownId = answer.arguments().at(0).toUInt();
    shownTag = askedTag;
    shownServer = answer.service();
    stage = NotificationStage::Shown;
    // It may have been withdrawn, or replaced, while the service answered.
    Reconcile();
}

static QString BodyText(const QString& text, const QStringList& capabilities)
{
    return capabilities.contains(QStringLiteral("body-markup")) ? text.toHtmlEscaped() : text;
}

static void Checked(const QDBusMessage& answer)
{
    if (!wanted || wanted->tag != askedTag) {
        stage = NotificationStage::Idle;
        Reconcile();
        return;
    }
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
        GiveUp();
        return;
    }
    const QStringList capabilities = answer.arguments().at(0).toStringList();
    const NotificationContent& content = wanted->content;
    // A desktop that shows no actions gets none, and a body that says how
    // to do the same in the window.
    const bool offersActions = capabilities.contains(QStringLiteral("actions"));
    QStringList actions;
    if (offersActions)
        actions << ACTION_KEY << ToQString(content.actionLabel) << OPEN_KEY << ToQString(content.openLabel);
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(URGENCY_CRITICAL));
    hints.insert(QStringLiteral("desktop-entry"), QString::fromStdString(content.desktopEntry));
    // Kept after its action runs (the notification itself shows the window,
    // and the reason for it stands); the program withdraws it.
    hints.insert(QStringLiteral("resident"), true);
    // The program's own sound is what the notification is about.
    hints.insert(QStringLiteral("suppress-sound"), true);
    if (!content.category.empty())
        hints.insert(QStringLiteral("category"), QString::fromStdString(content.category));

    QDBusMessage call = QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, QStringLiteral("Notify"));
    call << ToQString(content.appName) << uint(0) << QString::fromStdString(content.desktopEntry)
         << ToQString(content.summary)
         << BodyText(ToQString(offersActions ? content.body : content.bodyWithoutAction), capabilities) << actions
         << hints << NEVER_EXPIRES;
    Ask(call, NotificationStage::Notifying, Notified);
}

// Runs on the program's thread after each change and after each answer.
static void Reconcile()
{
    if (stage == NotificationStage::Checking || stage == NotificationStage::Notifying)
        return;  // the answer comes back here
    if (stage == NotificationStage::Shown) {
        if (wanted && wanted->tag == shownTag)
            return;
        CloseShown();
        stage = NotificationStage::Idle;
    }
    if (!wanted || finishedTag == wanted->tag)
        return;
    askedTag = wanted->tag;
    Ask(QDBusMessage::createMethodCall(SERVICE, PATH, INTERFACE, QStringLiteral("GetCapabilities")),
        NotificationStage::Checking, Checked);
}

namespace {
// Receives the service's signals on the program's thread (QtDBus delivers
// them to the thread the receiver lives in).
class NotificationListener : public QObject {
    Q_OBJECT
public slots:
    void Received(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        if (stage != NotificationStage::Shown || message.service() != shownServer || arguments.size() != 2 ||
            arguments.at(0).metaType().id() != QMetaType::UInt || arguments.at(0).toUInt() != shownId)
            return;
        if (message.member() == QLatin1String("ActionInvoked")) {
            const QString key = arguments.at(1).toString();
            if (key == ACTION_KEY)
                QueueEvent(EventKind::NotificationAction, shownTag);
            else if (key == OPEN_KEY)
                QueueEvent(EventKind::NotificationActivated, shownTag);
        } else if (message.member() == QLatin1String("NotificationClosed")) {
            // Dismissed by the user, or closed by the service itself.
            finishedTag = shownTag;
            stage = NotificationStage::Idle;
            Reconcile();
        }
    }
};
}  // namespace

static NotificationListener* listener = nullptr;

bool ConnectNotifications()
{
    if (connected)
        return true;
    if (QCoreApplication::instance() == nullptr || !Bus().isConnected())
        return false;
    listener = new NotificationListener();
    // From any sender, so that connecting needs no look-up of the service's
    // owner (a call that waits); Received takes only the signals of the
    // service that showed the notification.
    const char* slot = SLOT(Received(QDBusMessage));
    if (!Bus().connect(QString(), PATH, INTERFACE, QStringLiteral("ActionInvoked"), listener, slot) ||
        !Bus().connect(QString(), PATH, INTERFACE, QStringLiteral("NotificationClosed"), listener, slot)) {
        delete listener;  // QtDBus drops whatever it had connected to it
        listener = nullptr;
        return false;
    }
    connected = true;
    return true;
}

void ShowNotification(int tag, const NotificationContent& content)
{
    if (!connected || (wanted && wanted->tag == tag))
        return;
    wanted = WantedNotification{tag, content};
    Reconcile();
}

void WithdrawNotification()
{
    if (!connected || !wanted)
        return;
    wanted.reset();
    finishedTag.reset();
    Reconcile();
}

void DisconnectNotifications()
{
    if (!connected)
        return;
    // A notification whose number has not come back cannot be named, and
    // waiting for it is not an option here; it is the rare case of a program
    // closed in the moment between asking and the answer.
    if (stage == NotificationStage::Shown)
        CloseShown();
    ++askSerial;
    stage = NotificationStage::Idle;
    wanted.reset();
    finishedTag.reset();
    delete listener;
    listener = nullptr;
    connected = false;
}

#include "desktop_notification.moc"
