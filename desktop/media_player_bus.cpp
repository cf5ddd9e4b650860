#include "desktop/media_player_bus.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVariant>
#include <QtDBus/QDBusVirtualObject>
#include <cmath>
#include <optional>
#include <unistd.h>
#include <utility>

#include "toolkit/event_queue.h"
#include "toolkit/text_conversion.h"

// One object at /org/mpris/MediaPlayer2 with the root and player interfaces
// of MPRIS 2, answered by hand from a small table of properties. QtDBus
// hands each call from the bus to the thread its object lives on; it lives
// on a thread of its own, so that a desktop reading the status is answered
// at once even while a handler computes a noise on the program's thread.
// What the calls read is guarded by `stateLock`, and requests cross to the
// program's thread as posted calls before they are queued as events.

static const QString MPRIS_PATH = QStringLiteral("/org/mpris/MediaPlayer2");
static const QString MPRIS_ROOT = QStringLiteral("org.mpris.MediaPlayer2");
static const QString MPRIS_PLAYER = QStringLiteral("org.mpris.MediaPlayer2.Player");
static const QString PROPERTIES = QStringLiteral("org.freedesktop.DBus.Properties");

static const char* const INTROSPECTION = R"(<interface name="org.mpris.MediaPlayer2">
  <method name="Raise"/>
  <method name="Quit"/>
  <property name="CanQuit" type="b" access="read"/>
  <property name="Fullscreen" type="b" access="read"/>
  <property name="CanSetFullscreen" type="b" access="read"/>
  <property name="CanRaise" type="b" access="read"/>
  <property name="HasTrackList" type="b" access="read"/>
  <property name="Identity" type="s" access="read"/>
  <property name="DesktopEntry" type="s" access="read"/>
  <property name="SupportedUriSchemes" type="as" access="read"/>
  <property name="SupportedMimeTypes" type="as" access="read"/>
</interface>
<interface name="org.mpris.MediaPlayer2.Player">
  <method name="Next"/>
  <method name="Previous"/>
  <method name="Pause"/>
  <method name="PlayPause"/>
  <method name="Stop"/>
  <method name="Play"/>
  <method name="Seek"><arg name="Offset" type="x" direction="in"/></method>
  <method name="SetPosition"><arg name="TrackId" type="o" direction="in"/><arg name="Position" type="x" direction="in"/></method>
  <method name="OpenUri"><arg name="Uri" type="s" direction="in"/></method>
  <signal name="Seeked"><arg name="Position" type="x"/></signal>
  <property name="PlaybackStatus" type="s" access="read"/>
  <property name="Rate" type="d" access="read"/>
  <property name="Metadata" type="a{sv}" access="read"/>
  <property name="Volume" type="d" access="readwrite"/>
  <property name="Position" type="x" access="read"/>
  <property name="MinimumRate" type="d" access="read"/>
  <property name="MaximumRate" type="d" access="read"/>
  <property name="CanGoNext" type="b" access="read"/>
  <property name="CanGoPrevious" type="b" access="read"/>
  <property name="CanPlay" type="b" access="read"/>
  <property name="CanPause" type="b" access="read"/>
  <property name="CanSeek" type="b" access="read"/>
  <property name="CanControl" type="b" access="read"/>
</interface>
)";

static QMutex stateLock;
static MediaState shownState;      // guarded by stateLock
static std::optional<double> requestedVolume;  // guarded by stateLock
static QString identityText;       // set before the object is offered
static QString desktopEntryText;   // set before the object is offered

static QString StatusText(PlaybackStatus status)
{
    switch (status) {
    case PlaybackStatus::Playing:
        return QStringLiteral("Playing");
    case PlaybackStatus::Paused:
        return QStringLiteral("Paused");
    case PlaybackStatus::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

static QVariantMap MetadataOf(const MediaState& state)
{
    QVariantMap metadata;
    if (state.trackId.empty())
        return metadata;
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(QString::fromStdString(state.trackId))));
    metadata.insert(QStringLiteral("xesam:title"), ToQString(state.title));
    return metadata;
}

