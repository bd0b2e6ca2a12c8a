// System services of the Qt backend: the single-instance rule through a local socket named
// after the window class, thread priorities through the threads' nice values, and text drawn
// into bitmaps with Qt's fonts.
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSocketNotifier>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_internal.h"
#include "platform/window_model.h"

namespace tavrin {

// ---------------------------------------------------------------------------------------------
// Constants

namespace {

constexpr char WakeUpRequest[] = "raise";
constexpr int BelowNormalNiceStep = 1;

// ---------------------------------------------------------------------------------------------
// Types

struct InstanceSocket {
  int socket = -1;
  std::unique_ptr<QSocketNotifier> notifier;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Module state

int QtInstanceWakeUps = 0;

namespace {

std::map<std::string, InstanceSocket> InstanceSockets;  // names this process listens on
std::mutex PriorityMutex;  // guards the two below
std::map<std::thread::id, pid_t> ThreadIds;  // threads that told the layer their priority
int BaseNice = 0;
bool BaseNiceKnown = false;

// ---------------------------------------------------------------------------------------------
// Functions

// The desktop session instances meet in: the display of the windowing system. Without one (the
// offscreen platform) every process is a session of its own, as no user could see the other.
std::string sessionName() {
  const QString platform = QGuiApplication::platformName();
  char kind = 'p';
  std::string display = std::to_string(getpid());
  if (platform == "xcb") {
    kind = 'x';
    display = qEnvironmentVariable("DISPLAY").toStdString();
  } else if (platform.startsWith("wayland")) {
    kind = 'w';
    display = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
  }
  std::string session(1, kind);
  session.append(display);
  return session;
}

// An abstract socket address (Linux): it vanishes with the process that holds it, so a crashed
// instance never blocks the next start. One name per user, session and window class.
sockaddr_un instanceAddress(const std::string& name, socklen_t& length) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = "tavrin-instance-";
  path += std::to_string(getuid());
  path += '-';
  path += sessionName();
  path += '-';
  for (const char c : name) path.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  path = path.substr(0, sizeof(address.sun_path) - 2);
  std::memcpy(address.sun_path + 1, path.data(), path.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
  return address;
}

void acceptWakeUp(int listening) {
  const int connection = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (connection < 0) return;
  close(connection);
  ++QtInstanceWakeUps;
  if (const WindowId main = mainWindow(); main != NoWindow) restoreAndRaiseWindow(main);
}

// Asks the instance listening on the address to show itself; false when none answers.
bool wakeRunningInstance(const sockaddr_un& address, socklen_t length) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  // Without a signal: an instance that has just gone must not end this one.
  if (connected) (void)!send(socket, WakeUpRequest, sizeof WakeUpRequest - 1, MSG_NOSIGNAL);
  close(socket);
  return connected;
}

QFont qtFont(const Font& font) {
  QFont made(QString::fromStdString(font.face));
  if (font.face.find("Courier") != std::string::npos) made.setStyleHint(QFont::TypeWriter);
  made.setBold(font.bold);
  // A negative height is the character height, a positive one the cell height.
  const int wanted = std::max(1, std::abs(font.height));
  made.setPixelSize(wanted);
  if (font.height > 0) {
    const int cell = QFontMetrics(made).height();
    if (cell > wanted) made.setPixelSize(std::max(1, wanted * wanted / cell));
  }
  return made;
}

QString qtText(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void drawQtText(Bitmap& target, int x, int y, const std::string& text, const Font& font, Colour colour,
                bool opaque, Colour background) {
  if (target.width <= 0 || target.height <= 0 || text.empty()) return;
  QImage image(reinterpret_cast<uchar*>(target.pixels.data()), target.width, target.height, target.width * 4,
               QImage::Format_RGB32);
  QPainter painter(&image);
  const QFont qfont = qtFont(font);
  painter.setFont(qfont);
  const QFontMetrics metrics(qfont);
  const QString shown = qtText(text);
  if (opaque)
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(shown), metrics.height()),
                     QColor(background.red, background.green, background.blue));
  painter.setPen(QColor(colour.red, colour.green, colour.blue));
  painter.drawText(x, y + metrics.ascent(), shown);
}

Size measureQtText(const std::string& text, const Font& font) {
  const QFontMetrics metrics(qtFont(font));
  return Size{metrics.horizontalAdvance(qtText(text)), metrics.height()};
}

}  // namespace

bool claimQtInstance(const std::string& name) {
  socklen_t length = 0;
  const sockaddr_un address = instanceAddress(name, length);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) return true;  // no way to tell: run
  if (bind(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(socket, 4) == 0) {
    InstanceSocket& held = InstanceSockets[name];
    held.socket = socket;
    held.notifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    QObject::connect(held.notifier.get(), &QSocketNotifier::activated, held.notifier.get(),
                     [socket] { acceptWakeUp(socket); });
    return true;
  }
  const int error = errno;
  close(socket);
  if (error != EADDRINUSE) return true;
  // Someone holds the name: a running instance, unless it no longer answers.
  return !wakeRunningInstance(address, length);
}

void releaseQtInstances() {
  for (auto& [name, held] : InstanceSockets) {
    held.notifier.reset();
    close(held.socket);
  }
  InstanceSockets.clear();
}

void applyQtThreadPriority(std::thread::id thread, ThreadPriority priority) {
  std::lock_guard lock(PriorityMutex);
  if (!BaseNiceKnown) {
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);
    BaseNice = errno == 0 ? nice : 0;
    BaseNiceKnown = true;
  }
  if (thread == std::this_thread::get_id()) ThreadIds[thread] = gettid();
  const auto found = ThreadIds.find(thread);
  if (found == ThreadIds.end()) return;  // a thread that never named itself: left alone
  // Below normal is one nice step down. Going back up needs the right to raise priorities;
  // without it the thread keeps the lower one (it ends with its search anyway).
  const int nice = BaseNice + (priority == ThreadPriority::BelowNormal ? BelowNormalNiceStep : 0);
  setpriority(PRIO_PROCESS, static_cast<id_t>(found->second), nice);
}

void installQtTextRenderer() {
  ActiveTextRenderer.draw = drawQtText;
  ActiveTextRenderer.measure = measureQtText;
}

}  // namespace tavrin