// Every property of one interface, as its current value. Called with
// stateLock held.
static QVariantMap PropertiesOf(const QString& interfaceName)
{
    QVariantMap properties;
    if (interfaceName == MPRIS_ROOT) {
        properties.insert(QStringLiteral("CanQuit"), true);
        properties.insert(QStringLiteral("Fullscreen"), false);
        properties.insert(QStringLiteral("CanSetFullscreen"), false);
        properties.insert(QStringLiteral("CanRaise"), true);
        properties.insert(QStringLiteral("HasTrackList"), false);
        properties.insert(QStringLiteral("Identity"), identityText);
        properties.insert(QStringLiteral("DesktopEntry"), desktopEntryText);
        properties.insert(QStringLiteral("SupportedUriSchemes"), QStringList());
        properties.insert(QStringLiteral("SupportedMimeTypes"), QStringList());
    } else if (interfaceName == MPRIS_PLAYER) {
        properties.insert(QStringLiteral("PlaybackStatus"), StatusText(shownState.status));
        properties.insert(QStringLiteral("Rate"), 1.0);
        properties.insert(QStringLiteral("Metadata"), MetadataOf(shownState));
        properties.insert(QStringLiteral("Volume"), shownState.volume);
        properties.insert(QStringLiteral("Position"), static_cast<qlonglong>(0));
        properties.insert(QStringLiteral("MinimumRate"), 1.0);
        properties.insert(QStringLiteral("MaximumRate"), 1.0);
        properties.insert(QStringLiteral("CanGoNext"), false);
        properties.insert(QStringLiteral("CanGoPrevious"), false);
        properties.insert(QStringLiteral("CanPlay"), true);
        properties.insert(QStringLiteral("CanPause"), true);
        properties.insert(QStringLiteral("CanSeek"), false);
        properties.insert(QStringLiteral("CanControl"), true);
    }
    return properties;
}

// The methods that become events; the others (Next, Previous, Seek,
// SetPosition, OpenUri) have no effect, as a player that cannot do them
// answers them.
static std::optional<MediaRequest> RequestOf(const QString& interfaceName, const QString& member)
{
    if (interfaceName == MPRIS_ROOT) {
        if (member == QLatin1String("Raise"))
            return MediaRequest::Raise;
        if (member == QLatin1String("Quit"))
            return MediaRequest::Quit;
    } else if (interfaceName == MPRIS_PLAYER) {
        if (member == QLatin1String("Play"))
            return MediaRequest::Play;
        if (member == QLatin1String("Pause"))
            return MediaRequest::Pause;
        if (member == QLatin1String("PlayPause"))
            return MediaRequest::PlayPause;
        if (member == QLatin1String("Stop"))
            return MediaRequest::Stop;
    }
    return std::nullopt;
}

static bool IsMethodOf(const QString& interfaceName, const QString& member)
{
    static const QStringList rootMethods = {QStringLiteral("Raise"), QStringLiteral("Quit")};
    static const QStringList playerMethods = {
        QStringLiteral("Next"), QStringLiteral("Previous"), QStringLiteral("Pause"),       QStringLiteral("PlayPause"),
        QStringLiteral("Stop"), QStringLiteral("Play"),     QStringLiteral("Seek"),        QStringLiteral("SetPosition"),
        QStringLiteral("OpenUri")};
    return (interfaceName == MPRIS_ROOT && rootMethods.contains(member)) ||
           (interfaceName == MPRIS_PLAYER && playerMethods.contains(member));
}

// Queues a request for the event loop on the program's thread. Runs on the
// player's thread.
static void PostRequest(MediaRequest request)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    QMetaObject::invokeMethod(
        application, [request] { QueueEvent(EventKind::MediaRequest, static_cast<int>(request)); },
        Qt::QueuedConnection);
}

namespace {
// Every call runs on the player's thread: it reads only what stateLock
// guards, and hands requests over with PostRequest.
class MediaPlayerObject : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString::fromLatin1(INTROSPECTION); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage)
            return false;
        if (message.interface() == PROPERTIES)
            return HandleProperties(message, connection);
        if (!IsMethodOf(message.interface(), message.member()))
            return false;
        // The answer goes back at once; the program acts when the loop
        // takes the event.
        connection.send(message.createReply());
        if (const std::optional<MediaRequest> request = RequestOf(message.interface(), message.member()))
            PostRequest(*request);
        return true;
    }

private:
    static bool HandleProperties(const QDBusMessage& message, const QDBusConnection& connection)
    {
        const QList<QVariant> arguments = message.arguments();
        const QString interfaceName = arguments.isEmpty() ? QString() : arguments.at(0).toString();
        QVariantMap properties;
        {
            const QMutexLocker locker(&stateLock);
            properties = PropertiesOf(interfaceName);
        }
        if (message.member() == QLatin1String("GetAll")) {
            connection.send(message.createReply(QVariant(properties)));
            return true;
        }
        if (message.member() == QLatin1String("Get") && arguments.size() == 2) {
            const QString name = arguments.at(1).toString();
            if (!properties.contains(name)) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                         QStringLiteral("No such property")));
                return true;
            }
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(properties.value(name)))));
            return true;
        }
        if (message.member() == QLatin1String("Set") && arguments.size() == 3) {
            const QString name = arguments.at(1).toString();
            if (interfaceName == MPRIS_PLAYER && name == QLatin1String("Volume"))
                return SetVolume(message, connection, qvariant_cast<QDBusVariant>(arguments.at(2)).variant());
            if (!properties.contains(name)) {
                connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                         QStringLiteral("No such property")));
                return true;
            }
            // The rows' rates and volumes are their own, set in the window.
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                                     QStringLiteral("Only the Volume can be set")));
            return true;
        }
        return false;
    }

    // Answered at once; the program asks the sound server for the volume
    // when the loop takes the request, and the property shows the server's
    // volume once it has changed.
    static bool SetVolume(const QDBusMessage& message, const QDBusConnection& connection, const QVariant& value)
    {
        const double volume = value.toDouble();
        if (value.metaType().id() != QMetaType::Double || !std::isfinite(volume)) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                                     QStringLiteral("The Volume is a number, 1.0 for 100 %")));
            return true;
        }
        {
            const QMutexLocker locker(&stateLock);
            requestedVolume = volume;
        }
        connection.send(message.createReply());
        PostRequest(MediaRequest::Volume);
        return true;
    }
};
}  // namespace

static MediaPlayerObject* playerObject = nullptr;
static QThread* playerThread = nullptr;
static QString playerBusName;

static QDBusConnection Bus() { return QDBusConnection::sessionBus(); }

// Ends the player's thread, which only ever waits for calls or answers one
// from memory, and then deletes the object it served.
static void StopPlayerThread()
{
    playerThread->quit();
    playerThread->wait();
    delete playerObject;
    playerObject = nullptr;
    delete playerThread;
    playerThread = nullptr;
}

bool OfferMediaPlayer(const MediaPlayerIdentity& player)
{
    if (playerObject != nullptr)
        return true;
    if (QCoreApplication::instance() == nullptr || !Bus().isConnected())
        return false;
    identityText = ToQString(player.identity);
    desktopEntryText = QString::fromStdString(player.desktopEntry);
    {
        const QMutexLocker locker(&stateLock);
        shownState = MediaState{};
        requestedVolume.reset();
    }
    playerThread = new QThread();
    playerThread->setObjectName(QStringLiteral("media player"));
    playerObject = new MediaPlayerObject();
    playerObject->moveToThread(playerThread);
    playerThread->start();
    if (!Bus().registerVirtualObject(MPRIS_PATH, playerObject, QDBusConnection::SingleNode)) {
        StopPlayerThread();
        return false;
    }
    // A second running copy takes the instance name MPRIS provides for it,
    // so that both stay reachable ("playerctl -p hushmere" finds either).
    const QString name = MPRIS_ROOT + QLatin1Char('.') + QString::fromStdString(player.busName);
    playerBusName = name;
    if (!Bus().registerService(name)) {
        playerBusName = name + QStringLiteral(".instance") + QString::number(getpid());
        if (!Bus().registerService(playerBusName))
            playerBusName.clear();
    }
    return true;
}

void PublishMediaState(const MediaState& state)
{
    if (playerObject == nullptr)
        return;
    QVariantMap changed;
    {
        const QMutexLocker locker(&stateLock);
        if (state == shownState)
            return;
        if (state.status != shownState.status)
            changed.insert(QStringLiteral("PlaybackStatus"), StatusText(state.status));
        if (state.trackId != shownState.trackId || state.title != shownState.title)
            changed.insert(QStringLiteral("Metadata"), MetadataOf(state));
        if (state.volume != shownState.volume)
            changed.insert(QStringLiteral("Volume"), state.volume);
        shownState = state;
    }
    QDBusMessage signal = QDBusMessage::createSignal(MPRIS_PATH, PROPERTIES, QStringLiteral("PropertiesChanged"));
    signal << MPRIS_PLAYER << changed << QStringList();
    Bus().send(signal);
}

std::optional<double> TakeRequestedVolume()
{
    const QMutexLocker locker(&stateLock);
    return std::exchange(requestedVolume, std::nullopt);
}

void WithdrawMediaPlayer()
{
    if (playerObject == nullptr)
        return;
    // Released without waiting for the bus's answer, so that leaving never
    // waits on the bus; the name goes with the connection in any case.
    if (!playerBusName.isEmpty()) {
        QDBusMessage release =
            QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                           QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReleaseName"));
        release << playerBusName;
        Bus().send(release);
    }
    playerBusName.clear();
    Bus().unregisterObject(MPRIS_PATH);
    StopPlayerThread();
}
